#!/usr/bin/env python3
"""check_zips.py's checks on small zips, pages and sums made here: each
fault they are for fails them, with words that name it, and what the
packaging makes passes."""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_zips  # noqa: E402

WHEN = (2026, 3, 4, 5, 6, 8)
ADDON = {"Scenarios/Vantrel MFD/Description.txt": b"Vantrel's scenarios\r\n"}
FILES = {
    "Doc/VantrelMFD.html": b"<html>",
    "Modules/Plugin/VantrelMFD.dll": b"MZ the module",
    "Scenarios/Vantrel MFD/Description.txt": b"Vantrel's scenarios\r\n",
}


def entry(name, when=WHEN, mode=0o100644, system=3, extra=b""):
    info = zipfile.ZipInfo(name, when)
    info.create_system = system
    info.external_attr = mode << 16
    info.extra = extra
    return info


def make_zip(path, entries=None, comment=b""):
    """A zip as the packaging makes it, or with the entries given
    ((ZipInfo, bytes) pairs, in that order)."""
    if entries is None:
        entries = [(entry(name), data) for name, data in sorted(FILES.items())]
    with zipfile.ZipFile(path, "w") as z:
        for info, data in entries:
            z.writestr(info, data)
        z.comment = comment
    return path


class Work(unittest.TestCase):
    def setUp(self):
        self._work = tempfile.TemporaryDirectory()
        self.work = self._work.name

    def tearDown(self):
        self._work.cleanup()

    def path(self, name):
        return os.path.join(self.work, name)


class Entries(Work):
    def test_the_packagings_zip_passes(self):
        self.assertEqual(check_zips.entry_problems(make_zip(self.path("a.zip")), WHEN, ADDON), [])

    def test_each_fault_of_an_entry_is_named(self):
        good = [(entry(n), d) for n, d in sorted(FILES.items())]
        extended_time = b"UT\x05\x00\x01\x00\x00\x00\x00"
        rows = [
            ("out of order", list(reversed(good)), b"",
             "the entries are not in byte order of their names"),
            ("a folder entry", [(entry("Doc/", mode=0o40755), b"")] + good, b"",
             "Doc/: a folder entry"),
            ("another time", [(entry("Doc/VantrelMFD.html", when=(2026, 3, 4, 5, 6, 10)),
                               b"<html>")] + good[1:], b"",
             "Doc/VantrelMFD.html: its time is (2026, 3, 4, 5, 6, 10), not (2026, 3, 4, 5, 6, 8)"),
            ("mode 755", [(entry("Doc/VantrelMFD.html", mode=0o100755), b"<html>")] + good[1:],
             b"", "made on system 3 with mode 0o100755, not a Unix file of mode 644"),
            ("made on DOS", [(entry("Doc/VantrelMFD.html", system=0), b"<html>")] + good[1:],
             b"", "made on system 0"),
            ("an extra field", [(entry("Doc/VantrelMFD.html", extra=extended_time),
                                 b"<html>")] + good[1:], b"",
             "Doc/VantrelMFD.html: an extra field"),
            ("a comment", good, b"made by hand", "the zip has a comment b'made by hand'"),
            ("an addon file missing", good[:2], b"",
             "addon/Scenarios/Vantrel MFD/Description.txt is not in the zip"),
            ("an addon file changed", good[:2] + [(entry(good[2][0].filename),
                                                    b"Vantrel's scenarios\n")], b"",
             "Scenarios/Vantrel MFD/Description.txt is not the bytes of addon/"),
        ]
        for name, entries, comment, words in rows:
            with self.subTest(name):
                path = make_zip(self.path(f"{name}.zip"), entries, comment)
                problems = check_zips.entry_problems(path, WHEN, ADDON)
                self.assertTrue(any(words in p for p in problems), problems)


