#!/usr/bin/env bash
# Builds the input data fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in its own build directory and runs it for the
# given number of seconds. Exits non-zero when the fuzzer finds a fault.
#   fuzz/run_fuzz.sh SECONDS
set -euo pipefail

seconds=${1:-30}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${QDX_FUZZ_BUILD_DIR:-$root/build-fuzz}
corpus=$build/corpus          # grows from run to run; never part of the sources
artifacts=$build/artifacts/   # inputs that made the fuzzer fail

mkdir -p "$build"
log=$build/build.log
if ! { cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DQDX_FUZZ=ON -DQDX_TESTS=OFF -DQDX_BENCH=OFF &&
       cmake --build "$build" --target input_data_fuzzer -j"$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run_fuzz.sh: the fuzzer did not build" >&2
  exit 2
fi
mkdir -p "$corpus" "$artifacts"

"$build/fuzz/input_data_fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$here/seeds"
