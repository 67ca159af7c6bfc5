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
#
# and nothing else: of doc/, only the pilot's guide (doc/VantrelMFD.md) goes
# in, never the developer's guide beside it.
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
# packaging.  The same inputs
# give the same zips, byte for byte.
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

for tool in pandoc zip; do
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

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/Doc/VantrelMFD"
"$root/scripts/guide-html.sh" "$stage/Doc/VantrelMFD.html"
cp "$root/LICENSE" "$stage/Doc/VantrelMFD-LICENSE.txt"
for picture in "${shown[@]}"; do
    cp "$pictures/${picture#VantrelMFD/}" "$stage/Doc/$picture"
done
cp "$preview" "$stage/Doc/VantrelMFD/preview.html"

mkdir -p "$out"
out="$(realpath "$out")"
for edition in "${editions[@]}"; do
    name="${edition%%:*}"
    dll="${edition#*:}"
    mkdir -p "$stage/Modules/Plugin"
    cp "$dll" "$stage/Modules/Plugin/VantrelMFD.dll"

    # Fixed modes, times and order: the same inputs give the same bytes.
    (
        cd "$stage"
        find . -type d -exec chmod 755 {} +
        find . -type f -exec chmod 644 {} +
        find . -exec env TZ=UTC touch -h -d '2026-01-01 00:00:00' {} +
        zip_file="$out/VantrelMFD-$version-$name.zip"
        rm -f "$zip_file"
        find Modules Doc -type f | LC_ALL=C sort | TZ=UTC zip -X -q -@ "$zip_file"
    )
    echo "$out/VantrelMFD-$version-$name.zip"
done
