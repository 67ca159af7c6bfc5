# The tests may use the module and the hosts; nothing else may reach into
# the tests.  Fails on any file outside tests/ that includes from tests/.
#   cmake -DSOURCE_DIR=... -P IncludeRooms.cmake
# Every folder of sources but the tests (and not the build trees, which
# hold whole Wine prefixes).
file(GLOB folders RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES true "${SOURCE_DIR}/*")
set(sources)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}" OR folder MATCHES "^(build|dist|tests|[.].*)$")
    continue()
  endif()
  file(GLOB_RECURSE found_here RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND sources ${found_here})
endforeach()
set(found)
foreach(source ${sources})
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"tests/")
  foreach(line ${lines})
    string(APPEND found "${source}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "These files outside tests/ include from tests/:\n${found}")
endif()
