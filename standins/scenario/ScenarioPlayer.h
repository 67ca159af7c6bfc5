// Scenarios: small scripts that drive the module as the host would, played
// the same way by the stand-in Orbiter.exe under Wine (against the shipped
// DLL), by the native runner (against the recording host) and by the
// browser host, so that their transcripts compare line for line.  Every
// host stands on the host core, which the player sets up directly (focus
// state, input box, registration); the rest it asks of the host it is
// given (ScenarioHost.h).
//
// Plain C-style code: the stand-in has no C++ library, only msvcrt.
//
// One command a line; blank lines and lines starting with # are skipped.
// The commands are the rows of ScenarioPlayer::Commands below: name,
// arguments, help line (vantrel_scenario_runner --commands lists them).
// Among them "expect", which says what the transcript holds
// (ScenarioExpect.h).
// A display command's NAME is one that open gave (or hostscenario: left,
// right, 3 ... 12, HostScenarioFile.h); a display that shiftesc switched
// off keeps its name, and a command on it writes a "+" line of what
// reaches no module.  A TEXT in double quotes may hold blanks and the
// escapes \" \\ and \xhh.
//
// GDI as a careless module would use it, through the same recorded calls
// the module's own go through, to show each host's pen ledger at work:
//
//   gdi create PEN             a solid green pen, known as PEN
//   gdi select NAME PEN        into display NAME's device context; PEN may
//                              be "default" (the host's pen)
//   gdi delete PEN             PEN may be "default", or "bogus" for an
//                              object that is no pen at all
//   gdi churn N                N pens made and deleted in turn
//
// Focus keys: pitch, heading, focusheading, altitude, vspeed (the y of
// the air-speed vector), airspeed=X,Y,Z, head=X,Y,Z (the rotation matrix
// becomes the identity with this middle column), rotation=9 values,
// obliquity=9 values, lon, lat, radius, planetrot, fail=0|1 (the host
// reports failure and writes nothing), nofocusvessel=0|1 (no focus vessel
// interface), nosurface=0|1 (the vessel names no surface reference).  Numbers are read with strtod,
// and every value set is echoed as its 64-bit pattern, so a difference in
// reading shows in the transcripts.
//
// Transcript lines: "> " the command, "< " the module's answers to the
// host, "+ " what the host made sure of in an answer, "= " values the
// runner set, "fault: " a broken GDI rule or an answer the host cannot
// use, and without prefix every call the module made into the host or GDI.
#pragma once

#include "host/Orbiter.h"
#include "standins/common/CallText.h"
#include "standins/common/HostAssumed.h"
#include "standins/common/HostCore.h"
#include "standins/scenario/HostScenarioFile.h"
#include "standins/scenario/ScenarioExpect.h"
#include "standins/scenario/ScenarioHost.h"
#include "standins/scenario/ScenarioWords.h"

// What a command's words after its name are.
enum class CommandWords {
    Plain,      // words, none of them a display
    OnDisplay,  // words, the first the NAME of a display the host has
    // The rest of the line as written is its one word, and the line is not
    // echoed: an expectation (ScenarioExpect.h), which writes nothing
    // unless it fails.
    Verbatim,
};

// Enough for every display a host scenario file names (12) and more.
constexpr int kScenarioDisplays = 16;
constexpr int kScenarioNameSize = 16;
// The side of a display opened from a host scenario file, unless the
// script or the command line says otherwise: the harness's choice.
constexpr long kHostScenarioDisplaySide = 256;
constexpr int kScenarioPens = 8;

// One transcript line, printf-style, cut at kScenarioLineSize - 1 bytes.
template <typename... Args>
void ScenarioWrite(ScenarioHost& host, const char* format, Args... args) {
    char line[kScenarioLineSize];
    CallTextFormat(line, sizeof line, format, args...);
    host.Write(line);
}

// "! line N: what": what is wrong with line N of a scenario.  False, for
// the caller to return.
bool ScenarioFail(ScenarioHost& host, int number, const char* what);

// Plays a scenario against a host (ScenarioHost.h).
class ScenarioPlayer {
  public:
    explicit ScenarioPlayer(ScenarioHost& host);

    // What the host reports from now on, as a flight computed it.
    void SetFocus(const FocusState& focus);

    // One line of what a layer above reads (a script, ScenarioScript.h, or
    // a flight, FlightPlayer.h), with the number it gives the line; false
    // if it is not a valid command, after writing what is wrong.
    bool PlayNumberedLine(char* line, int number);

    // The name of the display in the slot that has an instance; null when
    // the slot is free or its display is switched off.
    const char* OpenDisplayName(int slot) const;

    // Faults the script's own gdi commands provoked, on purpose.
    int DeliberateFaults() const;

  private:
    // A display the host has, and what it opened it with.  Shift+Esc
    // switches it off, which deletes its instance, and on again with these:
    // a display whose name is set and whose instance is null is off.
    enum class OnVessel { Focus, Other, None };
    struct Display {
        char name[kScenarioNameSize];  // empty: the slot is free
        MFD* mfd;                      // null while the display is off
        long w;
        long h;
        OnVessel vessel;
        bool framed;  // in the generic cockpit
    };
    struct Pen {
        char name[kScenarioNameSize];
        HGDIOBJ handle;
    };

    template <typename... Args>
    void Line(const char* format, Args... args) {
        ScenarioWrite(host_, format, args...);
    }

