# Plays a scenario (or, with no SCENARIO, the built-in ascent) on the native
# recording host and on the browser host built natively, which draws every
# call with the page's rasteriser, and fails unless both exit alike and the
# transcripts are the same line for line.  With BOX, both play under that
# generation of the host's input box; with HOST_SCENARIO, both open the
# displays that host scenario file names first (--host-scenario).
#   cmake -DRUNNER=... -DPREVIEW_RUNNER=... -DCOMPARE=... -DWORK_DIR=... -DNAME=...
#         [-DSCENARIO=...] [-DBOX=...] [-DHOST_SCENARIO=...] -P RunNative.cmake
file(MAKE_DIRECTORY "${WORK_DIR}")
set(args)
if(BOX)
  list(APPEND args --box ${BOX})
endif()
if(HOST_SCENARIO)
  list(APPEND args --host-scenario "${HOST_SCENARIO}")
endif()
if(SCENARIO)
  list(APPEND args "${SCENARIO}")
endif()
set(recording "${WORK_DIR}/${NAME}.recording.txt")
set(browser "${WORK_DIR}/${NAME}.browser.txt")
execute_process(COMMAND "${RUNNER}" ${args} OUTPUT_FILE "${recording}"
                RESULT_VARIABLE recording_result ERROR_VARIABLE recording_errors)
execute_process(COMMAND "${PREVIEW_RUNNER}" ${args} OUTPUT_FILE "${browser}"
                RESULT_VARIABLE browser_result ERROR_VARIABLE browser_errors)
if(NOT recording_result EQUAL browser_result)
  message(FATAL_ERROR "the recording host's runner exited with ${recording_result} "
                      "(${recording_errors}), the browser host's with ${browser_result} "
                      "(${browser_errors})")
endif()
if(NOT browser_result EQUAL 0)
  message(FATAL_ERROR "both runners exited with ${browser_result}: ${browser_errors}")
endif()
execute_process(COMMAND "${COMPARE}" "native recording host" "${recording}"
                        "browser host, natively" "${browser}"
                RESULT_VARIABLE result OUTPUT_VARIABLE comparison ERROR_VARIABLE comparison)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NAME}: the transcripts differ:\n${comparison}")
endif()
