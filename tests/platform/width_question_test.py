#!/usr/bin/env python3
"""The question of how wide the terminal draws a line character, asked of a terminal played here
through a pty: the answers come late, after a resize, or among keys that send a report's bytes.

Usage: width_question_test.py TALVEN
"""
import os
import pty
import select
import signal
import struct
import sys
import termios
import fcntl
import time

QUESTION = '─\x1b[6n'.encode()
DRAWN_LOGO = '████████╗'.encode()
PLAIN_LOGO = b'########+'
passes = failures = 0


def check(description, holds, shown=b''):
    global passes, failures
    if holds:
        passes += 1
        print(f'ok: {description}')
    else:
        failures += 1
        print(f'FAILED: {description}')
        print('  | ' + shown.decode(errors='replace').replace('\n', '\n  | ')[-2000:])


def read_until(descriptor, wanted, seconds=5.0):
    """What the game writes until it has written `wanted` (or the time is up)."""
    written = b''
    deadline = time.monotonic() + seconds
    while wanted not in written and time.monotonic() < deadline:
        ready, _, _ = select.select([descriptor], [], [], max(0.0, deadline - time.monotonic()))
        if ready:
            try:
                written += os.read(descriptor, 65536)
            except OSError:
                break
    return written


def play(answer, before_answer=None):
    """Starts the game in a pty of 100 x 40, answers its question with `answer` (bytes, or None
    for a terminal that never answers) once `before_answer` has run, and returns what it wrote up to
    its title's prompt, after which it is told to quit."""
    pid, terminal = pty.fork()
    if pid == 0:
        os.environ.update(TERM='xterm', LC_ALL='C.UTF-8')
        os.execv(sys.argv[1], [sys.argv[1]])
    fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack('HHHH', 40, 100, 0, 0))
    written = read_until(terminal, b'\x1b[6n\r\x1b[K')
    if before_answer:
        before_answer(pid, terminal)
    if answer is not None:
        os.write(terminal, answer)
    written += read_until(terminal, '请选择：'.encode())
    os.write(terminal, b'3\r')
    read_until(terminal, b'\x1b[?1049l', 3)
    os.waitpid(pid, 0)
    os.close(terminal)
    return written


def resize_twice(pid, terminal):
    """As a window manager does to a terminal it opens: each resize interrupts the wait."""
    for columns in (90, 100):
        fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack('HHHH', 40, columns, 0, 0))
        os.kill(pid, signal.SIGWINCH)
        time.sleep(0.05)
    os.kill(pid, signal.SIGCONT)
    time.sleep(0.05)


written = play(None)
check('the question is two line characters, each asked after', written.count(QUESTION) == 2, written)
check('and rubbed out in the same write, so a silent terminal shows nothing of it',
      QUESTION + QUESTION + b'\r\x1b[K' in written, written)
check('a terminal that never answers gets the pictures drawn', DRAWN_LOGO in written, written)

written = play(b'\x1b[7;2R\x1b[7;3R')
check('one column each: the pictures drawn', DRAWN_LOGO in written, written)

written = play(b'\x1b[7;3R\x1b[7;5R', resize_twice)
check('two columns each, answered after two resizes and a continue: the pictures plain',
      PLAIN_LOGO in written and DRAWN_LOGO not in written, written)

written = play(b'\x1b[1;3R')
check('Alt+F3, whose bytes are a report, alone is no answer', DRAWN_LOGO in written, written)

written = play(b'\x1b[1;3R\x1b[9;3R\x1b[9;5R')
check('nor does it hide the answers after it', PLAIN_LOGO in written, written)

print(f'{passes} passed, {failures} failed')
sys.exit(1 if failures else 0)
