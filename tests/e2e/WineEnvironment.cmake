# The environment every Wine run of the end-to-end tests uses: the build's own
# prefix, 32-bit, quiet, and no prompts to install Mono or Gecko.
# Expects WINE_PREFIX; sets WINE_ENV for `cmake -E env`.
set(WINE_ENV
    WINEPREFIX=${WINE_PREFIX}
    WINEARCH=win32
    WINEDEBUG=-all
    "WINEDLLOVERRIDES=mscoree,mshtml=")
