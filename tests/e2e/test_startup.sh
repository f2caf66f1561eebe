# The road from the start screen through the file list to the end of the run
# on a real terminal; the terminal given back after a normal end and after
# SIGTERM; no CPU used while waiting for a key; the notice of a terminal too
# small.
source "$(dirname "$0")/lib.sh"

run_dir="$E2E_WORK/run"
mkdir -p "$run_dir"
if compgen -G "$E2E_SOURCE_DIR/examples/*.QDX" >/dev/null; then
  cp "$E2E_SOURCE_DIR"/examples/*.QDX "$run_dir"/
else
  printf 'TELAIO A\r\n' >"$run_dir/ALFA.QDX"
  printf 'TELAIO B\r\n' >"$run_dir/BETA.QDX"
fi
mapfile -t bases < <(cd "$run_dir" && ls -1 -- *.QDX | LC_ALL=C sort | sed 's/\.QDX$//')

expect_start_screen() {
  e2e_wait_for "GESTIONE DI FILES DI INPUT PER IL PROGRAMMA  MIRSAK"
  e2e_expect_row 14 "GESTIONE DI FILES DI INPUT PER IL PROGRAMMA  MIRSAK"
  e2e_expect_row 17 " ATTENZIONE "
  e2e_expect_row 19 " I files da gestire devono avere estensione .QDX "
  e2e_expect_row 23 "Premere un tasto per continuare..."
}

# Waiting for a key costs no CPU.
expect_idle_wait() {
  local pid=$1 before after
  before=$(e2e_cpu_seconds "$pid")
  sleep 3  # the measured interval, not a wait for the screen
  after=$(e2e_cpu_seconds "$pid")
  awk -v b="$before" -v a="$after" 'BEGIN { exit !(a - b < 0.05) }' ||
    e2e_fail "the key wait used $(awk -v b="$before" -v a="$after" 'BEGIN { print a - b }') s of CPU in 3 s"
}

expect_file_list() {
  e2e_wait_for "  0 - FILE NUOVO "
  e2e_expect_row 3 "  0 - FILE NUOVO "
  local i
  for i in "${!bases[@]}"; do
    e2e_expect_row $((i + 5)) "$(printf ' %2d - %-8s ' $((i + 1)) "${bases[i]}")"
  done
  e2e_wait_for "QUAL' E' LA SCELTA? "
}

# Whatever the edit asks, take the shortest way to its end: only the load
# cases (S), then Enter at every menu until the program has ended.
finish_edit() {
  local deadline=$((SECONDS + 60)) answered=no screen
  while ((SECONDS < deadline)); do
    screen=$(e2e_screen)
    grep -qF "[exit " <<<"$screen" && return 0
    if [[ $answered == no ]] && grep -qF "Gestire Tutto o solo gli Schemi di carico (T/S) " <<<"$screen"; then
      e2e_type S
      answered=yes
    elif grep -qF "Gestire Tutto o solo gli Schemi di carico (T/S) " <<<"$screen" ||
      [[ $answered == yes ]]; then
      e2e_keys Enter
    fi
    e2e_wait_screen_change "$screen" 2 || true
  done
  e2e_fail "the edit never ended"
}

# --- a whole run: start screen, file list, choice of entry 1, the end ---
e2e_start "$run_dir"
expect_start_screen
expect_idle_wait "$(e2e_program_pid)"
e2e_keys Space
expect_file_list
e2e_type 1
e2e_keys Enter
finish_edit
status=$(e2e_wait_exit)
[[ $status == 0 ]] || e2e_fail "the program ended with status $status"
e2e_wait_for " CONTROLLARE CON UN EDITOR IL FILE CREATO"
e2e_expect_terminal_restored
[[ ! -e "$run_dir/temp" ]] || e2e_fail "a file named temp was left in the directory"

# --- a terminal too small shows a notice until it is enlarged; SIGTERM at
# the start screen gives the terminal back ---
e2e_start "$run_dir"
expect_start_screen
e2e_tmux resize-window -t e2e -x 70 -y 20
e2e_wait_for "Ingrandire il terminale ad almeno 80 x 25"
e2e_tmux resize-window -t e2e -x 80 -y 25
expect_start_screen
e2e_wait_gone "Ingrandire il terminale"
kill -TERM "$(e2e_program_pid)"
status=$(e2e_wait_exit)
[[ $status != 0 ]] || e2e_fail "SIGTERM ended the program with status 0"
e2e_expect_terminal_restored
e2e_wait_gone "Premere un tasto per continuare..."

echo "PASS: startup"
