#!/usr/bin/env python3
"""check_guide.py on small guides and transcripts: each fault it is for
fails it, with words that name the fault, and the agreeing pair passes."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_guide  # noqa: E402

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_guide.py")

# What the stand-in writes for the controls scenario, cut to the lines
# the checker reads and a few it must pass over.
TRANSCRIPT = """\
> load
oapiRegisterMFDMode("Vantrel",3)=1
> open a 256 256
< a.ButtonLabel(0)="TAR"
> label a 1
< a.ButtonLabel(1)="DSP"
< a.ButtonLabel(2)=null
> menu a
< a.ButtonMenu(&menu)=2
<   menu[0]="Target Bearing",null,"T"
<   menu[1]="Display Mode","North-Up, Head-Up, Heading-Up","D"
> unload
"""

GUIDE = """\
# Vantrel

Vantrel asks for the **2** key of the main row, so the key is normally
Shift+2.

| Button | Shortcut | Action |
|---|---|---|
| **TAR** | `LShift-T` on the left MFD, `RShift-T` on the right | Opens the box. |
| **DSP** | `LShift-D` on the left MFD, `RShift-D` on the right | Steps the plot. |

Text after the table.

| Button | First line | Second line | Key |
|---|---|---|---|
| **TAR** | "Target Bearing" | (none) | T |
| **DSP** | "Display Mode" | "North-Up, Head-Up, Heading-Up" | D |

The info pane shows:

> VANTREL MFD:
>
> A compass for lift-off
> and early ascent.

