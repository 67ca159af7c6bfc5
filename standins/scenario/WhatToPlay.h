// What a front end plays, decided once from its play options
// (PlayOptions.h) and the text of the scenario file they name, and then
// played on its host.  A front end reads the file (WholeFile.h) and
// reports a problem its own way; the choice and the playing are the same
// for all.
//
// The choice, in order:
//   - a text that holds a byte the language does not (ScenarioText.h) is
//     refused whole, with its line;
//   - with --host-scenario, the script after it, or none; a flight there
//     is refused;
//   - else the file's text; else a flight of the KEY=VALUE words
//     (BuiltinFlights.h); else the built-in flight --flight names, the
//     coverage flight by default;
//   - a flight is read whole before anything plays, so that a fault draws
//     nothing, and --size changes its display's size; a script refuses
//     --size.
//
// Plain C runtime only: the stand-in decides and plays with it too.
#pragma once

#include "standins/scenario/FlightPlan.h"
#include "standins/scenario/PlayOptions.h"
#include "standins/scenario/ScenarioHost.h"

enum class PlayKind {
    Script,        // a scenario script
    HostScenario,  // a host scenario's displays, then a script or none
    Flight,        // a flight, read into the plan
};

enum class PlayChoice {
    Ready,
    WrongCommandLine,  // the options do not go with what they name
    WrongText,         // the text has a fault: "FILE:LINE: ..." (a flight's: "... FIELD: ...")
};

// Room for a built-in flight's text.
constexpr size_t kWhatToPlayTextSize = 8192;

struct WhatToPlay {
    PlayKind kind;
    // The script or the flight's text (the flight reader changes it); null
    // for a host scenario without a script and for the flight of KEY=VALUE
    // words, built as data.
    char* text;
    const char* name;  // what the text's problems name
    const char* hostScenario;
    DWORD width, height;                // the host scenario's displays; 0: the default side
    FlightPlan plan;                    // a flight's, with --size applied
    char ownText[kWhatToPlayTextSize];  // a built-in flight's text, copied here
};

// Decides what the options and text ask for.  text is the scenario file's
// textSize bytes, terminated (changed by what plays it); null when there
// is none (the page gives an empty input as none).  name is what its
// problems name; null: the file's path, or "the scenario".  Anything but
// Ready comes with what is wrong in problem.
PlayChoice ChooseWhatToPlay(const PlayOptions& options, char* text, size_t textSize,
                            const char* name, WhatToPlay& chosen, char* problem,
                            size_t problemSize);

struct WhatWasPlayed {
    bool played;           // to its end
    int deliberateFaults;  // the GDI faults the scenario made on purpose
};

// Plays the choice on the host; a flight saves every frameEvery-th frame
// (none when 0).
WhatWasPlayed PlayWhatToPlay(ScenarioHost& host, WhatToPlay& chosen, long frameEvery);
