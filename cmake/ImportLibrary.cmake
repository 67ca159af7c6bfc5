# Import libraries made from .def files at build time: no Windows SDK exists
# here.  Appends the library's path to the list named out_var.  The machine
# follows the build: i386 for the 32-bit edition, x64 for the 64-bit one.
# STDCALL: the .def names carry their @size suffix.  On i386 the DLL exports
# them without it; x64 has one calling convention and no suffixes, so the
# names are read from a copy of the list with the suffixes taken off.
function(vantrel_import_library out_var def lib)
  cmake_parse_arguments(arg "STDCALL" "" "" ${ARGN})
  get_filename_component(dir ${lib} DIRECTORY)
  get_filename_component(name ${def} NAME_WE)
  set(kill_at)
  set(source ${def})
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(machine i386:x86-64)
    if(arg_STDCALL)
      set(source ${lib}.def)
      file(READ ${def} text)
      string(REGEX REPLACE "@[0-9]+" "" text "${text}")
      file(CONFIGURE OUTPUT ${source} CONTENT "${text}" @ONLY)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
    endif()
  else()
    set(machine i386)
    if(arg_STDCALL)
      set(kill_at -k)
    endif()
  endif()
  add_custom_command(
    OUTPUT ${lib}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND llvm-dlltool -m ${machine} -d ${source} -l ${lib} ${kill_at}
    DEPENDS ${source}
    COMMENT "Import library for ${name}"
    VERBATIM)
  set(${out_var} ${${out_var}} ${lib} PARENT_SCOPE)
endfunction()
