# The environment every Wine run of the end-to-end tests uses: the build's own
# prefix, 32-bit unless WINE_ARCH says win64, and the settings of
# cmake/wine.env, which the scripts read too.  Expects WINE_PREFIX; sets
# WINE_ENV for `cmake -E env`.
if(NOT WINE_ARCH)
  set(WINE_ARCH win32)
endif()
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../../cmake/wine.env" wine_settings REGEX "^[A-Z]")
set(WINE_ENV WINEPREFIX=${WINE_PREFIX} WINEARCH=${WINE_ARCH} ${wine_settings})

# Sets standin and dll to the stand-in host and the shipped DLL of WIN32_DIR;
# a missing one, or a missing wine, fails the test instead of skipping it.
macro(vantrel_require_standin)
  set(standin "${WIN32_DIR}/Orbiter.exe")
  set(dll "${WIN32_DIR}/VantrelMFD.dll")
  foreach(needed "${standin}" "${dll}")
    if(NOT EXISTS "${needed}")
      message(FATAL_ERROR "${needed} is missing: build the win32 preset first "
                          "(cmake --preset win32 && cmake --build --preset win32)")
    endif()
  endforeach()
  if(NOT WINE OR NOT EXISTS "${WINE}")
    message(FATAL_ERROR "wine was not found: install wine and wine32:i386")
  endif()
endmacro()
