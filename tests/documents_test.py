#!/usr/bin/env python3
"""The project's documents as readers meet them: every link between the Markdown files (the
README, the guides in doc/, CONTRIBUTING) reaches a file, and a heading where it names one; and
the manual pages, rendered by man, have no space inside a Chinese sentence (where a line break
in the source would render as one).

Usage: documents_test.py SOURCE_FOLDER
"""
import glob
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), 'support'))
from checks import check, finish

LINK = re.compile(r'\[[^\]]*\]\(([^)\s]+)\)|<img src="([^"]+)"')
HEADING = re.compile(r'^#+ +(.*)$', re.M)
# Chinese characters and the full-width punctuation written among them.
CHINESE = '\u3000-\u303f\u3400-\u9fff\uff00-\uffef'
SPACE_INSIDE = re.compile(f'[{CHINESE}] +[{CHINESE}]|[，。：；、！？）”] +\\S')


def anchor_of(heading):
    """The anchor a heading gets where Markdown is read (GitHub's rule): lower case, spaces as
    hyphens, other punctuation dropped."""
    return re.sub(r'[^\w\- ]', '', heading.strip().lower()).replace(' ', '-')


def anchors_in(path):
    with open(path, encoding='utf-8') as document:
        text = re.sub(r'```.*?```', '', document.read(), flags=re.S)
    return {anchor_of(heading) for heading in HEADING.findall(text)}


def broken_links(source):
    broken = []
    documents = glob.glob(os.path.join(source, '*.md')) + glob.glob(os.path.join(source, 'doc', '*.md'))
    for document in sorted(documents):
        with open(document, encoding='utf-8') as text:
            links = [found[0] or found[1] for found in LINK.findall(text.read())]
        for link in links:
            if re.match(r'[a-z]+:', link):
                continue  # addresses elsewhere are not the project's to keep
            target, _, anchor = link.partition('#')
            path = os.path.normpath(os.path.join(os.path.dirname(document), target)) if target else document
            where = f'{os.path.relpath(document, source)}: {link}'
            if not os.path.exists(path):
                broken.append(f'{where} (no such file)')
            elif anchor and path.endswith('.md') and anchor not in anchors_in(path):
                broken.append(f'{where} (no such heading)')
    return broken


def rendered(page):
    """The manual page as man shows it, each paragraph on one line."""
    environment = dict(os.environ, LC_ALL='C.UTF-8', MANWIDTH='10000', MAN_KEEP_FORMATTING='')
    shown = subprocess.run(['man', '-l', page], capture_output=True, env=environment, check=True)
    return re.sub(r'.\x08', '', shown.stdout.decode('utf-8'))


def main():
    source = os.path.abspath(sys.argv[1])
    broken = broken_links(source)
    check('every link of the README, the guides and CONTRIBUTING reaches its file and heading',
          not broken, '\n'.join(broken))
    if shutil.which('man') is None:
        check('man is here to render the manual pages', os.environ.get('TALVEN_NO_SKIPS') != '1')
        print('skipped: the manual pages, without man')
        finish()
    for page in ('man/talven.6', 'man/zh_CN/talven.6'):
        # What stands in quotation marks is the game's own text, its spaces included.
        spaced = [line.strip() for line in rendered(os.path.join(source, page)).splitlines()
                  if SPACE_INSIDE.search(re.sub('“[^”]*”', '“”', line))]
        check(f'{page} renders no space inside a Chinese sentence', not spaced, '\n'.join(spaced))
    finish()


main()
