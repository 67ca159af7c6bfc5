/*
 * Plays the host for the module: it answers the host and GDI calls from scripted values and writes
 * each as a line of text. A test calls Reset, sets up the state through Focus and the one-shot
 * switches, runs the module, then reads Calls, Faults or the last input box. All of this lives in
 * one Host instance shared by the testhost functions and the global host operations, so order
 * matters and a test that skips Reset inherits the last one's state. Pens and device contexts are
 * plain records; nothing is drawn.
 */
#include "testhost/TestHost.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>

#include "testhost/CallText.h"
#include "testhost/HostDate.h"

// A deleted pen keeps its record, so a later use of its handle can be recognised and reported as a
// fault.
struct HGDIOBJ__ {
    int id;  // 0 is the host's default pen
    bool deleted;
};

struct HDC__ {
    HGDIOBJ pen;
    COLORREF textColour;
};

namespace testhost {
namespace {

// Pens and device contexts sit in deques because the address of an element is the handle given to
// the module. Appending to a deque leaves those addresses valid, where a growing vector would move
// them.
struct Host {
    FocusState focus;
    std::vector<std::string> calls;
    std::vector<std::string> faults;
    std::deque<HGDIOBJ__> pens;
    std::deque<HDC__> dcs;
    HGDIOBJ__ defaultPen = {0, false};
    InputBox box;
    std::vector<Registration> registrations;
    int nextModeId = 1;
    bool failNextAllocation = false;
    bool reuseNextFreedBlock = false;
    void* reusableBlock = nullptr;
    std::map<void*, size_t> blockSizes;
    int liveAllocations = 0;
};

// The instance is built on the first call, so recording also works for calls made while other
// static objects are still being constructed.
Host& host() {
    static Host instance;
    return instance;
}

// Distinct addresses that stand for the host's object handles.
char focusObjectTag;
char planetTag;
// The VESSEL methods below take their answers from the scripted state, so these two objects serve
// as addresses that VesselName can tell apart.
VESSEL focusVessel;
VESSEL otherVessel;

void Record(std::string line) { host().calls.push_back(std::move(line)); }

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A result longer than 511 characters is cut at that length and still terminated.
std::string Format(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

std::string HandleName(OBJHANDLE handle) {
    if (handle == FocusObject()) return "focus";
    if (handle == Planet()) return "planet";
    if (handle == nullptr) return "null";
    return Format("%p", handle);
}

std::string VesselName(const VESSEL* vessel) {
    if (vessel == &focusVessel) return "focusvessel";
    if (vessel == &otherVessel) return "othervessel";
    if (vessel == nullptr) return "null";
    return Format("%p", static_cast<const void*>(vessel));
}

// Compares addresses without reading through the handle, so null or a foreign handle may be
// passed. Deleted pens and the default pen count as ours; callers test for those separately.
bool IsOurPen(HGDIOBJ object) {
    for (const HGDIOBJ__& pen : host().pens)
        if (&pen == object) return true;
    return object == &host().defaultPen;
}

// With writeNothing set the output keeps what the caller had in it, so a test can see which value
// the module falls back on.
template <typename T>
void WriteOutput(T* out, const T& value) {
    if (!host().focus.writeNothing) *out = value;
}

// Records the query, writes its output and reports whether it did.
template <typename T>
BOOL Answer(std::string call, T* out, const T& value) {
    // The call is recorded first, so a query that reports failure still has its line in the
    // transcript.
    Record(std::move(call));
    WriteOutput(out, value);
    return host().focus.writeNothing ? 0 : 1;
}

}  // namespace

void Reset() {
    // The kept block must go before the assignment below overwrites the one pointer to it. Blocks
    // the module still holds should be freed before Reset: the count restarts at 0, and freeing
    // one afterwards would take it to -1.
    std::free(host().reusableBlock);
    host() = Host();
}
FocusState& Focus() { return host().focus; }
OBJHANDLE FocusObject() { return &focusObjectTag; }
OBJHANDLE Planet() { return &planetTag; }
VESSEL* FocusVessel() { return &focusVessel; }
VESSEL* OtherVessel() { return &otherVessel; }

const std::vector<std::string>& Calls() { return host().calls; }
std::string CallsText() {
    std::string text;
    for (const std::string& line : host().calls) text += line + "\n";
    return text;
}
void ClearCalls() { host().calls.clear(); }
const std::vector<std::string>& Faults() { return host().faults; }

HDC NewDeviceContext() {
    // The context points at the default pen inside the static Host, whose address stays the same
    // across Reset.
    host().dcs.push_back(HDC__{&host().defaultPen, 0x00ff00});
    return &host().dcs.back();
}
HGDIOBJ DefaultPen() { return &host().defaultPen; }
HGDIOBJ SelectedPen(HDC dc) { return dc->pen; }
COLORREF TextColour(HDC dc) { return dc->textColour; }

std::string PenName(HGDIOBJ pen) {
    // This test comes before IsOurPen, which also accepts the default pen and would lead to the
    // name "pen0". The id is read after the handle is known to be ours.
    if (pen == &host().defaultPen) return "defaultpen";
    if (IsOurPen(pen)) return Format("pen%d", pen->id);
    if (pen == nullptr) return "null";
    return Format("%p", static_cast<void*>(pen));
}

// The default pen is not in the list and so is not counted. A pen whose deletion was refused still
// counts as live.
int LivePenCount() {
    int live = 0;
    for (const HGDIOBJ__& pen : host().pens) live += pen.deleted ? 0 : 1;
    return live;
}

const InputBox& LastInputBox() { return host().box; }

// Returns false when no box was opened or it has no callback. The box stays marked as opened after
// the callback, so a test can type a refused entry and then another.
bool TypeEntry(const char* text) {
    InputBox& box = host().box;
    if (!box.opened || box.callback == nullptr) return false;
    // The copy includes the terminator: "75" becomes three bytes, which the callback may change.
    std::vector<char> buffer(text, text + std::strlen(text) + 1);
    static char hostBox;
    return box.callback(&hostBox, buffer.data(), box.userData);
}

const std::vector<Registration>& Registrations() { return host().registrations; }
int NextModeId() { return host().nextModeId; }
void SetNextModeId(int id) { host().nextModeId = id; }
void FailNextAllocation() { host().failNextAllocation = true; }
void ReuseNextFreedBlock() { host().reuseNextFreedBlock = true; }
int LiveAllocations() { return host().liveAllocations; }

}  // namespace testhost

using namespace testhost;

// ---- memory -------------------------------------------------------------

void* ModuleAllocate(size_t size) {
    // The switch works once: it is cleared here, and the next allocation succeeds again. The live
    // count does not change.
    if (host().failNextAllocation) {
        host().failNextAllocation = false;
        Record("ModuleAllocate() failed");
        return nullptr;
    }
    void* memory = nullptr;
    // The kept block is handed out for exactly its own size, with its old contents still in it. A
    // request for another size goes to malloc and leaves the block waiting.
    if (host().reusableBlock != nullptr && host().blockSizes[host().reusableBlock] == size) {
        memory = host().reusableBlock;
        host().reusableBlock = nullptr;
    } else {
        memory = std::malloc(size);
    }
    if (memory != nullptr) {
        ++host().liveAllocations;
        host().blockSizes[memory] = size;
    }
    return memory;
}

void ModuleFree(void* memory) {
    if (memory == nullptr) return;
    --host().liveAllocations;
    // One block is kept at a time; while one waits, the switch stays set. The size entry is left
    // in place because ModuleAllocate compares against it, and the block already counts as freed.
    if (host().reuseNextFreedBlock && host().reusableBlock == nullptr) {
        host().reuseNextFreedBlock = false;
        host().reusableBlock = memory;
        return;
    }
    host().blockSizes.erase(memory);
    std::free(memory);
}

// ---- GDI ----------------------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF color) {
    // The size is read before the append, so the first pen gets id 1, and 0 remains the default
    // pen's. Records are not removed on deletion, so an id does not come back until Reset.
    host().pens.push_back(HGDIOBJ__{static_cast<int>(host().pens.size()) + 1, false});
    HGDIOBJ pen = &host().pens.back();
    Record(Format("CreatePen(%d,%d,0x%06x)=%s", style, width, color, PenName(pen).c_str()));
    return pen;
}

