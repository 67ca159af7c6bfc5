#!/usr/bin/env python3
"""The pilot's guide against what the shipped DLLs answer.

  check_guide.py controls --guide GUIDE LABEL TRANSCRIPT [LABEL TRANSCRIPT ...]
  check_guide.py description --guide GUIDE MODULES_TAB_TRANSCRIPT
  check_guide.py bearings --guide GUIDE AZIMUTHS_TOOL

controls: each TRANSCRIPT is the stand-in's, of a scenario that registers
the mode, asks a display for its button labels up to the first button
without one, and for its button menu.  The DLLs (LABEL names each) must
agree, and the guide must say what they answer: its controls table
("| Button | Shortcut | Action |") one row for each button, in the DLL's
order, with the button's label and the shortcuts LShift-X and RShift-X, X
being the button's selection character; its menu table ("| Button | First
line | Second line | Key |") one row for each button with the label, the
two menu lines ("(none)" for a line the DLL leaves out) and the selection
character; and its one sentence "NAME asks for the **KEY** key" the mode's
name and the key of its key code, which is also the only digit to go with
Shift+.

description: the guide's block quote that starts "> VANTREL MFD:", its
lines joined by blanks and an empty quote line read as the blank line
(CR LF twice), is the description the Modules tab showed.

bearings: the table of the guide's section "## Which bearing to type" (its
first run of table lines) is, line for line, the table that AZIMUTHS_TOOL
(vantrel_azimuths) prints; where it is not, the first differing line is
named with both texts.

Exit code 0: the guide agrees; 1: it does not (every difference is
listed); 2: the command line is wrong, a file cannot be read or the tool
does not run.  Python's standard library alone.
"""

import re
import subprocess
import sys


class Unreadable(Exception):
    """A transcript or guide this checker cannot read as it must."""


def _key_names():
    """The keyboard's key codes (scan codes of set 1) and the keys they
    name: the main row of digits and the three rows of letters."""
    names = {}
    for first, keys in ((2, "1234567890"), (16, "QWERTYUIOP"), (30, "ASDFGHJKL"),
                        (44, "ZXCVBNM")):
        for i, key in enumerate(keys):
            names[first + i] = key
    return names


KEY_NAMES = _key_names()


def menu_text(quoted):
    """"TEXT" gives TEXT, null gives the word (none), as the guide writes it."""
    return "(none)" if quoted == "null" else quoted[1:-1]


class Answers:
    """What one DLL answers: the mode's name and key, and per button its
    label, its two menu lines and its selection character."""

    def __init__(self, mode, selection, labels, first, second, chars):
        self.mode = mode
        self.selection = selection
        self.labels = labels
        self.first = first
        self.second = second
        self.chars = chars

    FACTS = ("mode", "selection", "labels", "first", "second", "chars")


def read_answers(text, where):
    """The Answers a transcript holds; raises Unreadable where it lacks one."""
    mode = code = count = None
    labels, first, second, chars = [], [], [], []
    next_label = 0
    label_end = None
    for line in text.replace("\r", "").split("\n"):
        m = re.match(r'oapiRegisterMFDMode\("([^"]*)",([0-9]+)\)=', line)
        if m:
            mode, code = m.group(1), int(m.group(2))
            continue
        m = re.fullmatch(r'< [^.]+\.ButtonLabel\(([0-9]+)\)=(null|"[^"]*")', line)
        if m:
            if int(m.group(1)) != next_label:
                raise Unreadable(f"{where}: labels asked out of order: {line}")
            next_label += 1
            if m.group(2) == "null":
                if label_end is None:
                    label_end = int(m.group(1))
            elif label_end is not None:
                raise Unreadable(f"{where}: a label after button {label_end} had none: {line}")
            else:
                labels.append(menu_text(m.group(2)))
            continue
        m = re.fullmatch(r"< [^.]+\.ButtonMenu\(&menu\)=([0-9]+)", line)
        if m:
            count = int(m.group(1))
            continue
        m = re.fullmatch(r'<   menu\[([0-9]+)\]=(null|"[^"]*"),(null|"[^"]*"),"([^"]*)"', line)
        if m:
            if int(m.group(1)) != len(first):
                raise Unreadable(f"{where}: menu records out of order: {line}")
            first.append(menu_text(m.group(2)))
            second.append(menu_text(m.group(3)))
            chars.append(m.group(4))
            continue
        if "menu[" in line:
            raise Unreadable(f"{where}: a menu record this checker cannot read: {line}")

    # The transcript must hold it all: the registration, every button's
    # label up to the first index with none, and every menu record.
    if mode is None:
        raise Unreadable(f"{where}: no registration of the mode")
    if code not in KEY_NAMES:
        raise Unreadable(f"{where}: key code {code} is not in this checker's table of keys")
    if not count:
        raise Unreadable(f"{where}: no button menu")
    if len(first) != count:
        raise Unreadable(f"{where}: ButtonMenu gave {count} records, "
                         f"the transcript shows {len(first)}")
    if label_end is None:
        raise Unreadable(f"{where}: the scenario asks for too few labels "
                         "to reach a button without one")
    if label_end != count:
        raise Unreadable(f"{where}: {label_end} buttons have labels, {count} menu records")
    return Answers(mode, KEY_NAMES[code], labels, first, second, chars)


