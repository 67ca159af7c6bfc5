#include "display/RoseGeometry.h"

#include "display/Constants.h"
#include "host/CRuntime.h"

namespace {

const char kLabel60[] = {'6', '0', kDegreeSign};
const char kLabel70[] = {'7', '0', kDegreeSign};
const char kLabel80[] = {'8', '0', kDegreeSign};
constexpr int kLabelLength = 3;
constexpr double kLabelGap = 10.0;

constexpr double kLetterRingGap = 9.0;  // turned letters stand this far outside the outer ring

constexpr int kTurnedLetterCount = 4;
struct TurnedLetter {
    const char* text;
    double turn;  // added to the plot's turn
};
const TurnedLetter kTurnedLetters[kTurnedLetterCount] = {
    {"N", 0.0}, {"E", kHalfPi}, {"S", kPi}, {"W", kThreeHalvesPi}};

RoseText Label(double cx, double cy, double offset, const char* text) {
    return {
        {ToPixel(cx + offset + kLabelGap), ToPixel(cy - offset - kLabelGap)}, text, kLabelLength};
}

RoseText Letter(int x, int y, const char* text) { return {{x, y}, text, 1}; }

// The angles behind the dial.  Each asks what the mode brings to the top
// in a switch with no default, so that a new kind of top stops the build
// here until it says whether its letters turn.
bool LettersTurn(DisplayMode mode) {
    switch (DisplayModeTop(mode)) {
    case PlotTop::HeadBearing:
    case PlotTop::Heading:
        return true;
    case PlotTop::North:
        break;
    }
    return false;
}

double TurnedLetterBearing(int letter, double plotTurn) {
    return plotTurn + kTurnedLetters[letter].turn;
}

// The target line turns with the letters.
double TargetLineBearing(DisplayMode mode, double targetBearing, double plotTurn) {
    return LettersTurn(mode) ? targetBearing + plotTurn : targetBearing;
}

}  // namespace

RoseFrame RoseFrameFor(DWORD width, DWORD height) {
    RoseFrame frame;
    const int cx = static_cast<int>(width / 2);
    const int cy = static_cast<int>(height / 2);
    const double R = static_cast<double>(width < height ? width : height) * 0.9 * 0.5;
    frame.centre = {cx, cy};
    frame.radius = R;

    // The inner rings and the label offsets come from the exact radius, not
    // from the truncated outer ring.
    frame.rings[0] = ToPixel(R);
    frame.rings[1] = ToPixel((R + R) / 3.0);
    frame.rings[2] = ToPixel(R / 3.0);

    const double d = sqrt(2.0) * 0.5 * R;
    frame.labels[0] = Label(cx, cy, d, kLabel60);
    frame.labels[1] = Label(cx, cy, (d + d) / 3.0, kLabel70);
    frame.labels[2] = Label(cx, cy, d / 3.0, kLabel80);
    return frame;
}

RoseDial RoseDialFor(const RoseFrame& frame, DisplayMode mode, double plotTurn,
                     double targetBearing) {
    RoseDial dial;
    const int cx = frame.centre.x;
    const int cy = frame.centre.y;
    const double R = frame.radius;

    if (LettersTurn(mode)) {
        // Each text's reference point lies 5 pixels left of and 9 above the
        // letter's point on the plot.
        const double rho = R + kLetterRingGap;
        for (int i = 0; i < kTurnedLetterCount; ++i) {
            const double bearing = TurnedLetterBearing(i, plotTurn);
            dial.letters[i] =
                Letter(ToPixel(cx - sin(bearing) * rho - 5.0),
                       ToPixel(cy - cos(bearing) * rho - 9.0), kTurnedLetters[i].text);
        }
    } else {
        // East is on the left: the plot is the sky seen looking up.
        dial.letters[0] = Letter(cx - 5, ToPixel(cy - R - 18.0), "N");
        dial.letters[1] = Letter(cx - 5, ToPixel(cy + R), "S");
        dial.letters[2] = Letter(ToPixel(cx - R - 10.0), cy - 9, "E");
        dial.letters[3] = Letter(ToPixel(cx + R + 5.0), cy - 9, "W");
    }

    // The line ends on the outer ring.
    const double alpha = TargetLineBearing(mode, targetBearing, plotTurn);
    dial.targetEnd = {ToPixel(cx - sin(alpha) * R), ToPixel(cy - cos(alpha) * R)};
    return dial;
}
