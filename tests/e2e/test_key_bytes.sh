# Bytes per key against vim in the same run (measure_key_bytes.py --check),
# and the screen that text moved by the terminal itself leaves: characters
# typed and erased before the text of a field must show exactly what a full
# redraw of the same frame shows, colours included.
source "$(dirname "$0")/lib.sh"

if command -v vim >/dev/null; then
  python3 "$E2E_SOURCE_DIR/tests/e2e/measure_key_bytes.py" "$E2E_PROGRAM" "$E2E_SOURCE_DIR" --check ||
    e2e_fail "too many bytes per key"
else
  echo "vim is missing: the bytes per key are not compared" >&2
  exit 1
fi

run_dir="$E2E_WORK/run"
mkdir -p "$run_dir"
heading="Telaio a due piani con traversi rigidi"
if [[ -f $E2E_SOURCE_DIR/examples/TWOSTORY.QDX ]]; then
  cp "$E2E_SOURCE_DIR/examples/TWOSTORY.QDX" "$run_dir/"
  heading=$(head -n 1 "$run_dir/TWOSTORY.QDX" | tr -d '\r')
else
  e2e_fail "examples/TWOSTORY.QDX is missing"
fi

# The screen with its colours, once it has stopped changing.
settled_screen() {
  local before now deadline=$((SECONDS + E2E_TIMEOUT))
  before=$(e2e_tmux capture-pane -p -e -N -t e2e)
  while ((SECONDS < deadline)); do
    sleep 0.2
    now=$(e2e_tmux capture-pane -p -e -N -t e2e)
    [[ $now == "$before" ]] && { printf '%s\n' "$now"; return 0; }
    before=$now
  done
  e2e_fail "the screen never settled"
}

e2e_start "$run_dir"
e2e_open_edit 1 T
e2e_wait_for "$heading"

# Typed before the text, one at a time: each moves the whole text right.
for letter in A B C D; do
  e2e_type "$letter"
done
e2e_wait_for "ABCD$heading"
# Erased before the cursor and under it: the text moves left.
e2e_keys BSpace BSpace DC
e2e_wait_for "AB${heading:1}"
moved=$(settled_screen)

# A resize redraws every cell from the frame.
e2e_tmux resize-window -t e2e -x 81 -y 25
e2e_wait_screen_change "$moved" 5 || true
e2e_tmux resize-window -t e2e -x 80 -y 25
redrawn=$(settled_screen)
# Compared cell by cell: character, background and attributes, and the
# foreground where it shows (a blank shows no foreground, and tmux keeps the
# default one for cells the terminal itself blanked).
same_look() {
  python3 - "$1" "$2" <<'PY'
import re, sys

def cells(screen):
    state = {"fg": None, "bg": None, "attrs": frozenset()}
    rows = []
    for line in screen.split("\n"):
        row = []
        for part in re.split(r"(\x1b\[[0-9;]*m)", line):
            if part.startswith("\x1b["):
                codes = [int(c) if c else 0 for c in part[2:-1].split(";")]
                i = 0
                while i < len(codes):
                    c = codes[i]
                    if c == 0:
                        state = {"fg": None, "bg": None, "attrs": frozenset()}
                    elif c in (38, 48):
                        state["fg" if c == 38 else "bg"] = tuple(codes[i + 1:i + 3])
                        i += 2
                    elif 30 <= c <= 37 or 90 <= c <= 97:
                        state["fg"] = c
                    elif c == 39:
                        state["fg"] = None
                    elif 40 <= c <= 47 or 100 <= c <= 107:
                        state["bg"] = c
                    elif c == 49:
                        state["bg"] = None
                    elif c in (22, 25, 27):
                        state["attrs"] = state["attrs"] - {c - 20}
                    else:
                        state["attrs"] = state["attrs"] | {c}
                    i += 1
                continue
            for ch in part:
                row.append((ch, state["fg"] if ch != " " else None, state["bg"], state["attrs"]))
        rows.append(row)
    return rows

moved, redrawn = cells(sys.argv[1]), cells(sys.argv[2])
for number, (a, b) in enumerate(zip(moved, redrawn), 1):
    if a != b:
        column = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b))) + 1
        print("row %d differs from column %d" % (number, column))
        sys.exit(1)
sys.exit(0 if len(moved) == len(redrawn) else 1)
PY
}
same_look "$moved" "$redrawn" || e2e_fail "moved text differs from a full redraw"

