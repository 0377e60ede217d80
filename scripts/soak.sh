#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
# Runs the whole suite N times in a row (ci build, or the preset given second)
# with two busy loops beside it, as on a loaded school server or CI machine,
# and stops at the first failure. Each run's log stays in build/soak/.
# Not part of CI: it takes N times the suite.
#   bash scripts/soak.sh 5
#   bash scripts/soak.sh 2 asan
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
preset=${2:-ci}
cmake --build --preset "$preset"
mkdir -p build/soak
busy=()
for _ in 1 2; do
  sh -c 'while :; do :; done' &
  busy+=($!)
done
trap 'kill "${busy[@]}" 2>/dev/null' EXIT
passed=0
for run in $(seq 1 "$runs"); do
  log=build/soak/$preset-$run.log
  start=$(date +%s)
  if ctest --preset "$preset" >"$log" 2>&1; then
    passed=$((passed + 1))
    echo "run $run of $runs: passed in $(($(date +%s) - start)) s ($(grep -o '[0-9]* tests passed.*' "$log" | head -1 || true))"
  else
    echo "run $run of $runs: FAILED after $(($(date +%s) - start)) s; see $log"
    grep -E '^\s*[0-9]+ - |Failed|\*\*\*' "$log" | tail -20 || true
    break
  fi
done
echo "$passed of $runs runs passed under load ($preset)"
[ "$passed" -eq "$runs" ]
