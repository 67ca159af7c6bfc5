#include "display/DrawMarker.h"

#include "display/Constants.h"
#include "display/Pixel.h"
#include "display/VantrelMFD.h"
#include "host/CRuntime.h"
#include "nav/HeadBearing.h"

namespace {

constexpr double kStroke = 15.0;

void Stroke(HDC hDC, int x, int y, double toX, double toY) {
    MoveToEx(hDC, x, y, nullptr);
    LineTo(hDC, ToPixel(toX), ToPixel(toY));
}

}  // namespace

void DrawMarker(HDC hDC, const VantrelMFD& mfd) {
    SelectObject(hDC, mfd.penMarker);

    const OBJHANDLE focus = oapiGetFocusObject();
    double headBearing = ComputeHeadBearing();
    double pitch = 0.0;
    double heading = 0.0;
    oapiGetPitch(focus, &pitch);
    oapiGetHeading(focus, &heading);

    if (mfd.displayMode == HeadUp) {
        heading = heading - headBearing;
        headBearing = headBearing - headBearing;
    } else if (mfd.displayMode == HeadingUp) {
        headBearing = headBearing - heading;
        heading = heading - heading;
    }

    if (!(pitch > kThirdPi)) return;

    // 90 degrees less the pitch, in degrees, times 0.015 W: the scale
    // follows the width alone.
    const DWORD w = mfd.Width();
    const double rho =
        (kHalfPi - pitch) * 360.0 * 0.5 / kPi * static_cast<double>(w) * 0.9 / 30.0 * 0.5;
    const double cx = static_cast<double>(w / 2);
    const double cy = static_cast<double>(mfd.Height() / 2);
    const int x = ToPixel(cx - sin(heading) * rho);
    const int y = ToPixel(cy - cos(heading) * rho);

    const double s = sin(headBearing) * kStroke;
    const double c = cos(headBearing) * kStroke;
    const double ax = x;
    const double ay = y;
    Stroke(hDC, x, y, ax - c, ay + s);  // the bar, toward bearing hb + 90 degrees
    Stroke(hDC, x, y, ax + c, ay - s);  // and toward hb - 90 degrees
    const double t = headBearing + kHalfPi;
    Stroke(hDC, x, y, cos(t) * kStroke + ax, ay - sin(t) * kStroke);  // the stem, toward hb
}
