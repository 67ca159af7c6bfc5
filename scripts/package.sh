#!/usr/bin/env bash
# Builds the add-on's zips, one for each edition of the simulator, laid out
# like the simulator's folder so that a pilot unpacks them into it:
#
#   Modules/Plugin/VantrelMFD.dll
#   Doc/VantrelMFD.html             the pilot's guide
#   Doc/VantrelMFD/NAME             every picture the guide shows
#   Doc/VantrelMFD/preview.html     the preview page: the display to try in a
#                                   browser, which the guide links
#   Doc/VantrelMFD-LICENSE.txt      the licence, named for the add-on: Doc/
#                                   is shared by every add-on installed
#   Scenarios/Vantrel MFD/...       every file of addon/ at its place there,
#                                   byte for byte: the ready-to-fly scenario
#                                   and its folder's Description.txt
#
# and nothing else: of doc/, only the pilot's guide (doc/VantrelMFD.md) goes
# in, never the developer's guide beside it.  Beside the zips it writes
# SHA256SUMS, which `cd OUT && sha256sum -c SHA256SUMS` verifies.
#
#   scripts/package.sh [--dll32 FILE] [--dll64 FILE] [--pictures DIR] [--preview FILE]
#                      [--out DIR]
#
# --dll32   the 32-bit DLL (default build/win32/VantrelMFD.dll): OUT/VantrelMFD-0.1-x86.zip
# --dll64   the 64-bit DLL (default build/win64/VantrelMFD.dll, skipped when that does
#           not exist; an empty value skips it): OUT/VantrelMFD-0.1-x64.zip
# --pictures  the folder holding the guide's pictures by name (default build/frames)
# --preview the preview page (default build/web/Doc/VantrelMFD/preview.html, which
#           the web preset builds)
# --out     where the zips go (default dist)
#
# Each DLL is checked to be a Windows DLL of its edition.  A picture the
# guide shows that the folder lacks, or a missing preview page, stops the
# packaging.
#
# The same inputs give the same zips, byte for byte, whoever packs them
# and wherever: the entries go in byte order of their names, every file
# with mode 644, no extra fields (zip -X: no owner, no second time stamp),
# and one time on every entry, written in UTC:
#   - SOURCE_DATE_EPOCH (seconds since 1970) when it is set;
#   - else the date of the checkout's commit (git log -1 --format=%ct);
#   - else, in a tree that is not a git checkout (an unpacked archive),
#     2026-01-01 00:00:00 UTC.
# A zip's times have two-second steps: an odd second is taken down by one.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
version=0.1
dll32="$root/build/win32/VantrelMFD.dll"
dll64="$root/build/win64/VantrelMFD.dll"
dll64_given=no
pictures="$root/build/frames"
preview="$root/build/web/Doc/VantrelMFD/preview.html"
out="$root/dist"

fail() {
    echo "package.sh: $*" >&2
    exit 1
}

while [ $# -gt 0 ]; do
    case "$1" in
    --dll32 | --dll64 | --pictures | --preview | --out)
        [ $# -ge 2 ] || fail "$1 needs a value"
        case "$1" in
        --dll32) dll32="$2" ;;
        --dll64) dll64="$2" dll64_given=yes ;;
        --pictures) pictures="$2" ;;
        --preview) preview="$2" ;;
        --out) out="$2" ;;
        esac
        shift 2
        ;;
    *) fail "unknown argument $1 (see the comment at the top of scripts/package.sh)" ;;
    esac
done

for tool in pandoc zip sha256sum; do
    command -v "$tool" >/dev/null || fail "$tool is not installed: scripts/setup-debian.sh"
done
# The PE headers are read by llvm-readobj, as the tests read them.
readobj="$(command -v llvm-readobj || command -v llvm-readobj-14)" ||
    fail "llvm-readobj is not installed: scripts/setup-debian.sh"

check_dll() { # FILE MACHINE EDITION: MACHINE as llvm-readobj names it (I386, AMD64)
    [ -f "$1" ] || fail "no $3 DLL at $1"
    local headers=""
    headers="$("$readobj" --file-headers "$1" 2>/dev/null)" || true
    if ! grep -q "^ *Machine: IMAGE_FILE_MACHINE_$2 " <<<"$headers" ||
        ! grep -q '^ *IMAGE_FILE_DLL ' <<<"$headers"; then
        fail "$1 is not a Windows DLL for $3"
    fi
}

