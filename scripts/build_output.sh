# shellcheck shell=bash
# Shell functions shared by the set-up scripts (sourced, not run): configure and
# build a CMake folder and run its tests, printing what a reader needs and
# keeping the rest in a log. Progress shows on one line that rewrites itself on
# a terminal, as a few lines elsewhere; compiler warnings and errors, failed
# tests with their output, and the test summaries are printed as they come.
#
#   configure DIR CMAKE_ARGS...   configure DIR (log: DIR/configure.log)
#   build DIR [BUILD_ARGS...]     build DIR (log: DIR/build.log)
#   run_tests DIR                 ctest in DIR (log: DIR/ctest.log)
# Each returns non-zero when its step failed.

jobs=${QDX_JOBS:-$(nproc)}

if [ -t 1 ]; then _progress_on_terminal=1; else _progress_on_terminal=0; fi
_progress_shown=0

# One progress line, rewritten in place on a terminal. Elsewhere (a log, CI)
# progress is not printed: a build says there when it starts and when it ends.
_progress() {
  local line=$1
  if [ "$_progress_on_terminal" = 1 ]; then
    local width=${COLUMNS:-80}
    printf '\r\033[K  %s' "${line:0:$((width - 3))}"
    _progress_shown=1
  fi
}

_progress_clear() {
  if [ "$_progress_shown" = 1 ]; then
    printf '\r\033[K'
    _progress_shown=0
  fi
}

# Copies standard input to the log `$1`; lines that match the pattern `$2` are
# progress, every other line is printed.
_filter_output() {
  local log=$1 progress_pattern=$2 line
  : >"$log"
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    # ctest pads the test names with dots to the longest one.
    if [[ $line =~ ^(.*[^.])\.{8,}(.*)$ ]]; then line="${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"; fi
    if [[ $line =~ $progress_pattern ]]; then
      _progress "$line"
    else
      _progress_clear
      printf '%s\n' "$line"
    fi
  done
  _progress_clear
}

_seconds_since() { echo $((SECONDS - $1)); }
# A folder as the messages name it: relative to the repository when inside it.
_shown() { echo "${1#"$root"/}"; }

configure() {
  local dir=$1
  shift
  mkdir -p "$dir"
  if ! cmake -S "$root" -B "$dir" "$@" >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log"
    echo "  configuring $(_shown "$dir") failed (log: $(_shown "$dir")/configure.log)"
    return 1
  fi
  # CMake's own warnings are worth reading too.
  if grep -q '^CMake Warning' "$dir/configure.log"; then cat "$dir/configure.log"; fi
  return 0
}

build() {
  local dir=$1 started=$SECONDS
  shift
  local pattern='^\[ *[0-9]+%\]|^\[[0-9]+/[0-9]+\]|^Consolidate compiler generated|^Scanning dependencies'
  [ "$_progress_on_terminal" = 1 ] || echo "  building in $(_shown "$dir")/ ..."
  # In the condition, so that `set -e` of a caller does not end it before the message.
  if cmake --build "$dir" -j"$jobs" "$@" 2>&1 | _filter_output "$dir/build.log" "$pattern"; [ "${PIPESTATUS[0]}" != 0 ]; then
    echo "  the build in $(_shown "$dir") failed (log: $(_shown "$dir")/build.log)"
    return 1
  fi
  echo "  built in $(_shown "$dir")/ (the build took $(_seconds_since "$started") s)"
}

run_tests() {
  local dir=$1
  local pattern='^Test project |^Internal ctest changing into directory|^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$|^$'
  if ctest --test-dir "$dir" --output-on-failure -j"$jobs" 2>&1 | _filter_output "$dir/ctest.log" "$pattern"; [ "${PIPESTATUS[0]}" != 0 ]; then
    echo "  tests failed in $(_shown "$dir")/ (log: $(_shown "$dir")/ctest.log)"
    return 1
  fi
}
