# The environment every Wine run of the end-to-end tests uses: the build's own
# prefix for each edition, and the settings of cmake/wine.env, which the
# scripts read too.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../../cmake/wine.env" wine_settings REGEX "^[A-Z]")

# Sets out_var to the `cmake -E env` arguments of a run in prefix, for arch
# win32 or win64.
function(vantrel_wine_env out_var prefix arch)
  set(${out_var} WINEPREFIX=${prefix} WINEARCH=${arch} ${wine_settings} PARENT_SCOPE)
endfunction()

# The run of one test: WINE_PREFIX, 32-bit unless WINE_ARCH says win64, in
# WINE_ENV.
if(NOT WINE_ARCH)
  set(WINE_ARCH win32)
endif()
vantrel_wine_env(WINE_ENV "${WINE_PREFIX}" ${WINE_ARCH})

# Sets standin and dll to the stand-in host and the shipped DLL of the build
# tree dir, of the preset named preset; a missing one, or a missing wine,
# fails the test instead of skipping it.
function(vantrel_require_build dir preset)
  set(standin "${dir}/Orbiter.exe" PARENT_SCOPE)
  set(dll "${dir}/VantrelMFD.dll" PARENT_SCOPE)
  foreach(needed "${dir}/Orbiter.exe" "${dir}/VantrelMFD.dll")
    if(NOT EXISTS "${needed}")
      message(FATAL_ERROR "${needed} is missing: build the ${preset} preset first "
                          "(cmake --preset ${preset} && cmake --build --preset ${preset})")
    endif()
  endforeach()
  if(NOT WINE OR NOT EXISTS "${WINE}")
    message(FATAL_ERROR "wine was not found: install wine, wine32:i386 and wine64")
  endif()
endfunction()

# The same for WIN32_DIR, of the edition WINE_ARCH names.
macro(vantrel_require_standin)
  vantrel_require_build("${WIN32_DIR}" ${WINE_ARCH})
endmacro()

# Appends to the list named by `out` what went wrong with a stand-in run
# that exited with `result`, its output and its checks file.
function(vantrel_standin_problems out result output checks)
  if(result EQUAL 0)
    return()
  endif()
  set(check_text "(no checks written)")
  if(EXISTS "${checks}")
    file(READ "${checks}" check_text)
  endif()
  set(${out} "${${out}}The stand-in exited with ${result}. ${output}\nIts checks:\n${check_text}\n"
      PARENT_SCOPE)
endfunction()
