#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/) and runs them: the Google
# Benchmark rows of reading and writing a large frame, then the interleaved
# measurement at 1, 4 and 16 times the frame and its table of medians and ratios;
# then the program's commands (the whole edit, --check, --draw) on the families
# of frames, each in a fresh process, and the table of all their ratios.
# It also builds the analysis benchmark: build-bench/bench/solve_bench.
#   scripts/bench.sh [--table_only] [Google Benchmark flags]
# The files are made in $TMPDIR (else /tmp): put it on the disk to be measured.
# QDX_BENCH_64=1 adds the frames of 64 times (minutes, and gigabytes of memory);
# families_bench.cpp lists its other settings (time and memory limits, scales).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build_output.sh"

echo "Building the benchmarks (Release, in build-bench/)"
configure "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DQDX_TESTS=OFF -DQDX_BENCH=ON
build "$root/build-bench" --target input_data_bench families_bench solve_bench check_bench
"$root/build-bench/bench/input_data_bench" "$@"
"$root/build-bench/bench/check_bench"
exec "$root/build-bench/bench/families_bench" "$@"
