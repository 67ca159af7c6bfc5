// A flight: a scenario of timed vessel states and scenario commands,
// played one redraw per frame.  The vessel's state between two states
// given in the file is interpolated, and the attitude model turns heading,
// pitch and bank into the rotation matrix the host reports.
//
// A flight file starts with the line "flight"; then, one a line (blank
// lines and lines starting with # are skipped):
//
//   display W H                 the display's size in pixels (default 256 256)
//   rate FPS                    frames a second (default 25)
//   end SECONDS                 the last frame's time (default: the last "at")
//   at T state KEY=VALUE ...    vessel state at T seconds
//   at T COMMAND ...            any scenario command (ScenarioPlayer.h) at T
//                               seconds: key 0x14, button 1 1, enter "45",
//                               escape, click, expect ...
//   model ascent                the vessel's states come from the ascent
//                               model (standins/ascent/), not from state
//                               lines: the showcase ascent
//
// A flight has one display, kFlightDisplay: a command that names a display
// (CommandWords::OnDisplay) names none in a flight, and the reader puts
// the flight's in ("at 3 key 0x14" plays "key mfd 0x14").  A command's
// words are counted against the command table as the flight is read; what
// they say is checked when it plays, as in a script.
//
// State keys: heading, pitch, bank, lon, lat, planetrot (degrees),
// altitude (metres), airspeed=X,Y,Z and vspeed (the Y alone; metres a
// second).  Each key is a track of its own: it holds its first value until
// its first time and its last value after its last time, and between two
// of its times it moves in a straight line; KEY*=VALUE instead grows by a
// constant factor from the key's previous value (both of one sign, not
// zero), which is how a readout passes through the SI prefixes.  The "at"
// times never go back; commands at one time play in file order, before
// the frame of that time is drawn.
//
// The whole file is read and checked before anything plays: a file with a
// fault gets one message naming the file, the line and the field, and
// nothing is drawn.  A flight is also built as data (FlightBegin,
// FlightAddState, FlightAddCommand): the built-in flights' KEY=VALUE form.
//
// Plain C runtime only: the stand-in host reads flights too.
#pragma once

#include "host/Orbiter.h"
#include "standins/common/FocusState.h"

constexpr int kFlightKeys = 64;
constexpr int kFlightEvents = 64;
// The text of all of a flight's commands.
constexpr int kFlightCommandText = 16 * 1024;
constexpr int kFlightProblemSize = 320;

// The name of a flight's one display.
constexpr char kFlightDisplay[] = "mfd";

enum FlightField {
    kFlightHeading,
    kFlightPitch,
    kFlightBank,
    kFlightLongitude,
    kFlightLatitude,
    kFlightPlanetRotation,
    kFlightAltitude,
    kFlightAirspeedX,
    kFlightAirspeedY,
    kFlightAirspeedZ,
    kFlightFields
};

struct FlightKey {
    double time;
    double value;
    bool geometric;  // grows by a constant factor from the key before
};

struct FlightTrack {
    FlightKey keys[kFlightKeys];
    int count;
};

// A scenario command at a time, its display named: the flight's line
// `line` (0 for a flight built as data).
struct FlightEvent {
    double time;
    int line;
    int text;  // where its command starts in the plan's commandText
};

struct FlightPlan {
    DWORD width, height;
    double rate;
    double end;
    bool modelled;  // the states come from the ascent model
    FlightTrack tracks[kFlightFields];
    FlightEvent events[kFlightEvents];
    int eventCount;
    char commandText[kFlightCommandText];
    int commandTextUsed;
};

// The command of event i, as the player plays it.
const char* FlightEventCommand(const FlightPlan& plan, int i);

// True when text (after comments and blank lines) starts with "flight".
bool IsFlightText(const char* text);

// Reads a whole flight file from text, which it changes.  False with
// "FILE:LINE: FIELD: what is wrong" in problem; plan is then unusable.
bool FlightRead(FlightPlan& plan, char* text, const char* fileName, char* problem,
                size_t problemSize);

// A flight built as data, as a file would give it.  Each returns false
// with "FIELD: what is wrong" in problem.
// An empty flight: the default size and rate, no states, no commands, and
// no end (the last time given, when FlightEnd makes it whole).
void FlightBegin(FlightPlan& plan);
// A state word (KEY=VALUE or KEY*=VALUE) at time t, which it changes.
bool FlightAddState(FlightPlan& plan, double t, char* word, char* problem, size_t problemSize);
// A scenario command at time t as a flight line gives it (no display
// named), from the flight's line `line`.
bool FlightAddCommand(FlightPlan& plan, double t, int line, const char* command, char* problem,
                      size_t problemSize);
// What holds of the whole flight: its end, its number of frames.
bool FlightEnd(FlightPlan& plan, char* problem, size_t problemSize);

// Frames 0 .. count - 1 at times index / rate.
long FlightFrameCount(const FlightPlan& plan);
double FlightFrameTime(const FlightPlan& plan, long index);

// What the host reports at time t: every field interpolated, the heading
// brought into 0 .. 360 degrees, the angles in radians, the rotation matrix
// from the attitude model over a planet whose obliquity is the identity.
FocusState FlightStateAt(const FlightPlan& plan, double t);

// One field's track at time t, in the file's units (the heading as given,
// not brought into 0 .. 360); a modelled flight's field as the model gives
// it.
double FlightTrackValue(const FlightPlan& plan, FlightField field, double t);

// "WxH", each 1 to 4096: the --size option of the hosts.
bool FlightParseSize(const char* text, DWORD* width, DWORD* height);
