#!/usr/bin/env python3
"""The pilot's guide's page on a phone, in Debian's headless Chromium,
driven as the preview page's tests drive it (preview_browser.Browser: the
DevTools protocol over a pipe, Python's standard library alone).

  guide_browser.py layout GUIDE.html PICTURES OUT_DIR
  guide_browser.py cases

layout: the guide's page (scripts/guide-html.sh's), with the pictures it
shows taken from PICTURES as the zip lays them beside it (VantrelMFD/NAME),
on a phone: 360x740 CSS pixels at device scale 2.  It fails when the page
is not laid out at the screen's width, when the document scrolls sideways
(document.documentElement.scrollWidth > clientWidth; what sticks out is
named), when the table of contents (nav#contents) is missing, does not
link every level-2 and level-3 heading, or does not stand right after the
opening section (at most one level-2 section before it, a level-2 heading
right after it), or when a table that must fit the screen (the bearings)
scrolls.  It names every table that scrolls inside its frame, and leaves a
screenshot of the first screen and of the contents in OUT_DIR.
cases: the checks on small pages made here, each with one fault planted,
must name it; the page without one passes.

Exit code 0: as expected; 1: it is not, or a picture or Chromium is
missing; 2: the page is missing or the command line is wrong.
"""

import json
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# A phone, as the preview page's layout test takes it (PHONE).
from preview_browser import PHONE, Browser, Failure, fail, shoot  # noqa: E402

# Headings whose section's tables must fit the phone's width unscrolled.
MUST_FIT = ('which-bearing-to-type',)

# Everything the page does wrong on this screen, '' when nothing; WIDTH is
# the screen's width, MUST_FIT the headings' ids.
CHECKS = '''((width, mustFit) => {
  const root = document.documentElement;
  const wrong = [];
  const name = (e) => e.tagName.toLowerCase() + (e.id ? '#' + e.id : '')
      + (e.className && typeof e.className === 'string' ? '.' + e.className.split(' ')[0] : '')
      + ' "' + (e.textContent || e.getAttribute('alt') || '').replace(/\s+/g, ' ').trim().slice(0, 40) + '"';
  if (root.clientWidth !== width)
    wrong.push('the page is laid out ' + root.clientWidth + ' px wide, not at the screen\\'s '
               + width + ' (no viewport meta?)');
  if (root.scrollWidth > root.clientWidth) {
    // The outermost elements reaching past the right edge outside any
    // frame that scrolls or clips them.
    const clipped = (e) => { for (let p = e.parentElement; p && p !== document.body;
                                  p = p.parentElement)
                               if (getComputedStyle(p).overflowX !== 'visible') return true;
                             return false; };
    const out = [];
    for (const e of document.body.querySelectorAll('*')) {
      if (e.getBoundingClientRect().right <= root.clientWidth + 0.5 || clipped(e)) continue;
      if (out.some((o) => o.contains(e))) continue;
      out.push(e);
    }
    wrong.push('the page scrolls sideways: scrollWidth ' + root.scrollWidth + ' > clientWidth '
               + root.clientWidth + '; past the edge: '
               + out.slice(0, 4).map((e) => name(e) + ' to '
                   + Math.round(e.getBoundingClientRect().right)).join(', '));
  }
  const nav = document.querySelector('nav#contents');
  if (!nav) {
    wrong.push('no table of contents (nav#contents)');
  } else {
    const links = [...nav.querySelectorAll('a')].map((a) => a.getAttribute('href'));
    const headings = [...document.querySelectorAll('h2[id], h3[id]')]
        .filter((h) => !nav.contains(h)).map((h) => '#' + h.id);
    const missing = headings.filter((h) => !links.includes(h));
    const stray = links.filter((l) => !headings.includes(l));
    if (missing.length) wrong.push('the contents do not link ' + missing.join(', '));
    if (stray.length) wrong.push('the contents link ' + stray.join(', ') + ', no heading');
    const before = [...document.querySelectorAll('h2')].filter((h) => !nav.contains(h)
        && (h.compareDocumentPosition(nav) & Node.DOCUMENT_POSITION_FOLLOWING));
    if (before.length > 1)
      wrong.push('the contents come after ' + before.length + ' sections, not after the '
                 + 'opening: after ' + before.map((h) => '"' + h.textContent + '"').join(', '));
    const next = nav.nextElementSibling;
    if (next && next.tagName !== 'H2')
      wrong.push('the contents stand inside a section: ' + name(next) + ' follows them');
  }
  for (const id of mustFit) {
    const heading = document.getElementById(id);
    if (!heading) { wrong.push('no section #' + id); continue; }
    for (let e = heading.nextElementSibling; e && e.tagName !== 'H2'; e = e.nextElementSibling)
      for (const table of (e.tagName === 'TABLE' ? [e] : e.querySelectorAll('table')))
        if (table.getBoundingClientRect().width > e.clientWidth + 0.5 || e.scrollWidth > e.clientWidth)
          wrong.push('the table of #' + id + ' is ' + Math.round(table.getBoundingClientRect().width)
                     + ' px wide and scrolls; the screen gives it ' + e.clientWidth);
  }
  return wrong.join('; ');
})'''

