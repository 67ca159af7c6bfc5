#include "display/MarkerGeometry.h"

#include "display/Constants.h"
#include "host/CRuntime.h"

namespace {

constexpr double kStroke = 15.0;

// The screen angle whose cosine and sine give the stem's direction: a
// quarter turn on from the head bearing.
double StemAngle(double headBearing) { return headBearing + kHalfPi; }

}  // namespace

MarkerAngles MarkerAnglesFor(DisplayMode mode, double heading, double headBearing) {
    // The angle the mode brings to the top becomes x - x, not 0.0: the same
    // zero for every finite angle, but NaN when the host reports a NaN or an
    // infinite one.  Such a value then spoils the whole mark instead of
    // leaving part of it looking sound (an upright stem, or an anchor
    // straight above the centre).
    switch (DisplayModeTop(mode)) {
    case PlotTop::HeadBearing:
        heading = heading - headBearing;
        headBearing = headBearing - headBearing;
        break;
    case PlotTop::Heading:
        headBearing = headBearing - heading;
        heading = heading - heading;
        break;
    case PlotTop::North:
        break;
    }
    return {heading, headBearing};
}

bool MarkerShown(double pitch) { return pitch > kThirdPi; }

MarkerStrokes MarkerStrokesFor(DWORD width, DWORD height, double pitch,
                               const MarkerAngles& angles) {
    // 90 degrees less the pitch, in degrees, times 0.015 W: the scale
    // follows the width alone, so on a display wider than tall the mark at
    // 60 degrees lies outside the outer ring.
    const double rho =
        RadiansToDegrees(kHalfPi - pitch) * static_cast<double>(width) * 0.9 / 30.0 * 0.5;
    const double cx = static_cast<double>(width / 2);
    const double cy = static_cast<double>(height / 2);

    MarkerStrokes mark;
    mark.anchor = {ToPixel(cx - sin(angles.heading) * rho),
                   ToPixel(cy - cos(angles.heading) * rho)};

    const double x = mark.anchor.x;
    const double y = mark.anchor.y;
    const double s = sin(angles.headBearing) * kStroke;
    const double c = cos(angles.headBearing) * kStroke;
    const double t = StemAngle(angles.headBearing);
    mark.ends[0] = {ToPixel(x - c), ToPixel(y + s)};  // toward bearing hb + 90 degrees
    mark.ends[1] = {ToPixel(x + c), ToPixel(y - s)};  // toward hb - 90 degrees
    mark.ends[2] = {ToPixel(cos(t) * kStroke + x), ToPixel(y - sin(t) * kStroke)};  // toward hb
    return mark;
}
