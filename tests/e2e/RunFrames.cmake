# Draws the marker at 75 degrees of pitch, heading 30 and head bearing 10 with
# the shipped DLL under Wine, one frame per display mode, converts the frames
# to PNG and checks that GDI really drew them: the marker's anchor in the
# marker's yellow, the target line's start and the three rings in green,
# and no colours but the display's own (black, green, yellow, the title's
# light grey, white).
# The scenario names each frame after its mode's word, and each frame below
# must be there with its pixels: the marker's worked example in the modes
# it was worked out for.  That real GDI draws every mode of the table is
# the browser tests' to show (browser_pixels_*, on the coverage flight,
# which shows every mode).
#   cmake -DWINE=... (-DWIN32_DIR=... -DWINE_PREFIX32=... | -DWIN64_DIR=... -DWINE_PREFIX64=...) \
#         -DFRAMES_TOOL=... -DSCENARIO=.../modes.scn -DWORK_DIR=... -P RunFrames.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)

vantrel_one_edition()

set(frames "${WORK_DIR}/frames")
file(REMOVE_RECURSE "${frames}")
file(MAKE_DIRECTORY "${frames}")
vantrel_run_standin(${edition} result output --out "${frames}/transcript.txt"
                    --checks "${frames}/checks.txt" --frames "${frames}" "${SCENARIO}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the stand-in exited with ${result}: ${output}")
endif()

set(colours 000000,00ff00,cdcd00,e0e0e0,ffffff)
set(rings 243,128=00ff00 204,128=00ff00 166,128=00ff00)
set(north-up 99,78=cdcd00 128,128=00ff00 ${rings} 255,255=000000)
set(head-up 108,73=cdcd00 128,128=00ff00 ${rings} 255,255=000000)
set(heading-up 128,70=cdcd00 128,128=00ff00 ${rings} 255,255=000000)
set(failed)
foreach(frame north-up head-up heading-up)
  if(NOT EXISTS "${frames}/${frame}.bmp")
    string(APPEND failed "the scenario saved no ${frame} frame\n")
    continue()
  endif()
  execute_process(
    COMMAND "${FRAMES_TOOL}" png "${frames}/${frame}.bmp" "${frames}/${frame}.png" ${${frame}}
            --colours ${colours}
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    # A tool that cannot start says nothing: its exit alone fails the frame.
    string(APPEND failed "the ${frame} frame: ${FRAMES_TOOL} exited with ${result}: ${errors}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
message(STATUS "frames in ${frames}")
