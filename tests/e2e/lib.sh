# Shared helpers of the end-to-end tests: the real program in a private tmux
# server at 80 x 25. Source it; call e2e_start first. Everything started here is
# ended by the EXIT trap.
set -euo pipefail

E2E_PROGRAM=$(realpath -- "${1:?usage: test_x.sh PROGRAM SOURCE_DIR}")
E2E_SOURCE_DIR=${2:?usage: test_x.sh PROGRAM SOURCE_DIR}
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/qdxe2e.XXXXXX")
E2E_SOCKET="$E2E_WORK/tmux.sock"
E2E_TIMEOUT=${E2E_TIMEOUT:-15}

e2e_cleanup() {
  tmux -S "$E2E_SOCKET" kill-server 2>/dev/null || true
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  e2e_screen >&2 || true
  exit 1
}

# tmux [args]: the private server.
e2e_tmux() { tmux -S "$E2E_SOCKET" -f "$E2E_WORK/tmux.conf" "$@"; }

# e2e_start DIR: runs the program in DIR in a fresh 80 x 25 session. When the
# program ends, the pane stays, so that what it left on the screen can be read.
e2e_start() { e2e_start_command "$1" "'$E2E_PROGRAM'"; }

# e2e_start_held DIR: like e2e_start, but the program starts only at
# e2e_release, so that a recording (e2e_record) can catch its first frame.
e2e_start_held() {
  rm -f "$E2E_WORK/release"
  e2e_start_command "$1" "while [ ! -e '$E2E_WORK/release' ]; do sleep 0.02; done; exec '$E2E_PROGRAM'"
}
e2e_release() { : >"$E2E_WORK/release"; }

# e2e_start_command DIR COMMAND: the session around a shell command.
e2e_start_command() {
  local dir=$1 command=$2
  cat >"$E2E_WORK/tmux.conf" <<'CONF'
set -s escape-time 0
set -g status off
set -g remain-on-exit on
set -g default-terminal "xterm-256color"
set -g history-limit 1000
CONF
  e2e_tmux kill-session -t e2e 2>/dev/null || true
  e2e_tmux new-session -d -s e2e -x 80 -y 25 -c "$dir" \
    "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 sh -c \"$command\"; echo \"[exit \$?]\"; sleep 600"
}

# The visible screen as text, one row a line (trailing blanks kept: many
# texts of the program end in a coloured blank).
e2e_screen() { e2e_tmux capture-pane -p -N -t e2e; }

# e2e_wait_for TEXT: waits until the screen shows TEXT (fixed string).
e2e_wait_for() {
  local text=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    if e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  e2e_fail "the screen never showed: $text"
}

# e2e_wait_gone TEXT: waits until TEXT is no longer on the screen.
e2e_wait_gone() {
  local text=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    if ! e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  e2e_fail "the screen still shows: $text"
}

# e2e_keys KEY...: tmux key names (Enter, Escape, Left, ...) or literal text with -l.
e2e_keys() { e2e_tmux send-keys -t e2e "$@"; }
# e2e_type TEXT: types TEXT literally.
e2e_type() { e2e_tmux send-keys -t e2e -l -- "$1"; }

# e2e_answer PROMPT [TEXT]: waits until the screen shows PROMPT, then types TEXT
# (if any) and Enter.
e2e_answer() {
  e2e_wait_for "$1"
  [[ -n ${2:-} ]] && e2e_type "$2"
  e2e_keys Enter
}

# e2e_row N: screen row N (1 to 25).
e2e_row() { e2e_screen | sed -n "${1}p"; }

# e2e_expect_row N TEXT: row N contains TEXT.
e2e_expect_row() {
  e2e_row "$1" | grep -qF -- "$2" || e2e_fail "row $1 does not hold: $2 (it holds: $(e2e_row "$1"))"
}

# e2e_wait_exit: waits until the program has ended; prints its exit status.
e2e_wait_exit() {
  e2e_wait_for "[exit "
  e2e_screen | sed -n 's/.*\[exit \([0-9]*\)\].*/\1/p' | tail -n 1
}

# e2e_pid: the process id of the program (the pane's shell's child).
e2e_pane_pid() { e2e_tmux display-message -p -t e2e '#{pane_pid}'; }

# e2e_pane_format FORMAT: a tmux format of the pane, e.g. '#{alternate_on}'.
e2e_pane_format() { e2e_tmux display-message -p -t e2e "$1"; }

# e2e_expect_terminal_restored: the normal screen is back and the cursor shows.
e2e_expect_terminal_restored() {
  [[ $(e2e_pane_format '#{alternate_on}') == 0 ]] || e2e_fail "the alternate screen is still on"
  [[ $(e2e_pane_format '#{cursor_flag}') == 1 ]] || e2e_fail "the cursor is still hidden"
}

