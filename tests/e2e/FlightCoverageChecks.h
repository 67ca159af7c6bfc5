// What the coverage flight's transcript must show, so that comparing it
// between the builds compares everything the display can draw: at least a
// number of frames, every display mode, stepped through as the D key steps
// (each change of the mode line the next mode of the module's table) and
// back at the first; the marker drawn and not drawn; head bearings through
// 0/360 and through 180; and altitudes with every SI prefix.  Read from the
// module's drawn lines (TextOutA) and its pens, frame by frame.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace coverage {

struct Report {
    long frames = 0;
    long markerFrames = 0;  // frames in which the marker is drawn
    size_t modes = 0;       // modes the mode line named
    size_t prefixes = 0;    // altitude prefixes drawn
    // What the flight does not show, each a few words ("mode Head Up").
    std::vector<std::string> missing;
    // Mode lines the D key's cycle does not give: a step to a mode that is
    // not the next, a name no mode of the table has; each naming its frame.
    std::vector<std::string> wrong;
};

Report CheckCoverage(std::istream& transcript, long minFrames);

// "N frames, the marker in M, modes K, altitude prefixes P".
std::string Summary(const Report& report);

// "missing: A, B, C", what the flight does not show; empty when it shows
// everything.
std::string MissingLine(const Report& report);

}  // namespace coverage
