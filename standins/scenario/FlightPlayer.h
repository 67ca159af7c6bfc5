// Plays a flight (FlightPlan.h) through the scenario player: loads the
// module, opens the flight's one display (kFlightDisplay) at its size, and
// for every frame plays the commands that are due, sets the vessel's state
// and redraws.  A command that is wrong is named by its line of the flight
// ("! line 12: ..."); the steps the player adds are line 0.
//
// The host's part in this: its flight section of ScenarioHost.h, and
// Verdict for a frame that drew no mode line or altitude.
//
// The manifest's mode and altitude are the ones the module drew: the name
// on the mode line and the altitude readout of the saved frame's redraw,
// read back from its TextOutA calls.
//
// Transcript: the scenario player's lines, and "@ frame N" before each
// frame's redraw, so that a difference between two hosts names its frame.
#pragma once

#include "standins/scenario/FlightPlan.h"
#include "standins/scenario/ScenarioHost.h"
#include "standins/scenario/ScenarioPlayer.h"

// A flight's saved frame is named this and its number in six digits:
// "frame-000042".  A script's own frames have names of their own.
constexpr char kFlightFramePrefix[] = "frame-";

class FlightPlayer {
  public:
    FlightPlayer(ScenarioHost& host, const FlightPlan& plan);

    // Plays the whole flight; saves every frameEvery-th frame from the
    // first (none when 0).  False when a step could not be played.
    bool Play(long frameEvery);

    // The same a step at a time, for a host that shows the flight as it
    // goes: Start, then frames in order (PlayEventsDue jumps ahead without
    // drawing, which changes nothing the display keeps: only commands do),
    // then Finish.
    bool Start();

    // The commands due by the frame's time that have not been played.
    bool PlayEventsDue(long frame);

    // The frame's commands, its state and its redraw; saved when frameEvery
    // is not 0 and divides the frame's number.
    bool PlayFrame(long frame, long frameEvery);

    bool Finish();

    int DeliberateFaults() const;

  private:
    static constexpr int kModeWatch = 0;
    static constexpr int kAltitudeWatch = 1;

    // What the redraw drew after a label, as the watch saw it; "?" and a
    // failed check when it drew no such line.
    const char* Drawn(const char* file, int watch, const char* label, const char* line);

    // A command of the flight's line `number`.
    bool Command(const char* text, int number = 0);

    ScenarioHost& host_;
    const FlightPlan& plan_;
    ScenarioPlayer player_;
    int nextEvent_ = 0;
    // The flight's steps on its display.
    char redraw_[kScenarioNameSize + 8];
    char close_[kScenarioNameSize + 8];
};
