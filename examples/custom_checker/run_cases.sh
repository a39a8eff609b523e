#!/usr/bin/env bash
# Runs a built token checker on a few cases and checks its verdicts and exit statuses.
# Usage: run_cases.sh PATH-TO-TOKEN-CHECKER
set -euo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# case NAME OUTPUT ANSWER STATUS EXPECTED-RESULT-FILE-IN-UTF-8
case_() {
  local name=$1 output=$2 answer=$3 status=$4 expected=$5
  printf '' >"$work/in"
  printf '%b' "$output" >"$work/out"
  printf '%b' "$answer" >"$work/ans"
  local got=0
  setsid "$checker" "$work/in" "$work/out" "$work/ans" 2>/dev/null </dev/null || got=$?
  if [ "$got" != "$status" ]; then
    echo "FAIL $name: console exit status $got, expected $status"
    failures=$((failures + 1))
    return
  fi
  rm -f "$work/res"
  setsid "$checker" "$work/in" "$work/out" "$work/ans" "$work/res" 2>/dev/null </dev/null || true
  local want
  want=$(printf '%b' "$expected" | iconv -f UTF-8 -t CP866)
  if [ "$(cat "$work/res")" != "$want" ]; then
    echo "FAIL $name: result file"
    od -c "$work/res" | head -5
    failures=$((failures + 1))
    return
  fi
  passed=$((passed + 1))
}

case_ "same tokens" '1  2\n3\n' '1 2 3' 0 \
  '.Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r'
case_ "different token" '1 5 3' '1 2 3' 1 \
  '.Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n.Check Comments = токен 2: 5 вместо 2\r'
case_ "missing token" '1 2' '1 2 3' 1 \
  '.Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n.Check Comments = нет токена 3, ожидался 3\r'
case_ "extra token" '1 2 3 4' '1 2 3' 2 \
  '.Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n.Check Comments = Лишняя информация в выходном файле\r'
echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
