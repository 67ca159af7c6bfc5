# The Wine runs of the end-to-end tests: each edition in the build's own
# prefix, every run through the scripts' launcher, scripts/standin.sh,
# which sets the Wine environment.
set(vantrel_launcher "${CMAKE_CURRENT_LIST_DIR}/../../scripts/standin.sh")

# Sets out_var to the launcher's command for edition (win32 or win64) in
# the Wine prefix `prefix`, followed by the arguments after prefix (--tree
# DIR, --program NAME, --make-prefix, ...).
function(vantrel_launcher_command out_var edition prefix)
  set(command "${vantrel_launcher}" --prefix "${prefix}")
  if(edition STREQUAL "win64")
    list(APPEND command --x64)
  endif()
  set(${out_var} ${command} ${ARGN} PARENT_SCOPE)
endfunction()

# Fails the test, instead of skipping it, unless every file named after
# preset exists (built by that preset) and wine was found.
function(vantrel_require_files preset)
  foreach(needed ${ARGN})
    if(NOT EXISTS "${needed}")
      message(FATAL_ERROR "${needed} is missing: build the ${preset} preset first "
                          "(cmake --preset ${preset} && cmake --build --preset ${preset})")
    endif()
  endforeach()
  if(NOT WINE OR NOT EXISTS "${WINE}")
    message(FATAL_ERROR "wine was not found: install wine, wine32:i386 and wine64")
  endif()
endfunction()

# The editions a run covers: the build trees given as WIN32_DIR and
# WIN64_DIR, each with its prefix, WINE_PREFIX32 and WINE_PREFIX64.  Sets
# editions (win32, win64 or both) and for each edition dir_<edition>,
# prefix_<edition> and label_<edition>; no tree given fails the test.
macro(vantrel_editions)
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
  set(dir_win32 "${WIN32_DIR}")
  set(dir_win64 "${WIN64_DIR}")
  set(prefix_win32 "${WINE_PREFIX32}")
  set(prefix_win64 "${WINE_PREFIX64}")
  set(label_win32 "win32 (the x86 VantrelMFD.dll, 32-bit Wine)")
  set(label_win64 "win64 (the x64 VantrelMFD.dll, 64-bit Wine)")
endmacro()

# The same for a run of exactly one edition, which it names in edition.
macro(vantrel_one_edition)
  vantrel_editions()
  list(LENGTH editions edition_count)
  if(NOT edition_count EQUAL 1)
    message(FATAL_ERROR "one Windows build tree wanted, given: ${editions}")
  endif()
  set(edition ${editions})
endmacro()

# Runs the stand-in Orbiter.exe of edition (vantrel_editions) under Wine
# in its build tree, on its VantrelMFD.dll, with the arguments after
# output_var; sets result_var to its exit code and output_var to what it
# wrote on stdout and stderr.  Sets dll to the DLL it ran.
function(vantrel_run_standin edition result_var output_var)
  set(tree "${dir_${edition}}")
  vantrel_require_files(${edition} "${tree}/Orbiter.exe" "${tree}/VantrelMFD.dll")
  vantrel_launcher_command(command ${edition} "${prefix_${edition}}" --tree "${tree}" -- ${ARGN})
  execute_process(
    COMMAND ${command}
    WORKING_DIRECTORY "${tree}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
  set(dll "${tree}/VantrelMFD.dll" PARENT_SCOPE)
endfunction()

# Appends to the list named by `out` what went wrong with a run of the
# stand-in named `who` that exited with `result`, its output and its
# checks file.
function(vantrel_standin_problems out who result output checks)
  if(result EQUAL 0)
    return()
  endif()
  set(check_text "(no checks written)")
  if(EXISTS "${checks}")
    file(READ "${checks}" check_text)
  endif()
  set(${out} "${${out}}The ${who} stand-in exited with ${result}. ${output}\nIts checks:\n${check_text}\n"
      PARENT_SCOPE)
endfunction()

# Compares the transcripts given as LABEL FILE pairs with COMPARE
# (vantrel_compare_transcripts), sets said to what it said (how many lines
# agree, or where they first differ) and appends a difference to the list
# of problems named out.
function(vantrel_compare_transcripts out said)
  execute_process(
    COMMAND "${COMPARE}" ${ARGN}
    RESULT_VARIABLE compare_result
    OUTPUT_VARIABLE comparison
    ERROR_VARIABLE comparison)
  set(${said} "${comparison}" PARENT_SCOPE)
  if(NOT compare_result EQUAL 0)
    set(${out} "${${out}}The transcripts differ:\n${comparison}" PARENT_SCOPE)
  endif()
endfunction()

# Plays the native runner (RUNNER) with the arguments after transcript into
# that file, and appends to the list of problems named out how it failed;
# native_notes is what it wrote beside the transcript.
function(vantrel_run_native out transcript)
  execute_process(
    COMMAND "${RUNNER}" ${ARGN}
    OUTPUT_FILE "${transcript}"
    RESULT_VARIABLE runner_result
    ERROR_VARIABLE runner_errors)
  set(native_notes "${runner_errors}" PARENT_SCOPE)
  if(NOT runner_result EQUAL 0)
    set(${out} "${${out}}The native runner exited with ${runner_result}. ${runner_errors}\n"
        PARENT_SCOPE)
  endif()
endfunction()
