#!/bin/sh
# The single-file library as a judging tool uses it: the checker's one .cc file and the header
# in a flat folder, compiled with the tool's own command (no include path, no defines), under
# both protocols and both language levels, then run on the bundled example; then a jury's
# checker built with every command and option juries use, run on an accepted and a rejected
# case under both protocols.
# Usage: single_include_test.sh SOURCE_DIR NATIVE_FIRST_LINE JURY_CHECKER CHECKER... (the
# checkers of checkers/checkers.def). JURY_CHECKER is tests/jury_checker.cc built over the
# installed headers, the reference.
set -eu
source_dir=$1
native=$2
jury_reference=$3
shift 3
checkers=$*
examples=$source_dir/examples
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# The package form of the first-line checker: its body with only the include line changed,
# and a program entry that chooses the protocol.
package() {
  dir=$1
  protocol=$2
  mkdir -p "$dir"
  cp "$source_dir/single_include/checklib.h" "$dir/"
  sed 's|^#include "checkers.h"$|#include "checklib.h"|' \
    "$source_dir/checkers/first_line/first_line.cc" >"$dir/first_line.cc"
  grep -q '^#include "checklib.h"$' "$dir/first_line.cc" || fail "the include line was not found"
  cat >>"$dir/first_line.cc" <<EOF

int main(int argc, char** argv) {
  checklib::InitPlatform(argc, argv, checklib::Protocol::$protocol);
  checklib::StartCheck();
  CheckFirstLine();
}
EOF
}

