# Keys reach the program whole however its reads of the keyboard cut them:
# 1,500 Left keys sent in one go (4,500 bytes of sequences, more than one
# read takes, so that a read ends inside a sequence) move the cursor back and
# never turn into characters, also when the terminal is resized while they are
# read. Keys typed while the terminal is too small are
# not acted on.
source "$(dirname "$0")/lib.sh"

run_dir="$E2E_WORK/run"
mkdir -p "$run_dir"
[[ -f $E2E_SOURCE_DIR/examples/TWOSTORY.QDX ]] || e2e_fail "examples/TWOSTORY.QDX is missing"
cp "$E2E_SOURCE_DIR/examples/TWOSTORY.QDX" "$run_dir/"
heading=$(head -n 1 "$run_dir/TWOSTORY.QDX" | tr -d '\r')

# --- a key typed on the size notice is dropped ---
e2e_start "$run_dir"
e2e_wait_for "Premere un tasto per continuare..."
e2e_tmux resize-window -t e2e -x 70 -y 20
e2e_wait_for "Ingrandire il terminale ad almeno 80 x 25"
notice=$(e2e_screen)
e2e_keys Space
# The key is read at once; the notice must stay as it is.
! e2e_wait_screen_change "$notice" 1 || e2e_fail "a key typed on the size notice changed the screen"
e2e_tmux resize-window -t e2e -x 80 -y 25
e2e_wait_for "Premere un tasto per continuare..."
e2e_wait_gone "Ingrandire il terminale"
start=$(e2e_screen)
! e2e_wait_screen_change "$start" 1 || e2e_fail "the key typed on the size notice was acted on"

# --- a long burst of key sequences ---
e2e_open_edit 1 T
e2e_wait_for "$heading"
e2e_type ABCD
e2e_wait_for "ABCD$heading"
e2e_tmux send-keys -t e2e -N 1500 Left
e2e_type Z
e2e_wait_for "ZABCD$heading"
[[ $(e2e_screen) != *[OD[]ZABCD* ]] || e2e_fail "a Left key left characters in the field"

# --- resizes while such a burst is read: the keys still all arrive ---
e2e_tmux send-keys -t e2e -N 10 Right
e2e_tmux send-keys -t e2e -N 1500 Left \; resize-window -t e2e -x 81 -y 25 \; resize-window -t e2e -x 80 -y 25
e2e_type Y
e2e_wait_for "YZABCD$heading"
[[ $(e2e_screen) != *[OD[]YZABCD* ]] || e2e_fail "a Left key read around a resize left characters in the field"
echo "PASS: key input"
