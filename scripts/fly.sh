#!/usr/bin/env bash
# Flies the showcase ascent (the host's Space Shuttle from pad 39B into
# orbit, flown by its own ascent autopilot, computed by the ascent model)
# through the shipped 32-bit VantrelMFD.dll in
# the stand-in Orbiter.exe under Wine, every redraw drawn by real GDI, and
# makes the pictures of it:
#
#   OUT/ascent/frame-NNNNNN.png   every N-th frame (default every 10th: 0.4 s)
#   OUT/ascent/manifest.txt       FILE, time, mode, pitch, altitude of each
#   OUT/ascent/transcript.txt     every call the DLL made, frame by frame
#   OUT/ascent.gif                the whole flight, animated
#   OUT/ascent-small.gif          the same, fewer frames (the README's)
#   OUT/contact-sheet.png         moments of it, captioned
#   OUT/north-up.png, head-up.png, heading-up.png   the guide's stills
#
#   scripts/fly.sh [--out DIR] [--every N] [--size WxH] [--cockpit generic|panel]
#
# The pictures show the display as the generic cockpit does, framed by the
# host's green rectangle, which is where the add-on's scenario opens it;
# --cockpit panel leaves the frame out.
#
# DIR defaults to build/frames.  Needs the win32 build (VantrelMFD.dll,
# Orbiter.exe) and the native frames tool; other trees: VANTREL_WIN32_DIR,
# VANTREL_NATIVE_DIR; another Wine prefix: VANTREL_WINEPREFIX.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
win32="$(realpath -m "${VANTREL_WIN32_DIR:-$root/build/win32}")"
native="$(realpath -m "${VANTREL_NATIVE_DIR:-$root/build/native}")"
frames_tool="$native/tools/frames/vantrel_frames"
out="$root/build/frames"
every=10
size=()
cockpit=(--cockpit generic)

fail() {
    echo "fly.sh: $*" >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case "$1" in
    --out | --every | --size | --cockpit)
        [ $# -ge 2 ] || fail "$1 needs a value"
        case "$1" in
        --out) out="$2" ;;
        --every) every="$2" ;;
        --size) size=(--size "$2") ;;
        --cockpit) cockpit=(--cockpit "$2") ;;
        esac
        shift 2
        ;;
    *) fail "unknown argument $1 (see the comment at the top of scripts/fly.sh)" ;;
    esac
done

for needed in "$win32/VantrelMFD.dll" "$win32/Orbiter.exe"; do
    [ -f "$needed" ] || fail "missing $needed: cmake --preset win32 && cmake --build --preset win32"
done
[ -x "$frames_tool" ] || fail "missing $frames_tool: cmake --preset native && cmake --build --preset native"
command -v wine >/dev/null || fail "wine is not installed: scripts/setup-debian.sh"

mkdir -p "$out"
out="$(realpath "$out")"
flight="$out/ascent"
rm -rf "$flight"
mkdir -p "$flight"

echo "== Flying the showcase ascent through $win32/VantrelMFD.dll under Wine" >&2
status=0
"$root/scripts/standin.sh" --tree "$win32" -- --out "$flight/transcript.txt" \
    --checks "$flight/checks.txt" --frames "$flight" --every "$every" "${size[@]}" \
    "${cockpit[@]}" --flight showcase || status=$?
if [ "$status" -ne 0 ]; then
    cat "$flight/checks.txt" >&2 2>/dev/null || true
    fail "the stand-in exited with $status"
fi

manifest="$flight/manifest.txt"
# The moments the contact sheet shows: on the pad before and after the
# target is set, the vertical rise, the roll to the course and the
# pitch-over through the three modes, max-Q, booster separation, the climb
# heads down, the roll upright, cut-off and the coast after the tank has
# gone.  The guide's stills: one of each mode its pictures show, while the
# marker is on the plot (Head Up from 16 s, Heading Up from 30 s, North Up
# from 44 s); each must show the mode it is named after.
sheet_times=0.8,8.8,14,20,28,36,46,53.6,87.2,136,250,356,364,400,508,529.6
declare -A stills=([head-up]=24 [heading-up]=40 [north-up]=52)

"$frames_tool" gif "$manifest" "$out/ascent.gif" --every 4 --delay 8
"$frames_tool" gif "$manifest" "$out/ascent-small.gif" --every 12 --delay 15
"$frames_tool" sheet "$manifest" "$out/contact-sheet.png" --times "$sheet_times" --columns 4
"$frames_tool" pngs "$manifest" "$flight"
rm -f "$flight"/*.bmp
# The manifest names the PNGs from here on.
sed -i 's/\.bmp\t/.png\t/' "$manifest"

rate=25
runner="$native/standins/recording/vantrel_scenario_runner"
[ -x "$runner" ] || fail "missing $runner: cmake --preset native && cmake --build --preset native"
for still in "${!stills[@]}"; do
    frame=$((stills[$still] * rate))
    [ $((frame % every)) -eq 0 ] || fail "no frame at ${stills[$still]} s with --every $every"
    file="$(printf 'frame-%06d.png' "$frame")"
    # The mode the module drew in that frame must be the one the still is
    # named after: the module draws that name when the runner is given the
    # still's word (mode=head-up draws "... Head Up").
    drawn="$(awk -F'\t' -v file="$file" '$1 == file { print $3 }' "$manifest")"
    "$runner" "mode=$still" | grep -qF " $drawn\"," ||
        fail "the still $still at ${stills[$still]} s shows \"$drawn\""
    cp "$flight/$file" "$out/$still.png"
done

count=$(wc -l <"$manifest")
echo "== Pictures of the ascent ($count frames drawn by the DLL kept of $(grep -c '^@ frame' "$flight/transcript.txt"))"
echo "frames:        $flight/frame-*.png (manifest $manifest)"
echo "animation:     $out/ascent.gif (smaller: $out/ascent-small.gif)"
echo "contact sheet: $out/contact-sheet.png"
echo "guide stills:  $out/north-up.png $out/head-up.png $out/heading-up.png"
echo "transcript:    $flight/transcript.txt"
