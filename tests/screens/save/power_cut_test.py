#!/usr/bin/env python3
"""What a power cut during a save can leave, in the manner of SQLite's crash tests and ALICE
(OSDI 2014): the file-system operations of one save by the real game are recorded with strace,
and every state that a cut after any of them could leave is built, on a model of a file system
that keeps only what was flushed: a write not yet flushed is lost, or kept up to any block (or
whole); a folder's changes since its last successful fsync (new names, renames, new folders in
it) are undone, or kept, folder by folder. In each state the save must be the old one or the new
one, byte for byte, never a third; and once the game has said 存档成功！ it must be the new one.

Three saves are recorded: over an old save, through the player's own link into another folder,
and into a saves folder the game makes. Then each fault of FAULTS is applied to the recorded
operations, and the model must find it, naming the state it leads to: so the model is shown to
catch what it is there to catch.

What it cannot show: a disk that lies about its flushes, a file system that reorders flushed
operations (it models what POSIX promises after fsync, as ext4, XFS and Btrfs keep it), data
torn inside a block, or the metadata of the new file (its mode) apart from its name.

Usage: power_cut_test.py TALVEN
"""
import itertools
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from checks import TEXT, check, finish

BLOCK = 512
OLD = b'Old\r\n1 2 3 4\r\n5 6 7 0\r\n'
SAID_SAVED = TEXT['SAVED'].encode()
LINE = re.compile(r'^\d+ +(\w+)\((.*)\) += (-?\d+)')
HEX = r'((?:\\x[0-9a-f]{2})*)'
STRING = re.compile(f'"{HEX}"')
DESCRIPTOR = re.compile(f'^(\\d+)<{HEX}>')
RESULT_PATH = re.compile(f'= \\d+<{HEX}>$')


def text(hex_escaped):
    return bytes.fromhex(hex_escaped.replace('\\x', ''))


def strings(arguments):
    return [text(found) for found in STRING.findall(arguments)]


class Scenario:
    """A folder to save in, what it holds before, and how the game is started there."""

    def __init__(self, name, plant, save, arguments=(), environment=None):
        self.name, self.plant, self.save = name, plant, save
        self.arguments, self.environment = list(arguments), environment or (lambda root: {})


def plain(root):
    os.mkdir(os.path.join(root, 'start'))
    with open(os.path.join(root, 'start', 'save.txt'), 'wb') as save:
        save.write(OLD)


def behind_a_link(root):
    os.mkdir(os.path.join(root, 'start'))
    os.mkdir(os.path.join(root, 'synced'))
    with open(os.path.join(root, 'synced', 'real.txt'), 'wb') as save:
        save.write(OLD)
    os.symlink('../synced/real.txt', os.path.join(root, 'start', 'save.txt'))


def in_a_new_saves_folder(root):
    os.mkdir(os.path.join(root, 'start'))


SCENARIOS = [
    Scenario('over an old save', plain, 'start/save.txt'),
    Scenario("through the player's link", behind_a_link, 'start/save.txt'),
    Scenario('into a new saves folder', in_a_new_saves_folder, 'data/talven/save.txt',
             ['--saves-folder'], lambda root: {'XDG_DATA_HOME': os.path.join(root, 'data')}),
]


def initial_tree(root):
    """The folders, files and links under root before the save, all of them on the disk."""
    folders = {root: {}}
    files = {}
    for folder, subfolders, names in os.walk(root):
        for name in subfolders + names:
            path = os.path.join(folder, name)
            if os.path.islink(path):
                folders[folder][name] = ('link', os.readlink(path))
            elif os.path.isdir(path):
                folders[folder][name] = ('folder', path)
                folders[path] = {}
            else:
                with open(path, 'rb') as file:
                    data = file.read()
                files[path] = [data, len(data)]
                folders[folder][name] = ('file', path)
    return folders, files


def recorded_save(game, scenario, root):
    """The save's operations on root's files, in order: ('mkdir', folder), ('create', file),
    ('write', file, data), ('fsync', file), ('fsync-folder', folder, succeeded),
    ('rename', old path, new path) and ('said-saved',) where the game wrote 存档成功！. A file
    goes by the path it was created at, whatever it is called later. Also the tree before, and
    the new save's bytes."""
    scenario.plant(root)
    before = initial_tree(root)
    start = os.path.join(root, 'start')
    # LeakSanitizer cannot run under a tracer; a sanitized build checks its leaks elsewhere.
    sanitizer = ':'.join(filter(None, [os.environ.get('ASAN_OPTIONS'), 'detect_leaks=0']))
    environment = dict(os.environ, ASAN_OPTIONS=sanitizer, TALVEN_PAUSES='record',
                       **scenario.environment(root))
    trace = os.path.join(root, 'trace')
    subprocess.run(['strace', '-f', '-y', '-o', trace, '-xx', '-s', '1000000', '-e',
                    'trace=openat,mkdir,mkdirat,write,fsync,fdatasync,rename,renameat,renameat2,close,chdir',
                    game] + scenario.arguments,
                   input=b'1\nKnight\n5\n0\n3\n', cwd=start, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True, env=environment)
    with open(os.path.join(root, scenario.save), 'rb') as save:
        new = save.read()
    with open(trace, encoding='ascii') as lines:
        operations = parsed_operations(lines, root, start)
    return operations, before, new


