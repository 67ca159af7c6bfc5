# The preview page: the module's own sources and the browser host compiled
# to WebAssembly by Debian's emscripten into one HTML file (web/).
include(cmake/ModuleLibrary.cmake)

add_subdirectory(standins/common)
add_subdirectory(standins/ascent)
add_subdirectory(standins/scenario)
add_subdirectory(standins/browser)
add_subdirectory(web)
