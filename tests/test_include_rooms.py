#!/usr/bin/env python3
"""include_rooms.py's own cases: made-up trees, each with one fault the
rules are for, must fail naming it; the same tree without it passes."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'include_rooms.py')


def run(tree):
    done = subprocess.run([sys.executable, CHECKER, tree], capture_output=True, text=True,
                          timeout=60)
    return done.returncode, done.stdout + done.stderr


class IncludeRooms(unittest.TestCase):
    def tree(self, files):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        base = {'host/Orbiter.h': '#include <stdint.h>\n',
                'display/Rose.cpp': '#include "display/Rose.h"\n#include "host/Orbiter.h"\n',
                'standins/common/HostCore.cpp': '#include "module/MsgProc.h"\n',
                'tests/unit/RoseTest.cpp': '#include "standins/common/HostCore.h"\n',
                'doc/notes.h': '#include "tests/anything.h"\n'}
        base.update(files)
        for name, text in base.items():
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            with open(os.path.join(folder, name), 'w') as out:
                out.write(text)
        return folder

    def test_a_tree_that_keeps_the_rules_passes(self):
        code, said = run(self.tree({}))
        self.assertEqual((code, said), (0, '3 files keep the include rules\n'))

    def test_each_broken_rule_is_named(self):
        rows = [
            ({'display/Marker.cpp': '#  include  "standins/common/HostCore.h"\n'},
             'display/Marker.cpp includes standins/common/HostCore.h (display may not include '
             'standins/)'),
            ({'standins/common/Ledger.h': '#include "display/Rose.h"\n'},
             'standins/common/Ledger.h includes display/Rose.h (standins/common may not include '
             'display/)'),
            ({'module/Version.rc': '#include "tests/version.h"\n'},
             'module/Version.rc includes tests/version.h (module may not include tests/)'),
            ({'gadgets/Gadget.cpp': '\n'}, 'gadgets/ holds sources but has no rule'),
            ({'standins/extra/Extra.h': '\n'}, 'standins/extra/ holds sources but has no rule'),
        ]
        for files, words in rows:
            with self.subTest(words):
                code, said = run(self.tree(files))
                self.assertEqual(code, 1, said)
                self.assertIn(words + '\n', said)

    def test_a_tree_that_is_not_there_is_refused(self):
        absent = os.path.join(tempfile.gettempdir(), 'no-such-tree-for-include-rooms')
        code, said = run(absent)
        self.assertEqual(code, 2)
        self.assertIn('include_rooms.py: cannot read the tree %s: it has no host/' % absent, said)


if __name__ == '__main__':
    unittest.main()
