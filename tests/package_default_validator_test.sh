#!/bin/sh
# The default validator as a problem package names it, judged by the package tools themselves:
# examples/package_default_validator with the single header and checklib-default.cc as its
# output validator, run through verifyproblem, which compiles them, runs every answer through
# them and judges each submission (accepted within float_tolerance 1e-6, in any decimal form;
# a wrong answer beyond it).
# Usage: package_default_validator_test.sh SOURCE_DIR CLIENTS_DIR. Skipped (77) when
# CLIENTS_DIR has no problemtools/verifyproblem.sh.
set -eu
source_dir=$1
verify=$2/problemtools/verifyproblem.sh
if [ ! -f "$verify" ]; then
  echo "skipped: no $verify"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
package=$work/half
cp -r "$source_dir/examples/package_default_validator" "$package"
mkdir -p "$package/output_validators/checklib-default"
cp "$source_dir/single_include/checklib.h" "$source_dir/single_include/validators/checklib-default.cc" \
  "$package/output_validators/checklib-default/"
status=0
bash "$verify" "$package" >"$work/log" 2>&1 || status=$?
cat "$work/log"
[ "$status" -eq 0 ] || { echo "FAIL: verifyproblem exit $status"; exit 1; }
tail -n 1 "$work/log" | grep -q '^verifyproblem: PASS .*submissions as expected 3, not 0; judge errors 0' ||
  { echo "FAIL: not every submission judged as expected"; exit 1; }
