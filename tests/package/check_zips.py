#!/usr/bin/env python3
"""The add-on's zips as a pilot unpacks them and a maintainer checks them.

  check_zips.py --source DIR --work DIR --dll32 FILE [--dll64 FILE] --program FILE
                --pictures DIR --preview FILE [--unzip PATH]

Reads the files of addon/ at --source as the host reads them (an
unreadable one fails the check): every folder's Description.txt and every
scenario's description in a BEGIN_DESC (BEGIN_HYPERDESC, BEGIN_URLDESC)
block that is closed and holds text, each of its lines under 250
characters; in every scenario a vessel, each vessel block (NAME:CLASS ...
END in BEGIN_SHIPS) with a PRPLEVEL line, and every pad (39A, 39B) that
its file name, its description or its folder's names the one whose
position (POS) a vessel of it holds.  Each problem names the file, the line
and what is wrong.

Then packs with scripts/package.sh of the checkout at --source, into --work:

- refusals: a pictures folder that lacks the guide's pictures (the refusal
  names each), a 32-bit DLL given as the 64-bit one, a program (--program,
  the stand-in's Orbiter.exe) given as the 32-bit DLL, a preview page that
  is not there or is no HTML page: each stops the packaging with words
  that say why, and leaves no zip;
- the real thing twice from the commit's date, the second time under
  umask 077, a time zone 13:45 ahead of UTC and a locale whose collation is
  not byte order (en_US.UTF-8, made with localedef into --work: a packing
  that left the entries' order to the locale would differ): the same bytes
  both times, an x64 zip only when --dll64 exists.  Each zip holds exactly the DLL
  given, the guide's page, every picture it shows (from --pictures), the
  preview page, the licence and the files of addon/ at their places, byte
  for byte; unzip takes it; the guide's page has its title, and every
  picture it shows and every file it links (the preview page among them)
  is in the zip beside it.  Its entries are in byte order of their names,
  each a file of mode 644 made on Unix with no extra field, all carrying
  the one time that the packaging takes (the commit's date,
  SOURCE_DATE_EPOCH over it, or the fixed time of a tree that is no git
  checkout: each is packed here as a row of a table, and a
  SOURCE_DATE_EPOCH that is no number or outside the years a zip holds is
  refused); and a SHA256SUMS beside them lists exactly the folder's zips
  with their right sums, as `sha256sum -c` verifies it.

Exit code 0: all as it should be; 1: not (every problem is listed); 2: an
input it is given (the checkout, a DLL, the program, the preview page, a
picture the guide shows) cannot be read, named with the path.  Python's
standard library alone.
"""

import argparse
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import zipfile

VERSION = "0.1"
# A tree that is not a git checkout stamps its entries with this time.
NO_CHECKOUT_TIME = (2026, 1, 1, 0, 0, 0)


class Unreadable(Exception):
    """A file or folder of addon/ that cannot be read: the check fails."""


def addon_files(addon):
    """Every file of addon/ as its path in a zip, with its bytes; raises
    Unreadable for a folder or file that cannot be read, which a walk
    would otherwise pass over in silence."""
    def refuse(error):
        raise Unreadable(f"cannot read {error.filename}: {error.strerror}")

    files = {}
    for folder, _, names in os.walk(addon, onerror=refuse):
        for name in names:
            path = os.path.join(folder, name)
            try:
                with open(path, "rb") as f:
                    files[os.path.relpath(path, addon).replace(os.sep, "/")] = f.read()
            except OSError as error:
                refuse(error)
    return files


