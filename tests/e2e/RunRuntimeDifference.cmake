# Where the host's runtime and glibc disagree, the builds must differ in
# exactly the lines the scenario names, and nowhere else.  It plays
# SCENARIO natively and on each shipped DLL, then requires that every
# transcript, with its runtime-dependent lines replaced by the native
# build's, is the native transcript line for line.  The lines are listed
# in the order the transcript has them; NATIVE_LINES, RUNTIME_LINES and
# WEB_LINES pair up.
#   cmake -DWINE=... -DRUNNER=... -DCOMPARE=... -DSCENARIO=... -DWORK_DIR=... \
#         -DNATIVE_LINES=a|b -DRUNTIME_LINES=c|d \
#         [-DWIN32_DIR=... -DWINE_PREFIX32=...] [-DWIN64_DIR=... -DWINE_PREFIX64=...] \
#         [-DWEB_PAGE=... -DPYTHON=... -DBROWSER_SCRIPT=... -DWEB_LINES=e|f] \
#         -P RunRuntimeDifference.cmake
# With WEB_PAGE the preview page plays it too, in headless Chromium
# (BROWSER_SCRIPT: tests/browser/preview_browser.py), with emscripten's C
# library, whose lines there are WEB_LINES.
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)

get_filename_component(name "${SCENARIO}" NAME_WE)
file(MAKE_DIRECTORY "${WORK_DIR}")
string(REPLACE "|" ";" native_lines "${NATIVE_LINES}")
string(REPLACE "|" ";" runtime_lines "${RUNTIME_LINES}")

set(native_transcript "${WORK_DIR}/${name}.native.txt")
execute_process(COMMAND "${RUNNER}" "${SCENARIO}" OUTPUT_FILE "${native_transcript}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the native runner exited with ${result}")
endif()
file(READ "${native_transcript}" native_text)
foreach(line ${native_lines})
  string(FIND "${native_text}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the native transcript lacks ${line}")
  endif()
endforeach()

# The build `who` wrote `transcript`: each of its own lines must be there,
# in the order given, and with each put back as the native build writes it
# (native_lines), nothing else may differ.  Each is found after the one
# before and replaced once, so that one text a build writes for two values
# (msvcrt's -1.#J for -inf and for a NaN) maps back to each in turn.  `tag`
# names the files this leaves.
function(vantrel_same_but_for who tag transcript own_lines)
  file(READ "${transcript}" rest)
  set(text "")
  foreach(own_line native_line IN ZIP_LISTS own_lines native_lines)
    string(FIND "${rest}" "${own_line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the ${who} transcript lacks ${own_line} (after the lines before it)")
    endif()
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(LENGTH "${own_line}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    string(APPEND text "${before}${native_line}")
  endforeach()
  string(APPEND text "${rest}")
  set(as_native "${WORK_DIR}/${name}.${tag}.as-native.txt")
  file(WRITE "${as_native}" "${text}")
  execute_process(
    COMMAND "${COMPARE}" "native (recording host)" "${native_transcript}"
            "${who} with its runtime's lines as native" "${as_native}"
    RESULT_VARIABLE result OUTPUT_VARIABLE comparison ERROR_VARIABLE comparison)
  if(NOT result EQUAL 0)
    message(NOTICE "${comparison}")
    message(FATAL_ERROR "${name}: ${who} differs from native beyond the runtime's lines")
  endif()
endfunction()

vantrel_editions()
foreach(edition ${editions})
  set(transcript "${WORK_DIR}/${name}.${edition}.txt")
  vantrel_run_standin(${edition} result output --out "${transcript}" "${SCENARIO}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${edition} stand-in exited with ${result}: ${output}")
  endif()
  vantrel_same_but_for(${edition} ${edition} "${transcript}" "${runtime_lines}")
  message(STATUS "${edition}: ${runtime_lines}; native: ${native_lines}")
endforeach()

if(WEB_PAGE)
  string(REPLACE "|" ";" web_lines "${WEB_LINES}")
  set(transcript "${WORK_DIR}/${name}.web.txt")
  file(REMOVE "${transcript}")
  execute_process(COMMAND "${PYTHON}" "${BROWSER_SCRIPT}" play "${WEB_PAGE}" "${SCENARIO}"
                          "${transcript}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the page did not play ${name} (${result}): ${output}")
  endif()
  vantrel_same_but_for("the web build" web "${transcript}" "${web_lines}")
  message(STATUS "web (emscripten's C library, in Chromium): ${web_lines}")
endif()
