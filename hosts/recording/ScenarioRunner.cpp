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

#include "hosts/recording/TestHost.h"
#include "hosts/scenario/ScenarioScript.h"
#include "hosts/scenario/TranscriptFold.h"
#include "module/MsgProc.h"

namespace {

class NativeHost {
  public:
    void Write(const char* line) {
        WriteCalls();
        Emit(line);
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

    // What a script's measures and reuse ask.  The recording host's own
    // memory is not the module's and is not measured.
    long LiveAllocations() { return testhost::LiveAllocations(); }
    void ReuseNextFreedBlock() { testhost::ReuseNextFreedBlock(); }
    bool KeptBlockReused() { return testhost::KeptBlockReused(); }
    bool PrivateBytes(uint64_t*) { return false; }
    void Note(const char* text) { std::cerr << "note " << text << '\n'; }
    void Verdict(bool ok, const char* what) {
        if (ok) return;
        std::cerr << "check " << what << ": FAILED\n";
        failed_ = true;
    }
    bool Failed() const { return failed_; }

    void SaveFrame(int, const char*) {}
    void DetachDisplay(int slot) {
        testhost::ReleaseDeviceContext(dcs_[slot]);
        dcs_[slot] = nullptr;
    }

  private:
    // The recording host keeps the calls; they go out in order before the
    // runner's next line.
    void WriteCalls() {
        for (const std::string& call : testhost::Calls()) Emit(call.c_str());
        testhost::ClearCalls();
    }

    static void Emit(const char* line) {
        if (!FoldLine(line)) std::cout << line << '\n';
    }

    bool loaded_ = false;
    bool failed_ = false;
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
    ScenarioScript<NativeHost> script(host);
    const bool played = script.Play(buffer.data());
    host.Flush();
    std::cout.flush();
    return !played ? 2 : host.Failed() ? 1 : 0;
}
