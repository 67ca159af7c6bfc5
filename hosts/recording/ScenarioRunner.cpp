// Plays a scenario against the native recording host and prints the
// transcript, for comparison with what the stand-in Orbiter.exe writes when
// it plays the same scenario against the shipped DLL under Wine.
//
//   vantrel_scenario_runner SCENARIO
//
// Exit code 0: played; 2: the scenario is wrong or cannot be read.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/recording/TestHost.h"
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

    void SaveFrame(int, const char*) {}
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
    host.Flush();
    std::cout.flush();
    return played ? 0 : 2;
}
