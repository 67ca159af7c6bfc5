// The host's operations that the module imports, as the recording host
// answers them: each writes one line, then gives the answer every host
// gives (HostAnswers.h) from the core's focus state.  On win32
// this file is part of the stand-in Orbiter.exe, which exports these
// definitions under the host's decorated names.
#include "host/Orbiter.h"
#include "standins/common/CallText.h"
#include "standins/common/HostCore.h"
#include "standins/common/HostDate.h"
#include "standins/common/HostHooks.h"
#include "standins/common/HostLog.h"

namespace {

void RecordWithHandle(const char* operation, OBJHANDLE handle) {
    char name[32];
    HandleName(name, sizeof name, handle);
    HostWriteFormatted("%s(%s)", operation, name);
}

void RecordVesselCall(const VESSEL* vessel, const char* operation) {
    char name[32];
    VesselName(name, sizeof name, vessel);
    HostWriteFormatted("%s.%s()", name, operation);
}

// Records a query about a handle and gives the host's answer to it.
template <typename T>
BOOL Answer(const char* operation, OBJHANDLE handle, BOOL (*answer)(OBJHANDLE, T*), T* out) {
    RecordWithHandle(operation, handle);
    return answer(handle, out);
}

// A text for the transcript, in quotes, or null.
void QuotedOrNull(char* out, size_t size, const char* text) {
    out[0] = '\0';
    if (text == nullptr) {
        CallTextAppend(out, size, "null");
        return;
    }
    CallTextAppend(out, size, "\"");
    CallTextAppend(out, size, text);
    CallTextAppend(out, size, "\"");
}

}  // namespace

// ---- the display base -----------------------------------------------------

MFD::MFD(DWORD w, DWORD h, VESSEL* vessel)
    : W(w),
      H(h),
      cw(DisplayFontCell().cw),
      ch(DisplayFontCell().ch),
      pV(vessel),
      hostPrivate(OpeningDisplay()) {
    char name[32];
    VesselName(name, sizeof name, vessel);
    HostWriteFormatted("MFD::MFD(%lu,%lu,%s)", static_cast<unsigned long>(w),
                       static_cast<unsigned long>(h), name);
}

MFD::~MFD() { HostWriteLine("MFD::~MFD()"); }

void MFD::Title(HDC dc, const char* title) const {
    char quoted[kCallLineSize];
    QuotedOrNull(quoted, sizeof quoted, title);
    HostWriteFormatted("Title(%s)", quoted);
    HostDrawTitle(dc, title, cw);
}

// ---- the host's operations ------------------------------------------------

int oapiRegisterMFDMode(MFDMODESPEC& mode) {
    const int id = RegisterMode(mode.name, mode.key, mode.msgproc);
    HostWriteFormatted("oapiRegisterMFDMode(\"%s\",%lu)=%d", mode.name,
                       static_cast<unsigned long>(mode.key), id);
    return id;
}

bool oapiUnregisterMFDMode(int mode) {
    HostWriteFormatted("oapiUnregisterMFDMode(%d)", mode);
    return UnregisterMode(mode);
}

void oapiOpenInputBox(char* title, InputBoxCallback callback, char* initialText, int visibleLength,
                      void* userData) {
    // One box: this one replaces any that is still open.
    OpenBox(title, callback, initialText, visibleLength, userData);
    char initial[kCallLineSize];
    QuotedOrNull(initial, sizeof initial, initialText);
    HostWriteFormatted("oapiOpenInputBox(\"%s\",%s,%d)", title, initial, visibleLength);
}

OBJHANDLE oapiGetFocusObject() {
    HostWriteLine("oapiGetFocusObject()");
    return CoreAnswers::GetFocusObject();
}

VESSEL* oapiGetFocusInterface() {
    HostWriteLine("oapiGetFocusInterface()");
    return CoreAnswers::GetFocusInterface();
}

BOOL oapiGetFocusHeading(double* heading) {
    HostWriteLine("oapiGetFocusHeading()");
    return CoreAnswers::GetFocusHeading(heading);
}

BOOL oapiGetHeading(OBJHANDLE vessel, double* heading) {
    return Answer("oapiGetHeading", vessel, &CoreAnswers::GetHeading, heading);
}

BOOL oapiGetPitch(OBJHANDLE vessel, double* pitch) {
    return Answer("oapiGetPitch", vessel, &CoreAnswers::GetPitch, pitch);
}

BOOL oapiGetAltitude(OBJHANDLE vessel, double* altitude) {
    return Answer("oapiGetAltitude", vessel, &CoreAnswers::GetAltitude, altitude);
}

BOOL oapiGetAirspeedVector(OBJHANDLE vessel, VECTOR3* airspeed) {
    return Answer("oapiGetAirspeedVector", vessel, &CoreAnswers::GetAirspeedVector, airspeed);
}

void oapiGetPlanetObliquityMatrix(OBJHANDLE planet, MATRIX3* obliquity) {
    RecordWithHandle("oapiGetPlanetObliquityMatrix", planet);
    CoreAnswers::GetPlanetObliquityMatrix(planet, obliquity);
}

double oapiGetPlanetCurrentRotation(OBJHANDLE planet) {
    RecordWithHandle("oapiGetPlanetCurrentRotation", planet);
    return CoreAnswers::GetPlanetCurrentRotation(planet);
}

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wignored-qualifiers"
const OBJHANDLE VESSEL::GetSurfaceRef() const {
    RecordVesselCall(this, "GetSurfaceRef");
    return CoreAnswers::GetSurfaceRef();
}
#pragma clang diagnostic pop

OBJHANDLE VESSEL::GetEquPos(double& longitude, double& latitude, double& radius) const {
    RecordVesselCall(this, "GetEquPos");
    return CoreAnswers::GetEquPos(longitude, latitude, radius);
}

void VESSEL::GetRotationMatrix(MATRIX3& rotation) const {
    RecordVesselCall(this, "GetRotationMatrix");
    CoreAnswers::GetRotationMatrix(rotation);
}

// The host's side of the module's entry point, as the host does it: still
// inside the loader, it logs the module's file name, build date and
// version, then lets the module register.  The mode is therefore known
// before LoadLibrary returns.
void InitLib(HINSTANCE module) {
    NoteInitLib();
    HostWriteLine("InitLib()");

    typedef int (*VersionFunction)();
    typedef char* (*DateFunction)();
    typedef void (*InitFunction)(HINSTANCE);
    VersionFunction version =
        reinterpret_cast<VersionFunction>(HostFindExport(module, "GetModuleVersion"));
    // A ModuleDate export is taken to give the build date's text; this
    // module has none.
    DateFunction date = reinterpret_cast<DateFunction>(HostFindExport(module, "ModuleDate"));
    char file[260];
    HostModuleFileName(module, file, sizeof file);
    const int buildDate = date != nullptr ? Date2Int(date()) : kLogNoNumber;
    const int api = version != nullptr ? version() : kLogNoNumber;
    char line[kCallLineSize];
    HostModuleLogLine(line, sizeof line, file, buildDate, api);
    HostWriteFormatted("log: %s", line);

    InitFunction init = reinterpret_cast<InitFunction>(HostFindExport(module, "InitModule"));
    if (init == nullptr)
        init = reinterpret_cast<InitFunction>(HostFindExport(module, "opcDLLInit"));
    if (init != nullptr) init(module);
}

int Date2Int(char* date) {
    char quoted[kCallLineSize];
    QuotedOrNull(quoted, sizeof quoted, date);
    HostWriteFormatted("Date2Int(%s)", quoted);
    return HostDateNumber(date);
}
