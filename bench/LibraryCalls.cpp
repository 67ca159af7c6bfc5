#include "bench/LibraryCalls.h"

#include <benchmark/benchmark.h>

#include "display/Constants.h"
#include "display/DrawReadouts.h"
#include "display/TextLine.h"
#include "host/CRuntime.h"
#include "nav/HeadBearing.h"
#include "hosts/null/NullHost.h"

namespace {

template <typename T>
void Keep(T value) {
    benchmark::DoNotOptimize(value);
}

void KeepSineAndCosine(double angle) {
    Keep(sin(angle));
    Keep(cos(angle));
}

void Print(char (&buffer)[kLineBufferSize], const char* format, double value) {
    VANTREL_SNPRINTF(buffer, kLineBufferSize, format, value);
    buffer[kLineBufferSize - 1] = '\0';
    Keep(strlen(buffer));
}

void Print(char (&buffer)[kLineBufferSize], const char* format, double value, char prefix) {
    VANTREL_SNPRINTF(buffer, kLineBufferSize, format, value,
                     static_cast<int>(static_cast<unsigned char>(prefix)));
    buffer[kLineBufferSize - 1] = '\0';
    Keep(strlen(buffer));
}

}  // namespace

RedrawCalls RedrawCallsFor(const VantrelMFD& mfd) {
    const nullhost::FocusState& focus = nullhost::Focus();
    const double headBearing = ComputeHeadBearing();
    RedrawCalls calls;

    // The bearing's arc tangent sees the horizontal head vector; its length
    // does not change the path through atan2, only its direction does.
    calls.bearing = {focus.planetRotation + focus.longitude, focus.latitude, sin(headBearing),
                     cos(headBearing)};

    double plotTurn = 0.0;
    if (mfd.displayMode == HeadUp) plotTurn = -headBearing;
    if (mfd.displayMode == HeadingUp) plotTurn = -focus.focusHeading;
    calls.rose.turnedLetters = mfd.displayMode != NorthUp;
    calls.rose.letters[0] = plotTurn;
    calls.rose.letters[1] = plotTurn + kHalfPi;
    calls.rose.letters[2] = plotTurn + kPi;
    calls.rose.letters[3] = plotTurn + kThreeHalvesPi;
    calls.rose.target =
        mfd.displayMode == NorthUp ? mfd.targetBearing : mfd.targetBearing + plotTurn;

    double heading = focus.heading;
    double markerBearing = headBearing;
    if (mfd.displayMode == HeadUp) {
        heading = heading - markerBearing;
        markerBearing = 0.0;
    } else if (mfd.displayMode == HeadingUp) {
        markerBearing = markerBearing - heading;
        heading = 0.0;
    }
    calls.marker = {heading, markerBearing, markerBearing + kHalfPi};

    const double head = FoldBearingDegrees(RadiansToDegrees(headBearing));
    calls.panel.modeName = DisplayModeName(mfd.displayMode);
    calls.panel.target = RadiansToDegrees(mfd.targetBearing);
    calls.panel.pitch = focus.pitch * kDegreesPerRadian;
    calls.panel.head = head;
    calls.panel.foot = FoldBearingDegrees(head - 180.0);
    // The null host's 123456 m show in kilometres, its -12.3 m/s unscaled.
    calls.panel.altitude = focus.altitude / 1000.0;
    calls.panel.altitudePrefix = 'k';
    calls.panel.speed = focus.airspeed.y;
    calls.panel.speedPrefix = ' ';
    return calls;
}

void CallForBearing(const BearingCalls& calls, double jitter) {
    KeepSineAndCosine(calls.turn + jitter);
    KeepSineAndCosine(calls.latitude + jitter);
    Keep(atan2(calls.east + jitter, calls.north + jitter));
}

void CallForRose(const RoseCalls& calls, double jitter) {
    if (calls.turnedLetters)
        for (double letter : calls.letters) KeepSineAndCosine(letter + jitter);
    KeepSineAndCosine(calls.target + jitter);
}

void CallForMarker(const MarkerCalls& calls, double jitter) {
    KeepSineAndCosine(calls.heading + jitter);
    KeepSineAndCosine(calls.headBearing + jitter);
    KeepSineAndCosine(calls.stem + jitter);
}

void CallForPanel(const PanelCalls& calls, double jitter) {
    char buffer[kLineBufferSize];
    strncpy(buffer, "Mode: ", kLineBufferSize - 1);
    buffer[kLineBufferSize - 1] = '\0';
    strncat(buffer, calls.modeName, kLineBufferSize - 1 - strlen(buffer));
    Keep(strlen(buffer));

    Print(buffer, "Target:   %.2lf", calls.target + jitter);
    Print(buffer, "Pitch:    %.2lf", calls.pitch + jitter);
    Print(buffer, "Head-Brg: %.2lf", calls.head + jitter);
    Print(buffer, "Foot-Brg: %.2lf", calls.foot + jitter);
    Print(buffer, "Altitude: %.2lf%cm", calls.altitude + jitter, calls.altitudePrefix);
    Print(buffer, "V. Speed: %.2lf%cm/s", calls.speed + jitter, calls.speedPrefix);
}
