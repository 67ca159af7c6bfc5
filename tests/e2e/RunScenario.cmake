# One end-to-end test: plays a scenario with the stand-in Orbiter.exe under
# Wine against the shipped DLL and with the native runner against the
# recording host, and fails unless the transcripts are the same and the
# stand-in's checks passed.
#   cmake -DWINE=... -DWINE_PREFIX=... -DWIN32_DIR=... -DRUNNER=... \
#         -DSCENARIO=... -DWORK_DIR=... [-DFRAMES_DIR=...] -P RunScenario.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)

vantrel_require_standin()

get_filename_component(name "${SCENARIO}" NAME_WE)
file(MAKE_DIRECTORY "${WORK_DIR}")
set(dll_transcript "${WORK_DIR}/${name}.dll.txt")
set(native_transcript "${WORK_DIR}/${name}.native.txt")
set(checks "${WORK_DIR}/${name}.checks.txt")
file(REMOVE "${dll_transcript}" "${native_transcript}" "${checks}")

set(frames)
if(FRAMES_DIR)
  file(MAKE_DIRECTORY "${FRAMES_DIR}")
  set(frames --frames "${FRAMES_DIR}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${WINE_ENV}
          ${WINE} "${standin}" --dll "${dll}" --out "${dll_transcript}" --checks "${checks}"
          ${frames} "${SCENARIO}"
  WORKING_DIRECTORY "${WIN32_DIR}"
  RESULT_VARIABLE standin_result
  OUTPUT_VARIABLE standin_output
  ERROR_VARIABLE standin_output)
execute_process(
  COMMAND "${RUNNER}" "${SCENARIO}"
  OUTPUT_FILE "${native_transcript}"
  RESULT_VARIABLE runner_result
  ERROR_VARIABLE runner_errors)

set(problems)
if(NOT EXISTS "${dll_transcript}")
  file(WRITE "${dll_transcript}" "")
endif()
file(READ "${dll_transcript}" dll_text)
file(READ "${native_transcript}" native_text)
if(NOT dll_text STREQUAL native_text)
  execute_process(
    COMMAND diff -u --label "native (recording host)" --label "Wine (VantrelMFD.dll)"
            "${native_transcript}" "${dll_transcript}"
    OUTPUT_VARIABLE difference)
  string(APPEND problems "The transcripts differ:\n${difference}\n")
endif()
if(NOT runner_result EQUAL 0)
  string(APPEND problems "The native runner exited with ${runner_result}. ${runner_errors}\n")
endif()
if(NOT standin_result EQUAL 0)
  set(check_text "(no checks written)")
  if(EXISTS "${checks}")
    file(READ "${checks}" check_text)
  endif()
  string(APPEND problems "The stand-in exited with ${standin_result}. ${standin_output}\n"
                         "Its checks:\n${check_text}\n")
endif()
if(problems)
  message(FATAL_ERROR "${name}: ${problems}Transcripts: ${native_transcript} ${dll_transcript}")
endif()
string(REGEX MATCHALL "\n" lines "${native_text}")
list(LENGTH lines count)
message(STATUS "${name}: ${count} transcript lines the same on both hosts")
# A scenario that measures (the soak) shows its figures: the transcript's,
# the same on both hosts, and the stand-in's private memory.
string(REGEX MATCHALL "= measure [^\n]*" measures "${dll_text}")
file(STRINGS "${checks}" memory REGEX "^check measure [0-9]+: private memory")
foreach(line ${measures} ${memory})
  message(STATUS "${line}")
endforeach()