# The host's scenario format, as its own source reads it.  A section is a
# BEGIN_X line matched at the start of a line in any case, up to its END_X.
# The Launchpad shows a description from one of these blocks only, and reads
# each of its lines in pieces of 253 characters joined by a space, so a line
# of 250 or more is shown split mid-word.
DESCRIPTION_BLOCKS = ("DESC", "HYPERDESC", "URLDESC")
LONGEST_DESCRIPTION_LINE = 249
# The host's Kennedy Space Center pads, as its own scenarios place a vessel
# on them (POS longitude latitude, degrees); 2.5 km apart.
PADS = {"39A": (-80.6041320, 28.6081970), "39B": (-80.6208630, 28.6270927)}
# A vessel stands on a pad when its POS is within this of the pad's, in
# longitude and in latitude (about 100 m).
PAD_TOLERANCE_DEGREES = 0.001
PAD_NAME = re.compile(r"\b39 ?-?([AB])\b", re.IGNORECASE)


def text_lines(data):
    """The lines of a file as the host reads them: one byte a character,
    CR LF or LF ends."""
    text = data.decode("latin-1")
    return [line[:-1] if line.endswith("\r") else line for line in text.split("\n")]


def sections(lines, name):
    """Each BEGIN_name ... END_name of the lines as (the header's line
    number, the lines between as (number, text) pairs, closed or not)."""
    found = []
    at = 0
    while at < len(lines):
        if lines[at].upper().startswith("BEGIN_" + name):
            header, body, closed = at + 1, [], False
            at += 1
            while at < len(lines):
                if lines[at].upper().startswith("END_" + name):
                    closed = True
                    break
                body.append((at + 1, lines[at]))
                at += 1
            found.append((header, body, closed))
        at += 1
    return found


def description_problems(where, lines):
    """The description blocks of a file: at least one, each closed, holding
    text, every line of it under 250 characters.  Returns the problems and
    the block lines (number, text) that the pad check reads."""
    problems, shown = [], []
    for kind in DESCRIPTION_BLOCKS:
        for header, body, closed in sections(lines, kind):
            if not closed:
                problems.append(f"{where}:{header}: BEGIN_{kind} has no END_{kind}")
            if not any(text.strip() for _, text in body):
                problems.append(f"{where}:{header}: the BEGIN_{kind} block holds no text")
            for number, text in body:
                if len(text) > LONGEST_DESCRIPTION_LINE:
                    problems.append(
                        f"{where}:{number}: a description line of {len(text)} characters; the "
                        f"Launchpad reads 253 a piece and splits it mid-word: keep it under "
                        f"{LONGEST_DESCRIPTION_LINE + 1}")
            shown += body
    if not any(sections(lines, kind) for kind in DESCRIPTION_BLOCKS):
        problems.append(f"{where}: no BEGIN_DESC ... END_DESC block: the Launchpad shows "
                        "nothing of its text")
    return problems, shown


def vessel_blocks(where, lines):
    """The vessels of BEGIN_SHIPS ... END_SHIPS as (the header's line
    number, the name, [(number, keyword, the rest)]), and the problems of
    reading them."""
    ships = sections(lines, "SHIPS")
    if not ships:
        return [], [f"{where}: no BEGIN_SHIPS section: the scenario has no vessel"]
    problems, vessels = [], []
    for header, body, closed in ships:
        if not closed:
            problems.append(f"{where}:{header}: BEGIN_SHIPS has no END_SHIPS")
        vessel = None
        for number, text in body:
            words = text.split(None, 1)
            if not words:
                continue
            if vessel is None:
                vessel = (number, words[0].split(":", 1)[0], [])
            elif words[0].upper() == "END":
                vessels.append(vessel)
                vessel = None
            else:
                vessel[2].append((number, words[0].upper(), words[1] if len(words) > 1 else ""))
        if vessel is not None:
            problems.append(f"{where}:{vessel[0]}: the vessel {vessel[1]} has no END line")
            vessels.append(vessel)
    if not vessels and not problems:
        problems.append(f"{where}:{ships[0][0]}: BEGIN_SHIPS holds no vessel")
    return vessels, problems