check_dll "$dll32" I386 x86
editions=("x86:$dll32")
if [ -n "$dll64" ] && { [ "$dll64_given" = yes ] || [ -f "$dll64" ]; }; then
    check_dll "$dll64" AMD64 x64
    editions+=("x64:$dll64")
fi

[ -f "$preview" ] ||
    fail "no preview page at $preview: cmake --preset web && cmake --build --preset web"
start="$(head -c 15 "$preview")"
[ "${start,,}" = '<!doctype html>' ] || fail "$preview is not an HTML page"

# The pictures, as the guide links them.
mapfile -t shown < <("$root/scripts/guide-pictures.sh")
missing=()
for picture in "${shown[@]}"; do
    [[ "$picture" =~ ^VantrelMFD/[A-Za-z0-9_-][A-Za-z0-9._-]*$ ]] ||
        fail "the guide links the picture $picture; its pictures must be VantrelMFD/NAME"
    [ -f "$pictures/${picture#VantrelMFD/}" ] || missing+=("$pictures/${picture#VantrelMFD/}")
done
if [ ${#missing[@]} -gt 0 ]; then
    fail "the guide shows pictures that are missing: ${missing[*]} (give --pictures DIR with them)"
fi

# The time every entry carries: see the top of this file.
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    epoch="$SOURCE_DATE_EPOCH"
    [[ "$epoch" =~ ^[0-9]+$ ]] || fail "SOURCE_DATE_EPOCH is not a count of seconds: $epoch"
elif [ -e "$root/.git" ]; then
    command -v git >/dev/null || fail "$root is a git checkout, but git is not installed"
    epoch="$(git -C "$root" log -1 --format=%ct)" && [[ "$epoch" =~ ^[0-9]+$ ]] ||
        fail "git cannot tell the date of the commit checked out in $root"
else
    epoch=1767225600
fi
# A zip's time holds the years 1980 to 2107 alone.
if [ "${#epoch}" -gt 10 ] || [ "$epoch" -lt 315532800 ] || [ "$epoch" -gt 4354819199 ]; then
    fail "the entries' time $epoch lies outside the years a zip can hold (1980 to 2107)"
fi
epoch=$((10#$epoch - 10#$epoch % 2))

# What the add-on ships as it is: regular files in folders, nothing else
# (a link would be left out of the zip without a word).
[ -d "$root/addon" ] || fail "no addon/ folder in $root"
odd="$(find "$root/addon" ! -type f ! -type d -print -quit)"
[ -z "$odd" ] || fail "addon/ holds $odd, which is neither a file nor a folder"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/Doc/VantrelMFD"
"$root/scripts/guide-html.sh" "$stage/Doc/VantrelMFD.html"
cp "$root/LICENSE" "$stage/Doc/VantrelMFD-LICENSE.txt"
for picture in "${shown[@]}"; do
    cp "$pictures/${picture#VantrelMFD/}" "$stage/Doc/$picture"
done
cp "$preview" "$stage/Doc/VantrelMFD/preview.html"
cp -R "$root/addon/." "$stage/"

mkdir -p "$out"
out="$(realpath "$out")"
zips=()
for edition in "${editions[@]}"; do
    name="${edition%%:*}"
    dll="${edition#*:}"
    mkdir -p "$stage/Modules/Plugin"
    cp "$dll" "$stage/Modules/Plugin/VantrelMFD.dll"

    # Fixed modes, time and order: the same inputs give the same bytes.
    (
        cd "$stage"
        find . -type d -exec chmod 755 {} +
        find . -type f -exec chmod 644 {} +
        find . -exec touch -h -d "@$epoch" {} +
        zip_file="$out/VantrelMFD-$version-$name.zip"
        rm -f "$zip_file"
        find . -type f -printf '%P\n' | LC_ALL=C sort | TZ=UTC zip -X -q -@ "$zip_file"
    )
    zips+=("VantrelMFD-$version-$name.zip")
    echo "$out/VantrelMFD-$version-$name.zip"
done
# A zip of an edition not packed now is an older build's: it goes, so that
# the folder holds what SHA256SUMS lists.
if [ ${#editions[@]} -eq 1 ]; then
    rm -f "$out/VantrelMFD-$version-x64.zip"
fi
(cd "$out" && sha256sum -- "${zips[@]}" >SHA256SUMS)
echo "$out/SHA256SUMS"
