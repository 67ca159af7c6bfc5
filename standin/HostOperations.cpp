// The host operations that Orbiter.exe exports to the module, each writing
// one transcript line in the native recording host's words and answering
// from the scripted focus state.
#include "host/CRuntime.h"
#include "host/Orbiter.h"
#include "standin/HostState.h"
#include "standin/Transcript.h"
#include "standin/Win32Api.h"
#include "testhost/CallText.h"
#include "testhost/HostDate.h"

namespace {

// The one state behind the operations here; Host() returns it by reference, so a change by the
// caller shows in the module's next query.
HostState state;

// Distinct addresses that stand for the host's object handles.
char focusObjectTag;
char planetTag;
VESSEL focusVessel;
VESSEL otherVessel;

// A host that reports failure leaves every output as it was.
template <typename T>
void WriteOutput(T* out, const T& value) {
    if (!state.focus.writeNothing) *out = value;
}

// The BOOL that goes with WriteOutput: both read writeNothing, so 1 comes with a written output
// and 0 with an untouched one.
BOOL Reported() { return state.focus.writeNothing ? 0 : 1; }

void RecordWithHandle(const char* operation, OBJHANDLE handle) {
    char name[32];
    HandleName(name, sizeof name, handle);
    TranscriptRecord("%s(%s)", operation, name);
}

// Records a query about a handle, writes its output and reports whether it
// did.
template <typename T>
BOOL Answer(const char* operation, OBJHANDLE handle, T* out, const T& value) {
    RecordWithHandle(operation, handle);
    WriteOutput(out, value);
    return Reported();
}

void RecordVesselCall(const VESSEL* vessel, const char* operation) {
    char name[32];
    VesselName(name, sizeof name, vessel);
    TranscriptRecord("%s.%s()", name, operation);
}

}  // namespace

HostState& Host() { return state; }
VESSEL* FocusVessel() { return &focusVessel; }
VESSEL* OtherVessel() { return &otherVessel; }
OBJHANDLE FocusObject() { return &focusObjectTag; }
OBJHANDLE Planet() { return &planetTag; }

// Known handles get fixed words, so their transcript lines do not depend on addresses; an unknown
// handle prints as a raw pointer.
void HandleName(char* out, size_t size, OBJHANDLE handle) {
    if (handle == FocusObject())
        _snprintf(out, size, "focus");
    else if (handle == Planet())
        _snprintf(out, size, "planet");
    else if (handle == nullptr)
        _snprintf(out, size, "null");
    else
        _snprintf(out, size, "%p", handle);
    out[size - 1] = '\0';
}

void VesselName(char* out, size_t size, const VESSEL* vessel) {
    if (vessel == &focusVessel)
        _snprintf(out, size, "focusvessel");
    else if (vessel == &otherVessel)
        _snprintf(out, size, "othervessel");
    else if (vessel == nullptr)
        _snprintf(out, size, "null");
    else
        _snprintf(out, size, "%p", static_cast<const void*>(vessel));
    out[size - 1] = '\0';
}

// ---- the display base -----------------------------------------------------

MFD::MFD(DWORD w, DWORD h, VESSEL* vessel) : W(w), H(h), cw(state.cw), ch(state.ch), pV(vessel) {
    // state.opening has to be set before MsgProc creates the display, because the constructor
    // copies it here.
    hostPrivate = state.opening;
    char name[32];
    VesselName(name, sizeof name, vessel);
    TranscriptRecord("MFD::MFD(%lu,%lu,%s)", w, h, name);
}

MFD::~MFD() { TranscriptWrite("MFD::~MFD()"); }

// The calls to SetTextColor and TextOutA below are the host's own and do not pass through the
// module's patched imports, so the transcript gets the Title line alone.
void MFD::Title(HDC dc, const char* title) const {
    char line[512] = "Title(\"";
    CallTextAppend(line, sizeof line, title);
    CallTextAppend(line, sizeof line, "\")");
    TranscriptWrite(line);
    // Light grey; the module's first texts inherit it.
    SetTextColor(dc, 0xe0e0e0);
    // The title starts half a character cell in from the left: a cw of 7 gives x = 3.
    TextOutA(dc, static_cast<int>(cw / 2), 0, title, static_cast<int>(strlen(title)));
}

// ---- the host's operations ------------------------------------------------

int oapiRegisterMFDMode(MFDMODESPEC& spec) {
    const int id = state.nextModeId++;
    state.registered = true;
    state.unregistered = false;
    state.modeId = id;
    state.msgproc = spec.msgproc;
    TranscriptRecord("oapiRegisterMFDMode(\"%s\",%lu)=%d", spec.name, spec.key, id);
    return id;
}

// Notes whichever id it is given, then answers true only for the id handed out last.
bool oapiUnregisterMFDMode(int mode) {
    TranscriptRecord("oapiUnregisterMFDMode(%d)", mode);
    state.unregistered = true;
    state.unregisteredId = mode;
    return mode == state.modeId;
}

