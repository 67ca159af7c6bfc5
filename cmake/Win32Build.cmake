# The shipped DLL for one edition of the host, from the same sources for
# both: 32-bit Windows (win32 preset) or 64-bit (win64), each with the
# stand-in host of its edition.
enable_language(RC)

include(${CMAKE_SOURCE_DIR}/cmake/ImportLibrary.cmake)

set(VANTREL_IMPORT_LIBS)
set(defs ${CMAKE_SOURCE_DIR}/cmake/defs)
# The host's executable decorates its exports per edition; the system DLLs'
# lists serve both.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(VANTREL_HOST_DEF ${defs}/x64/Orbiter.def)
else()
  set(VANTREL_HOST_DEF ${defs}/Orbiter.def)
endif()
vantrel_import_library(VANTREL_IMPORT_LIBS ${VANTREL_HOST_DEF} ${CMAKE_BINARY_DIR}/implib/Orbiter.lib)
vantrel_import_library(VANTREL_IMPORT_LIBS ${defs}/msvcrt.def ${CMAKE_BINARY_DIR}/implib/msvcrt.lib)
vantrel_import_library(VANTREL_IMPORT_LIBS ${defs}/gdi32.def ${CMAKE_BINARY_DIR}/implib/gdi32.lib
                       STDCALL)
vantrel_import_library(VANTREL_IMPORT_LIBS ${defs}/kernel32.def
                       ${CMAKE_BINARY_DIR}/implib/kernel32.lib STDCALL)
add_custom_target(vantrel_import_libs DEPENDS ${VANTREL_IMPORT_LIBS})

# No vendor runtime exists here: no exceptions, no guarded statics, no
# stack cookies, and no calls the compiler invents behind the code's back.
target_compile_options(vantrel_runtime_free INTERFACE
    -fno-exceptions
    -fno-threadsafe-statics
    -fno-builtin
    -fno-stack-protector)

include(cmake/ModuleLibrary.cmake)

# The C runtime's missing pieces for every Windows image we build, the DLL
# and the stand-in alike: what the compiler's code asks of a vendor
# runtime that is not linked here and msvcrt does not export (type_info's
# virtual table, _fltused).  In host/, the module's view of the host and
# its runtime, which both sides of the host's boundary share.
add_library(vantrel_compiler_support OBJECT host/CompilerSupport.cpp)
target_include_directories(vantrel_compiler_support PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(vantrel_compiler_support PRIVATE vantrel_warnings vantrel_runtime_free)

add_library(VantrelMFD SHARED
    module/DllEntry.cpp
    module/VantrelMFD.rc)
target_link_libraries(VantrelMFD PRIVATE vantrel_warnings vantrel_runtime_free
                                         vantrel_compiler_support)
# /Brepro: the header's time stamp is a hash of the file's own bytes, not
# the time of the link, so two builds of one commit give the same DLL.
# The link map beside the DLL names the module's own functions at their
# addresses, so that the DLL checks can tell which one a virtual table slot
# holds; it changes nothing in the DLL.  -Xlinker, not -Wl: the tree's path
# may hold a comma.
target_link_options(VantrelMFD PRIVATE
    -Wl,/entry:DllEntryPoint
    -Wl,/Brepro
    "SHELL:-Xlinker \"/map:${CMAKE_BINARY_DIR}/VantrelMFD.map\"")
add_dependencies(VantrelMFD vantrel_import_libs)
# CMake asks for an embedded manifest; a plug-in has no use for one, and the
# refusal must come after CMake's own flag.
target_link_libraries(VantrelMFD PRIVATE vantrel_module ${VANTREL_IMPORT_LIBS} -Wl,/manifest:no)
set_target_properties(VantrelMFD PROPERTIES
    PREFIX ""
    OUTPUT_NAME VantrelMFD
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_subdirectory(standins/common)
add_subdirectory(standins/ascent)
add_subdirectory(standins/scenario)
add_subdirectory(standins/standin)
# The stand-in's redraw benchmark, compiled into it.
add_subdirectory(bench/dll)
# The tests a Windows tree builds: the test program of the stand-in's
# import table walk and heaps, for both editions.
add_subdirectory(tests)
