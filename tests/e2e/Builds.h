// The builds an end-to-end case plays on, and one play on one of them: the
// recording host's runner, the browser host's native runner, the stand-in
// Orbiter.exe on a shipped DLL under Wine (through the one launcher,
// scripts/standin.sh, which sets the Wine environment), and the preview
// page in Chromium (through tests/browser/preview_browser.py).
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/Programs.h"

namespace e2e {

struct Build {
    enum class Kind { Native, Preview, Standin, Page };
    Kind kind = Kind::Native;
    std::string name;     // "native", "preview", "x86", "x64", "page"
    std::string label;    // the name in a verdict: "x86 (the x86 VantrelMFD.dll, 32-bit Wine)"
    std::string program;  // a runner; the stand-in's tree; the page
    std::string prefix;   // the stand-in's Wine prefix
    bool Standin() const { return kind == Kind::Standin; }
};

// What the driver was given: the builds, in the order they are compared
// (the first is the one the others are held to), and the tools it hands
// them to.
struct Builds {
    std::vector<Build> builds;
    std::string launcher;    // scripts/standin.sh
    std::string pageDriver;  // tests/browser/preview_browser.py
    std::string python;
    const Build* Find(const std::string& name) const;
    std::vector<const Build*> Editions() const;  // the stand-ins
};

// Reads the build option at argv[*i] (--native RUNNER, --preview RUNNER,
// --x86 TREE PREFIX, --x64 TREE PREFIX, --page PAGE, --launcher FILE,
// --page-driver FILE, --python FILE) into builds, moving *i past its values,
// each path made absolute (the stand-in runs in its tree); false when
// argv[*i] is none of them or lacks its values.
bool ReadBuildOption(int argc, char** argv, int* i, Builds& builds);
// The options that give the builds again, for a command line.
std::vector<std::string> BuildOptions(const Builds& builds);
// The one launcher's words that run the stand-in's tree: its shell, the
// launcher, --x64 for the x64 edition, --tree and --prefix; the caller
// adds what follows (--program NAME, --, the program's options).
std::vector<std::string> LauncherWords(const Builds& builds, const Build& build);

// One play on one build: how it ended and what it wrote.
struct Played {
    const Build* build = nullptr;
    programs::Ended ended;
    std::string transcriptFile;
    bool hasTranscript = false;
    std::string transcript;
    // The stand-in's checks file; a native runner's or the page driver's
    // stderr.
    bool hasChecks = false;
    std::string checks;
    // What else it wrote: the stand-in's stdout and stderr, the launcher's
    // words among them.
    std::string output;
};

struct PlayOn {
    std::vector<std::string> args;  // the play options: [--box B] ... SCENARIO
    std::string folder;             // where its files go
    std::string stem;               // their names' start: STEM.transcript.txt, ...
    std::string framesDir;          // the stand-in's --frames DIR, if any
    int seconds = 0;  // longer, and it hangs; 0: the context's runSeconds (PlayEverywhere)
};

// Plays on the build: a runner with the options, the stand-in with --out
// and --checks (and --frames) before them, the page a scenario file (and
// --box) alone.  A caller of its own gives play.seconds.
Played Play(const Builds& builds, const Build& build, const PlayOn& play);

// The path from the current folder, unless it is absolute already.
std::string Absolute(const std::string& path);

}  // namespace e2e