def parsed_operations(lines, root, start):
    current = start
    opened = {}  # descriptor: ('file', path created at) or ('folder', path)
    operations = []
    inside = lambda path: path == root or path.startswith(root + '/')
    absolute = lambda path: os.path.normpath(os.path.join(current, path))
    for line in lines:
        match = LINE.match(line)
        if not match:
            continue
        call, arguments, result = match.group(1), match.group(2), int(match.group(3))
        descriptor = DESCRIPTOR.match(arguments)
        number = descriptor.group(1) if descriptor else None
        if call == 'chdir' and result == 0:
            current = absolute(strings(arguments)[0].decode())
        elif call in ('mkdir', 'mkdirat') and result == 0:
            path = absolute(strings(arguments)[0].decode())
            if inside(path):
                operations.append(('mkdir', path))
        elif call == 'openat' and result >= 0:
            path = text(RESULT_PATH.search(line.rstrip()).group(1)).decode()
            if not inside(path):
                continue
            if 'O_DIRECTORY' in arguments:
                opened[str(result)] = ('folder', path)
            else:
                opened[str(result)] = ('file', path)
                if 'O_CREAT' in arguments:
                    operations.append(('create', path))
        elif call == 'close':
            opened.pop(number, None)
        elif call == 'write' and number == '1' and SAID_SAVED in strings(arguments)[0]:
            operations.append(('said-saved',))
        elif call == 'write' and number in opened and result > 0:
            operations.append(('write', opened[number][1], strings(arguments)[0][:result]))
        elif call in ('fsync', 'fdatasync') and number in opened:
            kind, path = opened[number]
            if kind == 'folder':
                operations.append(('fsync-folder', path, result == 0))
            elif result == 0:
                operations.append(('fsync', path))
        elif call.startswith('rename') and result == 0:
            old_name, new_name = (absolute(name.decode()) for name in strings(arguments)[:2])
            operations.append(('rename', old_name, new_name))
    return operations


class Model:
    """The file system as the operations so far leave it: each folder's entries as they are
    and as the disk has them, and each file's bytes with how many of them are flushed."""

    def __init__(self, before):
        folders, files = before
        self.current = {folder: dict(entries) for folder, entries in folders.items()}
        self.durable = {folder: dict(entries) for folder, entries in folders.items()}
        self.files = {path: list(data) for path, data in files.items()}
        self.said_saved = False

    def apply(self, operation):
        kind = operation[0]
        if kind == 'mkdir':
            folder = operation[1]
            self.current[os.path.dirname(folder)][os.path.basename(folder)] = ('folder', folder)
            self.current[folder], self.durable[folder] = {}, {}
        elif kind == 'create':
            self.files[operation[1]] = [b'', 0]
            self.current[os.path.dirname(operation[1])][os.path.basename(operation[1])] = ('file', operation[1])
        elif kind == 'write':
            self.files[operation[1]][0] += operation[2]
        elif kind == 'fsync':
            written = self.files[operation[1]]
            written[1] = len(written[0])
        elif kind == 'rename':
            old, new = operation[1], operation[2]
            entry = self.current[os.path.dirname(old)].pop(os.path.basename(old))
            self.current[os.path.dirname(new)][os.path.basename(new)] = entry
        elif kind == 'fsync-folder' and operation[2]:
            self.durable[operation[1]] = dict(self.current[operation[1]])
        elif kind == 'said-saved':
            self.said_saved = True

    def cuts(self):
        """Each way a cut now may leave the folders: for every folder whose changes are not all
        on the disk, its entries as they are or as the disk has them. Named by the folders
        that lose their changes."""
        unsettled = [folder for folder in self.current if self.current[folder] != self.durable[folder]]
        for losing in itertools.product([False, True], repeat=len(unsettled)):
            lost = [folder for folder, loses in zip(unsettled, losing) if loses]
            entries = {folder: (self.durable if folder in lost else self.current)[folder] for folder in self.current}
            yield lost, entries

    def contents(self, entries, path, hops=0):
        """What the file at path can hold in a state with these entries: None where there is
        none."""
        folder, name = os.path.dirname(path), os.path.basename(path)
        if not self.reachable(entries, folder) or name not in entries[folder]:
            return {None}
        kind, value = entries[folder][name]
        if kind == 'link' and hops < 40:
            return self.contents(entries, os.path.normpath(os.path.join(folder, value)), hops + 1)
        if kind != 'file':
            return {None}
        return cut_states(*self.files[value])

    def reachable(self, entries, folder):
        if folder not in entries:
            return False
        parent = os.path.dirname(folder)
        if parent not in entries:
            return True  # a folder outside the test's, there all along
        return entries[parent].get(os.path.basename(folder)) == ('folder', folder) and self.reachable(entries, parent)


