#!/usr/bin/env bash
# Builds and runs every test: the ordinary build (unit, flow and end-to-end
# tests), the same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a short fuzzing run of the input data file reader.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${QDX_FUZZ_SECONDS:-30}

echo "== build and test (build/)"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQDX_BENCH=ON >/dev/null
cmake --build "$root/build" -j"$jobs"
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

echo "== build and test under AddressSanitizer + UndefinedBehaviorSanitizer (build-sanitize/)"
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DQDX_SANITIZE=ON -DQDX_BENCH=OFF >/dev/null
cmake --build "$root/build-sanitize" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs"

if [ -x "$root/fuzz/run_fuzz.sh" ] && command -v clang++ >/dev/null; then
  echo "== fuzzing the input data file reader for ${fuzz_seconds} s"
  "$root/fuzz/run_fuzz.sh" "$fuzz_seconds"
fi
echo "== all tests passed"
