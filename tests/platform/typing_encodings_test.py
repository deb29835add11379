#!/usr/bin/env python3
"""What is typed is what is kept, in every encoding a locale may give the terminal and in both
modes: the game plays in a pty whose output a terminal emulator (pyte) draws, a name is typed
with an erase in it, and the test compares the echo on the screen, the hero panel and the bytes
of save.txt. UTF-8 is played with the kernel's iutf8 flag on and off, as terminals leave it.

Usage: typing_encodings_test.py TALVEN LOCALE_FOLDER
"""
import codecs
import fcntl
import os
import pty
import re
import select
import signal
import struct
import sys
import tempfile
import termios
import time

import pyte

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from checks import TEXT, check, finish

GAME = os.path.abspath(sys.argv[1])
LOCALES = os.path.abspath(sys.argv[2])
ERASE = b'\x7f'


IUTF8 = getattr(termios, 'IUTF8', 0o40000)  # Linux's; Python names it from 3.12
ROWS = 200  # room for a whole short game, so that no line scrolls away


def pattern_of(text):
    """TEXT as the terminal shows it: a Chinese character its encoding lacks is the game's "?"."""
    return re.compile(''.join(f'(?:{re.escape(c)}|\\?)' if ord(c) > 0x7f else re.escape(c) for c in text))


class Terminal:
    """The game in a pty of 100 columns, its output drawn by pyte in the locale's encoding."""

    def __init__(self, folder, locale, encoding, arguments, iutf8=True):
        self.screen = pyte.Screen(100, ROWS)
        self.stream = pyte.Stream(self.screen)
        self.decoder = codecs.getincrementaldecoder(encoding)('replace')
        self.written = ''  # all the game has written, decoded
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            # Before the game starts, so that it finds the terminal so.
            modes = termios.tcgetattr(0)
            modes[0] = modes[0] | IUTF8 if iutf8 else modes[0] & ~IUTF8
            termios.tcsetattr(0, termios.TCSANOW, modes)
            os.chdir(folder)
            os.environ.update(TERM='xterm', LOCPATH=LOCALES, LC_ALL=locale, TALVEN_PAUSES='record')
            os.execv(GAME, [GAME] + arguments)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack('HHHH', ROWS, 100, 0, 0))

    def read(self, seconds):
        ready, _, _ = select.select([self.fd], [], [], max(seconds, 0))
        if not ready:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            return False
        # The cursor's position is asked as the game takes the terminal: answered as one would.
        if b'\x1b[6n' in data:
            os.write(self.fd, b'\x1b[%d;%dR' % (self.screen.cursor.y + 1, self.screen.cursor.x + 1))
        text = self.decoder.decode(data)
        self.written += text
        self.stream.feed(text)
        return True

    def lines(self):
        return [line.rstrip() for line in self.screen.display]

    def wait(self, seen, seconds=10.0):
        deadline = time.monotonic() + seconds
        while not seen():
            if not self.read(deadline - time.monotonic()) and time.monotonic() > deadline:
                return False
        return True

    def answer(self, keys, shown):
        """Types KEYS and waits until the game writes SHOWN after them: its answer. False when
        it does not come."""
        start = len(self.written)
        os.write(self.fd, keys)
        wanted = pattern_of(shown)
        return self.wait(lambda: wanted.search(self.written, start) is not None)

    def echoes(self, keys, line):
        """Types KEYS and waits until a line of the screen ends with LINE: the echo the player
        sees, erases done."""
        os.write(self.fd, keys)
        wanted = re.compile(pattern_of(line).pattern + '$')
        return self.wait(lambda: any(wanted.search(shown) for shown in self.lines()))

    def end(self):
        """Waits for the game to quit (its screen written out), or ends it."""
        self.wait(lambda: os.waitpid(self.pid, os.WNOHANG) != (0, 0), 5)
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.fd)


# Each encoding: the locale, Python's codec, the keys of the name as typed (an erase among them),
# the name kept, and what the prompt's line shows of it.
CASES = [
    ('C.UTF-8', 'utf-8', True, '大侠客'.encode() + ERASE + '士'.encode(), '大侠士'),
    ('C.UTF-8', 'utf-8', False, '大侠客'.encode() + ERASE + '士'.encode(), '大侠士'),
    ('C.UTF-8', 'utf-8', True, b'X' + '😀'.encode() + ERASE + ERASE + b'Y', 'Y'),
    ('zh_CN.GBK', 'gbk', True, '大侠'.encode('gbk') + ERASE + b'X', '大X'),
    ('zh_CN.GB18030', 'gb18030', True, '大侠'.encode('gb18030') + ERASE + b'X', '大X'),
    ('zh_CN.GB18030', 'gb18030', True, '😀😀'.encode('gb18030') + ERASE, '😀'),
    ('zh_TW.BIG5', 'big5', True, '大俠'.encode('big5') + ERASE + b'X', '大X'),
    ('en_US.ISO-8859-1', 'latin-1', True, b'a\x9bb', 'a?b'),
    ('en_US.ISO-8859-1', 'latin-1', True, 'Zoë'.encode('latin-1') + ERASE + 'é'.encode('latin-1'), 'Zoé'),
]


def play(locale, encoding, iutf8, keys, kept, arguments):
    where = f'{locale}{"" if iutf8 else " without iutf8"}, {" ".join(arguments) or "plain"}, {kept}'
    with tempfile.TemporaryDirectory() as folder:
        terminal = Terminal(folder, locale, encoding, arguments, iutf8)
        shown = lambda: '\n'.join(line for line in terminal.lines() if line)[-3000:]
        try:
            steps = [(b'', TEXT['TITLE_PROMPT']), (b'1\r', TEXT['NAME_PROMPT'])]
            ok = all(terminal.answer(typed, answer) for typed, answer in steps)
            check(f'{where}: the name is asked', ok, shown())
            check(f'{where}: the echo is the name kept', terminal.echoes(keys, TEXT['NAME_PROMPT'] + kept), shown())
            ok = terminal.answer(b'\r', TEXT['MENU_PROMPT']) and terminal.answer(b'1\r', TEXT['HERO_NAME'] + kept)
            check(f'{where}: the hero panel shows it', ok, shown())
            steps = [(b'x', TEXT['MENU_PROMPT']), (b'5\r', TEXT['SAVED']), (b'0\r', TEXT['TITLE_PROMPT'])]
            check(f'{where}: it is saved', all(terminal.answer(typed, answer) for typed, answer in steps), shown())
            os.write(terminal.fd, b'3\r')
        finally:
            terminal.end()
        with open(os.path.join(folder, 'save.txt'), 'rb') as save:
            name = save.read().split(b'\r\n')[0]
        check(f'{where}: the save keeps it', name == kept.encode('gb18030'), name)


for locale, encoding, iutf8, keys, kept in CASES:
    for arguments in ([], ['--screen-reader']):
        play(locale, encoding, iutf8, keys, kept, arguments)
finish()
