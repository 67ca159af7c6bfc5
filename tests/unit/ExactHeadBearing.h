// Scripting the focus vessel so that ComputeHeadBearing() returns a chosen
// double bit for bit.  The drawing steps' pixels depend on the exact value,
// so "close to 10 degrees" is not good enough for them.
#pragma once

#include <cmath>

#include "nav/HeadBearing.h"
#include "standins/recording/RecordingHost.h"

namespace exact {

// The unturned planet at longitude and latitude zero, where north is global
// +y and east is global +z, with the head vector (0, north, east).
inline HeadingInputs Attitude(double north, double east) {
    HeadingInputs in = {};
    in.rotation = MATRIX3{{1, 0, 0, 0, north, 0, 0, east, 1}};
    in.obliquity = MATRIX3{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    return in;
}

// The same bearing, bit for bit, or both not a number.
inline bool SameBearing(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Starts from (cos b, sin b) and nudges the east component one ulp at a time
// until the computation lands on `bearing` exactly; a NaN bearing comes from
// a head vector of NaNs.  Returns false if no nudge within reach does; the
// caller asserts it.
inline bool ScriptHeadBearing(recording::FocusState& state, double bearing) {
    if (std::isnan(bearing)) {
        const HeadingInputs in = Attitude(NAN, NAN);
        state.rotation = in.rotation;
        state.obliquity = in.obliquity;
        state.longitude = state.latitude = state.planetRotation = 0.0;
        return std::isnan(HeadBearingFrom(in));
    }
    const double north = std::cos(bearing);
    double up = std::sin(bearing);
    double down = up;
    for (int step = 0; step < 256; ++step) {
        for (double east : {up, down}) {
            const HeadingInputs in = Attitude(north, east);
            if (HeadBearingFrom(in) == bearing) {
                state.rotation = in.rotation;
                state.obliquity = in.obliquity;
                state.longitude = state.latitude = state.planetRotation = 0.0;
                return true;
            }
        }
        up = std::nextafter(up, HUGE_VAL);
        down = std::nextafter(down, -HUGE_VAL);
    }
    return false;
}

}  // namespace exact
