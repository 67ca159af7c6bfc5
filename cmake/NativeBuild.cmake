# The module against the native hosts, with its tests and benchmarks.
option(VANTREL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VANTREL_BENCHMARKS "Build the benchmarks" ON)
option(VANTREL_FUZZ "Build the libFuzzer targets (and nothing else) with the sanitizers" OFF)
set(VANTREL_WIN32_BUILD_DIR "" CACHE PATH
    "win32 build tree whose VantrelMFD.dll the Wine tests run; empty leaves them out")
set(VANTREL_WIN64_BUILD_DIR "" CACHE PATH
    "win64 build tree whose VantrelMFD.dll the DLL checks and 64-bit Wine tests use; empty leaves them out")
set(VANTREL_WEB_BUILD_DIR "" CACHE PATH
    "web build tree whose preview page the browser tests open in Chromium; empty leaves them out")

if(VANTREL_SANITIZE)
  set(sanitize -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${sanitize})
  add_link_options(${sanitize})
endif()

# Everything is built with the sanitizers and the module with the fuzzer's
# coverage; only the targets' own link takes libFuzzer and its main.  The
# hosts only stand in for the simulator: they copy every typed byte, and
# their coverage would steer the fuzzer into the host instead of the
# module, so they build without it (and keep the sanitizers).
if(VANTREL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  target_compile_options(vantrel_host_build INTERFACE -fno-sanitize=fuzzer-no-link)
endif()

include(cmake/ModuleLibrary.cmake)

enable_testing()
add_subdirectory(standins/common)
add_subdirectory(standins/ascent)
add_subdirectory(standins/scenario)
add_subdirectory(standins/recording)
if(VANTREL_FUZZ)
  add_subdirectory(fuzz)
else()
  add_subdirectory(standins/browser)
  add_subdirectory(tools/frames)
  add_subdirectory(tools/azimuths)
  add_subdirectory(tests)
  if(VANTREL_BENCHMARKS)
    add_subdirectory(bench/null)
    add_subdirectory(bench/native)
    add_subdirectory(bench/dll)
  endif()
endif()
