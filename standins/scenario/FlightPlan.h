// A flight: a scenario of timed vessel states and events, played one
// redraw per frame.  The vessel's state between two states given in the
// file is interpolated, and the attitude model turns heading, pitch and
// bank into the rotation matrix the host reports.
//
// A flight file starts with the line "flight"; then, one a line (blank
// lines and lines starting with # are skipped):
//
//   display W H                 the display's size in pixels (default 256 256)
//   rate FPS                    frames a second (default 25)
//   end SECONDS                 the last frame's time (default: the last "at")
//   at T state KEY=VALUE ...    vessel state at T seconds
//   at T key CODE               ConsumeKeyBuffered(CODE)
//   at T button INDEX FLAGS     ConsumeButton(INDEX, FLAGS)
//   at T enter "TEXT"           type TEXT into the input box, press Enter
//   at T escape                 press Esc
//   model ascent                the vessel's states come from the ascent
//                               model (standins/ascent/), not from state
//                               lines: the showcase ascent
//
// State keys: heading, pitch, bank, lon, lat, planetrot (degrees),
// altitude (metres), airspeed=X,Y,Z and vspeed (the Y alone; metres a
// second).  Each key is a track of its own: it holds its first value until
// its first time and its last value after its last time, and between two
// of its times it moves in a straight line; KEY*=VALUE instead grows by a
// constant factor from the key's previous value (both of one sign, not
// zero), which is how a readout passes through the SI prefixes.  The "at"
// times never go back; events at one time happen in file order, before the
// frame of that time is drawn.
//
// The whole file is read and checked before anything plays: a file with a
// fault gets one message naming the file, the line and the field, and
// nothing is drawn.
//
// Plain C runtime only: the stand-in host reads flights too.
#pragma once

#include "host/Orbiter.h"
#include "standins/common/FocusState.h"

constexpr int kFlightKeys = 64;
constexpr int kFlightEvents = 64;
constexpr int kFlightCommandSize = 160;
constexpr int kFlightProblemSize = 320;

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

// An event as a scenario command for the display named "mfd".
struct FlightEvent {
    double time;
    char command[kFlightCommandSize];
};

struct FlightPlan {
    DWORD width, height;
    double rate;
    double end;
    bool modelled;  // the states come from the ascent model
    FlightTrack tracks[kFlightFields];
    FlightEvent events[kFlightEvents];
    int eventCount;
};

// True when text (after comments and blank lines) starts with "flight".
bool IsFlightText(const char* text);

// Reads a whole flight file from text, which it changes.  False with
// "FILE:LINE: FIELD: what is wrong" in problem; plan is then unusable.
bool FlightRead(FlightPlan& plan, char* text, const char* fileName, char* problem,
                size_t problemSize);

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
