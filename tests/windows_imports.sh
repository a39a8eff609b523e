#!/bin/sh
# Fails unless every DLL the Windows executable imports is one of the system's own.
set -eu
dlls=$(x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ { print tolower($3) }')
[ -n "$dlls" ] || { echo "no import table read from $1"; exit 1; }
for dll in $dlls; do
  case "$dll" in
    kernel32.dll | msvcrt.dll | ntdll.dll | user32.dll | advapi32.dll | api-ms-win-*) ;;
    *) echo "$1 imports $dll, which is not a system DLL"; exit 1 ;;
  esac
done
echo "imports: $dlls"
