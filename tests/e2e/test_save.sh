# The save and what it keeps, on a real terminal: a folder the user may not
# write holding a file the user may write; a symbolic link; a hard link; a
# read-only file refused before the first screen; a hang-up after a change
# (the rescue copy holds the edit and opens as a file of its own); the file
# size limit during the save; a file changed by another program during the
# edit. Each edit types an X in front of the heading and goes on with Enter.
source "$(dirname "$0")/lib.sh"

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

# --- a folder the user may not write, a file the user may write ---
folder="$E2E_WORK/cartella"
home="$E2E_WORK/casa"
mkdir -p "$folder" "$home"
write_frame "$folder/PORTALE.QDX"
printf 'appunti\n' >"$folder/NOTE.TXT"
chmod 0666 "$folder/PORTALE.QDX"
chmod 0777 "$home"
chmod 0555 "$folder"
edited_bytes "$folder/PORTALE.QDX" >"$E2E_WORK/expected.QDX"
listing_before=$(ls -la --time-style=+ "$folder" | grep -v ' \.$\| \.\.$' | awk '{print $1, $3, $4, $NF}' | grep -v PORTALE)
inode_before=$(inode "$folder/PORTALE.QDX")
e2e_start_command "$folder" "HOME='$home' $as_user '$E2E_PROGRAM'"
open_edit
change_heading
enter_until_exit
status=$(e2e_wait_exit)
chmod 0755 "$folder"
[[ $status == 0 ]] || e2e_fail "the save in a read-only folder ended with status $status"
e2e_wait_for " CONTROLLARE CON UN EDITOR IL FILE CREATO "
expect_bytes "$folder/PORTALE.QDX" "$E2E_WORK/expected.QDX"
[[ $(inode "$folder/PORTALE.QDX") == "$inode_before" ]] || e2e_fail "the file was replaced, not written in place"
[[ $(stat -c %a "$folder/PORTALE.QDX") == 666 ]] || e2e_fail "the file's permissions changed"
expect_only "NOTE.TXT PORTALE.QDX" "$folder"
listing_after=$(ls -la --time-style=+ "$folder" | grep -v ' \.$\| \.\.$' | awk '{print $1, $3, $4, $NF}' | grep -v PORTALE)
[[ $listing_after == "$listing_before" ]] || e2e_fail "the folder changed: $listing_after"
expect_only "" "$home"
echo "PASS: read-only folder, writable file"

# --- a symbolic link: its target changes, the link stays a link ---
run="$E2E_WORK/link"
mkdir -p "$run" "$E2E_WORK/dati"
write_frame "$E2E_WORK/dati/REALE.QDX"
edited_bytes "$E2E_WORK/dati/REALE.QDX" >"$E2E_WORK/expected.QDX"
ln -s ../dati/REALE.QDX "$run/LINK.QDX"
e2e_start "$run"
open_edit
change_heading
enter_until_exit
[[ $(e2e_wait_exit) == 0 ]] || e2e_fail "the save through a symbolic link failed"
[[ -L $run/LINK.QDX && $(readlink "$run/LINK.QDX") == ../dati/REALE.QDX ]] || e2e_fail "the link is no longer the link"
expect_bytes "$E2E_WORK/dati/REALE.QDX" "$E2E_WORK/expected.QDX"
expect_only "LINK.QDX" "$run"
expect_only "REALE.QDX" "$E2E_WORK/dati"
echo "PASS: symbolic link"

# --- a hard link: both names see the change ---
run="$E2E_WORK/hard"
mkdir -p "$run"
write_frame "$run/PORTALE.QDX"
ln "$run/PORTALE.QDX" "$E2E_WORK/dati/ALTRO.QDX"
edited_bytes "$run/PORTALE.QDX" >"$E2E_WORK/expected.QDX"
e2e_start "$run"
open_edit
change_heading
enter_until_exit
[[ $(e2e_wait_exit) == 0 ]] || e2e_fail "the save of a hard-linked file failed"
expect_bytes "$run/PORTALE.QDX" "$E2E_WORK/expected.QDX"
expect_bytes "$E2E_WORK/dati/ALTRO.QDX" "$E2E_WORK/expected.QDX"
[[ $(inode "$run/PORTALE.QDX") == "$(inode "$E2E_WORK/dati/ALTRO.QDX")" ]] || e2e_fail "the hard link was split"
expect_only "PORTALE.QDX" "$run"
echo "PASS: hard link"

# --- a read-only file: refused before the first screen of the edit ---
run="$E2E_WORK/readonly"
mkdir -p "$run"
write_frame "$run/PORTALE.QDX"
cp "$run/PORTALE.QDX" "$E2E_WORK/original.QDX"
chmod 0444 "$run/PORTALE.QDX"
e2e_start "$run"
open_edit
status=$(e2e_wait_exit)
[[ $status == 1 ]] || e2e_fail "the read-only file ended the program with status $status"
expect_message "Il file PORTALE.QDX non può essere modificato (è di sola lettura): il file non è stato cambiato"
! e2e_screen | grep -qF "Gestire Tutto" || e2e_fail "the edit showed its first screen"
e2e_expect_terminal_restored
expect_bytes "$run/PORTALE.QDX" "$E2E_WORK/original.QDX"
[[ $(stat -c %a "$run/PORTALE.QDX") == 444 ]] || e2e_fail "the file's permissions changed"
expect_only "PORTALE.QDX" "$run"
echo "PASS: read-only file refused"