BOOL DeleteObject(HGDIOBJ object) {
    Record("DeleteObject(" + PenName(object) + ")");
    // Foreign handles are turned away first, because the checks below read the object's fields.
    if (!IsOurPen(object) || object == &host().defaultPen) {
        host().faults.push_back("DeleteObject of an object that is not a pen of the module");
        return 0;
    }
    if (object->deleted) {
        host().faults.push_back("DeleteObject(" + PenName(object) + ") twice");
        return 0;
    }
    // The search covers all contexts made since Reset. Selecting another pen into the context
    // first is what lets the deletion succeed.
    for (const HDC__& dc : host().dcs) {
        if (dc.pen == object) {
            // GDI refuses: the pen stays alive and leaks.
            host().faults.push_back("DeleteObject(" + PenName(object) + ") while selected");
            return 0;
        }
    }
    object->deleted = true;
    return 1;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    Record("SelectObject(" + PenName(object) + ")");
    // The default pen passes this check, which is how the module puts it back before deleting its
    // own. On a fault the context keeps the pen it had.
    if (!IsOurPen(object) || object->deleted) {
        host().faults.push_back("SelectObject of a pen that does not exist");
        return nullptr;
    }
    HGDIOBJ previous = dc->pen;
    dc->pen = object;
    return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    Record(Format("GetCurrentObject(%u)", type));
    return type == OBJ_PEN ? dc->pen : nullptr;
}

