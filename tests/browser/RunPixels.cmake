# Flies the built-in ascent on the shipped 32-bit DLL in the stand-in under
# Wine at one display size, saving every EVERY-th frame as GDI drew it, and
# compares the rasteriser's frames of the same moments with them
# (vantrel_raster_compare: line work within a pixel, text left out).
#   cmake -DWINE=... -DWIN32_DIR=... -DWINE_PREFIX32=... -DRASTER_COMPARE=...
#         -DSIZE=WxH -DEVERY=N -DWORK_DIR=... -P RunPixels.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../e2e/WineEnvironment.cmake)

vantrel_one_edition()
set(frames "${WORK_DIR}/gdi")
set(pictures "${WORK_DIR}/rasteriser")
file(REMOVE_RECURSE "${frames}" "${pictures}")
file(MAKE_DIRECTORY "${frames}" "${pictures}")
vantrel_run_standin(${edition} result output --out "${frames}/transcript.txt"
                    --checks "${frames}/checks.txt" --frames "${frames}" --every ${EVERY}
                    --size ${SIZE})
set(problems)
vantrel_standin_problems(problems ${edition} "${result}" "${output}" "${frames}/checks.txt")
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
execute_process(COMMAND "${RASTER_COMPARE}" "${frames}" --size ${SIZE} --every ${EVERY}
                        --pictures "${pictures}"
                RESULT_VARIABLE result OUTPUT_VARIABLE comparison ERROR_VARIABLE comparison)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the rasteriser's frames at ${SIZE} differ from GDI's (${result}):\n"
                      "${comparison}Frames: ${frames}, ${pictures}")
endif()
# At least 20 moments of the ascent at every size.
file(STRINGS "${frames}/manifest.txt" manifest)
list(LENGTH manifest count)
if(count LESS 20)
  message(FATAL_ERROR "only ${count} frames at ${SIZE}")
endif()
message(STATUS "${SIZE}: ${comparison}Frames: ${frames}, ${pictures}")