def fuel_problems(where, vessels):
    """Every vessel fills a tank: a block without PRPLEVEL gets every tank
    of that vessel emptied."""
    problems = []
    for header, name, lines in vessels:
        levels = [(number, rest) for number, keyword, rest in lines if keyword == "PRPLEVEL"]
        if not levels:
            problems.append(f"{where}:{header}: the vessel {name} has no PRPLEVEL line: the "
                            "host empties its tanks")
        for number, rest in levels:
            if not re.fullmatch(r"\s*(\d+:[0-9.]+\s*)+", rest):
                problems.append(f"{where}:{number}: PRPLEVEL gives no tank INDEX:LEVEL: {rest!r}")
    return problems


def pad_at(longitude, latitude):
    """The pad a vessel at that POS stands on, or None."""
    for pad, (pad_longitude, pad_latitude) in PADS.items():
        if (abs(longitude - pad_longitude) <= PAD_TOLERANCE_DEGREES
                and abs(latitude - pad_latitude) <= PAD_TOLERANCE_DEGREES):
            return pad
    return None


def standing(where, vessels):
    """The vessels' positions as (name, POS text, the pad there or None),
    and the problems of reading them."""
    places, problems = [], []
    for _, name, lines in vessels:
        for number, keyword, rest in lines:
            if keyword != "POS":
                continue
            try:
                longitude, latitude = (float(w) for w in rest.split())
            except ValueError:
                problems.append(f"{where}:{number}: POS is not a longitude and a latitude: "
                                f"{rest!r}")
                continue
            places.append((name, rest.strip(), pad_at(longitude, latitude)))
    return places, problems


def named_pads(texts):
    """Each pad the texts name: (where, the pad) pairs; texts are (where,
    text) pairs."""
    return [(where, "39" + m.group(1).upper()) for where, text in texts
            for m in PAD_NAME.finditer(text)]


def pad_problems(names, places):
    """Every pad a text names is the pad a vessel stands on."""
    problems = []
    for where, pad in names:
        if any(on == pad for _, _, on in places):
            continue
        stand = "; ".join(f"{name} stands at POS {pos}, "
                          + (f"pad {on}'s position" if on else "on neither pad")
                          for name, pos, on in places) or "no vessel has a POS"
        problems.append(f"{where} names pad {pad}, whose position is POS "
                        f"{PADS[pad][0]:.7f} {PADS[pad][1]:.7f}, but {stand}")
    return problems


def scenario_problems(addon):
    """The add-on's scenario files and folder descriptions (name in the zip
    -> bytes) as the host reads them: every folder's Description.txt and
    every scenario's description in a block with lines under 250
    characters, every vessel with a PRPLEVEL line, and every pad that a
    scenario's file name or description (or its folder's) names the pad
    that the scenario's vessel stands on."""
    problems = []
    stands = {}  # folder -> the places of its scenarios' vessels
    folder_names = {}  # folder -> the pads its Description.txt names
    for name in sorted(addon):
        where = f"addon/{name}"
        folder, base = name.rsplit("/", 1) if "/" in name else ("", name)
        lines = text_lines(addon[name])
        if base.lower() == "description.txt":
            found, shown = description_problems(where, lines)
            problems += found
            folder_names[folder] = named_pads((f"{where}:{n}: the folder's description", t)
                                              for n, t in shown)
        elif base.lower().endswith(".scn"):
            found, shown = description_problems(where, lines)
            problems += found
            vessels, found = vessel_blocks(where, lines)
            problems += found + fuel_problems(where, vessels)
            places, found = standing(where, vessels)
            problems += found
            stands.setdefault(folder, []).extend(places)
            names = named_pads([(f"{where}: its file name", base[:-len(".scn")])])
            names += named_pads((f"{where}:{n}: the description", t) for n, t in shown)
            problems += pad_problems(names, places)
    for folder, names in folder_names.items():
        problems += pad_problems(names, stands.get(folder, []))
    return problems


def local_extra_length(raw, info):
    """The extra field's length in the entry's local header."""
    signature, = struct.unpack_from("<I", raw, info.header_offset)
    if signature != 0x04034B50:
        return None
    return struct.unpack_from("<H", raw, info.header_offset + 28)[0]


