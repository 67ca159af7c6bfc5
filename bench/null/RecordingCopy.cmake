# A recording copy of compiled objects (CallRecorder.h): the objects linked
# into one relocatable object, in which every C function they call outside
# themselves is renamed NullRecorded_<name>.  The machine code stays as it
# was compiled.  The C++ runtime's own helpers (unwinding, the personality
# routine) and C++ names, which are the host's operations and the module's
# allocation hooks, keep theirs; any other reserved name stops the copy,
# since a call under it would pass the recorder unseen.
#
#   cmake -DOBJECTS=a.o|b.o -DOUTPUT=copy.o -DLINKER=ld -DNM=nm -DOBJCOPY=objcopy
#         -P RecordingCopy.cmake
string(REPLACE "|" ";" objects "${OBJECTS}")
set(merged "${OUTPUT}.merged.o")
execute_process(COMMAND "${LINKER}" -r -o "${merged}" ${objects} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot link ${objects} into ${merged}")
endif()

execute_process(COMMAND "${NM}" --undefined-only --format=posix "${merged}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot list the symbols of ${merged}")
endif()
string(REPLACE "\n" ";" lines "${listing}")

set(renames "")
set(unseen "")
foreach(line ${lines})
  string(REGEX MATCH "^[^ ]+" name "${line}")
  if(name STREQUAL "")
    continue()
  endif()
  if(name MATCHES "^(_Z|_Unwind_|__cxa_|__gxx_personality_|_GLOBAL_OFFSET_TABLE_$)")
    continue()
  elseif(name MATCHES "^_")
    string(APPEND unseen " ${name}")
  else()
    string(APPEND renames "${name} NullRecorded_${name}\n")
  endif()
endforeach()
if(unseen)
  message(FATAL_ERROR "${OUTPUT}: the objects call${unseen}, which the recorder would not see")
endif()

file(WRITE "${OUTPUT}.renames" "${renames}")
execute_process(COMMAND "${OBJCOPY}" "--redefine-syms=${OUTPUT}.renames" "${merged}" "${OUTPUT}"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot rename the calls of ${merged}")
endif()
file(REMOVE "${merged}")
