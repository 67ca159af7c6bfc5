// The stand-in Orbiter.exe: loads the shipped module as the host does,
// plays a scenario against it with real GDI drawing, and writes the
// transcript of everything the module called.
//
//   Orbiter.exe [--dll PATH] [--out FILE] [--checks FILE] [--frames DIR]
//               [--every N] [--size WxH] [--box released|current]
//               [SCENARIO | KEY=VALUE ...]
//
// SCENARIO is a file of commands or a flight file; KEY=VALUE words make a
// flight of one state, one picture; with neither, the built-in ascent.
// A flight saves every N-th redraw (default every one) into DIR as BMP,
// with a manifest.txt; --size changes its display's size.  --box sets the
// generation of the host's input box for the whole run (current by
// default).
//
// Exit code 0: played, every check passed; 1: a check failed; 2: the
// scenario or the command line is wrong, or the module would not load.
#include "hosts/common/CallText.h"
#include "hosts/common/HostCore.h"
#include "hosts/common/PenLedger.h"
#include "hosts/scenario/BuiltinFlights.h"
#include "hosts/scenario/FlightPlayer.h"
#include "hosts/scenario/ScenarioScript.h"
#include "hosts/standin/OutputFiles.h"
#include "hosts/standin/RedrawBench.h"
#include "hosts/standin/StandinHost.h"
#include "hosts/standin/Win32Api.h"

namespace {

char scenarioText[1 << 20];
FlightPlan plan;
constexpr int kMostStateWords = 16;

bool ReadScenario(const char* path) {
    FILE* file = fopen(path, "rb");
    if (file == nullptr) return false;
    const size_t size = fread(scenarioText, 1, sizeof scenarioText - 1, file);
    const bool whole = fread(scenarioText + size, 1, 1, file) == 0;
    fclose(file);
    scenarioText[size] = '\0';
    return whole;
}

void Fatal(const char* message) {
    ProgressWrite(message);
    ProgressWrite("\n");
    CheckNote(message);
    ChecksFlush();
    ExitProcess(2);
}

bool HasEquals(const char* text) {
    for (; *text != '\0'; ++text)
        if (*text == '=') return true;
    return false;
}

}  // namespace

extern "C" void __cdecl StandinEntry() {
    int argc = 0;
    char** argv = nullptr;
    char** env = nullptr;
    StartupInfo startup = {0};
    __getmainargs(&argc, &argv, &env, 0, &startup);
    if (argc > 1 && strcmp(argv[1], "--bench") == 0) ExitProcess(StandinBench(argc, argv));

    const char* dllPath = "VantrelMFD.dll";
    const char* framesDir = nullptr;
    const char* scenario = nullptr;
    const char* stateWords[kMostStateWords];
    int stateCount = 0;
    long every = 1;
    DWORD width = 0, height = 0;
    BoxGeneration box = BoxGeneration::Current;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (strcmp(argv[i], "--dll") == 0 && hasValue) {
            dllPath = argv[++i];
        } else if (strcmp(argv[i], "--out") == 0 && hasValue) {
            if (!TranscriptOpen(argv[++i])) Fatal("cannot write the transcript file");
        } else if (strcmp(argv[i], "--checks") == 0 && hasValue) {
            if (!ChecksOpen(argv[++i])) Fatal("cannot write the checks file");
        } else if (strcmp(argv[i], "--frames") == 0 && hasValue) {
            framesDir = argv[++i];
        } else if (strcmp(argv[i], "--every") == 0 && hasValue) {
            if (!ScenarioInteger(argv[++i], &every) || every < 1)
                Fatal("--every wants a whole number, 1 or more");
        } else if (strcmp(argv[i], "--box") == 0 && hasValue) {
            if (!BoxGenerationFromName(argv[++i], &box)) Fatal("--box wants released or current");
        } else if (strcmp(argv[i], "--size") == 0 && hasValue) {
            if (!FlightParseSize(argv[++i], &width, &height))
                Fatal("--size wants WxH, each 1 to 4096");
        } else if (argv[i][0] != '-' && HasEquals(argv[i]) && stateCount < kMostStateWords) {
            stateWords[stateCount++] = argv[i];
        } else if (scenario == nullptr && argv[i][0] != '-' && !HasEquals(argv[i])) {
            scenario = argv[i];
        } else {
            Fatal(
                "usage: Orbiter.exe [--dll PATH] [--out FILE] [--checks FILE] [--frames DIR] "
                "[--every N] [--size WxH] [--box released|current] [SCENARIO | KEY=VALUE ...]");
        }
    }
    if (scenario != nullptr && stateCount > 0) Fatal("a scenario or KEY=VALUE words, not both");

    const char* name = scenario;
    char problem[kFlightProblemSize] = "";
    if (scenario != nullptr) {
        if (!ReadScenario(scenario)) Fatal("cannot read the scenario");
    } else if (stateCount > 0) {
        if (!StateFlightText(stateCount, stateWords, scenarioText, sizeof scenarioText, problem,
                             sizeof problem))
            Fatal(problem);
        name = "the command line";
    } else {
        CallTextCopy(scenarioText, sizeof scenarioText, BuiltinAscentText());
        name = "the built-in ascent";
    }
    const bool flight = IsFlightText(scenarioText);
    // A flight is read whole before the module loads: a fault draws nothing.
    if (flight && !FlightRead(plan, scenarioText, name, problem, sizeof problem)) Fatal(problem);
    if (!flight && width != 0) Fatal("--size is for flights");
    if (width != 0) plan.width = width, plan.height = height;

    ResetCore();
    Core().boxGeneration = box;
    if (!SurfaceResourcesCreate()) Fatal("no display font or pen");
    char cell[64];
    CallTextFormat(cell, sizeof cell, "the display font's cell is %lux%lu", Core().cw, Core().ch);
    CheckNote(cell);

    bool played = false;
    {
        // In a block of its own: the host closes the manifest before the
        // process exits.
        standin::StandinHost host(dllPath, framesDir);
        int deliberateFaults = 0;
        if (flight) {
            FlightPlayer<standin::StandinHost> player(host, plan);
            played = player.Play(framesDir != nullptr ? every : 0);
            deliberateFaults = player.DeliberateFaults();
        } else {
            ScenarioScript<standin::StandinHost> script(host);
            played = script.Play(scenarioText);
            deliberateFaults = script.DeliberateFaults();
        }
        TranscriptFlush();

        if (host.LoadedOnce())
            standin::CheckFormatted(Ledger().FaultCount() == deliberateFaults,
                                    "no GDI faults (%d seen, %d of them the scenario's own)",
                                    Ledger().FaultCount(), deliberateFaults);
    }
    Check(played, "the scenario played to its end");
    ChecksFlush();
    ExitProcess(!played ? 2 : ChecksPassed() ? 0 : 1);
}