BOOL MoveToEx(HDC, int x, int y, void* previous) {
    Record(previous == nullptr ? Format("MoveToEx(%d,%d)", x, y)
                               : Format("MoveToEx(%d,%d,out)", x, y));
    return 1;
}

BOOL LineTo(HDC, int x, int y) {
    Record(Format("LineTo(%d,%d)", x, y));
    return 1;
}

BOOL AngleArc(HDC, int x, int y, DWORD radius, float startAngle, float sweepAngle) {
    char line[128] = "";
    // The shared formatter prints the angles with nine significant digits, enough to tell any two
    // floats apart.
    CallTextAngleArc(line, sizeof line, x, y, radius, startAngle, sweepAngle);
    Record(line);
    return 1;
}

BOOL TextOutA(HDC, int x, int y, const char* text, int length) {
    char line[512] = "";
    // A negative length gives an empty quoted text, while the length itself is still printed as
    // passed.
    CallTextTextOut(line, sizeof line, x, y, text, length);
    Record(line);
    return 1;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    char line[64] = "";
    CallTextColour(line, sizeof line, "SetTextColor", color);
    Record(line);
    COLORREF previous = dc->textColour;
    dc->textColour = color;
    return previous;
}

// ---- the display base -----------------------------------------------------

MFD::MFD(DWORD w, DWORD h, VESSEL* vessel) : W(w), H(h), cw(8), ch(14), pV(vessel) {
    hostPrivate = nullptr;
    Record(Format("MFD::MFD(%u,%u,%s)", w, h, VesselName(vessel).c_str()));
}
MFD::~MFD() { Record("MFD::~MFD()"); }

void MFD::Title(HDC dc, const char* title) const {
    Record("Title(\"" + std::string(title) + "\")");
    // The host writes the title in light grey, and the module's first
    // texts inherit that colour.
    dc->textColour = 0xe0e0e0;
}

// ---- the host's operations ------------------------------------------------

int oapiRegisterMFDMode(MFDMODESPEC& spec) {
    const int id = host().nextModeId++;
    // The name is copied into a string, so the record outlives the module's own buffer.
    host().registrations.push_back(Registration{spec.name, spec.key, spec.msgproc});
    Record(Format("oapiRegisterMFDMode(\"%s\",%u)=%d", spec.name, spec.key, id));
    return id;
}

bool oapiUnregisterMFDMode(int mode) {
    // The entry stays in Registrations, and any mode number is answered with true.
    Record(Format("oapiUnregisterMFDMode(%d)", mode));
    return true;
}

