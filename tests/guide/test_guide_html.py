#!/usr/bin/env python3
"""scripts/guide-html.sh on small guides: the table of contents stands at
the marker <!-- contents --> (which the page does not keep) or, without
one, right after the first level-2 section; it links every level-2 and
level-3 heading, each level-3 one under its section; and every table sits
in its frame."""

import os
import re
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "guide-html.sh")

GUIDE = """\
# A guide

Install, activate, fly.

## Opening

What to do first.

## Installing

### Unpacking

| a | b |
|---|---|
| 1 | 2 |

## Flying

The end.
"""


def page_of(markdown):
    with tempfile.TemporaryDirectory() as work:
        source, out = os.path.join(work, "g.md"), os.path.join(work, "g.html")
        with open(source, "w", encoding="utf-8") as f:
            f.write(markdown)
        subprocess.run([SCRIPT, out, source], check=True, capture_output=True)
        with open(out, encoding="utf-8") as f:
            body = f.read()
    return body[body.index("<body>"):]


def order(body):
    """The body's headings, the contents and tables, in order: h1 "A
    guide", nav, p "...", table-frame ..."""
    marks = re.findall(r'<(h[123]) id="([^"]*)"|<(nav) id="contents"|<div class="(table-frame)"',
                       body)
    return [m[1] or m[2] or m[3] for m in marks]


class Contents(unittest.TestCase):
    def test_after_the_first_section_without_a_marker(self):
        body = page_of(GUIDE)
        self.assertEqual(order(body), ["a-guide", "opening", "nav", "contents-title",
                                       "installing", "unpacking", "table-frame", "flying"])

    def test_at_the_marker_which_the_page_does_not_keep(self):
        body = page_of(GUIDE.replace("Install, activate, fly.\n",
                                     "Install, activate, fly.\n\n<!-- contents -->\n"))
        self.assertEqual(order(body)[:3], ["a-guide", "nav", "contents-title"])
        self.assertNotIn("<!--", body)

    def test_a_guide_of_one_section_has_them_at_its_end(self):
        body = page_of("# A guide\n\n## Only\n\nText.\n")
        self.assertEqual(order(body), ["a-guide", "only", "nav", "contents-title"])

    def test_every_heading_is_linked_each_under_its_section(self):
        nav = page_of(GUIDE).split('<nav id="contents"', 1)[1].split("</nav>", 1)[0]
        links = re.sub(r"\s+", "", re.sub(r'<h2 id="contents-title">Contents</h2>', "", nav))
        self.assertEqual(links, 'aria-labelledby="contents-title"><ul>'
                         '<li><ahref="#opening">Opening</a></li>'
                         '<li><ahref="#installing">Installing</a><ul>'
                         '<li><ahref="#unpacking">Unpacking</a></li></ul></li>'
                         '<li><ahref="#flying">Flying</a></li></ul>')


if __name__ == "__main__":
    unittest.main()
