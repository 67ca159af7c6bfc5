# The stand-in's own checks of the shipped DLLs, for two scenarios that open
# two displays and load the module twice: each named check must be there
# and pass, and none may fail.  The scenario that loads the module twice
# plays on the stand-in only (the native runner has no loader), so its
# transcripts are compared between the two editions here.
#   cmake -DWINE=... -DCOMPARE=... -DWORK_DIR=... -DSCENARIO_DIR=... \
#         [-DWIN32_DIR=... -DWINE_PREFIX32=...] [-DWIN64_DIR=... -DWINE_PREFIX64=...] \
#         -P RunChecks.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)

file(MAKE_DIRECTORY "${WORK_DIR}")
set(failed)
vantrel_editions()

# What each edition must say: the base's layout differs, and the 64-bit
# stand-in serves the module's heap from above 4 GiB.
set(expected_common
    "check the module's entry point hands its handle to InitLib: ok"
    "check every gdi32 import of the module is recorded: ok"
    "check InitModule registers a mode while the module loads: ok"
    "check MsgProc answers 0 to message 4: ok"
    "check the instance MsgProc answered for display 0 is a live block of the module's heap: ok"
    "check the instance MsgProc answered for display 1 is a live block of the module's heap: ok"
    "check display 0 keeps the base's W, H, cw, ch, pV and host pointer: ok"
    "check display 1 keeps the base's W, H, cw, ch, pV and host pointer: ok"
    "check dynamic_cast of display 0 to the newer base is null: ok"
    "check dynamic_cast of display 1 to the newer base is null: ok"
    "check the module gave back every block it took (0 live): ok"
    "check the module freed only blocks it had taken (0 stray frees): ok"
    "check unloading unregisters the mode with the id registration gave (1): ok"
    "check unloading unregisters the mode with the id registration gave (2): ok"
    "check no GDI faults (0 seen, 0 of them the scenario's own): ok")
set(expected_win32
    "check the module's runtime allocator is served through the host's ledger: ok"
    "note the host wrote offsets 24, 12 and 16 of the new display again")
set(expected_win64
    "check a heap above 4 GiB for the module's allocations: ok"
    "check the module's runtime allocator is served from above 4 GiB: ok"
    "check no write past the end of a block of the high heap: ok"
    "note the host wrote offsets 32, 16 and 20 of the new display again")

set(scenarios "${SCENARIO_DIR}/two-displays.scn" "${SCENARIO_DIR}/../standin-only/reload.scn")
foreach(edition ${editions})
  set(all_checks)
  foreach(scenario ${scenarios})
    get_filename_component(name "${scenario}" NAME_WE)
    set(checks "${WORK_DIR}/${name}.${edition}.checks-only.txt")
    file(REMOVE "${checks}")
    vantrel_run_standin(${edition} result output
                        --out "${WORK_DIR}/${name}.${edition}.checks-transcript.txt"
                        --checks "${checks}" "${scenario}")
    set(text "")
    if(EXISTS "${checks}")
      file(READ "${checks}" text)
    endif()
    message(STATUS "${name} (${edition}):\n${text}")
    if(NOT result EQUAL 0)
      string(APPEND failed "${name} (${edition}): the stand-in exited with ${result} ${output}\n")
    endif()
    string(APPEND all_checks "${text}")
  endforeach()

  foreach(expected ${expected_common} ${expected_${edition}})
    string(FIND "${all_checks}" "${expected}" at)
    if(at LESS 0)
      string(APPEND failed "${edition}: missing: ${expected}\n")
    endif()
  endforeach()
  string(FIND "${all_checks}" "FAILED" at)
  if(NOT at LESS 0)
    string(APPEND failed "${edition}: a check failed (see above)\n")
  endif()
endforeach()

list(LENGTH editions count)
if(count EQUAL 2)
  set(differs)
  vantrel_compare_transcripts(differs comparison
                              "${label_win32}" "${WORK_DIR}/reload.win32.checks-transcript.txt"
                              "${label_win64}" "${WORK_DIR}/reload.win64.checks-transcript.txt")
  message(STATUS "reload: ${comparison}")
  if(differs)
    string(APPEND failed "reload: ${differs}")
  endif()
endif()
if(failed)
  message(NOTICE "${failed}")
  message(FATAL_ERROR "the stand-in's checks did not all pass (see above)")
endif()
