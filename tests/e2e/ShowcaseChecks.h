// What the showcase ascent's transcript must show: the host's Shuttle
// flown by its own autopilot, read from the module's drawn readouts
// (TextOutA lines) frame by frame and held against the flight's own state.
//
// Every frame:
//   the readouts are there; the altitude between the pad's and 400 km, in
//     m or km; the vertical speed under 3 km/s either way.
// The climb:
//   the altitude is the integral of the vertical speed: between frames ten
//     seconds apart, and from the pad to every frame, within 1 % of the
//     climb plus what the readouts' rounding can hide.
// The autopilot's programme:
//   the pitch reads 90.00 until the steering starts, then stays within 3
//     degrees of the autopilot's target (its table, plus the offset for the
//     bank the flight holds) until cut-off, and never moves in a frame by
//     more than the autopilot turns the nose;
//   the target line shows the course the autopilot flies, from lift-off;
//   heads down (40 to 340 s after lift-off) the head bearing is within 2
//     degrees of the vessel's heading, and that heading 40 s after
//     lift-off within 1 degree of the autopilot's azimuth; once rolled
//     upright, the head bearing is within 2 degrees of the heading's
//     opposite;
//   the head bearing moves by at most 2 degrees a frame, folding at 0/360
//     only, but while the orbiter rolls upright.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace showcase {

// The flight's own state, which the transcript does not carry: the
// vessel's heading and bank at each frame, and when the programme's steps
// fall, seconds of the flight.
struct FlightTruth {
    double rate = 0;                    // frames a second
    std::vector<double> heading, bank;  // degrees, by frame
    double liftOff = 0, steeringStart = 0, uprightStart = 0, uprightEnd = 0, cutOff = 0;
};

// The showcase ascent's, from its model.
FlightTruth ShowcaseTruth();

struct Report {
    bool read = false;                // the transcript held frames to check
    std::vector<std::string> faults;  // every fault, in frame order of each check
    std::string summary;              // what the frames showed
};

Report CheckShowcase(std::istream& transcript, const FlightTruth& truth);

// The faults a verdict shows, a line each: the first eight, then
// "and N more" for the rest.
std::vector<std::string> FaultsShown(const Report& report);

}  // namespace showcase