End.
"""

MODULES_TAB = ('name "VantrelMFD"\ncategory "MFD modes"\n'
               'description "VANTREL MFD:\\r\\n\\r\\nA compass for lift-off and early ascent."\n')

DSP_ROW = "| **DSP** | `LShift-D` on the left MFD, `RShift-D` on the right | Steps the plot. |\n"


def changed(text, old, new):
    assert old in text, old
    return text.replace(old, new, 1)


class Controls(unittest.TestCase):
    def problems(self, guide=GUIDE, transcript=TRANSCRIPT):
        answers = check_guide.read_answers(transcript, "t.txt")
        return check_guide.controls_problems(guide, answers, "guide.md")

    def test_the_guide_that_agrees_passes(self):
        self.assertEqual(self.problems(), [])

    def test_each_fault_of_the_guide_is_named(self):
        rows = [
            ("a row too many in the controls table",
             changed(GUIDE, DSP_ROW, DSP_ROW + "| **MNU** | `LShift-M` | Menu. |\n"),
             ["the controls table has 3 rows, the DLL 2 buttons (TAR, DSP)",
              "the controls table's row MNU has no button in the DLL"]),
            ("a row too few in the controls table", changed(GUIDE, DSP_ROW, ""),
             ["the controls table has 1 rows, the DLL 2 buttons (TAR, DSP)"]),
            ("the rows swapped",
             changed(changed(GUIDE, "| **TAR** | `LShift-T`", "| **DSP** | `LShift-T`"),
                     "| **DSP** | `LShift-D`", "| **TAR** | `LShift-D`"),
             ["the controls table's row 1 is for DSP, where the DLL has TAR",
              "the controls table's row 2 is for TAR, where the DLL has DSP"]),
            ("a wrong key", changed(GUIDE, "`RShift-D`", "`RShift-E`"),
             ['the controls table gives DSP the shortcuts "`LShift-D` on the left MFD, '
              '`RShift-E` on the right", but the DLL\'s key for DSP is D: '
              "LShift-D and RShift-D wanted"]),
            ("a shortcut missing", changed(GUIDE, ", `RShift-T` on the right", ""),
             ['the controls table gives TAR the shortcuts "`LShift-T` on the left MFD", '
              "but the DLL's key for TAR is T: LShift-T and RShift-T wanted"]),
            ("a menu row too many",
             changed(GUIDE, '| D |\n', '| D |\n| **MNU** | "Menu" | (none) | M |\n'),
             ["the menu table has 3 rows, the DLL's menu 2 records",
              "the menu table's row MNU has no record in the DLL's menu"]),
            ("a menu line the DLL leaves out", changed(GUIDE, "| (none) |", '| "Bearing" |'),
             ['the menu table gives TAR the second line "Bearing", the DLL "(none)"']),
            ("a first line misspelt", changed(GUIDE, '"Display Mode"', '"Display Mod"'),
             ['the menu table gives DSP the first line "Display Mod", the DLL "Display Mode"']),
            ("a menu key", changed(GUIDE, "| T |", "| R |"),
             ['the menu table gives TAR the key "R", the DLL "T"']),
            ("another selection key", changed(GUIDE, "**2** key", "**3** key"),
             ['the guide says "Vantrel asks for the **3** key", '
              "but the DLL registers \"Vantrel\" with the 2 key"]),
            ("another mode's name", changed(GUIDE, "Vantrel asks", "Vantral asks"),
             ['the guide says "Vantral asks for the **2** key", '
              "but the DLL registers \"Vantrel\" with the 2 key"]),
            ("no sentence naming the key", changed(GUIDE, "asks for the", "wants the"),
             ['the guide names the selection key in 0 sentences '
              '"NAME asks for the **KEY** key", not in one']),
            ("two sentences", GUIDE + "\nVantrel asks for the **2** key again.\n",
             ['the guide names the selection key in 2 sentences '
              '"NAME asks for the **KEY** key", not in one']),
            ("another digit with Shift", GUIDE + "\nOr press Shift+4.\n",
             ["the guide says Shift+4, but the DLL's selection key is 2"]),
            # The ends of the main row of digits.
            ("Shift+1", GUIDE + "\nOr press Shift+1.\n",
             ["the guide says Shift+1, but the DLL's selection key is 2"]),
            ("Shift+0", GUIDE + "\nOr press Shift+0.\n",
             ["the guide says Shift+0, but the DLL's selection key is 2"]),
        ]
        for name, guide, wanted in rows:
            with self.subTest(name):
                self.assertEqual(self.problems(guide=guide), wanted)

    def test_a_sentence_over_a_line_break_is_read(self):
        guide = changed(GUIDE, "Vantrel asks for the **2** key", "Vantrel asks\nfor the **2** key")
        self.assertEqual(self.problems(guide=guide), [])

    def test_a_guide_without_a_table_is_refused(self):
        rows = [
            ("no controls table", changed(GUIDE, "| Shortcut |", "| Keys |"), "no table"),
            ("no menu table", changed(GUIDE, "| First line |", "| Line |"), "no table"),
            ("no rule line", changed(GUIDE, "| Action |\n|---|---|---|\n", "| Action |\n"),
             "has no rule line"),
        ]
        for name, guide, words in rows:
            with self.subTest(name):
                with self.assertRaisesRegex(check_guide.Unreadable, words):
                    self.problems(guide=guide)


class Transcript(unittest.TestCase):
    def test_the_answers_read(self):
        answers = check_guide.read_answers(TRANSCRIPT, "t.txt")
        self.assertEqual((answers.mode, answers.selection), ("Vantrel", "2"))
        self.assertEqual(answers.labels, ["TAR", "DSP"])
        self.assertEqual(answers.first, ["Target Bearing", "Display Mode"])
        self.assertEqual(answers.second, ["(none)", "North-Up, Head-Up, Heading-Up"])
        self.assertEqual(answers.chars, ["T", "D"])

    def test_a_transcript_that_lacks_an_answer_is_refused(self):
        rows = [
            ("no registration", changed(TRANSCRIPT, 'oapiRegisterMFDMode("Vantrel",3)=1\n', ""),
             "no registration of the mode"),
            ("a key code outside the table", changed(TRANSCRIPT, '",3)', '",59)'),
             "key code 59 is not in this checker's table"),
            ("no menu", changed(TRANSCRIPT, "ButtonMenu(&menu)=2", "ButtonMenu(&menu)=0"),
             "no button menu"),
            ("a record missing",
             changed(TRANSCRIPT, '<   menu[1]="Display Mode","North-Up, Head-Up, Heading-Up","D"\n',
                     ""),
             "ButtonMenu gave 2 records, the transcript shows 1"),
            ("records out of order", changed(TRANSCRIPT, "menu[1]", "menu[2]"),
             "menu records out of order"),
            ("a record it cannot read", changed(TRANSCRIPT, ',null,"T"', ',null,T'),
             "a menu record this checker cannot read"),
            ("labels out of order", changed(TRANSCRIPT, "ButtonLabel(1)", "ButtonLabel(5)"),
             "labels asked out of order"),
            ("a label after one without",
             changed(TRANSCRIPT, '< a.ButtonLabel(2)=null\n',
                     '< a.ButtonLabel(2)=null\n< a.ButtonLabel(3)="X"\n'),
             "a label after button 2 had none"),
            ("too few labels asked", changed(TRANSCRIPT, "< a.ButtonLabel(2)=null\n", ""),
             "too few labels to reach a button without one"),
            ("more labels than records",
             changed(changed(TRANSCRIPT, "ButtonLabel(2)=null", 'ButtonLabel(2)="MNU"'),
                     "> menu a", "< a.ButtonLabel(3)=null\n> menu a"),
             "3 buttons have labels, 2 menu records"),
        ]
        for name, transcript, words in rows:
            with self.subTest(name):
                with self.assertRaisesRegex(check_guide.Unreadable, words):
                    check_guide.read_answers(transcript, "t.txt")

    def test_the_dlls_must_agree(self):
        x86 = check_guide.read_answers(TRANSCRIPT, "x86.txt")
        x64 = check_guide.read_answers(changed(TRANSCRIPT, '"Display Mode"', '"Display"'),
                                       "x64.txt")
        self.assertEqual(check_guide.disagreements([("x86", x86), ("x64", x86)]), [])
        self.assertEqual(check_guide.disagreements([("x86", x86), ("x64", x64)]),
                         ["x64 answers first ['Target Bearing', 'Display'], "
                          "x86 ['Target Bearing', 'Display Mode']"])


class Description(unittest.TestCase):
    def test_the_quote_is_the_description_shown(self):
        self.assertEqual(check_guide.quoted_description(GUIDE, "guide.md"),
                         check_guide.shown_description(MODULES_TAB, "tab.txt"))

    def test_a_quote_that_differs_differs(self):
        rows = [
            ("a word", changed(GUIDE, "> and early", "> and late")),
            ("no blank line", changed(GUIDE, ">\n> A compass", "> A compass")),
            ("a line break moved into a blank line",
             changed(GUIDE, "> A compass for lift-off\n", "> A compass for lift-off\n>\n")),
        ]
        shown = check_guide.shown_description(MODULES_TAB, "tab.txt")
        for name, guide in rows:
            with self.subTest(name):
                self.assertNotEqual(check_guide.quoted_description(guide, "guide.md"), shown)

    def test_a_guide_without_the_quote_is_refused(self):
        with self.assertRaisesRegex(check_guide.Unreadable, "no block quote"):
            check_guide.quoted_description(changed(GUIDE, "> VANTREL MFD:", "VANTREL MFD:"),
                                           "guide.md")


# What the azimuths tool prints, and a guide whose section holds it.
TABLE = """\
| Orbit | Toward | Bearing | Inertial |
|---|---|---|---|
| 51.6° (station) | north-east | **42.8** | 45.0 |
| 51.6° (station) | south-east | **137.2** | 135.0 |
| 28.6° (lowest) | due east | **90.0** | 90.0 |
"""
BEARINGS_GUIDE = f"""\
# Vantrel

