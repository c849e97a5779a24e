#!/usr/bin/env python3
"""Checks that Ctrl+C stops a line of orvane-cli, not the program.

At a terminal (a pseudo-terminal here), Ctrl+C during a long line prints
"Error: stopped" and the prompt comes back with every variable and function
as it was; at the prompt it clears the typed line; Ctrl+D then ends the
session. With standard input a pipe, SIGINT and SIGTERM end the program as
they end any other, by the signal, which a shell reports as 130 and 143.

Usage: interruption.py PATH-TO-ORVANE-CLI
"""

import os
import pty
import select
import signal
import subprocess
import sys
import time

# Each gN(x) calls gN-1 twice: s(1) makes 5,120 calls of the remainder of
# 10^999999, a million-digit integer: over a minute of work.
SLOW_FUNCTIONS = ["g0(x) = mod(1E+999999 + 0*x; 7)"] + [
    f"g{n}(x) = g{n - 1}(x) + g{n - 1}(x + 1)" for n in range(1, 10)
] + ["s(x) = " + " + ".join(["g9(x)"] * 10)]
PATIENCE = 30  # seconds: only a hang takes this long


class Terminal:
    """orvane-cli on a pseudo-terminal, read as a user would see it."""

    def __init__(self, program):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execv(program, [program])
        self.seen = ""

    def send(self, text):
        os.write(self.fd, text.encode())

    def expect(self, text):
        """Waits until text has appeared since the last expect; fails after PATIENCE."""
        deadline = time.monotonic() + PATIENCE
        while text not in self.seen:
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([self.fd], [], [], remaining)[0]:
                raise AssertionError(f"waited for {text!r}, saw {self.seen!r}")
            try:
                self.seen += os.read(self.fd, 4096).decode(errors="replace")
            except OSError as error:
                raise AssertionError(f"the program ended while waiting for {text!r}: {self.seen!r}") from error
        self.seen = self.seen[self.seen.index(text) + len(text):]

    def status(self):
        """The exit status; fails, and ends the program, if it has not ended within PATIENCE."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid != 0:
                return os.waitstatus_to_exitcode(status)
            time.sleep(0.05)
        os.kill(self.pid, signal.SIGKILL)
        raise AssertionError(f"the program did not end; it last showed {self.seen!r}")


def check_terminal(program):
    terminal = Terminal(program)
    terminal.expect("> ")
    for line in ["x = 5"] + SLOW_FUNCTIONS:
        terminal.send(line + "\n")
        terminal.expect("> ")
    terminal.send("y = s(1)\n")
    time.sleep(0.5)
    terminal.send("\x03")
    terminal.expect("Error: stopped")
    terminal.expect("> ")
    terminal.send("x + 1\n")
    terminal.expect("6")
    terminal.send("g0(1)\n")
    terminal.expect("\r6\r\n")
    terminal.send("y\n")
    terminal.expect("Error: unknown variable 'y'")
    # Ctrl+C at the prompt drops what was typed: the next line is "x" alone.
    terminal.send("1234567")
    terminal.expect("1234567")
    terminal.send("\x03")
    terminal.expect("^C")
    terminal.expect("> ")
    terminal.send("x\n")
    terminal.expect("x\r\n")
    terminal.expect("\r5\r\n")
    terminal.expect("> ")
    terminal.send("\x04")
    status = terminal.status()
    if status != 1:  # the stopped line and the unknown variable failed
        raise AssertionError(f"exit status {status}, expected 1")


def check_pipe(program, signal_number, expected):
    process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               text=True)
    process.stdin.write("\n".join(SLOW_FUNCTIONS + ["s(1)"]) + "\n")
    process.stdin.flush()
    time.sleep(0.5)
    process.send_signal(signal_number)
    try:
        status = process.wait(timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        process.kill()
        raise AssertionError(f"signal {signal_number} did not end a piped session")
    if status != expected:
        raise AssertionError(f"piped session ended with {status} on signal {signal_number}, "
                             f"expected {expected}")


def main():
    program = sys.argv[1]
    check_terminal(program)
    check_pipe(program, signal.SIGINT, -signal.SIGINT)
    check_pipe(program, signal.SIGTERM, -signal.SIGTERM)
    print("Ctrl+C stops a line at a terminal; SIGINT and SIGTERM end a piped session")
    return 0


if __name__ == "__main__":
    sys.exit(main())
