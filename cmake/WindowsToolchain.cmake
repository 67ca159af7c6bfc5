# What both Windows cross builds share: the host's platform with the
# Microsoft C++ ABI, built by Debian's clang and lld.  No Windows SDK exists
# here, so nothing of it is linked; the import libraries come from
# cmake/defs.  The including toolchain file sets VANTREL_WINDOWS_TARGET, the
# clang target triple.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${VANTREL_WINDOWS_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${VANTREL_WINDOWS_TARGET})
set(CMAKE_RC_COMPILER llvm-rc)
# CMake hands llvm-lib GNU-style arguments, which it refuses.
set(CMAKE_AR llvm-ar)
set(CMAKE_LINKER lld-link)

foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld-link -Wl,/nodefaultlib")
endforeach()
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "" FORCE)
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "" FORCE)

set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
