#!/usr/bin/env bash
# Builds and runs every test, each build type in its own folder so that running
# this after the demo (build/) or again rebuilds only what changed:
#   build-test/      RelWithDebInfo: unit, flow and end-to-end tests, benchmarks built
#   build-sanitize/  Debug under AddressSanitizer + UndefinedBehaviorSanitizer
#   build-fuzz/      clang + libFuzzer: a short fuzzing run of the file reader
# It prints the compilers' warnings, failed tests in full and the summaries;
# the whole output of each step is kept in a log in its folder. Every step runs
# even when an earlier one failed; the exit status says whether all passed.
# Another step is one more `step` line below.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build_output.sh"
fuzz_seconds=${QDX_FUZZ_SECONDS:-30}
sanitizer_options=(ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
started=$SECONDS
failed=()

# step TITLE FUNCTION ARGS...: runs one step, notes whether it failed.
step() {
  local title=$1 begun=$SECONDS
  shift
  echo "== $title"
  if "$@"; then
    echo "   (the whole step took $(_seconds_since "$begun") s)"
  else
    echo "   FAILED: $title"
    failed+=("$title")
  fi
}

# build_and_test DIR [NAME=VALUE...] -- CMAKE_ARGS...: configure and build a
# folder, then run its tests with those settings in their environment.
build_and_test() {
  local dir=$1 settings=()
  shift
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  configure "$dir" "$@" && build "$dir" && (
    for setting in "${settings[@]}"; do export "${setting?}"; done
    run_tests "$dir"
  )
}

fuzz() {
  if ! command -v clang++ >/dev/null; then
    echo "  clang++ is missing: no fuzzing (.ci/run installs it)"
    return 0
  fi
  "$root/fuzz/run_fuzz.sh" "$fuzz_seconds"
}

step "unit, flow and end-to-end tests, RelWithDebInfo (build-test/)" \
  build_and_test "$root/build-test" -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQDX_BENCH=ON
step "the same under AddressSanitizer + UndefinedBehaviorSanitizer, Debug (build-sanitize/)" \
  build_and_test "$root/build-sanitize" "${sanitizer_options[@]}" -- -DCMAKE_BUILD_TYPE=Debug -DQDX_SANITIZE=ON -DQDX_BENCH=OFF
step "fuzzing the input data file reader for ${fuzz_seconds} s (build-fuzz/)" fuzz

echo "== $(_seconds_since "$started") s for all the steps"
if [ ${#failed[@]} -gt 0 ]; then
  printf '== FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "== all tests passed"
