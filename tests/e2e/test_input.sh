# What a user types or names reaches the file and the terminal unchanged in
# meaning: a load typed with the decimal comma is stored as 1.5 (not 15), and
# a file name or an argument holding escape sequences is printed with "?" in
# their place, so that it can neither clear the screen nor retitle the window.
source "$(dirname "$0")/lib.sh"

# --- 1,5 typed as a nodal load: 1.5 in the list and in the file ---
run_dir="$E2E_WORK/comma"
mkdir -p "$run_dir"
file="$run_dir/WINKLER.QDX"
example="$E2E_SOURCE_DIR/examples/WINKLER.QDX"
# The Fx of case 1's first nodal load stands on line 44.
[[ $(sed -n 44p "$example") == $' 0 \r' ]] || e2e_fail "examples/WINKLER.QDX no longer has Fx 0 on line 44"
cp "$example" "$file"

e2e_edit_first_file "$run_dir" S
e2e_wait_for "CARICHI CONCENTRATI SUI NODI"
e2e_expect_row 9 "      1        2      0        -400       0"
e2e_change_nodal_load 1
e2e_keys Enter              # the node as it is
e2e_keys Right BSpace       # Fx " 0": behind the 0, then remove it
e2e_type 1,5
e2e_wait_for "Fx=  1.5_"    # the comma is shown as the point at once
e2e_keys Enter              # Fx as typed
e2e_keys Enter              # Fy
e2e_keys Enter              # Mz
e2e_wait_for "CARICHI CONCENTRATI SUI NODI"
e2e_expect_row 9 "      1        2      1.5      -400       0"
e2e_wait_for "INVIO - Lascia"
e2e_keys Enter
e2e_next "CARICHI CONCENTRATI SUI NODI" "CARICHI DISTRIBUITI SULLE ASTE"
e2e_wait_for "INVIO - Lascia"
e2e_keys Enter
e2e_next " SCHEMA DI CARICO  1 " " SCHEMA DI CARICO  2 "
e2e_wait_for "INVIO - Lascia"
e2e_keys Enter
e2e_next "CARICHI CONCENTRATI SUI NODI" "CARICHI DISTRIBUITI SULLE ASTE"
e2e_wait_for "INVIO - Lascia"
e2e_keys Enter
e2e_wait_for "Si vuole Aggiungere,Eliminare o Modificare uno schema di carico ?"
e2e_keys Enter
status=$(e2e_wait_exit)
[[ $status == 0 ]] || e2e_fail "the edit ended with status $status"

expected="$E2E_WORK/expected.QDX"
awk 'NR == 44 { print " 1.5 \r"; next } { print }' "$example" >"$expected"
cmp -s "$expected" "$file" || {
  diff <(cat -A "$expected") <(cat -A "$file") >&2 || true
  e2e_fail "the load was not written as 1.5 with nothing else changed"
}
echo "PASS: the decimal comma of a load"

# e2e_expect_harmless_output RECORDING: the program sent no title or clearing
# sequence of the hostile name, the text before it is still on the screen and
# the window title is unchanged.
e2e_expect_harmless_output() {
  local recording=$1
  if grep -qaF $'\e]0;PWNED' "$recording" || grep -qaF $'\a\e[2J' "$recording"; then
    e2e_fail "the name's escape sequences reached the terminal"
  fi
  e2e_wait_for "PRIMA DEL PROGRAMMA"
  [[ $(e2e_pane_format '#{pane_title}') != *PWNED* ]] || e2e_fail "the window title was changed"
  e2e_expect_terminal_restored
}

# --- a damaged file whose name holds escape sequences, opened through the list ---
hostile=$'\e]0;PWNED\a\e[2JX.QDX'
shown='?]0;PWNED??[2JX.QDX'
run_dir="$E2E_WORK/hostile"
mkdir -p "$run_dir"
printf 'Telaio\r\n-3 \r\n' >"$run_dir/$hostile"
recording="$E2E_WORK/hostile.out"
e2e_start_command "$run_dir" \
  "echo PRIMA DEL PROGRAMMA; while [ ! -e '$E2E_WORK/release' ]; do sleep 0.02; done; exec '$E2E_PROGRAM'"
e2e_record "$recording"
e2e_release
e2e_wait_for "Premere un tasto per continuare..."
e2e_keys Space
e2e_wait_for "  1 - ?]0;PWNE"   # the list shows the name's first 8 characters, made printable
e2e_wait_for "QUAL' E' LA SCELTA? "
e2e_type 1
e2e_keys Enter
status=$(e2e_wait_exit)
[[ $status == 1 ]] || e2e_fail "the damaged file ended the run with status $status, not 1"
e2e_wait_for "$shown:2: errore: il numero di nodi è negativo"
e2e_wait_for "Lettura del file $shown interrotta: il file non è stato modificato."
e2e_expect_harmless_output "$recording"
[[ $(ls -A "$run_dir") == "$hostile" ]] || e2e_fail "the directory changed: $(ls -A "$run_dir" | cat -A)"
echo "PASS: a hostile file name in a fatal message"

# --- an argument holding escape sequences, in the refusal of the command line ---
wrapper="$E2E_WORK/hostile_argument.sh"
printf '%s\n' "echo PRIMA DEL PROGRAMMA" "exec '$E2E_PROGRAM' \"\$(printf '\\033]0;PWNED\\007\\033[2J')\"" >"$wrapper"
recording="$E2E_WORK/argument.out"
rm -f "$E2E_WORK/release"
e2e_start_command "$E2E_WORK" \
  "while [ ! -e '$E2E_WORK/release' ]; do sleep 0.02; done; exec sh '$wrapper'"
e2e_record "$recording"
e2e_release
status=$(e2e_wait_exit)
[[ $status == 2 ]] || e2e_fail "the refused argument ended the run with status $status, not 2"
e2e_wait_for "qdxedit: file non trovato: ?]0;PWNED??[2J"
e2e_wait_for "Uso: qdxedit"
e2e_expect_harmless_output "$recording"
echo "PASS: a hostile argument in the refusal of the command line"
