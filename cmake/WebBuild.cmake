# The preview page: the module's own sources and the browser host compiled
# to WebAssembly by Debian's emscripten into one HTML file (web/).
include(cmake/ModuleLibrary.cmake)

add_subdirectory(hosts/common)
add_subdirectory(hosts/scenario)
add_subdirectory(hosts/browser)
add_subdirectory(web)
