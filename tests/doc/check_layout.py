#!/usr/bin/env python3
"""The developer's guide's layout table against the tree, so that it cannot
go stale.

  check_layout.py GUIDE SOURCE_DIR

GUIDE is doc/developing.md; its "## Layout" section holds a table of rows
"| `FOLDER/` | what |".  It must name every top-level folder of SOURCE_DIR
and every folder of standins/, bench/ and tools/ (the rooms), each once,
and no folder that is not there.  The rows of the folders whose files are a list
of scripts rather than a room of code (cmake/, scripts/) must name each of
their files and folders in backticks, and nothing that is not there.

Exit code 0: the table and the tree agree; 1: they do not (each difference
on a line of its own); 2: the guide or the tree cannot be read, or the guide
has no such table.
"""

import os
import re
import sys

# Never part of the tree a reader sees.
LEFT_OUT = {'.git', 'build', 'dist', 'node_modules'}
# Folders whose rooms are their subfolders.
SPLIT = ('standins', 'bench', 'tools')
# Folders whose rows name every file.
LISTED = ('cmake', 'scripts')


def table_rows(guide_text):
    """The layout table's rows as {folder: text}, and the folders named
    twice; None when there is no table."""
    section = re.search(r'^## Layout\n(.*?)(?=^## |\Z)', guide_text, re.M | re.S)
    if section is None:
        return None, []
    rows, twice = {}, []
    for line in section.group(1).split('\n'):
        match = re.match(r'^\| `([^`]+)/` \| (.*) \|$', line)
        if match is None:
            continue
        folder = match.group(1)
        if folder in rows:
            twice.append(folder)
        rows[folder] = match.group(2)
    return (rows if rows else None), twice


def tree_folders(source):
    """The folders a layout row is for."""
    folders = set()
    for name in os.listdir(source):
        path = os.path.join(source, name)
        if not os.path.isdir(path) or name in LEFT_OUT:
            continue
        if name in SPLIT:
            for inner in os.listdir(path):
                if os.path.isdir(os.path.join(path, inner)):
                    folders.add(name + '/' + inner)
        else:
            folders.add(name)
    return folders


def problems_of(rows, twice, source):
    problems = ['the table names %s/ twice' % folder for folder in twice]
    folders = tree_folders(source)
    for folder in sorted(folders - set(rows)):
        problems.append('%s/ is in the tree but not in the table' % folder)
    for folder in sorted(set(rows) - folders):
        problems.append('the table names %s/, which is not in the tree' % folder)
    for folder in LISTED:
        if folder not in rows or folder not in folders:
            continue
        named = set(re.findall(r'`([^`]+)`', rows[folder]))
        present = set()
        for name in os.listdir(os.path.join(source, folder)):
            present.add(name + '/' if os.path.isdir(os.path.join(source, folder, name)) else name)
        for name in sorted(present - named):
            problems.append('the %s/ row does not name %s' % (folder, name))
        for name in sorted(named - present):
            problems.append('the %s/ row names %s, which %s/ does not hold' % (folder, name, folder))
    return problems


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding='utf-8') as guide:
            rows, twice = table_rows(guide.read())
    except OSError as error:
        print('check_layout.py: cannot read %s: %s' % (argv[1], error.strerror), file=sys.stderr)
        return 2
    if not os.path.isdir(argv[2]):
        print('check_layout.py: cannot read the tree %s: no such folder' % argv[2], file=sys.stderr)
        return 2
    if rows is None:
        print('check_layout.py: %s has no layout table ("## Layout" with rows '
              '"| `FOLDER/` | what |")' % argv[1], file=sys.stderr)
        return 2
    problems = problems_of(rows, twice, argv[2])
    for problem in problems:
        print(problem)
    if not problems:
        print('the layout table names the %d folders of the tree' % len(rows))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
