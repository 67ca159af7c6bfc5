# Which rooms of the tree may include from which: a table of the includes
# each room must not make.  The module's rooms never reach into the hosts,
# the tests or the tools; the host core never into the module's display and
# arithmetic or the hosts built on it; only the tests include from tests/.  Fails naming every
# include that breaks a rule.
#   cmake -DSOURCE_DIR=... -P IncludeRooms.cmake

# room: the prefixes (rooms) its files must not include from.
set(module_free "standins/;tests/;tools/;bench/;fuzz/;web/")
set(rule_host "module/;display/;nav/;${module_free}")
set(rule_nav "module/;display/;${module_free}")
set(rule_display "module/;${module_free}")
set(rule_module "${module_free}")
# The host core knows the module's exports (module/MsgProc.h), as a loader
# does, and nothing of its display or its arithmetic.
set(rule_standins/common
    "display/;nav/;standins/ascent/;standins/scenario/;standins/recording/;standins/standin/;standins/browser/;tests/;tools/;bench/;fuzz/;web/")
# The ascent model is physics alone: the host's angles and runtime.
set(rule_standins/ascent
    "module/;display/;nav/;standins/scenario/;standins/recording/;standins/standin/;standins/browser/;tests/;tools/;bench/;fuzz/;web/")
set(rule_standins/scenario
    "module/;nav/;standins/recording/;standins/standin/;standins/browser/;tests/;tools/;bench/;fuzz/;web/")
set(rule_standins/recording "standins/standin/;standins/browser/;tests/;tools/;bench/;fuzz/;web/")
# The stand-in hands --bench to its redraw benchmark, which bench/dll
# compiles into it and which stands on the stand-in: the stand-in declares
# the entry (BenchEntry.h) and includes nothing of bench/.
set(rule_standins/standin "standins/recording/;standins/browser/;tests/;tools/;bench/;fuzz/;web/")
set(rule_standins/browser "standins/recording/;standins/standin/;tests/;tools/;bench/;fuzz/")
set(rule_tools/frames "module/;nav/;standins/;tests/;bench/;fuzz/;web/")
# The guide's table of launch bearings prints the ascent room's launch
# azimuth for the ascent's pad, and stands on nothing else of ours.
set(rule_tools/azimuths
    "module/;display/;nav/;standins/common/;standins/scenario/;standins/recording/;standins/standin/;standins/browser/;tools/frames/;tests/;bench/;fuzz/;web/")
# The native benchmarks on the null host, which stands under them; the
# stand-in's redraw benchmark, on the stand-in's side (C runtime only).
set(rule_bench/native "bench/dll/;standins/standin/;tests/;fuzz/;web/")
set(rule_bench/null "bench/native/;bench/dll/;standins/recording/;standins/standin/;standins/browser/;tests/;tools/;fuzz/;web/")
set(rule_bench/dll "bench/native/;bench/null/;standins/recording/;standins/browser/;tests/;tools/;fuzz/;web/")
set(rule_fuzz "tests/;bench/;web/")
set(rule_web "tests/;tools/;bench/;fuzz/")
set(rooms host nav display module standins/common standins/ascent standins/scenario standins/recording
    standins/standin standins/browser tools/frames tools/azimuths bench/native bench/null bench/dll
    fuzz web)

# A tree that is not there holds no include to break a rule: it is refused,
# as written (a fatal error's text is reflowed).
if(NOT IS_DIRECTORY "${SOURCE_DIR}/host")
  message(NOTICE "IncludeRooms.cmake: cannot read the tree ${SOURCE_DIR}: it has no host/")
  message(FATAL_ERROR "no tree to check")
endif()

set(found)
set(checked 0)
foreach(room ${rooms})
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${room}")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${room}/*.h"
       "${SOURCE_DIR}/${room}/*.cpp" "${SOURCE_DIR}/${room}/*.rc")
  foreach(source ${sources})
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      foreach(forbidden ${rule_${room}})
        string(FIND "${included}" "${forbidden}" at)
        if(at EQUAL 0)
          string(APPEND found "${source} includes ${included} (${room} may not include ${forbidden})\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
# Every folder of sources is in the table but the tests themselves; of
# standins/, tools/ and bench/, whose rooms are their folders, every folder.
file(GLOB tops RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES true "${SOURCE_DIR}/*")
set(folders)
foreach(top ${tops})
  if(top STREQUAL "standins" OR top STREQUAL "tools" OR top STREQUAL "bench")
    file(GLOB inner RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES true "${SOURCE_DIR}/${top}/*")
    list(APPEND folders ${inner})
  else()
    list(APPEND folders ${top})
  endif()
endforeach()
foreach(folder ${folders})
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}" OR folder MATCHES "^(build|dist|tests|doc|cmake|scripts|[.].*)$")
    continue()
  endif()
  file(GLOB_RECURSE any "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  if(NOT any)
    continue()
  endif()
  list(FIND rooms "${folder}" listed)
  if(listed LESS 0)
    string(APPEND found "${folder}/ holds sources but has no rule\n")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "Includes across the rooms' rules:\n${found}")
endif()
message(STATUS "${checked} files keep the include rules")
