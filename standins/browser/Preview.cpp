/*
 * Plays whole scenario texts on the browser host and runs one interactive session, which is either
 * a display fed from typed fields or a built-in flight shown frame by frame. A display session
 * turns its actions into script lines: Play records each in script_ and hands it to the player,
 * and Replay picks the pilot's lines out of such a script. A flight uses plan_ and flight_ in
 * place of player_. Both share host_ and the process-wide host that BrowserResetHost clears, so
 * Open and FlightStart end whatever runs before they begin.
 */
#include "standins/browser/Preview.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "standins/scenario/BuiltinFlights.h"
#include "standins/scenario/PlayOptions.h"
#include "standins/scenario/ScenarioWords.h"
#include "standins/scenario/WhatToPlay.h"

namespace {

// The page's own session keeps its text; far more than a pilot makes.
constexpr size_t kSessionTextBound = 4u << 20;

// A result of kScenarioLineSize characters or more is cut, and the caller is not told.
template <typename... Args>
std::string Format(const char* format, Args... args) {
    char text[kScenarioLineSize];
    snprintf(text, sizeof text, format, args...);
    return text;
}

// A flight's text, read and checked; null with the problem.
std::unique_ptr<FlightPlan> ReadFlight(const std::string& text, const char* name,
                                       std::string* problem) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    auto plan = std::make_unique<FlightPlan>();
    char what[kFlightProblemSize] = "";
    if (!FlightRead(*plan, buffer.data(), name, what, sizeof what)) {
        *problem = what;
        return nullptr;
    }
    return plan;
}

}  // namespace

// ---- whole scenarios ------------------------------------------------------

bool PreviewParseArguments(int count, const char* const* args, PlayOptions& options,
                           std::string* problem) {
    // ReadPlayOption gets the index itself, so it can step over an option's own value. Options are
    // filled in as they are read: after a failure, those before the wrong one may already be set.
    char what[kFlightProblemSize] = "";
    for (int i = 0; i < count; ++i) {
        const PlayOptionRead read = ReadPlayOption(count, args, &i, options, what, sizeof what);
        if (read == PlayOptionRead::NotMine) {
            *problem = std::string("unexpected ") + args[i];
            return false;
        }
        if (read == PlayOptionRead::Wrong) {
            *problem = what;
            return false;
        }
    }
    if (!CheckPlayOptions(options, what, sizeof what)) {
        *problem = what;
        return false;
    }
    return true;
}

PreviewPlayed PreviewPlayText(const PreviewPlay& play, bool keepText) {
    // Exit code 2 stands from the start, so the early return below reports a scenario that could
    // not be played.
    PreviewPlayed played = {2, "", ""};
    BrowserResetHost();
    SetBoxGeneration(play.options.box);
    SetCockpitView(play.options.cockpit);
    // Comes after the reset, which puts a new transcript in place with text keeping off. The
    // largest size_t is in effect no bound.
    if (keepText) Transcript().KeepText(static_cast<size_t>(-1));
    std::vector<char> text(play.text.begin(), play.text.end());
    text.push_back('\0');
    // An empty text counts only when the options name a scenario: a named but empty scenario is
    // passed on as text, otherwise null is.
    const bool hasText = play.options.scenario != nullptr || !play.text.empty();
    auto chosen = std::make_unique<WhatToPlay>();
    char problem[kFlightProblemSize] = "";
    if (ChooseWhatToPlay(play.options, hasText ? text.data() : nullptr, play.text.size(),
                         play.name.empty() ? nullptr : play.name.c_str(), *chosen, problem,
                         sizeof problem) != PlayChoice::Ready) {
        played.problem = problem;
        return played;
    }
    BrowserScenarioHost host;
    host.SetFrameHook(play.frameHook, play.frameContext);
    const bool ok = PlayWhatToPlay(host, *chosen, play.frameEvery).played;
    played.notes = host.Notes();
    // 2 when the scenario did not play through, 1 when it did but a check failed, else 0.
    played.exitCode = !ok ? 2 : host.Failed() ? 1 : 0;
    return played;
}

// ---- the fields -----------------------------------------------------------

const PreviewFieldSpec& PreviewFieldAt(int field) {
    // The order of the rows is the field number that fieldText_ and fieldValue_ are indexed by.
    // The key is also the word PlayState writes, and the range's wording is the message for a
    // number outside it. The index is not checked here, so callers keep it from 0 to
    // kPreviewFields - 1.
    static const PreviewFieldSpec kFields[kPreviewFields] = {
        {"heading", 0.0, 360.0, "0 to 360", "30", kFlightHeading},
        {"pitch", -90.0, 90.0, "-90 to 90", "75", kFlightPitch},
        {"bank", -180.0, 180.0, "-180 to 180", "5", kFlightBank},
        {"lat", -90.0, 90.0, "-90 to 90", "28.5", kFlightLatitude},
        {"lon", -180.0, 180.0, "-180 to 180", "-80.6", kFlightLongitude},
        {"altitude", -1e30, 1e30, "-1e30 to 1e30", "4352.3", kFlightAltitude},
        {"vspeed", -1e30, 1e30, "-1e30 to 1e30", "212.9", kFlightAirspeedY},
    };
    return kFields[field];
}

