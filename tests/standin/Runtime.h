// The Windows and C-runtime functions the test program of the stand-in's
// parts calls: the stand-in's own declarations, and what only the test
// program uses.  The stand-in's lists (standins/standin/*.def) name them all
// for the import libraries.
#pragma once

#include <stdarg.h>

#include "host/Platform.h"
#include "standins/standin/Win32Api.h"

extern "C" {
HOST_IMPORT int __cdecl _vsnprintf(char* buffer, size_t size, const char* format, va_list args);
}
