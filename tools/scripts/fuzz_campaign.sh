#!/usr/bin/env bash
# A long fuzzing campaign on one target: builds the libFuzzer targets optimised
# (ASan + UBSan still on) into build-fuzz-opt, runs TARGET for RUNS executions
# over a copy of its committed corpus grown in WORK, and prints libFuzzer's
# final statistics. Afterwards, merge what it found into the committed corpus:
#   build-fuzz-opt/TARGET -merge=1 tests/fuzz/corpus/NAME WORK
# Usage: tools/scripts/fuzz_campaign.sh fuzz_design 10000000 [WORK]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
t="${1:?target, e.g. fuzz_design}"
runs="${2:-10000000}"
work="${3:-$root/build-fuzz-opt/corpus-${t#fuzz_}}"
cmake -S "$root" -B "$root/build-fuzz-opt" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_FUZZ=ON -DZEL_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz-opt" --target "$t"
mkdir -p "$work"
corpus="$root/tests/fuzz/corpus/${t#fuzz_}"
[ -d "$corpus" ] && cp -rn "$corpus"/. "$work"/
len=4096
[ "$t" = fuzz_design ] && len=6400
# A small quarantine and short allocation stacks: the design target allocates
# and frees much per run, and the default quarantine costs it a third of its speed.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=8:malloc_context_size=4}"
exec "$root/build-fuzz-opt/$t" -runs="$runs" -max_len=$len -timeout=20 -print_final_stats=1 "$work"
