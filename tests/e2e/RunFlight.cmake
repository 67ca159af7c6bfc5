# Flies a built-in flight (FLIGHT: coverage or showcase) on the native build
# against the recording host and on a shipped DLL in a stand-in Orbiter.exe
# under Wine, and requires the two transcripts, every call of every frame,
# to be the same.  A difference names its frame and call.  The flight must
# also show what it is flown for: CHECK, a program given the native
# transcript and then CHECK_ARGS, says so (the coverage flight: every mode,
# the marker on and off, both folds, every prefix; the showcase ascent: a
# real ascent's readouts).  With BOX (released or current), both fly under
# that generation of the host's input box.
#   cmake -DWINE=... (-DWIN32_DIR=... -DWINE_PREFIX32=... | -DWIN64_DIR=... -DWINE_PREFIX64=...) \
#         -DRUNNER=... -DCOMPARE=... -DFLIGHT=... -DCHECK=... [-DCHECK_ARGS=...] \
#         -DWORK_DIR=... -DNAME=... [-DBOX=...] -P RunFlight.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)

vantrel_one_edition()
set(box_args --flight ${FLIGHT})
if(BOX)
  list(APPEND box_args --box ${BOX})
endif()

file(MAKE_DIRECTORY "${WORK_DIR}")
set(native_transcript "${WORK_DIR}/${NAME}.native.txt")
set(dll_transcript "${WORK_DIR}/${NAME}.dll.txt")
set(checks "${WORK_DIR}/${NAME}.checks.txt")
file(REMOVE "${native_transcript}" "${dll_transcript}" "${checks}")

set(problems)
vantrel_run_native(problems "${native_transcript}" ${box_args})
if(problems)
  message(FATAL_ERROR "${NAME}: ${problems}")
endif()
execute_process(
  COMMAND "${CHECK}" "${native_transcript}" ${CHECK_ARGS}
  RESULT_VARIABLE check_result
  OUTPUT_VARIABLE checked)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "the ${FLIGHT} flight falls short: ${checked}")
endif()
message(STATUS "${NAME}: ${checked}")
vantrel_run_standin(${edition} standin_result standin_output
                    --out "${dll_transcript}" --checks "${checks}" ${box_args})
if(NOT EXISTS "${dll_transcript}")
  file(WRITE "${dll_transcript}" "")
endif()
vantrel_compare_transcripts(problems difference "native (recording host)" "${native_transcript}"
                            "${edition} (${dll})" "${dll_transcript}")
vantrel_standin_problems(problems ${edition} "${standin_result}" "${standin_output}" "${checks}")
if(problems)
  # As written: a fatal error's text is reflowed.
  message(NOTICE "${NAME}: ${problems}Transcripts: ${native_transcript} ${dll_transcript}")
  message(FATAL_ERROR "${NAME}: the builds do not agree (see above)")
endif()
message(STATUS "${NAME}: ${difference}")
