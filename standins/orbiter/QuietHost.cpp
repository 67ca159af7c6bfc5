/*
 * Answers questions about the focus vessel and its planet straight from HostFocus(), without
 * writing a line of its own to the transcript. The settings are read at the moment of the call, so
 * a change to them shows in the next answer. QuietHostPairs puts the address of each host function
 * beside that of its replacement, for the caller to lead calls from the one to the other.
 */
#include "standins/orbiter/QuietHost.h"

#include "host/Orbiter.h"
#include "standins/common/HostCore.h"
#include "standins/common/HostHooks.h"

// The member functions' replacements take the instance first, as the
// host's member functions take it (in ECX on the 32-bit edition).
#if VANTREL_WIN64
#define QUIET_THISCALL
#else
#define QUIET_THISCALL __thiscall
#endif

namespace {

// A host that reports failure leaves every output as it was.
template <typename T>
void WriteOutput(T* out, const T& value) {
    if (!HostFocus().writeNothing) *out = value;
}

// Reads the same flag as WriteOutput, so a 0 goes with an untouched output and a 1 with a written
// one.
BOOL Reported() { return HostFocus().writeNothing ? 0 : 1; }

OBJHANDLE QuietGetFocusObject() { return FocusObject(); }

// Handle and interface can fail apart: with noFocusInterface set this is null while
// QuietGetFocusObject still gives the object.
VESSEL* QuietGetFocusInterface() { return HostFocus().noFocusInterface ? nullptr : FocusVessel(); }

BOOL QuietGetFocusHeading(double* heading) {
    WriteOutput(heading, HostFocus().focusHeading);
    return Reported();
}

// The handle is ignored, here and in the queries below, so another object gets the same values.
// This heading is a field apart from focusHeading, and the two can be set to differ.
BOOL QuietGetHeading(OBJHANDLE, double* heading) {
    WriteOutput(heading, HostFocus().heading);
    return Reported();
}

BOOL QuietGetPitch(OBJHANDLE, double* pitch) {
    WriteOutput(pitch, HostFocus().pitch);
    return Reported();
}

BOOL QuietGetAltitude(OBJHANDLE, double* altitude) {
    WriteOutput(altitude, HostFocus().altitude);
    return Reported();
}

BOOL QuietGetAirspeedVector(OBJHANDLE, VECTOR3* airspeed) {
    WriteOutput(airspeed, HostFocus().airspeed);
    return Reported();
}

void QuietGetPlanetObliquityMatrix(OBJHANDLE, MATRIX3* obliquity) {
    WriteOutput(obliquity, HostFocus().obliquity);
}

// The angle is the return value, so writeNothing has no effect on it.
double QuietGetPlanetCurrentRotation(OBJHANDLE) { return HostFocus().planetRotation; }

OBJHANDLE QUIET_THISCALL QuietGetSurfaceRef(const VESSEL*) {
    return HostFocus().noSurfaceRef ? nullptr : Planet();
}

OBJHANDLE QUIET_THISCALL QuietGetEquPos(const VESSEL*, double& longitude, double& latitude,
                                        double& radius) {
    const FocusState& focus = HostFocus();
    WriteOutput(&longitude, focus.longitude);
    WriteOutput(&latitude, focus.latitude);
    WriteOutput(&radius, focus.radius);
    // The planet is returned even when writeNothing has left the three outputs alone.
    return Planet();
}

void QUIET_THISCALL QuietGetRotationMatrix(const VESSEL*, MATRIX3& rotation) {
    WriteOutput(&rotation, HostFocus().rotation);
}

// The host writes the character width into every display base; it is the
// core's.
void QUIET_THISCALL QuietTitle(const MFD*, HDC dc, const char* title) {
    HostDrawTitle(dc, title, DisplayFontCell().cw);
}

// For plain functions only: a pointer to a member function cannot be cast this way, so the table
// takes those through MemberAddress.
template <typename Function>
const void* Address(Function function) {
    return reinterpret_cast<const void*>(function);
}

}  // namespace

// pairs needs room for kQuietHostQueries entries. That constant also sizes the table: a row too
// many does not compile, and too large a constant leaves empty pairs at the end.
void QuietHostPairs(ImportRepoint* pairs) {
    const ImportRepoint all[kQuietHostQueries] = {
        {Address(&oapiGetFocusObject), Address(&QuietGetFocusObject)},
        {Address(&oapiGetFocusInterface), Address(&QuietGetFocusInterface)},
        {Address(&oapiGetFocusHeading), Address(&QuietGetFocusHeading)},
        {Address(&oapiGetHeading), Address(&QuietGetHeading)},
        {Address(&oapiGetPitch), Address(&QuietGetPitch)},
        {Address(&oapiGetAltitude), Address(&QuietGetAltitude)},
        {Address(&oapiGetAirspeedVector), Address(&QuietGetAirspeedVector)},
        {Address(&oapiGetPlanetObliquityMatrix), Address(&QuietGetPlanetObliquityMatrix)},
        {Address(&oapiGetPlanetCurrentRotation), Address(&QuietGetPlanetCurrentRotation)},
        {MemberAddress(&VESSEL::GetSurfaceRef), Address(&QuietGetSurfaceRef)},
        {MemberAddress(&VESSEL::GetEquPos), Address(&QuietGetEquPos)},
        {MemberAddress(&VESSEL::GetRotationMatrix), Address(&QuietGetRotationMatrix)},
        {MemberAddress(&MFD::Title), Address(&QuietTitle)},
    };
    for (int i = 0; i < kQuietHostQueries; ++i) pairs[i] = all[i];
}
