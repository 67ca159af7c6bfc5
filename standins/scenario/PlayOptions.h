// What every front end takes on its command line to choose what to play
// and how (the stand-in Orbiter.exe, the native scenario runner and the
// browser host's runner), read through one table:
//
//   [--box released|current] [--cockpit generic|panel] [--size WxH]
//   [--flight coverage|showcase] [--host-scenario FILE]
//   [SCENARIO | KEY=VALUE ...]
//
// A front end reads its own options first and hands every other argument
// here.  Plain C runtime only: the stand-in reads it too.
#pragma once

#include "standins/common/HostCore.h"

constexpr int kMostStateWords = 16;

struct PlayOptions {
    BoxGeneration box = BoxGeneration::Current;
    CockpitView cockpit = CockpitView::Panel;
    DWORD width = 0, height = 0;              // a flight's display size; 0: the flight's own
    const char* flight = nullptr;             // a built-in flight's name
    const char* hostScenario = nullptr;       // a host scenario file whose displays open first
    const char* scenario = nullptr;           // a scenario or flight file
    const char* stateWords[kMostStateWords];  // KEY=VALUE: a flight of one state
    int stateCount = 0;
};

enum class PlayOptionRead {
    Taken,    // a play option (with its value), a scenario or a KEY=VALUE word
    NotMine,  // none of those: the front end's own, or a mistake
    Wrong,    // a play option with a value it does not take: see problem
};

// The argument at argv[*i] and, for an option with a value, the one after
// it; *i is left on the last argument taken.
PlayOptionRead ReadPlayOption(int argc, const char* const* argv, int* i, PlayOptions& options,
                              char* problem, size_t problemSize);

// What must hold of the options together, once all are read; false with
// what does not in problem.
bool CheckPlayOptions(const PlayOptions& options, char* problem, size_t problemSize);

// The usage of the play options, as the line at the top of this file.
const char* PlayOptionsUsage();
