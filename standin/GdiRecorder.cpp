/*
 * Patches a loaded module's import table so that its gdi32 calls land in wrappers that log each
 * call and hand it to GDI. The wrappers share the pen list, the table of device contexts and the
 * default pen, and use them to refuse a deletion or selection that breaks the pen rules; a refused
 * call is logged but does not reach GDI. Refusals pile up as faults until GdiRecorderWriteFaults
 * puts them into the transcript. GdiRecorderAttach has to run before the module creates its first
 * pen, since a pen made earlier is not in the list and counts as unknown.
 */
#include "standin/GdiRecorder.h"

#include "host/CRuntime.h"
#include "standin/Transcript.h"
#include "standin/Win32Api.h"
#include "testhost/CallText.h"

namespace {

// Entries stay after deletion, with deleted set, so a second DeleteObject or a late SelectObject
// is recognised. Ids count from 1: the first pen is pen1.
struct Pen {
    HGDIOBJ handle;
    int id;
    bool deleted;
};

// The pen last selected into dc; a null dc marks a free slot.
struct TrackedDc {
    HDC dc;
    HGDIOBJ pen;
};

constexpr int kMaxPens = 1024;
constexpr int kMaxDcs = 16;
constexpr int kMaxFaults = 64;

Pen pens[kMaxPens];
int penCount = 0;
TrackedDc dcs[kMaxDcs];
HGDIOBJ defaultPen = nullptr;
char faults[kMaxFaults][128];
int faultCount = 0;
// Trails faultCount: with 3 faults of which 2 are written, the next write puts out just the third.
int faultsWritten = 0;

template <typename... Args>
void Fault(const char* format, Args... args) {
    // Once 64 faults are held, later ones are dropped and the count stays at 64.
    if (faultCount == kMaxFaults) return;
    _snprintf(faults[faultCount], sizeof faults[0], format, args...);
    faults[faultCount][sizeof faults[0] - 1] = '\0';
    ++faultCount;
}

// If pen1 is deleted and pen2 gets the same handle, this returns pen2, whose deleted flag is still
// false.
Pen* FindPen(HGDIOBJ handle) {
    // The newest first: GDI reuses the handles of deleted objects.
    for (int i = penCount - 1; i >= 0; --i)
        if (pens[i].handle == handle) return &pens[i];
    return nullptr;
}

void PenName(char* out, size_t size, HGDIOBJ pen) {
    const Pen* known = FindPen(pen);
    // Without the null test a null handle would read as defaultpen until the default pen is set.
    if (pen == defaultPen && pen != nullptr)
        _snprintf(out, size, "defaultpen");
    else if (known != nullptr)
        _snprintf(out, size, "pen%d", known->id);
    else if (pen == nullptr)
        _snprintf(out, size, "null");
    else
        _snprintf(out, size, "%p", static_cast<void*>(pen));
    // _snprintf writes no terminator when the text fills the buffer.
    out[size - 1] = '\0';
}

// A null dc must not match, because free slots hold null too.
TrackedDc* FindDc(HDC dc) {
    for (TrackedDc& tracked : dcs)
        if (tracked.dc == dc && dc != nullptr) return &tracked;
    return nullptr;
}

// ---- the wrappers: record, check, pass on ----------------------------------

HPEN __stdcall RecordCreatePen(int style, int width, COLORREF color) {
    // This call goes through the import table of the program the recorder is in, which the
    // patching leaves alone, so the wrapper does not call itself.
    HPEN pen = CreatePen(style, width, color);
    if (penCount < kMaxPens) pens[penCount] = Pen{pen, penCount + 1, false};
    ++penCount;
    char name[32];
    PenName(name, sizeof name, pen);
    TranscriptRecord("CreatePen(%d,%d,0x%06lx)=%s", style, width, color, name);
    return pen;
}

// Tests in turn for an unknown object, a second deletion and a pen still selected in a tracked
// device context; each returns 0, as a failed DeleteObject does.
BOOL __stdcall RecordDeleteObject(HGDIOBJ object) {
    char name[32];
    PenName(name, sizeof name, object);
    TranscriptRecord("DeleteObject(%s)", name);
    Pen* pen = FindPen(object);
    if (pen == nullptr || object == defaultPen) {
        Fault("DeleteObject of an object that is not a pen of the module");
        return 0;
    }
    if (pen->deleted) {
        Fault("DeleteObject(%s) twice", name);
        return 0;
    }
    for (const TrackedDc& tracked : dcs) {
        if (tracked.dc != nullptr && tracked.pen == object) {
            Fault("DeleteObject(%s) while selected", name);
            return 0;
        }
    }
    pen->deleted = true;
    return DeleteObject(object);
}

HGDIOBJ __stdcall RecordSelectObject(HDC dc, HGDIOBJ object) {
    char name[32];
    PenName(name, sizeof name, object);
    TranscriptRecord("SelectObject(%s)", name);
    const Pen* pen = FindPen(object);
    if ((pen == nullptr && object != defaultPen) || (pen != nullptr && pen->deleted)) {
        Fault("SelectObject of a pen that does not exist");
        return nullptr;
    }
    // Moves the tracked selection to the new pen, which frees the old one for DeleteObject: with
    // pen1 selected, selecting pen2 lets pen1 be deleted.
    if (TrackedDc* tracked = FindDc(dc)) tracked->pen = object;
    return SelectObject(dc, object);
}

HGDIOBJ __stdcall RecordGetCurrentObject(HDC dc, UINT type) {
    TranscriptRecord("GetCurrentObject(%u)", type);
    return GetCurrentObject(dc, type);
}

BOOL __stdcall RecordMoveToEx(HDC dc, int x, int y, void* previous) {
    if (previous == nullptr)
        TranscriptRecord("MoveToEx(%d,%d)", x, y);
    else
        TranscriptRecord("MoveToEx(%d,%d,out)", x, y);
    return MoveToEx(dc, x, y, previous);
}

BOOL __stdcall RecordLineTo(HDC dc, int x, int y) {
    TranscriptRecord("LineTo(%d,%d)", x, y);
    return LineTo(dc, x, y);
}

BOOL __stdcall RecordAngleArc(HDC dc, int x, int y, DWORD radius, float startAngle,
                              float sweepAngle) {
    char line[128] = "";
    CallTextAngleArc(line, sizeof line, x, y, radius, startAngle, sweepAngle);
    TranscriptWrite(line);
    return AngleArc(dc, x, y, radius, startAngle, sweepAngle);
}

BOOL __stdcall RecordTextOutA(HDC dc, int x, int y, const char* text, int length) {
    char line[512] = "";
    CallTextTextOut(line, sizeof line, x, y, text, length);
    TranscriptWrite(line);
    return TextOutA(dc, x, y, text, length);
}

COLORREF __stdcall RecordSetTextColor(HDC dc, COLORREF color) {
    char line[64] = "";
    CallTextColour(line, sizeof line, "SetTextColor", color);
    TranscriptWrite(line);
    return SetTextColor(dc, color);
}

struct Wrapper {
    const char* name;
    void* function;
};

// Names must match the import table exactly, so TextOutA needs its A; a gdi32 import not listed
// here makes GdiRecorderAttach return false.
const Wrapper kWrappers[] = {
    {"CreatePen", reinterpret_cast<void*>(&RecordCreatePen)},
    {"DeleteObject", reinterpret_cast<void*>(&RecordDeleteObject)},
    {"SelectObject", reinterpret_cast<void*>(&RecordSelectObject)},
    {"GetCurrentObject", reinterpret_cast<void*>(&RecordGetCurrentObject)},
    {"MoveToEx", reinterpret_cast<void*>(&RecordMoveToEx)},
    {"LineTo", reinterpret_cast<void*>(&RecordLineTo)},
    {"AngleArc", reinterpret_cast<void*>(&RecordAngleArc)},
    {"TextOutA", reinterpret_cast<void*>(&RecordTextOutA)},
    {"SetTextColor", reinterpret_cast<void*>(&RecordSetTextColor)},
};

// ---- the module's import directory ----------------------------------------

struct ImportDescriptor {
    DWORD originalFirstThunk;  // names of the imports
    DWORD timeDateStamp;
    DWORD forwarderChain;
    DWORD name;        // of the DLL
    DWORD firstThunk;  // the import address table
};

DWORD ReadDword(const unsigned char* at) {
    DWORD value;
    memcpy(&value, at, sizeof value);
    return value;
}

const void* FindWrapper(const char* name) {
    for (const Wrapper& wrapper : kWrappers)
        if (strcmp(wrapper.name, name) == 0) return wrapper.function;
    return nullptr;
}

// Writes one import address table entry, which the loader left read-only.
bool Patch(DWORD* entry, const void* function) {
    DWORD old = 0;
    if (!VirtualProtect(entry, sizeof *entry, kPageReadWrite, &old)) return false;
    *entry = static_cast<DWORD>(reinterpret_cast<uintptr_t>(function));
    // VirtualProtect fails if given no place for the old protection, so this one is passed and
    // dropped.
    DWORD ignored = 0;
    VirtualProtect(entry, sizeof *entry, old, &ignored);
    return true;
}

}  // namespace

