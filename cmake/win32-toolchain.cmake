# Cross build for the host's 32-bit edition: i386, Microsoft C++ ABI.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(VANTREL_WINDOWS_TARGET i686-pc-windows-msvc)

# SSE2 doubles: the pixel results depend on double rounding, which x87
# extended precision would change.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

include(${CMAKE_CURRENT_LIST_DIR}/WindowsToolchain.cmake)