// Checks the number's form by hand before strtod sees it, as strtod alone would also take "inf",
// "nan" and hexadecimal and stop quietly at trailing text. Returns null when the number is good,
// else the problem, with *value left as it was.
const char* PreviewReadField(int field, const char* text, double* value) {
    const PreviewFieldSpec& spec = PreviewFieldAt(field);
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    int digits = 0;
    while (isdigit(static_cast<unsigned char>(*p))) ++p, ++digits;
    if (*p == '.') {
        ++p;
        while (isdigit(static_cast<unsigned char>(*p))) ++p, ++digits;
    }
    // Digits on one side of the point are enough: ".5" and "5." pass, "." and "-" do not.
    if (digits == 0) return "not a number";
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        // "1e" is refused here; strtod would read it as 1.
        if (!isdigit(static_cast<unsigned char>(*p))) return "not a number";
        while (isdigit(static_cast<unsigned char>(*p))) ++p;
    }
    const char* end = p;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != '\0') return "not a number";
    const std::string number(start, end);
    const double read = strtod(number.c_str(), nullptr);
    // Both ends belong to the range. A number too large for a double, such as 1e999, reads as
    // infinity and is refused here too.
    if (!(read >= spec.lowest && read <= spec.highest)) return spec.range;
    *value = read;
    return nullptr;
}

// ---- the session ----------------------------------------------------------

const char* PreviewFlightText() { return BuiltinFlightText(kPreviewFlight); }
const char* PreviewFlightName() { return BuiltinFlightTitle(kPreviewFlight); }

PreviewSession::PreviewSession() {
    for (int i = 0; i < kPreviewFields; ++i) {
        fieldText_[i] = PreviewFieldAt(i).initial;
        // The result can be dropped, since each initial text in the table lies within its own
        // range.
        PreviewReadField(i, fieldText_[i].c_str(), &fieldValue_[i]);
    }
}

PreviewSession::~PreviewSession() {
    EndFlight();
    Close();
}

// The command is recorded before it is played, so one that fails stays in script_ and keeps its
// line number. Without a player, or when the command and its closing null do not fit in a line,
// nothing is recorded.
bool PreviewSession::Play(const std::string& command) {
    if (player_ == nullptr || command.size() >= static_cast<size_t>(kScenarioLineSize))
        return false;
    script_ += command + "\n";
    char line[kScenarioLineSize];
    CallTextCopy(line, sizeof line, command.c_str());
    return player_->PlayNumberedLine(line, ++lineNumber_);
}

bool PreviewSession::Open(DWORD width, DWORD height) {
    EndFlight();
    Close();
    BrowserResetHost();
    Transcript().KeepText(kSessionTextBound);
    host_ = std::make_unique<BrowserScenarioHost>();
    player_ = std::make_unique<ScenarioPlayer>(*host_);
    script_.clear();
    lineNumber_ = 0;
    // The chain stops at the first failure but leaves player_ and host_ in place; the next Close,
    // or the next Open through it, takes them down. The fields' state goes in before the first
    // redraw, so the display never draws without it.
    return Play(Format("box %s", BoxGenerationName(box_))) && Play("load") &&
           Play(Format("open mfd %lu %lu", static_cast<unsigned long>(width),
                       static_cast<unsigned long>(height))) &&
           PlayState() && Redraw();
}

void PreviewSession::Close() {
    if (player_ == nullptr) return;
    // An Open that failed early may have left no display to close. These last lines join script_
    // too, which stays until the next Open clears it.
    if (host_->Display(0) != nullptr) Play("close mfd");
    Play("unload");
    // Taken down in the reverse of the order Open made them, as the player was made over *host_.
    player_.reset();
    host_.reset();
}

void PreviewSession::SetBox(BoxGeneration generation) {
    // Kept even when nothing is open: Open and a restarted flight both start from box_.
    box_ = generation;
    if (IsOpen()) Play(Format("box %s", BoxGenerationName(generation)));
    // A flight's box opens in the generation of the moment, as a session's.
    if (flight_ != nullptr) SetBoxGeneration(generation);
}

