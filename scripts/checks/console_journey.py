#!/usr/bin/env python3
"""Plays a program in a pseudo-terminal: waits for each text it expects, then types the keys that
go with it. Under wine the pseudo-terminal gives the program a real Windows console, whose own
line editing and key events are then what the program reads.

    console_journey.py <timeout seconds> <text> <keys> [<text> <keys> ...] -- <command> [args]

Keys are written as Python string escapes ("no\\r", "\\x1a"). Each text is looked for in what the
program wrote after the text before it. Once the last keys are typed, the program must end by
itself. Prints what the program wrote; exits with the program's status, or 3 when a text did not
come in time (with what came instead).
"""

import codecs
import os
import pty
import select
import sys
import time

QUIET_SECONDS = 1.0


def main():
    separator = sys.argv.index("--")
    timeout = float(sys.argv[1])
    steps = sys.argv[2:separator]
    command = sys.argv[separator + 1:]
    pid, terminal = pty.fork()
    if pid == 0:
        os.execvp(command[0], command)
    output = b""
    seen = 0  # the expected texts are looked for from here on
    closed = False  # the terminal is gone: nothing more will come

    def read_until(predicate, seconds):
        nonlocal output, closed
        deadline = time.monotonic() + seconds
        while not predicate():
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            if closed:
                time.sleep(min(left, 0.05))
                continue
            ready, _, _ = select.select([terminal], [], [], min(left, 0.05))
            if not ready:
                continue
            try:
                data = os.read(terminal, 65536)
            except OSError:
                data = b""
            if not data:
                closed = True
            output += data
        return True

    for k in range(0, len(steps), 2):
        text = steps[k].encode()
        if not read_until(lambda: output.find(text, seen) >= 0, timeout):
            sys.stdout.write(output.decode(errors="replace"))
            print(f"\nconsole_journey: {steps[k]!r} did not come within {timeout:.0f} s")
            os.kill(pid, 9)
            os.waitpid(pid, 0)
            sys.exit(3)
        seen = output.find(text, seen) + len(text)
        # Keys typed before the program waits for them may be dropped (keys typed before a pause's
        # request are): they go once it has been quiet for a moment.
        quiet_since = [time.monotonic(), len(output)]

        def quiet():
            if len(output) != quiet_since[1]:
                quiet_since[:] = [time.monotonic(), len(output)]
            return time.monotonic() - quiet_since[0] >= QUIET_SECONDS

        read_until(quiet, timeout)
        os.write(terminal, codecs.decode(steps[k + 1], "unicode_escape").encode())

    ended = [None]

    def has_ended():
        if ended[0] is None:
            done, status = os.waitpid(pid, os.WNOHANG)
            if done:
                ended[0] = status
        return ended[0] is not None

    read_until(has_ended, timeout)
    read_until(lambda: False, 0.5)  # what is still on its way
    sys.stdout.write(output.decode(errors="replace"))
    if ended[0] is None:
        print(f"\nconsole_journey: the program did not end within {timeout:.0f} s")
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        sys.exit(3)
    sys.exit(os.waitstatus_to_exitcode(ended[0]))


main()
