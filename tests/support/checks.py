"""Counting checks for the Python test scripts, as checks.sh counts them for the shell ones:
each check prints "ok: …" or "FAILED: …" with what it saw, and `finish` prints the closing
"N passed, M failed" line and exits with the verdict."""
import os
import sys


def _screen_texts():
    """The screens' short texts by name, from screen_texts.tsv beside this file."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'screen_texts.tsv'), encoding='utf-8') as table:
        rows = [line.rstrip('\n').split('\t', 1) for line in table if line.strip() and not line.startswith('#')]
    return dict(rows)


TEXT = _screen_texts()
_counts = {'passed': 0, 'failed': 0}


def _shown(seen):
    text = seen.decode(errors='replace') if isinstance(seen, bytes) else str(seen)
    return '  | ' + text[-2000:].replace('\n', '\n  | ')


def check(description, holds, seen=''):
    if holds:
        _counts['passed'] += 1
        print(f'ok: {description}')
    else:
        _counts['failed'] += 1
        print(f'FAILED: {description}\n{_shown(seen)}')


def finish():
    print(f"{_counts['passed']} passed, {_counts['failed']} failed")
    sys.exit(1 if _counts['failed'] else 0)