def cut_states(data, flushed):
    """What a file may hold after a cut: its flushed bytes, then any whole blocks of the rest."""
    kept = {data[:flushed], data}
    for end in range(flushed - flushed % BLOCK + BLOCK, len(data), BLOCK):
        kept.add(data[:end])
    return kept


def shown(content, old, new):
    if content is None:
        return 'no save'
    if content in (old, new):
        return 'the old save' if content == old else 'the new save'
    return f'{len(content)} bytes that are neither save'


def wrong_states(operations, before, root, save, old, new):
    """The states a cut can leave that break the rule, each in words: after which operation,
    which folders lost their changes and what the save then holds."""
    model = Model(before)
    path = os.path.join(root, save)
    wrong = []
    for cut in range(len(operations) + 1):
        if cut > 0:
            model.apply(operations[cut - 1])
        allowed = {new} if model.said_saved else {old, new}
        for lost, entries in model.cuts():
            for content in model.contents(entries, path) - allowed:
                after = ' '.join(map(str, operations[cut - 1][:2])) if cut else 'nothing'
                folders = ', '.join(os.path.relpath(folder, root) for folder in lost) or 'none'
                said = f', after {TEXT["SAVED"]}' if model.said_saved else ''
                wrong.append(f'cut after {after}{said}: folders that lose their changes: {folders}; '
                             f'{save} holds {shown(content, old, new)}')
    return wrong


def saved_folder(operations):
    """The folder the new save was renamed into."""
    return next(os.path.dirname(operation[2]) for operation in operations if operation[0] == 'rename')


def without_file_flush(operations, root):
    return [operation for operation in operations if operation[0] != 'fsync']


def without_folder_flush(operations, root):
    folder = saved_folder(operations)
    return [operation for operation in operations if operation[:2] != ('fsync-folder', folder)]


def flush_result_ignored(operations, root):
    folder = saved_folder(operations)
    return [('fsync-folder', folder, False) if operation[:2] == ('fsync-folder', folder) else operation
            for operation in operations]


def wrong_folder_flushed(operations, root):
    """The folder the player's name for the save is in, or the one above, flushed instead."""
    folder = saved_folder(operations)
    start = os.path.join(root, 'start')
    other = start if folder != start else root
    return [('fsync-folder', other, True) if operation[:2] == ('fsync-folder', folder) else operation
            for operation in operations]


def renamed_before_flush(operations, root):
    rename = next(operation for operation in operations if operation[0] == 'rename')
    reordered = [operation for operation in operations if operation != rename]
    flush = next(at for at, operation in enumerate(reordered) if operation[0] == 'fsync')
    return reordered[:flush] + [rename] + reordered[flush:]


def new_folders_unflushed(operations, root):
    made = {os.path.dirname(operation[1]) for operation in operations if operation[0] == 'mkdir'}
    return [operation for operation in operations if not (operation[0] == 'fsync-folder' and operation[1] in made
                                                          and operation[1] != saved_folder(operations))]


# Each fault a save could have, as a change to its recorded operations, and the saves it
# applies to.
FAULTS = [
    ('no fsync of the file', without_file_flush, None),
    ('no fsync of the folder', without_folder_flush, None),
    ("the folder flush's result ignored", flush_result_ignored, None),
    ('the wrong folder flushed', wrong_folder_flushed, None),
    ('a rename before the flush', renamed_before_flush, None),
    ('a new folder not flushed into its parent', new_folders_unflushed, 'into a new saves folder'),
]


def main():
    game = os.path.abspath(sys.argv[1])
    for scenario in SCENARIOS:
        print(f'== a save {scenario.name}')
        with tempfile.TemporaryDirectory() as folder:
            root = os.path.realpath(folder)
            operations, before, new = recorded_save(game, scenario, root)
        kinds = [operation[0] for operation in operations]
        old = None if scenario.save.startswith('data/') else OLD
        check('the save was recorded: written, flushed, renamed, its folder flushed, then said',
              kinds[-6:] == ['create', 'write', 'fsync', 'rename', 'fsync-folder', 'said-saved'], kinds)
        check('the new save is not the old one', new.startswith(b'Knight') and new != OLD, new)
        wrong = wrong_states(operations, before, root, scenario.save, old, new)
        check(f'a cut after any of its {len(operations)} operations leaves the old save or the new one, '
              'and the new one once it is said', not wrong, '\n'.join(wrong[:3]))
        for fault, change, only in FAULTS:
            if only is not None and only != scenario.name:
                continue
            found = wrong_states(change(operations, root), before, root, scenario.save, old, new)
            check(f'the model finds {fault}', bool(found), 'no state broke the rule')
            if found:
                print(f'  | {found[0]}')
    finish()


main()