def entry_problems(path, when, addon):
    """The entries' order, time and attributes, and addon/'s files in the zip."""
    problems = []
    with open(path, "rb") as f:
        raw = f.read()
    with zipfile.ZipFile(path) as z:
        entries = z.infolist()
        names = [e.filename for e in entries]
        if names != sorted(names, key=lambda n: n.encode()):
            problems.append(f"{path}: the entries are not in byte order of their names: {names}")
        if z.comment:
            problems.append(f"{path}: the zip has a comment {z.comment!r}")
        for e in entries:
            where = f"{path}: {e.filename}"
            if e.is_dir():
                problems.append(f"{where}: a folder entry")
            if e.date_time != when:
                problems.append(f"{where}: its time is {e.date_time}, not {when}")
            if e.extra or local_extra_length(raw, e) != 0:
                problems.append(f"{where}: an extra field (central {e.extra!r}, "
                                f"local {local_extra_length(raw, e)} bytes)")
            if e.create_system != 3 or e.external_attr >> 16 != 0o100644:
                problems.append(f"{where}: made on system {e.create_system} with mode "
                                f"{oct(e.external_attr >> 16)}, not a Unix file of mode 644")
        for name, data in addon.items():
            if name not in names:
                problems.append(f"{path}: addon/{name} is not in the zip as {name}")
            elif z.read(name) != data:
                problems.append(f"{path}: {name} is not the bytes of addon/{name}")
    return problems


def sums_problems(folder):
    """SHA256SUMS lists exactly the folder's zips, with their sums."""
    zips = sorted(n for n in os.listdir(folder) if n.endswith(".zip"))
    try:
        with open(os.path.join(folder, "SHA256SUMS"), encoding="ascii") as f:
            lines = f.read().splitlines()
    except OSError as error:
        return [f"{folder}: no SHA256SUMS ({error})"]
    problems = []
    listed = {}
    for line in lines:
        m = re.fullmatch(r"([0-9a-f]{64})  (\S.*)", line)
        if not m:
            problems.append(f"{folder}/SHA256SUMS: not a line of sha256sum's: {line!r}")
            continue
        listed[m.group(2)] = m.group(1)
    if sorted(listed) != zips:
        problems.append(f"{folder}/SHA256SUMS lists {sorted(listed)}, the folder holds {zips}")
    for name, digest in listed.items():
        try:
            with open(os.path.join(folder, name), "rb") as f:
                actual = hashlib.sha256(f.read()).hexdigest()
        except OSError:
            continue  # named above: listed, not there
        if actual != digest:
            problems.append(f"{folder}/SHA256SUMS: {name} has {actual}, the list says {digest}")
    run = subprocess.run(["sha256sum", "--strict", "-c", "SHA256SUMS"], cwd=folder,
                         capture_output=True, text=True)
    if run.returncode != 0:
        problems.append(f"{folder}: sha256sum -c SHA256SUMS failed: {run.stdout}{run.stderr}")
    return problems


def contents_problems(label, path, expected):
    """The zip holds exactly the files of expected (its name in the zip ->
    the file whose bytes it must hold, or None for any bytes), each with
    those bytes."""
    with zipfile.ZipFile(path) as z:
        names = set(z.namelist())
        problems = []
        missing = sorted(set(expected) - names)
        if missing:
            problems.append(f"{label}: the zip lacks {', '.join(missing)}")
        extra = sorted(names - set(expected))
        if extra:
            problems.append(f"{label}: the zip holds {', '.join(extra)}, which it should not")
        for name in sorted(set(expected) & names):
            if expected[name] is None:
                continue
            with open(expected[name], "rb") as f:
                if z.read(name) != f.read():
                    problems.append(f"{label}: {name} is not {expected[name]}")
    return problems


