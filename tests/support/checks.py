"""Counting checks for the Python test scripts, as checks.sh counts them for the shell ones:
each check prints "ok: …" or "FAILED: …" with what it saw, and `finish` prints the closing
"N passed, M failed" line and exits with the verdict."""
import sys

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
