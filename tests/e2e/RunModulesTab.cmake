# The Launchpad's Modules tab as the stand-in Orbiter.exe shows it
# (--modules-tab), under the edition's own Wine: the shipped VantrelMFD.dll,
# loaded as a data file, must be listed with exactly its category and its
# description, line breaks and all; a file without a string table (a copy
# of the stand-in itself) under "Miscellaneous" with an empty info pane.
# Neither load may run any code of the file; a file that is not there is
# refused.  The pilot's guide (GUIDE)
# must quote the description as the DLL carries it.
#   cmake -DWINE=... (-DWIN32_DIR=... -DWINE_PREFIX32=... | -DWIN64_DIR=... -DWINE_PREFIX64=...) \
#         -DWORK_DIR=... -DGUIDE=... -P RunModulesTab.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)

vantrel_one_edition()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# What the pilot reads in the info pane, byte for byte: the two line breaks
# are CR LF, which the transcript writes as \r\n.
set(description
    "VANTREL MFD:\\r\\n\\r\\n"
    "A compass for lift-off and early ascent. It shows the sky as a pilot lying on his back "
    "sees it: pitch rings, a dashed line to a target bearing you type in, and a marker "
    "for where the vessel points and which way its head faces.")
string(JOIN "" description ${description})
set(shown_VantrelMFD
    "name \"VantrelMFD\"\ncategory \"MFD modes\"\ndescription \"${description}\"\n")
set(shown_NoStrings "name \"NoStrings\"\ncategory \"Miscellaneous\"\ndescription \"\"\n")

set(passed_checks
    "check the module loads as a data file: ok"
    "check the data-file load ran none of the module's code: ok")
set(notes_NoStrings
    "note no string 1001: the module goes under Miscellaneous"
    "note no string 1000: the info pane stays empty")
set(notes_VantrelMFD)

# The stand-in's executable has no string table; under a DLL's name the tab
# takes it like any module file.
set(bare "${WORK_DIR}/NoStrings.dll")
file(COPY_FILE "${dir_${edition}}/Orbiter.exe" "${bare}")
# The shipped DLL is the one the run names first; the copy is named again
# after --modules-tab, whose own --dll wins.
set(args_VantrelMFD)
set(args_NoStrings --dll "${bare}")

set(problems)
foreach(entry VantrelMFD NoStrings)
  set(transcript "${WORK_DIR}/${entry}.txt")
  set(checks "${WORK_DIR}/${entry}.checks.txt")
  vantrel_run_standin(${edition} result output
                      --modules-tab ${args_${entry}} --out "${transcript}" --checks "${checks}")
  vantrel_standin_problems(problems "${edition} (${entry})" "${result}" "${output}" "${checks}")

  set(shown "(no transcript written)")
  if(EXISTS "${transcript}")
    file(READ "${transcript}" shown)
  endif()
  if(NOT shown STREQUAL shown_${entry})
    string(APPEND problems "${entry}: the Modules tab shows\n${shown}\ninstead of\n"
                           "${shown_${entry}}\n")
  endif()

  set(check_text "")
  if(EXISTS "${checks}")
    file(READ "${checks}" check_text)
  endif()
  foreach(line ${passed_checks} ${notes_${entry}})
    string(FIND "${check_text}" "${line}\n" at)
    if(at LESS 0)
      string(APPEND problems "${entry}: missing among the checks: ${line}\n")
    endif()
  endforeach()
  string(REGEX MATCHALL "note no string[^\n]*" absent "${check_text}")
  if(NOT "${absent}" STREQUAL "${notes_${entry}}")
    string(APPEND problems "${entry}: strings found absent: ${absent}\n")
  endif()
  string(FIND "${check_text}" "FAILED" at)
  if(NOT at LESS 0)
    string(APPEND problems "${entry}: a check failed:\n${check_text}")
  endif()
  message(STATUS "${label_${edition}}, ${entry}:\n${shown}${check_text}")
endforeach()

# A file that is not there: the tab refuses it (exit code 2), and the
# check that failed names where the stand-in made it, by the source tree's
# path and the line.
set(absent_checks "${WORK_DIR}/Absent.checks.txt")
vantrel_run_standin(${edition} result output
                    --modules-tab --dll "${WORK_DIR}/Absent.dll" --checks "${absent_checks}")
set(check_text "(no checks written)")
if(EXISTS "${absent_checks}")
  file(READ "${absent_checks}" check_text)
endif()
if(NOT result EQUAL 2)
  string(APPEND problems "Absent.dll: the stand-in exited with ${result}, not 2: ${output}\n")
endif()
if(NOT check_text MATCHES
   "(^|\n)check the module loads as a data file: FAILED at standins/orbiter/ModulesTab\\.cpp:[1-9][0-9]*\n")
  string(APPEND problems "Absent.dll: the failed check does not say where it was made:\n"
                         "${check_text}\n")
endif()

# The pilot's guide quotes the info pane: its block quote, lines joined by
# blanks and the empty quote line as the blank line, is what the DLL shows.
file(READ "${GUIDE}" guide)
string(REGEX MATCH "\n> VANTREL MFD:\n(>[^\n]*\n)*" block "${guide}")
string(REGEX REPLACE "\n$" "" block "${block}")
string(REGEX REPLACE "^\n" "" block "${block}")
string(REPLACE "\n" ";" quoted "${block}")
set(guide_text "")
set(separator "")
foreach(line ${quoted})
  string(REGEX REPLACE "^> ?" "" line "${line}")
  if(line STREQUAL "")
    string(APPEND guide_text "\\r\\n\\r\\n")
    set(separator "")
  else()
    string(APPEND guide_text "${separator}${line}")
    set(separator " ")
  endif()
endforeach()
if(NOT guide_text STREQUAL description)
  string(APPEND problems "The guide quotes the info pane as\n${guide_text}\ninstead of\n"
                         "${description}\n")
endif()

if(problems)
  # As written: a fatal error's text is reflowed.
  message(NOTICE "${problems}Transcripts in ${WORK_DIR}")
  message(FATAL_ERROR "the Modules tab does not show what it should (see above)")
endif()
