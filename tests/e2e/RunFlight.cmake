# Flies the built-in ascent on the native build against the recording host
# and on a shipped DLL in a stand-in Orbiter.exe under Wine, and requires the
# two transcripts, every call of every frame, to be the same.  A difference
# names its frame and call.  The flight must show what it is flown for: at
# least 10,000 frames, every mode, the marker on and off, head bearings
# through 0/360 and 180, every altitude prefix.  With BOX (released or
# current), both fly under that generation of the host's input box.
#   cmake -DWINE=... (-DWIN32_DIR=... -DWINE_PREFIX32=... | -DWIN64_DIR=... -DWINE_PREFIX64=...) \
#         -DRUNNER=... -DCOMPARE=... -DCOVERAGE=... -DWORK_DIR=... -DNAME=... [-DBOX=...] \
#         -P RunFlight.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)

vantrel_one_edition()
set(box_args)
if(BOX)
  set(box_args --box ${BOX})
endif()

file(MAKE_DIRECTORY "${WORK_DIR}")
set(native_transcript "${WORK_DIR}/${NAME}.native.txt")
set(dll_transcript "${WORK_DIR}/${NAME}.dll.txt")
set(checks "${WORK_DIR}/${NAME}.checks.txt")
file(REMOVE "${native_transcript}" "${dll_transcript}" "${checks}")

execute_process(
  COMMAND "${RUNNER}" ${box_args}
  OUTPUT_FILE "${native_transcript}"
  RESULT_VARIABLE runner_result
  ERROR_VARIABLE runner_errors)
if(NOT runner_result EQUAL 0)
  message(FATAL_ERROR "the native runner exited with ${runner_result}: ${runner_errors}")
endif()
execute_process(
  COMMAND "${COVERAGE}" "${native_transcript}" 10000
  RESULT_VARIABLE coverage_result
  OUTPUT_VARIABLE coverage)
if(NOT coverage_result EQUAL 0)
  message(FATAL_ERROR "the built-in ascent falls short: ${coverage}")
endif()
message(STATUS "${NAME}: ${coverage}")
vantrel_run_standin(${edition} standin_result standin_output
                    --out "${dll_transcript}" --checks "${checks}" ${box_args})
if(NOT EXISTS "${dll_transcript}")
  file(WRITE "${dll_transcript}" "")
endif()
execute_process(
  COMMAND "${COMPARE}" "native (recording host)" "${native_transcript}"
          "${edition} (${dll})" "${dll_transcript}"
  RESULT_VARIABLE diff_result
  OUTPUT_VARIABLE difference
  ERROR_VARIABLE difference)

set(problems)
if(NOT diff_result EQUAL 0)
  string(APPEND problems "The transcripts differ:\n${difference}")
endif()
vantrel_standin_problems(problems ${edition} "${standin_result}" "${standin_output}" "${checks}")
if(problems)
  # As written: a fatal error's text is reflowed.
  message(NOTICE "${NAME}: ${problems}Transcripts: ${native_transcript} ${dll_transcript}")
  message(FATAL_ERROR "${NAME}: the builds do not agree (see above)")
endif()
message(STATUS "${NAME}: ${difference}")