# --- a hang-up after a change: the rescue copy holds the edit ---
run="$E2E_WORK/hangup"
mkdir -p "$run"
write_frame "$run/PORTALE.QDX"
cp "$run/PORTALE.QDX" "$E2E_WORK/original.QDX"
edited_bytes "$run/PORTALE.QDX" >"$E2E_WORK/expected.QDX"
e2e_start "$run"
open_edit
change_heading
kill -HUP "$(e2e_program_pid)"
status=$(e2e_wait_exit)
[[ $status == 129 ]] || e2e_fail "SIGHUP ended the program with status $status"
expect_message "Le modifiche sono state salvate nel file di riserva PORTALE.QDX.save"
e2e_expect_terminal_restored
expect_bytes "$run/PORTALE.QDX" "$E2E_WORK/original.QDX"
expect_bytes "$run/PORTALE.QDX.save" "$E2E_WORK/expected.QDX"
expect_only "PORTALE.QDX PORTALE.QDX.save" "$run"
# The rescue copy, named as an input data file, opens and saves back unchanged.
reopen="$E2E_WORK/reopen"
mkdir -p "$reopen"
cp "$run/PORTALE.QDX.save" "$reopen/RISERVA.QDX"
e2e_start "$reopen"
open_edit
e2e_wait_for "Gestire Tutto o solo gli Schemi di carico (T/S) "
e2e_type T
e2e_keys Enter
e2e_wait_for "INTESTAZIONE"
e2e_wait_for "XPORTALE DI PROVA"
enter_until_exit
[[ $(e2e_wait_exit) == 0 ]] || e2e_fail "the rescue copy did not open and save as a file"
expect_bytes "$reopen/RISERVA.QDX" "$E2E_WORK/expected.QDX"
echo "PASS: hang-up after a change"

# --- the file size limit during the save: the message, and no temporary file ---
run="$E2E_WORK/limit"
mkdir -p "$run" "$E2E_WORK/casa2"
write_frame "$run/PORTALE.QDX"
cp "$run/PORTALE.QDX" "$E2E_WORK/original.QDX"
# 150 more nodes make the file larger than the limit of 1 block (512 or 1024 bytes).
awk -v extra=150 'NR == 2 { print " " 3 + extra " \r"; next }
  NR == 15 { print; for (i = 1; i <= extra; i++) printf "%d\r\n%d\r\n000\r\n", i, i; next } { print }' \
  "$E2E_WORK/original.QDX" >"$run/PORTALE.QDX"
cp "$run/PORTALE.QDX" "$E2E_WORK/original.QDX"
(($(stat -c %s "$run/PORTALE.QDX") > 1536)) || e2e_fail "the test file is too small for the limit"
e2e_start_command "$run" "ulimit -f 1; HOME='$E2E_WORK/casa2' exec '$E2E_PROGRAM'"
open_edit
change_heading
enter_until_exit
status=$(e2e_wait_exit)
[[ $status == 1 ]] || e2e_fail "the save over the size limit ended with status $status"
expect_message "Il file PORTALE.QDX non è stato salvato (il file supera la dimensione consentita): il file su disco è rimasto com'era"
expect_message "Non è stato possibile scrivere una copia di riserva delle modifiche (il file supera la dimensione consentita): le modifiche sono andate perse"
e2e_expect_terminal_restored
expect_bytes "$run/PORTALE.QDX" "$E2E_WORK/original.QDX"
expect_only "PORTALE.QDX" "$run"
expect_only "" "$E2E_WORK/casa2"
echo "PASS: file size limit during the save"

# --- a file changed by another program during the edit: left alone ---
run="$E2E_WORK/changed"
mkdir -p "$run"
write_frame "$run/PORTALE.QDX"
edited_bytes "$run/PORTALE.QDX" >"$E2E_WORK/expected.QDX"
e2e_start "$run"
open_edit
change_heading
printf '%s\r\n' " 0 " " 0 " >>"$run/PORTALE.QDX"  # another program adds an empty load case
cp "$run/PORTALE.QDX" "$E2E_WORK/other.QDX"
enter_until_exit
status=$(e2e_wait_exit)
[[ $status == 1 ]] || e2e_fail "the save over a changed file ended with status $status"
expect_message "Il file PORTALE.QDX è stato cambiato o tolto da un altro programma durante la modifica: non è stato sovrascritto"
expect_message "Le modifiche sono state salvate nel file di riserva PORTALE.QDX.save"
e2e_expect_terminal_restored
expect_bytes "$run/PORTALE.QDX" "$E2E_WORK/other.QDX"
expect_bytes "$run/PORTALE.QDX.save" "$E2E_WORK/expected.QDX"
expect_only "PORTALE.QDX PORTALE.QDX.save" "$run"
echo "PASS: file changed during the edit"
