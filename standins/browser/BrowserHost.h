// The browser host: the host core with a sink that digests the transcript
// frame by frame (and keeps its text when asked) and the rasteriser
// (Raster.h) as its GDI.  The page runs it compiled to WebAssembly; the
// native build compiles the same sources, so the tests and the sanitizers
// play the scenarios on it too.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "host/Orbiter.h"
#include "standins/browser/Raster.h"
#include "standins/common/HostCore.h"
#include "standins/common/LinkedModule.h"
#include "standins/scenario/ScenarioHost.h"
#include "standins/scenario/ScenarioPlayer.h"

constexpr uint64_t kDigestStart = 0xcbf29ce484222325ull;
constexpr uint64_t kDigestPrime = 0x100000001b3ull;

// 64-bit FNV-1a over bytes, continued from digest.
uint64_t DigestBytes(uint64_t digest, const void* bytes, size_t count);

// What the transcript became: a digest (DigestBytes over each line and its
// newline) of what comes before the first "@ frame N" line, and one from
// each such line up to the next, so that a difference names its frame.
// With text kept, the lines themselves too, up to a bound.
class BrowserTranscript {
  public:
    void Clear();
    // Keeps the text from now on, until it holds about `bound` bytes.
    void KeepText(size_t bound);
    void Add(const char* line);

    const std::vector<uint64_t>& Digests() const { return digests_; }
    unsigned long Lines() const { return lines_; }
    const std::string& Text() const { return text_; }
    // The text was cut at its bound.
    bool Cut() const { return cut_; }

  private:
    std::vector<uint64_t> digests_ = std::vector<uint64_t>(1, kDigestStart);
    unsigned long lines_ = 0;
    bool keep_ = false;
    bool cut_ = false;
    size_t bound_ = 0;
    std::string text_;
};

// The one transcript of the browser host's process.
BrowserTranscript& Transcript();
// A line of the module's calls or of the player, through the fold of
// repeated blocks (TranscriptFold.h) into the transcript.
void BrowserWriteLine(const char* line);

// A fresh host: the core, the pen ledger and the block ledger as new, the
// host's pens made again, the transcript empty.  No display may be open.
void BrowserResetHost();

// A display's device context with its surface of the display's size.
HDC BrowserNewDeviceContext(DWORD width, DWORD height);
void BrowserReleaseDeviceContext(HDC dc);
const RasterSurface& BrowserSurface(HDC dc);
// As the host redraws a display: the surface cleared to black, the text
// colour the display's green, the host's display font, a transparent
// background and the host's own pen; when framed, the generic cockpit's
// frame in that pen; then Update; then the host's null pen.
void BrowserRedraw(HDC dc, MFD* mfd, bool framed);

// The time the redraws took (clearing the surface, Update and everything it
// drew), and how many there were.
struct RedrawFigures {
    unsigned long redraws;
    double milliseconds;
};
RedrawFigures BrowserRedrawFigures();
void BrowserRedrawFiguresReset();
// Milliseconds from some fixed moment.
double BrowserClockMilliseconds();

// The browser host as a host of the scenarios (ScenarioHost.h), like the
// native recording host.
class BrowserScenarioHost final : public ScenarioHost {
  public:
    typedef void (*FrameHook)(void* context, HDC dc, const char* file);

    void Write(const char* line) override { BrowserWriteLine(line); }

    // The module is linked in (LinkedModule.h).
    bool LoadModule() override { return module_.Load(); }
    void UnloadModule() override { module_.Unload(); }
    int ModuleVersion() override { return module_.Version(); }

    void* OpeningDisplay(int slot) override {
        SetOpeningDisplay(&hostData_[slot]);
        return &hostData_[slot];
    }
    void AttachDisplay(int slot, MFD* mfd, DWORD w, DWORD h, VESSEL*) override {
        dcs_[slot] = BrowserNewDeviceContext(w, h);
        mfds_[slot] = mfd;
    }
    HDC DeviceContext(int slot) override { return dcs_[slot]; }
    void Redraw(int slot, MFD* mfd, bool framed) override {
        if (dcs_[slot] != nullptr) BrowserRedraw(dcs_[slot], mfd, framed);
    }
    void DetachDisplay(int slot) override {
        BrowserReleaseDeviceContext(dcs_[slot]);
        dcs_[slot] = nullptr;
        mfds_[slot] = nullptr;
    }

    // The page cannot see its own process's memory.
    void Note(const char* text) override { notes_ += std::string("note ") + text + "\n"; }
    void Verdict(bool ok, const char* what, const char*, int) override {
        if (ok) return;
        notes_ += std::string("check ") + what + ": FAILED\n";
        failed_ = true;
    }
    bool Failed() const { return failed_; }
    const std::string& Notes() const { return notes_; }

    // The frames the player saves go to the hook, when there is one.
    void SetFrameHook(FrameHook hook, void* context) {
        frameHook_ = hook;
        frameContext_ = context;
    }
    void SaveFrame(int slot, const char* file) override {
        if (frameHook_ != nullptr && dcs_[slot] != nullptr)
            frameHook_(frameContext_, dcs_[slot], file);
    }

    // What the host keeps of an open display: its instance and its surface.
    MFD* Display(int slot) const { return mfds_[slot]; }
    const RasterSurface* Surface(int slot) const {
        return dcs_[slot] != nullptr ? &BrowserSurface(dcs_[slot]) : nullptr;
    }

  private:
    LinkedModule module_;
    bool failed_ = false;
    std::string notes_;
    char hostData_[kScenarioDisplays] = {};
    HDC dcs_[kScenarioDisplays] = {};
    MFD* mfds_[kScenarioDisplays] = {};
    FrameHook frameHook_ = nullptr;
    void* frameContext_ = nullptr;
};
