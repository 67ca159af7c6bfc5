#!/usr/bin/env bash
# Runs the stand-in Orbiter.exe of a Windows build tree under Wine, on that
# tree's VantrelMFD.dll: the one way the scripts and the tests start it.
#
#   scripts/standin.sh [--x64] [--tree DIR] [--prefix DIR] [--program NAME] [--] [ARGS...]
#   scripts/standin.sh [--x64] [--prefix DIR] --make-prefix
#
# By default the 32-bit stand-in of build/win32 under 32-bit Wine, in the
# prefix build/wineprefix; --x64 the 64-bit one of build/win64 under 64-bit
# Wine, in build/wineprefix64.  --tree and --prefix name others (their
# defaults also come from VANTREL_WIN32_DIR or VANTREL_WIN64_DIR and from
# VANTREL_WINEPREFIX).  The prefix is made on first use; --make-prefix
# makes it, or brings it up to date, and runs nothing.  --program runs
# another program of the tree the same way (StandinPartsTest.exe).
#
# The program gets --dll TREE/VantrelMFD.dll and then ARGS (a later --dll
# wins), in the caller's folder, with the settings of cmake/wine.env.  The
# exit code is the program's; 2 when the tree lacks the program or the DLL,
# Wine is missing, or the command line is wrong.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"

fail() {
    echo "standin.sh: $*" >&2
    exit 2
}

edition=win32
tree=""
prefix=""
program=Orbiter.exe
make_prefix=no
while [ $# -gt 0 ]; do
    case "$1" in
    --x64) edition=win64; shift ;;
    --make-prefix) make_prefix=yes; shift ;;
    --tree | --prefix | --program)
        [ $# -ge 2 ] || fail "$1 needs a value"
        case "$1" in
        --tree) tree="$2" ;;
        --prefix) prefix="$2" ;;
        --program) program="$2" ;;
        esac
        shift 2
        ;;
    --) shift; break ;;
    *) break ;;
    esac
done

if [ "$edition" = win64 ]; then
    tree="${tree:-${VANTREL_WIN64_DIR:-$root/build/win64}}"
    prefix="${prefix:-${VANTREL_WINEPREFIX:-$root/build/wineprefix64}}"
else
    tree="${tree:-${VANTREL_WIN32_DIR:-$root/build/win32}}"
    prefix="${prefix:-${VANTREL_WINEPREFIX:-$root/build/wineprefix}}"
fi
tree="$(realpath -m "$tree")"

command -v wine >/dev/null || fail "wine is not installed: scripts/setup-debian.sh"
WINEPREFIX="$(realpath -m "$prefix")"
export WINEPREFIX WINEARCH="$edition"
set -a
# shellcheck source=../cmake/wine.env
. "$root/cmake/wine.env"
set +a

# wineboot returns before the prefix is written out; the server is done
# when it exits.
make_the_prefix() {
    local output status=0
    output="$(wineboot --init 2>&1)" || status=$?
    wineserver -w
    if [ "$status" -ne 0 ] || [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "standin.sh: no Wine prefix at $WINEPREFIX (wineboot exited with $status):" >&2
        echo "$output" >&2
        exit 1
    fi
}

if [ "$make_prefix" = yes ]; then
    [ $# -eq 0 ] || fail "--make-prefix runs nothing; given: $*"
    make_the_prefix
    exit 0
fi

for needed in "$tree/$program" "$tree/VantrelMFD.dll"; do
    [ -f "$needed" ] || fail "missing $needed: cmake --preset $edition && cmake --build --preset $edition"
done
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX (once, a few seconds)..." >&2
    make_the_prefix
fi
exec wine "$tree/$program" --dll "$tree/VantrelMFD.dll" "$@"