// The script must not point into script_, because Play appends to that string and may move it.
// Lines other than box and pilot commands, such as load or focus, are passed over.
bool PreviewSession::Replay(const char* script) {
    if (!IsOpen()) return false;
    static const char* const kPilotCommands[] = {"button ", "key ", "enter", "escape", "click"};
    // The box's generation goes before the next of those, for the entries
    // to meet the box they met; one that no command met is left out.
    std::string generation;
    bool ok = true;
    for (const char* line = script; *line != '\0';) {
        const char* end = strchr(line, '\n');
        const size_t length = end != nullptr ? static_cast<size_t>(end - line) : strlen(line);
        const std::string command(line, length);
        line += length + (end != nullptr ? 1 : 0);
        if (command.compare(0, 4, "box ") == 0) {
            // A later box line replaces one still waiting: of two box lines followed by a button,
            // just the second is played, right before the button.
            generation = command;
            continue;
        }
        for (const char* kind : kPilotCommands) {
            if (command.compare(0, strlen(kind), kind) != 0) continue;
            // Play stands before ok, so the remaining lines are played even after one has failed.
            if (!generation.empty()) ok = Play(generation) && ok;
            generation.clear();
            ok = Play(command) && ok;
        }
    }
    return Redraw() && ok;
}

// The fields' state as a flight of one state computes it (the attitude
// model makes the rotation matrix), handed to the host as exact numbers.
bool PreviewSession::PlayState() {
    std::vector<std::string> words;
    // Seventeen significant digits bring a double back unchanged when the text is read.
    for (int i = 0; i < kPreviewFields; ++i)
        words.push_back(Format("%s=%.17g", PreviewFieldAt(i).key, fieldValue_[i]));
    // Collected only once words is complete, since a growing vector moves its strings and would
    // leave earlier pointers dangling.
    std::vector<const char*> pointers;
    for (const std::string& word : words) pointers.push_back(word.c_str());
    auto plan = std::make_unique<FlightPlan>();
    char problem[kFlightProblemSize] = "";
    if (!StateFlight(static_cast<int>(pointers.size()), pointers.data(), *plan, problem,
                     sizeof problem))
        return false;
    const FocusState s = FlightStateAt(*plan, 0.0);
    std::string command =
        Format("focus pitch=%.17g heading=%.17g focusheading=%.17g altitude=%.17g", s.pitch,
               s.heading, s.focusHeading, s.altitude);
    command += Format(" airspeed=%.17g,%.17g,%.17g", s.airspeed.x, s.airspeed.y, s.airspeed.z);
    command += " rotation=";
    for (int i = 0; i < 9; ++i) command += Format(i == 0 ? "%.17g" : ",%.17g", s.rotation.data[i]);
    command +=
        Format(" lon=%.17g lat=%.17g planetrot=%.17g", s.longitude, s.latitude, s.planetRotation);
    // Each piece is bounded by Format, but the joined line may still be too long, and then Play
    // refuses it.
    return Play(command);
}

const char* PreviewSession::SetField(int field, const char* text) {
    if (field < 0 || field >= kPreviewFields) return "no such field";
    double value = 0.0;
    if (const char* problem = PreviewReadField(field, text, &value)) return problem;
    // Reached only by a good entry, so a refused one leaves the old text and value together. With
    // no session open, the new value waits for Open to play it.
    fieldValue_[field] = value;
    fieldText_[field] = text;
    if (IsOpen()) {
        PlayState();
        Redraw();
    }
    return nullptr;
}

bool PreviewSession::PressButton(int index) {
    return Play(Format("button mfd %d 1", index)) && Redraw();
}

bool PreviewSession::PressKey(DWORD code) {
    return Play(Format("key mfd 0x%02lx", static_cast<unsigned long>(code))) && Redraw();
}

BoxTyping PreviewSession::Type(const char* text) { return TypeIntoField(text); }

PreviewEnter PreviewSession::Enter() {
    const InputBox& box = HostBox();
    if (!box.open || !IsOpen()) return PreviewEnter::Nothing;
    // Tells this box from another that the entry may open in its place: open with the same serial
    // means the entry was not accepted, while a new serial counts as closed.
    const unsigned serial = box.serial;
    // The field typed once more and Enter, so that the session plays again
    // as a scenario; a field too long for one line is entered as it is.
    char quoted[kScenarioLineSize] = "";
    CallTextAppendQuoted(quoted, sizeof quoted, box.field, static_cast<int>(strlen(box.field)));
    const std::string typed = std::string("enter ") + quoted;
    // Quoted text that fills its buffer may have been cut, so it counts as too long.
    if (strlen(quoted) + 1 < sizeof quoted && typed.size() < static_cast<size_t>(kScenarioLineSize))
        Play(typed);
    else
        Play("enter");
    Redraw();
    if (box.open && box.serial == serial) return PreviewEnter::StaysOpen;
    return PreviewEnter::Closed;
}

bool PreviewSession::Escape() {
    if (!IsOpen()) return false;
    // Read before the command, which may close the box. The escape is played with no box open too,
    // unlike a click.
    const bool wasOpen = HostBox().open;
    Play("escape");
    Redraw();
    return wasOpen;
}

