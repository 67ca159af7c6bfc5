# Import libraries for i386, made from .def files at build time: no Windows
# SDK exists here.  Appends the library's path to the list named out_var.
# STDCALL: the .def names carry their @size suffix, and the DLL exports them
# without it.
function(vantrel_import_library out_var def lib)
  cmake_parse_arguments(arg "STDCALL" "" "" ${ARGN})
  set(kill_at)
  if(arg_STDCALL)
    set(kill_at -k)
  endif()
  get_filename_component(dir ${lib} DIRECTORY)
  get_filename_component(name ${def} NAME_WE)
  add_custom_command(
    OUTPUT ${lib}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND llvm-dlltool -m i386 -d ${def} -l ${lib} ${kill_at}
    DEPENDS ${def}
    COMMENT "Import library for ${name}"
    VERBATIM)
  set(${out_var} ${${out_var}} ${lib} PARENT_SCOPE)
endfunction()
