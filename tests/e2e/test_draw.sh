# qdxedit --draw on a real terminal: a picture is never poured onto the
# terminal (a hint names -o and the pipe instead); through a pipe, or with -o,
# the same document arrives whole.
source "$(dirname "$0")/lib.sh"

run_dir="$E2E_WORK/run"
mkdir -p "$run_dir"
cp "$E2E_SOURCE_DIR/examples/PORTAL.QDX" "$run_dir/"

e2e_start_command "$run_dir" "'$E2E_PROGRAM' --draw PORTAL.QDX"
e2e_wait_for "[exit 2]"
e2e_screen | grep -qF -- "-o FILE.svg o una pipe" || e2e_fail "no hint on the terminal"
e2e_screen | grep -qF -- "<svg" && e2e_fail "SVG text reached the terminal"

e2e_start_command "$run_dir" "'$E2E_PROGRAM' --draw PORTAL.QDX --case 2 | cat > piped.svg"
e2e_wait_for "[exit 0]"
e2e_start_command "$run_dir" "'$E2E_PROGRAM' --draw PORTAL.QDX --case 2 -o written.svg"
e2e_wait_for "[exit 0]"
cmp -s "$run_dir/piped.svg" "$run_dir/written.svg" || e2e_fail "the piped and the written picture differ"
grep -qF -- "schema di carico 2 di 2" "$run_dir/written.svg" || e2e_fail "not the picture of load case 2"
tail -c 7 "$run_dir/written.svg" | grep -qF -- "</svg>" || e2e_fail "the picture is not whole"
echo "PASS: drawing on a terminal, through a pipe and to a file"