void oapiOpenInputBox(char* title, InputBoxCallback callback, char* initialText, int visibleLength,
                      void* userData) {
    // There is one box record, so a second open replaces the first. Title and initial text are
    // copied, but userData stays the module's pointer and must be valid until the last TypeEntry.
    InputBox& box = host().box;
    box.opened = true;
    box.title = title;
    box.callback = callback;
    box.hasInitialText = initialText != nullptr;
    box.initialText = initialText != nullptr ? initialText : "";
    box.visibleLength = visibleLength;
    box.userData = userData;
    // The temporary quoted string lives until the end of this statement, so its c_str pointer is
    // still good while Format reads it.
    Record(
        Format("oapiOpenInputBox(\"%s\",%s,%d)", title,
               initialText != nullptr ? ("\"" + std::string(initialText) + "\"").c_str() : "null",
               visibleLength));
}

OBJHANDLE oapiGetFocusObject() {
    Record("oapiGetFocusObject()");
    return FocusObject();
}

VESSEL* oapiGetFocusInterface() {
    Record("oapiGetFocusInterface()");
    return host().focus.noFocusInterface ? nullptr : FocusVessel();
}

BOOL oapiGetFocusHeading(double* heading) {
    // This heading is scripted apart from the one in oapiGetHeading, so a test can give them
    // different values and see which one the module used.
    return Answer("oapiGetFocusHeading()", heading, host().focus.focusHeading);
}

BOOL oapiGetHeading(OBJHANDLE vessel, double* heading) {
    // The handle shows in the transcript but does not choose the value: another vessel's handle
    // gets the same answer.
    return Answer("oapiGetHeading(" + HandleName(vessel) + ")", heading, host().focus.heading);
}

BOOL oapiGetPitch(OBJHANDLE vessel, double* pitch) {
    return Answer("oapiGetPitch(" + HandleName(vessel) + ")", pitch, host().focus.pitch);
}

BOOL oapiGetAltitude(OBJHANDLE vessel, double* altitude) {
    return Answer("oapiGetAltitude(" + HandleName(vessel) + ")", altitude, host().focus.altitude);
}

BOOL oapiGetAirspeedVector(OBJHANDLE vessel, VECTOR3* airspeed) {
    return Answer("oapiGetAirspeedVector(" + HandleName(vessel) + ")", airspeed,
                  host().focus.airspeed);
}

void oapiGetPlanetObliquityMatrix(OBJHANDLE planet, MATRIX3* obliquity) {
    Record("oapiGetPlanetObliquityMatrix(" + HandleName(planet) + ")");
    WriteOutput(obliquity, host().focus.obliquity);
}

double oapiGetPlanetCurrentRotation(OBJHANDLE planet) {
    Record("oapiGetPlanetCurrentRotation(" + HandleName(planet) + ")");
    // The result is returned by value, so writeNothing has no effect here.
    return host().focus.planetRotation;
}

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wignored-qualifiers"
const OBJHANDLE VESSEL::GetSurfaceRef() const {
    Record(VesselName(this) + ".GetSurfaceRef()");
    return host().focus.noSurfaceRef ? nullptr : Planet();
}
#pragma clang diagnostic pop

// The planet is returned even when writeNothing leaves the three outputs alone or noSurfaceRef is
// set.
OBJHANDLE VESSEL::GetEquPos(double& longitude, double& latitude, double& radius) const {
    Record(VesselName(this) + ".GetEquPos()");
    WriteOutput(&longitude, host().focus.longitude);
    WriteOutput(&latitude, host().focus.latitude);
    WriteOutput(&radius, host().focus.radius);
    return Planet();
}

void VESSEL::GetRotationMatrix(MATRIX3& rotation) const {
    Record(VesselName(this) + ".GetRotationMatrix()");
    WriteOutput(&rotation, host().focus.rotation);
}

void InitLib(HINSTANCE) { Record("InitLib()"); }

int Date2Int(char* date) {
    Record("Date2Int(\"" + std::string(date) + "\")");
    return HostDateNumber(date);
}
