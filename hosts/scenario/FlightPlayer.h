// Plays a flight (FlightPlan.h) through the scenario player: loads the
// module, opens one display "mfd" of the flight's size, and for every frame
// plays the events that are due, sets the vessel's state and redraws.
//
// Besides what the scenario player needs, the host provides:
//   void FrameSaved(const char* file, double time, const char* mode,
//                   double pitchDegrees)   after SaveFrame: a manifest line
//   void Progress(long done, long total)   after every frame
//
// Transcript: the scenario player's lines, and "@ frame N" before each
// frame's redraw, so that a difference between two hosts names its frame.
#pragma once

#include "hosts/scenario/FlightPlan.h"
#include "hosts/scenario/ScenarioPlayer.h"

constexpr double kDegreesPerRadian = 57.29577951308232;

template <class Host>
class FlightPlayer {
  public:
    FlightPlayer(Host& host, const FlightPlan& plan) : host_(host), plan_(plan), player_(host) {}

    // Plays the whole flight; saves every frameEvery-th frame from the
    // first (none when 0).  False when a step could not be played.
    bool Play(long frameEvery) {
        char command[kScenarioLineSize];
        if (!Command("load")) return false;
        VANTREL_SNPRINTF(command, sizeof command, "open mfd %lu %lu",
                         static_cast<unsigned long>(plan_.width),
                         static_cast<unsigned long>(plan_.height));
        command[sizeof command - 1] = '\0';
        if (!Command(command)) return false;

        const long frames = FlightFrameCount(plan_);
        int nextEvent = 0;
        int mode = 0;
        for (long frame = 0; frame < frames; ++frame) {
            const double t = FlightFrameTime(plan_, frame);
            for (; nextEvent < plan_.eventCount && plan_.events[nextEvent].time <= t; ++nextEvent) {
                const FlightEvent& event = plan_.events[nextEvent];
                if (!Command(event.command)) return false;
                if (event.stepsMode) mode = mode == 2 ? 0 : mode + 1;
            }
            const FocusState state = FlightStateAt(plan_, t);
            player_.SetFocus(state);
            VANTREL_SNPRINTF(command, sizeof command, "@ frame %ld", frame);
            command[sizeof command - 1] = '\0';
            host_.Write(command);
            if (!Command("redraw mfd")) return false;
            if (frameEvery > 0 && frame % frameEvery == 0) {
                char file[32];
                VANTREL_SNPRINTF(file, sizeof file, "frame-%06ld", frame);
                file[sizeof file - 1] = '\0';
                // The flight's display is the only one: the first slot.
                host_.SaveFrame(0, file);
                host_.FrameSaved(file, t, FlightModeName(mode), state.pitch * kDegreesPerRadian);
            }
            host_.Progress(frame + 1, frames);
        }
        return Command("close mfd") && Command("unload");
    }

    int DeliberateFaults() const { return player_.DeliberateFaults(); }

  private:
    bool Command(const char* text) {
        char line[kScenarioLineSize];
        strncpy(line, text, sizeof line - 1);
        line[sizeof line - 1] = '\0';
        return player_.Play(line);
    }

    Host& host_;
    const FlightPlan& plan_;
    ScenarioPlayer<Host> player_;
};
