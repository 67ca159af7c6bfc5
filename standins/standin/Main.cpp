// The stand-in Orbiter.exe: loads the shipped module as the host does,
// plays a scenario against it with real GDI drawing, and writes the
// transcript of everything the module called.
//
//   Orbiter.exe [--dll PATH] [--out FILE] [--checks FILE] [--frames DIR]
//               [--every N] [--size WxH] [--box released|current]
//               [--cockpit generic|panel] [--flight coverage|showcase]
//               [SCENARIO | KEY=VALUE ...]
//   Orbiter.exe [--dll PATH] [--out FILE] [--checks FILE] [--frames DIR]
//               [--size WxH] [--box released|current]
//               --host-scenario FILE [SCENARIO]
//
// SCENARIO is a file of commands or a flight file; KEY=VALUE words make a
// flight of one state, one picture; with neither, a built-in flight:
// --flight names it, the coverage flight by default.
// A flight saves every N-th redraw (default every one) into DIR as BMP,
// with a manifest.txt; --size changes its display's size.  --box sets the
// generation of the host's input box for the whole run (current by
// default), --cockpit where its displays are shown (a panel by default;
// the generic cockpit frames them).
//
// --host-scenario opens the displays a host scenario file names, as the
// host does (ScenarioScript::PlayHostScenario), each of --size pixels
// (256x256 by default), the left and right ones in the generic cockpit;
// then the script SCENARIO drives them, or without one each is drawn once
// (a frame named after the display) and closed.
//
// Exit code 0: played, every check passed; 1: a check failed; 2: the
// scenario or the command line is wrong, or the module would not load.
//
//   Orbiter.exe --modules-tab [--dll PATH] [--out FILE] [--checks FILE]
//
// plays nothing: it writes what the Launchpad's Modules tab shows of the
// DLL, loaded as a data file only (ModulesTab.h).
//
//   Orbiter.exe --bench N [--dll PATH] [--out FILE] [--checks FILE] [--size WxH] [KEY=VALUE ...]
//
// times the DLL's redraw on a real GDI against a replay of its GDI calls
// (bench/dll/RedrawBench.h).  The options after --modules-tab or --bench
// are that mode's own; a --dll before them names the DLL too.
#include "standins/common/CallText.h"
#include "standins/common/HostCore.h"
#include "standins/common/PenLedger.h"
#include "standins/common/WholeFile.h"
#include "standins/scenario/PlayOptions.h"
#include "standins/scenario/ScenarioWords.h"
#include "standins/scenario/WhatToPlay.h"
#include "standins/standin/BenchEntry.h"
#include "standins/standin/Checks.h"
#include "standins/standin/ModulesTab.h"
#include "standins/standin/OutputFiles.h"
#include "standins/standin/StandinHost.h"
#include "standins/standin/Win32Api.h"

