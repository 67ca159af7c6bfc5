/*
 * Turns a flight plan into text commands for the scenario player, one frame after another.
 * Starting rewinds the event cursor, loads the module and opens the display; each frame then plays
 * its due events, sets the vessel's state and redraws. The cursor is shared by all frames and only
 * moves forward between starts.
 */
#include "standins/scenario/FlightPlayer.h"

#include "display/DisplayMode.h"
#include "display/ReadoutLabels.h"
#include "standins/common/CallText.h"
#include "standins/common/GdiCalls.h"
#include "standins/common/HostAngles.h"
#include "standins/scenario/AttitudeModel.h"

// Host and plan are kept by reference, so both must outlive this object.
FlightPlayer::FlightPlayer(ScenarioHost& host, const FlightPlan& plan)
    : host_(host), plan_(plan), player_(host) {
    CallTextFormat(redraw_, sizeof redraw_, "redraw %s", kFlightDisplay);
    CallTextFormat(close_, sizeof close_, "close %s", kFlightDisplay);
}

bool FlightPlayer::Play(long frameEvery) {
    if (!Start()) return false;
    const long frames = FlightFrameCount(plan_);
    for (long frame = 0; frame < frames; ++frame)
        if (!PlayFrame(frame, frameEvery)) return false;
    return Finish();
}

bool FlightPlayer::Start() {
    nextEvent_ = 0;
    char command[kScenarioLineSize];
    if (!Command("load")) return false;
    CallTextFormat(command, sizeof command, "open %s %lu %lu", kFlightDisplay,
                   static_cast<unsigned long>(plan_.width),
                   static_cast<unsigned long>(plan_.height));
    return Command(command);
}

bool FlightPlayer::PlayEventsDue(long frame) {
    const double t = FlightFrameTime(plan_, frame);
    // The cursor passes an event only once its command has played, so a failed one stays current.
    // At 25 frames a second, frame 75 (3 s) plays an event at 3 s, while one at 3.01 s waits for
    // frame 76.
    for (; nextEvent_ < plan_.eventCount && plan_.events[nextEvent_].time <= t; ++nextEvent_)
        if (!Command(FlightEventCommand(plan_, nextEvent_), plan_.events[nextEvent_].line))
            return false;
    return true;
}

bool FlightPlayer::PlayFrame(long frame, long frameEvery) {
    if (!PlayEventsDue(frame)) return false;
    const double t = FlightFrameTime(plan_, frame);
    const FocusState state = FlightStateAt(plan_, t);
    player_.SetFocus(state);
    ScenarioWrite(host_, "@ frame %ld", frame);
    // Testing for zero first keeps the remainder from dividing by zero; with 10, frames 0, 10 and
    // 20 are saved.
    const bool saved = frameEvery > 0 && frame % frameEvery == 0;
    if (saved) {
        // The watches must be set before the redraw, whose text they catch.
        WatchDrawnText(kModeLinePrefix, kModeWatch);
        WatchDrawnText(kAltitudeLabel, kAltitudeWatch);
    }
    if (!Command(redraw_)) return false;
    if (saved) {
        char file[32];
        CallTextFormat(file, sizeof file, "%s%06ld", kFlightFramePrefix, frame);
        // The flight's display is the only one: the first slot.
        host_.SaveFrame(0, file);
        host_.FrameSaved(file, t, Drawn(file, kModeWatch, kModeLinePrefix, "mode line"),
                         state.pitch * kHostDegreesPerRadian,
                         Drawn(file, kAltitudeWatch, kAltitudeLabel, "altitude"));
        // Cleared only after FrameSaved has used the watched texts.
        WatchDrawnText(nullptr, kModeWatch);
        WatchDrawnText(nullptr, kAltitudeWatch);
    }
    host_.Progress(frame + 1, FlightFrameCount(plan_));
    return true;
}

bool FlightPlayer::Finish() { return Command(close_) && Command("unload"); }

int FlightPlayer::DeliberateFaults() const { return player_.DeliberateFaults(); }

const char* FlightPlayer::Drawn(const char* file, int watch, const char* label, const char* line) {
    const char* drawn = WatchedDrawnText(watch);
    if (drawn != nullptr) return drawn + strlen(label);
    char what[96];
    CallTextFormat(what, sizeof what, "%s shows the display's %s", file, line);
    host_.Verdict(false, what);
    return "?";
}

bool FlightPlayer::Command(const char* text, int number) {
    char line[kScenarioLineSize];
    // The player gets a writable copy, so the stored commands stay intact for later frames.
    CallTextCopy(line, sizeof line, text);
    return player_.PlayNumberedLine(line, number);
}
