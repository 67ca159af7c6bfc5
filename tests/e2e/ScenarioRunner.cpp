// Plays a scenario against the native recording host and prints the
// transcript, for comparison with what the stand-in Orbiter.exe writes when
// it plays the same scenario against the shipped DLL under Wine.
//
//   vantrel_scenario_runner SCENARIO
//
// Exit code 0: played; 2: the scenario is wrong or cannot be read.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "module/MsgProc.h"
#include "testhost/TestHost.h"
#include "tests/e2e/Scenario.h"

namespace {

class NativeHost {
  public:
    void Write(const char* line) {
        WriteCalls();
        std::cout << line << '\n';
    }

    // There is no loader here: the runner does what the module's load-time
    // entry point does on Windows, then what the host does.
    bool LoadModule() {
        if (loaded_) return false;
        InitLib(nullptr);
        InitModule(nullptr);
        loaded_ = true;
        return true;
    }

    void UnloadModule() {
        if (!loaded_) return;
        ExitModule(nullptr);
        loaded_ = false;
    }

    int ModuleVersion() { return GetModuleVersion(); }

    ScenarioMsgProc RegisteredMsgProc() {
        const auto& registrations = testhost::Registrations();
        return loaded_ && !registrations.empty() ? registrations.back().msgproc : nullptr;
    }

    VESSEL* Vessel(bool other) { return other ? testhost::OtherVessel() : testhost::FocusVessel(); }

    void* OpeningDisplay(int slot) { return &hostData_[slot]; }
    void ProbeAnswered(MsgProcResult) {}
    void AttachDisplay(int, MFD*, DWORD, DWORD, VESSEL*) {}

    // The host prepares the device context afresh for every redraw.
    void Redraw(int, MFD* mfd) { mfd->Update(testhost::NewDeviceContext()); }

    void SaveFrame(int, const char*) {}
    void DetachDisplay(int) {}

    bool TypeEntry(char* text) { return testhost::TypeEntry(text); }

    void SetFocus(const ScenarioFocus& focus) {
        testhost::FocusState& state = testhost::Focus();
        state.pitch = focus.pitch;
        state.heading = focus.heading;
        state.focusHeading = focus.focusHeading;
        state.altitude = focus.altitude;
        for (int i = 0; i < 3; ++i) state.airspeed.data[i] = focus.airspeed[i];
        for (int i = 0; i < 9; ++i) {
            state.rotation.data[i] = focus.rotation[i];
            state.obliquity.data[i] = focus.obliquity[i];
        }
        state.longitude = focus.longitude;
        state.latitude = focus.latitude;
        state.radius = focus.radius;
        state.planetRotation = focus.planetRotation;
        state.writeNothing = focus.writeNothing;
        state.noFocusInterface = focus.noFocusInterface;
        state.noSurfaceRef = focus.noSurfaceRef;
    }

    void WriteFaults() {
        WriteCalls();
        const auto& faults = testhost::Faults();
        for (; faultsWritten_ < faults.size(); ++faultsWritten_)
            std::cout << "fault: " << faults[faultsWritten_] << '\n';
    }

  private:
    // The recording host keeps the calls; they go out in order before the
    // runner's next line.
    void WriteCalls() {
        for (const std::string& call : testhost::Calls()) std::cout << call << '\n';
        testhost::ClearCalls();
    }

    bool loaded_ = false;
    size_t faultsWritten_ = 0;
    char hostData_[kScenarioDisplays] = {};
};

}  // namespace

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
    NativeHost host;
    ScenarioPlayer<NativeHost> player(host);
    const bool played = player.Play(buffer.data());
    host.WriteFaults();
    std::cout.flush();
    return played ? 0 : 2;
}
