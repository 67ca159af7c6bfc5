// The Windows and C-runtime operations the stand-in host and its parts use
// beyond those the module declares in host/.  There is no Windows SDK here:
// these are the exports of kernel32.dll, gdi32.dll, user32.dll and
// msvcrt.dll, declared by hand, with the types both editions give them:
// handles, addresses and sizes are pointer-sized, LONG and DWORD 32 bits on
// either.
#pragma once

#include "host/Gdi.h"
#include "host/Kernel32.h"
#include "host/Platform.h"
#include "standins/common/HostRuntime.h"

typedef void* HANDLE;
typedef long LONG;
typedef unsigned short WORD;
typedef unsigned char BYTE;
typedef size_t SIZE_T;

static_assert(sizeof(HANDLE) == sizeof(void*) && sizeof(SIZE_T) == sizeof(void*),
              "handles and sizes are pointer-sized");
// Windows keeps long at 32 bits even in 64-bit programs. A compiler with a 64-bit long would shift
// the fields of the structures below, and this stops the build there.
static_assert(sizeof(LONG) == 4, "LONG is 32 bits on both editions");

// GDI reads this by offset, so field order and widths must stay as they are. The two WORDs
// together fill 4 bytes, which leaves no padding.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes");

// The colour array makes this 44 bytes, so biSize must be set from bmiHeader alone, which is 40.
// An uncompressed 32-bit bitmap uses no colour table.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    DWORD bmiColors[1];
};

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
// Eleven LONGs take 44 bytes and nine BYTEs bring it to 53; alignment to 4 pads the end to 56.
static_assert(sizeof(TEXTMETRICA) == 56, "TEXTMETRICA is 56 bytes");

// GetStdHandle takes these negative numbers as unsigned: -11 becomes 0xFFFFFFF5 and -12 becomes
// 0xFFFFFFF4.
constexpr DWORD kStdOutputHandle = static_cast<DWORD>(-11);
constexpr DWORD kStdErrorHandle = static_cast<DWORD>(-12);
constexpr DWORD kPageReadWrite = 0x04;
constexpr DWORD kMemCommit = 0x1000;
constexpr DWORD kMemReserve = 0x2000;
// VirtualFree accepts this only with size 0 and the base address VirtualAlloc returned; it then
// frees the whole reservation.
constexpr DWORD kMemRelease = 0x8000;
constexpr DWORD kDontResolveDllReferences = 0x1;
// Maps the file for reading resources without running its entry point or loading its imports.
constexpr DWORD kLoadLibraryAsDatafile = 0x2;
constexpr UINT kDibRgbColors = 0;
constexpr DWORD kBiRgb = 0;
constexpr int kTransparent = 1;
constexpr int kNullBrush = 5;
constexpr int kNullPen = 8;

extern "C" {
// C linkage and the calling convention must match the system's exports, or the link fails or the
// stack is upset on 32-bit.
HOST_IMPORT HINSTANCE HOST_STDCALL LoadLibraryA(const char* name);
// The file argument is reserved and must be null.
HOST_IMPORT HINSTANCE HOST_STDCALL LoadLibraryExA(const char* name, HANDLE file, DWORD flags);
HOST_IMPORT BOOL HOST_STDCALL FreeLibrary(HINSTANCE module);
// Returns the length without the terminator, or size itself when the path was cut; 0 means
// failure.
HOST_IMPORT DWORD HOST_STDCALL GetModuleFileNameA(HINSTANCE module, char* path, DWORD size);
HOST_IMPORT void* HOST_STDCALL VirtualAlloc(void* address, SIZE_T size, DWORD type,
                                            DWORD protection);
HOST_IMPORT BOOL HOST_STDCALL VirtualFree(void* address, SIZE_T size, DWORD type);
// oldProtection must point to a real variable: the call fails when it is null.
HOST_IMPORT BOOL HOST_STDCALL VirtualProtect(void* address, SIZE_T size, DWORD protection,
                                             DWORD* oldProtection);
HOST_IMPORT HANDLE HOST_STDCALL GetStdHandle(DWORD which);
HOST_IMPORT BOOL HOST_STDCALL WriteFile(HANDLE file, const void* data, DWORD size, DWORD* written,
                                        void* overlapped);
HOST_IMPORT void HOST_STDCALL ExitProcess(UINT code);

HOST_IMPORT HDC HOST_STDCALL CreateCompatibleDC(HDC dc);
HOST_IMPORT BOOL HOST_STDCALL DeleteDC(HDC dc);
// Stores the address of the pixel memory through bits. That memory belongs to the bitmap and goes
// away when the bitmap is deleted.
HOST_IMPORT HGDIOBJ HOST_STDCALL CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage,
                                                  void** bits, HANDLE section, DWORD offset);
// Stock objects belong to the system, so callers need not delete them.
HOST_IMPORT HGDIOBJ HOST_STDCALL GetStockObject(int which);
HOST_IMPORT int HOST_STDCALL SetBkMode(HDC dc, int mode);
HOST_IMPORT HGDIOBJ HOST_STDCALL CreateFontA(int height, int width, int escapement, int orientation,
                                             int weight, DWORD italic, DWORD underline,
                                             DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                                             DWORD clipPrecision, DWORD quality,
                                             DWORD pitchAndFamily, const char* face);
HOST_IMPORT BOOL HOST_STDCALL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
HOST_IMPORT BOOL HOST_STDCALL GdiFlush();
HOST_IMPORT BOOL HOST_STDCALL Rectangle(HDC dc, int left, int top, int right, int bottom);

// size counts the terminator but the returned length does not; 0 means nothing was loaded.
HOST_IMPORT int HOST_STDCALL LoadStringA(HINSTANCE module, UINT id, char* buffer, int size);

struct StartupInfo {
    int newMode;
};
HOST_IMPORT int __cdecl __getmainargs(int* argc, char*** argv, char*** env, int expandWildcards,
                                      StartupInfo* info);
HOST_IMPORT size_t __cdecl fwrite(const void* data, size_t size, size_t count, FILE* file);
HOST_IMPORT int __cdecl fflush(FILE* file);
HOST_IMPORT int __cdecl _stricmp(const char* a, const char* b);
}
