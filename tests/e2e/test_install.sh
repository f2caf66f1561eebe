# cmake --install into a clean prefix: the program runs from there, its manual
# page passes the lint without a warning and names every option of --help,
# and the example frames are there as they are in the sources.
set -euo pipefail

program=$(realpath -- "${1:?usage: test_install.sh PROGRAM SOURCE_DIR}")
source_dir=$(realpath -- "${2:?usage: test_install.sh PROGRAM SOURCE_DIR}")
build_dir=$(dirname -- "$program")
work=$(mktemp -d "${TMPDIR:-/tmp}/qdxinstall.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
prefix="$work/prefix"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"

installed="$prefix/bin/qdxedit"
[ -x "$installed" ] || fail "no $installed"
version=$("$installed" --version)
[[ $version =~ ^qdxedit\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version says: $version"
[ "$version" = "$("$program" --version)" ] || fail "the installed program is not the one built"

page="$prefix/share/man/man1/qdxedit.1"
[ -f "$page" ] || fail "no manual page $page"
groff -ww -z -man "$page" 2>"$work/groff.log" || fail "groff failed"
[ ! -s "$work/groff.log" ] || fail "groff warns: $(cat "$work/groff.log")"
if command -v mandoc >/dev/null; then
  mandoc -T lint "$page" >"$work/mandoc.log" 2>&1 || fail "mandoc warns: $(cat "$work/mandoc.log")"
else
  echo "note: mandoc not installed, only groff's lint was run"
fi
grep -qF "@" "$page" && fail "a placeholder was left in the manual page"
grep -qF '.SH "IN ENGLISH"' "$page" || fail "no English summary"
for section in NOME SINTESI DESCRIZIONE OPZIONI TASTI FILE '"STATO DI USCITA"'; do
  grep -qF ".SH $section" "$page" || fail "no section $section"
done
for option in $("$installed" --help | grep -oE -- '--[a-z]+' | sort -u); do
  grep -qF -- "${option//-/\\-}" "$page" || fail "the manual page does not describe $option"
done

for example in "$source_dir"/examples/*.QDX; do
  cmp -s "$example" "$prefix/share/doc/qdxedit/$(basename "$example")" || fail "example $(basename "$example") not installed"
done

# The installed program draws an installed example.
"$installed" --draw "$prefix/share/doc/qdxedit/PORTAL.QDX" -o "$work/portal.svg" || fail "--draw failed"
grep -qF "</svg>" "$work/portal.svg" || fail "no picture"
echo "PASS: installed program, manual page and examples"