class Contents(Work):
    def expected(self):
        files = {}
        for name, data in FILES.items():
            source = self.path(name.replace("/", "_"))
            with open(source, "wb") as f:
                f.write(data)
            files[name] = source
        files["Doc/VantrelMFD.html"] = None  # any bytes
        return files

    def test_the_files_given_pass(self):
        path = make_zip(self.path("a.zip"))
        self.assertEqual(check_zips.contents_problems("x86", path, self.expected()), [])

    def test_each_fault_of_the_contents_is_named(self):
        good = [(entry(n), d) for n, d in sorted(FILES.items())]
        rows = [
            ("a missing file", [good[0], good[2]],
             ["x86: the zip lacks Modules/Plugin/VantrelMFD.dll"]),
            ("a file too many", good + [(entry("Doc/developing.html"), b"x")],
             ["x86: the zip holds Doc/developing.html, which it should not"]),
            ("another DLL", [good[0], (entry(good[1][0].filename), b"MZ another"), good[2]],
             ["x86: Modules/Plugin/VantrelMFD.dll is not "
              + self.path("Modules_Plugin_VantrelMFD.dll")]),
        ]
        for name, entries, wanted in rows:
            with self.subTest(name):
                path = make_zip(self.path(f"{name}.zip"), entries)
                self.assertEqual(check_zips.contents_problems("x86", path, self.expected()), wanted)


PAGE = """<html><head><title>Vantrel MFD: pilot's guide</title></head><body>
<a href="#activating">Activating</a> <a href="https://example.org/">the host</a>
<img src="VantrelMFD/north-up.png" /> <img src="VantrelMFD/ascent.gif" />
<a href="VantrelMFD/preview.html">the preview page</a> <a href="VantrelMFD/">the folder</a>
</body></html>"""
NAMES = ["Doc/VantrelMFD.html", "Doc/VantrelMFD/ascent.gif", "Doc/VantrelMFD/north-up.png",
         "Doc/VantrelMFD/preview.html", "Modules/Plugin/VantrelMFD.dll"]


class Page(unittest.TestCase):
    def test_the_page_and_its_files_pass(self):
        self.assertEqual(check_zips.page_problems("x86", PAGE, NAMES, 2), [])

    def test_each_fault_of_the_page_is_named(self):
        rows = [
            ("a picture missing", PAGE, [n for n in NAMES if "ascent" not in n], 2,
             ["x86: the page shows VantrelMFD/ascent.gif, which the zip lacks"]),
            ("a picture the page does not show", PAGE, NAMES, 3,
             ["x86: the page shows 2 pictures, the guide 3"]),
            ("the preview page missing", PAGE, [n for n in NAMES if "preview" not in n], 2,
             ["x86: the guide links VantrelMFD/preview.html, which the zip lacks"]),
            ("no link to the preview page",
             PAGE.replace('<a href="VantrelMFD/preview.html">the preview page</a>', ""), NAMES, 2,
             ["x86: the guide does not link the preview page"]),
            ("a link to a file not shipped", PAGE.replace("</body>", '<a href="developing.html">'),
             NAMES, 2, ["x86: the guide links developing.html, which the zip lacks"]),
            ("no title", PAGE.replace("<title>Vantrel MFD: pilot's guide</title>", ""), NAMES, 2,
             ["x86: the page has no title"]),
        ]
        for name, html, names, shown, wanted in rows:
            with self.subTest(name):
                self.assertEqual(check_zips.page_problems("x86", html, names, shown), wanted)


class PreviewLink(unittest.TestCase):
    def test_the_zips_page_links_the_guide_beside_its_folder(self):
        linked = '<a href="../VantrelMFD.html" id="guide">the pilot\'s guide</a>'
        self.assertEqual(check_zips.preview_link_problems("x86", linked, NAMES), [])
        wanted = ["x86: the preview page does not link the guide beside its folder"]
        # The build's copy links the guide beside itself; the zip's must not.
        beside = '<a href="VantrelMFD.html" id="guide">the pilot\'s guide</a>'
        self.assertEqual(check_zips.preview_link_problems("x86", beside, NAMES), wanted)
        without = [n for n in NAMES if n != "Doc/VantrelMFD.html"]
        self.assertEqual(check_zips.preview_link_problems("x86", linked, without), wanted)


