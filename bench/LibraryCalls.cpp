/*
 * Gathers the arguments of a redraw's library calls once, then makes those calls on demand without
 * drawing. RedrawCallsFor reads the null host and passes the view through the display's own
 * geometry and formatting helpers; the CallFor functions take the stored numbers, add the jitter
 * and send the results to Keep. Only the second half belongs in a timed loop.
 */
#include "bench/LibraryCalls.h"

#include <benchmark/benchmark.h>

#include "display/Constants.h"
#include "display/FormatWithPrefix.h"
#include "display/MarkerGeometry.h"
#include "display/PlotTurn.h"
#include "display/ReadoutDegrees.h"
#include "display/RoseGeometry.h"
#include "display/TextLine.h"
#include "host/CRuntime.h"
#include "hosts/null/NullHost.h"
#include "nav/HeadBearing.h"

namespace {

// DoNotOptimize makes the compiler treat the value as used; without it a call whose result nobody
// reads could be removed and the floor would come out too low.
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
    // Ends the text whatever the print left there, so strlen stops inside the buffer even when the
    // output was cut.
    buffer[kLineBufferSize - 1] = '\0';
    Keep(strlen(buffer));
}

void Print(char (&buffer)[kLineBufferSize], const char* format, double value, char prefix) {
    // The %c conversion takes an int. Going through unsigned char first keeps a prefix above 127
    // from turning negative where char is signed.
    VANTREL_SNPRINTF(buffer, kLineBufferSize, format, value,
                     static_cast<int>(static_cast<unsigned char>(prefix)));
    buffer[kLineBufferSize - 1] = '\0';
    Keep(strlen(buffer));
}

}  // namespace

// Everything comes from one reading of the focus and one head bearing, so the four groups describe
// the same moment. The mode name is kept as a pointer, so its text must outlive the returned
// struct.
RedrawCalls RedrawCallsFor(const DisplayView& view) {
    const nullhost::FocusState& focus = nullhost::Focus();
    const double headBearing = ComputeHeadBearing();
    RedrawCalls calls;

    // The bearing's arc tangent sees the horizontal head vector; its length
    // does not change the path through atan2, only its direction does.
    calls.bearing = {focus.planetRotation + focus.longitude, focus.latitude, sin(headBearing),
                     cos(headBearing)};

    const double plotTurn = PlotTurn(view.mode, focus.focusHeading, headBearing);
    calls.rose.turnedLetters = LettersTurn(view.mode);
    // The letters are filled in whatever the mode, and turnedLetters decides later whether they
    // are used. The array holds four, which kTurnedLetterCount must not exceed.
    for (int letter = 0; letter < kTurnedLetterCount; ++letter)
        calls.rose.letters[letter] = TurnedLetterBearing(letter, plotTurn);
    calls.rose.target = TargetLineBearing(view.mode, view.targetBearing, plotTurn);

    const MarkerAngles marker = MarkerAnglesFor(view.mode, focus.heading, headBearing);
    calls.marker = {marker.heading, marker.headBearing, StemAngle(marker.headBearing)};

    const HeadAndFoot bearings = HeadAndFootDegrees(headBearing);
    const PrefixedValue altitude = ScaleToPrefix(focus.altitude);
    const PrefixedValue speed = ScaleToPrefix(focus.airspeed.y);
    calls.panel.modeName = DisplayModeName(view.mode);
    calls.panel.target = RadiansToDegrees(view.targetBearing);
    calls.panel.pitch = PitchDegrees(focus.pitch);
    calls.panel.head = bearings.head;
    calls.panel.foot = bearings.foot;
    calls.panel.altitude = altitude.value;
    calls.panel.altitudePrefix = altitude.prefix;
    calls.panel.speed = speed.value;
    calls.panel.speedPrefix = speed.prefix;
    return calls;
}

void CallForBearing(const BearingCalls& calls, double jitter) {
    KeepSineAndCosine(calls.turn + jitter);
    KeepSineAndCosine(calls.latitude + jitter);
    // East and north hold the sine and cosine of the bearing, so this gives the bearing back: for
    // a quarter turn they are 1 and 0, and the result is about 1.571.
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
    // strncpy fills the bytes after "Mode: " with zeros but stops one short of the end, so the
    // last byte is set by hand.
    buffer[kLineBufferSize - 1] = '\0';
    // strncat writes its terminator beyond the count it is given, hence the extra 1 taken off.
    // After the six characters of "Mode: " it may add kLineBufferSize - 7 more.
    strncat(buffer, calls.modeName, kLineBufferSize - 1 - strlen(buffer));
    Keep(strlen(buffer));

    Print(buffer, "Target:   %.2lf", calls.target + jitter);
    Print(buffer, "Pitch:    %.2lf", calls.pitch + jitter);
    Print(buffer, "Head-Brg: %.2lf", calls.head + jitter);
    Print(buffer, "Foot-Brg: %.2lf", calls.foot + jitter);
    Print(buffer, "Altitude: %.2lf%cm", calls.altitude + jitter, calls.altitudePrefix);
    Print(buffer, "V. Speed: %.2lf%cm/s", calls.speed + jitter, calls.speedPrefix);
}
