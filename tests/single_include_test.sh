#!/bin/sh
# The single-file library as a judging tool uses it: the checker's one .cc file and the header
# in a flat folder, compiled with the tool's own command (no include path, no defines), under
# both protocols and both language levels, then run on the bundled example.
# Usage: single_include_test.sh SOURCE_DIR NATIVE_FIRST_LINE CHECKER... (the checkers of
# checkers/checkers.def)
set -eu
source_dir=$1
native=$2
shift 2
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
  [ "$(cat "$dir/feedback/judgemessage.txt")" = "ok" ] || fail "judge message of acceptance"
  status=0
  cat "$examples/wrong_output.txt" | "$dir/run" "$examples/input.txt" "$examples/answer.txt" \
    "$dir/feedback/" >>"$dir/out" 2>/dev/null || status=$?
  [ "$status" -eq 43 ] || fail "validator rejected with $status ($std)"
  [ "$(cat "$dir/feedback/judgemessage.txt")" = "WA Неверный ответ 12 вместо 7" ] ||
    fail "judge message of a wrong answer"
  [ ! -s "$dir/out" ] || fail "the validator wrote to standard output"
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
for name in $checkers; do
  case $validated in *" $name "*) ;; *) fail "$name has no cases here" ;; esac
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
