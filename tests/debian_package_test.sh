#!/bin/bash
# The Debian package as a distribution and an operator meet it: lintian clean but for the
# overrides that give their reason, every program with a manual page that man finds by the
# program's name and renders without warnings, pages that name only installed pages, the
# version of the build everywhere, the licence wherever a file can travel alone.
# Usage: debian_package_test.sh DEB SOURCE_DIR PROGRAMS
# (PROGRAMS: the build's list of the checkers' programs, one a line)
set -euo pipefail
deb=$1
source_dir=$2
programs=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)
upstream=${version%-*}
man_dir=$root/usr/share/man
doc_dir=$root/usr/share/doc/checklib

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# ---- lintian: errors and warnings fail, each override says why ----
if ! lintian --fail-on error,warning "$deb"; then
  fail "lintian reports errors or warnings"
fi
overrides=$root/usr/share/lintian/overrides/checklib
if [ -f "$overrides" ]; then
  # A reason is the comment right above an override (or above the overrides it heads).
  unexplained=$(awk '/^#/ { reason = 1; next } /^$/ { reason = 0; next } !reason' "$overrides")
  [ -z "$unexplained" ] || fail "lintian overrides without a reason: $unexplained"
else
  fail "no lintian overrides: the static programs need theirs"
fi

# ---- what the package holds ----
required=(
  usr/lib/libchecklib.a usr/include/checklib/checklib.h usr/include/checklib/single/checklib.h
  usr/lib/cmake/checklib/checklibConfig.cmake usr/lib/cmake/checklib/checklibConfigVersion.cmake
  usr/lib/pkgconfig/checklib.pc usr/share/checklib/validators/first_line.cc
  usr/share/checklib/validators/checklib-tokens.cc usr/share/man/man3/checklib.3.gz
  usr/share/man/man1/checklib-checkers.1.gz usr/share/doc/checklib/README.md
  usr/share/doc/checklib/copyright usr/share/doc/checklib/changelog.gz
  usr/share/doc/checklib/changelog.Debian.gz
)
# Every program of the checkers' registry, as the build lists them.
[ -s "$programs" ] || fail "the build lists no checker programs"
while read -r program; do
  required+=("usr/bin/$program")
done <"$programs"
for path in "${required[@]}"; do
  [ -e "$root/$path" ] || fail "missing from the package: $path"
done

# ---- manual pages ----
# The names a page's NAME section gives, as whatis and apropos read them.
page_names() {
  lexgrog "$1" | sed -n 's/^[^:]*: "\(.*\) - .*"$/\1/p'
}
for program in "$root"/usr/bin/*; do
  name=${program##*/}
  page=$man_dir/man1/$name.1.gz
  if [ ! -e "$page" ]; then
    fail "$name: no manual page"
    continue
  fi
  # man resolves the links of the standard checkers to the page they share.
  found=$(man -M "$man_dir" -w "$name" 2>/dev/null || true)
  [ -n "$found" ] && [ "$(realpath "$found")" = "$(realpath "$page")" ] ||
    fail "$name: man finds '$found' instead of its page"
  page_names "$page" | grep -xF "$name" >/dev/null ||
    fail "$name: its page's NAME section does not name it"
done
found=$(man -M "$man_dir" -w checklib 2>/dev/null || true)
[ "$found" = "$man_dir/man3/checklib.3.gz" ] || fail "man checklib finds '$found'"

while IFS= read -r page; do
  shown=${page#"$root"/}
  case $page in
  *.gz) ;;
  *) fail "$shown: not compressed" ;;
  esac
  if [ ! -e "$page" ]; then
    fail "$shown: a link to no page"
    continue
  fi
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "$shown: man fails"
  [ -z "$warnings" ] || fail "$shown: man warns: $warnings"
  zcat "$page" | sed -n 1p | grep -F "\"checklib $upstream\"" >/dev/null ||
    fail "$shown: does not show the version $upstream"
  # Every page named under SEE ALSO is installed: ".BR name (section)".
  zcat "$page" | awk '/^\.SH/ { on = ($2 == "SEE"); next } on' |
    sed -n 's/^\.BR \([^ ]*\) (\([0-9]\)).*/\1 \2/p' |
    while read -r name section; do
      [ -e "$man_dir/man$section/$name.$section.gz" ] ||
        echo "FAIL: $shown: SEE ALSO names $name($section), which is not installed"
    done | grep . && failures=$((failures + 1))
done < <(find "$man_dir" \( -type f -o -type l \) | sort)

# ---- the licence, the changelogs and the README ----
# The permission notice as the copyright file holds it: indented, a dot for an empty line.
sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" |
  sed 's/^$/./; s/^/ /' >"$work/licence"
awk '/^License: Expat$/ { n++ } n == 2 && !/^License:/' "$doc_dir/copyright" >"$work/packaged"
cmp -s "$work/licence" "$work/packaged" || fail "copyright: the Expat text is not LICENSE's"
head -n 1 "$doc_dir/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright: not in the machine-readable format"
# The files a jury copies alone into a problem package carry the notice at their head.
sed 's|^|// |; s| *$||' "$source_dir/LICENSE" >"$work/notice"
lines=$(wc -l <"$work/notice")
for copied in "$root"/usr/include/checklib/single/checklib.h \
  "$root"/usr/share/checklib/validators/*.cc; do
  head -n "$lines" "$copied" | cmp -s - "$work/notice" ||
    fail "${copied#"$root"/}: does not begin with the licence"
done
zcat "$doc_dir/changelog.Debian.gz" | sed -n 1p | grep "^checklib ($version) " >/dev/null ||
  fail "changelog.Debian.gz: its first entry is not version $version"
zcat "$doc_dir/changelog.gz" | cmp -s - "$source_dir/CHANGELOG.md" ||
  fail "changelog.gz is not CHANGELOG.md"
cmp -s "$doc_dir/README.md" "$source_dir/README.md" || fail "the README is not the sources'"
grep -q "^Version: $upstream$" "$root/usr/lib/pkgconfig/checklib.pc" ||
  fail "checklib.pc: not version $upstream"

if [ "$failures" -gt 0 ]; then
  echo "$failures package checks failed"
  exit 1
fi
echo "package checks: all passed"
