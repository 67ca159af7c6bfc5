#!/usr/bin/env python3
"""check_layout.py's own cases: a small tree and a guide that agree, and
each kind of difference named."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layout  # noqa: E402

GUIDE = """# Guide

## Layout

| folder | what |
|---|---|
| `host/` | the host |
| `standins/common/` | the core |
| `bench/null/` | the null host |
| `tools/frames/` | the frames tool |
| `cmake/` | `Build.cmake` and `defs/` |
| `scripts/` | `build.sh` |

## After
| `ignored/` | a row of another section |
"""


class Layout(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        root = self.work.name
        for folder in ('host', 'standins/common', 'bench/null', 'tools/frames', 'cmake/defs', 'scripts',
                       'build', '.git'):
            os.makedirs(os.path.join(root, folder))
        for name in ('cmake/Build.cmake', 'scripts/build.sh', 'README.md'):
            open(os.path.join(root, name), 'w').close()

    def tearDown(self):
        self.work.cleanup()

    def problems(self, guide):
        rows, twice = check_layout.table_rows(guide)
        return check_layout.problems_of(rows, twice, self.work.name)

    def test_the_table_and_the_tree_agree(self):
        self.assertEqual(self.problems(GUIDE), [])

    def test_each_difference_is_named(self):
        root = self.work.name
        os.makedirs(os.path.join(root, 'standins/ascent'))
        open(os.path.join(root, 'scripts/fly.sh'), 'w').close()
        rows = [
            ('a folder the table lacks', GUIDE, ['standins/ascent/ is in the tree but not in the table',
                                                 'the scripts/ row does not name fly.sh']),
        ]
        for name, guide, wanted in rows:
            with self.subTest(name):
                self.assertEqual(self.problems(guide), wanted)

    def test_rows_that_name_what_is_not_there(self):
        rows = [
            ('a folder gone', GUIDE.replace('| `host/` | the host |',
                                            '| `host/` | the host |\n| `nav/` | gone |'),
             ['the table names nav/, which is not in the tree']),
            ('a file gone', GUIDE.replace('`build.sh`', '`build.sh`, `old.sh`'),
             ['the scripts/ row names old.sh, which scripts/ does not hold']),
            ('a row twice', GUIDE.replace('| `host/` | the host |',
                                          '| `host/` | the host |\n| `host/` | again |'),
             ['the table names host/ twice']),
        ]
        for name, guide, wanted in rows:
            with self.subTest(name):
                self.assertEqual(self.problems(guide), wanted)

    def test_a_guide_without_the_table(self):
        self.assertEqual(check_layout.table_rows('# Guide\n\nNo layout.\n'), (None, []))


class CommandLine(unittest.TestCase):
    """The program itself: what it cannot read stops it with exit code 2,
    naming the checker and the path."""

    def test_what_it_cannot_read_is_named(self):
        with tempfile.TemporaryDirectory() as work:
            guide = os.path.join(work, 'developing.md')
            with open(guide, 'w', encoding='utf-8') as f:
                f.write(GUIDE)
            bare = os.path.join(work, 'bare.md')
            with open(bare, 'w', encoding='utf-8') as f:
                f.write('# Guide\n\nNo layout.\n')
            absent = os.path.join(work, 'absent')
            rows = [
                ('no guide', [absent + '.md', work], 'check_layout.py: cannot read %s.md' % absent),
                ('no tree', [guide, absent], 'check_layout.py: cannot read the tree %s' % absent),
                ('no table', [bare, work], 'check_layout.py: %s has no layout table' % bare),
            ]
            for name, args, words in rows:
                with self.subTest(name):
                    run = subprocess.run([sys.executable, check_layout.__file__, *args],
                                         capture_output=True, text=True)
                    self.assertEqual(run.returncode, 2, run.stdout + run.stderr)
                    self.assertIn(words, run.stderr)


if __name__ == '__main__':
    unittest.main()
