// Plays a scenario against the native recording host and prints the
// transcript, for comparison with what the stand-in Orbiter.exe writes when
// it plays the same scenario against the shipped DLL under Wine.
//
//   vantrel_scenario_runner [--box released|current] [--size WxH]
//                           [--cockpit generic|panel] [--flight coverage|showcase]
//                           [SCENARIO | KEY=VALUE ...]
//   vantrel_scenario_runner [--box released|current] [--size WxH]
//                           --host-scenario FILE [SCENARIO]
//   vantrel_scenario_runner --commands
//   vantrel_scenario_runner --modes
//
// A scenario file of commands, or a flight file (FlightPlan.h); KEY=VALUE
// words make a flight of one state (BuiltinFlights.h); with neither, a
// built-in flight: --flight names it, the coverage flight by default
// (WhatToPlay.h chooses, as for every front end).  --box sets the
// generation of the host's input box for the whole run (current by
// default), --cockpit where the displays are shown (a panel by default;
// the generic cockpit frames them); --size changes a flight's
// display size.  --host-scenario opens the displays a host scenario file
// names, as the stand-in Orbiter.exe does (ScenarioScript::PlayHostScenario),
// each of --size pixels.  --commands lists the scenario commands with their
// help lines.
// A soak's measures hold the runner's own peak memory to a bound
// (ScenarioScript.h), and every check is written to stderr, passed or not.
// Exit code 0: played; 1: a measure's check failed; 2: the scenario is
// wrong or cannot be read.
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "standins/common/WholeFile.h"
#include "standins/recording/NativeScenarioHost.h"
#include "standins/scenario/ModeWords.h"
#include "standins/scenario/PlayOptions.h"
#include "standins/scenario/ScenarioScript.h"
#include "standins/scenario/WhatToPlay.h"

namespace {

// The recording host as the runner plays it, which measures itself.
class RunnerHost : public NativeScenarioHost {
  public:
    RunnerHost(std::ostream& out, std::ostream& notes)
        : NativeScenarioHost(out, notes), notes_(notes) {}

    // The peak of the runner's resident memory, which a pen or a block kept
    // for every display cycle raises and nothing lowers.  Under
    // AddressSanitizer, whose quarantine holds freed blocks for a while, the
    // peak grows without a leak: it is not measured there.
    bool MemoryBytes(uint64_t* bytes) override {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
        return false;
#endif
#endif
        rusage usage = {};
        if (getrusage(RUSAGE_SELF, &usage) != 0) return false;
        *bytes = static_cast<uint64_t>(usage.ru_maxrss) * 1024;  // KiB on Linux
        return true;
    }
    const char* MemoryName() const override { return "peak memory"; }

    void Verdict(bool ok, const char* what, const char* file, int line) override {
        if (ok) notes_ << "check " << what << ": ok\n";
        NativeScenarioHost::Verdict(ok, what, file, line);
    }

  private:
    std::ostream& notes_;
};

int Usage(const std::string& problem) {
    std::cerr << "vantrel_scenario_runner: " << problem << "\nusage: vantrel_scenario_runner "
              << PlayOptionsUsage() << '\n';
    return 2;
}

// The scenario commands, a line each: name, arguments, what it does; the
// player's, then the script layer's.
template <typename Command>
void ListCommands(const Command* commands, int count) {
    for (int i = 0; i < count; ++i) {
        std::string usage = std::string(commands[i].name) + " " + commands[i].arguments;
        usage.resize(std::max<size_t>(usage.size() + 1, 40), ' ');
        std::cout << usage << commands[i].help << '\n';
    }
}

int ListCommands() {
    int count = 0;
    const auto* commands = ScenarioPlayer::Commands(&count);
    ListCommands(commands, count);
    const auto* scriptCommands = ScenarioScript::Commands(&count);
    ListCommands(scriptCommands, count);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--commands") return ListCommands();
    if (argc == 2 && std::string(argv[1]) == "--modes") {
        // The display modes' command-line words, in the D key's order, for
        // the scripts and tests that go through every mode.
        for (const ModeWordRow& row : kModeWords.rows) std::cout << row.word << '\n';
        return 0;
    }
    PlayOptions options;
    char problem[kFlightProblemSize] = "";
    for (int i = 1; i < argc; ++i) {
        const PlayOptionRead read =
            ReadPlayOption(argc, argv, &i, options, problem, sizeof problem);
        if (read == PlayOptionRead::Wrong) return Usage(problem);
        if (read == PlayOptionRead::NotMine) return Usage(std::string("unexpected ") + argv[i]);
    }
    if (!CheckPlayOptions(options, problem, sizeof problem)) return Usage(problem);

    WholeFile file = {nullptr, 0};
    if (options.scenario != nullptr &&
        !ReadWholeFile(options.scenario, &file, problem, sizeof problem)) {
        std::cerr << problem << '\n';
        return 2;
    }
    // The text lives as long as the play, which points into it.
    const std::unique_ptr<char, decltype(&std::free)> text(file.text, &std::free);
    auto chosen = std::make_unique<WhatToPlay>();
    switch (ChooseWhatToPlay(options, file.text, file.size, nullptr, *chosen, problem,
                             sizeof problem)) {
    case PlayChoice::Ready:
        break;
    case PlayChoice::WrongCommandLine:
        return Usage(problem);
    case PlayChoice::WrongText:
        std::cerr << problem << '\n';
        return 2;
    }

    recording::Reset();
    SetBoxGeneration(options.box);
    SetCockpitView(options.cockpit);
    RunnerHost host(std::cout, std::cerr);
    const bool played = PlayWhatToPlay(host, *chosen, 0).played;
    host.Flush();
    std::cout.flush();
    return !played ? 2 : host.Failed() ? 1 : 0;
}
