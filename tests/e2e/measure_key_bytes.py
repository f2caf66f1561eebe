#!/usr/bin/env python3
"""Counts the bytes the program sends to the terminal for one typed character,
against vim typing the same character into the same text, both in one run, in
a pseudo-terminal of 80 x 25 with the same TERM and locale.

Cases: a character typed at the end of a text, and one typed before existing
text (at its start, so that the whole text moves one place). The program's
text is the heading field of an edit of an example file; vim's is a file
holding the same heading as its one line. Also the bytes of the first frame,
and of a paste of 5,000 keys at the end of the text (letters and Backspaces
written to the terminal at once), with the frames the program sent for it.

    python3 tests/e2e/measure_key_bytes.py build/qdxedit .
    python3 tests/e2e/measure_key_bytes.py build/qdxedit . --check

Every frame of the program ends with the curses library putting the
terminal back into its normal colours and attributes (orig_pair, then
exit_attribute_mode, as its terminfo entry spells them); the table gives each
ratio also without that fixed tail.

With --check it exits with status 1 unless the program needs at most 1.2
times vim's bytes before the text and, the library's tail apart, at most twice
vim's at the end of it, and answers the paste with a few frames (at most
PASTE_FRAMES) of at most PASTE_LIMIT times vim's bytes. MEASURE_DUMP=1 also prints what each side sent for
each key.
"""
import curses
import fcntl
import os
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLUMNS = 25, 80
EXAMPLE = "TWOSTORY.QDX"
TYPED = b"x"
REPEATS = 3                # characters typed per case; the median counts
QUIET_SECONDS = 0.3        # output has settled when nothing came for this long
TIMEOUT_SECONDS = 15
END_LIMIT, BEFORE_LIMIT = 2.0, 1.2
PASTED_KEYS = 5000
PASTE_FRAMES, PASTE_LIMIT = 5, 4.0


