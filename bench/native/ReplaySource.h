// Writes the recorded library calls of the benchmark cases as C++: one
// replay function for each case (bench/native/Replay.h), and their table.
#pragma once

#include <string>
#include <vector>

#include "bench/native/Replay.h"
#include "bench/null/CallRecorder.h"

struct CaseRecording {
    std::string name;  // the case's name
    std::vector<RecordedCall> calls;
    ReplayHandles handles;  // the scene's, as the recording saw them
};

// The source of the replays, or empty with the reason in problem when a
// call cannot be replayed as it was made (a handle the scene does not
// know, say).
std::string ReplaySource(const std::vector<CaseRecording>& cases, std::string& problem);