def disagreements(answers):
    """Both DLLs are built from one source: what they answer differently.
    answers: (label, Answers) pairs, the first the reference."""
    problems = []
    reference_label, reference = answers[0]
    for label, other in answers[1:]:
        for fact in Answers.FACTS:
            this, that = getattr(other, fact), getattr(reference, fact)
            if this != that:
                problems.append(f"{label} answers {fact} {this!r}, {reference_label} {that!r}")
    return problems


def table_rows(lines, header, where):
    """The cells of each row of the table whose header line matches the
    regular expression header; raises Unreadable when there is none."""
    for at, line in enumerate(lines):
        if re.fullmatch(header, line):
            break
    else:
        raise Unreadable(f"{where}: no table with the header {header!r}")
    if at + 1 >= len(lines) or not re.fullmatch(r"\|[-:| ]+\|", lines[at + 1]):
        raise Unreadable(f"{where}: the table under {header!r} has no rule line")
    rows = []
    for line in lines[at + 2:]:
        m = re.fullmatch(r"\|(.*)\|", line)
        if not m:
            break
        rows.append([cell(text) for text in m.group(1).split("|")])
    return rows


def cell(text):
    """A cell trimmed, without the bold or code marks around it."""
    text = text.strip()
    m = re.fullmatch(r"(\*\*|`)(.*)(\*\*|`)", text)
    return m.group(2) if m else text


def column(row, index):
    return row[index] if index < len(row) else ""


CONTROLS_HEADER = r"\| *Button *\| *Shortcut *\| *Action *\|"
MENU_HEADER = r"\| *Button *\| *First line *\| *Second line *\| *Key *\|"
SELECTION_SENTENCE = r"([A-Za-z]+) +asks +for +the +\*\*([^*]+)\*\* +key"


def controls_problems(guide, answers, where):
    """Where the guide's text says otherwise than Answers about the controls."""
    lines = guide.replace("\r", "").split("\n")
    problems = []
    buttons = len(answers.labels)

    controls = table_rows(lines, CONTROLS_HEADER, where)
    if len(controls) != buttons:
        problems.append(f"the controls table has {len(controls)} rows, the DLL {buttons} "
                        f"buttons ({', '.join(answers.labels)})")
    for index, row in enumerate(controls):
        button, shortcuts = column(row, 0), column(row, 1)
        if index >= buttons:
            problems.append(f"the controls table's row {button} has no button in the DLL")
            continue
        label, key = answers.labels[index], answers.chars[index]
        if button != label:
            problems.append(f"the controls table's row {index + 1} is for {button}, "
                            f"where the DLL has {label}")
        given = re.findall(r"[LR]Shift-[^ `,/]+", shortcuts)
        if given != [f"LShift-{key}", f"RShift-{key}"]:
            problems.append(f"the controls table gives {button} the shortcuts \"{shortcuts}\", "
                            f"but the DLL's key for {label} is {key}: "
                            f"LShift-{key} and RShift-{key} wanted")

    menu = table_rows(lines, MENU_HEADER, where)
    if len(menu) != buttons:
        problems.append(f"the menu table has {len(menu)} rows, the DLL's menu {buttons} records")
    for index, row in enumerate(menu):
        button = column(row, 0)
        if index >= buttons:
            problems.append(f"the menu table's row {button} has no record in the DLL's menu")
            continue
        label = answers.labels[index]
        if button != label:
            problems.append(f"the menu table's row {index + 1} is for {button}, "
                            f"where the DLL has {label}")
        wanted = (("first line", answers.first[index]), ("second line", answers.second[index]),
                  ("key", answers.chars[index]))
        for at, (what, dll) in enumerate(wanted, start=1):
            text = re.sub(r'^"(.*)"$', r"\1", column(row, at))
            if text != dll:
                problems.append(f"the menu table gives {label} the {what} \"{text}\", "
                                f"the DLL \"{dll}\"")

    # The selection key, where the guide names it and wherever it goes with
    # Shift+.  A sentence may run over a line break.
    text = " ".join(lines)
    sentences = list(re.finditer(SELECTION_SENTENCE, text))
    if len(sentences) != 1:
        problems.append(f"the guide names the selection key in {len(sentences)} sentences "
                        "\"NAME asks for the **KEY** key\", not in one")
    elif (sentences[0].group(1), sentences[0].group(2)) != (answers.mode, answers.selection):
        problems.append(f"the guide says \"{sentences[0].group(0)}\", but the DLL registers "
                        f"\"{answers.mode}\" with the {answers.selection} key")
    for given in re.findall(r"Shift\+[0-9]", text):
        if given != f"Shift+{answers.selection}":
            problems.append(f"the guide says {given}, but the DLL's selection key is "
                            f"{answers.selection}")
    return problems


