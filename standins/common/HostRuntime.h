// The C runtime the hosts use beyond the module's own list.  The stand-in
// host has no runtime headers either: on win32 these are msvcrt.dll's
// exports, declared here.
#pragma once

#include "host/CRuntime.h"

#if VANTREL_WIN32
extern "C" {
HOST_IMPORT void* __cdecl realloc(void* memory, size_t size);
HOST_IMPORT void* __cdecl calloc(size_t count, size_t size);
HOST_IMPORT void* __cdecl memcpy(void* destination, const void* source, size_t count);
HOST_IMPORT void* __cdecl memset(void* destination, int value, size_t count);
HOST_IMPORT int __cdecl strcmp(const char* a, const char* b);
HOST_IMPORT double __cdecl strtod(const char* text, char** end);
HOST_IMPORT double __cdecl pow(double x, double y);
HOST_IMPORT double __cdecl exp(double x);
struct FILE;
HOST_IMPORT FILE* __cdecl fopen(const char* path, const char* mode);
HOST_IMPORT int __cdecl fclose(FILE* file);
HOST_IMPORT size_t __cdecl fread(void* data, size_t size, size_t count, FILE* file);
}
#endif
