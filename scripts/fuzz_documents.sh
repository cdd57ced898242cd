#!/usr/bin/env bash
# Runs the design-document fuzz (tests/model/document_fuzz_test.cpp) for
# longer than CI does: INPUTS damaged documents in all, shared out over
# PROCESSES test processes with seeds SEED, SEED+1, ...
#
#   scripts/fuzz_documents.sh [INPUTS] [PROCESSES] [SEED] [BUILD]
#
# Defaults: 100000 inputs, 3 processes, seed 1, the Release build in build/
# (give build-sanitize for the ASan/UBSan build, made by make test-sanitize).
# It prints each process's figures and the totals: inputs, accepted
# documents, wall time, the slowest input and the peak memory of a process.
# It fails when any process fails (a sanitizer report fails its process).
set -euo pipefail
cd "$(dirname "$0")/.."

inputs=${1:-100000}
processes=${2:-3}
seed=${3:-1}
build=${4:-build}
# Never more than three: the machine is shared.
if [ "$processes" -gt 3 ]; then processes=3; fi
if [ "$processes" -lt 1 ]; then processes=1; fi

if [ "$build" = build ]; then make build JOBS="$processes" >/dev/null; fi
program="$build/tests/model/model_tests"
[ -x "$program" ] || { echo "no $program: build it first" >&2; exit 2; }

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
start=$(date +%s)
pids=()
for ((k = 0; k < processes; k++)); do
  share=$(( inputs / processes + (k < inputs % processes ? 1 : 0) ))
  QMKVT_FUZZ_INPUTS=$share QMKVT_FUZZ_SEED=$(( seed + k )) \
    "$program" --gtest_filter='DocumentFuzz.DamagedDocumentsFailOrSaveAndDraw' >"$logs/$k.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((k = 0; k < processes; k++)); do
  if ! wait "${pids[$k]}"; then
    failed=1
    echo "process $k failed:"
    tail -n 40 "$logs/$k.log"
  fi
done
elapsed=$(( $(date +%s) - start ))

grep -h '^fuzz:' "$logs"/*.log || true
grep -h '^fuzz:' "$logs"/*.log | awk -v wall="$elapsed" '
  { n += $4; acc += $6; t = $14 + 0; if (t > worst) worst = t; m = $18 + 0; if (m > peak) peak = m }
  END { printf "total: %d inputs, %d accepted, %d s wall, worst input %.3f s, peak memory %d MB\n",
        n, acc, wall, worst, peak }'
exit $failed
