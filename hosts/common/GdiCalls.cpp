/*
 * Writes a transcript line for each GDI call it receives and passes the call on to gdi_backend,
 * except where the pen ledger refuses. The pen functions share that ledger: it learns of created
 * and selected pens, names them for the transcript and rules on deleting and selecting. The table
 * at the end pairs each function with its GDI name, so that a lookup by import name finds its
 * replacement.
 */
#include "hosts/common/GdiCalls.h"

#include "hosts/common/CallText.h"
#include "hosts/common/HostHooks.h"
#include "hosts/common/PenLedger.h"

namespace {

// Returned by value, so the text lives in a temporary until the line using it has been written; no
// shared buffer is needed.
struct PenNameText {
    char text[32];
};

PenNameText NameOf(HGDIOBJ pen) {
    PenNameText name;
    Ledger().Name(pen, name.text, sizeof name.text);
    return name;
}

}  // namespace

HPEN HOST_STDCALL RecordedCreatePen(int style, int width, COLORREF color) {
    // The pen must exist and be in the ledger before the line is written, since the line ends with
    // the pen's name.
    HPEN pen = gdi_backend::CreatePen(style, width, color);
    Ledger().Created(pen);
    HostWriteFormatted("CreatePen(%d,%d,0x%06lx)=%s", style, width,
                       static_cast<unsigned long>(color), NameOf(pen).text);
    return pen;
}

BOOL HOST_STDCALL RecordedDeleteObject(HGDIOBJ object) {
    // Written before the ledger is asked, so a refused deletion still shows in the transcript.
    HostWriteFormatted("DeleteObject(%s)", NameOf(object).text);
    // A refusal returns 0, GDI's failure value, and the backend never sees the call.
    if (!Ledger().MayDelete(object)) return 0;
    return gdi_backend::DeleteObject(object);
}

HGDIOBJ HOST_STDCALL RecordedSelectObject(HDC dc, HGDIOBJ object) {
    HostWriteFormatted("SelectObject(%s)", NameOf(object).text);
    // On refusal the device context keeps its pen and the caller gets null.
    if (!Ledger().MaySelect(object)) return nullptr;
    HGDIOBJ previous = gdi_backend::SelectObject(dc, object);
    Ledger().Selected(dc, object);
    return previous;
}

HGDIOBJ HOST_STDCALL RecordedGetCurrentObject(HDC dc, UINT type) {
    HostWriteFormatted("GetCurrentObject(%u)", type);
    return gdi_backend::GetCurrentObject(dc, type);
}

BOOL HOST_STDCALL RecordedMoveToEx(HDC dc, int x, int y, void* previous) {
    // Only the presence of the out pointer is written, as an address would differ between runs.
    if (previous == nullptr)
        HostWriteFormatted("MoveToEx(%d,%d)", x, y);
    else
        HostWriteFormatted("MoveToEx(%d,%d,out)", x, y);
    return gdi_backend::MoveToEx(dc, x, y, previous);
}

BOOL HOST_STDCALL RecordedLineTo(HDC dc, int x, int y) {
    HostWriteFormatted("LineTo(%d,%d)", x, y);
    return gdi_backend::LineTo(dc, x, y);
}

BOOL HOST_STDCALL RecordedAngleArc(HDC dc, int x, int y, DWORD radius, float startAngle,
                                   float sweepAngle) {
    char line[kCallLineSize] = "";
    CallTextAngleArc(line, sizeof line, x, y, radius, startAngle, sweepAngle);
    HostWriteLine(line);
    return gdi_backend::AngleArc(dc, x, y, radius, startAngle, sweepAngle);
}

BOOL HOST_STDCALL RecordedTextOutA(HDC dc, int x, int y, const char* text, int length) {
    char line[kCallLineSize] = "";
    CallTextTextOut(line, sizeof line, x, y, text, length);
    HostWriteLine(line);
    return gdi_backend::TextOutA(dc, x, y, text, length);
}

COLORREF HOST_STDCALL RecordedSetTextColor(HDC dc, COLORREF color) {
    char line[kCallLineSize] = "";
    CallTextColour(line, sizeof line, "SetTextColor", color);
    HostWriteLine(line);
    return gdi_backend::SetTextColor(dc, color);
}

// The signatures differ, so the addresses are stored as void*; each must go only where the
// function of that name is expected. Row order is free.
const RecordedGdiCall kRecordedGdiCalls[] = {
    {"CreatePen", reinterpret_cast<void*>(&RecordedCreatePen)},
    {"DeleteObject", reinterpret_cast<void*>(&RecordedDeleteObject)},
    {"SelectObject", reinterpret_cast<void*>(&RecordedSelectObject)},
    {"GetCurrentObject", reinterpret_cast<void*>(&RecordedGetCurrentObject)},
    {"MoveToEx", reinterpret_cast<void*>(&RecordedMoveToEx)},
    {"LineTo", reinterpret_cast<void*>(&RecordedLineTo)},
    {"AngleArc", reinterpret_cast<void*>(&RecordedAngleArc)},
    {"TextOutA", reinterpret_cast<void*>(&RecordedTextOutA)},
    {"SetTextColor", reinterpret_cast<void*>(&RecordedSetTextColor)},
};
const int kRecordedGdiCallCount = sizeof kRecordedGdiCalls / sizeof kRecordedGdiCalls[0];