def folders_of(names):
    """Every folder the names lie in, as a link would name it."""
    folders = set()
    for name in names:
        parts = name.split("/")[:-1]
        for i in range(1, len(parts) + 1):
            folders.add("/".join(parts[:i]))
            folders.add("/".join(parts[:i]) + "/")
    return folders


def page_problems(label, html, names, pictures_shown):
    """The guide's page (Doc/VantrelMFD.html) among the zip's names: its
    title, and every picture it shows and every file it links in the zip
    beside it, the preview page among them."""
    problems = []
    beside = {n[len("Doc/"):] for n in names if n.startswith("Doc/")}
    beside |= folders_of(beside)
    images = re.findall(r'<img src="([^"]*)"', html)
    if len(images) != pictures_shown:
        problems.append(f"{label}: the page shows {len(images)} pictures, "
                        f"the guide {pictures_shown}")
    for source in images:
        if source not in beside:
            problems.append(f"{label}: the page shows {source}, which the zip lacks")
    if 'href="VantrelMFD/preview.html"' not in html:
        problems.append(f"{label}: the guide does not link the preview page")
    for target in re.findall(r'href="([^"#:]+)"', html):
        if target not in beside:
            problems.append(f"{label}: the guide links {target}, which the zip lacks")
    if "<title>Vantrel MFD: pilot" not in html:
        problems.append(f"{label}: the page has no title")
    return problems


def preview_link_problems(label, preview_html, names):
    """The preview page in the zip links the guide back: ../VantrelMFD.html
    from Doc/VantrelMFD/, a file the zip holds."""
    if 'href="../VantrelMFD.html" id="guide"' in preview_html and "Doc/VantrelMFD.html" in names:
        return []
    return [f"{label}: the preview page does not link the guide beside its folder"]


def refusal_problems(what, run, words, out):
    """A packaging that must stop: it failed, said each of words, and left
    no zip in out."""
    problems = []
    if run.returncode == 0:
        problems.append(f"packaging went on {what}")
    for word in words:
        if word not in run.stderr:
            problems.append(f"the refusal {what} does not say \"{word}\": {run.stderr}")
    if os.path.isdir(out):
        left = sorted(n for n in os.listdir(out) if n.endswith(".zip"))
        if left:
            problems.append(f"{', '.join(left)} left {what}")
    return problems


def commit_time(source):
    """The time the packaging takes from the checkout at source."""
    if not os.path.exists(os.path.join(source, ".git")):
        return NO_CHECKOUT_TIME
    seconds = int(subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"],
                                 check=True, capture_output=True, text=True).stdout)
    return time.gmtime(seconds - seconds % 2)[:6]


# The second packing's locale, whose collation is not byte order: it sorts
# "VantrelMFD.html" before "VantrelMFD-LICENSE.txt", as it passes over the
# punctuation.  No machine need have it: it is made with localedef (from
# Debian's locales package) into a folder the packing is pointed at.
OTHER_LOCALE = "en_US.UTF-8"
COLLATED_NAMES = ["Doc/VantrelMFD-LICENSE.txt", "Doc/VantrelMFD.html"]


def other_collation(work, locale=OTHER_LOCALE):
    """The environment of locale, made into work/locales, as (the variables,
    None); or (None, a problem) when the locale made there does not sort
    COLLATED_NAMES otherwise than byte order, which a locale that is not
    there does without a word."""
    folder = os.path.join(work, "locales")
    os.makedirs(folder, exist_ok=True)
    source, _, charmap = locale.partition(".")
    why = "no localedef"
    try:
        made = subprocess.run(["localedef", "-i", source, "-f", charmap,
                               os.path.join(folder, locale)], capture_output=True, text=True)
        why = (made.stdout + made.stderr).strip() or f"localedef exited with {made.returncode}"
    except OSError as error:
        why = f"cannot run localedef: {error.strerror}"
    env = {"LOCPATH": folder, "LC_ALL": locale}
    run = subprocess.run(["sort"], input="".join(n + "\n" for n in COLLATED_NAMES),
                         env=dict(os.environ, **env), capture_output=True, text=True)
    if run.returncode != 0 or run.stdout.split() == sorted(COLLATED_NAMES, key=str.encode):
        return None, (f"the locale {locale} sorts {COLLATED_NAMES} in byte order, so the second "
                      f"packing cannot show an order left to the locale: it was not made ({why}); "
                      "localedef needs Debian's locales package: scripts/setup-debian.sh")
    return env, None


