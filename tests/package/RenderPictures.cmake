# Renders the guide's pictures as the main job does (scripts/fly.sh: the
# built-in ascent through the shipped 32-bit DLL under Wine) and checks that
# every picture the guide shows is there and is what its name says: the
# stills PNG frames of the display's size, the animation a GIF of it.
#   cmake -DSOURCE_DIR=... -DWIN32_DIR=... -DNATIVE_DIR=... -DWINE_PREFIX=...
#         -DOUT_DIR=... -P RenderPictures.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env VANTREL_WIN32_DIR=${WIN32_DIR} VANTREL_NATIVE_DIR=${NATIVE_DIR}
          VANTREL_WINEPREFIX=${WINE_PREFIX} "${SOURCE_DIR}/scripts/fly.sh" --out "${OUT_DIR}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scripts/fly.sh failed (${result}):\n${output}\n${errors}")
endif()
message(STATUS "${output}")

execute_process(COMMAND "${SOURCE_DIR}/scripts/guide-pictures.sh"
                OUTPUT_VARIABLE shown_text RESULT_VARIABLE result)
string(STRIP "${shown_text}" shown_text)
string(REPLACE "\n" ";" shown "${shown_text}")
if(NOT result EQUAL 0 OR NOT shown)
  message(FATAL_ERROR "scripts/guide-pictures.sh found no pictures (${result})")
endif()

set(failures "")
foreach(picture ${shown})
  string(REGEX REPLACE "^VantrelMFD/" "" name "${picture}")
  set(file "${OUT_DIR}/${name}")
  if(NOT EXISTS "${file}")
    string(APPEND failures "\n  the guide shows ${name}, which the flight did not make")
    continue()
  endif()
  file(READ "${file}" head LIMIT 24 HEX)
  if(name MATCHES "\\.gif$")
    # "GIF89a", then the logical screen of 256 x 256 (little-endian).
    if(NOT head MATCHES "^474946383961" OR NOT head MATCHES "^............00010001")
      string(APPEND failures "\n  ${name} is not a 256x256 GIF (${head})")
    endif()
  elseif(name MATCHES "\\.png$")
    # The PNG signature; IHDR's width and height (big-endian) after it.
    string(SUBSTRING "${head}" 32 16 size)
    if(NOT head MATCHES "^89504e470d0a1a0a")
      string(APPEND failures "\n  ${name} is not a PNG (${head})")
    elseif(NOT name STREQUAL "contact-sheet.png" AND NOT size STREQUAL "0000010000000100")
      string(APPEND failures "\n  ${name} is not a 256x256 frame (${size})")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "the guide's pictures:${failures}")
endif()
