// The preview page's script: the host's window around one MFD.  It only
// hands the pilot's actions to the browser host and shows what comes back:
// every pixel of the display is the module's, drawn by the host's
// rasteriser.  The module and its host are a WebAssembly instance that
// emscripten's factory (createVantrelPreview) makes, with the C functions
// of standins/browser/PreviewExports.h; every time the page loads the module
// (a new display, the ascent) it takes a fresh instance, as the simulator
// loads a fresh copy of the DLL for a session, so that nothing the module
// kept from before is there.
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);

  // Code page 1252's bytes 0x80 to 0x9f; the other bytes from 0x20 on are
  // their own code points.  U+FFFD marks the five it leaves undefined.
  const HIGH = '\u20ac\ufffd\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039' +
               '\u0152\ufffd\u017d\ufffd\ufffd\u2018\u2019\u201c\u201d\u2022\u2013\u2014' +
               '\u02dc\u2122\u0161\u203a\u0153\ufffd\u017e\u0178';

  // A terminated text of the module's or the host's; null for a null pointer.
  function text(pointer) {
    if (!pointer) return null;
    let s = '';
    for (let i = pointer; wasm.HEAPU8[i] !== 0; ++i) {
      const b = wasm.HEAPU8[i];
      s += b >= 0x80 && b < 0xa0 ? HIGH[b - 0x80] : String.fromCharCode(b);
    }
    return s;
  }

  // What the pilot typed, as the host hands text to the module: code page
  // 1252, '?' for what it cannot hold.
  function bytes(string) {
    const out = [];
    for (const ch of string) {
      const c = ch.codePointAt(0);
      if (c === 0) continue;
      if (c < 0x80 || (c >= 0xa0 && c < 0x100)) {
        out.push(c);
      } else {
        const at = ch === '\ufffd' ? -1 : HIGH.indexOf(ch);
        out.push(at >= 0 ? 0x80 + at : 0x3f);
      }
    }
    return out;
  }

  function input(string) {
    const b = bytes(string);
    const at = wasm._preview_input(b.length);
    wasm.HEAPU8.set(b, at);
  }

  // The PC keyboard's scan codes (set 1), which the host hands the display.
  const SCAN = {
    Digit1: 0x02, Digit2: 0x03, Digit3: 0x04, Digit4: 0x05, Digit5: 0x06, Digit6: 0x07,
    Digit7: 0x08, Digit8: 0x09, Digit9: 0x0a, Digit0: 0x0b, Minus: 0x0c, Equal: 0x0d,
    KeyQ: 0x10, KeyW: 0x11, KeyE: 0x12, KeyR: 0x13, KeyT: 0x14, KeyY: 0x15, KeyU: 0x16,
    KeyI: 0x17, KeyO: 0x18, KeyP: 0x19, BracketLeft: 0x1a, BracketRight: 0x1b,
    KeyA: 0x1e, KeyS: 0x1f, KeyD: 0x20, KeyF: 0x21, KeyG: 0x22, KeyH: 0x23, KeyJ: 0x24,
    KeyK: 0x25, KeyL: 0x26, Semicolon: 0x27, Quote: 0x28, Backslash: 0x2b,
    KeyZ: 0x2c, KeyX: 0x2d, KeyC: 0x2e, KeyV: 0x2f, KeyB: 0x30, KeyN: 0x31, KeyM: 0x32,
    Comma: 0x33, Period: 0x34, Slash: 0x35, Space: 0x39,
    F3: 0x3d, F4: 0x3e, F5: 0x3f, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43, F10: 0x44,
  };
  // How the page labels the fields, by the flight's state keys: the name,
  // the unit shown and the unit as a screen reader says it.
  const FIELD_LOOK = {
    heading: ['Heading', '°', 'degrees'],
    pitch: ['Pitch', '°', 'degrees'],
    bank: ['Bank', '°', 'degrees'],
    lat: ['Latitude', '°', 'degrees'],
    lon: ['Longitude', '°', 'degrees'],
    altitude: ['Altitude', 'm', 'metres'],
    vspeed: ['Vertical speed', 'm/s', 'metres per second'],
  };

  const BUTTONS_A_SIDE = 6;
  // The side of the screen that every display size fills, in CSS pixels,
  // as an MFD of the cockpit takes the same room at any resolution; less
  // where the window has less room.
  const SCREEN_SIDE = 512;
  let wasm = null;  // the module's instance of this session

  // A fresh instance of the module and its host, as a new process.
  async function load() {
    wasm = null;
    wasm = await createVantrelPreview();
  }

  // What the pilot does that loads the module afresh, and everything after
  // it, runs one at a time in the order done: a size chosen while another
  // loads, or a step of the flight, then meets the instance of its moment.
  let queue = Promise.resolve();
  let busy = 0;
  function act(task) {
    ++busy;
    const run = queue.then(task).finally(() => {
      --busy;
    });
    queue = run.catch((error) => console.error(error));
    return run;
  }

  const canvas = $('display');
  const context = canvas.getContext('2d');
  const state = {
    width: 256,
    height: 256,
    flying: false,
    flight: null,  // frames, rate, frame, playing, origin
    boxSerial: 0,
    menuOpen: false,
    firstFrame: null,
    returnFocus: null,  // what had the focus before the box took it
    sessionBeforeFlight: '',  // what the pilot did before the ascent
    typingBeforeFlight: null,  // and what his open box held then
    readouts: '',
    frameRequest: 0,
  };
  const buttons = [];
  const fields = [];

  // ---- the display --------------------------------------------------------

  function draw() {
    if (!wasm) return;
    const pixels = wasm._preview_pixels();
    if (!pixels) return;
    const w = wasm._preview_width();
    const h = wasm._preview_height();
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      fit();
    }
    const view = new Uint8ClampedArray(wasm.HEAPU8.buffer, pixels, w * h * 4);
    context.putImageData(new ImageData(view, w, h), 0, 0);
    if (state.firstFrame === null) state.firstFrame = performance.now();
    describe();
  }

  // Every size fills the screen's side, or the room the window leaves:
  // the frame around the display in view, and the ascent's controls with
  // it, beside it or under it as the page's layout places them (--beside
  // and --side, the column's least width, in preview.css).
  function fit() {
    const w = canvas.width;
    const h = canvas.height;
    const px = (value) => parseFloat(value) || 0;
    const around = (style, one, other) => px(style['padding' + one]) +
        px(style['padding' + other]) + px(style['border' + one + 'Width']) +
        px(style['border' + other + 'Width']);
    const mfd = getComputedStyle($('mfd'));
    const cockpit = getComputedStyle($('cockpit'));
    const screen = getComputedStyle($('screen'));
    const frameWidth = $('left').offsetWidth + $('right').offsetWidth +
        $('screen').offsetWidth - canvas.offsetWidth + px(screen.marginLeft) +
        px(screen.marginRight) + around(mfd, 'Left', 'Right') + around(cockpit, 'Left', 'Right');
    const frameHeight = $('bottom').offsetHeight + $('screen').offsetHeight -
        canvas.offsetHeight + around(mfd, 'Top', 'Bottom') + around(cockpit, 'Top', 'Bottom');
    const main = document.querySelector('main');
    const layout = getComputedStyle(main);
    let roomWidth = main.clientWidth - frameWidth;
    let roomHeight;
    if (layout.getPropertyValue('--beside').trim() === '1') {
      roomWidth -= px(layout.getPropertyValue('--side')) + px(layout.columnGap);
      const top = $('cockpit').getBoundingClientRect().top + window.scrollY;
      roomHeight = window.innerHeight - top - frameHeight - 8;
    } else {
      roomHeight = window.innerHeight - frameHeight - $('flight').offsetHeight -
          px(layout.rowGap) - 8;
    }
    const scale = Math.max(0.25, Math.min(SCREEN_SIDE / Math.max(w, h), roomWidth / w,
                                          roomHeight / h));
    const width = Math.floor(w * scale) + 'px';
    const height = Math.floor(h * scale) + 'px';
    if (canvas.style.width !== width || canvas.style.height !== height) {
      canvas.style.width = width;
      canvas.style.height = height;
    }
    // Whole pixels stay sharp; a scale between them is smoothed, not uneven.
    canvas.classList.toggle('smooth', Math.abs(scale - Math.round(scale)) > 1e-9);
  }

  // What the display says, as text: the module's lines of the last redraw.
  function describe() {
    const said = text(wasm._preview_texts());
    if (said === state.readouts) return;
    state.readouts = said;
    const lines = said.split('\n').filter((line) => line.trim() !== '');
    $('readouts').replaceChildren(...lines.map((line) => {
      const p = document.createElement('p');
      p.textContent = line;
      return p;
    }));
  }

  // The buttons' labels, as the host asks the display for them.
  // A button the display labels is named by its label; the others have no
  // function and leave the Tab order and what a screen reader reads.
  function label() {
    for (let i = 0; i < buttons.length; ++i) {
      const caption = text(wasm._preview_button_label(i));
      const button = buttons[i].button;
      buttons[i].caption.textContent = caption === null ? '' : caption;
      button.title = caption === null ? '' : caption;
      if (caption === null) {
        button.removeAttribute('aria-label');
        button.setAttribute('aria-hidden', 'true');
        button.tabIndex = -1;
        button.classList.add('unused');
      } else {
        button.setAttribute('aria-label', caption);
        button.removeAttribute('aria-hidden');
        button.tabIndex = 0;
        button.classList.remove('unused');
      }
    }
  }

  function refresh() {
    fit();
    draw();
    label();
    syncBox();
  }

  // ---- the display's frame: buttons, keys, menu ---------------------------

  function press(index) {
    if (state.flying || !wasm || busy) return;
    closeMenu();
    wasm._preview_button(index);
    refresh();
  }

  function key(code) {
    if (state.flying || !wasm || busy) return;
    closeMenu();
    wasm._preview_key(code);
    refresh();
  }

  function makeButtons() {
    for (let i = 0; i < 2 * BUTTONS_A_SIDE; ++i) {
      const slot = document.createElement('div');
      slot.className = 'slot';
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'mfd-button';
      button.dataset.index = String(i);
      const caption = document.createElement('span');
      caption.className = 'caption';
      caption.setAttribute('aria-hidden', 'true');
      button.append(caption);
      slot.append(button);
      $(i < BUTTONS_A_SIDE ? 'left' : 'right').append(slot);
      // The host acts on the press, as the simulator's buttons do; the
      // button keeps no focus, which a box it opens takes.
      button.addEventListener('mousedown', (e) => {
        if (e.button !== 0) return;
        e.preventDefault();
        press(i);
      });
      button.addEventListener('click', (e) => {
        if (e.detail === 0) press(i);  // Enter or Space on a focused button
      });
      buttons.push({button: button, caption: caption});
    }
  }

  function openMenu(byKeyboard) {
    const items = $('menu-items');
    items.replaceChildren();
    const count = wasm._preview_menu_count();
    for (let i = 0; i < count; ++i) {
      const item = document.createElement('li');
      const choice = document.createElement('button');
      choice.type = 'button';
      item.append(choice);
      const first = text(wasm._preview_menu_text(i, 1));
      const second = text(wasm._preview_menu_text(i, 2));
      const selection = text(wasm._preview_menu_text(i, 3));
      const caption = text(wasm._preview_button_label(i));
      choice.append((caption || '') + '  ' + (first || ''));
      if (selection) {
        const keyName = document.createElement('span');
        keyName.className = 'key';
        keyName.textContent = '  [Shift-' + selection + ']';
        choice.append(keyName);
      }
      if (second) {
        const more = document.createElement('span');
        more.className = 'second';
        more.textContent = second;
        choice.append(document.createElement('br'), more);
      }
      choice.addEventListener('click', () => {
        const focused = document.activeElement === choice;
        press(i);
        if (focused && !boxOpen()) $('mnu').focus();
      });
      items.append(item);
    }
    $('menu').hidden = false;
    $('mnu').setAttribute('aria-pressed', 'true');
    state.menuOpen = true;
    const firstChoice = items.querySelector('button');
    if (byKeyboard && firstChoice) firstChoice.focus();
  }

  function closeMenu() {
    const hadFocus = $('menu').contains(document.activeElement);
    $('menu').hidden = true;
    $('mnu').setAttribute('aria-pressed', 'false');
    state.menuOpen = false;
    if (hadFocus) $('mnu').focus();
  }

  // The menu is the display's, and the display takes nothing while the
  // ascent flies.
  function toggleMenu(byKeyboard) {
    if (!wasm || state.flying) return;
    if (state.menuOpen) closeMenu();
    else openMenu(byKeyboard);
  }

  // The host acts on a key's press: a key held down acts once, on the
  // frame's buttons, the menu, the page's buttons and in the box alike, so
  // that a repeat never lands in what the first press opened.  Tab moves
  // on, and the vessel's fields and the slider take a held key as any
  // field does, Enter but once.
  function onRepeat(e) {
    if (!e.repeat || e.key === 'Tab') return;
    const target = e.target;
    const inBox = $('released-box').contains(target) || $('current-box').contains(target);
    const editing = target.matches && target.matches('#fields input, input[type="range"]');
    if (!inBox && editing && e.key !== 'Enter') return;
    e.preventDefault();
    e.stopPropagation();
  }

  // Keys reach the display only with Shift, as the host routes them to
  // the cockpit's MFDs; F1 and F2 are the host's own, and Shift+` opens
  // the menu.  While a box is open it takes the keyboard, but for keys
  // typed on a control of the page that has the focus.
  function onKey(e) {
    if (e.ctrlKey || e.altKey || e.metaKey || !wasm || busy) return;
    const target = e.target;
    if (boxOpen()) {
      // While the ascent flies the box is its pilot's, and keys go on to
      // the page's controls.
      if (!state.flying && !boxParts().box.contains(target) && !isControl(target)) keyForBox(e);
      return;
    }
    if (target && target.matches && target.matches('input[type="text"], select, textarea')) return;
    if (e.code === 'Escape' && state.menuOpen) {
      closeMenu();
      return;
    }
    if (!e.shiftKey || e.code === 'F1' || e.code === 'F2') return;
    const code = SCAN[e.code];
    if (e.code !== 'Backquote' && code === undefined) return;
    e.preventDefault();
    if (e.repeat) return;  // held on the slider, which lets keys repeat
    if (e.code === 'Backquote') toggleMenu(true);
    else key(code);
  }

  // What takes keys of its own: a button, a field, a link, the slider.
  function isControl(element) {
    return element !== document.body && element.matches &&
        element.matches('button, input, select, textarea, a[href], [tabindex]');
  }

  const MODIFIERS = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock'];

  // A key meant for the open box that landed where no control has the
  // focus (after a click on the page's text): the box's field takes the
  // focus back, and the key.  Shift alone moves nothing: it comes before
  // Shift+Tab, and Shift+T.
  function keyForBox(e) {
    const parts = boxParts();
    if (!parts.released && parts.box.contains(document.activeElement)) return;
    if (e.key === 'Tab' || MODIFIERS.includes(e.key)) return;
    parts.field.focus({preventScroll: true});
    if (e.key === 'Enter' || e.key === 'Escape') {
      boxKeys(e);
    } else if (e.key === 'Backspace' && !parts.field.readOnly) {
      e.preventDefault();
      parts.field.value = parts.field.value.slice(0, -1);
      typed(parts.field);
    } else if (e.key.length === 1 && !parts.field.readOnly) {
      e.preventDefault();
      parts.field.value += e.key;
      typed(parts.field);
    }
  }

  // ---- the host's input box -----------------------------------------------

  function boxOpen() {
    return wasm !== null && wasm._preview_box_open() === 1;
  }

  function boxParts() {
    const released = wasm._preview_box_released() === 1;
    return released
      ? {box: $('released-box'), other: $('current-box'), title: $('released-title'),
         field: $('released-field'), released: released}
      : {box: $('current-box'), other: $('released-box'), title: $('current-title'),
         field: $('current-field'), released: released};
  }

  // The box as the host has it: shown while open, in its generation's look.
  function syncBox() {
    const parts = boxParts();
    if (!boxOpen()) {
      const wasShown = !$('released-box').hidden || !$('current-box').hidden;
      const hadFocus = $('released-box').contains(document.activeElement) ||
                       $('current-box').contains(document.activeElement);
      $('released-box').hidden = true;
      $('current-box').hidden = true;
      $('released-box').classList.remove('refused');
      $('hint').style.visibility = '';
      state.boxSerial = 0;
      // The focus goes back to where it was before the box took it.
      const back = state.returnFocus;
      state.returnFocus = null;
      if (wasShown && hadFocus) {
        if (back && back.isConnected && !back.disabled && back !== document.body) {
          back.focus({preventScroll: true});
        } else {
          document.activeElement.blur();
        }
      }
      return;
    }
    parts.other.hidden = true;
    $('hint').style.visibility = 'hidden';
    const serial = wasm._preview_box_serial();
    const fresh = serial !== state.boxSerial || parts.box.hidden;
    parts.box.hidden = false;
    parts.title.textContent = text(wasm._preview_box_title());
    parts.field.readOnly = state.flying;
    if (parts.released) {
      // A field as wide as the display asked, which scrolls.
      const visible = Math.max(1, wasm._preview_box_visible_length());
      parts.field.style.width = visible + 'ch';
    }
    if (fresh || state.flying) {
      // While the ascent flies, what its pilot is typing.
      const typing = state.flying ? text(wasm._preview_flight_typing()) : null;
      parts.field.value = typing !== null ? typing : text(wasm._preview_box_field());
    }
    if (fresh) {
      state.boxSerial = serial;
      $('beep').textContent = '';
      $('released-box').classList.remove('refused');
      if (!state.flying) {
        const focused = document.activeElement;
        if (focused && !parts.box.contains(focused)) state.returnFocus = focused;
        parts.field.focus({preventScroll: true});
        inView(parts.box);
      }
    }
  }

  // The display's window and the part in view together, as far as the
  // window holds them: the box opens where the pilot sees it and the
  // readouts stay while he types; the ascent flies where he controls it.
  function inView(part) {
    const area = $('cockpit').getBoundingClientRect();
    const bottom = Math.max(area.bottom, part.getBoundingClientRect().bottom);
    if (bottom > window.innerHeight) {
      window.scrollBy(0, Math.min(bottom - window.innerHeight + 8, area.top));
    } else if (area.top < 0) {
      window.scrollBy(0, area.top);
    }
  }

  // The field takes what its generation lets be typed, as much as it holds.
  function typed(field) {
    if (!wasm) return;
    input(field.value);
    wasm._preview_box_type();
    const held = text(wasm._preview_box_field());
    if (held !== field.value) field.value = held;
  }

  function enter() {
    if (!wasm) return;
    const parts = boxParts();
    typed(parts.field);
    const result = wasm._preview_box_enter();
    refresh();
    if (result === 2) {
      // Refused in the released hosts' box: it beeps and stays open with
      // the text, for the pilot to edit and enter again.
      parts.box.classList.remove('refused');
      void parts.box.offsetWidth;
      parts.box.classList.add('refused');
      $('beep').textContent = '\u266a beep: not taken';
      parts.field.focus();
    }
  }

  function escape() {
    if (!wasm) return;
    wasm._preview_box_escape();
    refresh();
  }

  // Enter and Esc act in the released hosts' box only with neither Shift
  // nor Ctrl held, as the host reads them.
  // A left or right click in the simulation window (the display, the
  // frame and the room around it) while the host runs: the released hosts'
  // box, drawn in that window, closes without calling its callback and
  // drops what was typed.  The current builds' dialog is a window of its
  // own; that it stays open is assumed, as the stand-in has it and marks it
  // in the transcript.  While the ascent flies the box is its pilot's.
  function onSimulationClick(e) {
    if (e.button !== 0 && e.button !== 2) return;
    if (!wasm || busy || state.flying || !boxOpen()) return;
    wasm._preview_box_click();
    refresh();
  }

  function boxKeys(e) {
    const plain = !e.shiftKey && !e.ctrlKey;
    if (!wasm || busy) {
      e.preventDefault();
    } else if ((e.key === 'Enter' || e.key === 'Escape') && !plain && boxParts().released) {
      e.preventDefault();
    } else if (e.key === 'Enter') {
      e.preventDefault();
      if (!state.flying) enter();
    } else if (e.key === 'Escape') {
      e.preventDefault();
      if (!state.flying) escape();
    }
    e.stopPropagation();
  }

  // The current builds' dialog keeps the focus while it is open.
  function dialogKeys(e) {
    if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      if (!state.flying && !busy) escape();
      return;
    }
    if (e.key !== 'Tab') return;
    const stops = [$('current-field'), $('current-ok'), $('current-cancel')];
    const at = stops.indexOf(document.activeElement);
    const next = (at + (e.shiftKey ? stops.length - 1 : 1)) % stops.length;
    e.preventDefault();
    stops[at < 0 ? 0 : next].focus();
  }

  // ---- the vessel ----------------------------------------------------------

  function makeFields() {
    const grid = $('fields');
    for (let i = 0; i < wasm._preview_fields(); ++i) {
      const key = text(wasm._preview_field_key(i));
      const look = FIELD_LOOK[key] || [key, '', ''];
      const name = document.createElement('label');
      name.textContent = look[0];
      name.htmlFor = 'field-' + key;
      if (look[2]) {
        const spoken = document.createElement('span');
        spoken.className = 'spoken';
        spoken.textContent = ' in ' + look[2];
        name.append(spoken);
      }
      const field = document.createElement('input');
      field.type = 'text';
      field.id = 'field-' + key;
      field.autocomplete = 'off';
      field.spellcheck = false;
      field.value = text(wasm._preview_field_text(i));
      const unit = document.createElement('span');
      unit.className = 'unit';
      unit.textContent = look[1];
      unit.setAttribute('aria-hidden', 'true');  // the label says it
      const problem = document.createElement('div');
      problem.className = 'problem';
      problem.id = 'problem-' + key;
      problem.setAttribute('aria-live', 'polite');
      field.setAttribute('aria-describedby', problem.id);
      grid.append(name, field, unit, problem);
      const apply = () => setField(i);
      field.addEventListener('change', apply);
      field.addEventListener('keydown', (e) => {
        if (e.key === 'Enter') apply();
      });
      fields.push({field: field, problem: problem, key: key, good: field.value});
      if (key === 'lon') {
        const note = document.createElement('p');
        note.className = 'note';
        note.id = 'local-note';
        note.textContent = 'Latitude and longitude move nothing on the display: its ' +
            'bearings are the vessel\'s own, from where it is.';
        grid.append(note);
      }
    }
  }

  // Any text goes in; the host takes a number in range and refuses the
  // rest in place, and the display keeps its last good state.
  function setField(i) {
    if (state.flying || !wasm || busy) return;
    const field = fields[i].field;
    const problem = fields[i].problem;
    input(field.value);
    const refusal = text(wasm._preview_set_field(i));
    problem.textContent = refusal ? refusal : '';
    field.setAttribute('aria-invalid', refusal ? 'true' : 'false');
    if (refusal) return;
    fields[i].good = field.value;
    refresh();
  }

  // ---- sizes, boxes, sessions ----------------------------------------------

  // A fresh instance that knows what the page has set: the box's
  // generation and the fields' last good texts.
  async function fresh() {
    await load();
    configure();
  }

  function configure() {
    wasm._preview_set_box(chosen('box') === 'released' ? 1 : 0);
    for (let i = 0; i < fields.length; ++i) {
      input(fields[i].good);
      wasm._preview_set_field(i);
    }
  }

  // A new display, the module loaded afresh for it (unless the instance
  // has not loaded it yet); with the pilot's commands of an earlier
  // session played on it, what the display keeps carries over, and the
  // box he had open comes back holding what he had typed.
  async function open(unused, kept, typing) {
    closeMenu();
    if (unused) configure();
    else await fresh();
    wasm._preview_open(state.width, state.height);
    if (kept) {
      input(kept);
      wasm._preview_replay();
      wasm._preview_set_box(chosen('box') === 'released' ? 1 : 0);
    }
    carryBox(typing);
    refresh();
  }

  // The pilot's session so far, to play again on a new display.
  function session() {
    return wasm && !state.flying ? text(wasm._preview_script()) : '';
  }

  // What the pilot's open box holds, typed but not entered; null with no
  // box open.
  function typing() {
    return wasm && !state.flying && boxOpen() ? text(wasm._preview_box_field()) : null;
  }

  // The box the replay opened again, holding the text of the one the
  // pilot left: the host's field and the page's, as the same box, which
  // keeps the focus where it is.
  function carryBox(typed) {
    if (typed === null || typed === undefined || !boxOpen()) return;
    input(typed);
    wasm._preview_box_type();
    boxParts().field.value = text(wasm._preview_box_field());
    state.boxSerial = wasm._preview_box_serial();
  }

  function chosen(name) {
    return document.querySelector('input[name="' + name + '"]:checked').value;
  }

  async function onSize() {
    const sides = chosen('size').split('x').map(Number);
    const w = sides[0];
    const h = sides[1];
    if (w === state.width && h === state.height) return;
    state.width = w;
    state.height = h;
    if (state.flying) {
      // The flight goes on at the new size from the frame it had reached.
      const flight = state.flight;
      const frame = flight.frame;
      await fresh();
      wasm._preview_flight_start(w, h);
      showFrame(frame);
      if (flight.playing) flight.origin = performance.now() - frame / flight.rate * 1000;
    } else {
      await open(false, session(), typing());
    }
  }

  function onBox() {
    if (!wasm) return;
    wasm._preview_set_box(chosen('box') === 'released' ? 1 : 0);
    syncBox();
  }

  // ---- the ascent ----------------------------------------------------------

  function number(value) {
    const size = Math.abs(value);
    if (value !== 0 && (size >= 1e6 || size < 1e-2)) return value.toExponential(3);
    return value.toFixed(2);
  }

  function showFrame(frame) {
    const flight = state.flight;
    wasm._preview_flight_show(frame);
    flight.frame = frame;
    draw();
    syncBox();
    $('time').value = String(frame);
    const clock = (frame / flight.rate).toFixed(2) + ' s of ' +
        ((flight.frames - 1) / flight.rate).toFixed(0) + ' s';
    $('clock').textContent = clock;
    $('time').setAttribute('aria-valuetext', clock);
    for (let i = 0; i < fields.length; ++i)
      fields[i].field.value = number(wasm._preview_flight_value(i, frame));
  }

  function setFlying(flying) {
    state.flying = flying;
    for (const row of fields) {
      row.field.disabled = flying;
      row.problem.textContent = '';
      row.field.setAttribute('aria-invalid', 'false');
    }
    for (const row of buttons) row.button.disabled = flying;
    $('mnu').disabled = flying;
    $('time').disabled = !flying;
    $('pause').disabled = !flying;
    $('fly').textContent = flying ? 'Stop' : 'Fly the ascent';
    if (!flying) {
      $('clock').textContent = 'not flying';
      $('time').removeAttribute('aria-valuetext');
    }
  }

  async function startFlight() {
    closeMenu();
    state.sessionBeforeFlight = session();
    state.typingBeforeFlight = typing();
    await fresh();
    wasm._preview_flight_start(state.width, state.height);
    state.flight = {
      frames: wasm._preview_flight_frames(),
      rate: wasm._preview_flight_rate(),
      frame: 0,
      playing: false,
      held: false,  // under the slider's thumb
      origin: 0,
    };
    $('time').max = String(state.flight.frames - 1);
    setFlying(true);
    showFrame(0);
    play();
    inView($('flight'));
  }

  // Back to the display as the pilot left it before the ascent, his box
  // too, which takes the keyboard again.
  async function stopFlight() {
    wasm._preview_flight_stop();
    state.flight = null;
    setFlying(false);
    for (const row of fields) row.field.value = row.good;
    await open(false, state.sessionBeforeFlight, state.typingBeforeFlight);
    if (boxOpen()) boxParts().field.focus({preventScroll: true});
  }

  // At the flight's own rate: the frame due at this moment, the ones
  // between left out when the page is slower.  While the module loads
  // afresh (a new size) the flight waits for it.
  function tick(now) {
    state.frameRequest = 0;
    const flight = state.flight;
    if (!flight || !flight.playing) return;
    if (!wasm || busy || flight.held) {
      schedule();
      return;
    }
    const due = Math.min(flight.frames - 1,
                         Math.floor((now - flight.origin) / 1000 * flight.rate));
    if (due !== flight.frame) showFrame(due);
    if (due >= flight.frames - 1) {
      pause();
      return;
    }
    schedule();
  }

  function schedule() {
    if (!state.frameRequest) state.frameRequest = requestAnimationFrame(tick);
  }

  function play() {
    const flight = state.flight;
    if (flight.frame >= flight.frames - 1) showFrame(0);
    flight.playing = true;
    flight.origin = performance.now() - flight.frame / flight.rate * 1000;
    $('pause').textContent = 'Pause';
    schedule();
  }

  function pause() {
    state.flight.playing = false;
    $('pause').textContent = 'Play';
  }

  function onSlider() {
    const flight = state.flight;
    if (!flight || !wasm || busy) return;
    showFrame(Number($('time').value));
    if (flight.playing) flight.origin = performance.now() - flight.frame / flight.rate * 1000;
  }

  // The flight holds still while the slider is pressed, and goes on from
  // where it was let go, wherever that is: the slider keeps the pointer
  // that pressed it, and the hold ends with that pointer's release or
  // cancel, a move with no button down (the release was missed outside the
  // window) or the window losing the focus.  A press of another button
  // than the primary one drags nothing and holds nothing.
  let sliderPointer = null;

  function holdSlider(held) {
    const flight = state.flight;
    if (!held) sliderPointer = null;
    if (!flight) return;
    flight.held = held;
    if (!held && flight.playing) {
      flight.origin = performance.now() - flight.frame / flight.rate * 1000;
    }
  }

  function onSliderPress(e) {
    if (e.button !== 0 || !e.isPrimary || !state.flight) return;
    sliderPointer = e.pointerId;
    try {
      $('time').setPointerCapture(e.pointerId);
    } catch (error) {
      // A pointer already gone: the events below end the hold.
    }
    holdSlider(true);
  }

  function onSliderLetGo(e) {
    if (sliderPointer === null || e.pointerId !== sliderPointer) return;
    if (e.type === 'pointermove' && (e.buttons & 1) !== 0) return;
    holdSlider(false);
  }

  // ---- what the tests ask of the page ---------------------------------------

  // 64-bit FNV-1a over the canvas's own pixels, as the native tools digest
  // the rasteriser's buffer.
  function canvasDigest() {
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let high = 0xcbf29ce4 >>> 0, low = 0x84222325 >>> 0;
    for (let i = 0; i < data.length; ++i) {
      low = (low ^ data[i]) >>> 0;
      // (high, low) * 0x100000001b3: low * 0x1b3 and high * 0x1b3 + low << 8.
      const lowProduct = low * 0x1b3;
      const carry = Math.floor(lowProduct / 0x100000000);
      const newLow = lowProduct >>> 0;
      high = (Math.imul(high, 0x1b3) + Math.imul(low, 0x100) + carry) >>> 0;
      low = newLow;
    }
    return high.toString(16).padStart(8, '0') + low.toString(16).padStart(8, '0');
  }

  function readTranscriptDigests() {
    return text(wasm._preview_digests()).trim().split('\n');
  }

  window.vantrelPreview = {
    ready: false,
    firstFrameMilliseconds: () => state.firstFrame,
    canvasDigest,
    // The whole ascent through the page's own flight, every frame drawn on
    // the canvas, as fast as it goes.
    flyWhole: (width, height) => act(async () => {
      if (state.flying) await stopFlight();
      await fresh();
      // From the flight's start, which draws its first frame, to its end.
      const start = performance.now();
      wasm._preview_redraw_figures_reset();
      wasm._preview_flight_start(width, height);
      draw();
      const frames = wasm._preview_flight_frames();
      for (let frame = 1; frame < frames; ++frame) {
        wasm._preview_flight_show(frame);
        draw();
      }
      const milliseconds = performance.now() - start;
      const redraws = wasm._preview_redraws();
      const redrawMilliseconds = wasm._preview_redraw_milliseconds();
      wasm._preview_flight_stop();
      const digests = readTranscriptDigests();
      await open();
      return {frames: frames, milliseconds: milliseconds, redraws: redraws,
              redrawMilliseconds: redrawMilliseconds, digests: digests};
    }),
    // A frame of the ascent as the time slider shows it.
    showFrame: (frame) => act(async () => {
      if (!state.flying) await startFlight();
      pause();
      $('time').value = String(frame);
      showFrame(Number($('time').value));
      return {frame: state.flight.frame, digest: canvasDigest(),
              width: canvas.width, height: canvas.height};
    }),
    stopFlight: () => act(async () => {
      if (state.flying) await stopFlight();
    }),
    // Resolves when everything the pilot did so far has been done.
    settled: () => act(() => ({
      flying: state.flying, playing: !!(state.flight && state.flight.playing),
      frame: state.flight ? state.flight.frame : null,
      frames: state.flight ? state.flight.frames : null,
      rate: state.flight ? state.flight.rate : null,
    })),
    readouts: () => state.readouts,
    // A scenario on a fresh host: the runners' exit code and transcript.
    play: (scenario, released) => act(async () => {
      if (state.flying) await stopFlight();
      await fresh();
      input(scenario);
      const exit = wasm._preview_play(released ? 1 : 0);
      const transcript = text(wasm._preview_transcript());
      await open();
      return {exit: exit, transcript: transcript};
    }),
    session: function () {
      return {script: text(wasm._preview_script()), transcript: text(wasm._preview_transcript())};
    },
    // The display closed and the module unloaded, as when the simulator's
    // session ends: what the session played; then a new display.
    finish: () => act(async () => {
      wasm._preview_close();
      const played = window.vantrelPreview.session();
      await open();
      return played;
    }),
    box: function () {
      if (!wasm) return {open: false, loading: true};
      const parts = boxParts();
      return {
        open: boxOpen(), released: parts.released, title: text(wasm._preview_box_title()),
        field: text(wasm._preview_box_field()), shown: !parts.box.hidden,
        flashing: parts.box.classList.contains('refused'), beep: $('beep').textContent,
      };
    },
  };

  async function start() {
    await load();
    makeButtons();
    makeFields();
    document.addEventListener('keydown', onRepeat, true);
    document.addEventListener('keydown', onKey);
    for (const id of ['released-field', 'current-field']) {
      $(id).addEventListener('input', (e) => typed(e.target));
      $(id).addEventListener('keydown', boxKeys);
    }
    $('current-box').addEventListener('keydown', dialogKeys);
    $('current-ok').addEventListener('click', () => {
      if (!state.flying && !busy) enter();
    });
    $('current-cancel').addEventListener('click', () => {
      if (!state.flying && !busy) escape();
    });
    // A click in the simulation window, before what it clicked acts.
    $('cockpit').addEventListener('pointerdown', onSimulationClick, true);
    // A click on the display while the dialog is open leaves the dialog the
    // keyboard, as the host's box keeps it.
    $('screen').addEventListener('mousedown', (e) => {
      if (wasm && boxOpen() && !state.flying) {
        e.preventDefault();
        boxParts().field.focus({preventScroll: true});
      }
    });
    $('mnu').addEventListener('click', (e) => toggleMenu(e.detail === 0));
    $('sizes').addEventListener('change', () => act(onSize));
    $('boxes').addEventListener('change', () => act(onBox));
    $('fly').addEventListener('click', () => act(() => (state.flying ? stopFlight() : startFlight())));
    $('pause').addEventListener('click', () => act(() => {
      if (state.flight) state.flight.playing ? pause() : play();
    }));
    $('time').addEventListener('input', onSlider);
    $('time').addEventListener('pointerdown', onSliderPress);
    for (const name of ['pointerup', 'pointercancel', 'pointermove', 'lostpointercapture'])
      document.addEventListener(name, onSliderLetGo, true);
    window.addEventListener('blur', () => {
      if (sliderPointer !== null) holdSlider(false);
    });
    window.addEventListener('resize', () => {
      if (wasm) fit();
    });
    await open(true);
    window.vantrelPreview.ready = true;
  }

  start();
})();
