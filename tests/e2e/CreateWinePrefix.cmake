# Creates (or brings up to date) a Wine prefix that the end-to-end tests
# share, once, before any of them runs, through the launcher.
#   cmake -DWINE=... -DWINE_PREFIX=... -DWINE_ARCH=win32|win64 -P CreateWinePrefix.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)
if(NOT WINE OR NOT EXISTS "${WINE}")
  message(FATAL_ERROR "wine was not found: install wine and wine32:i386")
endif()
vantrel_launcher_command(command ${WINE_ARCH} "${WINE_PREFIX}" --make-prefix)
execute_process(
  COMMAND ${command}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the Wine prefix ${WINE_PREFIX} could not be made (${result}):\n${output}")
endif()
