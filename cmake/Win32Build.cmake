# The shipped DLL and the stand-in host, for 32-bit Windows.
enable_language(RC)

# Import libraries, made from the .def files at build time.
set(VANTREL_IMPORT_LIBS)
foreach(def Orbiter gdi32 msvcrt kernel32)
  set(lib ${CMAKE_BINARY_DIR}/implib/${def}.lib)
  # stdcall imports are named without their @size suffix.
  set(kill_at)
  if(def STREQUAL "gdi32" OR def STREQUAL "kernel32")
    set(kill_at -k)
  endif()
  add_custom_command(
    OUTPUT ${lib}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/implib
    COMMAND llvm-dlltool -m i386 -d ${CMAKE_SOURCE_DIR}/cmake/defs/${def}.def -l ${lib} ${kill_at}
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/defs/${def}.def
    COMMENT "Import library for ${def}"
    VERBATIM)
  list(APPEND VANTREL_IMPORT_LIBS ${lib})
endforeach()
add_custom_target(vantrel_import_libs DEPENDS ${VANTREL_IMPORT_LIBS})

set(VANTREL_WIN32_FLAGS
    ${VANTREL_WARNINGS}
    -fno-exceptions
    -fno-threadsafe-statics
    -fno-builtin
    -fno-stack-protector)

add_library(VantrelMFD SHARED
    ${VANTREL_MODULE_SOURCES}
    module/DllEntry.cpp
    module/CompilerSupport.cpp
    module/VantrelMFD.rc)
target_include_directories(VantrelMFD PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(VantrelMFD PRIVATE ${VANTREL_WIN32_FLAGS})
target_link_options(VantrelMFD PRIVATE
    -Wl,/entry:DllEntryPoint)
add_dependencies(VantrelMFD vantrel_import_libs)
# CMake asks for an embedded manifest; a plug-in has no use for one, and the
# refusal must come after CMake's own flag.
target_link_libraries(VantrelMFD PRIVATE ${VANTREL_IMPORT_LIBS} -Wl,/manifest:no)
set_target_properties(VantrelMFD PROPERTIES
    PREFIX ""
    OUTPUT_NAME VantrelMFD
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

if(EXISTS ${CMAKE_SOURCE_DIR}/standin/CMakeLists.txt)
  add_subdirectory(standin)
endif()
