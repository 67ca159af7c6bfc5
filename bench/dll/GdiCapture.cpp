/*
 * Notes GDI calls as they pass through, compares two such recordings and plays one back. The
 * Capture functions ask Next for a free entry in the current capture, fill it in and then call GDI
 * through the pointers in own; the Idle functions neither note nor draw. The sets of addresses are
 * all built in one order, and GdiPairs joins two of them by position. GDI's own addresses must be
 * learned before a Capture function or a replay runs, since both call through own. The current
 * capture and own are plain globals without a lock, so recording is for one thread at a time.
 */
#include "bench/dll/GdiCapture.h"

#include "standins/common/GdiCalls.h"
#include "standins/standin/Win32Api.h"

namespace {

// These must match GDI's parameters and calling convention exactly. Under stdcall on 32-bit x86
// the called function clears the stack, so a mismatch would corrupt the caller.
typedef HPEN(HOST_STDCALL* CreatePenFunction)(int, int, COLORREF);
typedef BOOL(HOST_STDCALL* DeleteObjectFunction)(HGDIOBJ);
typedef HGDIOBJ(HOST_STDCALL* SelectObjectFunction)(HDC, HGDIOBJ);
typedef HGDIOBJ(HOST_STDCALL* GetCurrentObjectFunction)(HDC, UINT);
typedef BOOL(HOST_STDCALL* MoveToExFunction)(HDC, int, int, void*);
typedef BOOL(HOST_STDCALL* LineToFunction)(HDC, int, int);
typedef BOOL(HOST_STDCALL* AngleArcFunction)(HDC, int, int, DWORD, float, float);
typedef BOOL(HOST_STDCALL* TextOutAFunction)(HDC, int, int, const char*, int);
typedef COLORREF(HOST_STDCALL* SetTextColorFunction)(HDC, COLORREF);

// GDI's own functions, as the stand-in's imports had them at the start.
struct Own {
    // Set once the pointers below are filled in; LearnOwn then leaves them alone.
    bool known;
    CreatePenFunction createPen;
    DeleteObjectFunction deleteObject;
    SelectObjectFunction selectObject;
    GetCurrentObjectFunction getCurrentObject;
    MoveToExFunction moveToEx;
    LineToFunction lineTo;
    AngleArcFunction angleArc;
    TextOutAFunction textOut;
    SetTextColorFunction setTextColor;
};
Own own = {};

void LearnOwn() {
    if (own.known) return;
    own = {true,        &::CreatePen, &::DeleteObject, &::SelectObject, &::GetCurrentObject,
           &::MoveToEx, &::LineTo,    &::AngleArc,     &::TextOutA,     &::SetTextColor};
}

// The capture being filled, owned by the caller of GdiCaptureStart; null while nothing is
// recorded.
GdiCapture* capturing = nullptr;

bool SameBytes(const void* a, const void* b, size_t count) {
    const unsigned char* p = static_cast<const unsigned char*>(a);
    const unsigned char* q = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < count; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

// Hands out the next free entry, or null when nothing is being recorded or the capture is full.
// The callers pass the call on to GDI either way, so the picture does not depend on the capture.
GdiCall* Next(GdiCallKind kind, HDC dc) {
    if (capturing == nullptr) return nullptr;
    // The 512th call takes the last entry, index 511. The 513th is not noted and only sets
    // overflow, which makes the capture useless for comparing and replaying.
    if (capturing->count == kGdiCaptureCalls) {
        capturing->overflow = true;
        return nullptr;
    }
    GdiCall* call = &capturing->calls[capturing->count++];
    // Clears what an earlier recording left in the entry. GdiCaptureSame compares the fields
    // whatever the kind, so the unused ones must be equal in both captures.
    memset(call, 0, sizeof *call);
    call->kind = kind;
    call->dc = dc;
    return call;
}

HPEN HOST_STDCALL CaptureCreatePen(int style, int width, COLORREF color) {
    if (GdiCall* call = Next(GdiCallKind::CreatePen, nullptr)) {
        call->x = style;
        call->y = width;
        call->word = color;
    }
    return own.createPen(style, width, color);
}

BOOL HOST_STDCALL CaptureDeleteObject(HGDIOBJ object) {
    if (GdiCall* call = Next(GdiCallKind::DeleteObject, nullptr)) call->object = object;
    return own.deleteObject(object);
}

HGDIOBJ HOST_STDCALL CaptureSelectObject(HDC dc, HGDIOBJ object) {
    if (GdiCall* call = Next(GdiCallKind::SelectObject, dc)) call->object = object;
    return own.selectObject(dc, object);
}

HGDIOBJ HOST_STDCALL CaptureGetCurrentObject(HDC dc, UINT type) {
    if (GdiCall* call = Next(GdiCallKind::GetCurrentObject, dc)) call->word = type;
    return own.getCurrentObject(dc, type);
}

BOOL HOST_STDCALL CaptureMoveToEx(HDC dc, int x, int y, void* previous) {
    if (GdiCall* call = Next(GdiCallKind::MoveToEx, dc)) {
        call->x = x;
        call->y = y;
        // Only whether a position was asked for is kept: the caller's pointer may be dead by the
        // time of a replay and would differ between captures.
        call->previous = previous != nullptr;
    }
    return own.moveToEx(dc, x, y, previous);
}

BOOL HOST_STDCALL CaptureLineTo(HDC dc, int x, int y) {
    if (GdiCall* call = Next(GdiCallKind::LineTo, dc)) {
        call->x = x;
        call->y = y;
    }
    return own.lineTo(dc, x, y);
}

BOOL HOST_STDCALL CaptureAngleArc(HDC dc, int x, int y, DWORD radius, float startAngle,
                                  float sweepAngle) {
    if (GdiCall* call = Next(GdiCallKind::AngleArc, dc)) {
        call->x = x;
        call->y = y;
        call->word = radius;
        call->start = startAngle;
        call->sweep = sweepAngle;
    }
    return own.angleArc(dc, x, y, radius, startAngle, sweepAngle);
}

BOOL HOST_STDCALL CaptureTextOutA(HDC dc, int x, int y, const char* text, int length) {
    if (GdiCall* call = Next(GdiCallKind::TextOutA, dc)) {
        call->x = x;
        call->y = y;
        call->length = length;
        // An offset, not a pointer: the bytes are copied because the caller may reuse its buffer
        // as soon as the call returns.
        call->text = capturing->textBytes;
        // A null text or a length of zero or less copies nothing, while the length itself is noted
        // as it was given.
        const int bytes = text != nullptr && length > 0 ? length : 0;
        // Compared with the room left, so no sum can overflow. With 16380 bytes held, a text of 4
        // still fits and one of 5 is left out whole. Its call stays in the list, but overflow
        // marks the capture as unusable.
        if (bytes > kGdiCaptureTextBytes - capturing->textBytes) {
            capturing->overflow = true;
        } else {
            memcpy(capturing->texts + capturing->textBytes, text, static_cast<size_t>(bytes));
            capturing->textBytes += bytes;
        }
    }
    return own.textOut(dc, x, y, text, length);
}

COLORREF HOST_STDCALL CaptureSetTextColor(HDC dc, COLORREF color) {
    if (GdiCall* call = Next(GdiCallKind::SetTextColor, dc)) call->word = color;
    return own.setTextColor(dc, color);
}

HPEN HOST_STDCALL IdleCreatePen(int, int, COLORREF) { return nullptr; }
BOOL HOST_STDCALL IdleDeleteObject(HGDIOBJ) { return 1; }
// Null says that no object was selected before, so a caller that puts the old object back passes
// null on.
HGDIOBJ HOST_STDCALL IdleSelectObject(HDC, HGDIOBJ) { return nullptr; }
HGDIOBJ HOST_STDCALL IdleGetCurrentObject(HDC, UINT) { return nullptr; }
BOOL HOST_STDCALL IdleMoveToEx(HDC, int, int, void*) { return 1; }
BOOL HOST_STDCALL IdleLineTo(HDC, int, int) { return 1; }
BOOL HOST_STDCALL IdleAngleArc(HDC, int, int, DWORD, float, float) { return 1; }
BOOL HOST_STDCALL IdleTextOutA(HDC, int, int, const char*, int) { return 1; }
COLORREF HOST_STDCALL IdleSetTextColor(HDC, COLORREF) { return 0; }

}  // namespace

// Unlike the other three sets, this one is read from own, so it is filled in first.
GdiFunctions GdiOwnFunctions() {
    LearnOwn();
    return {{reinterpret_cast<const void*>(own.createPen),
             reinterpret_cast<const void*>(own.deleteObject),
             reinterpret_cast<const void*>(own.selectObject),
             reinterpret_cast<const void*>(own.getCurrentObject),
             reinterpret_cast<const void*>(own.moveToEx), reinterpret_cast<const void*>(own.lineTo),
             reinterpret_cast<const void*>(own.angleArc),
             reinterpret_cast<const void*>(own.textOut),
             reinterpret_cast<const void*>(own.setTextColor)}};
}

GdiFunctions GdiRecordedFunctions() {
    return {{reinterpret_cast<const void*>(&RecordedCreatePen),
             reinterpret_cast<const void*>(&RecordedDeleteObject),
             reinterpret_cast<const void*>(&RecordedSelectObject),
             reinterpret_cast<const void*>(&RecordedGetCurrentObject),
             reinterpret_cast<const void*>(&RecordedMoveToEx),
             reinterpret_cast<const void*>(&RecordedLineTo),
             reinterpret_cast<const void*>(&RecordedAngleArc),
             reinterpret_cast<const void*>(&RecordedTextOutA),
             reinterpret_cast<const void*>(&RecordedSetTextColor)}};
}

// Gives out addresses without learning GDI's own. GdiOwnFunctions or GdiCaptureStart must have run
// before a call arrives through them, because each ends in a call through own.
GdiFunctions GdiCaptureFunctions() {
    return {{reinterpret_cast<const void*>(&CaptureCreatePen),
             reinterpret_cast<const void*>(&CaptureDeleteObject),
             reinterpret_cast<const void*>(&CaptureSelectObject),
             reinterpret_cast<const void*>(&CaptureGetCurrentObject),
             reinterpret_cast<const void*>(&CaptureMoveToEx),
             reinterpret_cast<const void*>(&CaptureLineTo),
             reinterpret_cast<const void*>(&CaptureAngleArc),
             reinterpret_cast<const void*>(&CaptureTextOutA),
             reinterpret_cast<const void*>(&CaptureSetTextColor)}};
}

GdiFunctions GdiIdleFunctions() {
    return {
        {reinterpret_cast<const void*>(&IdleCreatePen),
         reinterpret_cast<const void*>(&IdleDeleteObject),
         reinterpret_cast<const void*>(&IdleSelectObject),
         reinterpret_cast<const void*>(&IdleGetCurrentObject),
         reinterpret_cast<const void*>(&IdleMoveToEx), reinterpret_cast<const void*>(&IdleLineTo),
         reinterpret_cast<const void*>(&IdleAngleArc), reinterpret_cast<const void*>(&IdleTextOutA),
         reinterpret_cast<const void*>(&IdleSetTextColor)}};
}

// Position is the only link between the two sets. An address out of order in one of them would
// send a call to a function with other parameters.
void GdiPairs(const GdiFunctions& from, const GdiFunctions& to, ImportRepoint* pairs) {
    for (int i = 0; i < kGdiFunctionCount; ++i) pairs[i] = {from.at[i], to.at[i]};
}

// Resets the counts but not the arrays, since nothing beyond the counts is read. The capture must
// stay alive until GdiCaptureStop, as the Capture functions write straight into it.
void GdiCaptureStart(GdiCapture* capture) {
    LearnOwn();
    capture->count = 0;
    capture->textBytes = 0;
    capture->overflow = false;
    capturing = capture;
}

// The Capture functions may stay in the import tables after this; they then pass calls on without
// noting them.
void GdiCaptureStop() { capturing = nullptr; }

bool GdiCaptureSame(const GdiCapture& a, const GdiCapture& b) {
    // A capture that overflowed has lost something, so it equals nothing, not even itself.
    if (a.overflow || b.overflow || a.count != b.count) return false;
    for (int i = 0; i < a.count; ++i) {
        const GdiCall& p = a.calls[i];
        const GdiCall& q = b.calls[i];
        // The floats are compared by their bytes, so a NaN matches the same NaN, while 0.0 and
        // -0.0 differ. The text offsets are left out, since they follow from the lengths of the
        // texts before.
        if (p.kind != q.kind || p.dc != q.dc || p.object != q.object || p.x != q.x || p.y != q.y ||
            p.word != q.word || p.previous != q.previous || p.length != q.length ||
            !SameBytes(&p.start, &q.start, sizeof p.start) ||
            !SameBytes(&p.sweep, &q.sweep, sizeof p.sweep))
            return false;
        // A length of zero or less stored no bytes, so there is nothing to compare.
        if (p.kind == GdiCallKind::TextOutA && p.length > 0 &&
            !SameBytes(a.texts + p.text, b.texts + q.text, static_cast<size_t>(p.length)))
            return false;
    }
    return true;
}

bool GdiCaptureReplayable(const GdiCapture& capture) {
    if (capture.overflow) return false;
    for (int i = 0; i < capture.count; ++i)
        if (capture.calls[i].kind == GdiCallKind::CreatePen ||
            capture.calls[i].kind == GdiCallKind::DeleteObject)
            return false;
    return true;
}

// Uses the device contexts and objects exactly as they were captured, so they must still exist. It
// does not check for overflow or for created objects; GdiCaptureReplayable is the test to make
// first.
void GdiCaptureReplay(const GdiCapture& capture) {
    // Room for the previous position, a POINT of two LONGs.
    LONG previous[2];
    for (int i = 0; i < capture.count; ++i) {
        const GdiCall& call = capture.calls[i];
        switch (call.kind) {
        // Passed over here, and GdiCaptureReplayable turns away a capture that holds either.
        case GdiCallKind::CreatePen:
        case GdiCallKind::DeleteObject:
            break;
        case GdiCallKind::SelectObject:
            own.selectObject(call.dc, call.object);
            break;
        case GdiCallKind::GetCurrentObject:
            own.getCurrentObject(call.dc, call.word);
            break;
        case GdiCallKind::MoveToEx:
            // Gives GDI somewhere to write when the original call did, so that it does the same
            // work; the position is not read.
            own.moveToEx(call.dc, call.x, call.y, call.previous ? previous : nullptr);
            break;
        case GdiCallKind::LineTo:
            own.lineTo(call.dc, call.x, call.y);
            break;
        case GdiCallKind::AngleArc:
            own.angleArc(call.dc, call.x, call.y, call.word, call.start, call.sweep);
            break;
        case GdiCallKind::TextOutA:
            // The stored texts follow one another without terminators, so the length alone marks
            // the end.
            own.textOut(call.dc, call.x, call.y, capture.texts + call.text, call.length);
            break;
        case GdiCallKind::SetTextColor:
            own.setTextColor(call.dc, call.word);
            break;
        }
    }
}
