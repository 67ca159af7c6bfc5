# Cross build for the host's 64-bit edition: x64, Microsoft C++ ABI.  SSE2
# is the only double arithmetic there, so no flag is needed for it.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(VANTREL_WINDOWS_TARGET x86_64-pc-windows-msvc)

include(${CMAKE_CURRENT_LIST_DIR}/WindowsToolchain.cmake)