// Opens nothing on screen and does not call back: it keeps the callback and its user data for
// whoever drives the host. A second call replaces them.
void oapiOpenInputBox(char* title, InputBoxCallback callback, char* initialText, int visibleLength,
                      void* userData) {
    state.boxOpen = true;
    state.boxCallback = callback;
    state.boxUserData = userData;
    // An absent text shows as null without quotes, an empty one as a pair of quotes, so the two
    // stay apart in the transcript.
    char initial[256] = "null";
    if (initialText != nullptr) {
        initial[0] = '\0';
        CallTextAppend(initial, sizeof initial, "\"");
        CallTextAppend(initial, sizeof initial, initialText);
        CallTextAppend(initial, sizeof initial, "\"");
    }
    TranscriptRecord("oapiOpenInputBox(\"%s\",%s,%d)", title, initial, visibleLength);
}

OBJHANDLE oapiGetFocusObject() {
    TranscriptWrite("oapiGetFocusObject()");
    return FocusObject();
}

VESSEL* oapiGetFocusInterface() {
    TranscriptWrite("oapiGetFocusInterface()");
    // With noFocusInterface set, ComputeHeadBearing gets null here and answers 0 without another
    // host call.
    return state.focus.noFocusInterface ? nullptr : FocusVessel();
}

BOOL oapiGetFocusHeading(double* heading) {
    TranscriptWrite("oapiGetFocusHeading()");
    WriteOutput(heading, state.focus.focusHeading);
    return Reported();
}

BOOL oapiGetHeading(OBJHANDLE vessel, double* heading) {
    return Answer("oapiGetHeading", vessel, heading, state.focus.heading);
}

BOOL oapiGetPitch(OBJHANDLE vessel, double* pitch) {
    return Answer("oapiGetPitch", vessel, pitch, state.focus.pitch);
}

BOOL oapiGetAltitude(OBJHANDLE vessel, double* altitude) {
    return Answer("oapiGetAltitude", vessel, altitude, state.focus.altitude);
}

BOOL oapiGetAirspeedVector(OBJHANDLE vessel, VECTOR3* airspeed) {
    VECTOR3 value;
    for (int i = 0; i < 3; ++i) value.data[i] = state.focus.airspeed[i];
    return Answer("oapiGetAirspeedVector", vessel, airspeed, value);
}

// There is no BOOL to report a failure by. With writeNothing set, ComputeHeadBearing keeps the
// zero matrix it began with, and InvertMatrix3 returns zeros for it.
void oapiGetPlanetObliquityMatrix(OBJHANDLE planet, MATRIX3* obliquity) {
    RecordWithHandle("oapiGetPlanetObliquityMatrix", planet);
    MATRIX3 value;
    for (int i = 0; i < 9; ++i) value.data[i] = state.focus.obliquity[i];
    WriteOutput(obliquity, value);
}

double oapiGetPlanetCurrentRotation(OBJHANDLE planet) {
    RecordWithHandle("oapiGetPlanetCurrentRotation", planet);
    // Handed back as the return value, so writeNothing does not affect it.
    return state.focus.planetRotation;
}

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wignored-qualifiers"
const OBJHANDLE VESSEL::GetSurfaceRef() const {
    RecordVesselCall(this, "GetSurfaceRef");
    // A null here stops ComputeHeadBearing before it asks for obliquity, position or rotation.
    return state.focus.noSurfaceRef ? nullptr : Planet();
}
#pragma clang diagnostic pop

// The planet is returned even when writeNothing leaves the three outputs untouched.
OBJHANDLE VESSEL::GetEquPos(double& longitude, double& latitude, double& radius) const {
    RecordVesselCall(this, "GetEquPos");
    WriteOutput(&longitude, state.focus.longitude);
    WriteOutput(&latitude, state.focus.latitude);
    WriteOutput(&radius, state.focus.radius);
    return Planet();
}

void VESSEL::GetRotationMatrix(MATRIX3& rotation) const {
    RecordVesselCall(this, "GetRotationMatrix");
    MATRIX3 value;
    for (int i = 0; i < 9; ++i) value.data[i] = state.focus.rotation[i];
    WriteOutput(&rotation, value);
}

void InitLib(HINSTANCE) {
    // DllEntryPoint calls InitLib on process attach, so the flag tells that the module's entry
    // point ran.
    state.initLibCalled = true;
    TranscriptWrite("InitLib()");
}

// GetModuleVersion keeps the number after its first call, so it causes this transcript line once
// per load of the module.
int Date2Int(char* date) {
    char line[256] = "Date2Int(\"";
    CallTextAppend(line, sizeof line, date);
    CallTextAppend(line, sizeof line, "\")");
    TranscriptWrite(line);
    return HostDateNumber(date);
}
