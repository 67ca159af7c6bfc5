# One end-to-end test: plays a scenario with the native runner against the
# recording host and with the stand-in Orbiter.exe under Wine against each
# shipped DLL named (the 32-bit one under 32-bit Wine, the 64-bit one under
# 64-bit Wine), and fails unless every transcript is the same as the
# native one, line for line, and every run passed its checks (the
# scenario's expectations among them).  Where a
# transcript differs, the test says which build, the line and both texts.
# With BOX (released or current), every build plays under that generation
# of the host's input box; with COCKPIT (generic or panel), in that cockpit,
# and a generic cockpit's transcript must show the host's frame.  A
# scenario played in the default box and cockpit that opens the box and
# chooses no generation must have its case under the released hosts' box
# too (RELEASED_TWIN).
#   cmake -DWINE=... -DRUNNER=... -DCOMPARE=... -DSCENARIO=... -DWORK_DIR=... [-DBOX=...] \
#         [-DCOCKPIT=...] [-DRELEASED_TWIN=ON] \
#         [-DWIN32_DIR=... -DWINE_PREFIX32=...] [-DWIN64_DIR=... -DWINE_PREFIX64=...] \
#         -P RunScenario.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)

get_filename_component(name "${SCENARIO}" NAME_WE)
set(box_args)
if(BOX)
  set(box_args --box ${BOX})
  string(APPEND name ".${BOX}-box")
endif()
if(COCKPIT)
  list(APPEND box_args --cockpit ${COCKPIT})
  string(APPEND name ".${COCKPIT}-cockpit")
endif()
file(MAKE_DIRECTORY "${WORK_DIR}")
set(native_transcript "${WORK_DIR}/${name}.native.txt")
file(REMOVE "${native_transcript}")

set(problems)
vantrel_run_native(problems "${native_transcript}" ${box_args} "${SCENARIO}")

set(compared "native (recording host)" "${native_transcript}")
vantrel_editions()
foreach(edition ${editions})
  set(transcript "${WORK_DIR}/${name}.${edition}.txt")
  set(checks "${WORK_DIR}/${name}.${edition}.checks.txt")
  file(REMOVE "${transcript}" "${checks}")
  vantrel_run_standin(${edition} standin_result standin_output
                      --out "${transcript}" --checks "${checks}" ${box_args} "${SCENARIO}")
  list(APPEND compared "${label_${edition}}" "${transcript}")
  vantrel_standin_problems(problems ${edition} "${standin_result}" "${standin_output}" "${checks}")
endforeach()

vantrel_compare_transcripts(problems comparison ${compared})
if(problems)
  # As written: a fatal error's text is reflowed.
  message(NOTICE "${name}: ${problems}${comparison}Transcripts in ${WORK_DIR}")
  message(FATAL_ERROR "${name}: a run failed, its expectations among its checks, or the "
                      "builds do not agree (see above)")
endif()
if(COCKPIT STREQUAL "generic")
  file(STRINGS "${native_transcript}" frames REGEX "^\\+ the generic cockpit frames ")
  if(NOT frames)
    message(FATAL_ERROR "${name}: the generic cockpit framed no display")
  endif()
endif()
if(NOT BOX AND NOT COCKPIT AND NOT RELEASED_TWIN)
  file(STRINGS "${native_transcript}" opened REGEX "^oapiOpenInputBox\\(")
  file(STRINGS "${native_transcript}" chose REGEX "^> box ")
  if(opened AND NOT chose)
    message(FATAL_ERROR "${name}: the scenario opens the host's box and chooses no generation, "
                        "so it should play under the released hosts' box too; the pick of "
                        "box_scenarios in tests/e2e/CMakeLists.txt missed it")
  endif()
endif()
message(STATUS "${name}: ${comparison}")
# A scenario that measures (the soak) shows its figures: the transcript's,
# the same on every build, the native runner's peak memory and each
# stand-in's private memory.
file(STRINGS "${native_transcript}" measures REGEX "^= measure ")
foreach(line ${measures})
  message(STATUS "${line}")
endforeach()
string(REGEX MATCHALL "check measure [0-9]+: peak memory[^\n]*" memory "${native_notes}")
foreach(line ${memory})
  message(STATUS "native: ${line}")
endforeach()
foreach(edition ${editions})
  file(STRINGS "${WORK_DIR}/${name}.${edition}.checks.txt" memory
       REGEX "^check measure [0-9]+: private memory")
  foreach(line ${memory})
    message(STATUS "${edition}: ${line}")
  endforeach()
endforeach()
