# What an edit tells after the run, on a real terminal, with the file opened
# by name (`qdxedit PORTAL.QDX`, no start screen): the references that an
# insertion or a deletion left naming other records are named, nothing is
# said when none did; the file as read is kept as PORTAL.QDX~ (never over a
# file: PORTAL.QDX.~1~) when the edit brought in an error, and no copy is left
# otherwise; the file saved is named; Ctrl-C and SIGQUIT say that nothing was
# saved.
source "$(dirname "$0")/lib.sh"

# A one-bay portal: nodes 1 (0,0) and 4 (6,0) clamped, members 1-2, 2-3, 3-4;
# case 1 loads member 2, case 2 node 2 and member 2.
portal="$E2E_WORK/PORTAL.QDX"
printf '%s\r\n' "Portale di prova" " 4 " " 3 " " 0 " " 1 " \
  0 0 111 0 4 000 6 4 000 6 0 111 30000 R 0.3 0.5 \
  1 2 T 1 2 3 T 1 3 4 T 1 \
  " 0 " " 1 " " 2 " " 0 " "-30 " \
  " 1 " " 1 " " 2 " " 20 " " 0 " " 0 " " 2 " " 0 " "-30 " >"$portal"
[[ $("$E2E_PROGRAM" --check "$portal") == *"nessun errore, nessun avviso" ]] || e2e_fail "the fixture is not sound"

# The screen with wrapped lines joined: the report's lines are longer than 80.
joined_screen() { e2e_tmux capture-pane -p -J -t e2e; }
expect_line() { joined_screen | grep -qxF -- "$1" || e2e_fail "no line: $1"; }
expect_no_text() { ! joined_screen | grep -qF -- "$1" || e2e_fail "the screen shows: $1"; }

# fresh_dir NAME: a folder holding a fresh copy of the portal; prints it.
fresh_dir() {
  local dir="$E2E_WORK/$1"
  mkdir -p "$dir"
  cp "$portal" "$dir/PORTAL.QDX"
  echo "$dir"
}

# open_by_name DIR: `qdxedit PORTAL.QDX` in DIR, straight to the edit; answers T.
open_by_name() {
  e2e_start_command "$1" "'$E2E_PROGRAM' PORTAL.QDX"
  e2e_wait_for "Gestire Tutto o solo gli Schemi di carico (T/S) "
  [[ $(e2e_screen) != *"Premere un tasto"* && $(e2e_screen) != *"QUAL' E' LA SCELTA"* ]] ||
    e2e_fail "the start screen or the file list was shown"
  e2e_type T
  e2e_keys Enter
  e2e_wait_for "INTESTAZIONE"
  e2e_keys Enter
  e2e_wait_for "COSTANTE ELASTICA"
}

# At the foot of the list: action KEY (1 insert, 3 delete) on record NUMBER.
record_action() {
  local key=$1 prompt=$2 number=$3
  e2e_wait_for "INVIO - Lascia"
  e2e_type "$key"
  e2e_wait_for "$prompt"
  e2e_type "$number"
  e2e_keys Enter
}

# insert_node BEHIND X Y CODE: a node with restraint CODE (no spring).
insert_node() {
  record_action 1 "NUMERO DEL NODO PRECEDENTE? " "$1"
  e2e_wait_for "Ascissa del nodo (m)"
  e2e_type "$2"; e2e_keys Enter
  e2e_type "$3"; e2e_keys Enter
  e2e_type "$4"; e2e_keys Enter
}

delete_node() {
  record_action 3 "NUMERO DEL NODO DA CANCELLARE? " "$1"
  e2e_wait_gone "NUMERO DEL NODO DA CANCELLARE? "
}

# From the member list (Enter pressed there) through both load cases to the
# write; waits for the end of the run.
pass_load_cases_and_save() {
  e2e_wait_gone "COST.DI SOTTOFONDO"
  e2e_pass_load_cases 2
  local status
  status=$(e2e_wait_exit)
  [[ $status == 0 ]] || e2e_fail "the program ended with status $status"
  e2e_wait_for " CONTROLLARE CON UN EDITOR IL FILE CREATO "
  expect_line "salvato PORTAL.QDX"
}

# After the node list was left: through the other tables to the save.
save_after_nodes() {
  e2e_keys Enter
  e2e_pass_tables_after_nodes
  pass_load_cases_and_save
}

expect_no_copy() {
  local copies
  copies=$(cd "$1" && ls -A | grep -v '^PORTAL\.QDX$' || true)
  [[ -z $copies ]] || e2e_fail "files left beside the frame: $copies"
}

# A node inserted behind node 2: members 2 (2-3) and 3 (3-4) now join the new
# node 3 and the old node 3. The frame stays sound: no copy.
dir=$(fresh_dir middle)
open_by_name "$dir"
insert_node 2 3 4 000
e2e_wait_for "     5        6          0          111"
save_after_nodes
expect_line "PORTAL.QDX: avviso: dopo l'inserimento del nodo 3 i riferimenti non sono stati rinumerati: le aste 2 e 3 nominano ora nodi diversi da prima"
expect_no_copy "$dir"
echo "PASS: a node inserted in the middle names the shifted references"

