// The flights a host plays without a flight file: the built-in flights, and
// a single state given as KEY=VALUE words (a command line).
#pragma once

#include "host/Orbiter.h"
#include "standins/scenario/FlightPlan.h"

// The built-in flights, by name (FlightPlan.h describes their form):
//   coverage  what the tests fly: 420 s through every SI prefix of the
//             readouts, both folds of the bearings and every mode, in a
//             closing coast that no vessel flies; the hosts' default
//   showcase  the host's Shuttle from pad 39B into orbit, flown by its own
//             ascent autopilot, from the ascent model: what the pictures
//             and the preview page show a pilot
// The text, or null for a name that is neither.
const char* BuiltinFlightText(const char* name);
// "the coverage flight", "the showcase ascent": for messages.
const char* BuiltinFlightTitle(const char* name);
constexpr char kDefaultBuiltinFlight[] = "coverage";
// What the hosts' --flight option takes, from the table of flights: in
// words ("coverage or showcase") and in a usage line ("coverage|showcase").
void BuiltinFlightNames(char* out, size_t size);
void BuiltinFlightChoices(char* out, size_t size);

// A flight of one frame at time 0 from words such as "pitch=75",
// "heading=30", "mode=head-up", "target=45": the state keys of a flight
// file, plus mode (north-up, head-up, heading-up: the D presses before the
// frame) and target (the entry typed before the frame).  Built into plan
// as data; false with what is wrong in problem ("the command line: ...").
bool StateFlight(int count, const char* const* words, FlightPlan& plan, char* problem,
                 size_t problemSize);
