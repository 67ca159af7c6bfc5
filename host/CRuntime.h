// The C runtime functions the module uses.
//
// The win32 build has no runtime headers: these are msvcrt.dll's exports,
// declared here.  The native build takes them from the C library.
#pragma once

#include "host/Platform.h"

#if VANTREL_WIN32
extern "C" {
HOST_IMPORT double __cdecl sin(double x);
HOST_IMPORT double __cdecl cos(double x);
HOST_IMPORT double __cdecl sqrt(double x);
HOST_IMPORT double __cdecl atan2(double y, double x);
HOST_IMPORT size_t __cdecl strlen(const char* text);
HOST_IMPORT char* __cdecl strncpy(char* destination, const char* source, size_t count);
HOST_IMPORT char* __cdecl strncat(char* destination, const char* source, size_t count);
// Leaves the buffer unterminated when the text fills it.
HOST_IMPORT int __cdecl _snprintf(char* buffer, size_t size, const char* format, ...);
HOST_IMPORT void* __cdecl malloc(size_t size);
HOST_IMPORT void __cdecl free(void* memory);
}
#define VANTREL_SNPRINTF _snprintf
#else
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#define VANTREL_SNPRINTF snprintf
#endif

// Memory for display instances.  The runtime's allocator on win32; the
// native recording host defines these so that a test can make allocation fail.
#if VANTREL_WIN32
inline void* ModuleAllocate(size_t size) { return malloc(size); }
inline void ModuleFree(void* memory) { free(memory); }
#else
void* ModuleAllocate(size_t size);
void ModuleFree(void* memory);
#endif