class Sums(Work):
    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def sum_line(self, name, data):
        return f"{hashlib.sha256(data).hexdigest()}  {name}\n"

    def test_the_sums_of_the_folders_zips_pass(self):
        self.write("a.zip", b"one")
        self.write("b.zip", b"two")
        self.write("SHA256SUMS", (self.sum_line("a.zip", b"one") +
                                  self.sum_line("b.zip", b"two")).encode())
        self.assertEqual(check_zips.sums_problems(self.work), [])

    def test_each_fault_of_the_sums_is_named(self):
        rows = [
            ("a wrong sum", self.sum_line("a.zip", b"uno"),
             ["SHA256SUMS: a.zip has", "sha256sum -c SHA256SUMS failed"]),
            ("a zip not listed", "", ["SHA256SUMS lists [], the folder holds ['a.zip']"]),
            ("a zip listed that is not there",
             self.sum_line("a.zip", b"one") + self.sum_line("c.zip", b"three"),
             ["SHA256SUMS lists ['a.zip', 'c.zip'], the folder holds ['a.zip']"]),
            ("a line sha256sum does not write", self.sum_line("a.zip", b"one").replace("  ", " "),
             ["SHA256SUMS: not a line of sha256sum's"]),
            ("no SHA256SUMS", None, ["no SHA256SUMS"]),
        ]
        for name, sums, words in rows:
            with self.subTest(name):
                for old in os.listdir(self.work):
                    os.remove(self.path(old))
                self.write("a.zip", b"one")
                if sums is not None:
                    self.write("SHA256SUMS", sums.encode())
                problems = check_zips.sums_problems(self.work)
                for word in words:
                    self.assertTrue(any(word in p for p in problems), (word, problems))


class Refusal(Work):
    def run_of(self, code, stderr):
        return subprocess.CompletedProcess([], code, "", stderr)

    def test_a_refusal_that_says_why_passes(self):
        run = self.run_of(1, "package.sh: /p/no-such-page.html is not there")
        self.assertEqual(check_zips.refusal_problems("without the page", run,
                                                     ["/p/no-such-page.html"], self.work), [])

    def test_each_fault_of_a_refusal_is_named(self):
        rows = [
            ("packed", 0, "", False, ["packaging went on without the page",
                                      'the refusal without the page does not say "/p/a.png": ']),
            ("silent", 1, "package.sh: failed", False,
             ['the refusal without the page does not say "/p/a.png": package.sh: failed']),
            ("a zip left", 1, "/p/a.png", True, ["VantrelMFD-0.1-x86.zip left without the page"]),
        ]
        for name, code, stderr, zip_left, wanted in rows:
            with self.subTest(name):
                out = self.path(name)
                os.makedirs(out)
                if zip_left:
                    make_zip(os.path.join(out, "VantrelMFD-0.1-x86.zip"))
                self.assertEqual(check_zips.refusal_problems(
                    "without the page", self.run_of(code, stderr), ["/p/a.png"], out), wanted)


FOLDER = "Scenarios/Vantrel MFD/"
FOLDER_DESCRIPTION = """BEGIN_DESC
Vantrel MFD: a compass for lift-off.

The Shuttle waits on pad 39B.
END_DESC
"""
SCENARIO = """BEGIN_DESC
The Shuttle stands on pad 39B, ready for launch.

Activate VantrelMFD first.
END_DESC

BEGIN_FOCUS
  Ship Atlantis
END_FOCUS

BEGIN_SHIPS
Atlantis:Atlantis
  STATUS Landed Earth
  POS -80.6208630 28.6270927
  HEADING 180.57
  PRPLEVEL 0:1.000000
END
END_SHIPS
"""
SCENARIO_NAME = FOLDER + "Lift-off from pad 39B.scn"
AT_39A = "POS -80.6041320 28.6081970"


