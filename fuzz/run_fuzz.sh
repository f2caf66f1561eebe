#!/usr/bin/env bash
# Builds the input data fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in its own build directory and runs it for the
# given number of seconds. Prints the compiler's warnings and the run's figures
# in two lines; the fuzzer's whole output is kept in BUILD/fuzz.log. Exits
# non-zero when the fuzzer finds a fault (its report and the input are shown).
#   fuzz/run_fuzz.sh SECONDS
set -euo pipefail

seconds=${1:-30}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${QDX_FUZZ_BUILD_DIR:-$root/build-fuzz}
corpus=$build/corpus          # grows from run to run; never part of the sources
artifacts=$build/artifacts/   # inputs that made the fuzzer fail
log=$build/fuzz.log
shown_log=${log#"$root"/}
source "$root/scripts/build_output.sh"

configure "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQDX_FUZZ=ON -DQDX_TESTS=OFF -DQDX_BENCH=OFF || exit 2
build "$build" --target input_data_fuzzer || exit 2
mkdir -p "$corpus" "$artifacts"

status=0
"$build/fuzz/input_data_fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$here/seeds" >"$log" 2>&1 || status=$?

# The value of libFuzzer's final figure `stat::NAME`.
figure() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
# The value after `NAME:` on the fuzzer's last status line.
status_field() { grep -E '^#[0-9]+' "$log" | tail -1 | sed -n "s/.* $1: \([^ ]*\).*/\1/p"; }

if [ "$status" != 0 ]; then
  sed -n '/^==[0-9]*==ERROR\|^ERROR: libFuzzer\|^SUMMARY: \|runtime error:/,$p' "$log" | head -60
  echo "  the fuzzer found a fault (exit $status); the input is in ${artifacts#"$root"/}; full log: $shown_log"
  exit "$status"
fi
echo "  $(figure number_of_executed_units) inputs in $seconds s ($(figure average_exec_per_sec)/s), no fault;" \
  "coverage $(status_field cov) edges, $(status_field ft) features"
corpus=$(status_field corp)
echo "  corpus ${corpus%%/*} inputs (${corpus#*/}), peak memory $(figure peak_rss_mb) MB; full log: $shown_log"
