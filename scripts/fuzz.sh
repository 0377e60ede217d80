#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
# Builds the picture fuzz targets with clang (preset fuzz) and runs each on
# its seed corpus for a bounded time: FUZZ_SECONDS each (60), in 512 MB,
# the two targets at once.
# A crash, a leak, a hang (10 s) or a memory overrun fails the run and leaves
# the input in build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++-14 >/dev/null; then
  echo "fuzz: no clang++-14, the fuzz targets are skipped" >&2
  exit 0
fi
bash scripts/setup.sh fuzz
seconds=${FUZZ_SECONDS:-60}
targets=build/fuzz/tests/fuzz
mkdir -p build/fuzz/crashes
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The decoders are fuzzed side by side, one process each, as libFuzzer runs
# one thread; each one's output goes to build/fuzz/<kind>.log, shown after.
kinds=(bitmap jpeg)
pids=()
for kind in "${kinds[@]}"; do
  # New inputs the fuzzer keeps go to a corpus of the build tree; the seeds
  # stay as the build wrote them.
  corpus=build/fuzz/corpus/$kind
  mkdir -p "$corpus"
  "$targets/fuzz_$kind" -max_total_time="$seconds" -rss_limit_mb=512 -timeout=10 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$kind-" "$corpus" "$targets/seeds/$kind" \
    > "build/fuzz/$kind.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  kind=${kinds[$i]}
  code=0
  wait "${pids[$i]}" || code=$?
  echo "--- fuzz_$kind (exit $code)"
  if [ "$code" = 0 ]; then
    grep -E '^(stat::|Done|INFO: Seed)' "build/fuzz/$kind.log" || true
  else
    cat "build/fuzz/$kind.log"
    failed=1
  fi
done
exit "$failed"