def addon_of(description=FOLDER_DESCRIPTION, scenario=SCENARIO, name=SCENARIO_NAME):
    """A folder of the add-on as the checker gets it, with Windows line ends."""
    return {FOLDER + "Description.txt": description.replace("\n", "\r\n").encode("latin-1"),
            name: scenario.replace("\n", "\r\n").encode("latin-1")}


class Scenarios(unittest.TestCase):
    def test_the_shipped_kind_of_folder_passes(self):
        self.assertEqual(check_zips.scenario_problems(addon_of()), [])
        # The host matches its keywords in any case, reads LF ends as CR LF,
        # and shows a line of 249 characters whole.
        longest = "x" * 249
        lower = SCENARIO.lower().replace("atlantis:atlantis", "Atlantis:Atlantis")
        for description, scenario in ((FOLDER_DESCRIPTION, lower),
                                      (FOLDER_DESCRIPTION.replace("\n\n", f"\n{longest}\n"),
                                       SCENARIO.replace("\n\n", f"\n{longest}\n", 1))):
            with self.subTest(scenario[:20]):
                self.assertEqual(check_zips.scenario_problems(addon_of(description, scenario)), [])
        lf = {name: data.replace(b"\r\n", b"\n") for name, data in addon_of().items()}
        self.assertEqual(check_zips.scenario_problems(lf), [])

    def test_each_fault_of_a_scenario_or_its_folder_is_named(self):
        line_of_250 = "x" * 250
        scn = "addon/" + SCENARIO_NAME
        desc = "addon/" + FOLDER + "Description.txt"
        rows = [
            ("a folder description without a block",
             addon_of(description="Vantrel MFD: a compass.\n"),
             f"{desc}: no BEGIN_DESC ... END_DESC block: the Launchpad shows nothing"),
            ("a folder description's block not closed",
             addon_of(description="BEGIN_DESC\nVantrel MFD.\n"),
             f"{desc}:1: BEGIN_DESC has no END_DESC"),
            ("an empty block", addon_of(description="BEGIN_DESC\n\nEND_DESC\n"),
             f"{desc}:1: the BEGIN_DESC block holds no text"),
            ("a folder description line of 250 characters",
             addon_of(description=FOLDER_DESCRIPTION.replace("\n\n", f"\n{line_of_250}\n")),
             f"{desc}:3: a description line of 250 characters; the Launchpad reads 253 a "
             "piece and splits it mid-word: keep it under 250"),
            ("a scenario's description line of 250 characters",
             addon_of(scenario=SCENARIO.replace("\n\n", f"\n{line_of_250}\n", 1)),
             f"{scn}:3: a description line of 250 characters"),
            ("a scenario without a description",
             addon_of(scenario=SCENARIO[SCENARIO.index("BEGIN_FOCUS"):]),
             f"{scn}: no BEGIN_DESC ... END_DESC block"),
            ("a vessel block without PRPLEVEL",
             addon_of(scenario=SCENARIO.replace("  PRPLEVEL 0:1.000000\n", "")),
             f"{scn}:12: the vessel Atlantis has no PRPLEVEL line: the host empties its tanks"),
            ("a PRPLEVEL that fills no tank",
             addon_of(scenario=SCENARIO.replace("PRPLEVEL 0:1.000000", "PRPLEVEL")),
             f"{scn}:16: PRPLEVEL gives no tank INDEX:LEVEL: ''"),
            ("a vessel block without END",
             addon_of(scenario=SCENARIO.replace("END\nEND_SHIPS", "END_SHIPS")),
             f"{scn}:12: the vessel Atlantis has no END line"),
            ("no vessel", addon_of(scenario=SCENARIO[:SCENARIO.index("BEGIN_SHIPS")]),
             f"{scn}: no BEGIN_SHIPS section: the scenario has no vessel"),
            ("the description names 39A for the 39B position",
             addon_of(scenario=SCENARIO.replace("pad 39B", "pad 39A")),
             f"{scn}:2: the description names pad 39A, whose position is POS -80.6041320 "
             "28.6081970, but Atlantis stands at POS -80.6208630 28.6270927, pad 39B's position"),
            ("the file name names 39A for the 39B position",
             addon_of(name=FOLDER + "Lift-off from pad 39A.scn"),
             f"addon/{FOLDER}Lift-off from pad 39A.scn: its file name names pad 39A"),
            ("the folder's description names 39A for the 39B position",
             addon_of(description=FOLDER_DESCRIPTION.replace("39B", "39A")),
             f"{desc}:4: the folder's description names pad 39A, whose position is POS "
             "-80.6041320 28.6081970, but Atlantis stands at POS -80.6208630 28.6270927"),
            ("39B named, the vessel at 39A",
             addon_of(scenario=SCENARIO.replace("POS -80.6208630 28.6270927", AT_39A)),
             f"{scn}:2: the description names pad 39B, whose position is POS -80.6208630 "
             "28.6270927, but Atlantis stands at POS -80.6041320 28.6081970, pad 39A's position"),
            ("39B named, the vessel on neither pad (1 km off)",
             addon_of(scenario=SCENARIO.replace("28.6270927", "28.6180927")),
             "but Atlantis stands at POS -80.6208630 28.6180927, on neither pad"),
            ("a POS that is no position",
             addon_of(scenario=SCENARIO.replace("28.6270927", "north")),
             f"{scn}:14: POS is not a longitude and a latitude: '-80.6208630 north'"),
        ]
        for name, addon, words in rows:
            with self.subTest(name):
                problems = check_zips.scenario_problems(addon)
                self.assertTrue(any(words in p for p in problems), problems)

    def test_an_unreadable_file_fails_the_check(self):
        with tempfile.TemporaryDirectory() as work:
            addon = os.path.join(work, "addon", "Scenarios", "Vantrel MFD")
            os.makedirs(addon)
            gone = os.path.join(addon, "Description.txt")
            os.symlink(os.path.join(work, "nowhere"), gone)
            with self.assertRaisesRegex(check_zips.Unreadable, f"cannot read {gone}"):
                check_zips.addon_files(os.path.join(work, "addon"))
            with self.assertRaisesRegex(check_zips.Unreadable, "cannot read .*no-such-folder"):
                check_zips.addon_files(os.path.join(work, "no-such-folder"))
            # The checker as the ctest runs it stops there, saying so.
            run = subprocess.run([sys.executable, check_zips.__file__, "--source", work,
                                  "--work", os.path.join(work, "w"), "--dll32", gone,
                                  "--program", gone, "--pictures", work, "--preview", gone],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stderr)
            self.assertIn(f"cannot read {gone}", run.stderr)


