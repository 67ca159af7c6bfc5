#!/usr/bin/env python3
"""Which rooms of the tree may include from which: a table of the includes
each room must not make.  The module's rooms never reach into the hosts, the
tests or the tools; the host core never into the module's display and
arithmetic or the hosts built on it; only the tests include from tests/.

  include_rooms.py SOURCE_DIR

Every folder of sources is in the table but the tests themselves; of
standins/, tools/ and bench/, whose rooms are their folders, every folder.

Exit code 0: every include keeps the rules; 1: not (every include that
breaks one, and every folder of sources without a rule, on a line of its
own); 2: SOURCE_DIR is no tree (it has no host/).
"""

import os
import re
import sys

MODULE_FREE = ['standins/', 'tests/', 'tools/', 'bench/', 'fuzz/', 'web/']
# room: the prefixes (rooms) its files must not include from.
RULES = {
    'host': ['module/', 'display/', 'nav/'] + MODULE_FREE,
    'nav': ['module/', 'display/'] + MODULE_FREE,
    'display': ['module/'] + MODULE_FREE,
    'module': MODULE_FREE,
    # The host core knows the module's exports (module/MsgProc.h), as a
    # loader does, and nothing of its display or its arithmetic.
    'standins/common': ['display/', 'nav/', 'standins/ascent/', 'standins/scenario/',
                        'standins/recording/', 'standins/standin/', 'standins/browser/', 'tests/',
                        'tools/', 'bench/', 'fuzz/', 'web/'],
    # The ascent model is physics alone: the host's angles and runtime.
    'standins/ascent': ['module/', 'display/', 'nav/', 'standins/scenario/', 'standins/recording/',
                        'standins/standin/', 'standins/browser/', 'tests/', 'tools/', 'bench/',
                        'fuzz/', 'web/'],
    'standins/scenario': ['module/', 'nav/', 'standins/recording/', 'standins/standin/',
                          'standins/browser/', 'tests/', 'tools/', 'bench/', 'fuzz/', 'web/'],
    'standins/recording': ['standins/standin/', 'standins/browser/', 'tests/', 'tools/', 'bench/',
                           'fuzz/', 'web/'],
    # The stand-in hands --bench to its redraw benchmark, which bench/dll
    # compiles into it and which stands on the stand-in: the stand-in
    # declares the entry (BenchEntry.h) and includes nothing of bench/.
    'standins/standin': ['standins/recording/', 'standins/browser/', 'tests/', 'tools/', 'bench/',
                         'fuzz/', 'web/'],
    'standins/browser': ['standins/recording/', 'standins/standin/', 'tests/', 'tools/', 'bench/',
                         'fuzz/'],
    'tools/frames': ['module/', 'nav/', 'standins/', 'tests/', 'bench/', 'fuzz/', 'web/'],
    # The guide's table of launch bearings prints the ascent room's launch
    # azimuth for the ascent's pad, and stands on nothing else of ours.
    'tools/azimuths': ['module/', 'display/', 'nav/', 'standins/common/', 'standins/scenario/',
                       'standins/recording/', 'standins/standin/', 'standins/browser/',
                       'tools/frames/', 'tests/', 'bench/', 'fuzz/', 'web/'],
    # The native benchmarks on the null host, which stands under them; the
    # stand-in's redraw benchmark, on the stand-in's side (C runtime only).
    'bench/native': ['bench/dll/', 'standins/standin/', 'tests/', 'fuzz/', 'web/'],
    'bench/null': ['bench/native/', 'bench/dll/', 'standins/recording/', 'standins/standin/',
                   'standins/browser/', 'tests/', 'tools/', 'fuzz/', 'web/'],
    'bench/dll': ['bench/native/', 'bench/null/', 'standins/recording/', 'standins/browser/',
                  'tests/', 'tools/', 'fuzz/', 'web/'],
    'fuzz': ['tests/', 'bench/', 'web/'],
    'web': ['tests/', 'tools/', 'bench/', 'fuzz/'],
}
# Folders whose rooms are their subfolders; folders that hold no room.
SPLIT = ('standins', 'tools', 'bench')
NO_ROOM = re.compile(r'^(build|dist|tests|doc|cmake|scripts|\..*)$')
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]*)"')
SOURCES = ('.h', '.cpp', '.rc')


def sources_of(tree, folder, endings):
    """The files below folder with those endings, relative to the tree."""
    found = []
    for where, folders, files in os.walk(os.path.join(tree, folder)):
        folders.sort()
        found += [os.path.relpath(os.path.join(where, name), tree)
                  for name in sorted(files) if name.endswith(endings)]
    return found


def problems_of(tree):
    """Every broken rule of the tree, and how many files were checked."""
    problems, checked = [], 0
    for room, forbidden in RULES.items():
        if not os.path.isdir(os.path.join(tree, room)):
            continue
        for source in sources_of(tree, room, SOURCES):
            checked += 1
            with open(os.path.join(tree, source), encoding='latin-1') as text:
                for line in text:
                    match = INCLUDE.match(line)
                    for prefix in forbidden if match else ():
                        if match.group(1).startswith(prefix):
                            problems.append('%s includes %s (%s may not include %s)'
                                            % (source, match.group(1), room, prefix))
    folders = []
    for top in sorted(os.listdir(tree)):
        if top in SPLIT and os.path.isdir(os.path.join(tree, top)):
            folders += [top + '/' + inner for inner in sorted(os.listdir(os.path.join(tree, top)))]
        else:
            folders.append(top)
    for folder in folders:
        if (os.path.isdir(os.path.join(tree, folder)) and not NO_ROOM.match(folder)
                and folder not in RULES and sources_of(tree, folder, ('.h', '.cpp'))):
            problems.append('%s/ holds sources but has no rule' % folder)
    return problems, checked


def main(argv):
    if len(argv) != 2:
        print('usage: include_rooms.py SOURCE_DIR', file=sys.stderr)
        return 2
    tree = argv[1]
    if not os.path.isdir(os.path.join(tree, 'host')):
        print('include_rooms.py: cannot read the tree %s: it has no host/' % tree,
              file=sys.stderr)
        return 2
    problems, checked = problems_of(tree)
    if problems:
        print('Includes across the rooms\' rules:\n' + '\n'.join(problems))
        return 1
    print('%d files keep the include rules' % checked)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
