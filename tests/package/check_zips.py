#!/usr/bin/env python3
"""What a maintainer needs of the add-on's zips beyond their file list.

Every zip in the folders given: the files of addon/ at their places, byte
for byte; its entries in byte order of their names, each a file of mode
644 made on Unix with no extra field, all carrying the one time that the
packaging takes (the commit's date, SOURCE_DATE_EPOCH over it, or the fixed
time of a tree that is no git checkout: each is packed here as a row of a
table); and a SHA256SUMS beside them that lists exactly the folder's zips
with their right sums, as `sha256sum -c` verifies it.

  check_zips.py --source DIR --work DIR --dll32 FILE --pictures DIR
                --preview FILE PACKED_DIR...

PACKED_DIR: folders that scripts/package.sh filled from the checkout at
--source with SOURCE_DATE_EPOCH unset.  The other rows pack the x86 zip
into --work.  Python's standard library alone.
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

# A tree that is not a git checkout stamps its entries with this time.
NO_CHECKOUT_TIME = (2026, 1, 1, 0, 0, 0)

failures = []


def note(problem):
    failures.append(problem)


def addon_files(addon):
    """Every file of addon/ as its path in a zip, with its bytes."""
    files = {}
    for folder, _, names in os.walk(addon):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, addon).replace(os.sep, "/")] = f.read()
    return files


def local_extra_length(raw, info):
    """The extra field's length in the entry's local header."""
    signature, = struct.unpack_from("<I", raw, info.header_offset)
    if signature != 0x04034B50:
        return None
    return struct.unpack_from("<H", raw, info.header_offset + 28)[0]


def check_zip(path, when, addon):
    with open(path, "rb") as f:
        raw = f.read()
    with zipfile.ZipFile(path) as z:
        entries = z.infolist()
        names = [e.filename for e in entries]
        if names != sorted(names, key=lambda n: n.encode()):
            note(f"{path}: the entries are not in byte order of their names: {names}")
        if z.comment:
            note(f"{path}: the zip has a comment {z.comment!r}")
        for e in entries:
            where = f"{path}: {e.filename}"
            if e.is_dir():
                note(f"{where}: a folder entry")
            if e.date_time != when:
                note(f"{where}: its time is {e.date_time}, not {when}")
            if e.extra or local_extra_length(raw, e) != 0:
                note(f"{where}: an extra field (central {e.extra!r}, "
                     f"local {local_extra_length(raw, e)} bytes)")
            if e.create_system != 3 or e.external_attr >> 16 != 0o100644:
                note(f"{where}: made on system {e.create_system} with mode "
                     f"{oct(e.external_attr >> 16)}, not a Unix file of mode 644")
        for name, data in addon.items():
            if name not in names:
                note(f"{path}: addon/{name} is not in the zip as {name}")
            elif z.read(name) != data:
                note(f"{path}: {name} is not the bytes of addon/{name}")


def check_sums(folder):
    zips = sorted(n for n in os.listdir(folder) if n.endswith(".zip"))
    try:
        with open(os.path.join(folder, "SHA256SUMS"), encoding="ascii") as f:
            lines = f.read().splitlines()
    except OSError as error:
        note(f"{folder}: no SHA256SUMS ({error})")
        return
    listed = {}
    for line in lines:
        m = re.fullmatch(r"([0-9a-f]{64})  (\S.*)", line)
        if not m:
            note(f"{folder}/SHA256SUMS: not a line of sha256sum's: {line!r}")
            continue
        listed[m.group(2)] = m.group(1)
    if sorted(listed) != zips:
        note(f"{folder}/SHA256SUMS lists {sorted(listed)}, the folder holds {zips}")
    for name, digest in listed.items():
        try:
            with open(os.path.join(folder, name), "rb") as f:
                actual = hashlib.sha256(f.read()).hexdigest()
        except OSError:
            continue  # noted above: listed, not there
        if actual != digest:
            note(f"{folder}/SHA256SUMS: {name} has {actual}, the list says {digest}")
    run = subprocess.run(["sha256sum", "--strict", "-c", "SHA256SUMS"], cwd=folder,
                         capture_output=True, text=True)
    if run.returncode != 0:
        note(f"{folder}: sha256sum -c SHA256SUMS failed: {run.stdout}{run.stderr}")


def commit_time(source):
    """The time the packaging takes from the checkout at source."""
    if not os.path.exists(os.path.join(source, ".git")):
        return NO_CHECKOUT_TIME
    seconds = int(subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"],
                                 check=True, capture_output=True, text=True).stdout)
    return time.gmtime(seconds - seconds % 2)[:6]


def main():
    parser = argparse.ArgumentParser()
    for option in ("--source", "--work", "--dll32", "--pictures", "--preview"):
        parser.add_argument(option, required=True)
    parser.add_argument("packed", nargs="+")
    args = parser.parse_args()
    addon = addon_files(os.path.join(args.source, "addon"))
    if not addon:
        note(f"{args.source}/addon holds no files")

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    # A tree as an unpacked archive gives it: the sources without .git.
    unpacked = os.path.join(args.work, "unpacked tree")
    shutil.copytree(args.source, unpacked,
                    ignore=shutil.ignore_patterns(".git", "build", "dist"))

    env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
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
    for name, tree, epoch, expected in rows:
        out = os.path.join(args.work, name)
        os.makedirs(out)
        # An x64 zip left by an older packing: this one packs x86 alone.
        with open(os.path.join(out, "VantrelMFD-0.1-x64.zip"), "wb") as f:
            f.write(b"an older build's zip")
        row_env = dict(env) if epoch is None else dict(env, SOURCE_DATE_EPOCH=epoch)
        run = subprocess.run(
            [os.path.join(tree, "scripts", "package.sh"), "--dll32", args.dll32, "--dll64", "",
             "--pictures", args.pictures, "--preview", args.preview, "--out", out],
            env=row_env, capture_output=True, text=True)
        label = f"SOURCE_DATE_EPOCH {name} ({epoch!r}, {tree})"
        if isinstance(expected, str):
            if run.returncode == 0 or expected not in run.stderr:
                note(f"{label}: packed or failed without \"{expected}\": {run.stderr}")
            continue
        if run.returncode != 0:
            note(f"{label}: scripts/package.sh failed: {run.stderr}")
            continue
        zips = sorted(n for n in os.listdir(out) if n.endswith(".zip"))
        if zips != ["VantrelMFD-0.1-x86.zip"]:
            note(f"{label}: the folder holds {zips}, not the x86 zip alone")
        check_zip(os.path.join(out, "VantrelMFD-0.1-x86.zip"), expected, addon)
        check_sums(out)

    when = commit_time(args.source)
    for folder in args.packed:
        zips = [n for n in sorted(os.listdir(folder)) if n.endswith(".zip")]
        if not zips:
            note(f"{folder}: no zips")
        for name in zips:
            check_zip(os.path.join(folder, name), when, addon)
        check_sums(folder)

    if failures:
        print("the zips are wrong:\n  " + "\n  ".join(failures), file=sys.stderr)
        return 1
    print(f"checked: {len(rows)} rows of the entries' time, {' '.join(args.packed)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
