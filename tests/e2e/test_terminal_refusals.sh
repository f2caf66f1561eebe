# Where the full screen cannot run (the keyboard or the screen not a
# terminal, TERM unset, unknown or unable to place the cursor) the program
# ends at once with status 1 and its message, having drawn nothing and used
# no CPU to speak of. Under the plain C locale the start screen still shows
# its logo and frames.
source "$(dirname "$0")/lib.sh"

run_dir="$E2E_WORK/run"
mkdir -p "$run_dir"
printf 'TELAIO\r\n' >"$run_dir/ALFA.QDX"
result="$E2E_WORK/result"
errors="$E2E_WORK/stderr"
record="$E2E_WORK/sent.bin"

# run_refused ENV_ASSIGNMENTS REDIRECTIONS: runs the program in the pane under
# `env ENV_ASSIGNMENTS`; the runner writes "STATUS SECONDS CPU_SECONDS" to
# $result when the program has ended, and nothing to the terminal itself.
run_refused() {
  local environment=$1 redirections=$2
  rm -f "$result" "$errors"
  cat >"$E2E_WORK/runner.sh" <<RUNNER
start=\$(date +%s%N)
env $environment '$E2E_PROGRAM' 2>'$errors' $redirections
status=\$?
finish=\$(date +%s%N)
cpu=\$(times | tail -n 1 | awk '{ split(\$1, u, /[ms]/); split(\$2, s, /[ms]/); print u[1] * 60 + u[2] + s[1] * 60 + s[2] }')
echo "\$status \$(( (finish - start) / 1000000 )) \$cpu" >'$result.part'
mv '$result.part' '$result'
RUNNER
  rm -f "$E2E_WORK/release"
  e2e_start_command "$run_dir" "while [ ! -e '$E2E_WORK/release' ]; do sleep 0.02; done; bash '$E2E_WORK/runner.sh'"
  e2e_record "$record"
  e2e_release
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [[ ! -e $result ]]; do
    ((SECONDS < deadline)) || e2e_fail "the program never ended ($environment $redirections)"
    sleep 0.05
  done
}

# expect_refusal LABEL MESSAGE: the last run ended as a refusal with MESSAGE.
expect_refusal() {
  local label=$1 message=$2 status milliseconds cpu
  read -r status milliseconds cpu <"$result"
  [[ $status == 1 ]] || e2e_fail "$label: status $status, not 1"
  ((milliseconds < 1000)) || e2e_fail "$label: ended after $milliseconds ms"
  awk -v c="$cpu" 'BEGIN { exit !(c < 0.2) }' || e2e_fail "$label: used $cpu s of CPU"
  grep -qF -- "$message" "$errors" || e2e_fail "$label: the message was: $(cat "$errors")"
  e2e_wait_for "[exit "
  # The pane shows only what the session itself prints when the run is over.
  local sent
  sent=$(tr -d '\r\n' <"$record" | sed 's/\[exit [0-9]*\]//')
  [[ -z $sent ]] || e2e_fail "$label: the program sent to the terminal: $(printf %q "$sent")"
  [[ $(e2e_pane_format '#{alternate_on}') == 0 ]] || e2e_fail "$label: the alternate screen is on"
}

run_refused "" "</dev/null"
expect_refusal "input from /dev/null" "L'ingresso standard non è un terminale"

run_refused "" ">'$E2E_WORK/out'"
expect_refusal "output to a file" "L'uscita standard non è un terminale"

run_refused "TERM=dumb" ""
expect_refusal "TERM=dumb" "Il terminale TERM=dumb non sa posizionare il cursore"

run_refused "-u TERM" ""
expect_refusal "TERM unset" "la variabile TERM non è impostata"

run_refused "TERM=no-such-terminal" ""
expect_refusal "an unknown TERM" "Tipo di terminale sconosciuto: TERM=no-such-terminal"

# --- the plain C locale: the logo's blocks and the frames are drawn ---
e2e_start_command "$run_dir" "env LC_ALL=C LANG=C '$E2E_PROGRAM'"
e2e_wait_for "Premere un tasto per continuare..."
e2e_expect_row 2 " ██▄    ▄██    ██████ "
e2e_expect_row 10 "╔════════════════════"
e2e_expect_row 13 "  ╔═══"
e2e_expect_row 15 "  ╟────"
e2e_expect_row 22 "  ╚═══"
e2e_keys Space
e2e_wait_for "  0 - FILE NUOVO "

# --- a legacy 8-bit locale (its terminal follows it): the frames come from
# the terminal's line-drawing set, the blocks from plain substitutes ---
locales="$E2E_WORK/locales"
mkdir -p "$locales"
if localedef -i it_IT -f ISO-8859-1 "$locales/it_IT.ISO-8859-1" >/dev/null 2>&1; then
  e2e_start_command "$run_dir" "env LOCPATH='$locales' LC_ALL=it_IT.ISO-8859-1 '$E2E_PROGRAM'"
  e2e_wait_for "Premere un tasto per continuare..."
  # tmux shows a cell of the line-drawing set as its letter.
  e2e_row 10 | grep -qE '^(lq{76}k|╔═{76}╗)$' || e2e_fail "row 10 is no frame: $(e2e_row 10)"
  e2e_row 15 | grep -qE '^  (tq{72}u|╟─{72}╢)  $' || e2e_fail "row 15 is no frame: $(e2e_row 15)"
  [[ $(e2e_row 2 | tr -d ' ') != "" ]] || e2e_fail "the logo is blank"
  e2e_row 2 | grep -qF " ###    ###    ######" || e2e_fail "the logo's blocks are not drawn: $(e2e_row 2)"
else
  echo "no ISO-8859-1 locale could be made: the 8-bit locale is not tried" >&2
fi
