# Sourced by the scripts that run the stand-in: the build's Wine prefix for
# $edition (win32 unless set; $default_prefix, else build/wineprefix;
# VANTREL_WINEPREFIX for another), made on first use, and the settings of
# cmake/wine.env.  Expects $root, the repository.
export WINEPREFIX="$(realpath -m "${VANTREL_WINEPREFIX:-${default_prefix:-$root/build/wineprefix}}")"
export WINEARCH="${edition:-win32}"
set -a
# shellcheck source=../cmake/wine.env
. "$root/cmake/wine.env"
set +a
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX (once, a few seconds)..." >&2
    wineboot --init >/dev/null 2>&1
    wineserver -w
fi