# e2e_program_pid: waits for the program's process and prints its id.
e2e_program_pid() {
  local name deadline=$((SECONDS + E2E_TIMEOUT)) pid
  name=$(basename "$E2E_PROGRAM")
  while ((SECONDS < deadline)); do
    pid=$(pgrep -s "$(e2e_pane_pid)" -x "${name:0:15}" | head -n 1 || true)
    if [[ -n $pid ]]; then echo "$pid"; return 0; fi
    sleep 0.05
  done
  e2e_fail "the program never started"
}

# e2e_cpu_seconds PID: user + system CPU time of the process so far.
e2e_cpu_seconds() {
  local fields ticks
  fields=$(sed 's/^.*) //' "/proc/$1/stat")  # the name in parentheses may hold blanks
  ticks=$(awk '{print $12 + $13}' <<<"$fields")
  awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.3f\n", t / hz }'
}

# e2e_record FILE: from now on, every byte the program sends to the terminal
# is appended to FILE.
e2e_record() { : >"$1"; e2e_tmux pipe-pane -o -t e2e "cat >>'$1'"; }

# e2e_wait_screen_change BEFORE [TIMEOUT]: waits until the screen differs
# from BEFORE; returns 1 if it did not within TIMEOUT seconds (default 2).
e2e_wait_screen_change() {
  local before=$1 deadline=$((SECONDS + ${2:-2}))
  while ((SECONDS < deadline)); do
    [[ $(e2e_screen) != "$before" ]] && return 0
    sleep 0.05
  done
  return 1
}

# e2e_next OLD NEW: after a key, waits until the screen has left OLD and shows NEW.
e2e_next() {
  e2e_wait_gone "$1"
  e2e_wait_for "$2"
}

# e2e_change_nodal_load N: at the foot of a list of nodal loads, asks to change
# load N and waits for its form.
e2e_change_nodal_load() {
  e2e_wait_for "INVIO - Lascia"
  e2e_type 2
  e2e_wait_for "NUMERO DEL CARICO DA CAMBIARE? "
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for "Fx="
}

# e2e_open_edit ENTRY SCOPE: from the start screen, chooses file list entry
# ENTRY and answers SCOPE (T or S) to the edit's first question.
e2e_open_edit() {
  e2e_wait_for "Premere un tasto per continuare..."
  e2e_keys Space
  e2e_wait_for "QUAL' E' LA SCELTA? "
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for "Gestire Tutto o solo gli Schemi di carico (T/S) "
  e2e_type "$2"
  e2e_keys Enter
}

# e2e_edit_first_file DIR SCOPE: runs the program in DIR, passes the start
# screen, opens entry 1 of the file list and answers SCOPE (T or S).
e2e_edit_first_file() {
  e2e_start "$1"
  e2e_open_edit 1 "$2"
}

# e2e_pass_tables_to_members: once Enter was pressed at the node list's menu,
# leaves the crossbeams, the elastic modulus and the section types as they
# are; returns when the member list is shown.
e2e_pass_tables_to_members() {
  e2e_next "COSTANTE ELASTICA" "NODI COLLEGATI DAL TRAVERSO"
  e2e_wait_for "INVIO - Lascia"
  e2e_keys Enter
  e2e_next "NODI COLLEGATI DAL TRAVERSO" "Modulo di elasticit"
  e2e_keys Enter
  e2e_next "Modulo di elasticit" "MOM.D'INERZIA"
  e2e_wait_for "INVIO - Lascia"
  e2e_keys Enter
  e2e_next "MOM.D'INERZIA" "COST.DI SOTTOFONDO"
}

# e2e_pass_tables_after_nodes: the same, and the members left as they are; the
# member list is left behind when it returns.
e2e_pass_tables_after_nodes() {
  e2e_pass_tables_to_members
  e2e_wait_for "INVIO - Lascia"
  e2e_keys Enter
}

# e2e_pass_load_cases COUNT: Enter at both lists of load cases 1 to COUNT, then
# at the load-case menu, which writes the file.
e2e_pass_load_cases() {
  local loadCase
  for ((loadCase = 1; loadCase <= $1; loadCase++)); do
    e2e_wait_for " SCHEMA DI CARICO  $loadCase "
    e2e_wait_for "CARICHI CONCENTRATI SUI NODI"
    e2e_wait_for "INVIO - Lascia"
    e2e_keys Enter
    e2e_next "CARICHI CONCENTRATI SUI NODI" "CARICHI DISTRIBUITI SULLE ASTE"
    e2e_wait_for "INVIO - Lascia"
    e2e_keys Enter
    e2e_wait_gone "CARICHI DISTRIBUITI SULLE ASTE"
  done
  e2e_wait_for "Si vuole Aggiungere,Eliminare o Modificare uno schema di carico ?"
  e2e_keys Enter
}
