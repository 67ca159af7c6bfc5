// What the Launchpad's Modules tab must show of the shipped DLL and of a
// file without strings, and that it refuses a file that is not there: the
// checks of the stand-in's --modules-tab runs, on their transcripts and
// checks files as plain text.
#pragma once

#include <string>
#include <vector>

namespace modulestab {

// One run of Orbiter.exe --modules-tab: its exit code, what it wrote on
// stdout and stderr, and its transcript and checks file (absent when the
// run wrote none).
struct Run {
    int exit_code = 0;
    std::string output;
    bool has_transcript = false;
    std::string transcript;
    bool has_checks = false;
    std::string checks;
};

// The runs of one edition: the shipped VantrelMFD.dll, a copy of the
// stand-in under a DLL's name (NoStrings.dll, no string table) and a file
// that is not there (Absent.dll).
struct Runs {
    Run shipped;
    Run bare;
    Run absent;
};

// Every way the runs differ from what they must show, each a paragraph of
// its own; none when all is as it should be.
std::vector<std::string> Problems(const Runs& runs);

// Reads the run named `entry` from dir: ENTRY.txt, ENTRY.checks.txt and
// ENTRY.output.txt, with the exit code given.
Run ReadRun(const std::string& dir, const std::string& entry, int exit_code);

}  // namespace modulestab