# A paste of a few thousand keys into the heading field, against the same keys
# typed one at a time (each waits for the program's answer): the same screen,
# colours and value included, for a small part of the bytes.
pasted_keys=2000
keys_file="$E2E_WORK/pasted.keys"
python3 - "$pasted_keys" >"$keys_file" <<'PY'
import sys
count, keys, block = int(sys.argv[1]), bytearray(), 0
while len(keys) < count:  # four letters erased again, a letter kept now and then
    keys += b"klmn" + b"\x7f" * 4
    if block % 20 == 19:
        keys.append(ord("A") + block // 20 % 26)
    block += 1
sys.stdout.buffer.write(keys[:count])
PY
record="$E2E_WORK/sent.bin"
recorded_size() { stat -c %s "$record"; }

# Opens the heading field of a fresh edit, with the cursor at the text's end,
# and starts recording what the program sends from then on.
open_heading_at_its_end() {
  e2e_start "$run_dir"
  e2e_open_edit 1 T
  e2e_wait_for "$heading"
  local right
  for ((right = 0; right <= ${#heading}; ++right)); do e2e_keys Right; done
  settled_screen >/dev/null
  e2e_record "$record"
}

open_heading_at_its_end
while IFS= read -r -n 1 -d '' key; do
  before=$(recorded_size)
  if [[ $key == $'\x7f' ]]; then e2e_keys BSpace; else e2e_type "$key"; fi
  deadline=$((SECONDS + E2E_TIMEOUT))
  while (($(recorded_size) == before)); do
    ((SECONDS < deadline)) || e2e_fail "no answer to a typed key"
    sleep 0.002
  done
done <"$keys_file"
typed=$(settled_screen)
typed_bytes=$(recorded_size)

open_heading_at_its_end
before_paste=$(e2e_screen)
e2e_tmux load-buffer -b paste "$keys_file"
e2e_tmux paste-buffer -d -b paste -t e2e
e2e_wait_screen_change "$before_paste" "$E2E_TIMEOUT" || e2e_fail "the paste changed nothing"
pasted=$(settled_screen)
pasted_bytes=$(recorded_size)

echo "a paste of $pasted_keys keys: $pasted_bytes bytes sent; typed one at a time: $typed_bytes bytes"
same_look "$typed" "$pasted" || e2e_fail "the paste left another screen than the keys typed one at a time"
[[ $typed == "$pasted" ]] || e2e_fail "the paste left another screen than the keys typed one at a time"
# A few frames of the field: well under the bytes of a hundred typed keys.
((pasted_bytes * 100 < typed_bytes * 5)) || e2e_fail "the paste sent $pasted_bytes bytes"

# Keys that keep coming as fast as the program reads them (Enter in blocks,
# without a pause) must not keep it reading: an unchanged edit of the example
# still ends, and the file is written back as it was.
stream_dir="$E2E_WORK/stream"
mkdir -p "$stream_dir"
cp "$E2E_SOURCE_DIR/examples/TWOSTORY.QDX" "$stream_dir/"
python3 - "$E2E_PROGRAM" "$stream_dir" "$E2E_TIMEOUT" <<'PY' || e2e_fail "a stream of keys kept the program from ending"
import fcntl, os, select, struct, subprocess, sys, termios, time
program, folder, timeout = sys.argv[1], sys.argv[2], float(sys.argv[3])
master, slave = os.openpty()
fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
child = subprocess.Popen([program], cwd=folder, env=env, stdin=slave, stdout=slave, stderr=slave,
                         start_new_session=True, preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
os.close(slave)
os.set_blocking(master, False)
pending, started, deadline = b" 1\rT\r", False, time.monotonic() + timeout
while child.poll() is None and time.monotonic() < deadline:
    readable, writable, _ = select.select([master], [master] if started else [], [], 0.05)
    try:
        if readable:
            started = started or bool(os.read(master, 65536))
        if writable and pending:
            pending = pending[os.write(master, pending):]
        elif writable:
            os.write(master, b"\r" * 1024)
    except OSError:
        pass
ended = child.poll() is not None
if not ended:
    child.kill()
child.wait()
sys.exit(0 if ended and child.returncode == 0 else 1)
PY
cmp -s "$E2E_SOURCE_DIR/examples/TWOSTORY.QDX" "$stream_dir/TWOSTORY.QDX" || e2e_fail "the unchanged edit changed the file"
