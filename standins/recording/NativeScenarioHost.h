// The native recording host as a host of the scenarios (ScenarioHost.h):
// the transcript is the recorded calls and the player's lines, in order.
// The native runner plays scenarios with it; tests play scripts with it.
#pragma once

#include <ostream>
#include <string>

#include "standins/common/LinkedModule.h"
#include "standins/recording/RecordingHost.h"
#include "standins/scenario/ScenarioHost.h"
#include "standins/scenario/ScenarioPlayer.h"
#include "standins/scenario/TranscriptTap.h"

class NativeScenarioHost : public ScenarioHost {
  public:
    // The transcript goes to out, the host's notes and failed checks to notes.
    NativeScenarioHost(std::ostream& out, std::ostream& notes) : out_(out), notes_(notes) {}

    void Write(const char* line) override {
        WriteCalls();
        Emit(line);
    }

    void Flush() override { WriteCalls(); }

    // The module is linked in (LinkedModule.h).
    bool LoadModule() override { return module_.Load(); }
    void UnloadModule() override { module_.Unload(); }
    int ModuleVersion() override { return module_.Version(); }

    void* OpeningDisplay(int slot) override { return &hostData_[slot]; }
    void AttachDisplay(int slot, MFD*, DWORD, DWORD, VESSEL*) override {
        dcs_[slot] = recording::NewDeviceContext();
    }
    HDC DeviceContext(int slot) override { return dcs_[slot]; }

    // The host prepares the display's device context afresh for every
    // redraw.  The generic cockpit's frame is the host's own drawing, not a
    // call of the module's: the recording host has nothing to record of it.
    void Redraw(int slot, MFD* mfd, bool) override {
        recording::PrepareForUpdate(dcs_[slot]);
        mfd->Update(dcs_[slot]);
        recording::FinishUpdate(dcs_[slot]);
    }

    // The recording host's own memory is the runner's to measure
    // (ScenarioRunner.cpp), not a test's.
    void Note(const char* text) override { notes_ << "note " << text << '\n'; }
    void Verdict(bool ok, const char* what, const char*, int) override {
        if (ok) return;
        notes_ << "check " << what << ": FAILED\n";
        failed_ = true;
    }
    bool Failed() const { return failed_; }

    // No pixels here: it saves no frames.
    void DetachDisplay(int slot) override {
        recording::ReleaseDeviceContext(dcs_[slot]);
        dcs_[slot] = nullptr;
    }

  private:
    // The recording host keeps the calls; they go out in order before the
    // host's next line.
    void WriteCalls() {
        for (const std::string& call : recording::Calls()) Emit(call.c_str());
        recording::ClearCalls();
    }

    void Emit(const char* line) {
        if (TranscriptTap(line)) out_ << line << '\n';
    }

    std::ostream& out_;
    std::ostream& notes_;
    LinkedModule module_;
    bool failed_ = false;
    char hostData_[kScenarioDisplays] = {};
    HDC dcs_[kScenarioDisplays] = {};
};