# The guide's pictures as scripts/guide-pictures.sh names them, for the
# packings below.
SHOWN = ["VantrelMFD/ascent.gif", "VantrelMFD/north-up.png"]
SHIPPED_PAGE = ("<html><head><title>Vantrel MFD: pilot's guide</title></head><body>"
                + "".join(f'<img src="{p}" />' for p in SHOWN)
                + '<a href="VantrelMFD/preview.html">the preview page</a></body></html>')
SHIPPED_PREVIEW = b'<!DOCTYPE html><a href="../VantrelMFD.html" id="guide">the guide</a>'


class FakePack:
    """scripts/package.sh as check_zips.py calls it, made up: the zip of
    each edition and SHA256SUMS, as the packaging lays them out from a tree
    that is no checkout.  With second_stored the second packing (the one
    given a locale) stores its entries instead of deflating them: other
    bytes, alike in every other way; with by_locale the entries go in the
    order `sort` gives them in the environment the packing is given, as
    package.sh's would without LC_ALL=C."""

    def __init__(self, args, second_stored=False, by_locale=False):
        self.args, self.second_stored, self.by_locale = args, second_stored, by_locale

    def __call__(self, out, epoch=None, wrapper=(), extra_env=None, **given):
        # The C locale but for what the packing is given.
        env = dict({"PATH": os.environ["PATH"]}, **(extra_env or {}))
        with open(os.path.join(self.args.source, "LICENSE"), "rb") as f:
            files = {"Doc/VantrelMFD-LICENSE.txt": f.read()}
        with open(self.args.preview, "rb") as f:
            files["Doc/VantrelMFD/preview.html"] = f.read()
        files["Doc/VantrelMFD.html"] = SHIPPED_PAGE.encode()
        for picture in SHOWN:
            with open(os.path.join(given["pictures"], picture[len("VantrelMFD/"):]), "rb") as f:
                files["Doc/" + picture] = f.read()
        files.update(check_zips.addon_files(os.path.join(self.args.source, "addon")))
        stored = self.second_stored and extra_env and "LC_ALL" in extra_env
        os.makedirs(out, exist_ok=True)
        editions = {"x86": self.args.dll32}
        if given.get("dll64"):
            editions["x64"] = given["dll64"]
        zips = []
        for edition, dll in editions.items():
            with open(dll, "rb") as f:
                edition_files = dict(files, **{"Modules/Plugin/VantrelMFD.dll": f.read()})
            order = sorted(edition_files, key=str.encode)
            if self.by_locale:
                order = subprocess.run(["sort"], input="".join(n + "\n" for n in order), env=env,
                                       capture_output=True, text=True, check=True).stdout.splitlines()
            zip_name = f"VantrelMFD-{check_zips.VERSION}-{edition}.zip"
            with zipfile.ZipFile(os.path.join(out, zip_name), "w") as z:
                for name in order:
                    info = entry(name, when=check_zips.NO_CHECKOUT_TIME)
                    info.compress_type = zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED
                    z.writestr(info, edition_files[name])
            zips.append(zip_name)
        with open(os.path.join(out, "SHA256SUMS"), "w") as sums:
            for name in zips:
                with open(os.path.join(out, name), "rb") as f:
                    sums.write(f"{hashlib.sha256(f.read()).hexdigest()}  {name}\n")
        return subprocess.CompletedProcess([], 0, "", "")


