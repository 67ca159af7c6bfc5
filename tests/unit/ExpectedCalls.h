// Calls that the recording host is expected to record, written as the
// lines it records.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace expected {

using Lines = std::vector<std::string>;

// Pieces of a call list joined in order.
inline Lines Join(std::initializer_list<Lines> pieces) {
    Lines all;
    for (const Lines& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

// A point of a call's arguments.
struct Point {
    int x, y;
};

inline std::string MoveTo(Point p) {
    return "MoveToEx(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}
inline std::string LineTo(Point p) {
    return "LineTo(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

// The marker's three strokes, each from the anchor: the bar's two halves,
// then the stem.
inline Lines MarkerStrokes(Point anchor, Point end1, Point end2, Point end3) {
    return {MoveTo(anchor), LineTo(end1),   MoveTo(anchor),
            LineTo(end2),   MoveTo(anchor), LineTo(end3)};
}

// The six queries of one head-bearing computation, in their order.
inline Lines HeadBearingQueries() {
    return {"oapiGetFocusInterface()",
            "focusvessel.GetSurfaceRef()",
            "oapiGetPlanetObliquityMatrix(planet)",
            "focusvessel.GetEquPos()",
            "focusvessel.GetRotationMatrix()",
            "oapiGetPlanetCurrentRotation(planet)"};
}

// The frame of a 256 x 256 rose: rings 115, 76, 38 around (128, 128), each
// started on the +x axis, and the labels off the upper right diagonal.
inline Lines Frame256() {
    return {
        "SelectObject(pen1)",
        "MoveToEx(243,128)",
        "AngleArc(128,128,115,0,360)",
        "MoveToEx(204,128)",
        "AngleArc(128,128,76,0,360)",
        "MoveToEx(166,128)",
        "AngleArc(128,128,38,0,360)",
        R"(TextOutA(219,36,"60\xb0",3))",
        R"(TextOutA(192,63,"70\xb0",3))",
        R"(TextOutA(165,90,"80\xb0",3))",
    };
}

// The readout panel's calls around its seven text lines, which are given
// from the mode line down: each line is drawn right after it is formatted
// and before the next query, and the text turns white after the target.
inline Lines ReadoutCalls(const Lines& texts) {
    return Join({{
                     "SetTextColor(0x00cdcd)",
                     texts.at(0),
                     "oapiGetFocusObject()",
                     "oapiGetPitch(focus)",
                     texts.at(1),
                     "SetTextColor(0xffffff)",
                     texts.at(2),
                 },
                 HeadBearingQueries(),
                 {
                     "oapiGetAltitude(focus)",
                     texts.at(3),
                     "oapiGetAirspeedVector(focus)",
                     texts.at(4),
                     texts.at(5),
                     texts.at(6),
                 }});
}

}  // namespace expected
