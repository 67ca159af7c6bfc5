// Basic platform types the host's interface is written in.
//
// On the win32 build these reproduce the host's binary interface exactly
// (32-bit DWORD as unsigned long, thiscall members, stdcall GDI).  On the
// native build the same names stand for the Linux equivalents so that the
// module's sources compile unchanged against the recording test host.
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define VANTREL_WIN32 1
typedef unsigned long DWORD;
typedef unsigned int UINT;
typedef unsigned int WPARAM;
typedef long LPARAM;
// MsgProc answers with a 32-bit integer on the host's platform.
typedef int MsgProcResult;
#define HOST_STDCALL __stdcall
#define HOST_IMPORT __declspec(dllimport)
#define MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define VANTREL_WIN32 0
typedef uint32_t DWORD;
typedef uint32_t UINT;
// Natively the message parameters and the result carry pointers, so they
// are pointer-sized.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t MsgProcResult;
#define HOST_STDCALL
#define HOST_IMPORT
#define MODULE_EXPORT extern "C"
#endif

typedef int BOOL;
typedef void* OBJHANDLE;
typedef void* FILEHANDLE;

struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;

static_assert(sizeof(DWORD) == 4, "DWORD is 32 bits on every build");
