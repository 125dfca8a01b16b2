#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each over its
# seed corpus for a bounded number of runs. Skipped when clang is absent.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
command -v clang++ >/dev/null || { echo "fuzz: clang++ not found, skipped"; exit 0; }
ls "$root"/tests/fuzz/fuzz_*.cpp >/dev/null 2>&1 || exit 0
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=Debug -DZEL_FUZZ=ON -DZEL_BENCH=OFF >/dev/null
targets=()
for f in "$root"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
cmake --build "$root/build-fuzz" -j"$(nproc)" --target "${targets[@]}"
for t in "${targets[@]}"; do
  corpus="$root/tests/fuzz/corpus/${t#fuzz_}"
  work="$(mktemp -d)"
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzz: $t"
  # The whole-design target reads three files and redraws every view per run.
  runs=20000; len=4096
  [ "$t" = fuzz_design ] && { runs=300; len=6400; }
  "$root/build-fuzz/$t" -runs=$runs -max_len=$len "$work" >"$work.log" 2>&1 || { tail -40 "$work.log"; exit 1; }
  rm -rf "$work" "$work.log"
done
