// The one door of every host's transcript: each line a host is to write,
// the module's calls that the host core writes (HostWriteLine) and the
// player's own lines alike, passes through TranscriptTap first, in the
// order the host writes them.  A line inside a repeated block is folded
// (TranscriptFold.h) and not written; every other line is handed to the
// window the scenario's expectations look back on (TranscriptWindow.h) and
// then written by the host.  Plain C runtime: the stand-in's sink uses it.
#pragma once

#include "standins/scenario/TranscriptFold.h"
#include "standins/scenario/TranscriptWindow.h"

// True when the host is to write the line; false when it was folded.
inline bool TranscriptTap(const char* line) {
    if (FoldLine(line)) return false;
    TranscriptWindowAdd(line);
    return true;
}
