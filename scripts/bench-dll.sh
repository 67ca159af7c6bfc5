#!/usr/bin/env bash
# Times the shipped DLLs' redraw on a real GDI under Wine, with the
# stand-in's benchmark (bench/dll/RedrawBench.h): the 32-bit DLL in the
# 32-bit stand-in under 32-bit Wine, the 64-bit DLL in the 64-bit stand-in
# under 64-bit Wine, one run for each display mode, each printing the
# Update's time, the replay's of its GDI calls, and the share of a redraw
# that the module's own code costs.
#
#   scripts/bench-dll.sh [--x86 | --x64] [--redraws N] [KEY=VALUE ...]
#
# Both editions unless one is named; 5000 redraws a run.  The scene is a
# vessel climbing away from the pad, pitched up past the marker's
# threshold, with a target set; KEY=VALUE words, as Orbiter.exe takes them,
# set its keys, and a mode= word makes one run of that mode; without one,
# every mode the native runner lists.  Trees: VANTREL_WIN32_DIR,
# VANTREL_WIN64_DIR, VANTREL_NATIVE_DIR (build/win32, build/win64,
# build/native); Wine prefixes: VANTREL_WINEPREFIX and VANTREL_WINEPREFIX64
# (build/wineprefix, build/wineprefix64, made on first use).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
editions=(win32 win64)
redraws=5000
words=()
# Every display mode, as the module has them (the native runner lists
# them), unless a mode= word names one.
runner="$(realpath -m "${VANTREL_NATIVE_DIR:-$root/build/native}")/standins/recording/vantrel_scenario_runner"
modes=()
usage() { echo "usage: scripts/bench-dll.sh [--x86 | --x64] [--redraws N] [KEY=VALUE ...]" >&2; exit 2; }
while [ $# -gt 0 ]; do
    case "$1" in
    --x86) editions=(win32) ;;
    --x64) editions=(win64) ;;
    --redraws) [ $# -ge 2 ] || usage; redraws="$2"; shift ;;
    mode=*) modes=("${1#mode=}") ;;
    *=*) words+=("$1") ;;
    *) usage ;;
    esac
    shift
done
if [ ${#modes[@]} -eq 0 ]; then
    [ -x "$runner" ] || { echo "bench-dll.sh: missing $runner: cmake --preset native && cmake --build --preset native" >&2; exit 2; }
    mapfile -t modes < <("$runner" --modes)
fi
scene=()
for word in pitch=75 heading=30 bank=20 lat=28.5 lon=-80.6 altitude=123456 vspeed=-12.3 \
        target=68.75; do
    given=no
    for other in ${words[@]+"${words[@]}"}; do
        [ "${other%%=*}" = "${word%%=*}" ] && given=yes
    done
    [ "$given" = yes ] || scene+=("$word")
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
for edition in "${editions[@]}"; do
    x64=()
    prefix="${VANTREL_WINEPREFIX:-$root/build/wineprefix}"
    if [ "$edition" = win64 ]; then
        x64=(--x64)
        prefix="${VANTREL_WINEPREFIX64:-$root/build/wineprefix64}"
    fi
    for mode in "${modes[@]}"; do
        echo "== $edition, $mode"
        if ! "$root/scripts/standin.sh" "${x64[@]}" --prefix "$prefix" -- --bench "$redraws" \
                --out "$work/transcript.txt" --checks "$work/checks.txt" \
                ${scene[@]+"${scene[@]}"} ${words[@]+"${words[@]}"} "mode=$mode"; then
            echo "the benchmark failed; its checks:" >&2
            cat "$work/checks.txt" >&2 || true
            status=1
            break
        fi
    done
done
exit "$status"
