// The one kernel32 operation the win32 entry point needs.
#pragma once

#include "host/Platform.h"

#if VANTREL_WIN32
typedef int(__stdcall* FARPROC)();
extern "C" HOST_IMPORT FARPROC __stdcall GetProcAddress(HINSTANCE module, const char* name);
#endif