namespace {

WhatToPlay chosen;

void Fatal(const char* message) {
    ProgressWrite(message);
    ProgressWrite("\n");
    CheckNote(message);
    ChecksFlush();
    ExitProcess(2);
}

// The redraw benchmark with the words from "--bench" on, and the DLL named
// before them first: a --dll among the bench's own words comes later and
// wins.
int Bench(const char* dllPath, int count, char** words) {
    constexpr int kMostWords = 64;
    static char dllOption[] = "--dll";
    char* argv[kMostWords];
    if (count < 2 || count + 3 > kMostWords) return StandinBench(count + 1, words - 1);
    argv[0] = words[-1];
    argv[1] = words[0];  // --bench
    argv[2] = words[1];  // N
    argv[3] = dllOption;
    argv[4] = const_cast<char*>(dllPath);
    for (int i = 2; i < count; ++i) argv[i + 3] = words[i];
    return StandinBench(count + 3, argv);
}

// What the command line asks for.
struct Options {
    const char* dllPath = "VantrelMFD.dll";
    const char* framesDir = nullptr;
    long every = 1;
    PlayOptions play;
};

void Usage(const char* problem) {
    char usage[512];
    CallTextFormat(usage, sizeof usage,
                   "%s\nusage: Orbiter.exe [--dll PATH] [--out FILE] [--checks FILE] "
                   "[--frames DIR] [--every N] %s",
                   problem, PlayOptionsUsage());
    Fatal(usage);
}

void ReadOptions(int argc, char** argv, Options& options) {
    char problem[kFlightProblemSize] = "";
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (strcmp(argv[i], "--dll") == 0 && hasValue) {
            options.dllPath = argv[++i];
        } else if (strcmp(argv[i], "--modules-tab") == 0) {
            ExitProcess(ModulesTabMain(options.dllPath, argc - i - 1, argv + i + 1));
        } else if (strcmp(argv[i], "--bench") == 0) {
            ExitProcess(Bench(options.dllPath, argc - i, argv + i));
        } else if (strcmp(argv[i], "--out") == 0 && hasValue) {
            if (!TranscriptOpen(argv[++i])) Fatal("cannot write the transcript file");
        } else if (strcmp(argv[i], "--checks") == 0 && hasValue) {
            if (!ChecksOpen(argv[++i])) Fatal("cannot write the checks file");
        } else if (strcmp(argv[i], "--frames") == 0 && hasValue) {
            options.framesDir = argv[++i];
        } else if (strcmp(argv[i], "--every") == 0 && hasValue) {
            if (!ScenarioInteger(argv[++i], &options.every) || options.every < 1)
                Fatal("--every wants a whole number, 1 or more");
        } else {
            const PlayOptionRead read =
                ReadPlayOption(argc, argv, &i, options.play, problem, sizeof problem);
            if (read == PlayOptionRead::Wrong) Fatal(problem);
            if (read == PlayOptionRead::NotMine) Usage("unexpected argument");
        }
    }
    if (!CheckPlayOptions(options.play, problem, sizeof problem)) Fatal(problem);
}

// What to play, chosen before the module loads: a flight is read whole
// then, so that a fault draws nothing.  The file's text is kept for the
// process's life.
void ReadWhatToPlay(const Options& options) {
    char problem[kFlightProblemSize] = "";
    WholeFile file = {nullptr, 0};
    if (options.play.scenario != nullptr &&
        !ReadWholeFile(options.play.scenario, &file, problem, sizeof problem))
        Fatal(problem);
    if (ChooseWhatToPlay(options.play, file.text, file.size, nullptr, chosen, problem,
                         sizeof problem) != PlayChoice::Ready)
        Fatal(problem);
}

// Plays it through the host; true when it played to its end.
bool Play(const Options& options) {
    // The host lives in this function: it closes the manifest before the
    // process exits.
    standin::StandinHost host(options.dllPath, options.framesDir);
    const WhatWasPlayed played =
        PlayWhatToPlay(host, chosen, options.framesDir != nullptr ? options.every : 0);
    // The transcript is the play's: a module that a play stopped short left
    // loaded unregisters its mode as the process exits, which the native
    // runner, with nothing to unload, never shows.
    TranscriptEnd();
    if (host.LoadedOnce())
        CheckFormatted(HostPenLedger().FaultCount() == played.deliberateFaults,
                       "no GDI faults (%d seen, %d of them the scenario's own)",
                       HostPenLedger().FaultCount(), played.deliberateFaults);
    return played.played;
}

}  // namespace

extern "C" void __cdecl StandinEntry() {
    int argc = 0;
    char** argv = nullptr;
    char** env = nullptr;
    StartupInfo startup = {0};
    __getmainargs(&argc, &argv, &env, 0, &startup);

    Options options;
    ReadOptions(argc, argv, options);
    ReadWhatToPlay(options);

    ResetCore();
    SetBoxGeneration(options.play.box);
    SetCockpitView(options.play.cockpit);
    if (!SurfaceResourcesCreate()) Fatal("no display font or pen");
    char cell[64];
    CallTextFormat(cell, sizeof cell, "the display font's cell is %lux%lu", DisplayFontCell().cw,
                   DisplayFontCell().ch);
    CheckNote(cell);

    const bool played = Play(options);
    Check(played, "the scenario played to its end");
    ChecksFlush();
    ExitProcess(!played ? 2 : ChecksPassed() ? 0 : 1);
}