class Twice(Work):
    """The real packing twice, the second time in another locale: on
    packings made up, each with one fault planted."""

    def setUp(self):
        super().setUp()
        source = self.path("source")
        os.makedirs(os.path.join(source, "addon", "Scenarios", "Vantrel MFD"))
        for name, data in [("LICENSE", b"the licence\n")] + [("addon/" + n, d)
                                                            for n, d in ADDON.items()]:
            with open(os.path.join(source, name), "wb") as f:
                f.write(data)
        rendered = self.path("rendered")
        os.makedirs(rendered)
        for picture in SHOWN:
            with open(os.path.join(rendered, picture[len("VantrelMFD/"):]), "wb") as f:
                f.write(f"the picture {picture}\n".encode())
        for name, data in (("x86.dll", b"MZ x86"), ("x64.dll", b"MZ x64"),
                           ("preview.html", SHIPPED_PREVIEW)):
            with open(self.path(name), "wb") as f:
                f.write(data)
        self.args = argparse.Namespace(source=source, pictures=rendered,
                                       dll32=self.path("x86.dll"), dll64=self.path("x64.dll"),
                                       preview=self.path("preview.html"), unzip="unzip")
        self.addon = check_zips.addon_files(os.path.join(source, "addon"))

    def collation(self):
        """The other locale, or the test fails saying why there is none."""
        env, problem = check_zips.other_collation(self.path("locales"))
        if problem:
            self.fail(problem)
        return env

    def problems(self, pack):
        return check_zips.shipped_problems(self.args, pack, SHOWN, self.addon,
                                           self.path("packed"), self.collation())

    def test_the_same_zips_twice_pass(self):
        self.assertEqual(self.problems(FakePack(self.args)), ([], ["x86", "x64"]))

    def test_each_fault_of_packing_twice_is_named(self):
        again = self.path("packed/again")
        rows = [
            ("other bytes the second time", dict(second_stored=True),
             ["x86: packing twice gave different zips", "x64: packing twice gave different zips"]),
            ("the entries in the locale's order", dict(by_locale=True),
             ["x86: packing twice gave different zips", "x64: packing twice gave different zips",
              f"{again}/VantrelMFD-0.1-x64.zip: the entries are not in byte order of their names",
              f"{again}/VantrelMFD-0.1-x86.zip: the entries are not in byte order of their names"]),
        ]
        for name, fault, wanted in rows:
            with self.subTest(name):
                shutil.rmtree(self.path("packed"), ignore_errors=True)
                problems, _ = self.problems(FakePack(self.args, **fault))
                self.assertEqual([p[:len(w)] for p, w in zip(problems, wanted)], wanted, problems)
                self.assertEqual(len(problems), len(wanted), problems)

    def test_the_other_locale_sorts_otherwise_than_byte_order(self):
        env = self.collation()
        run = subprocess.run(["sort"], input="Doc/VantrelMFD-LICENSE.txt\nDoc/VantrelMFD.html\n",
                             env=dict(os.environ, **env), capture_output=True, text=True)
        self.assertEqual(run.stdout, "Doc/VantrelMFD.html\nDoc/VantrelMFD-LICENSE.txt\n")
        # A locale that cannot be made sorts as C does, without a word:
        # that is named, not passed over.
        env, problem = check_zips.other_collation(self.path("none"), "xx_NOWHERE.UTF-8")
        self.assertIsNone(env)
        self.assertIn("the locale xx_NOWHERE.UTF-8 sorts ['Doc/VantrelMFD-LICENSE.txt', "
                      "'Doc/VantrelMFD.html'] in byte order", problem)


