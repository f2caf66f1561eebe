#!/usr/bin/env bash
# Builds the program (Release, in build/) and starts it on a fresh copy of the
# bundled example files, so that nothing in the repository changes. The folder
# of the copy is printed first; on a terminal the program starts when Enter is
# pressed, so that it can be read before the program's screen covers it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build_output.sh"

echo "Building qdxedit (Release, in build/)"
configure "$root/build" -DCMAKE_BUILD_TYPE=Release -DQDX_TESTS=OFF -DQDX_BENCH=OFF
build "$root/build" --target qdxedit

work=$(mktemp -d "${TMPDIR:-/tmp}/qdxedit-demo.XXXXXX")
cp "$root"/examples/*.QDX "$work"/
echo "The example files are copied to $work:"
(cd "$work" && echo " " *.QDX)
echo "qdxedit works in that folder; Ctrl-C ends it at any time."
if [ -t 0 ] && [ -t 1 ]; then
  read -r -p "Press Enter to start qdxedit (Ctrl-C to stop here) " _
fi
cd "$work"
exec "$root/build/qdxedit"
