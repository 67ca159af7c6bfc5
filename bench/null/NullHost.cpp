/*
 * Answers the calls a module makes to its host and to GDI without simulating or drawing anything.
 * One vessel state is computed during static initialization, and the vessel and planet queries
 * forward to the shared HostAnswers template, which reads that state through NullFocus. Drawing
 * calls touch no state and return constants, so no call changes what a later query sees. Only the
 * memory functions do real work, passing straight to the C heap.
 */
#include "bench/null/NullHost.h"

#include <cmath>
#include <cstdlib>

#include "standins/common/HostAnswers.h"
#include "standins/common/HostColours.h"
#include "standins/common/HostDate.h"
#include "standins/common/HostObjects.h"
#include "standins/scenario/AttitudeModel.h"

// Completed here only so that objects of the type can exist and have addresses; the member is
// never read.
struct HGDIOBJ__ {
    int unused;
};

struct HDC__ {
    int unused;
};

namespace nullhost {
namespace {

double Degrees(double degrees) { return degrees * kHostRadiansPerDegree; }

// A vessel some way up from a pad near 28.5 N, 80.6 W, pitched up well past
// the marker's threshold and banked a little, over a planet with Earth's
// tilt: the host's attitude model gives a rotation matrix with no element
// 0 or 1.
FocusState MakeFocus() {
    const double tilt = Degrees(23.44);
    SurfacePlace place;
    // A rotation about the x axis by the tilt, nine elements in a row: the cosine is about 0.917
    // and the sine about 0.398.
    place.obliquity =
        MATRIX3{{1, 0, 0, 0, std::cos(tilt), -std::sin(tilt), 0, std::sin(tilt), std::cos(tilt)}};
    place.planetRotation = 4.2;
    place.longitude = Degrees(-80.6);
    place.latitude = Degrees(28.5);
    const Attitude attitude = {Degrees(30.0), Degrees(75.0), Degrees(5.0)};

    FocusState s;
    s.pitch = attitude.pitch;
    s.heading = attitude.heading;
    s.focusHeading = attitude.heading;
    s.altitude = 123456.0;
    s.airspeed = VECTOR3{{152.0, -12.3, 87.5}};
    // Built from the same place and attitude as the fields around it, so the matrix agrees with
    // the pitch, heading, longitude and latitude reported separately. The third attitude angle has
    // no field here and shows only through this matrix.
    s.rotation = RotationMatrixFor(place, attitude);
    s.obliquity = place.obliquity;
    s.longitude = place.longitude;
    s.latitude = place.latitude;
    // Distance from the planet's centre, in metres: 6371000 + 123456 = 6494456. It must follow the
    // altitude assignment.
    s.radius = 6.371e6 + s.altitude;
    s.planetRotation = place.planetRotation;
    return s;
}

// Filled in before main runs; a static initializer in another source file must not rely on it
// being ready.
const FocusState focus = MakeFocus();

// The host's answers from that state.
struct NullFocus {
    static const FocusState& Focus() { return focus; }
};
using Answers = HostAnswers<NullFocus>;

HDC__ deviceContext;
HGDIOBJ__ defaultPen;
HGDIOBJ__ modulePen;

}  // namespace

const FocusState& Focus() { return focus; }
// The leading :: is needed: without it the name finds this function itself and the call recurses
// forever.
VESSEL* FocusVessel() { return ::FocusVessel(); }
HDC DeviceContext() { return &deviceContext; }

}  // namespace nullhost

using nullhost::Answers;

// ---- memory -------------------------------------------------------------

void* ModuleAllocate(size_t size) { return std::malloc(size); }
void ModuleFree(void* memory) { std::free(memory); }

// ---- GDI ----------------------------------------------------------------

HPEN CreatePen(int, int, COLORREF) { return &nullhost::modulePen; }
// The pens are static objects, so there is nothing to free, and the one handle from CreatePen may
// be deleted any number of times.
BOOL DeleteObject(HGDIOBJ) { return 1; }
// Reports the default pen as the previous object whatever was selected before, so a caller that
// saves and restores gets a valid non-null handle.
HGDIOBJ SelectObject(HDC, HGDIOBJ) { return &nullhost::defaultPen; }
HGDIOBJ GetCurrentObject(HDC, UINT) { return &nullhost::defaultPen; }
BOOL MoveToEx(HDC, int, int, void*) { return 1; }
BOOL LineTo(HDC, int, int) { return 1; }
BOOL AngleArc(HDC, int, int, DWORD, float, float) { return 1; }
BOOL TextOutA(HDC, int, int, const char*, int) { return 1; }
COLORREF SetTextColor(HDC, COLORREF) { return kHostDisplayGreen; }

// ---- the display base -----------------------------------------------------

MFD::MFD(DWORD w, DWORD h, VESSEL* vessel) : W(w), H(h), cw(8), ch(14), pV(vessel) {
    hostPrivate = nullptr;
}
MFD::~MFD() {}
void MFD::Title(HDC, const char*) const {}

// ---- the host's operations ------------------------------------------------

int oapiRegisterMFDMode(MFDMODESPEC&) { return 1; }
bool oapiUnregisterMFDMode(int) { return true; }
// Returns without ever invoking the callback, so no text is entered.
void oapiOpenInputBox(char*, InputBoxCallback, char*, int, void*) {}
OBJHANDLE oapiGetFocusObject() { return Answers::GetFocusObject(); }
VESSEL* oapiGetFocusInterface() { return Answers::GetFocusInterface(); }
BOOL oapiGetFocusHeading(double* heading) { return Answers::GetFocusHeading(heading); }
BOOL oapiGetHeading(OBJHANDLE vessel, double* heading) {
    return Answers::GetHeading(vessel, heading);
}
BOOL oapiGetPitch(OBJHANDLE vessel, double* pitch) { return Answers::GetPitch(vessel, pitch); }
BOOL oapiGetAltitude(OBJHANDLE vessel, double* altitude) {
    return Answers::GetAltitude(vessel, altitude);
}
BOOL oapiGetAirspeedVector(OBJHANDLE vessel, VECTOR3* airspeed) {
    return Answers::GetAirspeedVector(vessel, airspeed);
}
void oapiGetPlanetObliquityMatrix(OBJHANDLE planet, MATRIX3* obliquity) {
    Answers::GetPlanetObliquityMatrix(planet, obliquity);
}
double oapiGetPlanetCurrentRotation(OBJHANDLE planet) {
    return Answers::GetPlanetCurrentRotation(planet);
}

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wignored-qualifiers"
// The const has no effect on a returned handle, but the definition must repeat the class
// declaration's return type, hence the warning switched off around this line alone.
const OBJHANDLE VESSEL::GetSurfaceRef() const { return Answers::GetSurfaceRef(); }
#pragma clang diagnostic pop

OBJHANDLE VESSEL::GetEquPos(double& longitude, double& latitude, double& radius) const {
    return Answers::GetEquPos(longitude, latitude, radius);
}

void VESSEL::GetRotationMatrix(MATRIX3& rotation) const { Answers::GetRotationMatrix(rotation); }

void InitLib(HINSTANCE) {}

int Date2Int(char* date) { return HostDateNumber(date); }
