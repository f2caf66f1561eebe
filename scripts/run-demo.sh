#!/usr/bin/env bash
# Builds the program and starts it on a fresh copy of the bundled example
# files, so that nothing in the repository changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DQDX_BENCH=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target qdxedit >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/qdxedit-demo.XXXXXX")
cp "$root"/examples/*.QDX "$work"/
echo "Example files copied to $work"
cd "$work"
exec "$root/build/qdxedit"
