# One case of vantrel_host_scenario (tests/e2e/CMakeLists.txt): a host
# scenario file (the simulator's own .scn format) opened by the native
# runner and by the stand-in on each shipped DLL under Wine, as the host
# opens it.  The transcripts must agree
# line for line; then vantrel_check_transcript host-scenario-step (CHECK)
# holds the native one to what the case expects of the step that opened the
# file (the "> hostscenario" line and the lines up to the next command):
#   - NOTE, a line of the step, exactly;
#   - with OPENS (a display's name): MsgProc(4), MsgProc(1) of SIZE (256x256
#     by default) on the focus vessel answered with that display, and its
#     ReadStatus, in that order;
#   - without OPENS: nothing but "+ " notes, and no MsgProc or ReadStatus
#     anywhere: no call into the module, nothing in the host's log;
#   - the lines of the file DRAWN_FILE (one a line), each a line the
#     transcript holds exactly.
# With HOW=option, the front ends get --host-scenario HOST_SCENARIO and
# SCRIPT (if any) after it; with HOW=script, SCRIPT alone, which names the
# file itself.  With SIZE the front ends get --size SIZE before.  With
# PIXELS (x,y=RRGGBB ...) and FRAMES_TOOL, each stand-in's frame of OPENS
# must hold them.
#   cmake -DWINE=... -DRUNNER=... -DCOMPARE=... -DCHECK=... -DNAME=... -DHOW=option|script \
#         [-DHOST_SCENARIO=...] [-DSCRIPT=...] [-DSIZE=WxH] [-DOPENS=...] \
#         -DNOTE=... -DDRAWN_FILE=... [-DFRAMES_TOOL=... -DPIXELS=...] -DWORK_DIR=... \
#         [-DWIN32_DIR=... -DWINE_PREFIX32=...] [-DWIN64_DIR=... -DWINE_PREFIX64=...] \
#         -P RunHostScenario.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)

set(arguments)
if(SIZE)
  list(APPEND arguments --size ${SIZE})
endif()
if(HOW STREQUAL "option")
  list(APPEND arguments --host-scenario "${HOST_SCENARIO}")
endif()
if(SCRIPT)
  list(APPEND arguments "${SCRIPT}")
endif()
if(NOT SIZE)
  set(SIZE 256x256)
endif()

set(work "${WORK_DIR}/${NAME}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
set(native_transcript "${work}/native.txt")
set(problems)
vantrel_run_native(problems "${native_transcript}" ${arguments})

set(compared "native (recording host)" "${native_transcript}")
vantrel_editions()
foreach(edition ${editions})
  set(transcript "${work}/${edition}.txt")
  set(checks "${work}/${edition}.checks.txt")
  set(frames "${work}/${edition}-frames")
  file(MAKE_DIRECTORY "${frames}")
  vantrel_run_standin(${edition} standin_result standin_output --out "${transcript}"
                      --checks "${checks}" --frames "${frames}" ${arguments})
  list(APPEND compared "${label_${edition}}" "${transcript}")
  vantrel_standin_problems(problems ${edition} "${standin_result}" "${standin_output}" "${checks}")
endforeach()
vantrel_compare_transcripts(problems comparison ${compared})

# What the step that opened the file wrote, and what the transcript drew.
set(opens_args)
if(OPENS)
  set(opens_args --opens "${OPENS}" --size "${SIZE}")
endif()
execute_process(
  COMMAND "${CHECK}" host-scenario-step --note "${NOTE}" ${opens_args} --drawn "${DRAWN_FILE}"
          "${native_transcript}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE step_said
  ERROR_VARIABLE step_said)
if(result EQUAL 1)
  string(APPEND problems "${step_said}")
elseif(NOT result EQUAL 0)
  string(APPEND problems "The step's check did not run (${result}): ${step_said}\n")
endif()

if(PIXELS)
  separate_arguments(pixels UNIX_COMMAND "${PIXELS}")
  foreach(edition ${editions})
    set(frame "${work}/${edition}-frames/${OPENS}")
    execute_process(
      COMMAND "${FRAMES_TOOL}" png "${frame}.bmp" "${frame}.png" ${pixels}
      RESULT_VARIABLE result
      ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
      string(APPEND problems "The ${edition} frame ${frame}.bmp: ${errors}\n")
    endif()
  endforeach()
endif()

if(problems)
  message(NOTICE "${NAME}: ${problems}Transcripts in ${work}")
  message(FATAL_ERROR "${NAME}: the host scenario did not open as the host opens it")
endif()
message(STATUS "${NAME}: ${step_said}")
