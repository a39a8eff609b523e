#!/bin/sh
# The example problem package, its input validator in single-header form, judged by Kattis
# problemtools' verifyproblem: the package must pass with no error and no warning, so every
# junk input and mutation verifyproblem tries is rejected. A validator that accepts everything
# is judged too, and must draw those warnings: the check itself can fail.
#   problem_package_test.sh PROJECT_ROOT
# Exit 77 (skipped) when verifyproblem is not beside the project.
set -u
root=$(cd "$1" && pwd)
tool=$root/../shared/clients/problemtools/verifyproblem.sh
if [ ! -x "$tool" ]; then
  echo "skipped: no verifyproblem at ../shared/clients/problemtools/verifyproblem.sh"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp -R "$root/examples/sum_problem" "$work/sum"
cp "$root/single_include/checklib.h" "$work/sum/input_validators/sum/"
"$tool" "$work/sum" >"$work/log" 2>&1
cat "$work/log"
if ! grep -q '^verifyproblem: PASS sum: 0 errors (0 ERROR lines), 0 warnings;' "$work/log"; then
  echo "FAILED: the package does not pass cleanly"
  exit 1
fi

cp -R "$work/sum" "$work/lax"
cat >"$work/lax/input_validators/sum/sum.cc" <<'CC'
#include "checklib.h"

int main(int argc, char** argv) {
  using namespace checklib;
  InitPlatform(argc, argv, Protocol::InputValidator);
  StartCheck();
  while (!InputScanner.AtEnd()) InputScanner.Advance();
  FinishCheck(ResultOk, "");
}
CC
"$tool" "$work/lax" >"$work/lax.log" 2>&1
for junk in "an empty file" "leading zeros added to integers" "random junk added to the end"; do
  if ! grep -q "WARNING No validator rejects $junk" "$work/lax.log"; then
    cat "$work/lax.log"
    echo "FAILED: a validator that accepts everything drew no warning for $junk"
    exit 1
  fi
done
echo "the package passes cleanly; a lax validator draws the junk warnings"
