// What each host supplies to the host core: where the lines go, how the
// title is drawn and how GDI really draws.  The recording host keeps the
// lines and imitates GDI; the stand-in writes them to its transcript and
// draws with real GDI.
#pragma once

#include "host/Gdi.h"
#include "standins/common/CallText.h"

// One transcript line: a call the module made, without a newline.
void HostWriteLine(const char* line);

// The same, printf-style, cut at kCallLineSize - 1 bytes.
template <typename... Args>
void HostWriteFormatted(const char* format, Args... args) {
    char line[kCallLineSize];
    CallTextFormat(line, sizeof line, format, args...);
    HostWriteLine(line);
}

// The loader's view of the module: an export by name (null when there is
// none) and the module's file name without its folder.
void* HostFindExport(HINSTANCE module, const char* name);
void HostModuleFileName(HINSTANCE module, char* out, size_t size);

// The host's own drawing of a display's title, in its colour.
void HostDrawTitle(HDC dc, const char* title, DWORD cw);

// The drawing itself, after the core has recorded and checked the call.
namespace gdi_backend {
HPEN CreatePen(int style, int width, COLORREF color);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
BOOL MoveToEx(HDC dc, int x, int y, void* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL AngleArc(HDC dc, int x, int y, DWORD radius, float startAngle, float sweepAngle);
BOOL TextOutA(HDC dc, int x, int y, const char* text, int length);
COLORREF SetTextColor(HDC dc, COLORREF color);
}  // namespace gdi_backend
