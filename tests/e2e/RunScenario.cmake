# One end-to-end test: plays a scenario with the native runner against the
# recording host and with the stand-in Orbiter.exe under Wine against each
# shipped DLL named (the 32-bit one under 32-bit Wine, the 64-bit one under
# 64-bit Wine), and fails unless every transcript is the same as the
# native one, line for line, and each stand-in's checks passed.  Where a
# transcript differs, the test says which build, the line and both texts.
#   cmake -DWINE=... -DRUNNER=... -DCOMPARE=... -DSCENARIO=... -DWORK_DIR=... \
#         [-DWIN32_DIR=... -DWINE_PREFIX32=...] [-DWIN64_DIR=... -DWINE_PREFIX64=...] \
#         -P RunScenario.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)

get_filename_component(name "${SCENARIO}" NAME_WE)
file(MAKE_DIRECTORY "${WORK_DIR}")
set(native_transcript "${WORK_DIR}/${name}.native.txt")
file(REMOVE "${native_transcript}")

set(problems)
execute_process(
  COMMAND "${RUNNER}" "${SCENARIO}"
  OUTPUT_FILE "${native_transcript}"
  RESULT_VARIABLE runner_result
  ERROR_VARIABLE runner_errors)
if(NOT runner_result EQUAL 0)
  string(APPEND problems "The native runner exited with ${runner_result}. ${runner_errors}\n")
endif()

set(compared "native (recording host)" "${native_transcript}")
set(editions)
if(WIN32_DIR)
  list(APPEND editions win32)
endif()
if(WIN64_DIR)
  list(APPEND editions win64)
endif()
if(NOT editions)
  message(FATAL_ERROR "no Windows build tree given")
endif()
set(label_win32 "win32 (the x86 VantrelMFD.dll, 32-bit Wine)")
set(label_win64 "win64 (the x64 VantrelMFD.dll, 64-bit Wine)")
set(dir_win32 "${WIN32_DIR}")
set(dir_win64 "${WIN64_DIR}")
set(prefix_win32 "${WINE_PREFIX32}")
set(prefix_win64 "${WINE_PREFIX64}")

foreach(edition ${editions})
  vantrel_require_build("${dir_${edition}}" ${edition})
  vantrel_wine_env(env "${prefix_${edition}}" ${edition})
  set(transcript "${WORK_DIR}/${name}.${edition}.txt")
  set(checks "${WORK_DIR}/${name}.${edition}.checks.txt")
  file(REMOVE "${transcript}" "${checks}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${env}
            ${WINE} "${standin}" --dll "${dll}" --out "${transcript}" --checks "${checks}"
            "${SCENARIO}"
    WORKING_DIRECTORY "${dir_${edition}}"
    RESULT_VARIABLE standin_result
    OUTPUT_VARIABLE standin_output
    ERROR_VARIABLE standin_output)
  list(APPEND compared "${label_${edition}}" "${transcript}")
  if(NOT standin_result EQUAL 0)
    set(check_text "(no checks written)")
    if(EXISTS "${checks}")
      file(READ "${checks}" check_text)
    endif()
    string(APPEND problems "The ${edition} stand-in exited with ${standin_result}. "
                           "${standin_output}\nIts checks:\n${check_text}\n")
  endif()
endforeach()

execute_process(
  COMMAND "${COMPARE}" ${compared}
  RESULT_VARIABLE compare_result
  OUTPUT_VARIABLE comparison
  ERROR_VARIABLE comparison)
if(NOT compare_result EQUAL 0)
  string(APPEND problems "The transcripts differ:\n${comparison}")
endif()
if(problems)
  # As written: a fatal error's text is reflowed.
  message(NOTICE "${name}: ${problems}Transcripts in ${WORK_DIR}")
  message(FATAL_ERROR "${name}: the builds do not agree (see above)")
endif()
message(STATUS "${name}: ${comparison}")
# A scenario that measures (the soak) shows its figures: the transcript's,
# the same on every build, and each stand-in's private memory.
file(STRINGS "${native_transcript}" measures REGEX "^= measure ")
foreach(line ${measures})
  message(STATUS "${line}")
endforeach()
foreach(edition ${editions})
  file(STRINGS "${WORK_DIR}/${name}.${edition}.checks.txt" memory
       REGEX "^check measure [0-9]+: private memory")
  foreach(line ${memory})
    message(STATUS "${edition}: ${line}")
  endforeach()
endforeach()
