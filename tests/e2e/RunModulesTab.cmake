# The Launchpad's Modules tab as the stand-in Orbiter.exe shows it
# (--modules-tab), under the edition's own Wine: the shipped VantrelMFD.dll
# loaded as a data file, a file without a string table (a copy of the
# stand-in itself) and a file that is not there.  vantrel_check_modules_tab
# (CHECK) holds the three runs to what the tab must show, and check_guide.py
# (GUIDE_CHECK) the pilot's guide's quote of the info pane to the
# description the DLL showed.
#   cmake -DWINE=... (-DWIN32_DIR=... -DWINE_PREFIX32=... | -DWIN64_DIR=... -DWINE_PREFIX64=...) \
#         -DCHECK=... -DPYTHON=... -DGUIDE_CHECK=... -DWORK_DIR=... -DGUIDE=... -P RunModulesTab.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)

vantrel_one_edition()
if(NOT PYTHON)
  message(FATAL_ERROR "python3 is not installed: scripts/setup-debian.sh")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# The stand-in's executable has no string table; under a DLL's name the tab
# takes it like any module file.
set(bare "${WORK_DIR}/NoStrings.dll")
file(COPY_FILE "${dir_${edition}}/Orbiter.exe" "${bare}")
# The shipped DLL is the one the run names first; the copy, and the file
# that is not there, are named again after --modules-tab, whose own --dll
# wins.
set(args_VantrelMFD --out "${WORK_DIR}/VantrelMFD.txt")
set(args_NoStrings --dll "${bare}" --out "${WORK_DIR}/NoStrings.txt")
set(args_Absent --dll "${WORK_DIR}/Absent.dll")
set(exit_codes)
foreach(entry VantrelMFD NoStrings Absent)
  vantrel_run_standin(${edition} result output
                      --modules-tab ${args_${entry}} --checks "${WORK_DIR}/${entry}.checks.txt")
  file(WRITE "${WORK_DIR}/${entry}.output.txt" "${output}")
  list(APPEND exit_codes "${result}")
endforeach()

# A checker that cannot start says nothing: its exit is a problem of its
# own, so that it never passes for one that found none.
set(problems "")
execute_process(COMMAND "${CHECK}" "${WORK_DIR}" ${exit_codes}
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  string(APPEND problems "${CHECK} exited with ${result}:\n${said}")
else()
  message(STATUS "${label_${edition}}: ${said}")
endif()
execute_process(COMMAND "${PYTHON}" "${GUIDE_CHECK}" description --guide "${GUIDE}"
                        "${WORK_DIR}/VantrelMFD.txt"
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  string(APPEND problems "${GUIDE_CHECK} exited with ${result}:\n${said}")
else()
  message(STATUS "${said}")
endif()

if(problems)
  # As written: a fatal error's text is reflowed.
  message(NOTICE "${problems}Transcripts in ${WORK_DIR}")
  message(FATAL_ERROR "the Modules tab does not show what it should (see above)")
endif()
