#include "bench/dll/QuietHost.h"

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

// The vessel's members as the host's answers give them: the instance comes
// first and is not followed, as every vessel answers as the focus does.
OBJHANDLE QUIET_THISCALL QuietGetSurfaceRef(const VESSEL*) { return CoreAnswers::GetSurfaceRef(); }

OBJHANDLE QUIET_THISCALL QuietGetEquPos(const VESSEL*, double& longitude, double& latitude,
                                        double& radius) {
    return CoreAnswers::GetEquPos(longitude, latitude, radius);
}

void QUIET_THISCALL QuietGetRotationMatrix(const VESSEL*, MATRIX3& rotation) {
    CoreAnswers::GetRotationMatrix(rotation);
}

// The host writes the character width into every display base; it is the
// core's.
void QUIET_THISCALL QuietTitle(const MFD*, HDC dc, const char* title) {
    HostDrawTitle(dc, title, DisplayFontCell().cw);
}

}  // namespace

void QuietHostPairs(ImportRepoint* pairs) {
    const ImportRepoint all[kQuietHostQueries] = {
        {FunctionAddress(&oapiGetFocusObject), FunctionAddress(&CoreAnswers::GetFocusObject)},
        {FunctionAddress(&oapiGetFocusInterface), FunctionAddress(&CoreAnswers::GetFocusInterface)},
        {FunctionAddress(&oapiGetFocusHeading), FunctionAddress(&CoreAnswers::GetFocusHeading)},
        {FunctionAddress(&oapiGetHeading), FunctionAddress(&CoreAnswers::GetHeading)},
        {FunctionAddress(&oapiGetPitch), FunctionAddress(&CoreAnswers::GetPitch)},
        {FunctionAddress(&oapiGetAltitude), FunctionAddress(&CoreAnswers::GetAltitude)},
        {FunctionAddress(&oapiGetAirspeedVector), FunctionAddress(&CoreAnswers::GetAirspeedVector)},
        {FunctionAddress(&oapiGetPlanetObliquityMatrix),
         FunctionAddress(&CoreAnswers::GetPlanetObliquityMatrix)},
        {FunctionAddress(&oapiGetPlanetCurrentRotation),
         FunctionAddress(&CoreAnswers::GetPlanetCurrentRotation)},
        {MemberAddress(&VESSEL::GetSurfaceRef), FunctionAddress(&QuietGetSurfaceRef)},
        {MemberAddress(&VESSEL::GetEquPos), FunctionAddress(&QuietGetEquPos)},
        {MemberAddress(&VESSEL::GetRotationMatrix), FunctionAddress(&QuietGetRotationMatrix)},
        {MemberAddress(&MFD::Title), FunctionAddress(&QuietTitle)},
    };
    for (int i = 0; i < kQuietHostQueries; ++i) pairs[i] = all[i];
}