compile() {
  dir=$1
  std=$2
  (cd "$dir" && g++ -g -O2 -std="$std" -static -Wall -Wextra -o run ./*.cc 2>compiler.txt) ||
    { cat "$dir/compiler.txt"; fail "$dir does not compile with -std=$std"; }
  [ ! -s "$dir/compiler.txt" ] || { cat "$dir/compiler.txt"; fail "warnings with -std=$std"; }
}

header=$source_dir/single_include/checklib.h
[ -n "$checkers" ] || fail "no checkers given"
! grep -n 'namespace {' "$header" || fail "an anonymous namespace in the header"

for std in gnu++23 gnu++20; do
  # Native: the same result files as the library's own build of the checker.
  dir=$work/native-$std
  package "$dir" Native
  compile "$dir" "$std"
  for output in output.txt wrong_output.txt; do
    "$dir/run" "$examples/input.txt" "$examples/$output" "$examples/answer.txt" "$dir/got" \
      </dev/null 2>/dev/null || fail "native exit status on $output"
    "$native" "$examples/input.txt" "$examples/$output" "$examples/answer.txt" "$dir/want" \
      </dev/null 2>/dev/null
    cmp -s "$dir/got" "$dir/want" || fail "native result file differs on $output ($std)"
  done

  # Output validator: the exit statuses and judge messages of the protocol.
  dir=$work/validator-$std
  package "$dir" OutputValidator
  compile "$dir" "$std"
  mkdir "$dir/feedback"
  status=0
  "$dir/run" "$examples/input.txt" "$examples/answer.txt" "$dir/feedback" \
    <"$examples/output.txt" >"$dir/out" 2>/dev/null || status=$?
  [ "$status" -eq 42 ] || fail "validator accepted with $status ($std)"
  [ "$(cat "$dir/feedback/judgemessage.txt")" = "OK" ] || fail "judge message of acceptance"
  status=0
  cat "$examples/wrong_output.txt" | "$dir/run" "$examples/input.txt" "$examples/answer.txt" \
    "$dir/feedback/" >>"$dir/out" 2>/dev/null || status=$?
  [ "$status" -eq 43 ] || fail "validator rejected with $status ($std)"
  [ "$(cat "$dir/feedback/judgemessage.txt")" = \
    "WA Wrong answer 12 instead of 7 (line 1, column 1)" ] || fail "judge message of a wrong answer"
  [ ! -s "$dir/out" ] || fail "the validator wrote to standard output"
done

# The judging systems' protocols from the same header: each entry builds and gives its verdict
# as its protocol says.
for protocol in Cms Ejudge PolygonStyle Pc2; do
  dir=$work/$protocol
  package "$dir" "$protocol"
  compile "$dir" gnu++20
  status=0
  case $protocol in
  Cms)
    "$dir/run" "$examples/input.txt" "$examples/answer.txt" "$examples/output.txt" \
      >"$dir/out" 2>"$dir/err" || status=$?
    [ "$status" -eq 0 ] && [ "$(cat "$dir/out")" = "1.0" ] || fail "CMS entry: $status"
    ;;
  Ejudge | PolygonStyle)
    "$dir/run" "$examples/input.txt" "$examples/wrong_output.txt" "$examples/answer.txt" \
      >"$dir/out" 2>"$dir/err" || status=$?
    [ "$status" -eq 1 ] || fail "$protocol entry: $status"
    [ "$(cat "$dir/err")" = "WA Wrong answer 12 instead of 7 (line 1, column 1)" ] ||
      fail "$protocol message"
    ;;
  Pc2)
    "$dir/run" "$examples/input.txt" "$examples/output.txt" "$examples/answer.txt" \
      "$dir/result.xml" >"$dir/out" 2>"$dir/err" || status=$?
    [ "$status" -eq 0 ] && grep -q 'outcome="accepted"' "$dir/result.xml" ||
      fail "PC² entry: $status"
    ;;
  esac
done

# Two translation units of one program: the entry in one, the body in the other. With a copy
# of the library's state in each, the body would find its scanners never opened.
dir=$work/two-units
mkdir "$dir"
cp "$source_dir/single_include/checklib.h" "$dir/"
cat >"$dir/main.cc" <<'EOF'
#include "checklib.h"

void CheckFirstToken();

int main(int argc, char** argv) {
  checklib::InitPlatform(argc, argv, checklib::Protocol::OutputValidator);
  checklib::StartCheck();
  CheckFirstToken();
}
EOF
cat >"$dir/body.cc" <<'EOF'
#include "checklib.h"

using namespace checklib;

void CheckFirstToken() {
  const ShortText expected = AnswerScanner.ReadToken(BlankChars, BlankChars);
  const ShortText received = OutputScanner.ReadToken(BlankChars, BlankChars);
  FinishCheck(expected == received ? ResultOk : ResultWrongAnswer, received);
}
EOF
compile "$dir" gnu++20
mkdir "$dir/feedback"
status=0
printf ' 7 \n' | "$dir/run" "$examples/input.txt" "$examples/answer.txt" "$dir/feedback" \
  2>/dev/null || status=$?
[ "$status" -eq 42 ] || fail "two translation units: exit status $status"

# The generated package forms of every checker: the two files as a package holds them, built
# in parallel with the tool's own command, then one output accepted and one rejected each.
validated=" "
validate() {  # validate NAME ANSWER GOOD BAD
  validated="$validated$1 "
  dir=$work/package-$1
  mkdir -p "$dir/feedback"
  printf '%b' "$2" >"$dir/answer"
  : >"$dir/input"
  for output in "$3:42" "$4:43"; do
    status=0
    printf '%b' "${output%:*}" | "$dir/run" "$dir/input" "$dir/answer" "$dir/feedback" \
      2>/dev/null || status=$?
    [ "$status" -eq "${output##*:}" ] || fail "$1 gave $status on '${output%:*}'"
    [ -s "$dir/feedback/judgemessage.txt" ] || fail "$1 wrote no judge message"
  done
}
for name in $checkers; do
  dir=$work/package-$name
  mkdir -p "$dir"
  cp "$header" "$source_dir/single_include/validators/$name.cc" "$dir/"
  compile "$dir" gnu++23 &
done
wait
validate first_line '7\n' '7 \n' '8\n'
validate checklib-tokens 'a  b\n' 'a b' 'a c'
validate checklib-lines 'a b\nc\n' 'a b  \r\nc' 'a b\nd'
validate checklib-integers '7 -0' '007 0' '7 1'
validate checklib-reals4 '0.5' '0.50009' '0.5002'
validate checklib-reals6 '0.5' '0.500001' '0.500002'
validate checklib-reals9 '1' '1.000000001' '1.000000002'
validate checklib-yes-no 'YES' 'yes' 'no'
validate checklib-default 'a b\n' 'A\tB' 'a c'
for name in $checkers; do
  case $validated in *" $name "*) ;; *) fail "$name has no cases here" ;; esac
done

# ---- A jury's checker under the judging tools' commands and juries' own options ----
# tests/jury_checker.cc keeps globals named as the system's headers and the library's internal
# parts name theirs, and writes its comments as UTF-8 literals. Each row builds it beside the
# header once per protocol, all rows in parallel, and runs both programs on the same cases.
strict="-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Werror"
jury_rows="
problemtools|g++ -g -O2 -std=gnu++23 -static -o run *.cc -lrt -Wl,--whole-archive -lpthread -Wl,--no-whole-archive
problemtools-2024|g++ -g -O2 -std=gnu++17 -static -o run *.cc -lrt -Wl,--whole-archive -lpthread -Wl,--no-whole-archive
domjudge-8.2|g++ -Wall -O2 -std=gnu++17 -static -pipe -o run *.cc
domjudge-script|g++ -x c++ -Wall -O2 -static -pipe -o run validator.cc checklib.h
cms|g++ -DEVAL -std=gnu++20 -O2 -pipe -static -s -o run validator.cc
g++-c++17|g++ -std=c++17 -O2 $strict -o run validator.cc
g++-c++20|g++ -std=c++20 -O2 $strict -o run validator.cc
clang-c++17|clang++ -std=c++17 -O2 $strict -o run validator.cc
clang-c++20|clang++ -std=c++20 -O2 $strict -o run validator.cc
libc++-c++17|clang++ -stdlib=libc++ -std=c++17 -O2 $strict -o run validator.cc
libc++-c++20|clang++ -stdlib=libc++ -std=c++20 -O2 $strict -static -o run validator.cc
g++-no-exceptions|g++ -std=c++17 -O2 -fno-exceptions -fno-rtti $strict -o run validator.cc
libc++-no-exceptions|clang++ -stdlib=libc++ -std=c++20 -O2 -fno-exceptions -fno-rtti $strict -o run validator.cc
g++-m32|g++ -m32 -std=gnu++17 -O2 -static $strict -o run validator.cc
clang-m32|clang++ -m32 -std=c++17 -O2 $strict -o run validator.cc
"

jury_build() {  # jury_build NAME PROTOCOL COMMAND
  dir=$work/jury-$1-$2
  mkdir -p "$dir/feedback"
  cp "$header" "$dir/"
  { [ "$2" = Native ] || echo "#define JURY_PROTOCOL $2"; cat "$source_dir/tests/jury_checker.cc"; } \
    >"$dir/validator.cc"
  (cd "$dir" && eval "$3" >compiler.txt 2>&1) || echo "does not build" >"$dir/failed"
  [ ! -s "$dir/compiler.txt" ] || echo "warnings" >>"$dir/failed"
}

count=0
while IFS='|' read -r name command; do
  [ -n "$name" ] || continue
  for protocol in Native OutputValidator; do
    jury_build "$name" "$protocol" "$command" &
    count=$((count + 1))
    [ $((count % 8)) -ne 0 ] || wait
  done
done <<ROWS
$jury_rows
ROWS
wait

# What every form must give: result files in code page 866, judge messages in UTF-8.
cases=$work/jury-cases
mkdir -p "$cases"
printf '7\n' >"$cases/seven"
printf '8\n' >"$cases/eight"
: >"$cases/empty"
printf '.Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = верно\r\n' |
  iconv -f UTF-8 -t CP866 >"$cases/accepted"
printf '.Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n.Check Comments = %s\r\n' \
  'неверно: 8 вместо 7' | iconv -f UTF-8 -t CP866 >"$cases/rejected"

jury_run() {  # jury_run NAME: both programs of a row on the accepted and the rejected case
  native_dir=$work/jury-$1-Native
  validator_dir=$work/jury-$1-OutputValidator
  for dir in "$native_dir" "$validator_dir"; do
    if [ -e "$dir/failed" ]; then
      cat "$dir/compiler.txt"
      fail "jury checker, $1 ($(basename "$dir")): $(cat "$dir/failed")"
    fi
  done
  for output in seven:accepted eight:rejected; do
    status=0
    "$native_dir/run" "$cases/empty" "$cases/${output%:*}" "$cases/seven" "$native_dir/result" \
      </dev/null >/dev/null 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "jury checker, $1: native exit status $status"
    cmp -s "$native_dir/result" "$cases/${output#*:}" || fail "jury checker, $1: native ${output#*:}"
  done
  status=0
  "$validator_dir/run" "$cases/empty" "$cases/seven" "$validator_dir/feedback" <"$cases/seven" \
    >/dev/null 2>&1 || status=$?
  [ "$status" -eq 42 ] || fail "jury checker, $1: validator accepted with $status"
  [ "$(cat "$validator_dir/feedback/judgemessage.txt")" = "OK верно" ] ||
    fail "jury checker, $1: judge message of acceptance"
  status=0
  "$validator_dir/run" "$cases/empty" "$cases/seven" "$validator_dir/feedback" <"$cases/eight" \
    >/dev/null 2>&1 || status=$?
  [ "$status" -eq 43 ] || fail "jury checker, $1: validator rejected with $status"
  [ "$(cat "$validator_dir/feedback/judgemessage.txt")" = "WA Wrong answer неверно: 8 вместо 7" ] ||
    fail "jury checker, $1: judge message of a wrong answer"
}

while IFS='|' read -r name command; do
  [ -z "$name" ] || jury_run "$name"
done <<ROWS
$jury_rows
ROWS

# The installed headers give the same checker the same results.
for output in seven:accepted eight:rejected; do
  "$jury_reference" "$cases/empty" "$cases/${output%:*}" "$cases/seven" "$cases/reference" \
    </dev/null >/dev/null 2>&1 || fail "jury checker over the installed headers: exit status"
  cmp -s "$cases/reference" "$cases/${output#*:}" ||
    fail "jury checker over the installed headers: ${output#*:}"
done

# Test files beyond 4 GiB (sparse, "7 " and zeros): a 32-bit program judges them as the 64-bit
# one does. As input, answer and output: a huge input, only opened and measured; a huge output
# against another answer (a wrong answer); a huge output whose rest is not blank.
printf '7 ' >"$cases/huge"
truncate -s 5G "$cases/huge"
reference=$work/jury-g++-c++17-Native
for name in g++-m32 clang-m32; do
  dir=$work/jury-$name-Native
  for files in "huge seven seven:accepted" "empty huge eight:" "empty huge seven:"; do
    set -- ${files%:*}
    for program in "$dir" "$reference"; do
      "$program/run" "$cases/$1" "$cases/$2" "$cases/$3" "$program/huge-result" </dev/null \
        >/dev/null 2>&1 || fail "$name: exit status on '${files%:*}'"
    done
    cmp -s "$dir/huge-result" "$reference/huge-result" || fail "$name: judges '${files%:*}' otherwise"
    [ -z "${files#*:}" ] || cmp -s "$dir/huge-result" "$cases/${files#*:}" ||
      fail "$name: '${files%:*}' is not accepted"
  done
  grep -q "Result Number = 2" "$dir/huge-result" || fail "$name: the rest of a huge output"
  dir=$work/jury-$name-OutputValidator
  status=0
  "$dir/run" "$cases/huge" "$cases/seven" "$dir/feedback" <"$cases/seven" >/dev/null 2>&1 ||
    status=$?
  [ "$status" -eq 42 ] || fail "$name: a huge input under the validator protocol gave $status"
  status=0
  "$dir/run" "$cases/empty" "$cases/eight" "$dir/feedback" <"$cases/huge" >/dev/null 2>&1 ||
    status=$?
  [ "$status" -eq 43 ] || fail "$name: a huge output under the validator protocol gave $status"
  [ "$(cat "$dir/feedback/judgemessage.txt")" = "WA Wrong answer неверно: 7 вместо 8" ] ||
    fail "$name: judge message of a huge output"
done
rm -f "$cases/huge"

# Before C++17 the build stops with one error that says what is needed.
dir=$work/jury-c++14
mkdir -p "$dir"
cp "$header" "$source_dir/tests/jury_checker.cc" "$dir/"
for compiler in g++ clang++; do
  ! (cd "$dir" && $compiler -std=c++14 -c jury_checker.cc -o run.o >compiler.txt 2>&1) ||
    fail "$compiler builds the header with -std=c++14"
  { [ "$(grep -c 'error:' "$dir/compiler.txt")" -eq 1 ] && grep -q 'needs C++17' "$dir/compiler.txt"; } ||
    { cat "$dir/compiler.txt"; fail "$compiler -std=c++14: not the one error"; }
done

# A fixed text with a character outside code page 866 fails the build: in C++20 wherever it
# is, in C++17 where it initialises a constant. The same with a character the code page has
# builds.
dir=$work/cp866-text
mkdir -p "$dir"
cp "$header" "$dir/"
for text in "€:fails" "ё:builds"; do
  printf '#include "checklib.h"\nconstexpr auto kText = checklib::Cp866Text("%s");\nint main() { return static_cast<int>(kText.size); }\n' \
    "${text%:*}" >"$dir/constant.cc"
  printf '#include "checklib.h"\nint main() { return static_cast<int>(checklib::Cp866Text("%s").size); }\n' \
    "${text%:*}" >"$dir/call.cc"
  for build in "c++17 constant" "c++20 constant" "c++20 call"; do
    set -- $build
    built=builds
    (cd "$dir" && g++ -std="$1" -c "$2.cc" -o "$2.o" >compiler.txt 2>&1) || built=fails
    [ "$built" = "${text#*:}" ] || { cat "$dir/compiler.txt"; fail "Cp866Text(\"${text%:*}\") $built ($build)"; }
    [ "$built" = builds ] || grep -q CharacterMissingFromCodePage866 "$dir/compiler.txt" ||
      { cat "$dir/compiler.txt"; fail "the build error of Cp866Text does not say why ($build)"; }
  done
done

# The Windows form compiles from the same header, when the cross compiler is here.
if command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  dir=$work/windows
  package "$dir" OutputValidator
  (cd "$dir" && x86_64-w64-mingw32-g++-posix -O2 -std=gnu++20 -static -Wall -Wextra \
    -o run.exe ./*.cc 2>compiler.txt) || { cat "$dir/compiler.txt"; fail "Windows build"; }
  [ ! -s "$dir/compiler.txt" ] || { cat "$dir/compiler.txt"; fail "warnings in the Windows build"; }
fi
echo "single header: all cases pass"
