// The module's GDI calls as every host sees them: each is written as one
// line, checked against the pen ledger, and then done by the host's GDI
// (gdi_backend, HostHooks.h) unless the ledger refuses it, as GDI would.
// The recording host defines GDI's names through these; the stand-in points
// the module's gdi32 imports at them.
#pragma once

#include "host/Gdi.h"

HPEN HOST_STDCALL RecordedCreatePen(int style, int width, COLORREF color);
BOOL HOST_STDCALL RecordedDeleteObject(HGDIOBJ object);
HGDIOBJ HOST_STDCALL RecordedSelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ HOST_STDCALL RecordedGetCurrentObject(HDC dc, UINT type);
BOOL HOST_STDCALL RecordedMoveToEx(HDC dc, int x, int y, void* previous);
BOOL HOST_STDCALL RecordedLineTo(HDC dc, int x, int y);
BOOL HOST_STDCALL RecordedAngleArc(HDC dc, int x, int y, DWORD radius, float startAngle,
                                   float sweepAngle);
BOOL HOST_STDCALL RecordedTextOutA(HDC dc, int x, int y, const char* text, int length);
COLORREF HOST_STDCALL RecordedSetTextColor(HDC dc, COLORREF color);

// What the module showed, for a host that reads it back: after
// WatchDrawnText(prefix, slot), the last text the module drew that starts
// with prefix (at most kCallLineSize - 1 bytes of it), or null while it has
// drawn none.  Each slot watches one prefix; each call to WatchDrawnText
// starts that slot afresh; prefix must stay valid while it is watched.
constexpr int kDrawnTextWatches = 2;
void WatchDrawnText(const char* prefix, int slot = 0);
const char* WatchedDrawnText(int slot = 0);

// The recorded calls by their GDI names, for patching an import table.
struct RecordedGdiCall {
    const char* name;
    void* function;
};
extern const RecordedGdiCall kRecordedGdiCalls[];
extern const int kRecordedGdiCallCount;
