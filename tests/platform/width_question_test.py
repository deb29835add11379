#!/usr/bin/env python3
"""The questions the game asks a terminal, played here through a pty: how wide it draws a line
character (the answers late, after a resize, or among keys that send a report's bytes), and
whether it has the alternate screen, which decides how a lost fight stays on it.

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
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from checks import TEXT, check, finish

QUESTION = '─\x1b[6n'.encode()
DRAWN_LOGO = '████████╗'.encode()
PLAIN_LOGO = b'########+'
DEFEAT = '你被击败了'.encode()
GAME = os.path.abspath(sys.argv[1])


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


def start(environment=None, folder=None):
    """The game in a pty of 100 x 40, up to its question."""
    pid, terminal = pty.fork()
    if pid == 0:
        if folder:
            os.chdir(folder)
        # The game's pauses recorded, not waited through: nothing here depends on them.
        os.environ.update(TERM='xterm', LC_ALL='C.UTF-8', TALVEN_PAUSES='record', **(environment or {}))
        os.execv(GAME, [GAME])
    fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack('HHHH', 40, 100, 0, 0))
    return pid, terminal, read_until(terminal, b'\x1b[6n\r\x1b[K')


def finish_game(pid, terminal, written):
    written += read_until(terminal, b'\x1b[?1049l', 10)
    written += read_until(terminal, b'\0', 0.5)  # what it writes once it has left its screen
    os.waitpid(pid, 0)
    os.close(terminal)
    return written


def play(answer, before_answer=None):
    """Answers the game's question with `answer` (bytes, or None for a terminal that never
    answers) once `before_answer` has run, and returns what it wrote up to its title's prompt,
    after which it is told to quit."""
    pid, terminal, written = start()
    if before_answer:
        before_answer(pid, terminal)
    if answer is not None:
        os.write(terminal, answer)
    written += read_until(terminal, TEXT['TITLE_PROMPT'].encode())
    os.write(terminal, b'3\r')
    return finish_game(pid, terminal, written)


def lose_a_fight(answer, environment=None):
    """A hero too weak to win, loaded and sent to the forest; what the game wrote after it left
    its screen at the end."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, 'save.txt'), 'wb') as save:
            save.write(b'Weak\r\n1 1 1 0\r\n0 1 0 0\r\n')
        pid, terminal, written = start(environment, folder)
        if answer is not None:
            os.write(terminal, answer)
        for prompt, key in ((TEXT['TITLE_PROMPT'], b'2\r'), (TEXT['MENU_PROMPT'], b'3\r'), (TEXT['AREA_PROMPT'], b'1\r')):
            written += read_until(terminal, prompt.encode())
            os.write(terminal, key)
        written = finish_game(pid, terminal, written)
    during, _, after = written.partition(b'\x1b[?1049l')
    check('the weak hero loses', DEFEAT in during, written)
    return after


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

# A lost fight stays on the screen once the game has left it: written again where the terminal has
# an alternate screen (or does not say), not where it keeps none and shows the fight already.
NARROW = b'\x1b[7;2R\x1b[7;3R'
after = lose_a_fight(b'\x1b[?1049;1$y' + NARROW)
check('a terminal with the alternate screen gets the lost fight again after it', DEFEAT in after, after)
after = lose_a_fight(NARROW)
check('so does one that does not say', DEFEAT in after, after)
for state in (b'0', b'2', b'4'):
    after = lose_a_fight(b'\x1b[?1049;' + state + b'$y' + NARROW)
    check(f'one without it (state {state.decode()}) shows the fight once', DEFEAT not in after, after)
after = lose_a_fight(NARROW, {'INSIDE_EMACS': '29.1,term:0.96'})
check("and so does Emacs' M-x term, which says nothing", DEFEAT not in after, after)

finish()
