// Plays a scenario against the native recording host and prints the
// transcript, for comparison with what the stand-in Orbiter.exe writes when
// it plays the same scenario against the shipped DLL under Wine.
//
//   vantrel_scenario_runner SCENARIO
//
// Exit code 0: played; 1: a measure's check failed (written to stderr); 2:
// the scenario is wrong or cannot be read.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/recording/NativeScenarioHost.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vantrel_scenario_runner SCENARIO\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 2;
    }
    std::ostringstream content;
    content << file.rdbuf();
    std::string text = content.str();
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');

    testhost::Reset();
    NativeScenarioHost host(std::cout, std::cerr);
    ScenarioScript<NativeScenarioHost> script(host);
    const bool played = script.Play(buffer.data());
    host.Flush();
    std::cout.flush();
    return !played ? 2 : host.Failed() ? 1 : 0;
}
