# Runs scripts/package.sh on the build trees' DLLs and pictures made here
# and the web tree's preview page, unpacks each zip and checks it file by
# file; also that a missing picture, a missing page, a DLL of the wrong
# edition or a program stops the packaging, that every link of the guide's
# page leads to a file in the zip, and that packing twice, the second time
# under another umask and time zone, gives the same bytes.  check_zips.py
# checks the rest: the files of addon/ in each zip, the entries' order,
# time and attributes, and SHA256SUMS.
# The zips themselves are made from the guide's pictures as the built-in
# ascent rendered them (PICTURES, by package_pictures).
#   cmake -DSOURCE_DIR=... -DWIN32_DIR=... -DWIN64_DIR=... -DUNZIP=...
#         -DWORK_DIR=... -DPICTURES=... -DPREVIEW=... -DPYTHON=... -P CheckPackage.cmake
cmake_minimum_required(VERSION 3.25)

set(package "${SOURCE_DIR}/scripts/package.sh")
set(dll32 "${WIN32_DIR}/VantrelMFD.dll")
set(dll64 "${WIN64_DIR}/VantrelMFD.dll")
if(NOT UNZIP)
  message(FATAL_ERROR "unzip is not installed: scripts/setup-debian.sh")
endif()
if(NOT PYTHON)
  message(FATAL_ERROR "python3 is not installed: scripts/setup-debian.sh")
endif()
if(NOT EXISTS "${dll32}")
  message(FATAL_ERROR "no ${dll32}: cmake --preset win32 && cmake --build --preset win32")
endif()
if(NOT EXISTS "${PREVIEW}")
  message(FATAL_ERROR "no ${PREVIEW}: cmake --preset web && cmake --build --preset web")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

set(failures "")
macro(note problem)
  string(APPEND failures "\n  ${problem}")
endmacro()

# Notes problem unless files a and b hold the same bytes.
macro(note_unless_same a b problem)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${a}" "${b}" RESULT_VARIABLE differs)
  if(NOT (differs EQUAL 0))
    note("${problem}")
  endif()
endmacro()

function(lines_of text out)
  string(STRIP "${text}" text)
  string(REPLACE "\n" ";" list "${text}")
  set(${out} "${list}" PARENT_SCOPE)
endfunction()

# The pictures, as the guide's links name them.
execute_process(COMMAND "${SOURCE_DIR}/scripts/guide-pictures.sh"
                OUTPUT_VARIABLE shown_text RESULT_VARIABLE result)
lines_of("${shown_text}" shown)
if(NOT result EQUAL 0 OR NOT shown)
  message(FATAL_ERROR "scripts/guide-pictures.sh found no pictures (${result})")
endif()

# A pictures folder that lacks them all stops the packaging, naming each.
file(MAKE_DIRECTORY "${WORK_DIR}/no-pictures")
execute_process(COMMAND "${package}" --dll32 "${dll32}" --dll64 "" --pictures "${WORK_DIR}/no-pictures"
                        --preview "${PREVIEW}" --out "${WORK_DIR}/refused"
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT (NOT result EQUAL 0))
  note("packaging went on without the guide's pictures")
endif()
foreach(picture ${shown})
  string(REGEX REPLACE "^VantrelMFD/" "" name "${picture}")
  string(FIND "${errors}" "${WORK_DIR}/no-pictures/${name}" at)
  if(NOT (at GREATER -1))
    note("the refusal does not name the missing ${name}: ${errors}")
  endif()
endforeach()
if(NOT (NOT EXISTS "${WORK_DIR}/refused/VantrelMFD-0.1-x86.zip"))
  note("a zip was left without the pictures")
endif()

# A 32-bit DLL handed in as the 64-bit one is refused.
file(MAKE_DIRECTORY "${WORK_DIR}/pictures")
foreach(picture ${shown})
  string(REGEX REPLACE "^VantrelMFD/" "" name "${picture}")
  file(WRITE "${WORK_DIR}/pictures/${name}" "the picture ${name}\n")
