# The save and what it keeps, on a real terminal: a folder the user may not
# write holding a file the user may write; a symbolic link; a hard link; a
# read-only file refused before the first screen; a hang-up, SIGUSR1 or
# SIGALRM after a change (the rescue copy holds the edit and opens as a file
# of its own); the file
# size limit during the save; a file changed by another program during the
# edit. Each edit types an X in front of the heading and goes on with Enter.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/save_helpers.sh"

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

# --- a hang-up, or any other signal that ends a process, after a change:
# the rescue copy holds the edit, the terminal is given back ---
for signal_and_status in HUP:129 USR1:138 ALRM:142; do
  signal=${signal_and_status%:*}
  run="$E2E_WORK/signal-$signal"
  mkdir -p "$run"
  write_frame "$run/PORTALE.QDX"
  cp "$run/PORTALE.QDX" "$E2E_WORK/original.QDX"
  edited_bytes "$run/PORTALE.QDX" >"$E2E_WORK/expected.QDX"
  e2e_start "$run"
  open_edit
  change_heading
  kill -"$signal" "$(e2e_program_pid)"
  status=$(e2e_wait_exit)
  [[ $status == "${signal_and_status#*:}" ]] || e2e_fail "SIG$signal ended the program with status $status"
  expect_message "Le modifiche sono state salvate nel file di riserva PORTALE.QDX.save"
  e2e_expect_terminal_restored
  expect_bytes "$run/PORTALE.QDX" "$E2E_WORK/original.QDX"
  expect_bytes "$run/PORTALE.QDX.save" "$E2E_WORK/expected.QDX"
  expect_only "PORTALE.QDX PORTALE.QDX.save" "$run"
  echo "PASS: SIG$signal after a change"
done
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
echo "PASS: the rescue copy opens as a file"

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
