// The stand-in Orbiter.exe: loads the shipped module as the host does,
// plays one scenario against it with real GDI drawing, and writes the
// transcript of everything the module called.
//
//   Orbiter.exe [--dll PATH] [--out FILE] [--checks FILE] [--frames DIR] SCENARIO
//
// Exit code 0: played, every check passed; 1: a check failed; 2: the
// scenario or the command line is wrong, or the module would not load.
#include "hosts/common/HostCore.h"
#include "hosts/common/PenLedger.h"
#include "hosts/scenario/ScenarioPlayer.h"
#include "hosts/standin/OutputFiles.h"
#include "hosts/standin/StandinHost.h"
#include "hosts/standin/Win32Api.h"

namespace {

char scenarioText[1 << 20];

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
    CheckNote(message);
    ChecksFlush();
    ExitProcess(2);
}

}  // namespace

extern "C" void __cdecl StandinEntry() {
    int argc = 0;
    char** argv = nullptr;
    char** env = nullptr;
    StartupInfo startup = {0};
    __getmainargs(&argc, &argv, &env, 0, &startup);

    const char* dllPath = "VantrelMFD.dll";
    const char* framesDir = nullptr;
    const char* scenario = nullptr;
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
        } else if (scenario == nullptr && argv[i][0] != '-') {
            scenario = argv[i];
        } else {
            Fatal(
                "usage: Orbiter.exe [--dll PATH] [--out FILE] [--checks FILE] "
                "[--frames DIR] SCENARIO");
        }
    }
    if (scenario == nullptr) Fatal("no scenario given");
    if (!ReadScenario(scenario)) Fatal("cannot read the scenario");

    ResetCore();
    if (!SurfaceResourcesCreate()) Fatal("no display font or pen");
    char cell[64];
    _snprintf(cell, sizeof cell, "the display font's cell is %lux%lu", Core().cw, Core().ch);
    cell[sizeof cell - 1] = '\0';
    CheckNote(cell);

    standin::StandinHost host(dllPath, framesDir);
    ScenarioPlayer<standin::StandinHost> player(host);
    const bool played = player.Play(scenarioText);
    TranscriptFlush();

    if (host.LoadedOnce())
        standin::CheckFormatted(Ledger().FaultCount() == player.DeliberateFaults(),
                                "no GDI faults (%d seen, %d of them the scenario's own)",
                                Ledger().FaultCount(), player.DeliberateFaults());
    Check(played, "the scenario played to its end");
    ChecksFlush();
    ExitProcess(!played ? 2 : ChecksPassed() ? 0 : 1);
}
