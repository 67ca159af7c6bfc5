// What the page does with the browser host, as plain C++ that builds
// natively too: every pilot's action becomes a scenario command that the
// scenario player plays (ScenarioPlayer.h), so a session of the page is a
// scenario that the other hosts can play again; the ascent is the flight
// player's (FlightPlayer.h), a frame at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "standins/browser/BrowserHost.h"
#include "standins/scenario/FlightPlayer.h"
#include "standins/scenario/PlayOptions.h"
#include "standins/scenario/ScenarioScript.h"

// ---- whole scenarios, as the runners play them ----------------------------

// What to play (WhatToPlay.h chooses from these) and where its frames go.
struct PreviewPlay {
    PlayOptions options;
    // The scenario's text: the file the options name, or the page's input;
    // empty with no file: none.
    std::string text;
    std::string name;  // what its problems name; empty: the file's path
    // Every frameEvery-th frame of a flight goes to the hook.
    long frameEvery = 0;
    BrowserScenarioHost::FrameHook frameHook = nullptr;
    void* frameContext = nullptr;
};

// The play options (PlayOptions.h), every argument one of them.  False
// with the problem.
bool PreviewParseArguments(int count, const char* const* args, PlayOptions& options,
                           std::string* problem);

struct PreviewPlayed {
    int exitCode;  // 0 played, 1 a check failed, 2 the scenario is wrong
    std::string problem;
    std::string notes;
};

// Plays it on a fresh browser host; the transcript (Transcript()) keeps
// its text when keepText.
PreviewPlayed PreviewPlayText(const PreviewPlay& play, bool keepText);

// ---- the vessel's state as the page's fields give it ----------------------

enum PreviewField {
    kFieldHeading,
    kFieldPitch,
    kFieldBank,
    kFieldLatitude,
    kFieldLongitude,
    kFieldAltitude,
    kFieldVerticalSpeed,
    kPreviewFields
};

struct PreviewFieldSpec {
    const char* key;  // the flight's state key
    double lowest, highest;
    const char* range;    // what the refusal says
    const char* initial;  // the page's first state
    FlightField track;    // where a flight keeps it
};
const PreviewFieldSpec& PreviewFieldAt(int field);

// A field's text as a number: null when taken (value set), else a short
// reason.  Blanks around a plain decimal number are allowed; nothing else
// (no hexadecimal, no words, no comma) is a number here.
const char* PreviewReadField(int field, const char* text, double* value);

// ---- a session of the page -----------------------------------------------

// The flight the page flies, and what its problems name: the one place
// that chooses it.
// The flight the page flies: the showcase ascent, a real one.
constexpr char kPreviewFlight[] = "showcase";
const char* PreviewFlightText();
const char* PreviewFlightName();

// What Enter did in the box: there was none, it closed (whatever the
// callback answered, in the current builds' box), or the callback refused
// the entry and the released hosts' box stays open (the host beeps).
enum class PreviewEnter { Nothing, Closed, StaysOpen };

class PreviewSession {
  public:
    PreviewSession();
    ~PreviewSession();

    // A fresh host with the module loaded and one display "mfd" of the size
    // open, in the fields' state, drawn.  Ends a flight.
    bool Open(DWORD width, DWORD height);
    // Closes the display and unloads the module.
    void Close();
    bool IsOpen() const { return player_ != nullptr; }

    // The pilot's commands of an earlier session's script (buttons, keys,
    // the box's Enter and Esc, the host's clicks, each in the box's
    // generation it met) played
    // again on this one, then a redraw: what the display keeps (its target,
    // its mode) carries over to a new one.  SetBox then sets the box chosen
    // now.
    bool Replay(const char* script);
    // The generation of the host's box, from now on and for what opens next
    // (in a flight too).
    void SetBox(BoxGeneration generation);
    BoxGeneration Box() const { return box_; }

    // What the pilot typed into a field: null when taken (the display is
    // redrawn in the new state), else why not, and nothing changes.
    const char* SetField(int field, const char* text);
    const char* FieldText(int field) const { return fieldText_[field].c_str(); }

    // The display's controls, each followed by a redraw: the module's answer.
    bool PressButton(int index);
    bool PressKey(DWORD code);
    // The box: typing replaces what its field holds, as much as it takes;
    // Enter hands the field to the module's callback; Esc closes it.
    BoxTyping Type(const char* text);
    PreviewEnter Enter();
    bool Escape();
    // A mouse click in the simulation window (the display and the frame
    // around it), as the host takes it: the released box closes and drops
    // its text, the current dialog stays (HostCore.h).  False, and nothing
    // played, with no box open.
    bool Click();

    // What the host asks of the display to label its frame.
    const char* ButtonLabel(int index) const;
    int ButtonMenu(const MFDBUTTONMENU** menu) const;

    // The display's pixels; null when none is open.
    const RasterSurface* Surface() const;
    // The commands played since Open, one a line: a scenario.
    const std::string& Script() const { return script_; }

    // The built-in ascent on a display of the size, shown from frame 0.
    bool FlightStart(DWORD width, DWORD height);
    bool InFlight() const { return flight_ != nullptr; }
    long FlightFrames() const;
    long FlightFrame() const { return shownFrame_; }
    double FlightRate() const;
    // Plays on to the frame (from the start again if it lies behind) and
    // draws it; the frames between are not drawn, and the frame shown is
    // not drawn again.
    bool FlightShow(long frame);
    // What the flight's pilot is typing while its box is open: the text of
    // the box's next Enter; null with no box open or no Enter to come.
    const char* FlightTyping();
    // A field's value in the flight at a frame, in the field's units.
    double FlightValue(int field, long frame) const;
    void FlightStop();

  private:
    bool Play(const std::string& command);
    bool Redraw() { return Play("redraw mfd"); }
    bool PlayState();
    void EndFlight();

    std::unique_ptr<BrowserScenarioHost> host_;
    std::unique_ptr<ScenarioPlayer> player_;
    std::unique_ptr<FlightPlan> plan_;
    std::unique_ptr<FlightPlayer> flight_;
    long shownFrame_ = -1;
    DWORD flightWidth_ = 0, flightHeight_ = 0;
    BoxGeneration box_ = BoxGeneration::Released;
    std::string fieldText_[kPreviewFields];
    double fieldValue_[kPreviewFields] = {};
    std::string script_;
    std::string typing_;
    int lineNumber_ = 0;
};
