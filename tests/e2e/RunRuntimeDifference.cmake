# Where the host's runtime and glibc disagree, the builds must differ in
# exactly the texts the scenario names, and nowhere else.  It plays
# SCENARIO natively and on each shipped DLL, then vantrel_check_transcript
# same-but-for (CHECK) requires that every transcript, with its
# runtime-dependent texts replaced by the native build's, is the native
# transcript line for line.  The texts are files of one text a line, in
# the order the transcript has them; NATIVE_TEXTS, RUNTIME_TEXTS and
# WEB_TEXTS pair up line for line.
#   cmake -DWINE=... -DRUNNER=... -DCHECK=... -DSCENARIO=... -DWORK_DIR=... \
#         -DNATIVE_TEXTS=FILE -DRUNTIME_TEXTS=FILE \
#         [-DWIN32_DIR=... -DWINE_PREFIX32=...] [-DWIN64_DIR=... -DWINE_PREFIX64=...] \
#         [-DWEB_PAGE=... -DPYTHON=... -DBROWSER_SCRIPT=... -DWEB_TEXTS=FILE] \
#         -P RunRuntimeDifference.cmake
# With WEB_PAGE the preview page plays it too, in headless Chromium
# (BROWSER_SCRIPT: tests/browser/preview_browser.py), with emscripten's C
# library, whose texts there are WEB_TEXTS.
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)

get_filename_component(name "${SCENARIO}" NAME_WE)
file(MAKE_DIRECTORY "${WORK_DIR}")

set(native_transcript "${WORK_DIR}/${name}.native.txt")
set(problems)
vantrel_run_native(problems "${native_transcript}" "${SCENARIO}")
if(problems)
  message(FATAL_ERROR "${name}: ${problems}")
endif()

# Each build as LABEL TRANSCRIPT TEXTS, for the checker.
set(builds)
vantrel_editions()
foreach(edition ${editions})
  set(transcript "${WORK_DIR}/${name}.${edition}.txt")
  file(REMOVE "${transcript}")
  vantrel_run_standin(${edition} result output --out "${transcript}" "${SCENARIO}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${edition} stand-in exited with ${result}: ${output}")
  endif()
  list(APPEND builds ${edition} "${transcript}" "${RUNTIME_TEXTS}")
endforeach()

if(WEB_PAGE)
  set(transcript "${WORK_DIR}/${name}.web.txt")
  file(REMOVE "${transcript}")
  execute_process(COMMAND "${PYTHON}" "${BROWSER_SCRIPT}" play "${WEB_PAGE}" "${SCENARIO}"
                          "${transcript}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the page did not play ${name} (${result}): ${output}")
  endif()
  list(APPEND builds web "${transcript}" "${WEB_TEXTS}")
endif()

execute_process(COMMAND "${CHECK}" same-but-for "${native_transcript}" "${NATIVE_TEXTS}" ${builds}
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(result EQUAL 1)
  # As written: a fatal error's text is reflowed.
  message(NOTICE "${name}: ${said}Transcripts in ${WORK_DIR}")
  message(FATAL_ERROR "${name}: a build is not native but for its runtime's texts (see above)")
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "${name}: the check did not run (${result}): ${said}")
endif()
message(STATUS "${name}:\n${said}")
