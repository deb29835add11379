#!/usr/bin/env python3
"""What a power cut during a save can leave, in the manner of SQLite's crash tests and ALICE
(OSDI 2014): the file-system operations of one save by the real game are recorded with strace,
and every state that a cut after any of them could leave is built, on a model of a file system
that keeps only what was flushed: a write not yet flushed is lost, or kept up to any block (or
whole); a rename not yet flushed by an fsync of its folder is undone, or kept. In each state
save.txt must be the old save or the new one, byte for byte, never a third.

What it cannot show: a disk that lies about its flushes, a file system that reorders flushed
operations (it models what POSIX promises after fsync, as ext4, XFS and Btrfs keep it), data
torn inside a block, or the metadata of the new file (its mode) apart from its name.

Usage: power_cut_test.py TALVEN
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from checks import check, finish

BLOCK = 512
OLD = b'Old\r\n1 2 3 4\r\n5 6 7 0\r\n'
LINE = re.compile(r'^\d+ +(\w+)\((.*)\) += (-?\d+)')
STRING = re.compile(r'"((?:\\x[0-9a-f]{2})*)"')


def strings(arguments):
    return [bytes.fromhex(text.replace('\\x', '')) for text in STRING.findall(arguments)]


def recorded_operations(game, folder):
    """The save's operations on the folder's files, in order: ('create', name), ('write', file,
    data), ('fsync', file), ('rename', old name, new name), ('fsync-folder',). A file goes by the
    name it was created with, whatever it is called later."""
    with open(os.path.join(folder, 'save.txt'), 'wb') as save:
        save.write(OLD)
    # LeakSanitizer cannot run under a tracer; a sanitized build checks its leaks elsewhere.
    sanitizer = ':'.join(filter(None, [os.environ.get('ASAN_OPTIONS'), 'detect_leaks=0']))
    subprocess.run(['strace', '-f', '-o', 'trace', '-xx', '-s', '1000000', '-e',
                    'trace=openat,write,fsync,fdatasync,rename,renameat,renameat2,close', game],
                   input=b'1\nKnight\n5\n0\n3\n', cwd=folder, stdout=subprocess.DEVNULL, check=True,
                   env=dict(os.environ, ASAN_OPTIONS=sanitizer))
    with open(os.path.join(folder, 'save.txt'), 'rb') as save:
        new = save.read()
    names = {}  # descriptor: file name, or '.' for the folder
    operations = []
    with open(os.path.join(folder, 'trace'), encoding='ascii') as trace:
        for line in trace:
            match = LINE.match(line)
            if not match:
                continue
            call, arguments, result = match.group(1), match.group(2), int(match.group(3))
            descriptor = arguments.split(',')[0]
            if call == 'openat' and result >= 0:
                name = strings(arguments)[0].decode()
                if name == '.' or name.startswith('save.txt'):
                    names[str(result)] = name
                    if 'O_CREAT' in arguments and name != '.':
                        operations.append(('create', name))
            elif call == 'close':
                names.pop(descriptor, None)
            elif call == 'write' and descriptor in names and result > 0:
                operations.append(('write', names[descriptor], strings(arguments)[0][:result]))
            elif call in ('fsync', 'fdatasync') and descriptor in names and result == 0:
                folder_flush = names[descriptor] == '.'
                operations.append(('fsync-folder',) if folder_flush else ('fsync', names[descriptor]))
            elif call.startswith('rename') and result == 0:
                old_name, new_name = (text.decode() for text in strings(arguments)[:2])
                operations.append(('rename', old_name, new_name))
    return operations, new


def cut_states(data, flushed):
    """What a file may hold after a cut: its flushed bytes, then any whole blocks of the rest."""
    kept = {data[:flushed], data}
    for end in range(flushed - flushed % BLOCK + BLOCK, len(data), BLOCK):
        kept.add(data[:end])
    return kept


def states_after(operations):
    """Every content save.txt can have after a power cut that follows these operations."""
    files = {'save.txt': [OLD, len(OLD)]}  # file: [bytes written, bytes flushed]
    durable_entries = {'save.txt': 'save.txt'}  # name: the file it names once the folder is flushed
    entries = dict(durable_entries)
    for operation in operations:
        kind = operation[0]
        if kind == 'create':
            files[operation[1]] = [b'', 0]
            entries[operation[1]] = operation[1]
        elif kind == 'write':
            files[operation[1]][0] += operation[2]
        elif kind == 'fsync':
            written = files[operation[1]]
            written[1] = len(written[0])
        elif kind == 'rename':
            entries[operation[2]] = entries.pop(operation[1])
        elif kind == 'fsync-folder':
            durable_entries = dict(entries)
    named = {durable_entries.get('save.txt'), entries.get('save.txt')}
    states = set()
    for file in named:
        if file is None:
            states.add(None)
        else:
            states |= cut_states(*files[file])
    return states


def check_all_cuts(operations, new):
    """The contents save.txt may have after a cut at each point that are neither save."""
    wrong = []
    for cut in range(len(operations) + 1):
        for state in states_after(operations[:cut]):
            if state not in (OLD, new):
                wrong.append((cut, state))
    return wrong


def main():
    with tempfile.TemporaryDirectory() as folder:
        operations, new = recorded_operations(os.path.abspath(sys.argv[1]), folder)
    kinds = [operation[0] for operation in operations]
    check('the save was recorded: a new file written, flushed, renamed and its folder flushed',
          kinds == ['create', 'write', 'fsync', 'rename', 'fsync-folder'], kinds)
    check('the new save is not the old one', new.startswith(b'Knight') and new != OLD, new)
    wrong = check_all_cuts(operations, new)
    check(f'a cut after any of its {len(operations)} operations leaves the old save or the new one',
          not wrong, wrong[:3])
    # The model is no check if it cannot fail: renamed before it is flushed, the same save can
    # leave an empty or a cut file under the name.
    early = [operations[0], operations[1], operations[3], operations[2], operations[4]]
    check('the model finds the fault in a save renamed before its flush', bool(check_all_cuts(early, new)))
    unflushed_folder = [operation for operation in operations if operation[0] != 'fsync-folder']
    check('and sees that without the folder\'s flush a cut may still give the old save',
          OLD in states_after(unflushed_folder))
    finish()


main()
