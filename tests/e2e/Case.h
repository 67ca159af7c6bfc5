// What every kind of end-to-end case is given and what it gives back: the
// builds, its own folder, the source tree and the tools it hands things
// to; and its verdict, every problem it found and what it saw.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/e2e/Builds.h"

namespace e2e {

struct Context {
    Builds builds;
    std::string work;                          // the case's own folder, made afresh for it
    std::string source;                        // the source tree: its scenarios, scripts and guide
    std::map<std::string, std::string> tools;  // --tool NAME=PATH: frames, readobj, ...
    int runSeconds = 90;                       // a play that takes longer hangs
    // The tool's path; empty when none was given.
    std::string Tool(const std::string& name) const;
    // A path below the source tree.
    std::string Source(const std::string& path) const { return source + "/" + path; }
};

struct Verdict {
    std::vector<std::string> problems;  // each a line or paragraph; none: it passed
    std::vector<std::string> said;      // what the case saw, shown either way
    // A case that could not start (a wrong command line, an input that is
    // not there): exit code 2, this its reason.
    std::string unusable;
    void Add(const std::vector<std::string>& more) {
        problems.insert(problems.end(), more.begin(), more.end());
    }
};

// Every kind of case: the words after the kind, and its verdict.
using Kind = Verdict (*)(const Context& context, const std::vector<std::string>& args);

Verdict PlayCase(const Context& context, const std::vector<std::string>& args);
Verdict StandinChecksCase(const Context& context, const std::vector<std::string>& args);
Verdict RuntimeDifferenceCase(const Context& context, const std::vector<std::string>& args);
Verdict HostScenarioCase(const Context& context, const std::vector<std::string>& args);
Verdict FlightCase(const Context& context, const std::vector<std::string>& args);
Verdict FramesCase(const Context& context, const std::vector<std::string>& args);
Verdict FramesAgreeCase(const Context& context, const std::vector<std::string>& args);
Verdict ModulesTabCase(const Context& context, const std::vector<std::string>& args);
Verdict GuideControlsCase(const Context& context, const std::vector<std::string>& args);
Verdict StandinPartsCase(const Context& context, const std::vector<std::string>& args);
Verdict PixelsCase(const Context& context, const std::vector<std::string>& args);
Verdict PicturesCase(const Context& context, const std::vector<std::string>& args);

// Plays the same options on every build given, each into the case's
// folder as STEM.BUILD.*, and adds how each ended to the verdict; a play
// of no seconds of its own gets the context's runSeconds.
std::vector<Played> PlayEverywhere(const Context& context, Verdict& verdict,
                                   const std::vector<const Build*>& builds, const PlayOn& play);
// Every other transcript held to the first, line for line: the first
// difference of each, or (in said) how many lines are the same on all.
void Compare(const std::vector<Played>& played, Verdict& verdict);
// A helper program's run (a checker, a tool) with stdout and stderr
// together in the case's folder as STEM.txt, which is read back.
struct Helper {
    programs::Ended ended;
    std::string said;
};
Helper RunHelper(const Context& context, const std::string& stem,
                 const std::vector<std::string>& args, int seconds = 120,
                 const std::vector<std::string>& environment = {});

// The launcher's run of the stand-in's tree with exactly these words
// after its own (--program NAME, --, the program's options), as RunHelper.
Helper RunStandin(const Context& context, const Build& build, const std::string& stem,
                  const std::vector<std::string>& args, int seconds = 120);

}  // namespace e2e
