// The flights a host plays without a flight file: the default ascent, and a
// single state given as KEY=VALUE words (a command line).
#pragma once

#include "host/Orbiter.h"

// The flight file of the default ascent (FlightPlan.h describes the form).
const char* BuiltinAscentText();

// A flight of one frame at time 0 from words such as "pitch=75",
// "heading=30", "mode=head-up", "target=45": the state keys of a flight
// file, plus mode (north-up, head-up, heading-up: the D presses before the
// frame) and target (the entry typed before the frame).  Writes the flight
// file into out; false with what is wrong in problem.
bool StateFlightText(int count, const char* const* words, char* out, size_t size, char* problem,
                     size_t problemSize);
