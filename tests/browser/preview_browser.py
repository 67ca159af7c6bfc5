#!/usr/bin/env python3
"""The preview page in a real browser: Debian's Chromium, headless, driven
over the DevTools protocol through a pipe (--remote-debugging-pipe: JSON
messages ending in a zero byte, read from fd 3 and written to fd 4), with
Python's standard library alone.

  preview_browser.py flight    PAGE RUNNER [--box released|current] [--flight NAME]
  preview_browser.py pilot     PAGE RUNNER WORK_DIR [--standin TREE PREFIX]
  preview_browser.py sessions  PAGE [WORDS...]
  preview_browser.py layout    PAGE OUT_DIR
  preview_browser.py audit     PAGE AXE
  preview_browser.py names     PAGE VERSION [PAGE...]
  preview_browser.py pixels    PAGE PREVIEW_RUNNER FRAME,FRAME,... [--flight NAME]
  preview_browser.py scenarios PAGE RUNNER WORK_DIR SCENARIO_OR_FOLDER...
  preview_browser.py play      PAGE SCENARIO OUT [--box released|current]
  preview_browser.py screenshot PAGE OUT.png

--flight NAME names the built-in flight the page flies (the runners fly it
too, by that name): the showcase ascent.

flight: the page flies its whole built-in flight through its own flight,
every frame drawn on its canvas, as fast as it goes; its transcript's digest
of every frame must be the digest of the same frame of the native recording
host's transcript (RUNNER is vantrel_scenario_runner), and a difference
names the frame.  It prints the page's size, the time from opening it to its
first frame and the time of a redraw.
sessions: pilots' sessions, each on the page afresh, with real mouse and key
events (held keys auto-repeat): a table of steps and of what the page must
show after them (SESSIONS); with WORDS, only the sessions whose names hold
one of them.
layout: on phones (320x568 and 360x740 CSS pixels upright, 740x360 on
their side, at scale 2, touched), at 200 % zoom of a 1280x800 window
(640x400 at scale 2) and on a 1920x1080 screen, at every display size: no
sideways scroll, the display and the frame's buttons in the viewport, every
control at least 24x24 (with the menu, the box and the dialog open too), each
button's caption by its own button; while the ascent flies, the display,
Fly/Stop, Pause, the slider and the clock on the screen together.
Screenshots of each, with the box open, and flying, into OUT_DIR.
audit: axe-core (AXE: its axe.min.js, read from disk and put into the page)
audits the page as it opens, with the menu, either box open, as the
released hosts' box flashes a refusal, flying and paused, and on a phone
360 px wide (as it opens, with the box, flying); a violation fails, and so
does a missing AXE.
names: each page shows VERSION and links the pilot's guide at a file that
is there.
pilot: a pilot types a pitch that is no number (refused in place, the
display unchanged), clicks TAR, types 400 and Enter (refused: the box stays
and flashes), types 75 and Enter, clicks DSP twice, presses D (nothing) and
Shift+D, and opens and closes the menu; the commands the page played must
be those, and the page's transcript the native runner's of the same
commands (and, with --standin, the shipped DLL's under Wine).  Then, in the
current builds' box, a refused entry closes it.
pixels: at each display size, the canvas of each frame of the flight, shown
through the page's time slider, must hold exactly the rasteriser's pixels
of that frame natively (PREVIEW_RUNNER is vantrel_preview_runner).
scenarios: each scenario (a folder: every one in it) played in the page
gives the native runner's transcript and exit code, and that exit code is
0: the scenario's expectations hold.
play: a scenario's transcript in the page, into OUT.
screenshot: the page as it opens, with the ascent shown at 40 s (30 s after
lift-off), in Heading Up with the marker straight above the centre, just
right of the target line.

Exit code 0: as expected; 1: it is not; 2: the command line is wrong, or a
file it reads (the page, a runner, AXE, a scenario) is missing, named with
the path.
"""

import base64
import json
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

FNV_START = 0xcbf29ce484222325
FNV_PRIME = 0x100000001b3
MASK = (1 << 64) - 1
SIZES = ((256, 256), (300, 200), (512, 400))


class Failure(Exception):
    pass


def fail(message):
    raise Failure(message)


def find_chromium():
    for name in ('chromium', 'chromium-browser'):
        path = shutil.which(name)
        if path:
            return path
    raise Failure('chromium is not installed: scripts/setup-debian.sh')


