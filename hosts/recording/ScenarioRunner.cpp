// Plays a scenario against the native recording host and prints the
// transcript, for comparison with what the stand-in Orbiter.exe writes when
// it plays the same scenario against the shipped DLL under Wine.
//
//   vantrel_scenario_runner [--size WxH] [SCENARIO | KEY=VALUE ...]
//
// A scenario file of commands, or a flight file (FlightPlan.h); KEY=VALUE
// words make a flight of one state (BuiltinFlights.h); with neither, the
// built-in ascent.  --size changes a flight's display size.
// Exit code 0: played; 2: the scenario is wrong or cannot be read.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/recording/TestHost.h"
#include "hosts/scenario/BuiltinFlights.h"
#include "hosts/scenario/FlightPlayer.h"
#include "hosts/scenario/ScenarioPlayer.h"
#include "module/MsgProc.h"

namespace {

class NativeHost {
  public:
    void Write(const char* line) {
        WriteCalls();
        std::cout << line << '\n';
    }

    void Flush() { WriteCalls(); }

    // There is no loader here: the runner does what the module's load-time
    // entry point does on Windows, which hands the module to the host.
    bool LoadModule() {
        if (loaded_) return false;
        InitLib(nullptr);
        loaded_ = true;
        return true;
    }

    void UnloadModule() {
        if (!loaded_) return;
        ExitModule(nullptr);
        loaded_ = false;
    }

    int ModuleVersion() { return GetModuleVersion(); }

    void* OpeningDisplay(int slot) { return &hostData_[slot]; }
    void ProbeAnswered(MsgProcResult) {}
    bool InstanceInModuleHeap(int, const MFD* mfd) { return testhost::IsLiveAllocation(mfd); }
    void AttachDisplay(int slot, MFD*, DWORD, DWORD, VESSEL*) {
        dcs_[slot] = testhost::NewDeviceContext();
    }
    HDC DeviceContext(int slot) { return dcs_[slot]; }

    // The host prepares the display's device context afresh for every redraw.
    void Redraw(int slot, MFD* mfd) {
        testhost::PrepareForUpdate(dcs_[slot]);
        mfd->Update(dcs_[slot]);
        testhost::FinishUpdate(dcs_[slot]);
    }

    // No pixels here; only the stand-in saves frames.
    void SaveFrame(int, const char*) {}
    void FrameSaved(const char*, double, const char*, double) {}
    void Progress(long, long) {}

    void DetachDisplay(int slot) {
        testhost::ReleaseDeviceContext(dcs_[slot]);
        dcs_[slot] = nullptr;
    }

  private:
    // The recording host keeps the calls; they go out in order before the
    // runner's next line.
    void WriteCalls() {
        for (const std::string& call : testhost::Calls()) std::cout << call << '\n';
        testhost::ClearCalls();
    }

    bool loaded_ = false;
    char hostData_[kScenarioDisplays] = {};
    HDC dcs_[kScenarioDisplays] = {};
};

int Usage(const std::string& problem) {
    std::cerr << "vantrel_scenario_runner: " << problem
              << "\nusage: vantrel_scenario_runner [--size WxH] [SCENARIO | KEY=VALUE ...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scenario;
    std::vector<const char*> stateWords;
    DWORD width = 0, height = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            if (!FlightParseSize(argv[++i], &width, &height))
                return Usage("--size wants WxH, each 1 to 4096");
        } else if (arg.find('=') != std::string::npos && arg[0] != '-') {
            stateWords.push_back(argv[i]);
        } else if (scenario.empty() && arg[0] != '-') {
            scenario = arg;
        } else {
            return Usage("unexpected " + arg);
        }
    }
    if (!scenario.empty() && !stateWords.empty())
        return Usage("a scenario or KEY=VALUE words, not both");

    std::string text;
    std::string name = scenario;
    char problem[kFlightProblemSize] = "";
    if (!scenario.empty()) {
        std::ifstream file(scenario, std::ios::binary);
        if (!file) {
            std::cerr << "cannot read " << scenario << '\n';
            return 2;
        }
        std::ostringstream content;
        content << file.rdbuf();
        text = content.str();
    } else if (!stateWords.empty()) {
        std::vector<char> flight(4096);
        if (!StateFlightText(static_cast<int>(stateWords.size()), stateWords.data(), flight.data(),
                             flight.size(), problem, sizeof problem))
            return Usage(problem);
        text = flight.data();
        name = "the command line";
    } else {
        text = BuiltinAscentText();
        name = "the built-in ascent";
    }
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');

    testhost::Reset();
    NativeHost host;
    bool played = false;
    if (IsFlightText(buffer.data())) {
        auto plan = std::make_unique<FlightPlan>();
        if (!FlightRead(*plan, buffer.data(), name.c_str(), problem, sizeof problem)) {
            std::cerr << problem << '\n';
            return 2;
        }
        if (width != 0) plan->width = width, plan->height = height;
        FlightPlayer<NativeHost> player(host, *plan);
        played = player.Play(0);
    } else {
        if (width != 0) return Usage("--size is for flights");
        ScenarioPlayer<NativeHost> player(host);
        played = player.Play(buffer.data());
    }
    host.Flush();
    std::cout.flush();
    return played ? 0 : 2;
}
