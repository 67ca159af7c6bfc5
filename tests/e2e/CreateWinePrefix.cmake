# Creates (or brings up to date) the Wine prefix that the end-to-end tests
# share, once, before any of them runs.
#   cmake -DWINE=... -DWINESERVER=... -DWINE_PREFIX=... -P CreateWinePrefix.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WineEnvironment.cmake)
if(NOT WINE OR NOT EXISTS "${WINE}")
  message(FATAL_ERROR "wine was not found: install wine and wine32:i386")
endif()
get_filename_component(wineboot "${WINE}" DIRECTORY)
find_program(WINEBOOT wineboot HINTS "${wineboot}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${WINE_ENV} ${WINEBOOT} --init
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wineboot failed (${result}):\n${output}")
endif()
# wineboot returns before the prefix is written out; the server is done
# when it exits.
if(WINESERVER)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${WINE_ENV} ${WINESERVER} -w)
endif()
if(NOT EXISTS "${WINE_PREFIX}/system.reg")
  message(FATAL_ERROR "no Wine prefix at ${WINE_PREFIX}:\n${output}")
endif()
