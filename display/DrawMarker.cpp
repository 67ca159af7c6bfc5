/*
 * Reads the focus vessel's pitch, heading and head bearing and strokes the resulting mark as three
 * lines from one anchor.
 */
#include "display/DrawMarker.h"

#include "display/MarkerGeometry.h"
#include "nav/HeadBearing.h"

void DrawMarker(HDC hDC, const DisplayView& view) {
    SelectObject(hDC, view.penMarker);

    const OBJHANDLE focus = oapiGetFocusObject();
    const double headBearing = ComputeHeadBearing();
    double pitch = 0.0;
    double heading = 0.0;
    oapiGetPitch(focus, &pitch);
    oapiGetHeading(focus, &heading);

    // The pen is selected before this test, so penMarker stays selected even when nothing is
    // drawn.
    if (!MarkerShown(pitch)) return;
    const MarkerStrokes mark = MarkerStrokesFor(view.width, view.height, pitch,
                                                MarkerAnglesFor(view.mode, heading, headBearing));
    for (const ScreenPoint& end : mark.ends) {
        MoveToEx(hDC, mark.anchor.x, mark.anchor.y, nullptr);
        LineTo(hDC, end.x, end.y);
    }
}
