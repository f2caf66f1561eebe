# A save that says it is done survives a power cut: watched through its system
# calls (strace), the new content is flushed to the disk after its last write
# and before its name replaces the old file, and the folder is flushed after
# the rename. The edit opens the load cases only and goes on with Enter.
source "$(dirname "$0")/lib.sh"

command -v strace >/dev/null || e2e_fail "strace is missing (Debian: strace)"

run="$E2E_WORK/run"
mkdir -p "$run"
cp "$E2E_SOURCE_DIR/examples/PORTAL.QDX" "$run/PORTALE.QDX"
cp "$run/PORTALE.QDX" "$E2E_WORK/original.QDX"
trace="$E2E_WORK/save.trace"
# LeakSanitizer cannot work in a traced process; the sanitizers' other checks still run.
asan_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
e2e_start_command "$run" "ASAN_OPTIONS='$asan_options' strace -f -qq -o '$trace' \
  -e trace=openat,write,pwrite64,writev,fsync,fdatasync,rename,renameat,renameat2 '$E2E_PROGRAM'"
e2e_open_edit 1 S

deadline=$((SECONDS + E2E_TIMEOUT))
until e2e_screen | grep -qF "[exit "; do
  ((SECONDS < deadline)) || e2e_fail "the edit never ended"
  if e2e_screen | grep -qF -e "INVIO - Lascia" -e "INVIO = Lascia"; then
    screen=$(e2e_screen)
    e2e_keys Enter
    e2e_wait_screen_change "$screen" 5 || e2e_fail "the screen did not change after Enter"
  fi
  sleep 0.05
done
status=$(e2e_wait_exit)
[[ $status == 0 ]] || e2e_fail "the edit ended with status $status"
cmp -s "$run/PORTALE.QDX" "$E2E_WORK/original.QDX" || e2e_fail "the file was not written back as it was read"

# The last file created before the rename onto PORTALE.QDX is the new content.
verdict=$(awk '
  { sub(/^[0-9]+ +/, "") }
  !renamed && /^openat\(.*(O_TMPFILE|O_CREAT).* = [0-9]+$/ { content = $NF; flushed = 0; next }
  !renamed && content != "" && $0 ~ ("^(write|pwrite64|writev)\\(" content ",") { flushed = 0; next }
  !renamed && content != "" && $0 ~ ("^f(data)?sync\\(" content "\\) += 0$") { flushed = 1; next }
  !renamed && /^rename(at2?)?\(.*"([^"]*\/)?PORTALE\.QDX"[,)].* = 0$/ { renamed = 1; contentFlushed = flushed; next }
  renamed && /^openat\(.*O_DIRECTORY.* = [0-9]+$/ { folder = $NF; next }
  renamed && folder != "" && $0 ~ ("^fsync\\(" folder "\\) += 0$") { folderFlushed = 1 }
  END {
    if (!renamed) print "no rename onto PORTALE.QDX"
    else if (!contentFlushed) print "the new content was not flushed to the disk before the rename"
    else if (!folderFlushed) print "the folder was not flushed after the rename"
    else print "ok"
  }' "$trace")
if [[ $verdict != ok ]]; then
  grep -v -e '^[0-9]* *write(1,' -e '"/\(usr\|lib\|etc\|proc\)' "$trace" >&2 || true
  e2e_fail "$verdict"
fi
echo "PASS: the save is flushed to the disk before it replaces the file"
