#!/usr/bin/env bash
# Runs the shipped VantrelMFD.dll in the stand-in Orbiter.exe under Wine on a
# scenario (by default a short demo), prints what the DLL registered and
# drew, call by call, and the stand-in's checks, and writes the frames the
# scenario asks for as PNG into build/frames/.
#
#   scripts/run-standin.sh [SCENARIO]
#
# Needs the win32 build (build/win32: VantrelMFD.dll, Orbiter.exe) and the
# native build (build/native: the PNG converter, the native runner).  Other
# trees: VANTREL_WIN32_DIR, VANTREL_NATIVE_DIR; another Wine prefix:
# VANTREL_WINEPREFIX (made on first use).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
win32="$(realpath -m "${VANTREL_WIN32_DIR:-$root/build/win32}")"
native="$(realpath -m "${VANTREL_NATIVE_DIR:-$root/build/native}")"
scenario="$(realpath "${1:-$root/tests/e2e/scenarios/demo.scn}")"
frames="$root/build/frames"
png="$native/tests/e2e/vantrel_frame_png"
runner="$native/hosts/recording/vantrel_scenario_runner"

for needed in "$win32/VantrelMFD.dll" "$win32/Orbiter.exe"; do
    [ -f "$needed" ] || { echo "missing $needed: cmake --preset win32 && cmake --build --preset win32" >&2; exit 2; }
done
[ -x "$png" ] || { echo "missing $png: cmake --preset native && cmake --build --preset native" >&2; exit 2; }
command -v wine >/dev/null || { echo "wine is not installed: scripts/setup-debian.sh" >&2; exit 2; }

export WINEPREFIX="$(realpath -m "${VANTREL_WINEPREFIX:-$root/build/wineprefix}")"
export WINEARCH=win32
set -a
# shellcheck source=../cmake/wine.env
. "$root/cmake/wine.env"
set +a
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX (once, a few seconds)..." >&2
    wineboot --init >/dev/null 2>&1
    wineserver -w
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$frames"
rm -f "$frames"/*.bmp

status=0
(cd "$win32" && wine ./Orbiter.exe --dll "$win32/VantrelMFD.dll" --out "$work/dll.txt" \
    --checks "$work/checks.txt" --frames "$frames" "$scenario") || status=$?

echo "== What VantrelMFD.dll did under Wine, scenario $(basename "$scenario")"
echo "   (> scenario command, < the module's answer, = state set, others: the module's calls)"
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
        "$png" "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp" && echo "${bmp%.bmp}.png"
    done
fi

if [ -x "$runner" ]; then
    echo
    if "$runner" "$scenario" >"$work/native.txt" && cmp -s "$work/native.txt" "$work/dll.txt"; then
        echo "== The native build against the recording host gives the same transcript."
    else
        echo "== The native build against the recording host differs:"
        diff -u --label native --label dll "$work/native.txt" "$work/dll.txt" || true
        [ "$status" -ne 0 ] || status=1
    fi
fi
exit "$status"
