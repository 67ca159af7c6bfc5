// The module's GDI calls where the module is linked into its host (the
// recording host, the browser host): each goes to the core's recorded call
// (GdiCalls.h), which writes its line, keeps the GDI rules and hands it to
// the host's backend.  The stand-in Orbiter.exe reaches the same recorded
// calls by patching the DLL's imports instead.
#include "host/Gdi.h"
#include "standins/common/GdiCalls.h"

HPEN CreatePen(int style, int width, COLORREF color) {
    return RecordedCreatePen(style, width, color);
}
BOOL DeleteObject(HGDIOBJ object) { return RecordedDeleteObject(object); }
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) { return RecordedSelectObject(dc, object); }
HGDIOBJ GetCurrentObject(HDC dc, UINT type) { return RecordedGetCurrentObject(dc, type); }
BOOL MoveToEx(HDC dc, int x, int y, void* previous) { return RecordedMoveToEx(dc, x, y, previous); }
BOOL LineTo(HDC dc, int x, int y) { return RecordedLineTo(dc, x, y); }
BOOL AngleArc(HDC dc, int x, int y, DWORD radius, float startAngle, float sweepAngle) {
    return RecordedAngleArc(dc, x, y, radius, startAngle, sweepAngle);
}
BOOL TextOutA(HDC dc, int x, int y, const char* text, int length) {
    return RecordedTextOutA(dc, x, y, text, length);
}
COLORREF SetTextColor(HDC dc, COLORREF color) { return RecordedSetTextColor(dc, color); }