def same_bytes(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


class Packer:
    """scripts/package.sh of a tree, with the inputs given and SOURCE_DATE_EPOCH unset."""

    def __init__(self, tree, dll32, dll64, pictures, preview):
        self.defaults = dict(tree=tree, dll32=dll32, dll64=dll64, pictures=pictures,
                             preview=preview)
        self.env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}

    def __call__(self, out, epoch=None, wrapper=(), extra_env=None, **given):
        inputs = dict(self.defaults, **given)
        env = dict(self.env, **(extra_env or {}))
        if epoch is not None:
            env["SOURCE_DATE_EPOCH"] = epoch
        return subprocess.run(
            [*wrapper, os.path.join(inputs["tree"], "scripts", "package.sh"),
             "--dll32", inputs["dll32"], "--dll64", inputs["dll64"],
             "--pictures", inputs["pictures"], "--preview", inputs["preview"], "--out", out],
            env=env, capture_output=True, text=True)


def refusals(args, pack, shown, work):
    """The packagings that must stop, each a row."""
    no_pictures = os.path.join(work, "no-pictures")
    os.makedirs(no_pictures)
    not_a_page = os.path.join(work, "not-a-page.html")
    with open(not_a_page, "w") as f:
        f.write("the page\n")
    no_page = os.path.join(work, "no-such-page.html")
    # what, the inputs changed, the words the refusal must say
    rows = [
        ("without the guide's pictures", dict(pictures=no_pictures, dll64=""),
         [os.path.join(no_pictures, p[len("VantrelMFD/"):]) for p in shown]),
        ("with a 32-bit DLL as the x64 one", dict(dll64=args.dll32),
         ["is not a Windows DLL for x64"]),
        ("with a program as the x86 DLL", dict(dll32=args.program, dll64=""),
         ["is not a Windows DLL for x86"]),
        ("without the preview page", dict(preview=no_page, dll64=""), [no_page]),
        ("with something else as the preview page", dict(preview=not_a_page, dll64=""),
         [not_a_page]),
    ]
    problems = []
    for i, (what, given, words) in enumerate(rows):
        out = os.path.join(work, f"refused-{i}")
        problems += refusal_problems(what, pack(out, **given), words, out)
    return problems


def epoch_rows(args, pack, addon, work):
    """SOURCE_DATE_EPOCH and a tree without .git, each a row: the x86 zip's
    entries carry the time wanted, or the packaging is refused."""
    # A tree as an unpacked archive gives it: the sources without .git.
    unpacked = os.path.join(work, "unpacked tree")
    shutil.copytree(args.source, unpacked,
                    ignore=shutil.ignore_patterns(".git", "build", "dist"))
    # name, tree, SOURCE_DATE_EPOCH, the entries' time or the refusal's words
    rows = [
        ("set", args.source, "1700000001", (2023, 11, 14, 22, 13, 20)),
        ("set, no checkout", unpacked, "1700000000", (2023, 11, 14, 22, 13, 20)),
        ("no checkout", unpacked, None, NO_CHECKOUT_TIME),
        ("empty", unpacked, "", NO_CHECKOUT_TIME),
        ("words", args.source, "yesterday", "is not a count of seconds"),
        ("before 1980", args.source, "315532799", "outside the years a zip can hold"),
        ("after 2107", args.source, "4354819200", "outside the years a zip can hold"),
        ("too long", args.source, "99999999999999999999", "outside the years a zip can hold"),
    ]
    problems = []
    for name, tree, epoch, expected in rows:
        out = os.path.join(work, name)
        os.makedirs(out)
        # An x64 zip left by an older packing: this one packs x86 alone.
        with open(os.path.join(out, f"VantrelMFD-{VERSION}-x64.zip"), "wb") as f:
            f.write(b"an older build's zip")
        run = pack(out, epoch=epoch, tree=tree, dll64="")
        label = f"SOURCE_DATE_EPOCH {name} ({epoch!r}, {tree})"
        if isinstance(expected, str):
            if run.returncode == 0 or expected not in run.stderr:
                problems.append(f"{label}: packed or failed without \"{expected}\": {run.stderr}")
            continue
        if run.returncode != 0:
            problems.append(f"{label}: scripts/package.sh failed: {run.stderr}")
            continue
        zips = sorted(n for n in os.listdir(out) if n.endswith(".zip"))
        if zips != [f"VantrelMFD-{VERSION}-x86.zip"]:
            problems.append(f"{label}: the folder holds {zips}, not the x86 zip alone")
        problems += entry_problems(os.path.join(out, f"VantrelMFD-{VERSION}-x86.zip"), expected,
                                   addon)
        problems += sums_problems(out)
    return problems, len(rows)


