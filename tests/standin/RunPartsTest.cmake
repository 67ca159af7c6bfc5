# Runs the test program of the stand-in's parts under Wine on one edition's
# VantrelMFD.dll (its checks on stderr, the walk on stdout), and compares
# the module's imports as the program's walk of the mapped image found them
# with llvm-readobj's reading of the file.
#   cmake -DWINE=... -DWINE_PREFIX=... -DWINE_ARCH=win32|win64 -DBUILD_DIR=... \
#         -DREADOBJ=... -P RunPartsTest.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../e2e/WineEnvironment.cmake)

set(program "${BUILD_DIR}/StandinPartsTest.exe")
set(dll "${BUILD_DIR}/VantrelMFD.dll")
vantrel_require_files(${WINE_ARCH} "${program}" "${dll}")

# The launcher hands it the tree's DLL.
vantrel_launcher_command(command ${WINE_ARCH} "${WINE_PREFIX}" --tree "${BUILD_DIR}"
                         --program StandinPartsTest.exe)
execute_process(
  COMMAND ${command}
  WORKING_DIRECTORY "${BUILD_DIR}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE checks)
# Its checks, group by group, with every failure's file and line.
message(STATUS "${checks}")
set(failed)
if(NOT result EQUAL 0)
  string(APPEND failed "StandinPartsTest.exe exited with ${result} (its checks above)\n")
endif()

# "import DLL NAME" lines of the walk, and the DLLs in order.
set(walked)
set(walked_dlls)
string(REPLACE "\r" "" output_lines "${output}")
string(REPLACE "\n" ";" output_lines "${output_lines}")
foreach(line IN LISTS output_lines)
  if(line MATCHES "^import ")
    list(APPEND walked "${line}")
  elseif(line MATCHES "^dll ")
    list(APPEND walked_dlls "${line}")
  endif()
endforeach()

execute_process(COMMAND "${READOBJ}" --coff-imports "${dll}"
                OUTPUT_VARIABLE dump RESULT_VARIABLE readobj_result)
if(NOT readobj_result EQUAL 0)
  message(FATAL_ERROR "llvm-readobj could not read ${dll}")
endif()
set(read)
set(read_dlls)
set(current)
string(REPLACE "\n" ";" lines "${dump}")
foreach(line IN LISTS lines)
  if(line MATCHES "^ *Name: (.+)$")
    set(current "${CMAKE_MATCH_1}")
    list(APPEND read_dlls "dll ${current}")
  elseif(line MATCHES "^ *Symbol: (.*) \\(([0-9]+)\\)$")
    if(CMAKE_MATCH_1 STREQUAL "")
      list(APPEND read "import ${current} #${CMAKE_MATCH_2}")
    else()
      list(APPEND read "import ${current} ${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()

list(LENGTH read count)
if(count EQUAL 0)
  string(APPEND failed "llvm-readobj lists no imports of ${dll}\n")
endif()
if(NOT walked STREQUAL read)
  string(REPLACE ";" "\n  " walked_text "${walked}")
  string(REPLACE ";" "\n  " read_text "${read}")
  string(APPEND failed "The walk of the mapped image found:\n  ${walked_text}\n"
                       "llvm-readobj reads the file as:\n  ${read_text}\n")
endif()
if(NOT walked_dlls STREQUAL read_dlls)
  string(APPEND failed "DLLs walked: ${walked_dlls}; read: ${read_dlls}\n")
endif()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
message(STATUS "${count} imports of ${dll} walked as llvm-readobj reads them")
