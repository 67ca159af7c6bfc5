/*
 * Answers host and GDI calls with constants or with copies from one FocusState, which is computed
 * once and never changed. Drawing calls ignore their arguments and report success, and handles are
 * addresses of static objects. Only the memory functions do real work, through malloc and free. No
 * call depends on an earlier one, so the module can be run any number of times without a reset.
 */
#include "hosts/null/NullHost.h"

#include <cmath>
#include <cstdlib>

// The GDI header only declares this type; it is defined here so that objects exist whose addresses
// can serve as handles.
struct HGDIOBJ__ {
    int unused;
};

struct HDC__ {
    int unused;
};

namespace nullhost {
namespace {

double Degrees(double degrees) { return degrees * 3.14159265358979 / 180.0; }

// Matrices are stored row by row, element (i, j) at 3 * i + j. For i = 1, j = 2 this gives
// r.data[5] = a[3] * b[2] + a[4] * b[5] + a[5] * b[8].
MATRIX3 Multiply(const MATRIX3& a, const MATRIX3& b) {
    MATRIX3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.data[3 * i + j] = a.data[3 * i] * b.data[j] + a.data[3 * i + 1] * b.data[3 + j] +
                                a.data[3 * i + 2] * b.data[6 + j];
    return r;
}

// Angles are in radians. Applied to a column vector, a positive angle turns y towards z.
MATRIX3 AboutX(double a) {
    return MATRIX3{{1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a)}};
}
// A positive angle turns z towards x, which is why the minus sign sits in the bottom row here.
MATRIX3 AboutY(double a) {
    return MATRIX3{{std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a)}};
}
// A positive angle turns x towards y.
MATRIX3 AboutZ(double a) {
    return MATRIX3{{std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a), 0, 0, 0, 1}};
}

// A vessel some way up from a pad near 28.5 N, 80.6 W, pitched up well past
// the marker's threshold, over a planet with Earth's tilt.  The attitude is
// a general one: no element of the rotation matrix is 0 or 1.
FocusState MakeFocus() {
    FocusState s;
    s.pitch = Degrees(75.0);
    s.heading = Degrees(30.0);
    s.focusHeading = Degrees(30.0);
    s.altitude = 123456.0;
    s.airspeed = VECTOR3{{152.0, -12.3, 87.5}};
    // Rotations do not commute, so the order matters: on a column vector the turn about y acts
    // first, then x, then z.
    s.rotation = Multiply(Multiply(AboutZ(0.4), AboutX(-1.1)), AboutY(0.7));
    s.obliquity = AboutX(Degrees(23.44));
    s.longitude = Degrees(-80.6);
    s.latitude = Degrees(28.5);
    // Needs the altitude set above: 6371000 + 123456 = 6494456 metres from the planet's centre.
    s.radius = 6.371e6 + s.altitude;
    s.planetRotation = 4.2;
    return s;
}

const FocusState focus = MakeFocus();

// Distinct addresses that stand for the host's object handles.
char focusObjectTag;
// Both GetSurfaceRef and GetEquPos return this address, so the two handles compare equal.
char planetTag;
VESSEL focusVessel;
HDC__ deviceContext;
HGDIOBJ__ defaultPen;
HGDIOBJ__ modulePen;

}  // namespace

const FocusState& Focus() { return focus; }
VESSEL* FocusVessel() { return &focusVessel; }
HDC DeviceContext() { return &deviceContext; }

}  // namespace nullhost

using nullhost::focus;

// ---- memory -------------------------------------------------------------

void* ModuleAllocate(size_t size) { return std::malloc(size); }
// Must stay the partner of the malloc above; a null pointer is accepted and does nothing.
void ModuleFree(void* memory) { std::free(memory); }

// ---- GDI ----------------------------------------------------------------

HPEN CreatePen(int, int, COLORREF) { return &nullhost::modulePen; }
// Nothing is released: each CreatePen returns the same static pen, so deleting it any number of
// times is harmless.
BOOL DeleteObject(HGDIOBJ) { return 1; }
// The answer is the default pen whatever was selected before, so a caller that saves and restores
// the previous pen gets a non-null handle.
HGDIOBJ SelectObject(HDC, HGDIOBJ) { return &nullhost::defaultPen; }
HGDIOBJ GetCurrentObject(HDC, UINT) { return &nullhost::defaultPen; }
BOOL MoveToEx(HDC, int, int, void*) { return 1; }
BOOL LineTo(HDC, int, int) { return 1; }
BOOL AngleArc(HDC, int, int, DWORD, float, float) { return 1; }
BOOL TextOutA(HDC, int, int, const char*, int) { return 1; }
// A fixed previous colour, green in COLORREF's blue-green-red order, whatever was set before.
COLORREF SetTextColor(HDC, COLORREF) { return 0x00ff00; }

// ---- the display base -----------------------------------------------------

MFD::MFD(DWORD w, DWORD h, VESSEL* vessel) : W(w), H(h), cw(8), ch(14), pV(vessel) {
    // No record is kept per display; the pointer only fills its place in the base's layout.
    hostPrivate = nullptr;
}
MFD::~MFD() {}
void MFD::Title(HDC, const char*) const {}

// ---- the host's operations ------------------------------------------------

int oapiRegisterMFDMode(MFDMODESPEC&) { return 1; }
bool oapiUnregisterMFDMode(int) { return true; }
// No box opens and the callback is never called, so text entry goes no further than this call.
void oapiOpenInputBox(char*, InputBoxCallback, char*, int, void*) {}
OBJHANDLE oapiGetFocusObject() { return &nullhost::focusObjectTag; }
VESSEL* oapiGetFocusInterface() { return &nullhost::focusVessel; }

BOOL oapiGetFocusHeading(double* heading) {
    *heading = focus.focusHeading;
    return 1;
}

// The handle is ignored, here and in the queries below, so any vessel gets the focus vessel's
// values.
BOOL oapiGetHeading(OBJHANDLE, double* heading) {
    *heading = focus.heading;
    return 1;
}

BOOL oapiGetPitch(OBJHANDLE, double* pitch) {
    *pitch = focus.pitch;
    return 1;
}

BOOL oapiGetAltitude(OBJHANDLE, double* altitude) {
    *altitude = focus.altitude;
    return 1;
}

BOOL oapiGetAirspeedVector(OBJHANDLE, VECTOR3* airspeed) {
    *airspeed = focus.airspeed;
    return 1;
}

void oapiGetPlanetObliquityMatrix(OBJHANDLE, MATRIX3* obliquity) { *obliquity = focus.obliquity; }
double oapiGetPlanetCurrentRotation(OBJHANDLE) { return focus.planetRotation; }

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wignored-qualifiers"
const OBJHANDLE VESSEL::GetSurfaceRef() const { return &nullhost::planetTag; }
#pragma clang diagnostic pop

OBJHANDLE VESSEL::GetEquPos(double& longitude, double& latitude, double& radius) const {
    longitude = focus.longitude;
    latitude = focus.latitude;
    radius = focus.radius;
    return &nullhost::planetTag;
}

void VESSEL::GetRotationMatrix(MATRIX3& rotation) const { rotation = focus.rotation; }

void InitLib(HINSTANCE) {}

// The module only keeps the number.
int Date2Int(char*) { return 60425; }
