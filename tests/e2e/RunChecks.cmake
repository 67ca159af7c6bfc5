# The stand-in's own checks of the shipped DLL, for two scenarios that open
# two displays and load the module twice: each named check must be there
# and pass, and none may fail.
#   cmake -DWINE=... -DWINE_PREFIX=... -DWIN32_DIR=... -DWORK_DIR=... \
#         -DSCENARIO_DIR=... -P RunChecks.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)

vantrel_require_standin()

file(MAKE_DIRECTORY "${WORK_DIR}")
set(all_checks)
set(failed)
foreach(scenario "${SCENARIO_DIR}/two-displays.scn" "${SCENARIO_DIR}/../standin-only/reload.scn")
  get_filename_component(name "${scenario}" NAME_WE)
  set(checks "${WORK_DIR}/${name}.checks-only.txt")
  file(REMOVE "${checks}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${WINE_ENV}
            ${WINE} "${standin}" --dll "${dll}" --out "${WORK_DIR}/${name}.checks-transcript.txt"
            --checks "${checks}" "${scenario}"
    WORKING_DIRECTORY "${WIN32_DIR}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  set(text "")
  if(EXISTS "${checks}")
    file(READ "${checks}" text)
  endif()
  message(STATUS "${name}:\n${text}")
  if(NOT result EQUAL 0)
    string(APPEND failed "${name}: the stand-in exited with ${result} ${output}\n")
  endif()
  string(APPEND all_checks "${text}")
endforeach()

foreach(expected
    "check the module's entry point hands its handle to InitLib: ok"
    "check every gdi32 import of the module is recorded: ok"
    "check InitModule registers a mode while the module loads: ok"
    "check MsgProc answers 0 to message 4: ok"
    "check display 0 keeps the base's W, H, cw, ch, pV and host pointer: ok"
    "check display 1 keeps the base's W, H, cw, ch, pV and host pointer: ok"
    "note the host wrote offsets 24, 12 and 16 of the new display again"
    "check dynamic_cast of display 0 to the newer base is null: ok"
    "check dynamic_cast of display 1 to the newer base is null: ok"
    "check unloading unregisters the mode with the id registration gave (1): ok"
    "check unloading unregisters the mode with the id registration gave (2): ok"
    "check no GDI faults (0 seen, 0 of them the scenario's own): ok")
  string(FIND "${all_checks}" "${expected}" at)
  if(at LESS 0)
    string(APPEND failed "missing: ${expected}\n")
  endif()
endforeach()
string(FIND "${all_checks}" "FAILED" at)
if(NOT at LESS 0)
  string(APPEND failed "a check failed (see above)\n")
endif()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
