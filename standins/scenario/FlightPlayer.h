// Plays a flight (FlightPlan.h) through the scenario player: loads the
// module, opens one display "mfd" of the flight's size, and for every frame
// plays the events that are due, sets the vessel's state and redraws.
//
// Besides what the scenario player needs, the host provides:
//   void FrameSaved(const char* file, double time, const char* mode,
//                   double pitchDegrees, const char* altitude)
//                                          after SaveFrame: a manifest line
//   void Progress(long done, long total)   after every frame
//   void Verdict(bool ok, const char* what)  a check; false fails the run
//
// The manifest's mode and altitude are the ones the module drew: the name
// on the mode line and the altitude readout of the saved frame's redraw,
// read back from its TextOutA calls.
//
// Transcript: the scenario player's lines, and "@ frame N" before each
// frame's redraw, so that a difference between two hosts names its frame.
#pragma once

#include "display/DisplayMode.h"
#include "display/ReadoutLabels.h"
#include "standins/common/GdiCalls.h"
#include "standins/scenario/AttitudeModel.h"
#include "standins/scenario/FlightPlan.h"
#include "standins/scenario/ScenarioPlayer.h"

template <class Host>
class FlightPlayer {
  public:
    FlightPlayer(Host& host, const FlightPlan& plan)
        : host_(host), plan_(plan), player_(host), commands_(0) {}

    // Plays the whole flight; saves every frameEvery-th frame from the
    // first (none when 0).  False when a step could not be played.
    bool Play(long frameEvery) {
        if (!Start()) return false;
        const long frames = FlightFrameCount(plan_);
        for (long frame = 0; frame < frames; ++frame)
            if (!PlayFrame(frame, frameEvery)) return false;
        return Finish();
    }

    // The same a step at a time, for a host that shows the flight as it
    // goes: Start, then frames in order (PlayEventsDue jumps ahead without
    // drawing, which changes nothing the display keeps: only events do),
    // then Finish.
    bool Start() {
        nextEvent_ = 0;
        char command[kScenarioLineSize];
        if (!Command("load")) return false;
        CallTextFormat(command, sizeof command, "open mfd %lu %lu",
                       static_cast<unsigned long>(plan_.width),
                       static_cast<unsigned long>(plan_.height));
        return Command(command);
    }

    // The events due by the frame's time that have not been played.
    bool PlayEventsDue(long frame) {
        const double t = FlightFrameTime(plan_, frame);
        for (; nextEvent_ < plan_.eventCount && plan_.events[nextEvent_].time <= t; ++nextEvent_)
            if (!Command(plan_.events[nextEvent_].command)) return false;
        return true;
    }

    // The frame's events, its state and its redraw; saved when frameEvery
    // is not 0 and divides the frame's number.
    bool PlayFrame(long frame, long frameEvery) {
        if (!PlayEventsDue(frame)) return false;
        const double t = FlightFrameTime(plan_, frame);
        const FocusState state = FlightStateAt(plan_, t);
        player_.SetFocus(state);
        ScenarioWrite(host_, "@ frame %ld", frame);
        const bool saved = frameEvery > 0 && frame % frameEvery == 0;
        if (saved) {
            WatchDrawnText(kModeLinePrefix, kModeWatch);
            WatchDrawnText(kAltitudeLabel, kAltitudeWatch);
        }
        if (!Command("redraw mfd")) return false;
        if (saved) {
            char file[32];
            CallTextFormat(file, sizeof file, "frame-%06ld", frame);
            // The flight's display is the only one: the first slot.
            host_.SaveFrame(0, file);
            host_.FrameSaved(file, t, Drawn(file, kModeWatch, kModeLinePrefix, "mode line"),
                             state.pitch * kHostDegreesPerRadian,
                             Drawn(file, kAltitudeWatch, kAltitudeLabel, "altitude"));
            WatchDrawnText(nullptr, kModeWatch);
            WatchDrawnText(nullptr, kAltitudeWatch);
        }
        host_.Progress(frame + 1, FlightFrameCount(plan_));
        return true;
    }

    bool Finish() { return Command("close mfd") && Command("unload"); }

    int DeliberateFaults() const { return player_.DeliberateFaults(); }

  private:
    static constexpr int kModeWatch = 0;
    static constexpr int kAltitudeWatch = 1;

    // What the redraw drew after a label, as the watch saw it; "?" and a
    // failed check when it drew no such line.
    const char* Drawn(const char* file, int watch, const char* label, const char* line) {
        const char* drawn = WatchedDrawnText(watch);
        if (drawn != nullptr) return drawn + strlen(label);
        char what[96];
        CallTextFormat(what, sizeof what, "%s shows the display's %s", file, line);
        host_.Verdict(false, what);
        return "?";
    }

    // The commands are numbered as the lines of a scenario would be.
    bool Command(const char* text) {
        char line[kScenarioLineSize];
        CallTextCopy(line, sizeof line, text);
        return player_.PlayNumberedLine(line, ++commands_);
    }

    Host& host_;
    const FlightPlan& plan_;
    ScenarioPlayer<Host> player_;
    int commands_;
    int nextEvent_ = 0;
};
