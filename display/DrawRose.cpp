/*
 * Draws the rose in two passes: first the fixed frame of rings and labels, then the dial that
 * turns with the plot. The dial is laid out from the frame's centre and radius, so the frame must
 * be computed first.
 */
#include "display/DrawRose.h"

#include "display/PlotTurn.h"
#include "display/RoseGeometry.h"
#include "nav/HeadBearing.h"

namespace {

void DrawRing(HDC hDC, ScreenPoint centre, int radius) {
    // Starting on the +x axis makes AngleArc's connecting segment empty.
    MoveToEx(hDC, PixelSum(centre.x, radius), centre.y, nullptr);
    AngleArc(hDC, centre.x, centre.y, static_cast<DWORD>(radius), 0.0f, 360.0f);
}

// The ring labels are three-character arrays without a NUL, so the stored length has to bound the
// text.
void DrawRoseText(HDC hDC, const RoseText& text) {
    TextOutA(hDC, text.at.x, text.at.y, text.text, text.length);
}

}  // namespace

void DrawRose(HDC hDC, const DisplayView& view) {
    SelectObject(hDC, view.penRose);
    const RoseFrame frame = RoseFrameFor(view.width, view.height);
    for (int radius : frame.rings) DrawRing(hDC, frame.centre, radius);
    for (const RoseText& label : frame.labels) DrawRoseText(hDC, label);

    // Both are asked for in every mode, whichever of them turns the plot.
    double heading = 0.0;
    oapiGetFocusHeading(&heading);
    const double headBearing = ComputeHeadBearing();

    const RoseDial dial = RoseDialFor(frame, view.mode, PlotTurn(view.mode, heading, headBearing),
                                      view.targetBearing);
    for (const RoseText& letter : dial.letters) DrawRoseText(hDC, letter);

    // The target pen is selected only after the rings, which need penRose.
    SelectObject(hDC, view.penTarget);
    MoveToEx(hDC, frame.centre.x, frame.centre.y, nullptr);
    LineTo(hDC, dial.targetEnd.x, dial.targetEnd.y);
}
