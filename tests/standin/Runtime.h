// The Windows and C-runtime functions the test program of the stand-in's
// parts calls itself.  No Windows SDK exists here: these are exports of
// kernel32.dll and msvcrt.dll, declared by hand (the lists in this folder
// make their import libraries).
#pragma once

#include <stdarg.h>

#include "host/Platform.h"

typedef void* HANDLE;

constexpr DWORD kStdOutputHandle = static_cast<DWORD>(-11);
constexpr DWORD kDontResolveDllReferences = 0x1;
constexpr DWORD kMemCommit = 0x1000;
constexpr DWORD kMemReserve = 0x2000;
constexpr DWORD kMemRelease = 0x8000;
constexpr DWORD kPageReadWrite = 0x04;

extern "C" {
HOST_IMPORT HINSTANCE HOST_STDCALL LoadLibraryExA(const char* name, HANDLE file, DWORD flags);
HOST_IMPORT BOOL HOST_STDCALL FreeLibrary(HINSTANCE module);
HOST_IMPORT void* HOST_STDCALL VirtualAlloc(void* address, size_t size, DWORD type,
                                            DWORD protection);
HOST_IMPORT BOOL HOST_STDCALL VirtualFree(void* address, size_t size, DWORD type);
HOST_IMPORT HANDLE HOST_STDCALL GetStdHandle(DWORD which);
HOST_IMPORT BOOL HOST_STDCALL WriteFile(HANDLE file, const void* data, DWORD size, DWORD* written,
                                        void* overlapped);
HOST_IMPORT void HOST_STDCALL ExitProcess(UINT code);

struct StartupInfo {
    int newMode;
};
HOST_IMPORT int __cdecl __getmainargs(int* argc, char*** argv, char*** env, int expandWildcards,
                                      StartupInfo* info);
HOST_IMPORT int __cdecl _vsnprintf(char* buffer, size_t size, const char* format, va_list args);
HOST_IMPORT int __cdecl strcmp(const char* a, const char* b);
HOST_IMPORT size_t __cdecl strlen(const char* text);
HOST_IMPORT void* __cdecl memcpy(void* destination, const void* source, size_t count);
HOST_IMPORT void* __cdecl memset(void* destination, int value, size_t count);
}
