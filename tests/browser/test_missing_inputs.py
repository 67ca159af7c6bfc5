#!/usr/bin/env python3
"""The browser drivers (preview_browser.py, guide_browser.py) on files that
are not there: each stops before Chromium starts, with its exit code for
that, naming itself, the command and the path."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PREVIEW = os.path.join(HERE, 'preview_browser.py')
GUIDE = os.path.join(HERE, 'guide_browser.py')


class MissingInputs(unittest.TestCase):
    def test_each_file_a_command_reads_is_named(self):
        with tempfile.TemporaryDirectory() as work:
            path = lambda name: os.path.join(work, name)  # noqa: E731
            for name, text in (('page.html', '<!DOCTYPE html>'), ('runner', ''),
                               ('guide.html', '<img src="VantrelMFD/north-up.png">')):
                with open(path(name), 'w') as f:
                    f.write(text)
            os.mkdir(path('empty'))  # a folder of scenarios with none in it
            absent = path('absent')
            # the script, its arguments, the exit code, the words
            rows = [
                (PREVIEW, ['sessions', absent], 2,
                 'preview_browser.py sessions: cannot read %s: build the web preset' % absent),
                (PREVIEW, ['flight', path('page.html'), absent], 2,
                 'preview_browser.py flight: cannot read %s: build the native preset' % absent),
                (PREVIEW, ['pixels', path('page.html'), absent, '0'], 2,
                 'preview_browser.py pixels: cannot read %s' % absent),
                (PREVIEW, ['audit', path('page.html'), absent], 2,
                 'preview_browser.py audit: cannot read %s: scripts/setup-debian.sh installs '
                 'axe-core' % absent),
                (PREVIEW, ['scenarios', path('page.html'), path('runner'), work, absent], 2,
                 'preview_browser.py scenarios: cannot read %s: no such scenario' % absent),
                (PREVIEW, ['scenarios', path('page.html'), path('runner'), work,
                           path('empty')], 2,
                 'preview_browser.py scenarios: cannot read %s: no such scenario'
                 % path('empty')),
                (PREVIEW, ['play', path('page.html'), absent, path('out.txt')], 2,
                 'preview_browser.py play: cannot read %s: no such scenario' % absent),
                (GUIDE, ['layout', absent, work, path('out')], 2,
                 'guide_browser.py layout: cannot read %s: build the web preset' % absent),
                (GUIDE, ['layout', path('guide.html'), absent, path('out')], 1,
                 'guide_browser.py layout: the guide shows north-up.png, which %s lacks' % absent),
            ]
            for script, args, code, words in rows:
                with self.subTest(' '.join([os.path.basename(script)] + args[:1])):
                    run = subprocess.run([sys.executable, script, *args], capture_output=True,
                                         text=True, timeout=60)
                    self.assertEqual(run.returncode, code, run.stdout + run.stderr)
                    self.assertIn(words, run.stderr)


if __name__ == '__main__':
    unittest.main()
