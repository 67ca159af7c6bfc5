# Cross build for the host's platform: 32-bit Windows, Microsoft C++ ABI,
# with Debian's clang and lld.  No Windows SDK exists here, so nothing of
# it is linked; the import libraries come from cmake/defs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_RC_COMPILER llvm-rc)
# CMake hands llvm-lib GNU-style arguments, which it refuses.
set(CMAKE_AR llvm-ar)
set(CMAKE_LINKER lld-link)

# SSE2 doubles: the pixel results depend on double rounding, which x87
# extended precision would change.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld-link -Wl,/nodefaultlib")
endforeach()
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "" FORCE)
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "" FORCE)

set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
