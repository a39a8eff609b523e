#!/bin/sh
# A generator written on the single header gives byte-identical tests with every toolchain a
# jury may rebuild it with: g++ and libstdc++, clang and libc++, a 32-bit build (x87 floating
# point) and mingw-w64 under wine. Each build also runs the golden vectors. The example
# generator runs on 50 argument lists; every toolchain's files are compared byte for byte with
# g++'s, and g++'s with the committed digest.
# Usage: generator_toolchains_test.sh SOURCE_DIR
# A toolchain that is not installed is skipped, unless REQUIRE_ALL_TOOLCHAINS=1 (CI); with
# fewer than two there is nothing to compare, and the test is skipped (status 77).
set -eu
source_dir=$1
work=$(mktemp -d)
wine_prefix=$work/wine-prefix
trap 'WINEPREFIX=$wine_prefix wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# The digest of the 50 tests of the list below, one after the other, as g++ writes them.
expected_digest=124b9c3ae2c89bd8f13e6feab1f6a43d4b437ae8480fea83a176540d17197fa1

# The README shows the example whole, from its include line on: the same text as the file.
awk '/^## Writing a test generator/ { section = 1 } section && /^```$/ { exit }
  section && shown { print } section && /^```cpp$/ { shown = 1 }' "$source_dir/README.md" \
  >"$work/readme_example"
sed -n '/^#include <checklib\/checklib.h>$/,$p' "$source_dir/examples/generator/generator.cc" \
  >"$work/file_example"
if [ ! -s "$work/file_example" ] || ! cmp -s "$work/readme_example" "$work/file_example"; then
  fail "the README's example generator differs from examples/generator/generator.cc"
fi

mkdir "$work/src"
cp "$source_dir/single_include/checklib.h" "$source_dir/tests/random_golden_test.cc" \
  "$source_dir/tests/support/sha256.h" "$source_dir/tests/support/sha256.cc" "$work/src/"
sed 's|^#include <checklib/checklib.h>$|#include "checklib.h"|' \
  "$source_dir/examples/generator/generator.cc" >"$work/src/generator.cc"
grep -q '^#include "checklib.h"$' "$work/src/generator.cc" || fail "the include line was not found"

# The argument lists: small and large, every shape, and numbers that differ only in their
# bytes ("10" and "010" are different tests).
: >"$work/arguments"
i=0
while [ $i -lt 44 ]; do
  n=$((2 + (i * 7919) % 3000))
  q=$(((i * 104729) % 2000))
  case $((i % 4)) in
    0) echo "$n $q" ;;
    1) echo "$n $q random" ;;
    2) echo "$n $q path" ;;
    3) echo "$n $q star" ;;
  esac >>"$work/arguments"
  i=$((i + 1))
done
printf '%s\n' "2 0" "3 1 star" "10 5" "010 5" "100000 100000" "99999 1 path" >>"$work/arguments"
[ "$(wc -l <"$work/arguments")" -eq 50 ] || fail "not 50 argument lists"

# build NAME RUNNER COMPILER FLAGS...: builds both programs; false when the toolchain is absent.
build() {
  name=$1 runner=$2 compiler=$3
  shift 3
  dir=$work/$name
  mkdir -p "$dir"
  command -v "$compiler" >/dev/null 2>&1 || return 1
  (cd "$work/src" &&
    "$compiler" -std=c++20 -O2 -Wall -Wextra "$@" -o "$dir/generator" generator.cc &&
    "$compiler" -std=c++20 -O2 -Wall -Wextra -DGOLDEN_SINGLE_HEADER "$@" -o "$dir/golden" \
      random_golden_test.cc sha256.cc) >"$dir/compiler.txt" 2>&1 || return 1
  [ ! -s "$dir/compiler.txt" ] || { cat "$dir/compiler.txt"; fail "warnings from $name"; }
  echo "$runner" >"$dir/runner"
}

run() {  # run NAME PROGRAM ARGUMENTS...
  dir=$work/$1
  program=$2
  shift 2
  if [ "$(cat "$dir/runner")" = wine ]; then
    WINEPREFIX=$wine_prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
      /usr/lib/wine/wine64 "$dir/$program.exe" "$@"
  else
    "$dir/$program" "$@"
  fi
}

built=""
for toolchain in "gxx:native:g++" "clang-libcxx:native:clang++:-stdlib=libc++" \
  "gxx-m32:native:g++:-m32" "mingw:wine:x86_64-w64-mingw32-g++-posix:-static"; do
  name=${toolchain%%:*}
  rest=${toolchain#*:}
  runner=${rest%%:*}
  rest=${rest#*:}
  compiler=${rest%%:*}
  flags=""
  [ "$rest" = "$compiler" ] || flags=${rest#*:}
  if [ "$runner" = wine ] && [ ! -x /usr/lib/wine/wine64 ]; then
    missing=yes
  elif build "$name" "$runner" "$compiler" ${flags:+"$flags"}; then
    missing=no
  else
    missing=yes
  fi
  if [ $missing = yes ]; then
    [ "${REQUIRE_ALL_TOOLCHAINS:-0}" != 1 ] || { cat "$work/$name/compiler.txt" 2>/dev/null; fail "$name cannot build"; }
    echo "skipped: $name is not installed"
    continue
  fi
  built="$built $name"
done
[ "${built# gxx}" != "$built" ] || fail "g++ builds nothing"
[ "$built" != " gxx" ] || { echo "only g++ here: nothing to compare"; exit 77; }

case "$built" in
  *mingw*)
    # One server for all the runs, and a first run that sets the prefix up.
    mkdir -p "$wine_prefix"
    WINEPREFIX=$wine_prefix WINEDEBUG=-all wineserver -p </dev/null >/dev/null 2>&1 || true
    run mingw golden </dev/null >/dev/null 2>&1 || true ;;
esac

for name in $built; do
  run "$name" golden >"$work/$name/golden.txt" 2>&1 || { cat "$work/$name/golden.txt"; fail "golden vectors under $name"; }
  grep -q '^golden vectors: .* cases pass' "$work/$name/golden.txt" || fail "golden output under $name"
  mkdir "$work/$name/out"
  i=0
  while read -r arguments; do
    i=$((i + 1))
    # shellcheck disable=SC2086
    run "$name" generator $arguments </dev/null >"$work/$name/out/$i" 2>"$work/$name/err" ||
      { cat "$work/$name/err"; fail "$name: generator $arguments"; }
    [ ! -s "$work/$name/err" ] || fail "$name wrote to standard error for $arguments"
  done <"$work/arguments"
done

for name in $built; do
  [ "$name" = gxx ] && continue
  i=0
  while read -r arguments; do
    i=$((i + 1))
    cmp -s "$work/gxx/out/$i" "$work/$name/out/$i" || fail "$name differs from g++ for: $arguments"
  done <"$work/arguments"
done
# shellcheck disable=SC2046,SC2002 # the 50 files, one after the other
digest=$(cd "$work/gxx/out" && cat $(seq 1 50) | sha256sum | cut -d' ' -f1)
[ "$digest" = "$expected_digest" ] || fail "the 50 tests changed: $digest"
[ "$(sort "$work/arguments" | uniq | wc -l)" -eq "$(cd "$work/gxx/out" && sha256sum $(seq 1 50) | cut -d' ' -f1 | sort -u | wc -l)" ] ||
  fail "two argument lists gave the same test"

# A full disk: status 1 and the message, on every system a write can fail on.
status=0
"$work/gxx/generator" 100000 100000 >/dev/full 2>"$work/err" || status=$?
[ $status -eq 1 ] || fail "a write to a full disk ended with $status"
[ "$(cat "$work/err")" = 'Error writing to the standard output' ] || fail "full disk message"

echo "generators agree byte for byte under:$built"
