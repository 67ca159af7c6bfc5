// A redraw's GDI calls kept as data, to be made again: the capture's
// functions take the place of GDI's in an image's import table (the
// module's, and the stand-in's own for the title the host draws), note
// each call and pass it on to GDI; a replay makes the noted calls again,
// straight to GDI, with the same arguments and texts.
#pragma once

#include "bench/dll/ImportRepoint.h"
#include "host/Gdi.h"

enum class GdiCallKind : unsigned char {
    CreatePen,
    DeleteObject,
    SelectObject,
    GetCurrentObject,
    MoveToEx,
    LineTo,
    AngleArc,
    TextOutA,
    SetTextColor,
};

struct GdiCall {
    GdiCallKind kind;
    HDC dc;
    HGDIOBJ object;
    int x, y;    // also CreatePen's style and width
    DWORD word;  // the colour, the radius, the object type
    float start, sweep;
    bool previous;  // MoveToEx was asked for the previous position
    int text;       // TextOutA: where its bytes start in the texts
    int length;
};

constexpr int kGdiCaptureCalls = 512;
constexpr int kGdiCaptureTextBytes = 16384;

struct GdiCapture {
    GdiCall calls[kGdiCaptureCalls];
    int count;
    char texts[kGdiCaptureTextBytes];
    int textBytes;
    bool overflow;  // more calls or text than there was room for
};

// The nine GDI functions the module draws with, in one order, three ways:
// GDI's own, the host core's recorded calls (GdiCalls.h) and the capture's.
constexpr int kGdiFunctionCount = 9;
struct GdiFunctions {
    const void* at[kGdiFunctionCount];
};

// GDI's own are learned from the stand-in's imports, so this must come
// before the stand-in's imports are pointed anywhere else.
GdiFunctions GdiOwnFunctions();
GdiFunctions GdiRecordedFunctions();
GdiFunctions GdiCaptureFunctions();
// And a fourth way: each call answered at once, nothing drawn (success,
// and no object where one is asked for).
GdiFunctions GdiIdleFunctions();

// Each of `from` to the same function of `to`: kGdiFunctionCount pairs.
void GdiPairs(const GdiFunctions& from, const GdiFunctions& to, ImportRepoint* pairs);

// Every call until the stop goes into capture; the capture's functions
// call GDI's own, learned at the first start.
void GdiCaptureStart(GdiCapture* capture);
void GdiCaptureStop();

// True if the captures hold the same calls with the same arguments and
// texts.
bool GdiCaptureSame(const GdiCapture& a, const GdiCapture& b);

// A capture can be made again when it fitted and creates and deletes no
// objects, which a replay would make or lose again on every run.
bool GdiCaptureReplayable(const GdiCapture& capture);

// Makes the captured calls again, straight to GDI's own functions.
void GdiCaptureReplay(const GdiCapture& capture);