endforeach()
execute_process(COMMAND "${package}" --dll32 "${dll32}" --dll64 "${dll32}"
                        --pictures "${WORK_DIR}/pictures" --preview "${PREVIEW}"
                        --out "${WORK_DIR}/refused"
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
string(FIND "${errors}" "is not a Windows DLL for x64" at)
if(NOT (NOT result EQUAL 0 AND at GREATER -1))
  note("a 32-bit DLL went into the x64 zip: ${errors}")
endif()
# So is a program of the right machine: the stand-in's Orbiter.exe.
execute_process(COMMAND "${package}" --dll32 "${WIN32_DIR}/Orbiter.exe" --dll64 ""
                        --pictures "${WORK_DIR}/pictures" --preview "${PREVIEW}"
                        --out "${WORK_DIR}/refused"
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
string(FIND "${errors}" "is not a Windows DLL for x86" at)
if(NOT (NOT result EQUAL 0 AND at GREATER -1))
  note("a program went into the x86 zip as its DLL: ${errors}")
endif()

# Without the preview page, or with something else in its place, there is
# no zip.
file(WRITE "${WORK_DIR}/not-a-page.html" "the page\n")
foreach(page "${WORK_DIR}/no-such-page.html" "${WORK_DIR}/not-a-page.html")
  execute_process(COMMAND "${package}" --dll32 "${dll32}" --dll64 "" --pictures "${WORK_DIR}/pictures"
                          --preview "${page}" --out "${WORK_DIR}/refused"
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  string(FIND "${errors}" "${page}" at)
  if(NOT (NOT result EQUAL 0 AND at GREATER -1))
    note("packaging went on with the preview page ${page}: ${errors}")
  endif()
endforeach()
if(NOT (NOT EXISTS "${WORK_DIR}/refused/VantrelMFD-0.1-x86.zip"))
  note("a zip was left without the preview page")
endif()

# The real thing, twice, with the rendered pictures.
foreach(picture ${shown})
  string(REGEX REPLACE "^VantrelMFD/" "" name "${picture}")
  if(NOT EXISTS "${PICTURES}/${name}")
    message(FATAL_ERROR "no rendered ${PICTURES}/${name}: package_pictures makes them")
  endif()
  file(COPY_FILE "${PICTURES}/${name}" "${WORK_DIR}/pictures/${name}")
endforeach()
set(editions x86)
set(dll64_arg "")
if(EXISTS "${dll64}")
  list(APPEND editions x64)
  set(dll64_arg "${dll64}")
else()
  message(STATUS "no ${dll64}: only the x86 zip is checked")
endif()
# Both from the commit's date; the second run where files are made private
# and the clock is 13:45 ahead of UTC (a zone given by its rule, so that no
# zone database is needed).
set(as_is "")
set(elsewhere TZ=VNT-13:45 sh -c "umask 077 && exec \"\$@\"" sh)
foreach(run dist again)
  if(run STREQUAL "dist")
    set(how ${as_is})
  else()
    set(how ${elsewhere})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH ${how}
                          "${package}" --dll32 "${dll32}" --dll64 "${dll64_arg}"
                          --pictures "${WORK_DIR}/pictures" --preview "${PREVIEW}"
                          --out "${WORK_DIR}/${run}"
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scripts/package.sh failed: ${errors}")
  endif()
endforeach()
if(NOT EXISTS "${dll64}")
  if(NOT (NOT EXISTS "${WORK_DIR}/dist/VantrelMFD-0.1-x64.zip"))
    note("an x64 zip without an x64 DLL")
  endif()
endif()

set(expected_files Doc/VantrelMFD-LICENSE.txt Doc/VantrelMFD.html Doc/VantrelMFD/preview.html
                   Modules/Plugin/VantrelMFD.dll)
foreach(picture ${shown})
  list(APPEND expected_files "Doc/${picture}")
endforeach()
# The files of addon/ at their places, as the folder holds them.
file(GLOB_RECURSE shipped_as_is RELATIVE "${SOURCE_DIR}/addon" "${SOURCE_DIR}/addon/*")
if(NOT shipped_as_is)
  note("addon/ holds no files")
endif()
list(APPEND expected_files ${shipped_as_is})
list(SORT expected_files)

foreach(edition ${editions})
  set(zip "${WORK_DIR}/dist/VantrelMFD-0.1-${edition}.zip")
  if(NOT EXISTS "${zip}")
    string(APPEND failures "\n  no ${zip}")
    continue()
  endif()
  execute_process(COMMAND "${UNZIP}" -Z1 "${zip}" OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  lines_of("${listing}" files)
  list(SORT files)
  if(NOT (files STREQUAL expected_files))
    note("${edition}: the zip holds ${files}, not ${expected_files}")
  endif()

  set(unpacked "${WORK_DIR}/unpacked-${edition}")
  execute_process(COMMAND "${UNZIP}" -q "${zip}" -d "${unpacked}" RESULT_VARIABLE result)
  if(NOT (result EQUAL 0))
    note("${edition}: unzip failed")
  endif()

  if(edition STREQUAL "x86")
    set(built "${dll32}")
  else()
    set(built "${dll64}")
  endif()
  note_unless_same("${built}" "${unpacked}/Modules/Plugin/VantrelMFD.dll"
                   "${edition}: the zip's DLL is not ${built}")
  note_unless_same("${SOURCE_DIR}/LICENSE" "${unpacked}/Doc/VantrelMFD-LICENSE.txt"
                   "${edition}: the licence is not the repository's LICENSE")
  note_unless_same("${PREVIEW}" "${unpacked}/Doc/VantrelMFD/preview.html"
                   "${edition}: Doc/VantrelMFD/preview.html is not the preview page built")
  foreach(picture ${shown})
    string(REGEX REPLACE "^VantrelMFD/" "" name "${picture}")
    note_unless_same("${WORK_DIR}/pictures/${name}" "${unpacked}/Doc/${picture}"
                     "${edition}: Doc/${picture} is not the picture given")
  endforeach()

  # Every picture the shipped page shows is in the zip beside it.
  file(READ "${unpacked}/Doc/VantrelMFD.html" html)
  string(REGEX MATCHALL "<img src=\"[^\"]*\"" images "${html}")
  list(LENGTH images count)
  list(LENGTH shown expected_count)
  if(NOT (count EQUAL expected_count))
    note("${edition}: the page shows ${count} pictures, the guide ${expected_count}")
  endif()
  foreach(image ${images})
    string(REGEX REPLACE "^<img src=\"(.*)\"$" "\\1" source "${image}")
    if(NOT (EXISTS "${unpacked}/Doc/${source}"))
      note("${edition}: the page shows ${source}, which the zip lacks")
    endif()
  endforeach()
  # Every link of the guide's page to a file leads to one in the zip: the
  # preview page among them.
  string(REGEX MATCHALL "href=\"[^\"#:]+\"" links "${html}")
  string(FIND "${html}" "href=\"VantrelMFD/preview.html\"" at)
  if(NOT (at GREATER -1))
    note("${edition}: the guide does not link the preview page")
  endif()
  foreach(link ${links})
    string(REGEX REPLACE "^href=\"(.*)\"$" "\\1" target "${link}")
    if(NOT (EXISTS "${unpacked}/Doc/${target}"))
      note("${edition}: the guide links ${target}, which the zip lacks")
    endif()
  endforeach()
  # And the preview page links the guide back, in the zip.
  file(READ "${unpacked}/Doc/VantrelMFD/preview.html" preview_html)
  string(FIND "${preview_html}" "href=\"../VantrelMFD.html\" id=\"guide\"" at)
  if(NOT (at GREATER -1) OR NOT (EXISTS "${unpacked}/Doc/VantrelMFD/../VantrelMFD.html"))
    note("${edition}: the preview page does not link the guide beside its folder")
  endif()
  string(FIND "${html}" "<title>Vantrel MFD: pilot" at)
  if(NOT (at GREATER -1))
    note("${edition}: the page has no title")
  endif()

  note_unless_same("${zip}" "${WORK_DIR}/again/VantrelMFD-0.1-${edition}.zip"
                   "${edition}: packing twice gave different zips")
endforeach()

execute_process(COMMAND "${PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/check_zips.py"
                        --source "${SOURCE_DIR}" --work "${WORK_DIR}/rows" --dll32 "${dll32}"
                        --pictures "${WORK_DIR}/pictures" --preview "${PREVIEW}"
                        "${WORK_DIR}/dist" "${WORK_DIR}/again"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  # Not through note: a macro would read the checker's backslashes as escapes.
  string(APPEND failures "\n  check_zips.py (${result}): ${output}${errors}")
endif()

if(failures)
  message(FATAL_ERROR "the packaging is wrong:${failures}")
endif()
message(STATUS "checked: ${editions}")