class Browser:
    """One headless Chromium with a fresh profile, one page attached."""

    def __init__(self, width=1180, height=820, scale=1, mobile=False):
        self.profile = tempfile.mkdtemp(prefix='vantrel-chromium-')
        commands_read, commands_write = os.pipe()
        answers_read, answers_write = os.pipe()
        args = [find_chromium(), '--headless', '--disable-gpu',
                '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--user-data-dir=' + self.profile,
                '--remote-debugging-pipe', '--window-size=%d,%d' % (width, height),
                '--hide-scrollbars', 'about:blank']
        if os.geteuid() == 0:
            args.append('--no-sandbox')
        # Chromium reads the commands on fd 3 and writes on fd 4 (bash: dash
        # takes no descriptor above 9, which a second browser's pipes reach).
        wrapper = 'exec "$@" 3<&%d 4>&%d' % (commands_read, answers_write)
        self.log = open(os.path.join(self.profile, 'chromium.log'), 'w+b')
        self.process = subprocess.Popen(['bash', '-c', wrapper, 'bash'] + args,
                                        pass_fds=(commands_read, answers_write),
                                        stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        os.close(commands_read)
        os.close(answers_write)
        self.commands = commands_write
        self.answers = answers_read
        self.pending = b''
        self.next_id = 0
        self.events = []
        self.errors = []
        self.session = None
        targets = self.send('Target.getTargets')['targetInfos']
        page = [t for t in targets if t['type'] == 'page']
        if not page:
            fail('chromium opened no page')
        self.session = self.send('Target.attachToTarget',
                                 {'targetId': page[0]['targetId'], 'flatten': True},
                                 browser=True)['sessionId']
        self.send('Page.enable')
        self.send('Runtime.enable')
        self.send('Emulation.setDeviceMetricsOverride',
                  {'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': mobile})
        # A phone takes touches; a desktop's window a mouse.
        self.touch = mobile
        if mobile:
            self.send('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 1})
        self.points = {}
        self.animation_rate = 1

    def close(self):
        try:
            self.send('Browser.close', browser=True, timeout=10)
        except Failure:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.commands)
        os.close(self.answers)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def read_message(self, deadline):
        while b'\0' not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0:
                fail('chromium did not answer in time')
            ready, _, _ = select.select([self.answers], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.answers, 1 << 20)
            if not chunk:
                self.log.seek(0)
                fail('chromium went away: ' + self.log.read().decode(errors='replace')[-2000:])
            self.pending += chunk
        message, self.pending = self.pending.split(b'\0', 1)
        return json.loads(message)

    def note_event(self, message):
        method = message.get('method', '')
        params = message.get('params', {})
        if method == 'Runtime.exceptionThrown':
            details = params.get('exceptionDetails', {})
            self.errors.append(details.get('exception', {}).get('description')
                               or details.get('text', 'an exception'))
        elif method == 'Runtime.consoleAPICalled' and params.get('type') in ('error', 'warning'):
            self.errors.append(' '.join(str(a.get('value', a.get('description', '')))
                                        for a in params.get('args', [])))
        self.events.append(message)

    def send(self, method, params=None, browser=False, timeout=120):
        self.next_id += 1
        message = {'id': self.next_id, 'method': method, 'params': params or {}}
        if self.session and not browser:
            message['sessionId'] = self.session
        data = json.dumps(message).encode() + b'\0'
        while data:
            data = data[os.write(self.commands, data):]
        deadline = time.monotonic() + timeout
        while True:
            answer = self.read_message(deadline)
            if answer.get('id') == self.next_id:
                if 'error' in answer:
                    fail('%s: %s' % (method, answer['error'].get('message')))
                return answer.get('result', {})
            self.note_event(answer)

    def wait_event(self, method, timeout=60):
        deadline = time.monotonic() + timeout
        for i, event in enumerate(self.events):
            if event.get('method') == method:
                del self.events[i]
                return event
        while True:
            message = self.read_message(deadline)
            if message.get('method') == method:
                return message
            self.note_event(message)

    def evaluate(self, expression, timeout=300):
        result = self.send('Runtime.evaluate',
                           {'expression': expression, 'returnByValue': True,
                            'awaitPromise': True}, timeout=timeout)
        if 'exceptionDetails' in result:
            details = result['exceptionDetails']
            fail('%s: %s' % (expression[:80], details.get('exception', {}).get(
                'description', details.get('text'))))
        return result['result'].get('value')

    def open(self, page, ready='!!(window.vantrelPreview && window.vantrelPreview.ready)'):
        """The page loaded, and ready (JavaScript) true: by default the
        preview page has started."""
        if not os.path.isfile(page):
            raise Failure('%s is missing: build the web preset first '
                          '(cmake --preset web && cmake --build --preset web)' % page)
        self.send('Page.navigate', {'url': 'file://' + os.path.abspath(page)})
        self.wait_event('Page.loadEventFired')
        deadline = time.monotonic() + 60
        while not self.evaluate(ready):
            if time.monotonic() > deadline:
                fail('the page did not start: %s' % self.errors)
            time.sleep(0.05)
        self.check_errors()

    def check_errors(self):
        if self.errors:
            fail('the page reported: %s' % '; '.join(self.errors))

    def centre(self, selector):
        """The element's centre in the viewport, scrolled into it first as a
        pilot scrolls to what he clicks."""
        box = self.evaluate('(() => { const e = document.querySelector(%s);'
                            ' e.scrollIntoView({block: "nearest", inline: "nearest"});'
                            ' const r = e.getBoundingClientRect(); return [r.x + r.width / 2, '
                            'r.y + r.height / 2, r.width, innerWidth, innerHeight]; })()'
                            % json.dumps(selector))
        if not box or box[2] == 0:
            fail('%s is not on the page' % selector)
        if not (0 <= box[0] < box[3] and 0 <= box[1] < box[4]):
            fail('%s cannot be brought into the viewport' % selector)
        return box[0], box[1]

    def spot(self, where):
        """A point in the viewport: an element's centre (a selector), a
        point of it ((selector, fx, fy), fractions of its box from its
        top left), or a point kept before (('at', NAME))."""
        if isinstance(where, str):
            return self.centre(where)
        if where[0] == 'at':
            return self.points[where[1]]
        selector, fx, fy = where
        self.centre(selector)
        box = self.evaluate('(() => { const r = document.querySelector(%s).getBoundingClientRect();'
                            ' return [r.x, r.y, r.width, r.height]; })()' % json.dumps(selector))
        return box[0] + box[2] * fx, box[1] + box[3] * fy

    def click(self, where, button='left'):
        self.mouse(where, ('mousePressed', 'mouseReleased'), button)

    # The buttons held down while the mouse moves, by the button pressed.
    BUTTONS = {'left': 1, 'right': 2, 'none': 0}

    def mouse(self, where, kinds, button='left'):
        x, y = self.spot(where)
        for kind in kinds:
            held = self.BUTTONS[button] if kind == 'mousePressed' else 0
            self.send('Input.dispatchMouseEvent', {'type': kind, 'x': x, 'y': y, 'button': button,
                                                   'buttons': held, 'clickCount': 1})

    def move(self, where, button):
        """The mouse moved there with that button held ('none': none)."""
        x, y = self.spot(where)
        self.send('Input.dispatchMouseEvent', {'type': 'mouseMoved', 'x': x, 'y': y,
                                               'button': button, 'buttons': self.BUTTONS[button]})

    def tap(self, where):
        """A finger's tap: touched and lifted at once."""
        x, y = self.spot(where)
        self.send('Input.dispatchTouchEvent', {'type': 'touchStart',
                                               'touchPoints': [{'x': x, 'y': y}]})
        self.send('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def animations(self, rate):
        """The page's animations at rate (0: held still), until set again;
        the rate outlives a new page."""
        self.send('Animation.enable')
        self.send('Animation.setPlaybackRate', {'playbackRate': rate})
        self.animation_rate = rate

    def accessible(self, selector):
        """The element's accessible name and description, as Chromium
        computes them for assistive technology."""
        found = self.send('Runtime.evaluate', {'expression': 'document.querySelector(%s)'
                                               % json.dumps(selector)})['result']
        if 'objectId' not in found:
            fail('%s is not on the page' % selector)
        nodes = self.send('Accessibility.getPartialAXTree',
                          {'objectId': found['objectId'], 'fetchRelatives': False})['nodes']
        node = nodes[0] if nodes else {}
        return {'name': node.get('name', {}).get('value', ''),
                'description': node.get('description', {}).get('value', '')}

    KEYS = {'Enter': (13, '\r'), 'Backspace': (8, ''), 'Escape': (27, ''), 'Tab': (9, ''),
            ' ': (32, ' '), 'ArrowRight': (39, ''), 'Shift': (16, ''),
            '`': (192, '`'), '~': (192, '~')}

    def press(self, key, code=None, shift=False, repeats=0):
        """The key pressed, held for `repeats` auto-repeats, and let go;
        with Shift, as a keyboard sends it: Shift goes down first and up
        last."""
        virtual, typed = self.KEYS[key] if key in self.KEYS else (ord(key.upper()), key)
        shift_key = {'key': 'Shift', 'code': 'ShiftLeft', 'windowsVirtualKeyCode': 16,
                     'modifiers': 8}
        if shift:
            self.send('Input.dispatchKeyEvent', dict(shift_key, type='rawKeyDown'))
        down = {'type': 'keyDown' if typed else 'rawKeyDown', 'key': key,
                'code': code or key, 'windowsVirtualKeyCode': virtual,
                'modifiers': 8 if shift or key == 'Shift' else 0}
        if typed:
            down['text'] = typed
        self.send('Input.dispatchKeyEvent', down)
        for _ in range(repeats):
            self.send('Input.dispatchKeyEvent', dict(down, autoRepeat=True))
        self.send('Input.dispatchKeyEvent', {'type': 'keyUp', 'key': key, 'code': code or key,
                                             'windowsVirtualKeyCode': virtual,
                                             'modifiers': 8 if shift else 0})
        if shift:
            self.send('Input.dispatchKeyEvent', dict(shift_key, type='keyUp', modifiers=0))

    def type(self, text):
        for ch in text:
            code = 'Digit' + ch if ch.isdigit() else 'Key' + ch.upper()
            self.press(ch, code)


def fnv(digest, data):
    for byte in data:
        digest = ((digest ^ byte) * FNV_PRIME) & MASK
    return digest


def frame_digests(transcript):
    """What comes before the first "@ frame" line, and each frame's lines."""
    digests = [FNV_START]
    for line in transcript.split(b'\n')[:-1]:
        if line.startswith(b'@ frame '):
            digests.append(FNV_START)
        digests[-1] = fnv(digests[-1], line + b'\n')
    return ['%016x' % d for d in digests]


def run(command, **kwargs):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)
    return result.returncode, result.stdout, result.stderr


def need_tool(path, preset):
    if not os.path.isfile(path):
        raise Failure('%s is missing: build the %s preset first' % (path, preset))


def test_flight(browser, page, runner, box, flight):
    code, transcript, errors = run([runner, '--flight', flight, '--box', box])
    if code != 0:
        fail('the native runner exited with %d: %s' % (code, errors.decode()))
    expected = frame_digests(transcript)
    browser.evaluate("document.querySelector('input[name=box][value=%s]').click()" % box)
    flown = browser.evaluate('vantrelPreview.flyWhole(256, 256)', timeout=600)
    browser.check_errors()
    got = flown['digests']
    if flown['frames'] != len(expected) - 1:
        fail('the page flew %d frames, the native build %d' % (flown['frames'], len(expected) - 1))
    for index, (ours, theirs) in enumerate(zip(got, expected)):
        if ours != theirs:
            where = 'before the first frame' if index == 0 else 'frame %d' % (index - 1)
            fail('the page and the native build differ first at %s' % where)
    if len(got) != len(expected):
        fail('the page wrote %d frames, the native build %d' % (len(got) - 1, len(expected) - 1))
    first = browser.evaluate('vantrelPreview.firstFrameMilliseconds()')
    redraw = flown['redrawMilliseconds'] / flown['redraws']
    frame = flown['milliseconds'] / flown['frames']
    print('%s box: the page flew the %d frames as the native build did, call for call'
          % (box, flown['frames']))
    print('page: %d bytes; first frame %.0f ms after opening; a redraw (Update and the '
          'rasteriser) %.3f ms on average over %d; a frame of the flight with the canvas '
          '%.3f ms' % (os.path.getsize(page), first, redraw, flown['redraws'], frame))


PILOT = ['button mfd 0 1', 'redraw mfd', 'enter "400"', 'redraw mfd', 'enter "75"', 'redraw mfd',
         'button mfd 1 1', 'redraw mfd', 'button mfd 1 1', 'redraw mfd', 'key mfd 0x20', 'redraw mfd']


def wine_environment(source_dir, prefix):
    environment = dict(os.environ)
    with open(os.path.join(source_dir, 'cmake', 'wine.env')) as settings:
        for line in settings:
            if line[:1].isupper() and '=' in line:
                key, value = line.strip().split('=', 1)
                environment[key] = value
    environment.update({'WINEPREFIX': os.path.abspath(prefix), 'WINEARCH': 'win32'})
    return environment


def compare(name_a, a, name_b, b):
    lines_a = a.decode(errors='replace').split('\n')
    lines_b = b.decode(errors='replace').split('\n')
    for number, (one, other) in enumerate(zip(lines_a, lines_b), 1):
        if one != other:
            fail('%s differs from %s first at line %d:\n  %s: %r\n  %s: %r'
                 % (name_b, name_a, number, name_a, one, name_b, other))
    if len(lines_a) != len(lines_b):
        fail('%s has %d lines, %s %d' % (name_a, len(lines_a), name_b, len(lines_b)))


def native_menu(runner, work):
    """The button menu's texts as the native build's module answers them."""
    os.makedirs(work, exist_ok=True)
    script = os.path.join(work, 'menu.scn')
    with open(script, 'w') as out:
        out.write('load\nopen mfd 256 256\nmenu mfd\nclose mfd\nunload\n')
    code, transcript, errors = run([runner, script])
    if code != 0:
        fail('the native runner exited with %d on the menu: %s' % (code, errors.decode()))
    records = re.findall(rb'^<   menu\[\d+\]=(.*),"[^"]*"$', transcript, re.M)
    texts = [text.decode() for record in records for text in re.findall(rb'"([^"]*)"', record)]
    if not texts:
        fail('the native runner answered no menu:\n%s' % transcript.decode(errors='replace'))
    return texts


def test_pilot(browser, page, runner, work, standin):
    browser.evaluate("document.querySelector('input[name=box][value=released]').click()")
    opened = browser.evaluate('vantrelPreview.session().script')
    before = browser.evaluate('vantrelPreview.canvasDigest()')
    browser.click('#field-pitch')
    browser.evaluate("document.querySelector('#field-pitch').select()")
    browser.type('9o')
    browser.press('Enter')
    problem = browser.evaluate("document.querySelector('#problem-pitch').textContent")
    if (problem != 'not a number' or browser.evaluate('vantrelPreview.canvasDigest()') != before
            or browser.evaluate('vantrelPreview.session().script') != opened):
        fail('a pitch of 9o should be refused in place (%r) and change nothing' % problem)
    browser.click('#left .mfd-button[data-index="0"]')
    box = browser.evaluate('vantrelPreview.box()')
    if not (box['open'] and box['shown'] and box['title'] == 'Set Target Bearing'):
        fail('TAR did not open the released hosts\' box: %s' % box)
    browser.type('400')
    browser.press('Enter')
    box = browser.evaluate('vantrelPreview.box()')
    if not (box['open'] and box['shown'] and box['field'] == '400' and box['flashing']
            and box['beep']):
        fail('a refused 400 should leave the box open, flashing, with its text: %s' % box)
    for _ in range(3):
        browser.press('Backspace')
    browser.type('75')
    browser.press('Enter')
    box = browser.evaluate('vantrelPreview.box()')
    if box['open'] or box['shown']:
        fail('75 should close the box: %s' % box)
    browser.click('#left .mfd-button[data-index="1"]')
    browser.click('#left .mfd-button[data-index="1"]')
    # Keys reach the display with Shift only; Shift+` shows the menu.
    browser.click('#display')
    browser.press('d', 'KeyD')
    browser.press('D', 'KeyD', shift=True)
    browser.press('`', 'Backquote', shift=True)
    menu = browser.evaluate("document.querySelector('#menu').hidden ? null : "
                            "document.querySelector('#menu-items').textContent")
    missing = [line for line in native_menu(runner, work) if line not in (menu or '')]
    if not menu or missing:
        fail('Shift+` should show the menu from ButtonMenu: %r lacks %r' % (menu, missing))
    browser.click('#mnu')
    if not browser.evaluate("document.querySelector('#menu').hidden"):
        fail('MNU should close the menu')
    browser.check_errors()
    session = browser.evaluate('vantrelPreview.finish()')
    played = session['script'][len(opened):].strip().split('\n')[:-2]
    if played != PILOT or not session['script'].endswith('close mfd\nunload\n'):
        fail('the page played %s, not %s' % (played, PILOT))
    transcript = session['transcript'].encode('latin-1')
    for line in (b'TextOutA(5,160,"Target:   0.00",14)', b'+ beep: the box stays open',
                 b'TextOutA(5,160,"Target:   75.00",15)', b'"Mode: Heading Up"'):
        if line not in transcript:
            fail('the page\'s transcript lacks %s' % line.decode())
    os.makedirs(work, exist_ok=True)
    script = os.path.join(work, 'pilot.scn')
    with open(script, 'w') as out:
        out.write('# What the pilot did on the page, as the page played it.\n' + session['script'])
    with open(os.path.join(work, 'pilot.page.txt'), 'wb') as out:
        out.write(transcript)
    code, native, errors = run([runner, script])
    if code != 0:
        fail('the native runner exited with %d: %s' % (code, errors.decode()))
    with open(os.path.join(work, 'pilot.native.txt'), 'wb') as out:
        out.write(native)
    compare('the native build', native, 'the page', transcript)
    print('the pilot\'s session on the page (%s) played as on the native build'
          % ', '.join(PILOT[::2]))
    if standin:
        tree, prefix = os.path.abspath(standin[0]), standin[1]
        out = os.path.abspath(os.path.join(work, 'pilot.dll.txt'))
        script = os.path.abspath(script)
        need_tool(os.path.join(tree, 'Orbiter.exe'), 'win32')
        source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        # Its output goes to a file: the wineserver it may start keeps what it
        # is given open while other runs in the prefix keep it alive, and a
        # pipe would wait for them.
        said = os.path.abspath(os.path.join(work, 'pilot.dll.said.txt'))
        with open(said, 'wb') as output:
            code = subprocess.run(['wine', os.path.join(tree, 'Orbiter.exe'), '--dll',
                                   os.path.join(tree, 'VantrelMFD.dll'), '--out', out, script],
                                  cwd=tree, env=wine_environment(source, prefix),
                                  stdin=subprocess.DEVNULL, stdout=output,
                                  stderr=subprocess.STDOUT).returncode
        if code != 0:
            with open(said, 'rb') as output:
                fail('the stand-in exited with %d: %s'
                     % (code, output.read().decode(errors='replace')))
        with open(out, 'rb') as dll:
            compare('the 32-bit DLL under Wine', dll.read(), 'the page', transcript)
        print('and the same as the shipped 32-bit DLL under Wine')
    # The current builds' dialog closes whatever the module answers.
    browser.evaluate("document.querySelector('input[name=box][value=current]').click()")
    browser.click('#display')
    browser.press('T', 'KeyT', shift=True)
    box = browser.evaluate('vantrelPreview.box()')
    if not (box['open'] and box['shown'] and not box['released']):
        fail('Shift+T should open the current builds\' dialog: %s' % box)
    browser.type('400')
    browser.press('Enter')
    box = browser.evaluate('vantrelPreview.box()')
    if box['open'] or box['shown']:
        fail('the current builds\' dialog should close on a refused entry: %s' % box)
    browser.check_errors()


def test_pixels(browser, page, preview_runner, frames, flight):
    for width, height in SIZES:
        size = '%dx%d' % (width, height)
        code, native, errors = run([preview_runner, '--flight', flight, '--size', size, '--box',
                                    'released', '--frame-digests', frames])
        if code != 0:
            fail('the preview runner exited with %d: %s' % (code, errors.decode()))
        browser.evaluate("document.querySelector('input[name=box][value=released]').click()")
        browser.evaluate("document.querySelector('input[name=size][value=\"%s\"]').click()"
                         % size)
        for line in native.decode().strip().split('\n'):
            _, frame, native_size, digest = line.split()
            shown = browser.evaluate('vantrelPreview.showFrame(%s)' % frame)
            got = '%dx%d' % (shown['width'], shown['height'])
            if shown['frame'] != int(frame) or got != native_size or shown['digest'] != digest:
                fail('frame %s at %s: the canvas holds %s %s, the rasteriser drew %s %s'
                     % (frame, size, got, shown['digest'], native_size, digest))
        browser.evaluate('vantrelPreview.stopFlight()')
        browser.check_errors()
        print('%s: the canvas holds the rasteriser\'s pixels of frames %s' % (size, frames))


def test_scenarios(browser, page, runner, work, scenarios):
    os.makedirs(work, exist_ok=True)
    for scenario in scenarios:
        name = os.path.splitext(os.path.basename(scenario))[0]
        code, native, _ = run([runner, scenario])
        with open(scenario, encoding='latin-1') as text:
            played = browser.evaluate('vantrelPreview.play(%s, false)' % json.dumps(text.read()),
                                      timeout=600)
        transcript = played['transcript'].encode('latin-1')
        with open(os.path.join(work, name + '.page.txt'), 'wb') as out:
            out.write(transcript)
        if played['exit'] != code:
            fail('%s: the page exited with %d, the native runner with %d'
                 % (name, played['exit'], code))
        # Builds that agree can all be wrong: the scenario's expectations
        # must hold too.
        if code != 0:
            problems = [line for line in transcript.decode('latin-1').split('\n')
                        if line.startswith('! ')]
            fail('%s: the page and the native runner exited with %d:\n%s'
                 % (name, code, '\n'.join(problems)))
        compare(name + ' on the native build', native, name + ' on the page', transcript)
        print('%s: the same on the page' % name)
    browser.check_errors()


def scenarios_of(given):
    """A scenario file as it is; a folder, every scenario in it (an empty
    folder stays itself, to be named as no scenario)."""
    if not os.path.isdir(given):
        return [given]
    found = sorted(os.path.join(given, name) for name in os.listdir(given)
                   if name.endswith('.scn'))
    return found or [given]


def play_one(browser, page, scenario, out, box):
    with open(scenario, encoding='latin-1') as text:
        played = browser.evaluate('vantrelPreview.play(%s, %s)'
                                  % (json.dumps(text.read()), 'true' if box == 'released'
                                     else 'false'), timeout=600)
    with open(out, 'wb') as transcript:
        transcript.write(played['transcript'].encode('latin-1'))
    browser.check_errors()
    if played['exit'] != 0:
        fail('the page exited with %d playing %s' % (played['exit'], scenario))


def screenshot(browser, page, out):
    browser.evaluate('vantrelPreview.showFrame(1000)')
    width, height = browser.evaluate(
        '(() => { const r = document.querySelector("main").getBoundingClientRect();'
        ' return [Math.min(innerWidth, Math.ceil(r.right) + 12), Math.ceil(r.bottom) + 12]; })()')
    shot = browser.send('Page.captureScreenshot',
                        {'format': 'png', 'captureBeyondViewport': True,
                         'clip': {'x': 0, 'y': 0, 'width': width, 'height': height, 'scale': 1}})
    with open(out, 'wb') as picture:
        picture.write(base64.b64decode(shot['data']))
    browser.check_errors()
    print('%s: %d bytes' % (out, os.path.getsize(out)))



# ---- pilots' sessions with real input events -------------------------------
#
# Each session opens the page afresh, plays its steps and then asks the page
# a question in JavaScript whose answer is '' when the page did right, or
# what went wrong.  Steps:
#   ('click', WHERE)                 a mouse click at the element's centre
#                                    (WHERE: a SELECTOR; (SELECTOR, FX, FY), a
#                                    point of its box, FX and FY its fractions
#                                    from the top left; ('at', NAME), a point
#                                    kept by mark)
#   ('press', WHERE[, BUTTON])       a mouse button ('left', 'right') pressed
#                                    there, not let go
#   ('release', WHERE[, BUTTON])     and let go
#   ('move', WHERE, BUTTON)          the mouse moved there, BUTTON held
#                                    ('none': no button, as when the button
#                                    was let go outside the window)
#   ('tap', WHERE)                   a finger's tap (a phone's windows)
#   ('mark', NAME, SELECTOR)         the element's centre kept as NAME
#   ('accessible', NAME, SELECTOR)   the element's accessible name and
#                                    description, as Chromium gives them to a
#                                    screen reader, kept as window[NAME]
#   ('animations', RATE)             the page's animations at RATE (0: held
#                                    still where they are)
#   ('key', KEY, CODE, SHIFT[, N])   a key pressed (held for N auto-repeats)
#   ('type', TEXT)                   digits and letters typed
#   ('focus', SELECTOR)              the focus put there, as Tab would
#   ('wait', SECONDS)                the ascent flies on meanwhile
#   ('until', JS, SECONDS, WHAT)     waits, at most SECONDS, until JS is true
#   ('keep', NAME, JS)               JS's value kept as the page's window[NAME]
#   ('slow loads',)                  first: every other instance of the module
#                                    takes 300 ms longer to load, as one can on
#                                    a loaded machine
# A session may give its window: (width, height, device scale[, a phone's]).

SETTLED = 'vantrelPreview.settled()'
BOX = 'vantrelPreview.box()'
SAYS = 'vantrelPreview.readouts()'
NAMED = ('(() => { const e = document.activeElement;'
         ' return e.getAttribute("aria-label") || e.textContent; })()')
FLYING = 'vantrelPreview.settled().then((s) => s.playing && s.frame > 0)'


def js_check(*pairs):
    """A check of (condition, what is wrong otherwise) pairs, in order."""
    return '(async () => { const s = await %s; const b = %s; const says = %s; %s return ""; })()' % (
        SETTLED, BOX, SAYS, ' '.join('if (!(%s)) return %s + " | " + JSON.stringify({s, b, says});'
                                     % (condition, json.dumps(wrong)) for condition, wrong in pairs))


def in_view(selector):
    """True when the element stands wholly between the viewport's top and bottom."""
    return ('(() => { const r = document.querySelector("%s").getBoundingClientRect();'
            ' return r.top >= 0 && r.bottom <= innerHeight; })()' % selector)


# The box open, and it and the display within the viewport.
BOX_AND_DISPLAY_IN_VIEW = js_check(('b.shown', 'the box did not open'),
                                   (in_view('#released-box'), 'the box is out of view'),
                                   (in_view('#display'), 'the display is out of view'))


TAR = '#left .mfd-button[data-index="0"]'
DSP = '#left .mfd-button[data-index="1"]'


# The flight goes on: playing, Pause offered, and the clock a second on
# from the frame kept as window.before.
FLIES_ON = js_check(('s.flying && s.playing', 'the flight is not playing'),
                    ('document.querySelector("#pause").textContent === "Pause"',
                     'Pause is not offered'),
                    ('s.frame > window.before.frame + s.rate / 2', 'the clock stood still'))

# The ascent started, and flying.
START_FLYING = [('click', '#fly'), ('until', FLYING, 30, 'the ascent to fly')]
# The ascent flown two seconds in: the flight's pilot typing into its box.
TWO_SECONDS_FLOWN = ('until', 'vantrelPreview.settled().then((s) => s.frame >= 2 * s.rate)', 30,
                     'two seconds of the ascent')


PHONE = (360, 740, 2, True)

# The lines the module drew last, from the page's transcript: the Target
# line's band on the canvas (from its top to the next line's) must not lie
# under the current builds' dialog.
TARGET_LINE_SHOWN = '''(() => {
  const drawn = [...vantrelPreview.session().transcript.matchAll(/TextOutA\\((-?\\d+),(-?\\d+),"([^"]*)"/g)];
  let at = -1;
  for (let i = 0; i < drawn.length; ++i) if (drawn[i][3].startsWith('Target:')) at = i;
  if (at < 0 || at + 1 >= drawn.length) return 'the display drew no Target line';
  const canvas = document.querySelector('#display');
  const shown = canvas.getBoundingClientRect();
  const scale = shown.height / canvas.height;
  const top = shown.top + Number(drawn[at][2]) * scale;
  const bottom = shown.top + Number(drawn[at + 1][2]) * scale;
  const dialog = document.querySelector('#current-box');
  if (dialog.hidden) return 'the dialog did not open';
  const d = dialog.getBoundingClientRect();
  if (d.bottom > top && d.top < bottom && d.right > shown.left && d.left < shown.right)
    return 'the dialog (' + Math.round(d.top) + ' to ' + Math.round(d.bottom) +
        ') covers the Target line (' + Math.round(top) + ' to ' + Math.round(bottom) + ')';
  if (top < 0 || bottom > innerHeight) return 'the Target line is out of view';
  return '';
})()'''

def rect(selector):
    return ('(() => { const r = document.querySelector(%s).getBoundingClientRect();'
            ' return [r.x, r.y, r.width, r.height].map(Math.round).join(); })()'
            % json.dumps(selector))


# WCAG's contrast of the refusal's words against the box, as it flashes.
BEEP_CONTRAST = '''(() => {
  const channels = (colour) => colour.match(/[\\d.]+/g).slice(0, 3).map(Number);
  const luminance = (colour) => {
    const [r, g, b] = channels(colour).map((v) => {
      v /= 255;
      return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const box = document.querySelector('#released-box');
  const beep = document.querySelector('#beep');
  if (!box.classList.contains('refused') || !beep.textContent) return 'the box did not flash';
  const words = luminance(getComputedStyle(beep).color);
  const under = luminance(getComputedStyle(box).backgroundColor);
  const ratio = (Math.max(words, under) + 0.05) / (Math.min(words, under) + 0.05);
  return ratio >= 4.5 ? '' : 'the refusal reads ' + ratio.toFixed(2) + ':1 on the flash (' +
      getComputedStyle(beep).color + ' on ' + getComputedStyle(box).backgroundColor + ')';
})()'''

# Each vessel field and the words of its unit its name must hold.
FIELD_UNITS = (('heading', 'degrees'), ('pitch', 'degrees'), ('bank', 'degrees'),
               ('lat', 'degrees'), ('lon', 'degrees'), ('altitude', 'metres'),
               ('vspeed', 'metres per second'))


def size_radio(size):
    return 'input[name=size][value="%s"]' % size


def box_radio(box):
    return 'input[name=box][value=%s]' % box


# Wraps the module's factory (the page's global createVantrelPreview) as the
# page defines it.
SLOW_LOADS = '''(() => {
  let real = null, calls = 0;
  Object.defineProperty(window, 'createVantrelPreview', {configurable: true,
    get() {
      return real && function () {
        const late = ++calls % 2 === 0 ? 300 : 0;
        return real().then((m) => new Promise((done) => setTimeout(() => done(m), late)));
      };
    },
    set(factory) { real = factory; }});
})();'''

SESSIONS = [
    ('a size and Fly clicked at once, the module slow to load: the ascent flies at that size',
     None,
     [('slow loads',), ('click', size_radio('300x200')), ('click', '#fly'),
      ('until', FLYING, 30, 'the flight to go on'),
      ('wait', 1.0), ('click', '#pause')],
     js_check(('s.flying && !s.playing', 'the ascent does not fly'),
               ('document.querySelector("#display").width === 300', 'not at 300x200'),
               # The display's pitch is the flight's at the frame shown.
               ('says.includes("Pitch:    " + document.querySelector("#field-pitch").value)',
                'the display is not the flight\'s'))),
    ('a new size while the ascent flies: the flight goes on at that size',
     None,
     [('click', '#fly'), ('wait', 1.0), ('keep', 'before', 'vantrelPreview.settled()'),
      ('click', size_radio('512x400')), ('wait', 1.0)],
     js_check(('s.flying && s.playing', 'the flight stopped'),
               ('s.frame > window.before.frame + s.rate / 2', 'the clock did not go on'),
               ('document.querySelector("#display").width === 512', 'not at 512x400'),
               ('document.querySelector("#pause").textContent === "Pause"', 'Pause is not shown'))),
    ('a box after a refused one opens unflashed',
     None,
     [('click', TAR), ('type', '400'), ('key', 'Enter', 'Enter', False)] +
     [('key', 'Backspace', 'Backspace', False)] * 3 +
     [('type', '75'), ('key', 'Enter', 'Enter', False), ('click', TAR)],
     js_check(('b.open && b.shown', 'TAR did not open the box again'),
               ('!b.flashing', 'the new box opened red, as refused'))),
    ('the current builds\' dialog keeps the keyboard after a click on the display: digits, then Enter',
     None,
     [('click', box_radio('current')), ('click', TAR), ('type', '12'), ('click', '#display'),
      ('type', '3'), ('key', 'Enter', 'Enter', False)],
     js_check(('!b.open', 'Enter did not reach the box'),
               ('says.includes("Target:   123.00")', 'the box lost the digit typed after the click'))),
    ('the box keeps the keyboard after a click elsewhere: Esc closes it, Shift+D types into it',
     None,
     [('click', TAR), ('type', '12'), ('click', 'header h1'),
      ('key', 'D', 'KeyD', True), ('keep', 'field', 'vantrelPreview.box().field'),
      ('key', 'Escape', 'Escape', False)],
     js_check(('window.field === "12D"', 'Shift+D did not go into the box'),
               ('!b.open && !b.shown', 'Esc did not close the box'),
               ('says.includes("Mode: North Up")', 'Shift+D reached the display'))),
    ('Shift+` does not open the menu while the ascent flies',
     None,
     [('click', '#fly'), ('until', FLYING, 30, 'the ascent to fly'), ('click', '#display'),
      ('key', '~', 'Backquote', True)],
     js_check(('document.querySelector("#menu").hidden', 'the menu opened over the flight'))),
    ('the box chosen while flying is the box the flight opens',
     None,
     [('click', box_radio('current')), ('click', '#fly'), ('click', box_radio('released')),
      ('until', 'vantrelPreview.box().open', 30, 'the flight\'s pilot opens the box')],
     js_check(('b.released && b.shown', 'the current builds\' dialog came up'),
               ('document.querySelector("#current-box").hidden', 'the dialog is shown'),
               ('b.shown && document.querySelector("#released-field").value !== ""',
                'the box is empty while the flight\'s pilot types'))),
    ('a held Shift+D steps the mode once',
     None,
     [('click', '#display'), ('key', 'D', 'KeyD', True, 4)],
     js_check(('says.includes("Mode: Head Up")', 'not one step from North Up'))),
    ('a held Shift+T opens the box once and types nothing',
     None,
     [('click', '#display'), ('key', 'T', 'KeyT', True, 4)],
     js_check(('b.open && b.shown', 'the box did not open'),
               ('b.field === "" && document.querySelector("#released-field").value === ""',
                'the held T was typed into the box'))),
    ('a new size keeps the target and the mode',
     None,
     [('click', TAR), ('type', '75'), ('key', 'Enter', 'Enter', False), ('click', DSP),
      ('click', size_radio('300x200'))],
     js_check(('document.querySelector("#display").width === 300', 'not at 300x200'),
               ('says.includes("Target:   75.00")', 'the target went back to 0'),
               ('says.includes("Mode: Head Up")', 'the mode went back to North Up'))),
    ('a new size after the other box was chosen keeps the target entered in the first',
     None,
     [('click', TAR), ('type', '400'), ('key', 'Enter', 'Enter', False)] +
     [('key', 'Backspace', 'Backspace', False)] * 3 +
     [('type', '75'), ('key', 'Enter', 'Enter', False),
      ('click', box_radio('current')), ('click', size_radio('512x400'))],
     js_check(('document.querySelector("#display").width === 512', 'not at 512x400'),
               ('says.includes("Target:   75.00")', 'the target went back to 0'),
               ('!b.open && !b.released', 'not the current builds\' box, closed'))),
    ('stopping the ascent keeps the target and the mode of before it',
     None,
     [('click', TAR), ('type', '75'), ('key', 'Enter', 'Enter', False), ('click', DSP),
      ('click', '#fly'), ('wait', 0.5), ('click', '#fly')],
     js_check(('!s.flying', 'the ascent did not stop'),
               ('says.includes("Target:   75.00")', 'the target went back to 0'),
               ('says.includes("Mode: Head Up")', 'the mode went back to North Up'))),
    ('the box opens in view at 1366x768, with the display',
     (1366, 768, 1),
     [('click', TAR), ('type', '7')],
     BOX_AND_DISPLAY_IN_VIEW),
    ('the box opens in view at 200 % zoom of 1280x800, with the display',
     (640, 400, 2),
     [('click', TAR), ('type', '7')],
     BOX_AND_DISPLAY_IN_VIEW),
    ('a held slider thumb holds the flight still',
     None,
     [('click', '#fly'), ('wait', 0.3), ('press', '#time'),
      ('keep', 'held', 'vantrelPreview.settled()'), ('wait', 1.0)],
     js_check(('s.frame === window.held.frame', 'the flight played on under the thumb'),
               ('s.playing', 'the flight was paused for good'))),
    ('after Enter in the box the focus goes back to the button that opened it',
     None,
     [('focus', TAR), ('key', 'Enter', 'Enter', False), ('type', '75'),
      ('key', 'Enter', 'Enter', False)],
     js_check(('!b.open', 'the box did not close'),
               ('document.activeElement === document.querySelector(%s)' % json.dumps(TAR),
                'the focus did not go back to TAR'))),
    ('Tab reaches the frame\'s labelled buttons alone, named by their labels',
     None,
     [('focus', '#guide'), ('key', 'Tab', 'Tab', False), ('keep', 'a', NAMED),
      ('key', 'Tab', 'Tab', False), ('keep', 'b', NAMED), ('key', 'Tab', 'Tab', False),
      ('keep', 'c', NAMED)],
     js_check(('[window.a, window.b, window.c].join() === "TAR,DSP,MNU"',
               'the Tab order is not TAR, DSP, MNU'))),
    ('Space on the focused Pause pauses while the flight\'s box is open',
     None,
     [('click', '#fly'), ('until', 'vantrelPreview.box().shown', 30, 'the flight\'s pilot opens the box'),
      ('focus', '#pause'), ('key', ' ', 'Space', False)],
     js_check(('s.flying && !s.playing', 'Space did not pause the flight'))),
    ('the menu works from the keyboard',
     None,
     [('focus', '#mnu'), ('key', 'Enter', 'Enter', False),
      ('keep', 'first', 'document.activeElement.textContent'), ('key', 'Enter', 'Enter', False)],
     js_check(('window.first.includes("Target Bearing")', 'the menu\'s first item had no focus'),
               ('document.querySelector("#menu").hidden', 'the menu stayed open'),
               ('b.open && b.shown', 'the menu\'s TAR did not open the box'))),
    ('the current builds\' dialog keeps the focus inside, and Esc closes it',
     None,
     [('click', box_radio('current')), ('click', '#display'), ('key', 'T', 'KeyT', True),
      ('key', 'Tab', 'Tab', False), ('key', 'Tab', 'Tab', False), ('key', 'Tab', 'Tab', False),
      ('keep', 'inside', 'document.querySelector("#current-box").contains(document.activeElement)'),
      ('key', 'Escape', 'Escape', False)],
     js_check(('window.inside', 'Tab left the dialog'),
               ('!b.open && !b.shown', 'Esc did not close the dialog'))),
    # A held key acts once: the host reads key-down events.
    ('a held Enter on TAR opens the released hosts\' box once and enters nothing',
     None,
     [('focus', '#guide'), ('key', 'Tab', 'Tab', False), ('key', 'Enter', 'Enter', False),
      ('type', '75'), ('key', 'Enter', 'Enter', False), ('key', 'Enter', 'Enter', False, 4)],
     js_check(('b.open && b.shown', 'the box did not stay open'),
               ('b.field === "" && document.querySelector("#released-field").value === ""',
                'the held Enter typed into the box'),
               ('says.includes("Target:   75.00")', 'the held Enter entered the empty box'))),
    ('a held Enter on TAR opens the current builds\' dialog once and enters nothing',
     None,
     [('click', box_radio('current')), ('focus', '#guide'), ('key', 'Tab', 'Tab', False),
      ('key', 'Enter', 'Enter', False), ('type', '75'), ('key', 'Enter', 'Enter', False),
      ('key', 'Enter', 'Enter', False, 4)],
     js_check(('b.open && b.shown && !b.released', 'the dialog did not stay open'),
               ('b.field === "" && document.querySelector("#current-field").value === ""',
                'the held Enter typed into the dialog'),
               ('says.includes("Target:   75.00")', 'the held Enter entered the empty dialog'))),
    ('a held Enter on MNU opens the menu once',
     None,
     [('focus', '#mnu'), ('key', 'Enter', 'Enter', False, 4)],
     js_check(('!document.querySelector("#menu").hidden', 'the menu is not open'),
               ('!b.open', 'the held Enter went on to the menu\'s TAR'),
               ('says.includes("Target:   0.00")', 'the held Enter entered a target'))),
    ('a held Backspace in the box takes one character',
     None,
     [('click', TAR), ('type', '123'), ('key', 'Backspace', 'Backspace', False, 3)],
     js_check(('b.field === "12" && document.querySelector("#released-field").value === "12"',
               'the held Backspace took more than one'))),
    ('a held Enter on Fly starts the ascent once',
     None,
     [('focus', '#fly'), ('key', 'Enter', 'Enter', False, 3),
      ('until', FLYING, 30, 'the ascent to fly')],
     js_check(('s.flying && s.playing', 'the ascent is not flying'))),
    # The released hosts' box: Enter and Esc act only with neither Shift
    # nor Ctrl held.
    ('in the released hosts\' box Shift+Enter enters nothing and Shift+Esc closes nothing',
     None,
     [('click', TAR), ('type', '75'), ('key', 'Enter', 'Enter', True),
      ('key', 'Escape', 'Escape', True), ('keep', 'kept', 'vantrelPreview.box()'),
      ('key', 'Enter', 'Enter', False)],
     js_check(('window.kept.open && window.kept.field === "75"',
               'Shift+Enter or Shift+Esc acted on the box'),
              ('!b.open && says.includes("Target:   75.00")', 'Enter alone did not enter 75'))),
    # Keys typed while the focus is on a control outside the box go to it.
    ('Shift alone, after a click on the page\'s text, leaves the focus where it was',
     None,
     [('click', TAR), ('type', '12'), ('click', 'header h1'), ('key', 'Shift', 'ShiftLeft', False)],
     js_check(('document.activeElement === document.body', 'Shift moved the focus'),
               ('b.open && b.field === "12"', 'the box lost its text'))),
    ('Shift+Tab from the control after the box goes back to the box\'s field',
     None,
     [('click', TAR), ('type', '12'), ('key', 'Tab', 'Tab', False),
      ('key', 'Tab', 'Tab', True)],
     js_check(('document.activeElement === document.querySelector("#released-field")',
               'Shift+Tab did not go back to the box\'s field'),
              ('b.field === "12"', 'the box lost its text'))),
    ('keys on the control Tab reaches from the box go to it: Space types nothing, Right picks',
     None,
     [('click', TAR), ('type', '12'), ('key', 'Tab', 'Tab', False),
      ('keep', 'reached', 'document.activeElement.value'), ('key', ' ', 'Space', False),
      ('keep', 'field', 'vantrelPreview.box().field'), ('key', 'ArrowRight', 'ArrowRight', False)],
     js_check(('window.reached === "256x256"', 'Tab did not reach the sizes'),
               ('window.field === "12"', 'Space went into the box'),
               ('document.querySelector("#display").width === 300',
                'Right did not pick the next size'))),
    # The slider holds the flight while its pointer is down, wherever it is
    # let go; a press with another button drags nothing.
    ('a right-button press on the slider let go off it: the flight flies on',
     None,
     START_FLYING + [('press', '#time', 'right'), ('move', 'header h1', 'right'),
                       ('release', 'header h1', 'right'), ('keep', 'before', SETTLED),
                       ('wait', 1.0)],
     FLIES_ON),
    ('a press on the slider whose moves carry no button: the flight flies on',
     None,
     START_FLYING + [('press', '#time'), ('move', 'header h1', 'none'),
                       ('keep', 'before', SETTLED), ('wait', 1.0)],
     FLIES_ON),
    ('a right-button press held on the slider drags nothing: the flight flies on',
     None,
     START_FLYING + [('press', '#time', 'right'), ('keep', 'before', SETTLED), ('wait', 1.0)],
     FLIES_ON),
    ('paused, a right-button press on the slider let go off it, then Play: the flight flies',
     None,
     START_FLYING + [('click', '#pause'), ('press', '#time', 'right'),
                       ('move', 'header h1', 'right'), ('release', 'header h1', 'right'),
                       ('click', '#pause'), ('keep', 'before', SETTLED), ('wait', 1.0)],
     FLIES_ON),
    # Stop brings back the pilot's session as he left it, the box's text too.
    ('Stop brings back the pilot\'s empty box, not the flight\'s typing',
     None,
     [('click', TAR), ('click', '#fly'), TWO_SECONDS_FLOWN,
      ('keep', 'during', 'document.querySelector("#released-field").value'), ('click', '#fly')],
     js_check(('window.during !== ""', 'the flight\'s pilot typed nothing into the box'),
               ('!s.flying', 'the ascent did not stop'),
               ('b.open && b.shown', 'the pilot\'s box did not come back'),
               ('b.field === "" && document.querySelector("#released-field").value === ""',
                'the box came back holding the flight\'s typing'))),
    ('Stop brings back the pilot\'s box with what he had typed',
     None,
     [('click', TAR), ('type', '12'), ('click', '#fly'), TWO_SECONDS_FLOWN,
      ('click', '#fly'), ('keep', 'stopped', SETTLED),
      ('type', '3'), ('key', 'Enter', 'Enter', False)],
     js_check(('!s.flying', 'the ascent did not stop'),
               ('!b.open', 'Enter did not close the box'),
               ('says.includes("Target:   123.00")', 'the box did not come back holding 12'))),
    # The host's click: in the released hosts a click in the simulation
    # window closes the box without calling the callback.
    ('a click on the display drops the released hosts\' box and its text',
     None,
     [('click', TAR), ('type', '75'), ('key', 'Enter', 'Enter', False), ('click', TAR),
      ('type', '12'), ('click', '#display')],
     js_check(('!b.open && !b.shown', 'the box stayed open'),
               ('says.includes("Target:   75.00")', 'the entry reached the display'),
               ('vantrelPreview.session().transcript.includes("< Click()=closed, the entry dropped")',
                'the host\'s click was not played'))),
    ('a click on the frame around the display drops the released hosts\' box',
     None,
     [('click', TAR), ('type', '12'), ('click', ('#mfd', 0.5, 0.01))],
     js_check(('!b.open && !b.shown', 'the box stayed open'),
               ('says.includes("Target:   0.00")', 'the entry reached the display'))),
    ('a click in the simulator\'s window beside the MFD drops the released hosts\' box',
     None,
     [('click', TAR), ('type', '12'), ('click', ('#cockpit', 0.005, 0.5))],
     js_check(('!b.open && !b.shown', 'the box stayed open'))),
    ('a click into the released hosts\' box keeps it open: it is no click in the simulator',
     None,
     [('click', TAR), ('type', '12'), ('click', '#released-field'), ('type', '3'),
      ('key', 'Enter', 'Enter', False)],
     js_check(('!b.open', 'Enter did not close the box'),
               ('says.includes("Target:   123.00")', 'the box lost its text to the click'))),
    ('the current builds\' dialog stays open through a click on the display, marked assumed',
     None,
     [('click', box_radio('current')), ('click', TAR), ('type', '12'),
      ('click', ('#display', 0.5, 0.1)), ('type', '3'),
      ('keep', 'clicked', 'vantrelPreview.session().transcript')],
     js_check(('b.open && b.shown && b.field === "123"', 'the dialog did not keep the keyboard'),
               ('/< Click\\(\\)=.*\\(assumed: /.test(window.clicked)',
                'the click was not played as the stand-in plays it, marked assumed'))),
    ('a new size after a click dropped the box: the new display has no box open',
     None,
     [('click', TAR), ('type', '12'), ('click', '#display'), ('click', size_radio('300x200'))],
     js_check(('document.querySelector("#display").width === 300', 'not at 300x200'),
               ('!b.open && !b.shown', 'the new display opened the dropped box again'))),
    # Small things.
    ('Fly and Stop stay where they are, and so does Pause',
     None,
     [('mark', 'fly', '#fly'), ('keep', 'pause', rect('#pause')), ('click', ('at', 'fly')),
      ('until', FLYING, 30, 'the ascent to fly'), ('keep', 'flying', rect('#pause')),
      ('click', ('at', 'fly'))],
     js_check(('!s.flying', 'a second click at the same spot did not stop the ascent'),
               ('window.pause === window.flying', 'Pause moved when Fly became Stop'))),
    ('the current builds\' dialog leaves the Target line in view',
     None,
     [('click', box_radio('current')), ('click', TAR)],
     TARGET_LINE_SHOWN),
    ('on a phone, the current builds\' dialog leaves the Target line in view',
     PHONE,
     [('click', box_radio('current')), ('click', TAR)],
     TARGET_LINE_SHOWN),
    # Contrast and names.
    ('the refusal flash reads clearly',
     None,
     [('animations', 0), ('click', TAR), ('type', '400'), ('key', 'Enter', 'Enter', False)],
     BEEP_CONTRAST),
    ('the display\'s description is what it says',
     None,
     [('click', TAR), ('type', '75'), ('key', 'Enter', 'Enter', False),
      ('accessible', 'canvas', '#display')],
     # A screen reader hears the lines with their runs of blanks as one.
     '(() => { const plain = (t) => t.trim().replace(/\\s+/g, " ");'
     ' const lines = vantrelPreview.readouts().split("\\n").filter((l) => l.trim());'
     ' const told = window.canvas.description;'
     ' return lines.length && lines.every((l) => plain(told).includes(plain(l))) ? "" :'
     ' "the display is described as " + JSON.stringify(told) + ", not by its lines"; })()'),
    ('the vessel\'s fields name their units',
     None,
     [('accessible', key, '#field-' + key) for key, _ in FIELD_UNITS],
     js_check(*[('window[%s].name.includes(%s)' % (json.dumps(key), json.dumps(unit)),
                 '%s is not named in %s' % (key, unit)) for key, unit in FIELD_UNITS])),
    ('the page names the ascent\'s pad, 39B',
     None,
     [],
     js_check(('/\\bpad 39B\\b/.test(document.body.innerText)', 'the page names no pad 39B'),
               ('[...document.body.innerText.matchAll(/\\bpad (\\w+)/g)].every((m) => m[1] === "39B")',
                'the page names another pad'))),
]


def play_steps(browser, steps):
    for step in steps:
        kind = step[0]
        if kind == 'click':
            browser.click(step[1])
        elif kind == 'press':
            browser.mouse(step[1], ('mousePressed',), step[2] if len(step) > 2 else 'left')
        elif kind == 'release':
            browser.mouse(step[1], ('mouseReleased',), step[2] if len(step) > 2 else 'left')
        elif kind == 'move':
            browser.move(step[1], step[2])
        elif kind == 'tap':
            browser.tap(step[1])
        elif kind == 'mark':
            browser.points[step[1]] = browser.centre(step[2])
        elif kind == 'accessible':
            browser.evaluate('window[%s] = %s' % (json.dumps(step[1]),
                                                  json.dumps(browser.accessible(step[2]))))
        elif kind == 'animations':
            browser.animations(step[1])
        elif kind == 'key':
            browser.press(step[1], step[2], shift=step[3], repeats=step[4] if len(step) > 4 else 0)
        elif kind == 'type':
            browser.type(step[1])
        elif kind == 'focus':
            browser.evaluate('document.querySelector(%s).focus()' % json.dumps(step[1]))
        elif kind == 'wait':
            time.sleep(step[1])
        elif kind == 'until':
            deadline = time.monotonic() + step[2]
            while not browser.evaluate(step[1]):
                if time.monotonic() > deadline:
                    fail('waited %g s for %s' % (step[2], step[3]))
                time.sleep(0.05)
        elif kind == 'keep':
            browser.evaluate('(async () => { window[%s] = await (%s); })()'
                             % (json.dumps(step[1]), step[2]))
        else:
            fail('no such step %r' % (step,))


def browser_for(browsers, window):
    """The one browser of a window's size, made on first use, with its
    errors cleared and its animations at their own speed."""
    window = window or (1280, 800, 1)
    if window not in browsers:
        browsers[window] = Browser(*window)
    browser = browsers[window]
    browser.errors = []
    if browser.animation_rate != 1:
        browser.animations(1)
    return browser


def test_sessions(page, words=()):
    failed = []
    browsers = {}
    chosen = [row for row in SESSIONS if not words or any(word in row[0] for word in words)]
    if not chosen:
        fail('no session is named by %s' % ', '.join(words))
    try:
        for name, window, steps, check in chosen:
            browser = browser_for(browsers, window)
            slow = None
            if steps[:1] == [('slow loads',)]:
                slow = browser.send('Page.addScriptToEvaluateOnNewDocument',
                                    {'source': SLOW_LOADS})['identifier']
                steps = steps[1:]
            browser.open(page)
            if slow:
                browser.send('Page.removeScriptToEvaluateOnNewDocument', {'identifier': slow})
            try:
                play_steps(browser, steps)
                wrong = browser.evaluate(check)
                browser.check_errors()
            except Failure as failure:
                wrong = str(failure)
            print('%s: %s' % (name, 'as a pilot expects' if not wrong else 'NO: ' + wrong))
            if wrong:
                failed.append(name)
    finally:
        for browser in browsers.values():
            browser.close()
    if failed:
        fail('%d of the pilots\' sessions went wrong: %s' % (len(failed), '; '.join(failed)))


# ---- the layout on small screens ---------------------------------------------

# Phones upright (320 and 360 CSS pixels wide) and on their side, a 1280x800
# window at 200 % zoom (its CSS pixels: 640x400 at twice the device pixels),
# and a desktop's full-HD screen.  A phone takes touches.
SCREENS = (('phone-320x568', 320, 568, 2, True), ('phone-360x740', 360, 740, 2, True),
           ('phone-landscape-740x360', 740, 360, 2, True),
           ('zoom-200-1280x800', 640, 400, 2, False), ('desktop-1920x1080', 1920, 1080, 1, False))

FITS = '''(() => {
  const page = document.scrollingElement;
  const r = document.querySelector('#display').getBoundingClientRect();
  const wrong = [];
  if (page.scrollWidth > innerWidth) wrong.push('the page scrolls sideways: ' + page.scrollWidth);
  if (r.left < 0 || r.right > innerWidth || r.top < 0 || r.bottom > innerHeight)
    wrong.push('the display lies outside the viewport: ' + JSON.stringify(r));
  for (const e of document.querySelectorAll('.mfd button, .caption, #fields input, .controls button, .flight button'))
    { const b = e.getBoundingClientRect();
      if (b.width > 0 && (b.left < 0 || b.right > innerWidth)) wrong.push((e.id || e.className) + ' is cut off'); }
  for (const e of document.querySelectorAll('.flight button'))
    if (e.scrollWidth > e.clientWidth) wrong.push(e.id + ' cuts its words: ' + e.textContent);
  return wrong.join('; ');
})()'''

# Every control a pilot taps shown at 24x24 CSS pixels or more (a radio
# button by its label, a vessel field by its box); each button's caption
# nearer its own button than any other, by 6 pixels at least.
TAPS = '''(() => {
  const wrong = [];
  const named = (e) => e.id || e.getAttribute('aria-label') || e.textContent.trim().slice(0, 24) ||
      e.className;
  const shown = (e) => { const r = e.getBoundingClientRect();
    return !e.closest('[hidden]') && r.width > 0 && r.height > 0 ? r : null; };
  for (const e of document.querySelectorAll('button, a[href], input[type="text"], ' +
                                            'input[type="range"], label')) {
    if (e.matches('label') && !e.querySelector('input[type="radio"]')) continue;
    const r = shown(e);
    if (r && (r.width < 24 || r.height < 24))
      wrong.push(named(e) + ' is ' + r.width.toFixed(1) + 'x' + r.height.toFixed(1));
  }
  const gap = (a, b) => Math.hypot(Math.max(0, b.left - a.right, a.left - b.right),
                                   Math.max(0, b.top - a.bottom, a.top - b.bottom));
  const buttons = [...document.querySelectorAll('.mfd-button')].filter(shown);
  for (const caption of document.querySelectorAll('.caption')) {
    const c = shown(caption);
    if (!c || caption.textContent.trim() === '') continue;
    const own = caption.closest('button') || caption.closest('.slot').querySelector('button');
    const near = gap(c, own.getBoundingClientRect());
    const others = buttons.filter((b) => b !== own).map((b) => gap(c, b.getBoundingClientRect()));
    const next = Math.min(...others);
    if (next < near + 6)
      wrong.push('the caption ' + caption.textContent + ' is ' + near.toFixed(1) +
                 ' px from its button and ' + next.toFixed(1) + ' px from another');
  }
  return wrong.join('; ');
})()'''

# The display and the flight's controls on the screen together.
FLIGHT_IN_VIEW = '''(() => {
  const wrong = [];
  for (const what of ['#display', '#fly', '#pause', '#time', '#clock']) {
    const r = document.querySelector(what).getBoundingClientRect();
    if (r.width === 0 || r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight)
      wrong.push(what + ' at ' + [r.left, r.top, r.right, r.bottom].map(Math.round).join());
  }
  return wrong.length ? 'not on the screen with the rest: ' + wrong.join('; ') : '';
})()'''

DISPLAY_SIZE = ('(() => { const r = document.querySelector("#display").getBoundingClientRect();'
                ' return Math.round(r.width) + "x" + Math.round(r.height); })()')


def shoot(browser, out):
    shot = browser.send('Page.captureScreenshot', {'format': 'png'})
    with open(out, 'wb') as picture:
        picture.write(base64.b64decode(shot['data']))


def test_layout(page, work):
    os.makedirs(work, exist_ok=True)
    failed = []
    for name, width, height, scale, mobile in SCREENS:
        browser = Browser(width, height, scale, mobile)
        touch = browser.tap if mobile else browser.click

        def check(what, question):
            wrong = browser.evaluate(question)
            if wrong:
                failed.append('%s %s: %s' % (name, what, wrong))

        try:
            browser.open(page)
            for size in ('256x256', '300x200', '512x400'):
                browser.click(size_radio(size))
                browser.evaluate(SETTLED)
                browser.evaluate('window.scrollTo(0, 0)')
                if browser.evaluate('document.querySelector("#display").width') != int(size.split('x')[0]):
                    fail('%s: the display is not %s' % (name, size))
                check('at ' + size, FITS)
                check('at ' + size, TAPS)
                shoot(browser, os.path.join(work, '%s-%s.png' % (name, size)))
            browser.click(size_radio('256x256'))
            browser.evaluate(SETTLED)
            touch('#mnu')
            check('with the menu', TAPS)
            touch('#mnu')
            touch(TAR)
            browser.type('75')
            check('with the box', TAPS)
            shoot(browser, os.path.join(work, '%s-box.png' % name))
            browser.press('Escape')
            browser.click(box_radio('current'))
            touch(TAR)
            check('with the dialog', TAPS)
            browser.press('Escape')
            # The pilot starts the ascent: the display and the flight's
            # controls share the screen.
            browser.evaluate('window.scrollTo(0, 0)')
            touch('#fly')
            deadline = time.monotonic() + 30
            while not browser.evaluate(FLYING):
                if time.monotonic() > deadline:
                    fail('%s: the ascent did not fly' % name)
                time.sleep(0.05)
            time.sleep(0.5)
            check('flying', FLIGHT_IN_VIEW)
            shot = os.path.join(work, '%s-flying.png' % name)
            shoot(browser, shot)
            print('%s: the display %s CSS pixels while flying; %s' % (
                name, browser.evaluate(DISPLAY_SIZE), shot))
            browser.check_errors()
        finally:
            browser.close()
        print('%s: screenshots in %s' % (name, work))
    if failed:
        fail('; '.join(failed))
    print('the page fits %s: no sideways scroll, the display in view, every control 24x24 or '
          'more, the flight\'s controls beside the display'
          % ', '.join(s[0] for s in SCREENS))


# ---- the accessibility audit --------------------------------------------------

AUDIT_STATES = [
    ('as it opens', None, []),
    ('with the menu open', None, [('click', '#mnu')]),
    ('with the released hosts\' box open', None, [('click', TAR), ('type', '4')]),
    # The flash held still at its start, its reddest.
    ('as the released hosts\' box flashes a refusal', None,
     [('animations', 0), ('click', TAR), ('type', '400'), ('key', 'Enter', 'Enter', False)]),
    ('with the current builds\' dialog open', None, [('click', box_radio('current')), ('click', TAR)]),
    ('while the ascent flies', None, [('click', '#fly'), ('wait', 0.3)]),
    ('with the ascent paused', None,
     [('click', '#fly'), ('until', FLYING, 30, 'the ascent to fly'), ('click', '#pause')]),
    ('on a phone 360 px wide', PHONE, []),
    ('on a phone 360 px wide, the box open', PHONE, [('tap', TAR), ('type', '4')]),
    ('on a phone 360 px wide, flying', PHONE, [('tap', '#fly'), ('wait', 0.3)]),
]


def test_audit(page, axe):
    with open(axe, encoding='utf-8') as source:
        axe_source = source.read()
    browsers = {}
    problems = []
    try:
        for name, window, steps in AUDIT_STATES:
            browser = browser_for(browsers, window)
            browser.open(page)
            play_steps(browser, steps)
            browser.evaluate(SETTLED)
            browser.evaluate(axe_source + '\n;0')
            found = browser.evaluate(
                'axe.run(document, {resultTypes: ["violations"]}).then((r) => r.violations.map('
                '(v) => v.id + " (" + v.impact + "): " + v.help + " at " + v.nodes.map('
                '(n) => n.target.join(" ")).join(", ")))')
            version = browser.evaluate('axe.version')
            for violation in found:
                problems.append('%s: %s' % (name, violation))
            print('axe-core %s, %s: %s' % (version, name,
                                          'no violation' if not found else '%d violations' % len(found)))
            browser.check_errors()
    finally:
        for browser in browsers.values():
            browser.close()
    if problems:
        fail('the audit found:\n  ' + '\n  '.join(problems))


# ---- the page names itself ---------------------------------------------------

def test_names(pages, version):
    browser = Browser(1280, 800)
    try:
        for page in pages:
            browser.open(page)
            shown = browser.evaluate('document.querySelector("#version").textContent')
            title = browser.evaluate('document.title')
            link = browser.evaluate('document.querySelector("#guide").getAttribute("href")')
            if shown != version or version not in title:
                fail('%s shows the version %r (title %r), not %s' % (page, shown, title, version))
            guide = os.path.normpath(os.path.join(os.path.dirname(page), link))
            if not os.path.isfile(guide):
                fail('%s links the guide at %s, which is not there' % (page, guide))
            browser.check_errors()
            print('%s: version %s, the guide at %s' % (page, version, guide))
    finally:
        browser.close()


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    command, page = argv[1], argv[2]
    rest = argv[3:]
    box = 'current'
    if '--box' in rest:
        at = rest.index('--box')
        box = rest[at + 1]
        del rest[at:at + 2]
    flight = 'showcase'
    if '--flight' in rest:
        at = rest.index('--flight')
        flight = rest[at + 1]
        del rest[at:at + 2]
    standin = None
    if '--standin' in rest:
        at = rest.index('--standin')
        standin = (rest[at + 1], rest[at + 2])
        del rest[at:at + 3]
    try:
        # What the command reads, each with what makes it: one that is not
        # there stops it before Chromium starts.
        needed = [(page, 'build the web preset first (cmake --preset web && cmake --build '
                   '--preset web)')]
        if command in ('flight', 'pilot', 'pixels', 'scenarios'):
            needed.append((rest[0], 'build the native preset first'))
        if command == 'audit':
            needed.append((rest[0], 'scripts/setup-debian.sh installs axe-core (npm ci in '
                           'tests/browser/audit)'))
        if command == 'scenarios':
            rest[2:] = [scenario for given in rest[2:] for scenario in scenarios_of(given)]
            needed += [(scenario, 'no such scenario') for scenario in rest[2:]]
        if command == 'play':
            needed.append((rest[0], 'no such scenario'))
        for path, how in needed:
            if not os.path.isfile(path):
                print('preview_browser.py %s: cannot read %s: %s' % (command, path, how),
                      file=sys.stderr)
                return 2
        if command == 'sessions':
            test_sessions(page, rest)
            return 0
        if command == 'layout':
            test_layout(page, rest[0])
            return 0
        if command == 'names':
            test_names([page] + rest[1:], rest[0])
            return 0
        if command == 'audit':
            test_audit(page, rest[0])
            return 0
        browser = Browser()
        try:
            browser.open(page)
            if command == 'flight':
                test_flight(browser, page, rest[0], box, flight)
            elif command == 'pilot':
                test_pilot(browser, page, rest[0], rest[1], standin)
            elif command == 'pixels':
                test_pixels(browser, page, rest[0], rest[1], flight)
            elif command == 'scenarios':
                test_scenarios(browser, page, rest[0], rest[1], rest[2:])
            elif command == 'play':
                play_one(browser, page, rest[0], rest[1], box)
            elif command == 'screenshot':
                screenshot(browser, page, rest[0])
            else:
                print(__doc__, file=sys.stderr)
                return 2
        finally:
            browser.close()
    except Failure as failure:
        print('preview_browser.py %s: %s' % (command, failure), file=sys.stderr)
        return 1
    except (IndexError, ValueError) as problem:
        print('preview_browser.py %s: bad arguments (%s)\n%s' % (command, problem, __doc__),
              file=sys.stderr)
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