bool PreviewSession::Click() {
    if (!IsOpen() || !HostBox().open) return false;
    Play("click");
    Redraw();
    return true;
}

const char* PreviewSession::ButtonLabel(int index) const {
    MFD* display = host_ != nullptr ? host_->Display(0) : nullptr;
    return display != nullptr ? display->ButtonLabel(index) : nullptr;
}

int PreviewSession::ButtonMenu(const MFDBUTTONMENU** menu) const {
    MFD* display = host_ != nullptr ? host_->Display(0) : nullptr;
    *menu = nullptr;
    return display != nullptr ? display->ButtonMenu(menu) : 0;
}

const RasterSurface* PreviewSession::Surface() const {
    return host_ != nullptr ? host_->Surface(0) : nullptr;
}

// ---- the ascent -----------------------------------------------------------

bool PreviewSession::FlightStart(DWORD width, DWORD height) {
    EndFlight();
    // Does nothing to a flight, and must come before plan_ is set, since EndFlight takes a set
    // plan_ to mean that host_ is the flight's.
    Close();
    std::string problem;
    plan_ = ReadFlight(PreviewFlightText(), PreviewFlightName(), &problem);
    if (plan_ == nullptr) return false;
    plan_->width = width;
    plan_->height = height;
    flightWidth_ = width;
    flightHeight_ = height;
    shownFrame_ = -1;
    return FlightShow(0);
}

long PreviewSession::FlightFrames() const {
    return plan_ != nullptr ? FlightFrameCount(*plan_) : 0;
}

double PreviewSession::FlightRate() const { return plan_ != nullptr ? plan_->rate : 0.0; }

// Going forward plays on in the same flight, going back starts it afresh: with frame 40 shown, 41
// continues, 39 restarts and 40 does nothing. Frames outside the flight are moved to its first or
// last.
bool PreviewSession::FlightShow(long frame) {
    if (plan_ == nullptr) return false;
    const long frames = FlightFrameCount(*plan_);
    if (frame < 0) frame = 0;
    if (frame >= frames) frame = frames - 1;
    if (flight_ != nullptr && frame == shownFrame_) return true;
    if (flight_ == nullptr || frame < shownFrame_) {
        // What the display keeps (its mode, its target) comes from the
        // events before the frame: the flight starts again to play them.
        if (flight_ != nullptr) flight_->Finish();
        // The old player goes before host_ is replaced, as it was made over that host.
        flight_.reset();
        BrowserResetHost();
        SetBoxGeneration(box_);
        host_ = std::make_unique<BrowserScenarioHost>();
        flight_ = std::make_unique<FlightPlayer>(*host_, *plan_);
        if (!flight_->Start()) return false;
    }
    shownFrame_ = frame;
    return flight_->PlayFrame(frame, 0);
}

const char* PreviewSession::FlightTyping() {
    if (plan_ == nullptr || flight_ == nullptr || !HostBox().open) return nullptr;
    const double now = FlightFrameTime(*plan_, shownFrame_);
    for (int i = 0; i < plan_->eventCount; ++i) {
        // Events up to the shown frame's time are behind it; the search is for the next enter
        // after it.
        if (plan_->events[i].time <= now) continue;
        // enter "TEXT": its text, read as the player reads the command.
        ScenarioLine line;
        if (ScenarioSplitText(line, FlightEventCommand(*plan_, i)) != nullptr || line.count == 0 ||
            !ScenarioSame(line.words[0], "enter"))
            continue;
        // A bare enter ends the search: it takes the field as it stands, so there is no text to
        // show.
        if (line.count != 2 || !line.quoted[1]) return nullptr;
        // Copied because line ends with this call; the pointer returned holds until typing_ is
        // next changed.
        typing_ = line.words[1];
        return typing_.c_str();
    }
    return nullptr;
}

double PreviewSession::FlightValue(int field, long frame) const {
    if (plan_ == nullptr || field < 0 || field >= kPreviewFields) return 0.0;
    const double value =
        FlightTrackValue(*plan_, PreviewFieldAt(field).track, FlightFrameTime(*plan_, frame));
    if (field != kFieldHeading) return value;
    // Folds the heading into 0 up to 360: for -10 the floor is -1, giving 350, and for 725 it is
    // 2, giving 5.
    return value - 360.0 * floor(value / 360.0);
}

void PreviewSession::EndFlight() {
    if (flight_ != nullptr) flight_->Finish();
    flight_.reset();
    // With no plan_ the host belongs to an open session, whose Close still needs it. Calling this
    // with no flight is harmless.
    if (plan_ != nullptr) host_.reset();
    plan_.reset();
    shownFrame_ = -1;
}

void PreviewSession::FlightStop() { EndFlight(); }
