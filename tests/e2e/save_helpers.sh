# shellcheck shell=bash
# Helpers of the end-to-end tests of the save (sourced after lib.sh).

# A small frame in the layout the edit writes back unchanged: 3 nodes, one
# crossbeam, one section type, 2 members, one load case.
write_frame() {
  printf '%s\r\n' "PORTALE DI PROVA" " 3 " " 2 " " 1 " " 1 " \
    0 0 111 0 3.5 C00 1000 4 3.5 000 " 2 " " 3 " " 0 " 30000 R .3 .5 \
    1 2 T 1 2 3 W 1 .5 5 " 1 " " 1 " " 2 " " 10 " " 0 " " 0 " " 2 " " 0 " "-5 " >"$1"
}
# The same file after the edit: an X in front of the heading.
edited_bytes() { sed '1s/^/X/' "$1"; }

# Joined rows: a message longer than a row is found whole.
joined_screen() { e2e_tmux capture-pane -p -J -t e2e; }
expect_message() {
  joined_screen | grep -qF -- "$1" || e2e_fail "the message is not on the screen: $1"
}

# open_edit: from the start screen to the scope prompt, choosing entry 1.
open_edit() {
  e2e_wait_for "Premere un tasto per continuare..."
  e2e_keys Space
  e2e_wait_for "QUAL' E' LA SCELTA? "
  e2e_type 1
  e2e_keys Enter
}

# change_heading: scope T, an X typed in front of the heading; ends at the node list.
change_heading() {
  e2e_wait_for "Gestire Tutto o solo gli Schemi di carico (T/S) "
  e2e_type T
  e2e_keys Enter
  e2e_wait_for "INTESTAZIONE"
  e2e_type X
  e2e_keys Enter
  e2e_wait_for "COSTANTE ELASTICA"
  e2e_wait_for "INVIO - Lascia"
}

# enter_until_exit: Enter at every screen until the program has ended. Every
# wait of the edit takes Enter as "go on", so a key sent early waits its turn.
enter_until_exit() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) screen
  while ((SECONDS < deadline)); do
    screen=$(e2e_screen)
    grep -qF "[exit " <<<"$screen" && return 0
    e2e_keys Enter
    e2e_wait_screen_change "$screen" 5 || e2e_fail "the screen did not change after Enter"
  done
  e2e_fail "the edit never ended"
}

# expect_only ENTRIES DIR: DIR holds exactly ENTRIES (names, sorted, blank-separated).
expect_only() {
  local held
  held=$(ls -A "$2" | LC_ALL=C sort | paste -sd ' ')
  [[ $held == "$1" ]] || e2e_fail "$2 holds: $held (expected: $1)"
}

expect_bytes() {  # FILE EXPECTED-FILE
  cmp -s "$1" "$2" || {
    diff <(cat -A "$2") <(cat -A "$1") >&2 || true
    e2e_fail "$1 does not hold the expected bytes"
  }
}

inode() { stat -c %i "$1"; }

# The superuser may write into any folder, so the folder test runs the program
# as the unprivileged user nobody then; anyone else runs it as themself.
if [[ $(id -u) == 0 ]]; then
  as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
  chmod 0755 "$E2E_WORK"
else
  as_user=""
fi