class CommandLine(Work):
    """The checker as the ctest runs it: an input it cannot read stops it
    with exit code 2, naming the checker and the path, before it packs."""

    def test_what_it_cannot_read_is_named(self):
        source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        for name in ("x86.dll", "Orbiter.exe", "preview.html"):
            with open(self.path(name), "wb") as f:
                f.write(b"MZ")
        pictures = self.path("no-pictures")
        os.makedirs(pictures)
        inputs = {"--source": source, "--dll32": self.path("x86.dll"),
                  "--program": self.path("Orbiter.exe"), "--pictures": pictures,
                  "--preview": self.path("preview.html")}
        absent = self.path("absent")
        rows = [
            ("no checkout", "--source", absent, f"check_zips.py: cannot read the checkout {absent}"),
            ("no DLL", "--dll32", absent, f"check_zips.py: cannot read {absent}: cmake --preset win32"),
            ("no program", "--program", absent, f"check_zips.py: cannot read {absent}: cmake"),
            ("no preview page", "--preview", absent,
             f"check_zips.py: cannot read {absent}: cmake --preset web"),
            ("no picture", "--pictures", pictures,
             f"check_zips.py: cannot read {pictures}/ascent.gif: package_pictures renders"),
        ]
        for name, option, value, words in rows:
            with self.subTest(name):
                given = dict(inputs, **{option: value})
                run = subprocess.run([sys.executable, check_zips.__file__, "--work",
                                      self.path("work"), *[w for o in given.items() for w in o]],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, 2, run.stdout + run.stderr)
                self.assertIn(words, run.stderr)


class CommitTime(Work):
    def test_the_time_of_a_checkout_and_of_a_tree_without_one(self):
        self.assertEqual(check_zips.commit_time(self.work), check_zips.NO_CHECKOUT_TIME)
        env = dict(os.environ, GIT_COMMITTER_DATE="1700000001 +0000",
                   GIT_AUTHOR_DATE="1700000001 +0000", GIT_AUTHOR_NAME="t",
                   GIT_AUTHOR_EMAIL="t@t", GIT_COMMITTER_NAME="t", GIT_COMMITTER_EMAIL="t@t")
        for command in (["init", "-q"], ["commit", "-q", "--allow-empty", "-m", "t"]):
            subprocess.run(["git", "-C", self.work, *command], env=env, check=True)
        # 2023-11-14 22:13:21 UTC, an odd second, taken down by one.
        self.assertEqual(check_zips.commit_time(self.work), (2023, 11, 14, 22, 13, 20))


if __name__ == "__main__":
    unittest.main()
