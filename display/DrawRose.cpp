#include "display/DrawRose.h"

#include "display/Constants.h"
#include "display/Pixel.h"
#include "display/VantrelMFD.h"
#include "host/CRuntime.h"
#include "nav/HeadBearing.h"

namespace {

const char kLabel60[] = {'6', '0', kDegreeSign};
const char kLabel70[] = {'7', '0', kDegreeSign};
const char kLabel80[] = {'8', '0', kDegreeSign};
constexpr int kLabelLength = 3;
constexpr double kLabelGap = 10.0;
constexpr double kLetterRingGap = 9.0;  // turned letters stand this far outside the outer ring

struct Letter {
    const char* text;
    double turn;  // added to the plot's turn
};
const Letter kTurnedLetters[] = {{"N", 0.0}, {"E", kHalfPi}, {"S", kPi}, {"W", kThreeHalvesPi}};

void DrawRing(HDC hDC, int cx, int cy, int radius) {
    // Starting on the +x axis makes AngleArc's connecting segment empty.
    MoveToEx(hDC, PixelSum(cx, radius), cy, nullptr);
    AngleArc(hDC, cx, cy, static_cast<DWORD>(radius), 0.0f, 360.0f);
}

void DrawLabel(HDC hDC, double cx, double cy, double offset, const char* label) {
    TextOutA(hDC, ToPixel(cx + offset + kLabelGap), ToPixel(cy - offset - kLabelGap), label,
             kLabelLength);
}

void DrawNorthUpLetters(HDC hDC, int cx, int cy, double R) {
    TextOutA(hDC, cx - 5, ToPixel(cy - R - 18.0), "N", 1);
    TextOutA(hDC, cx - 5, ToPixel(cy + R), "S", 1);
    TextOutA(hDC, ToPixel(cx - R - 10.0), cy - 9, "E", 1);
    TextOutA(hDC, ToPixel(cx + R + 5.0), cy - 9, "W", 1);
}

void DrawTurnedLetters(HDC hDC, int cx, int cy, double R, double plotTurn) {
    const double rho = R + kLetterRingGap;
    for (const Letter& letter : kTurnedLetters) {
        const double bearing = plotTurn + letter.turn;
        TextOutA(hDC, ToPixel(cx - sin(bearing) * rho - 5.0),
                 ToPixel(cy - cos(bearing) * rho - 9.0), letter.text, 1);
    }
}

}  // namespace

void DrawRose(HDC hDC, const VantrelMFD& mfd) {
    SelectObject(hDC, mfd.penRose);

    const DWORD w = mfd.Width();
    const DWORD h = mfd.Height();
    const int cx = static_cast<int>(w / 2);
    const int cy = static_cast<int>(h / 2);
    const double R = static_cast<double>(w < h ? w : h) * 0.9 * 0.5;

    DrawRing(hDC, cx, cy, ToPixel(R));
    DrawRing(hDC, cx, cy, ToPixel((R + R) / 3.0));
    DrawRing(hDC, cx, cy, ToPixel(R / 3.0));

    // Each label stands off the point where its ring crosses the diagonal
    // up and to the right.
    const double d = sqrt(2.0) * 0.5 * R;
    DrawLabel(hDC, cx, cy, d, kLabel60);
    DrawLabel(hDC, cx, cy, (d + d) / 3.0, kLabel70);
    DrawLabel(hDC, cx, cy, d / 3.0, kLabel80);

    // Both are asked for in every mode.
    double heading = 0.0;
    oapiGetFocusHeading(&heading);
    const double headingTurn = -heading;
    const double headBearingTurn = -ComputeHeadBearing();

    double plotTurn = 0.0;
    if (mfd.displayMode == HeadUp)
        plotTurn = headBearingTurn;
    else if (mfd.displayMode == HeadingUp)
        plotTurn = headingTurn;

    if (mfd.displayMode == NorthUp)
        DrawNorthUpLetters(hDC, cx, cy, R);
    else
        DrawTurnedLetters(hDC, cx, cy, R, plotTurn);

    SelectObject(hDC, mfd.penTarget);
    MoveToEx(hDC, cx, cy, nullptr);
    const double alpha =
        mfd.displayMode == NorthUp ? mfd.targetBearing : mfd.targetBearing + plotTurn;
    LineTo(hDC, ToPixel(cx - sin(alpha) * R), ToPixel(cy - cos(alpha) * R));
}
