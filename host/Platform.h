// Basic platform types the host's interface is written in.
//
// The host ships in two editions, 32-bit (x86) and 64-bit (x64), and the
// module is built for each from the same sources.  VANTREL_WIN32 marks a
// Windows build of either edition (the Win32 API), VANTREL_WIN64 the x64
// one.  On Windows these types reproduce the host's binary interface
// exactly: DWORD is a 32-bit unsigned long on both editions; x86 has
// thiscall members and stdcall GDI, x64 one calling convention, where the
// compiler ignores the __stdcall and __cdecl markers.  Everything that
// differs between the editions is here; the rest of host/ is written once.
// On the native build the same names stand for the Linux equivalents so
// that the module's sources compile unchanged against the recording host.
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define VANTREL_WIN32 1
typedef unsigned long DWORD;
typedef unsigned int UINT;
#if defined(_WIN64)
#define VANTREL_WIN64 1
typedef unsigned long long WPARAM;
typedef long long LPARAM;
// LRESULT: MsgProc answers with a pointer-sized integer.
typedef long long MsgProcResult;
// The host's display base: virtual table pointer, W, H, cw, ch, the
// VESSEL pointer and a pointer of the host's, laid out 0, 8, 12, 16, 20,
// 24, 32.
constexpr size_t kHostDisplayBaseSize = 40;
#else
#define VANTREL_WIN64 0
typedef unsigned int WPARAM;
typedef long LPARAM;
// MsgProc answers with a 32-bit integer on the 32-bit edition.
typedef int MsgProcResult;
// The same fields at 0, 4, 8, 12, 16, 20 and 24.
constexpr size_t kHostDisplayBaseSize = 28;
#endif
#define HOST_STDCALL __stdcall
#define HOST_IMPORT __declspec(dllimport)
#define MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define VANTREL_WIN32 0
#define VANTREL_WIN64 0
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
// MsgProc hands the new instance's address back in its result, and the host
// passes the vessel in LPARAM.
static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*) &&
                  sizeof(MsgProcResult) == sizeof(void*),
              "the message parameters and the result are pointer-sized");