class PtyProgram:
    """A program on the slave side of a fresh pseudo-terminal; everything it
    writes is read from the master side and kept."""

    def __init__(self, argv, cwd, env):
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        self.process = subprocess.Popen(
            argv, cwd=cwd, env=env, stdin=slave, stdout=slave, stderr=slave,
            start_new_session=True,
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.sent = bytearray()

    def _read_for(self, seconds):
        """Reads what arrives within seconds; False when nothing did."""
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            return False
        try:
            chunk = os.read(self.master, 65536)
        except OSError:  # the program has ended
            chunk = b""
        if not chunk:
            raise RuntimeError("the program ended: " + self.sent[-400:].decode("utf-8", "replace"))
        self.sent += chunk
        return True

    def settle(self, since):
        """Waits until output came after position since and then stopped;
        returns the bytes that came after since."""
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while len(self.sent) == since:
            if time.monotonic() > deadline:
                raise RuntimeError("no answer from " + self.process.args[0])
            self._read_for(0.05)
        self.quiet()
        return bytes(self.sent[since:])

    def quiet(self):
        """Reads until nothing has come for QUIET_SECONDS."""
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while self._read_for(QUIET_SECONDS):
            if time.monotonic() > deadline:
                raise RuntimeError("the output of %s never settled" % self.process.args[0])

    def wait_for(self, text):
        """Reads until text has been sent, then until the output settles."""
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while text not in self.sent:
            if time.monotonic() > deadline:
                raise RuntimeError("never sent: %r" % text)
            self._read_for(0.05)
        self.quiet()

    def send(self, keys):
        """Types keys; returns the bytes sent in answer, once settled."""
        since = len(self.sent)
        self._write_all(keys)
        return self.settle(since)

    def _write_all(self, keys):
        """Writes keys while reading what comes back, so that neither side of
        the terminal fills up while a long paste goes in."""
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while keys:
            if time.monotonic() > deadline:
                raise RuntimeError("the keys were never taken")
            readable, writable, _ = select.select([self.master], [self.master], [], 0.05)
            if readable:
                self._read_for(0)
            if writable:
                keys = keys[os.write(self.master, keys[:1024]):]

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        os.close(self.master)


def environment():
    env = dict(os.environ)
    env.update(TERM=os.environ.get("MEASURE_TERM", "xterm-256color"), LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.pop("ESCDELAY", None)
    return env


def library_tail(term):
    """The bytes curses sends at the end of every frame to restore the
    terminal's normal look."""
    curses.setupterm(term, sys.stdout.fileno() if sys.stdout.isatty() else os.open(os.devnull, os.O_WRONLY))
    return (curses.tigetstr("op") or b"") + (curses.tigetstr("sgr0") or b"")


def typed_costs(side, label):
    costs = []
    for _ in range(REPEATS):
        answer = side.send(TYPED)
        costs.append(len(answer))
        if os.environ.get("MEASURE_DUMP"):
            print("%s: %r" % (label, answer))
    return sorted(costs)[len(costs) // 2]


def pasted_keys():
    """Letters and Backspaces that keep the text changing to the end and
    leave it a few letters longer: in blocks of four letters erased again,
    with one letter kept every sixtieth block."""
    keys = bytearray()
    block = 0
    while len(keys) < PASTED_KEYS:
        keys += b"klmn" + b"\x7f" * 4
        if block % 60 == 59:
            keys.append(ord("A") + block // 60 % 26)
        block += 1
    return bytes(keys[:PASTED_KEYS])


def frames_in(answer, term):
    """The frames in what the program sent: each ends with the library's tail."""
    tail = library_tail(term)
    return answer.count(tail) if tail else 0


def paste_cost(side, label):
    answer = side.send(pasted_keys())
    if os.environ.get("MEASURE_DUMP"):
        print("%s: %r" % (label, answer))
    return len(answer), frames_in(answer, environment()["TERM"])


def measure_program(program, work, heading):
    os.makedirs(os.path.join(work, "program"))
    shutil.copy(os.path.join(work, EXAMPLE), os.path.join(work, "program", EXAMPLE))
    side = PtyProgram([program], os.path.join(work, "program"), environment())
    try:
        side.wait_for(b"Premere un tasto per continuare...")
        first_frame = len(side.sent)
        side.send(b" ")
        side.wait_for(b"QUAL' E' LA SCELTA?")
        side.send(b"1\r")
        side.wait_for(b"(T/S)")
        side.send(b"T\r")
        side.wait_for(heading[-8:])
        # The field opens with its cursor on the first character.
        before = typed_costs(side, "program, before the text")
        # Right from the last-but-one character goes to the append position.
        side.send(b"\x1b[C" * (len(heading) + REPEATS))
        end = typed_costs(side, "program, at the end")
        paste, frames = paste_cost(side, "program, a paste at the end")
        return first_frame, end, before, paste, frames
    finally:
        side.end()


def measure_vim(vim, work, heading):
    text_file = os.path.join(work, "line.txt")
    with open(text_file, "wb") as out:
        out.write(heading + b"\n")
    argv = [vim, "-u", "NONE", "-U", "NONE", "-N", "-i", "NONE", "-n", text_file]
    side = PtyProgram(argv, work, environment())
    try:
        side.wait_for(heading[-8:])
        first_frame = len(side.sent)
        side.send(b"I")  # insert before the first character
        before = typed_costs(side, "vim, before the text")
        side.send(b"\x1b")
        side.send(b"A")  # append at the end of the line
        end = typed_costs(side, "vim, at the end")
        paste, frames = paste_cost(side, "vim, a paste at the end")
        return first_frame, end, before, paste, frames
    finally:
        side.end()


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: measure_key_bytes.py PROGRAM SOURCE_DIR [--check]")
    program = os.path.abspath(sys.argv[1])
    source_dir = sys.argv[2]
    check = "--check" in sys.argv[3:]
    vim = shutil.which("vim")
    if vim is None:
        sys.exit("vim is needed for the comparison")
    with tempfile.TemporaryDirectory(prefix="qdxkeys.") as work:
        shutil.copy(os.path.join(source_dir, "examples", EXAMPLE), os.path.join(work, EXAMPLE))
        with open(os.path.join(work, EXAMPLE), "rb") as example:
            heading = example.readline().rstrip(b"\r\n")
        program_costs = measure_program(program, work, heading)
        vim_costs = measure_vim(vim, work, heading)

    tail = len(library_tail(environment()["TERM"]))
    rows = [("first frame", 0, None, False), ("a character at the end of the text", 1, END_LIMIT, True),
            ("a character before existing text", 2, BEFORE_LIMIT, False),
            ("a paste of %d keys at the end" % PASTED_KEYS, 3, PASTE_LIMIT, False)]
    print("bytes sent (TERM=%s, %d x %d)      program    vim  ratio  without the %d-byte tail  limit"
          % (environment()["TERM"], COLUMNS, ROWS, tail))
    failed = False
    for label, index, limit, tail_apart in rows:
        ratio = program_costs[index] / vim_costs[index]
        ratio_apart = (program_costs[index] - tail) / vim_costs[index]
        print("%-38s %7d %6d %6.2f  %24.2f  %s" % (label, program_costs[index], vim_costs[index], ratio,
                                                  ratio_apart, "%.1f" % limit if limit else "-"))
        if limit is not None and (ratio_apart if tail_apart else ratio) > limit:
            failed = True
    print("frames sent for the paste: %d (limit %d); bytes per pasted key: %.2f (vim %.2f)"
          % (program_costs[4], PASTE_FRAMES, program_costs[3] / PASTED_KEYS, vim_costs[3] / PASTED_KEYS))
    if program_costs[4] > PASTE_FRAMES:
        failed = True
    if check and failed:
        print("FAIL: the program sends more than the limit allows", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
