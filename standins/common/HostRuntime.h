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
HOST_IMPORT int __cdecl ferror(FILE* file);
// What _stat writes: its first fields are the same in both editions, and
// the rest (the size and times, of 32 or 64 bits) fits in the room after.
struct RuntimeFileStatus {
    unsigned int device;
    unsigned short inode;
    unsigned short mode;
    alignas(8) unsigned char rest[56];
};
constexpr unsigned short kRuntimeKindMask = 0xf000;       // _S_IFMT
constexpr unsigned short kRuntimeDirectoryMode = 0x4000;  // _S_IFDIR
constexpr unsigned short kRuntimeFileMode = 0x8000;       // _S_IFREG
HOST_IMPORT int __cdecl _stat(const char* path, RuntimeFileStatus* status);
}
#endif