# A node added at the end shifts nothing: no such warning.
dir=$(fresh_dir end)
open_by_name "$dir"
insert_node 4 9 0 111
e2e_wait_for "     5        9          0          111"
save_after_nodes
e2e_wait_for "PORTAL.QDX:18: avviso: il nodo 5 non è collegato da nessuna asta"
expect_no_text "rinumerati"
expect_no_copy "$dir"
echo "PASS: a node added at the end is not reported"

# Member 2 deleted: the member loads of both cases named it and now name the
# old member 3.
dir=$(fresh_dir member)
open_by_name "$dir"
e2e_wait_for "INVIO - Lascia"
e2e_keys Enter
e2e_pass_tables_to_members
record_action 3 "NUMERO DELL' ASTA DA CANCELLARE? " 2
e2e_wait_gone "NUMERO DELL' ASTA DA CANCELLARE? "
e2e_wait_for "INVIO - Lascia"
e2e_keys Enter
pass_load_cases_and_save
expect_line "PORTAL.QDX: avviso: dopo la cancellazione dell'asta 2 i riferimenti non sono stati rinumerati: il carico distribuito 1 dello schema 1 e il carico distribuito 1 dello schema 2 nominano ora aste diverse da prima"
expect_no_copy "$dir"
echo "PASS: a deleted member that member loads named"

# Node 4 deleted while member 3 still joins it: a new error, so the file as
# read is kept beside it, byte for byte, and the message names the copy. With
# PORTAL.QDX~ taken, the copy is PORTAL.QDX.~1~ and the other file stays.
# With a second link to the file, the save writes over the file read, in
# place, and the copy holds the file as read all the same.
for taken in no yes linked; do
  dir=$(fresh_dir "broken-$taken")
  copy="PORTAL.QDX~"
  if [[ $taken == yes ]]; then
    printf 'altro\n' >"$dir/PORTAL.QDX~"
    copy="PORTAL.QDX.~1~"
  fi
  if [[ $taken == linked ]]; then
    ln "$dir/PORTAL.QDX" "$dir/LINK.QDX"
  fi
  open_by_name "$dir"
  delete_node 4
  e2e_wait_for "INVIO - Lascia"
  e2e_wait_gone "     4        6          0          111"
  save_after_nodes
  expect_line "PORTAL.QDX:28: errore: l'asta 3 collega il nodo 4, ma i nodi sono 3"
  expect_line "la versione precedente è in $copy"
  cmp -s "$portal" "$dir/$copy" || e2e_fail "$copy does not hold the file as read"
  cmp -s "$portal" "$dir/PORTAL.QDX" && e2e_fail "the edit was not saved"
  if [[ $taken == yes ]]; then
    [[ $(cat "$dir/PORTAL.QDX~") == altro ]] || e2e_fail "the file PORTAL.QDX~ that was there was written"
  fi
  if [[ $taken == linked ]]; then
    cmp -s "$dir/PORTAL.QDX" "$dir/LINK.QDX" || e2e_fail "the save was not made in place"
  fi
done
echo "PASS: an edit that broke the frame keeps the file as read"

# Ctrl-C in an edit of a file in another folder, after a change.
dir=$(fresh_dir interrupted)
# The shell that reports the status catches SIGINT too, so that it lives on.
e2e_start_command "$E2E_WORK" "trap : INT; '$E2E_PROGRAM' interrupted/PORTAL.QDX"
e2e_wait_for "Gestire Tutto o solo gli Schemi di carico (T/S) "
e2e_type T
e2e_keys Enter
e2e_wait_for "INTESTAZIONE"
e2e_keys Enter
insert_node 2 3 4 000
e2e_wait_for "     5        6          0          111"
e2e_keys C-c
status=$(e2e_wait_exit)
[[ $status == 130 ]] || e2e_fail "Ctrl-C ended the program with status $status"
expect_line "uscita senza salvare: interrupted/PORTAL.QDX non è stato modificato"
cmp -s "$portal" "$dir/PORTAL.QDX" || e2e_fail "the file was changed"
expect_no_copy "$dir"
echo "PASS: Ctrl-C says the file was not changed"

# SIGQUIT, the other way out without saving, says the same.
e2e_start_command "$dir" "trap : QUIT; '$E2E_PROGRAM' PORTAL.QDX"
e2e_wait_for "Gestire Tutto o solo gli Schemi di carico (T/S) "
kill -QUIT "$(e2e_program_pid)"
status=$(e2e_wait_exit)
[[ $status == 131 ]] || e2e_fail "SIGQUIT ended the program with status $status"
expect_line "uscita senza salvare: PORTAL.QDX non è stato modificato"
cmp -s "$portal" "$dir/PORTAL.QDX" || e2e_fail "the file was changed"
echo "PASS: SIGQUIT says the file was not changed"

# A name that does not exist, or two names: the usage line and status 2.
for words in "MANCA.QDX" "PORTAL.QDX PORTAL.QDX"; do
  status=0
  # shellcheck disable=SC2086 # the words are split on purpose
  (cd "$E2E_WORK/middle" && "$E2E_PROGRAM" $words >"$E2E_WORK/out" 2>"$E2E_WORK/err") || status=$?
  [[ $status == 2 ]] || e2e_fail "qdxedit $words gave status $status"
  grep -q "^Uso: qdxedit \[FILE.QDX |" "$E2E_WORK/err" || e2e_fail "no usage line: $(cat "$E2E_WORK/err")"
done
echo "PASS: a missing name and two names are refused"