# The tables that scroll inside their frames: [[their first heading cell, the
# width they need, the frame's]].
SCROLLING_TABLES = '''[...document.querySelectorAll('.table-frame')]
  .filter((f) => f.scrollWidth > f.clientWidth)
  .map((f) => [f.querySelector('th, td').textContent.trim(), f.scrollWidth, f.clientWidth])'''

IMAGES_LOADED = '[...document.images].every((i) => i.complete)'


def checks(browser, must_fit=MUST_FIT):
    return browser.evaluate('%s(%d, %s)' % (CHECKS, PHONE[0], json.dumps(list(must_fit))))


def test_layout(guide, pictures, work):
    os.makedirs(work, exist_ok=True)
    with open(guide, encoding='utf-8') as f:
        html = f.read()
    # The page and its pictures as the zip lays them out.
    folder = tempfile.mkdtemp(prefix='vantrel-guide-')
    try:
        page = os.path.join(folder, 'VantrelMFD.html')
        shutil.copyfile(guide, page)
        for source in re.findall(r'<img src="VantrelMFD/([^"]+)"', html):
            picture = os.path.join(pictures, source)
            if not os.path.isfile(picture):
                raise Failure('the guide shows %s, which %s lacks (package_pictures renders '
                              'them)' % (source, pictures))
            os.makedirs(os.path.join(folder, 'VantrelMFD'), exist_ok=True)
            shutil.copyfile(picture, os.path.join(folder, 'VantrelMFD', source))
        browser = Browser(*PHONE)
        try:
            browser.open(page, ready=IMAGES_LOADED)
            wrong = checks(browser)
            for heading, needs, has in browser.evaluate(SCROLLING_TABLES):
                print('the table headed "%s" scrolls inside its frame: %d px in %d'
                      % (heading, needs, has))
            shoot(browser, os.path.join(work, 'guide-phone-first-screen.png'))
            browser.evaluate('document.querySelector("nav#contents") && '
                             'document.querySelector("nav#contents").scrollIntoView()')
            shoot(browser, os.path.join(work, 'guide-phone-contents.png'))
            browser.check_errors()
        finally:
            browser.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if wrong:
        fail('%s at %dx%d: %s' % (guide, PHONE[0], PHONE[1], wrong))
    print('%s fits a %dx%d phone: no sideways scroll, the contents after the opening; '
          'screenshots in %s' % (guide, PHONE[0], PHONE[1], work))


# ---- the checks' own cases ----------------------------------------------------