def quoted_description(guide, where):
    """The guide's quote of the info pane, as the Modules tab's transcript
    writes a description: line breaks as the four characters \\r\\n."""
    m = re.search(r"\n> VANTREL MFD:\n(>[^\n]*\n)*", guide.replace("\r", ""))
    if not m:
        raise Unreadable(f"{where}: no block quote \"> VANTREL MFD:\"")
    text, separator = "", ""
    for line in m.group(0).strip("\n").split("\n"):
        line = re.sub(r"^> ?", "", line)
        if line == "":
            text += "\\r\\n\\r\\n"
            separator = ""
        else:
            text += separator + line
            separator = " "
    return text


def shown_description(transcript, where):
    """The description the Modules tab's transcript shows, as it writes it."""
    m = re.search(r'^description "(.*)"$', transcript, re.MULTILINE)
    if not m:
        raise Unreadable(f"{where}: no description line")
    return m.group(1)


BEARINGS_SECTION = "## Which bearing to type"


def section_table(guide, heading, where):
    """The first run of table lines ("|...") in the guide's section under
    heading, as (the guide's line number of its first line, the lines);
    raises Unreadable when the section or its table is missing."""
    lines = guide.replace("\r", "").split("\n")
    try:
        start = lines.index(heading)
    except ValueError:
        raise Unreadable(f"{where}: no section \"{heading}\"")
    table, first = [], None
    for number, line in enumerate(lines[start + 1:], start=start + 2):
        if line.startswith("## "):
            break
        if line.startswith("|"):
            if first is None:
                first = number
            table.append(line)
        elif table:
            break
    if not table:
        raise Unreadable(f"{where}: the section \"{heading}\" holds no table")
    return first, table


def bearings_problems(guide, printed, where):
    """Where the guide's table of bearings is not what the tool printed."""
    first, table = section_table(guide, BEARINGS_SECTION, where)
    wanted = printed.replace("\r", "").rstrip("\n").split("\n")
    for at, (ours, theirs) in enumerate(zip(table, wanted)):
        if ours != theirs:
            return [f"{where}:{first + at}: the table of bearings has\n    {ours}\n"
                    f"  where the tool prints\n    {theirs}"]
    if len(table) != len(wanted):
        return [f"{where}:{first}: the table of bearings has {len(table)} lines, the tool "
                f"prints {len(wanted)}"]
    return []


def tool_output(tool):
    """What the tool prints; raises Unreadable when it cannot run, fails
    or prints nothing."""
    try:
        run = subprocess.run([tool], capture_output=True, text=True, encoding="utf-8")
    except OSError as error:
        raise Unreadable(f"cannot run {tool}: {error}")
    if run.returncode != 0 or not run.stdout.strip():
        raise Unreadable(f"{tool} exited with {run.returncode} and printed "
                         f"{len(run.stdout)} characters: {run.stderr}")
    return run.stdout


def read(path):
    try:
        with open(path, encoding="utf-8", newline="") as f:
            return f.read()
    except OSError as error:
        raise Unreadable(f"cannot read {path}: {error}")


def usage():
    print("usage:\n" + __doc__.split("\n\n")[1], file=sys.stderr)
    return 2


def main(argv):
    if len(argv) < 4 or argv[1] != "--guide":
        return usage()
    command, guide_path, rest = argv[0], argv[2], argv[3:]
    guide_name = guide_path.rsplit("/", 1)[-1]
    said = "what the DLL says"
    try:
        guide = read(guide_path)
        if command == "controls":
            if len(rest) % 2 != 0:
                return usage()
            answers = [(rest[i], read_answers(read(rest[i + 1]), rest[i + 1]))
                       for i in range(0, len(rest), 2)]
            problems = disagreements(answers)
            reference = answers[0][1]
            problems += controls_problems(guide, reference, guide_path)
            agreed = (f"{len(reference.labels)} controls, their menu and the "
                      f"{reference.selection} key agree with {', '.join(l for l, _ in answers)}")
        elif command == "description" and len(rest) == 1:
            shown = shown_description(read(rest[0]), rest[0])
            quoted = quoted_description(guide, guide_path)
            problems = []
            if quoted != shown:
                problems.append(f"the guide quotes the info pane as\n{quoted}\ninstead of\n{shown}")
            agreed = "the guide quotes the info pane as the Modules tab shows it"
        elif command == "bearings" and len(rest) == 1:
            problems = bearings_problems(guide, tool_output(rest[0]), guide_path)
            said = "what the tool prints"
            agreed = "the table of bearings is what the tool prints"
        else:
            return usage()
    except Unreadable as error:
        print(f"check_guide.py: {error}", file=sys.stderr)
        return 2
    if problems:
        print(f"{guide_name} does not say {said}:\n  " + "\n  ".join(problems))
        return 1
    print(f"{guide_name}: {agreed}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
