#!/usr/bin/env bash
# Runs the shipped VantrelMFD.dll in the stand-in Orbiter.exe under Wine on a
# scenario (by default a short demo), prints what the DLL registered and
# drew, call by call, and the stand-in's checks, and writes the frames the
# scenario asks for as PNG into build/frames/.
#
#   scripts/run-standin.sh [--x64] [--box released|current] [--cockpit generic|panel] [SCENARIO]
#
# By default the 32-bit DLL in the 32-bit stand-in under 32-bit Wine
# (build/win32); --x64 takes the 64-bit DLL in the 64-bit stand-in under
# 64-bit Wine (build/win64), with a Wine prefix of its own.  Needs that
# Windows build and the native build (build/native: the frames tool, the
# native runner).  Other trees: VANTREL_WIN32_DIR, VANTREL_WIN64_DIR,
# VANTREL_NATIVE_DIR; another Wine prefix: VANTREL_WINEPREFIX (made on
# first use).  --box plays the scenario under that generation of the host's
# input box (current by default), --cockpit in that cockpit (generic: the
# host frames each display).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
edition=win32
box=()
cockpit=()
while true; do
    case "${1:-}" in
    --x64) edition=win64; shift ;;
    --box) [ $# -ge 2 ] || break; box=(--box "$2"); shift 2 ;;
    --cockpit) [ $# -ge 2 ] || break; cockpit=(--cockpit "$2"); shift 2 ;;
    *) break ;;
    esac
done
case "${1:-}" in
-*) echo "usage: scripts/run-standin.sh [--x64] [--box released|current] [--cockpit generic|panel] [SCENARIO]" >&2; exit 2 ;;
esac
x64=()
if [ "$edition" = win64 ]; then
    x64=(--x64)
    win="$(realpath -m "${VANTREL_WIN64_DIR:-$root/build/win64}")"
    what="the 64-bit VantrelMFD.dll under 64-bit Wine"
else
    win="$(realpath -m "${VANTREL_WIN32_DIR:-$root/build/win32}")"
    what="the 32-bit VantrelMFD.dll under 32-bit Wine"
fi
native="$(realpath -m "${VANTREL_NATIVE_DIR:-$root/build/native}")"
scenario="$(realpath "${1:-$root/tests/e2e/scenarios/demo.scn}")"
frames="$root/build/frames"
frames_tool="$native/tools/frames/vantrel_frames"
runner="$native/standins/recording/vantrel_scenario_runner"

for needed in "$win/VantrelMFD.dll" "$win/Orbiter.exe"; do
    [ -f "$needed" ] || { echo "missing $needed: cmake --preset $edition && cmake --build --preset $edition" >&2; exit 2; }
done
[ -x "$frames_tool" ] || { echo "missing $frames_tool: cmake --preset native && cmake --build --preset native" >&2; exit 2; }
command -v wine >/dev/null || { echo "wine is not installed: scripts/setup-debian.sh" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$frames"
rm -f "$frames"/*.bmp

status=0
"$root/scripts/standin.sh" "${x64[@]}" --tree "$win" -- --out "$work/dll.txt" \
    --checks "$work/checks.txt" --frames "$frames" "${box[@]}" "${cockpit[@]}" "$scenario" || status=$?

echo "== What $what did, scenario $(basename "$scenario")"
echo "   (> scenario command, < the module's answer, + what the host checked of it, = state set,
    fault: a broken rule, others: the module's calls)"
cat "$work/dll.txt" 2>/dev/null || true
echo
echo "== The stand-in host's checks"
cat "$work/checks.txt" 2>/dev/null || true

shopt -s nullglob
bmps=("$frames"/*.bmp)
if [ ${#bmps[@]} -gt 0 ]; then
    echo
    echo "== Frames"
    for bmp in "${bmps[@]}"; do
        "$frames_tool" png "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp" && echo "${bmp%.bmp}.png"
    done
fi

if [ -x "$runner" ]; then
    echo
    if "$runner" "${box[@]}" "${cockpit[@]}" "$scenario" >"$work/native.txt" && cmp -s "$work/native.txt" "$work/dll.txt"; then
        echo "== The native build against the recording host gives the same transcript."
    else
        echo "== The native build against the recording host differs:"
        diff -u --label native --label dll "$work/native.txt" "$work/dll.txt" || true
        [ "$status" -ne 0 ] || status=1
    fi
fi
exit "$status"