def shipped_problems(args, pack, shown, addon, work, collation):
    """The real thing, twice, with the rendered pictures, the second time
    with the variables of collation (other_collation's) set too."""
    pictures = os.path.join(work, "pictures")
    os.makedirs(pictures)
    for picture in shown:
        name = picture[len("VantrelMFD/"):]
        shutil.copyfile(os.path.join(args.pictures, name), os.path.join(pictures, name))
    editions = {"x86": args.dll32}
    if args.dll64 and os.path.exists(args.dll64):
        editions["x64"] = args.dll64
    dll64 = editions.get("x64", "")

    problems = []
    # Both from the commit's date; the second run where files are made
    # private, the clock is 13:45 ahead of UTC (a zone given by its rule,
    # so that no zone database is needed) and names sort otherwise.
    runs = {"dist": {}, "again": dict(wrapper=("sh", "-c", 'umask 077 && exec "$@"', "sh"),
                                      extra_env=dict(collation, TZ="VNT-13:45"))}
    for run_name, how in runs.items():
        run = pack(os.path.join(work, run_name), pictures=pictures, dll64=dll64, **how)
        if run.returncode != 0:
            return [f"scripts/package.sh failed: {run.stderr}"], list(editions)
    dist, again = os.path.join(work, "dist"), os.path.join(work, "again")
    x64_zip = os.path.join(dist, f"VantrelMFD-{VERSION}-x64.zip")
    if "x64" not in editions and os.path.exists(x64_zip):
        problems.append("an x64 zip without an x64 DLL")

    when = commit_time(args.source)
    for edition, dll in editions.items():
        zip_name = f"VantrelMFD-{VERSION}-{edition}.zip"
        path = os.path.join(dist, zip_name)
        if not os.path.exists(path):
            problems.append(f"no {path}")
            continue
        expected = {"Modules/Plugin/VantrelMFD.dll": dll,
                    "Doc/VantrelMFD-LICENSE.txt": os.path.join(args.source, "LICENSE"),
                    "Doc/VantrelMFD/preview.html": args.preview,
                    "Doc/VantrelMFD.html": None}
        for picture in shown:
            expected["Doc/" + picture] = os.path.join(pictures, picture[len("VantrelMFD/"):])
        for name in addon:
            expected[name] = os.path.join(args.source, "addon", name)
        problems += contents_problems(edition, path, expected)
        with zipfile.ZipFile(path) as z:
            names = z.namelist()
            if "Doc/VantrelMFD.html" in names:
                html = z.read("Doc/VantrelMFD.html").decode("utf-8", "replace")
                problems += page_problems(edition, html, names, len(shown))
            if "Doc/VantrelMFD/preview.html" in names:
                preview = z.read("Doc/VantrelMFD/preview.html").decode("utf-8", "replace")
                problems += preview_link_problems(edition, preview, names)
        test = subprocess.run([args.unzip, "-tq", path], capture_output=True, text=True)
        if test.returncode != 0:
            problems.append(f"{edition}: unzip -t failed: {test.stdout}{test.stderr}")
        if not same_bytes(path, os.path.join(again, zip_name)):
            problems.append(f"{edition}: packing twice gave different zips")
    for folder in (dist, again):
        zips = sorted(n for n in os.listdir(folder) if n.endswith(".zip"))
        if not zips:
            problems.append(f"{folder}: no zips")
        for name in zips:
            problems += entry_problems(os.path.join(folder, name), when, addon)
        problems += sums_problems(folder)
    return problems, list(editions)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--source", "--work", "--dll32", "--program", "--pictures", "--preview"):
        parser.add_argument(option, required=True)
    parser.add_argument("--dll64", default="")
    parser.add_argument("--unzip", default="unzip")
    args = parser.parse_args()
    if not os.path.isdir(args.source):
        print(f"check_zips.py: cannot read the checkout {args.source}", file=sys.stderr)
        return 2
    # The add-on's files first: what they say is wrong whatever the builds.
    try:
        addon = addon_files(os.path.join(args.source, "addon"))
    except Unreadable as error:
        print(f"the packaging is wrong:\n  {error}", file=sys.stderr)
        return 1
    problems = [] if addon else [f"{args.source}/addon holds no files"]
    problems += scenario_problems(addon)
    for needed, how in ((args.dll32, "cmake --preset win32 && cmake --build --preset win32"),
                        (args.program, "cmake --preset win32 && cmake --build --preset win32"),
                        (args.preview, "cmake --preset web && cmake --build --preset web")):
        if not os.path.isfile(needed):
            print(f"check_zips.py: cannot read {needed}: {how}", file=sys.stderr)
            return 2
    if not shutil.which(args.unzip):
        print(f"{args.unzip} is not installed: scripts/setup-debian.sh", file=sys.stderr)
        return 1

    # The pictures, as the guide's links name them.
    listed = subprocess.run([os.path.join(args.source, "scripts", "guide-pictures.sh")],
                            capture_output=True, text=True)
    shown = listed.stdout.split()
    if listed.returncode != 0 or not shown:
        print(f"scripts/guide-pictures.sh found no pictures ({listed.returncode}): "
              f"{listed.stderr}", file=sys.stderr)
        return 1
    for picture in shown:
        rendered = os.path.join(args.pictures, picture[len("VantrelMFD/"):])
        if not os.path.isfile(rendered):
            print(f"check_zips.py: cannot read {rendered}: package_pictures renders the guide's "
                  "pictures", file=sys.stderr)
            return 2

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    # Pictures with the guide's names and stand-in contents, for the rows
    # that do not look at them.
    placeholders = os.path.join(args.work, "placeholder-pictures")
    os.makedirs(placeholders)
    for picture in shown:
        name = picture[len("VantrelMFD/"):]
        with open(os.path.join(placeholders, name), "w") as f:
            f.write(f"the picture {name}\n")
    pack = Packer(args.source, args.dll32, "", placeholders, args.preview)

    problems += refusals(args, pack, shown, os.path.join(args.work, "refused"))
    epochs, rows = epoch_rows(args, pack, addon, os.path.join(args.work, "rows"))
    problems += epochs
    collation, unsorted = other_collation(args.work)
    if unsorted:
        problems.append(unsorted)
    shipped, editions = shipped_problems(args, pack, shown, addon, args.work, collation or {})
    problems += shipped

    if problems:
        print("the packaging is wrong:\n  " + "\n  ".join(problems), file=sys.stderr)
        return 1
    print(f"checked: {' '.join(editions)}, {rows} rows of the entries' time, the refusals, "
          f"the same zips packed again in {OTHER_LOCALE}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
