# Plays SCENARIO in the stand-in on each DLL under Wine and hands the
# transcripts to check_guide.py, which holds the pilot's guide's controls
# table, its button menu and the mode's selection key against what the
# DLLs answered.
#   cmake -DWINE=... -DPYTHON=... -DCHECKER=... -DSCENARIO=... -DGUIDE=... -DWORK_DIR=... \
#         [-DWIN32_DIR=... -DWINE_PREFIX32=...] [-DWIN64_DIR=... -DWINE_PREFIX64=...] \
#         -P RunGuideControls.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../e2e/WineEnvironment.cmake)

if(NOT PYTHON)
  message(FATAL_ERROR "python3 is not installed: scripts/setup-debian.sh")
endif()
file(MAKE_DIRECTORY "${WORK_DIR}")
set(edition_name_win32 x86)
set(edition_name_win64 x64)
set(transcripts)
vantrel_editions()
foreach(edition ${editions})
  set(transcript "${WORK_DIR}/controls.${edition}.txt")
  set(checks "${WORK_DIR}/controls.${edition}.checks.txt")
  file(REMOVE "${transcript}" "${checks}")
  vantrel_run_standin(${edition} result output --out "${transcript}" --checks "${checks}"
                      "${SCENARIO}")
  if(NOT result EQUAL 0 OR NOT EXISTS "${transcript}")
    message(FATAL_ERROR "${label_${edition}}: the stand-in exited with ${result}: ${output}")
  endif()
  list(APPEND transcripts "${edition_name_${edition}}" "${transcript}")
endforeach()

execute_process(COMMAND "${PYTHON}" "${CHECKER}" controls --guide "${GUIDE}" ${transcripts}
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  # As written: a fatal error's text is reflowed.
  message(NOTICE "${said}Transcripts in ${WORK_DIR}")
  message(FATAL_ERROR "the pilot's guide does not say what the DLLs answer (see above)")
endif()
message(STATUS "${said}")
