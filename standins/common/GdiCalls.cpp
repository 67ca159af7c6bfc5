/*
 * Writes each drawing call as one transcript line and passes it to gdi_backend, whose result the
 * module gets. Pens also go through the pen ledger, which names them for the transcript; a delete
 * or select that it refuses is still written but goes no further. Drawn text is compared with the
 * watched prefixes, held in one array that WatchDrawnText arms, RecordedTextOutA fills and
 * WatchedDrawnText reads.
 */
#include "standins/common/GdiCalls.h"

#include "standins/common/CallText.h"
#include "standins/common/HostHooks.h"
#include "standins/common/HostRuntime.h"
#include "standins/common/PenLedger.h"

namespace {

// Returned by value, so the text lives until the end of the statement that prints it and callers
// need no buffer.
struct PenNameText {
    char text[32];
};

PenNameText NameOf(HGDIOBJ pen) {
    PenNameText name;
    HostPenLedger().Name(pen, name.text, sizeof name.text);
    return name;
}

struct TextWatch {
    const char* prefix;
    bool seen;
    char text[kCallLineSize];
};
TextWatch watches[kDrawnTextWatches] = {};

// The text comes with a length and need not be terminated, so the length is tested before the byte
// is read: prefix "ALT" against "AL" of length 2 stops at i = 2. An empty prefix matches any text.
bool StartsWith(const char* text, int length, const char* prefix) {
    for (int i = 0; prefix[i] != '\0'; ++i)
        if (i >= length || text[i] != prefix[i]) return false;
    return true;
}

void Watch(const char* text, int length) {
    if (text == nullptr || length < 0) return;
    // There is no early exit: one text may match more than one slot, and a later match replaces an
    // earlier one.
    for (TextWatch& watch : watches) {
        if (watch.prefix == nullptr || !StartsWith(text, length, watch.prefix)) continue;
        // One byte is left for the terminator: a text of 600 bytes keeps its first 511.
        const size_t most = sizeof watch.text - 1;
        const size_t drawn = static_cast<size_t>(length);
        const size_t kept = drawn < most ? drawn : most;
        memcpy(watch.text, text, kept);
        watch.text[kept] = '\0';
        watch.seen = true;
    }
}

bool WatchSlot(int slot) { return slot >= 0 && slot < kDrawnTextWatches; }

}  // namespace

void WatchDrawnText(const char* prefix, int slot) {
    if (!WatchSlot(slot)) return;
    // A null prefix switches the slot off, since Watch skips it.
    watches[slot].prefix = prefix;
    // The old text stays in the buffer; clearing this flag is what hides it.
    watches[slot].seen = false;
}

// The pointer leads into the slot's own buffer, so the next matching text overwrites what it
// shows.
const char* WatchedDrawnText(int slot) {
    return WatchSlot(slot) && watches[slot].seen ? watches[slot].text : nullptr;
}

HPEN HOST_STDCALL RecordedCreatePen(int style, int width, COLORREF color) {
    HPEN pen = gdi_backend::CreatePen(style, width, color);
    // The ledger must know the pen before NameOf asks for it, which is why this line is written
    // after the backend call.
    HostPenLedger().Created(pen);
    HostWriteFormatted("CreatePen(%d,%d,0x%06lx)=%s", style, width,
                       static_cast<unsigned long>(color), NameOf(pen).text);
    return pen;
}

BOOL HOST_STDCALL RecordedDeleteObject(HGDIOBJ object) {
    HostWriteFormatted("DeleteObject(%s)", NameOf(object).text);
    if (!HostPenLedger().MayDelete(object)) return 0;
    return gdi_backend::DeleteObject(object);
}

HGDIOBJ HOST_STDCALL RecordedSelectObject(HDC dc, HGDIOBJ object) {
    HostWriteFormatted("SelectObject(%s)", NameOf(object).text);
    if (!HostPenLedger().MaySelect(object)) return nullptr;
    HGDIOBJ previous = gdi_backend::SelectObject(dc, object);
    // The ledger hears of the selection after the backend call; a refused object does not get this
    // far.
    HostPenLedger().Selected(dc, object);
    return previous;
}

HGDIOBJ HOST_STDCALL RecordedGetCurrentObject(HDC dc, UINT type) {
    HostWriteFormatted("GetCurrentObject(%u)", type);
    return gdi_backend::GetCurrentObject(dc, type);
}

BOOL HOST_STDCALL RecordedMoveToEx(HDC dc, int x, int y, void* previous) {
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
    // The text is watched whatever the backend then answers. A negative length is written as an
    // empty quoted text and not watched.
    Watch(text, length);
    return gdi_backend::TextOutA(dc, x, y, text, length);
}

COLORREF HOST_STDCALL RecordedSetTextColor(HDC dc, COLORREF color) {
    char line[kCallLineSize] = "";
    CallTextColour(line, sizeof line, "SetTextColor", color);
    HostWriteLine(line);
    return gdi_backend::SetTextColor(dc, color);
}

// A newly recorded call needs a row here to be patched in; the count below follows by itself.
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
// Counted here because the header declares the array without a bound, so sizeof would not compile
// elsewhere.
const int kRecordedGdiCallCount = sizeof kRecordedGdiCalls / sizeof kRecordedGdiCalls[0];