## Your first flight

| Step | What |
|---|---|
| 1 | Activate. |

## Which bearing to type

The bearing to type is the launch azimuth.

sin b_i = cos(inclination) / cos(latitude)

{TABLE}
Text after the table.

## Selecting the mode
"""


class Bearings(unittest.TestCase):
    def problems(self, guide=BEARINGS_GUIDE, printed=TABLE):
        return check_guide.bearings_problems(guide, printed, "guide.md")

    def test_the_table_the_tool_prints_passes(self):
        self.assertEqual(self.problems(), [])
        self.assertEqual(self.problems(guide=BEARINGS_GUIDE.replace("\n", "\r\n")), [])

    def test_each_fault_of_the_table_is_named(self):
        rows = [
            ("a bearing rounded otherwise", changed(BEARINGS_GUIDE, "**42.8**", "**43**"),
             ["guide.md:17: the table of bearings has\n"
              "    | 51.6° (station) | north-east | **43** | 45.0 |\n"
              "  where the tool prints\n"
              "    | 51.6° (station) | north-east | **42.8** | 45.0 |"]),
            ("the old advice", changed(BEARINGS_GUIDE, "**42.8** | 45.0", "**45.0** | 45.0"),
             ["guide.md:17: the table of bearings has"]),
            ("a row missing", changed(BEARINGS_GUIDE, "| 28.6° (lowest) | due east | "
                                      "**90.0** | 90.0 |\n", ""),
             ["guide.md:15: the table of bearings has 4 lines, the tool prints 5"]),
            ("a row too many",
             changed(BEARINGS_GUIDE, "| 90.0 |\n", "| 90.0 |\n| 40.0° | north-east | "
                     "**59.2** | 60.8 |\n"),
             ["guide.md:15: the table of bearings has 6 lines, the tool prints 5"]),
            ("a blank at a line's end", changed(BEARINGS_GUIDE, "| 135.0 |", "| 135.0 | "),
             ["guide.md:18: the table of bearings has"]),
            ("another heading", changed(BEARINGS_GUIDE, "| Bearing |", "| Type |"),
             ["guide.md:15: the table of bearings has"]),
        ]
        for name, guide, wanted in rows:
            with self.subTest(name):
                problems = self.problems(guide=guide)
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(wanted[0]), problems)

    def test_a_guide_without_the_section_or_its_table_is_refused(self):
        rows = [
            ("no section", changed(BEARINGS_GUIDE, "## Which bearing to type", "## Bearings"),
             'no section "## Which bearing to type"'),
            ("the table elsewhere",
             changed(BEARINGS_GUIDE, TABLE, "").replace("## Selecting the mode\n",
                                                       "## Selecting the mode\n\n" + TABLE),
             'the section "## Which bearing to type" holds no table'),
        ]
        for name, guide, words in rows:
            with self.subTest(name):
                with self.assertRaisesRegex(check_guide.Unreadable, words):
                    self.problems(guide=guide)


class CommandLine(unittest.TestCase):
    """The program itself: its exit codes and what it prints."""

    def run_checker(self, *args):
        return subprocess.run([sys.executable, CHECKER, *args], capture_output=True, text=True)

    def test_exit_codes(self):
        with tempfile.TemporaryDirectory() as work:
            files = {"guide.md": GUIDE, "wrong.md": changed(GUIDE, "| T |", "| R |"),
                     "t.txt": TRANSCRIPT, "tab.txt": MODULES_TAB,
                     "tab-wrong.txt": changed(MODULES_TAB, "early", "late")}
            # Stand-ins for the azimuths tool: one prints the table, one
            # something else, one fails.
            tools = {"azimuths": f"print({TABLE!r}, end='')",
                     "azimuths-other": f"print({TABLE.replace('42.8', '42.9')!r}, end='')",
                     "azimuths-failing": "import sys; sys.exit(3)"}
            for name, code in tools.items():
                files[name] = f"#!{sys.executable}\n{code}\n"
            files["bearings.md"] = BEARINGS_GUIDE
            for name, text in files.items():
                with open(os.path.join(work, name), "w", encoding="utf-8") as f:
                    f.write(text)
                if name in tools:
                    os.chmod(os.path.join(work, name), 0o755)
            path = lambda name: os.path.join(work, name)  # noqa: E731
            rows = [
                ("agrees", ["controls", "--guide", path("guide.md"), "x86", path("t.txt"),
                            "x64", path("t.txt")], 0,
                 "guide.md: 2 controls, their menu and the 2 key agree with x86, x64"),
                ("differs", ["controls", "--guide", path("wrong.md"), "x86", path("t.txt")], 1,
                 'wrong.md does not say what the DLL says:\n  the menu table gives TAR the key'),
                ("no transcript", ["controls", "--guide", path("guide.md"), "x86",
                                   path("absent.txt")], 2,
                 "check_guide.py: cannot read " + path("absent.txt")),
                ("no guide", ["controls", "--guide", path("absent.md"), "x86", path("t.txt")], 2,
                 "check_guide.py: cannot read " + path("absent.md")),
                ("a label without a transcript", ["controls", "--guide", path("guide.md"),
                                                  "x86"], 2, "usage"),
                ("the quote agrees", ["description", "--guide", path("guide.md"),
                                      path("tab.txt")], 0, "the guide quotes the info pane"),
                ("no Modules tab transcript", ["description", "--guide", path("guide.md"),
                                               path("absent-tab.txt")], 2,
                 "check_guide.py: cannot read " + path("absent-tab.txt")),
                ("the quote differs", ["description", "--guide", path("guide.md"),
                                       path("tab-wrong.txt")], 1,
                 "the guide quotes the info pane as\nVANTREL MFD:"),
                ("the bearings agree", ["bearings", "--guide", path("bearings.md"),
                                        path("azimuths")], 0,
                 "bearings.md: the table of bearings is what the tool prints"),
                ("the bearings differ", ["bearings", "--guide", path("bearings.md"),
                                         path("azimuths-other")], 1,
                 "bearings.md does not say what the tool prints:\n  " + path("bearings.md")
                 + ":17: the table of bearings has"),
                ("the tool fails", ["bearings", "--guide", path("bearings.md"),
                                    path("azimuths-failing")], 2, "exited with 3"),
                ("no tool", ["bearings", "--guide", path("bearings.md"), path("absent")], 2,
                 "check_guide.py: cannot run " + path("absent")),
            ]
            for name, args, code, words in rows:
                with self.subTest(name):
                    run = self.run_checker(*args)
                    self.assertEqual(run.returncode, code, run.stdout + run.stderr)
                    self.assertIn(words, run.stdout + run.stderr)


if __name__ == "__main__":
    unittest.main()
