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
// built-in flight: --flight names it, the coverage flight by default.
// --box sets the generation of the host's input box for the whole run
// (current by default), --cockpit where the displays are shown (a panel by
// default; the generic cockpit frames them); --size changes a flight's
// display size.  --host-scenario opens the displays a host scenario file
// names, as the stand-in Orbiter.exe does (ScenarioScript::PlayHostScenario),
// each of --size pixels.  --commands lists the scenario commands with their
// help lines.
// Exit code 0: played; 1: a measure's check failed (written to stderr); 2:
// the scenario is wrong or cannot be read.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "display/DisplayMode.h"
#include "standins/recording/NativeScenarioHost.h"
#include "standins/scenario/BuiltinFlights.h"
#include "standins/scenario/FlightPlayer.h"
#include "standins/scenario/PlayOptions.h"
#include "standins/scenario/ScenarioScript.h"

namespace {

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
        for (const DisplayModeRow& row : kDisplayModes) std::cout << row.word << '\n';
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
    const std::string scenario = options.scenario != nullptr ? options.scenario : "";
    const char* hostScenario = options.hostScenario;
    const char* flightName = options.flight;
    const std::vector<const char*> stateWords(options.stateWords,
                                              options.stateWords + options.stateCount);
    const DWORD width = options.width, height = options.height;
    const BoxGeneration box = options.box;
    const CockpitView cockpit = options.cockpit;

    std::string text;
    std::string name = scenario;
    if (!scenario.empty()) {
        std::ifstream file(scenario, std::ios::binary);
        if (!file) {
            std::cerr << "cannot read " << scenario << '\n';
            return 2;
        }
        std::ostringstream content;
        content << file.rdbuf();
        text = content.str();
    } else if (hostScenario != nullptr) {
        // A script after the host scenario, or none.
    } else if (!stateWords.empty()) {
        std::vector<char> flight(4096);
        if (!StateFlightText(static_cast<int>(stateWords.size()), stateWords.data(), flight.data(),
                             flight.size(), problem, sizeof problem))
            return Usage(problem);
        text = flight.data();
        name = "the command line";
    } else {
        const char* flight = flightName != nullptr ? flightName : kDefaultBuiltinFlight;
        text = BuiltinFlightText(flight);
        name = BuiltinFlightTitle(flight);
    }
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');

    recording::Reset();
    SetBoxGeneration(box);
    SetCockpitView(cockpit);
    NativeScenarioHost host(std::cout, std::cerr);
    bool played = false;
    if (hostScenario != nullptr) {
        if (IsFlightText(buffer.data()))
            return Usage("--host-scenario takes a script, not a flight");
        ScenarioScript script(host);
        played = script.PlayHostScenario(hostScenario, width, height,
                                         scenario.empty() ? nullptr : buffer.data());
    } else if (IsFlightText(buffer.data())) {
        // Read whole before anything plays: a fault draws nothing.
        auto plan = std::make_unique<FlightPlan>();
        if (!FlightRead(*plan, buffer.data(), name.c_str(), problem, sizeof problem)) {
            std::cerr << problem << '\n';
            return 2;
        }
        if (width != 0) plan->width = width, plan->height = height;
        FlightPlayer player(host, *plan);
        played = player.Play(0);
    } else {
        if (width != 0) return Usage("--size is for flights");
        ScenarioScript script(host);
        played = script.Play(buffer.data());
    }
    host.Flush();
    std::cout.flush();
    return !played ? 2 : host.Failed() ? 1 : 0;
}
