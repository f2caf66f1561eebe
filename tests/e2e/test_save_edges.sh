# The edges of the save, on a real terminal: a file with an access control
# list and a user attribute keeps both (and its mode) through an edit and
# through --draw -o; a wizard in a folder where no file can be made refuses
# the name at once; a save in place killed at every step of its writing
# leaves the old bytes, the new bytes or a file the reader refuses, and the
# next edit names the copy of the old content; memory that runs out in an
# edit ends with the program's message, the rescue copy and the terminal
# given back, and a save under the same limit still writes the file.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/save_helpers.sh"

# The access control list, the attributes and the mode of a file, as text.
file_settings() {
  getfacl -c "$1" 2>/dev/null
  getfattr -d -m - "$1" 2>/dev/null | grep -v '^# file:'
  stat -c %a "$1"
}

# --- an access control list and a user attribute are kept ---
run="$E2E_WORK/acl"
mkdir -p "$run"
write_frame "$run/PORTALE.QDX"
chmod 0640 "$run/PORTALE.QDX"
if setfacl -m u:nobody:rw "$run/PORTALE.QDX" 2>/dev/null && setfattr -n user.note -v "telaio di prova" "$run/PORTALE.QDX" 2>/dev/null; then
  settings=$(file_settings "$run/PORTALE.QDX")
  edited_bytes "$run/PORTALE.QDX" >"$E2E_WORK/expected.QDX"
  e2e_start "$run"
  open_edit
  change_heading
  enter_until_exit
  [[ $(e2e_wait_exit) == 0 ]] || e2e_fail "the save of a file with an access control list failed"
  expect_bytes "$run/PORTALE.QDX" "$E2E_WORK/expected.QDX"
  [[ $(file_settings "$run/PORTALE.QDX") == "$settings" ]] ||
    e2e_fail "the save changed the file's settings: $(file_settings "$run/PORTALE.QDX") (were: $settings)"
  grep -qF 'user:nobody:rw-' <<<"$settings" && grep -qF 'group::r--' <<<"$settings" && grep -qF 'user.note' <<<"$settings" ||
    e2e_fail "the settings were not set up: $settings"
  expect_only "PORTALE.QDX" "$run"
  # The same for a drawing written over an existing file.
  printf 'vecchio disegno\n' >"$run/disegno.svg"
  setfacl -m u:nobody:r "$run/disegno.svg"
  setfattr -n user.note -v "da rifare" "$run/disegno.svg"
  settings=$(file_settings "$run/disegno.svg")
  "$E2E_PROGRAM" --draw "$run/PORTALE.QDX" -o "$run/disegno.svg" || e2e_fail "the drawing was not written"
  grep -qF '<svg' "$run/disegno.svg" || e2e_fail "the drawing does not hold the picture"
  [[ $(file_settings "$run/disegno.svg") == "$settings" ]] || e2e_fail "--draw -o changed the file's settings"
  echo "PASS: access control list and user attribute kept"
else
  echo "SKIP: the file system of $run takes no access control list or user attribute"
fi

# --- a wizard in a folder where no file can be made: refused at the name ---
if [[ -n $as_user ]] || [[ $(id -u) != 0 ]]; then
  run="$E2E_WORK/closed"
  mkdir -p "$run"
  chmod 0555 "$run"
  e2e_start_command "$run" "$as_user '$E2E_PROGRAM'"
  e2e_wait_for "Premere un tasto per continuare..."
  e2e_keys Space
  e2e_answer "QUAL' E' LA SCELTA? " 0
  e2e_answer "Nome del nuovo file? " NUOVO
  e2e_wait_for "IMPOSSIBILE CREARE IL FILE: PERMESSO NEGATO !"
  e2e_wait_for "Nome del nuovo file? "
  kill -TERM "$(e2e_program_pid)"
  e2e_wait_exit >/dev/null
  e2e_expect_terminal_restored
  expect_only "" "$run"
  echo "PASS: wizard refused at the name in a closed folder"