PAGE = '''<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1.0">
<title>a guide</title><style>
body { margin: 0 auto; padding: 1em; font: 16px sans-serif; }
.table-frame { overflow-x: auto; }
code { white-space: pre-wrap; }
</style></head><body>
<h1>A guide</h1>
<p>Install, activate, fly.</p>
<h2 id="opening">Opening</h2>
<p>What to do first.</p>
<nav id="contents"><h2 id="contents-title">Contents</h2><ul>
<li><a href="#opening">Opening</a></li><li><a href="#tables">Tables</a><ul>
<li><a href="#wide">Wide</a></li></ul></li><li><a href="#which-bearing-to-type">Bearings</a></li>
</ul></nav>
<h2 id="tables">Tables</h2>
<div class="table-frame"><table><tr><th>simulator</th><th>Orbiter_NG.cfg</th>
<th>orbiter_ng.exe</th><th>VantrelMFD-0.1-x86.zip</th></tr></table></div>
<h3 id="wide">Wide</h3>
<p>The log says <code>Loading module VantrelMFD (legacy interface)</code> once.</p>
<h2 id="which-bearing-to-type">Bearings</h2>
<div class="table-frame"><table><tr><th>Orbit</th><th>Bearing</th></tr>
<tr><td>51.6</td><td>42.8</td></tr></table></div>
</body></html>'''


def changed(text, old, new):
    assert old in text, old
    return text.replace(old, new, 1)


NAV = PAGE[PAGE.index('<nav'):PAGE.index('</nav>') + len('</nav>')]
WIDE_TABLE = '<div class="table-frame"><table><tr><th>simulator</th>'

# name, the page, the words the checks must say ('' for none)
CASES = [
    ('the page without a fault', PAGE, ''),
    ('a wide table without its frame', changed(PAGE, WIDE_TABLE, '<div><table><tr><th>simulator</th>'),
     'the page scrolls sideways: scrollWidth '),
    ('a code span that does not wrap', changed(PAGE, 'white-space: pre-wrap', 'white-space: pre'),
     'past the edge: code "Loading module VantrelMFD (legacy interf'),
    ('no viewport meta', changed(PAGE, '<meta name="viewport"', '<meta name="none"'),
     'the page is laid out 980 px wide, not at the screen\'s 360'),
    ('no contents', changed(PAGE, NAV, ''), 'no table of contents (nav#contents)'),
    ('the contents a section late',
     changed(changed(PAGE, NAV, ''), '<h2 id="which-bearing', NAV + '<h2 id="which-bearing'),
     'the contents come after 2 sections, not after the opening: after "Opening", "Tables"'),
    ('the contents inside the opening',
     changed(changed(PAGE, NAV, ''), '<p>What to do first.</p>', NAV + '<p>What to do first.</p>'),
     'the contents stand inside a section: p "What to do first." follows them'),
    ('a heading the contents leave out',
     changed(PAGE, '<li><a href="#wide">Wide</a></li>', ''), 'the contents do not link #wide'),
    ('a link to no heading', changed(PAGE, 'href="#wide"', 'href="#narrow"'),
     'the contents link #narrow, no heading'),
    ('a table that must fit, scrolling',
     changed(PAGE, '<th>Orbit</th>', '<th>Orbit</th><th>inclination</th><th>direction</th>'
             '<th>azimuth</th><th>inertial</th>'),
     'the table of #which-bearing-to-type is '),
]


def test_cases():
    folder = tempfile.mkdtemp(prefix='vantrel-guide-cases-')
    failed = []
    browser = Browser(*PHONE)
    try:
        for index, (name, page, words) in enumerate(CASES):
            path = os.path.join(folder, 'case-%d.html' % index)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(page)
            browser.open(path, ready='true')
            wrong = checks(browser)
            if (words == '' and wrong != '') or (words != '' and words not in wrong):
                failed.append('%s: the checks said "%s", not "%s"' % (name, wrong, words))
            else:
                print('%s: %s' % (name, wrong or 'passes'))
    finally:
        browser.close()
        shutil.rmtree(folder, ignore_errors=True)
    if failed:
        fail('\n  '.join(['the checks missed faults:'] + failed))


def main(argv):
    try:
        if len(argv) == 5 and argv[1] == 'layout':
            if not os.path.isfile(argv[2]):
                print('guide_browser.py layout: cannot read %s: build the web preset first'
                      % argv[2], file=sys.stderr)
                return 2
            test_layout(argv[2], argv[3], argv[4])
        elif len(argv) == 2 and argv[1] == 'cases':
            test_cases()
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except Failure as failure:
        print('guide_browser.py %s: %s' % (argv[1], failure), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
