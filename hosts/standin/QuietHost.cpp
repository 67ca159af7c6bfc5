/*
 * Answers a module's queries to the host straight from the state in Core().focus. QuietHostPairs
 * gives the caller pairs of addresses, a host function's and its replacement's here, to repoint
 * imports with. Flags in that state play a failing host: writeNothing leaves outputs untouched and
 * turns the BOOL answers to 0, while noFocusInterface and noSurfaceRef make their queries answer
 * null.
 */
#include "hosts/standin/QuietHost.h"

#include "host/Orbiter.h"
#include "hosts/common/HostCore.h"
#include "hosts/common/HostHooks.h"

// The member functions' replacements take the instance first, as the
// host's member functions take it (in ECX on the 32-bit edition).
#if VANTREL_WIN64
#define QUIET_THISCALL
#else
// The x64 edition has one calling convention for both kinds of function, so there the macro is
// empty; on x86 a mismatch would misplace the instance and unbalance the stack.
#define QUIET_THISCALL __thiscall
#endif

namespace {

// A host that reports failure leaves every output as it was.
template <typename T>
void WriteOutput(T* out, const T& value) {
    if (!Core().focus.writeNothing) *out = value;
}

BOOL Reported() { return Core().focus.writeNothing ? 0 : 1; }

OBJHANDLE QuietGetFocusObject() { return FocusObject(); }

VESSEL* QuietGetFocusInterface() { return Core().focus.noFocusInterface ? nullptr : FocusVessel(); }

BOOL QuietGetFocusHeading(double* heading) {
    WriteOutput(heading, Core().focus.focusHeading);
    return Reported();
}

// The object handle is ignored, here and in the queries below that take one: whatever object is
// asked about, the answer is the focus state's.
BOOL QuietGetHeading(OBJHANDLE, double* heading) {
    WriteOutput(heading, Core().focus.heading);
    return Reported();
}

BOOL QuietGetPitch(OBJHANDLE, double* pitch) {
    WriteOutput(pitch, Core().focus.pitch);
    return Reported();
}

BOOL QuietGetAltitude(OBJHANDLE, double* altitude) {
    WriteOutput(altitude, Core().focus.altitude);
    return Reported();
}

BOOL QuietGetAirspeedVector(OBJHANDLE, VECTOR3* airspeed) {
    WriteOutput(airspeed, Core().focus.airspeed);
    return Reported();
}

void QuietGetPlanetObliquityMatrix(OBJHANDLE, MATRIX3* obliquity) {
    WriteOutput(obliquity, Core().focus.obliquity);
}

double QuietGetPlanetCurrentRotation(OBJHANDLE) { return Core().focus.planetRotation; }

OBJHANDLE QUIET_THISCALL QuietGetSurfaceRef(const VESSEL*) {
    return Core().focus.noSurfaceRef ? nullptr : Planet();
}

OBJHANDLE QUIET_THISCALL QuietGetEquPos(const VESSEL*, double& longitude, double& latitude,
                                        double& radius) {
    // With writeNothing set the three outputs keep their old values, yet the planet is still
    // returned, so the result does not tell a caller that nothing was written.
    const FocusState& focus = Core().focus;
    WriteOutput(&longitude, focus.longitude);
    WriteOutput(&latitude, focus.latitude);
    WriteOutput(&radius, focus.radius);
    return Planet();
}

void QUIET_THISCALL QuietGetRotationMatrix(const VESSEL*, MATRIX3& rotation) {
    WriteOutput(&rotation, Core().focus.rotation);
}

// The host writes the character width into every display base; it is the
// core's.
void QUIET_THISCALL QuietTitle(const MFD*, HDC dc, const char* title) {
    HostDrawTitle(dc, title, Core().cw);
}

// Takes plain functions only. A pointer to a member function cannot be cast to an object pointer,
// so the host's side of those pairs goes through MemberAddress instead.
template <typename Function>
const void* Address(Function function) {
    return reinterpret_cast<const void*>(function);
}

}  // namespace

// The caller's array must have room for kQuietHostQueries pairs. That constant has to match the
// list: a longer list does not compile, but a shorter one compiles and leaves null pairs at the
// end.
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
