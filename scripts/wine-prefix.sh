# Sourced by the scripts that run the stand-in: the 32-bit Wine prefix of
# the build (VANTREL_WINEPREFIX for another), made on first use, and the
# settings of cmake/wine.env.  Expects $root, the repository.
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