    // A line that shows what the harness assumes of the host, marked so
    // (HostAssumed.h).
    template <typename... Args>
    void AssumedLine(const char* format, Args... args) {
        char line[kScenarioLineSize];
        CallTextFormat(line, sizeof line, format, args...);
        CallTextAppendAssumed(line, sizeof line);
        host_.Write(line);
    }

    // "fault: " lines for the GDI rules broken since the last line.
    void WriteFaults();

    MsgProcFunction RegisteredMsgProc() const;

    bool Fail(const char* what);

    int FindDisplay(const char* name);

    void EchoNumber(const char* key, double value);

    // Reads count numbers of value (1, 3 or 9) into out, which keeps what
    // it held if they are not numbers, and echoes each.
    bool SetNumbers(const char* key, char* value, double* out, int count);

    bool SetFlag(const char* key, const char* value, bool* flag);

    // One KEY=VALUE of a focus line, written into the host's focus state.
    bool SetFocusValue(char* word);

    bool Open(const ScenarioLine& line, int);

    // The slot a new display NAME takes; -1 after writing why it cannot open.
    int FreeSlot(const char* name);

    // Messages 4 and 1 for the display wanted, in its slot, as the host
    // opens a display in the mode: the slot then holds it with its new
    // instance.  When message 1 makes none, the slot stays as it was (free,
    // or a display that stays off).
    bool OpenInSlot(int slot, const Display& wanted);

    // What a host scenario file's display section asks for, and whether it
    // opens: only a User display whose mode a loaded module registered.
    // The display's name in the script is its header's, in lower case.
    bool OpenHostDisplay(int display, const HostDisplaySection& section,
                         const HostScenarioFocus& focus, long w, long h);

    // The note for a User display whose mode (written, quoted) no loaded
    // module registered: the focus vessel's own mode, which the host draws,
    // or off; off is assumed where the harness does not know the focus
    // vessel's own modes.
    void NoteNoModule(const char* header, const HostDisplaySection& section,
                      const HostScenarioFocus& focus, const char* written);

    bool HostScenario(const ScenarioLine& line, int);

    // The displays that have an instance.
    int LiveInstances() const;

    // The host closes the display's instance: StoreStatus, message 2,
    // delete.  The display is off afterwards; Close frees its slot.
    void DeleteInstance(int slot);

    // True, after a line that names the display, when it is off: the host
    // has no instance to call, and the command reaches no module.
    bool SaysOff(int slot, const char* what);

    void Menu(int slot, bool withRecord);

    // The handle a gdi command names; null when unknown.
    HGDIOBJ PenHandle(const char* name);

    bool Gdi(const ScenarioLine& line);

    // The pilot types text into the box and presses Enter.  What the box
    // could not take shows before the answer, which quotes what it held.
    bool TypeAndEnter(const char* text);

    // Enter again on what the box holds.
    bool Enter();

    void Beeped(const BoxEnter& enter);

  public:
    // One command of a scenario: its name, the words after it as its help
    // line shows them, how many it takes, what they are, and what plays it
    // (given the slot of the display it names, or -1).
    struct Command {
        const char* name;
        const char* arguments;
        int fewest;
        int most;
        CommandWords words;
        bool (ScenarioPlayer::*play)(const ScenarioLine& line, int slot);
        const char* help;
    };

    // Every command, in the order the help lists them.
    static const Command* Commands(int* count);

    // The command a line's first word names, up to a blank; null when
    // none does.
    static const Command* FindCommand(const char* text);

  private:
    bool Usage(const Command& command);

    bool PlayLine(char* raw);

    // The expectation of the line (ScenarioExpect.h), which holds, or fails
    // a check of the host's after writing what failed.
    bool Expect(const ScenarioLine& line, int);

    bool Load(const ScenarioLine&, int);

    bool Unload(const ScenarioLine&, int);

    bool Version(const ScenarioLine&, int);

    bool Message(const ScenarioLine& line, int);

    bool Focus(const ScenarioLine& line, int);

    bool GdiCommand(const ScenarioLine& line, int);

    bool Cockpit(const ScenarioLine& line, int);

    bool Box(const ScenarioLine& line, int);

    bool EnterText(const ScenarioLine& line, int);

    bool Escape(const ScenarioLine&, int);

    bool Click(const ScenarioLine&, int);

    bool Close(const ScenarioLine&, int slot);

    // The host keeps this Esc for itself and toggles the display's power:
    // a display that is on is switched off (its instance closed and
    // deleted, as when a display closes), one that is off is switched on
    // in its last mode, as a new instance at its size on its vessel.  The
    // display never sees the Esc as a key, and the host's box, open or not,
    // is left as it is.
    bool ShiftEsc(const ScenarioLine&, int slot);

    bool Redraw(const ScenarioLine&, int slot);

    bool Frame(const ScenarioLine& line, int slot);

    bool Key(const ScenarioLine& line, int slot);

    bool KeyImmediate(const ScenarioLine&, int slot);

    bool Button(const ScenarioLine& line, int slot);

    bool Label(const ScenarioLine& line, int slot);

    bool ButtonMenu(const ScenarioLine& line, int slot);

    ScenarioHost& host_;
    Display displays_[kScenarioDisplays];
    Pen pens_[kScenarioPens];
    int lineNumber_;
    bool loaded_;
    int faultsWritten_;
    int deliberateFaults_ = 0;
    ExpectationWatch expectations_;
};