fi

# --- a save in place killed at every step of its writing ---
# The file has a second (hard) link, so it is written in place. The edit makes
# it 3 bytes shorter (the heading loses "POR"), so that new bytes followed by
# the old tail would show. Each run kills the program at the n-th call of one
# system call of the write, until a run ends by itself.
run="$E2E_WORK/inplace"
mkdir -p "$run"
write_frame "$E2E_WORK/original.QDX"
sed '1s/^POR//' "$E2E_WORK/original.QDX" >"$E2E_WORK/expected.QDX"
shorten_heading() {
  e2e_wait_for "Gestire Tutto o solo gli Schemi di carico (T/S) "
  e2e_type T
  e2e_keys Enter
  e2e_wait_for "INTESTAZIONE"
  e2e_keys DC DC DC
  e2e_wait_for "TALE DI PROVA "
  e2e_keys Enter
  e2e_wait_for "COSTANTE ELASTICA"
  e2e_wait_for "INVIO - Lascia"
}
outcomes=()
for call in pwrite64 ftruncate fdatasync fsync; do
  for ((n = 1; ; n++)); do
    rm -f "$run"/*
    cp "$E2E_WORK/original.QDX" "$run/PORTALE.QDX"
    ln "$run/PORTALE.QDX" "$run/secondo.lnk"
    # The leak checker of a sanitizer build cannot run under ptrace.
    e2e_start_command "$run" "ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 strace -o /dev/null -e trace=$call -e inject=$call:signal=KILL:when=$n '$E2E_PROGRAM'"
    open_edit
    shorten_heading
    enter_until_exit
    status=$(e2e_wait_exit)
    [[ $status == 0 ]] && break
    [[ $status == 137 ]] || e2e_fail "killed at $call $n: status $status"
    check_status=0
    "$E2E_PROGRAM" --check "$run/PORTALE.QDX" >/dev/null 2>&1 || check_status=$?
    if cmp -s "$run/PORTALE.QDX" "$E2E_WORK/original.QDX"; then
      outcome=old
    elif cmp -s "$run/PORTALE.QDX" "$E2E_WORK/expected.QDX"; then
      outcome=new
    elif [[ $check_status == 2 ]]; then
      outcome=refused
    else
      e2e_fail "killed at $call $n, the file reads as a frame that is neither the old nor the new"
    fi
    outcomes+=("$call#$n:$outcome")
    # The copy of the old content has its name only once it is whole and
    # marked; the next edit names it.
    copy="$run/PORTALE.QDX.bak"
    if [[ ! -e $copy ]]; then
      [[ $outcome == old ]] || e2e_fail "killed at $call $n, the file changed and there is no copy"
      expect_only "PORTALE.QDX secondo.lnk" "$run"
      continue
    fi
    getfattr -n user.qdxedit.old-content "$copy" >/dev/null 2>&1 || e2e_fail "the copy is not marked"
    expect_bytes "$copy" "$E2E_WORK/original.QDX"
    e2e_start "$run"
    e2e_wait_for "Premere un tasto per continuare..."
    e2e_keys Space
    e2e_answer "QUAL' E' LA SCELTA? " 1
    if [[ $outcome == refused ]]; then
      [[ $(e2e_wait_exit) == 1 ]] || e2e_fail "the refused file did not end the edit with status 1"
      expect_message "Un salvataggio di PORTALE.QDX è stato interrotto: il suo contenuto di prima è nel file $copy"
    else
      e2e_wait_for " UN SALVATAGGIO PRECEDENTE DI QUESTO FILE E' STATO INTERROTTO "
      e2e_wait_for "$copy"
      e2e_keys Space
      e2e_wait_for "Gestire Tutto o solo gli Schemi di carico (T/S) "
      kill -INT "$(e2e_program_pid)"
      e2e_wait_exit >/dev/null
    fi
  done
  ((n > 1)) || e2e_fail "no run was killed at $call"
  expect_bytes "$run/PORTALE.QDX" "$E2E_WORK/expected.QDX"
done
printf '%s\n' "${outcomes[@]}" | grep -q ':refused$' || e2e_fail "no kill fell inside the write: ${outcomes[*]}"
echo "PASS: save in place killed at each step: ${outcomes[*]}"

# --- memory that runs out in an edit, and a save under a memory limit ---
# A frame of 300,000 more nodes (a file of 5 MB). Once the edit is open, the
# program's address space is limited to what it holds plus 3 MB. A node
# inserted then needs a new node table of 30 MB: the edit ends with the
# program's message, the terminal given back and the change (an X in the
# heading) in the rescue copy. Without the insertion, the save writes the file
# in pieces and needs no second copy of it; the closing check, which reads the
# file again, says in the program's words that memory ran out.
if ldd "$E2E_PROGRAM" | grep -q libasan; then
  # AddressSanitizer reserves its shadow memory up front and ends the process
  # itself when an allocation fails: an address-space limit tests nothing there.
  echo "SKIP: a save under a memory limit (a sanitizer build)"
  exit 0
fi
run="$E2E_WORK/memory"
mkdir -p "$run"
write_frame "$E2E_WORK/small.QDX"
{
  sed -n 1p "$E2E_WORK/small.QDX"
  printf ' 300003 \r\n'
  sed -n 3,15p "$E2E_WORK/small.QDX"
  awk 'BEGIN { for (i = 0; i < 300000; i++) printf "8\r\n1\r\n111\r\n" }'
  sed -n '16,$p' "$E2E_WORK/small.QDX"
} >"$run/GRANDE.QDX"
"$E2E_PROGRAM" --check "$run/GRANDE.QDX" >/dev/null 2>&1 || [[ $? == 1 ]] || e2e_fail "the large frame does not read"
cp "$run/GRANDE.QDX" "$E2E_WORK/original.QDX"
limit_memory() {
  local pid vm
  pid=$(e2e_program_pid)
  vm=$(awk '/^VmSize:/ { print $2 }' "/proc/$pid/status")
  prlimit --pid "$pid" --as=$(((vm + 3072) * 1024)) || e2e_fail "the memory limit could not be set"
}

e2e_start "$run"
open_edit
change_heading
limit_memory
e2e_type 1
e2e_answer "NUMERO DEL NODO PRECEDENTE" 0
[[ $(e2e_wait_exit) == 1 ]] || e2e_fail "memory that ran out did not end the edit with status 1"
expect_message "Memoria insufficiente: il lavoro è stato interrotto"
expect_message "Le modifiche sono state salvate nel file di riserva GRANDE.QDX.save"
e2e_expect_terminal_restored
expect_bytes "$run/GRANDE.QDX" "$E2E_WORK/original.QDX"
edited_bytes "$E2E_WORK/original.QDX" >"$E2E_WORK/expected.QDX"
expect_bytes "$run/GRANDE.QDX.save" "$E2E_WORK/expected.QDX"
rm "$run/GRANDE.QDX.save"
echo "PASS: memory that ran out in an edit"

e2e_start "$run"
open_edit
e2e_wait_for "Gestire Tutto o solo gli Schemi di carico (T/S) "
limit_memory
e2e_type S
e2e_keys Enter
enter_until_exit
status=$(e2e_wait_exit)
e2e_expect_terminal_restored
expect_bytes "$run/GRANDE.QDX" "$E2E_WORK/original.QDX"
expect_only "GRANDE.QDX" "$run"
[[ $status == 0 ]] || e2e_fail "the save under the limit ended with status $status"
e2e_wait_for " CONTROLLARE CON UN EDITOR IL FILE CREATO "
expect_message "GRANDE.QDX: errore: Memoria insufficiente: il lavoro è stato interrotto"
! joined_screen | grep -qF "bad_alloc" || e2e_fail "a bare exception was shown"
echo "PASS: a save under a memory limit"