bool GdiRecorderAttach(HINSTANCE module) {
    unsigned char* base = reinterpret_cast<unsigned char*>(module);
    const unsigned char* nt = base + ReadDword(base + 0x3c);
    // PE32: the optional header follows the 4-byte signature and the 20-byte
    // file header; the import directory is entry 1 of its data directories.
    constexpr int kOptionalHeader = 24;
    constexpr int kDataDirectories = 96;
    // Each directory entry is 8 bytes, so entry 1 lies at 24 + 96 + 8 = 128 bytes from the PE
    // signature.
    const DWORD importRva = ReadDword(nt + kOptionalHeader + kDataDirectories + 8);

    char dllNames[256] = "module imports from:";
    bool allWrapped = true;
    bool sawGdi = false;
    char unwrapped[256] = "";
    for (const unsigned char* at = base + importRva;; at += sizeof(ImportDescriptor)) {
        ImportDescriptor descriptor;
        memcpy(&descriptor, at, sizeof descriptor);
        if (descriptor.name == 0) break;
        const char* dll = reinterpret_cast<const char*>(base + descriptor.name);
        CallTextAppend(dllNames, sizeof dllNames, " ");
        CallTextAppend(dllNames, sizeof dllNames, dll);
        if (_stricmp(dll, "gdi32.dll") != 0) continue;
        sawGdi = true;

        const DWORD* names = reinterpret_cast<const DWORD*>(
            base + (descriptor.originalFirstThunk != 0 ? descriptor.originalFirstThunk
                                                       : descriptor.firstThunk));
        DWORD* table = reinterpret_cast<DWORD*>(base + descriptor.firstThunk);
        // The two arrays run in parallel: names[i] tells which function's address is in table[i].
        for (int i = 0; names[i] != 0; ++i) {
            constexpr DWORD kByOrdinal = 0x80000000u;
            // The 2 skips the hint number that stands before each name; an import by ordinal has
            // no name and so finds no wrapper.
            const char* name = (names[i] & kByOrdinal) != 0
                                   ? "(by ordinal)"
                                   : reinterpret_cast<const char*>(base + names[i] + 2);
            const void* wrapper = FindWrapper(name);
            if (wrapper == nullptr || !Patch(&table[i], wrapper)) {
                allWrapped = false;
                CallTextAppend(unwrapped, sizeof unwrapped, " ");
                CallTextAppend(unwrapped, sizeof unwrapped, name);
            }
        }
    }
    CheckNote(dllNames);
    char what[512] = "every gdi32 import of the module is recorded";
    if (!allWrapped) {
        CallTextAppend(what, sizeof what, ", not:");
        CallTextAppend(what, sizeof what, unwrapped);
    }
    // A module without any gdi32 import fails this check too, because sawGdi stays false.
    Check(sawGdi && allWrapped, what);
    return sawGdi && allWrapped;
}

void GdiRecorderSetDefaultPen(HGDIOBJ pen) { defaultPen = pen; }

// The pen is null until GdiRecorderHostSelected or a SelectObject reports one; with 16 contexts
// tracked, a further one is ignored.
void GdiRecorderTrackDc(HDC dc) {
    for (TrackedDc& tracked : dcs) {
        if (tracked.dc == nullptr) {
            tracked = TrackedDc{dc, nullptr};
            return;
        }
    }
}

void GdiRecorderHostSelected(HDC dc, HGDIOBJ pen) {
    if (TrackedDc* tracked = FindDc(dc)) tracked->pen = pen;
}

// Frees the slot; a pen that was selected there no longer counts as selected.
void GdiRecorderForgetDc(HDC dc) {
    if (TrackedDc* tracked = FindDc(dc)) *tracked = TrackedDc{nullptr, nullptr};
}

void GdiRecorderWriteFaults() {
    for (; faultsWritten < faultCount; ++faultsWritten) {
        char line[160] = "fault: ";
        CallTextAppend(line, sizeof line, faults[faultsWritten]);
        TranscriptWrite(line);
    }
}

int GdiRecorderFaultCount() { return faultCount; }
