#!/bin/sh
# The interactive example as a problem package judged by problemtools' verifyproblem: its
# interactor is the checklib interactor in its single-header form, and every submission must get
# the verdict of its folder (accepted, wrong_answer, time_limit_exceeded, run_time_error).
#   interactive_package_test.sh ROOT
# Skips, saying so, where the judging tool is not beside the project.
set -eu
root=$(cd "$1" && pwd)
verify=../shared/clients/problemtools/verifyproblem.sh
cd "$root"
if [ ! -x "$verify" ] && [ ! -f "$verify" ]; then
  echo "skipped: $verify is not there"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
package="$work/guess"
cp -R examples/interactive "$package"
cp single_include/checklib.h "$package/output_validators/guess/"
bash "$verify" "$package" 2>&1 | tee "$work/log" | tail -n 40
tail -n 1 "$work/log" | grep -q '^verifyproblem: PASS '
