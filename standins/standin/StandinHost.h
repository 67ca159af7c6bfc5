// The stand-in Orbiter.exe as a host for the scenario player: loads the
// module as the host does, checks what a real host insists on (the display
// base's layout, the dynamic_cast, registration), gives every display a
// drawing surface and redraws it as the host would.
#pragma once

#include "host/Orbiter.h"
#include "standins/common/CallText.h"
#include "standins/common/HostCore.h"
#include "standins/scenario/ScenarioHost.h"
#include "standins/scenario/ScenarioPlayer.h"
#include "standins/standin/Checks.h"
#include "standins/standin/GdiRecorder.h"
#include "standins/standin/ModuleHeap.h"
#include "standins/standin/OutputFiles.h"
#include "standins/standin/ProcessFigures.h"
#include "standins/standin/Surface.h"
#include "standins/standin/Win32Api.h"

// A newer display base of the host's.  The host casts every display to it
// to learn whether the module was written for it; this module's must not be.
class MFD2 : public MFD {
  public:
    virtual bool NewerUpdate(void* sketchpad);
};

namespace standin {

typedef int(__cdecl* VersionFunction)();

// What the host keeps of each open display; the base's private pointer
// points here.
struct DisplayRecord {
    Surface surface;
    char name[8];
};

// Where the host's display base keeps its fields in this edition: the
// derived class's own fields start right after the host pointer.
struct DisplayBaseLayout {
    int w, h, cw, ch, vessel, hostPointer;
};
#if VANTREL_WIN64
constexpr DisplayBaseLayout kDisplayBase = {8, 12, 16, 20, 24, 32};
#else
constexpr DisplayBaseLayout kDisplayBase = {4, 8, 12, 16, 20, 24};
#endif
static_assert(kDisplayBase.hostPointer + sizeof(void*) == kHostDisplayBaseSize,
              "the host pointer ends the display base");

inline DWORD DwordAt(const MFD* mfd, int offset) {
    DWORD value;
    memcpy(&value, reinterpret_cast<const char*>(mfd) + offset, sizeof value);
    return value;
}

inline void SetDwordAt(MFD* mfd, int offset, DWORD value) {
    memcpy(reinterpret_cast<char*>(mfd) + offset, &value, sizeof value);
}

inline const void* PointerAt(const MFD* mfd, int offset) {
    const void* value;
    memcpy(&value, reinterpret_cast<const char*>(mfd) + offset, sizeof value);
    return value;
}

inline void SetPointerAt(MFD* mfd, int offset, const void* value) {
    memcpy(reinterpret_cast<char*>(mfd) + offset, &value, sizeof value);
}

class StandinHost : public ScenarioHost {
  public:
    StandinHost(const char* dllPath, const char* framesDir)
        : dllPath_(dllPath), framesDir_(framesDir), module_(nullptr), loadedOnce_(false) {
        memset(records_, 0, sizeof records_);
    }
    ~StandinHost() {
        if (manifest_ != nullptr) fclose(manifest_);
    }

    void Write(const char* line) override { TranscriptWrite(line); }
    void Flush() override { TranscriptFlush(); }

    bool LoadModule() override {
        if (module_ != nullptr) return false;
        ForgetInitLib();
        module_ = LoadLibraryA(dllPath_);
        Check(module_ != nullptr, "the module loads");
        if (module_ == nullptr) return false;
        Check(InitLibCalled(), "the module's entry point hands its handle to InitLib");
        loadedOnce_ = true;
        // InitModule ran inside the loader, from the host's InitLib; the
        // module draws and allocates nothing before a display opens, so its
        // GDI and allocator imports are wrapped in time.
        GdiRecorderAttach(module_);
        ModuleHeapAttach(module_);
        Check(GetProcAddress(module_, "InitModule") != nullptr, "the module exports InitModule");
        const bool registered = CurrentRegistration() != nullptr;
        Check(registered, "InitModule registers a mode while the module loads");
        return registered;
    }

    void UnloadModule() override {
        if (module_ == nullptr) return;
        const Registration* registration = CurrentRegistration();
        const int modeId = registration != nullptr ? registration->id : 0;
        FreeLibrary(module_);
        module_ = nullptr;
        ModuleHeapCheckReleased();
        int unregisteredId = 0;
        CheckFormatted(LastUnregistration(&unregisteredId) && unregisteredId == modeId,
                       "unloading unregisters the mode with the id registration gave (%d)", modeId);
    }

    int ModuleVersion() override {
        VersionFunction version =
            module_ != nullptr
                ? reinterpret_cast<VersionFunction>(GetProcAddress(module_, "GetModuleVersion"))
                : nullptr;
        Check(version != nullptr, "the module exports GetModuleVersion");
        return version != nullptr ? version() : 0;
    }

    void* OpeningDisplay(int slot) override {
        SetOpeningDisplay(&records_[slot]);
        return &records_[slot];
    }

    void ProbeAnswered(MsgProcResult answer) override {
        Check(answer == 0, "MsgProc answers 0 to message 4");
    }

    // The module's blocks come through the host's allocator (ModuleHeap.h).
    // On the 64-bit stand-in they lie above 4 GiB, so an address cut to 32
    // bits is none of them: it points nowhere, as it would on Windows.
    bool InstanceInModuleHeap(int slot, const MFD* mfd) override {
        return ModuleHeapCheckInstance(slot, mfd);
    }

    void AttachDisplay(int slot, MFD* mfd, DWORD w, DWORD h, VESSEL* vessel) override {
        DisplayRecord& record = records_[slot];
        const FontCell host = DisplayFontCell();
        const DisplayBaseLayout& base = kDisplayBase;
        // The module's own fields must start after the host's base.
        CheckFormatted(DwordAt(mfd, base.w) == w && DwordAt(mfd, base.h) == h &&
                           DwordAt(mfd, base.cw) == host.cw && DwordAt(mfd, base.ch) == host.ch &&
                           PointerAt(mfd, base.vessel) == vessel &&
                           PointerAt(mfd, base.hostPointer) == &record,
                       "display %d keeps the base's W, H, cw, ch, pV and host pointer", slot);
        SetPointerAt(mfd, base.hostPointer, &record);
        SetDwordAt(mfd, base.cw, host.cw);
        SetDwordAt(mfd, base.ch, host.ch);
        char wrote[96];
        CallTextFormat(wrote, sizeof wrote,
                       "the host wrote offsets %d, %d and %d of the new display again",
                       base.hostPointer, base.cw, base.ch);
        CheckNote(wrote);
        MFD2* newer = dynamic_cast<MFD2*>(mfd);
        CheckFormatted(newer == nullptr, "dynamic_cast of display %d to the newer base is null",
                       slot);

        const bool made = SurfaceCreate(record.surface, w, h);
        if (made && (record.surface.width < static_cast<long>(w) ||
                     record.surface.height < static_cast<long>(h)))
            CheckFormatted(true,
                           "a %lux%lu surface for display %d (drawn into its top-left %ldx%ld)", w,
                           h, slot, record.surface.width, record.surface.height);
        else
            CheckFormatted(made, "a %lux%lu surface for display %d", w, h, slot);
    }

    void Redraw(int slot, MFD* mfd, bool framed) override {
        if (records_[slot].surface.dc != nullptr)
            SurfaceRedraw(records_[slot].surface, mfd, framed);
    }

    void SaveFrame(int slot, const char* file) override {
        if (framesDir_ == nullptr) return;
        char path[512] = "";
        CallTextAppend(path, sizeof path, framesDir_);
        CallTextAppend(path, sizeof path, "/");
        CallTextAppend(path, sizeof path, file);
        CallTextAppend(path, sizeof path, ".bmp");
        CheckFormatted(SurfaceSaveBmp(records_[slot].surface, path), "frame %s written", file);
    }

    // One line of the frames' manifest, which lies beside them.
    void FrameSaved(const char* file, double time, const char* mode, double pitchDegrees,
                    const char* altitude) override {
        if (framesDir_ == nullptr) return;
        if (manifest_ == nullptr) {
            char path[512] = "";
            CallTextAppend(path, sizeof path, framesDir_);
            CallTextAppend(path, sizeof path, "/manifest.txt");
            manifest_ = fopen(path, "wb");
            Check(manifest_ != nullptr, "the frames' manifest opens");
            if (manifest_ == nullptr) return;
        }
        char line[256];
        CallTextFormat(line, sizeof line, "%s.bmp\t%.2f\t%s\t%.2f\t%s\n", file, time, mode,
                       pitchDegrees, altitude);
        fwrite(line, 1, strlen(line), manifest_);
    }

    // Frames done of all, on the terminal: a line at every tenth.
    void Progress(long done, long total) override {
        if (total < 1000 || done * 10 / total == (done - 1) * 10 / total) return;
        char line[64];
        CallTextFormat(line, sizeof line, "frames: %ld of %ld\n", done, total);
        ProgressWrite(line);
    }

    void DetachDisplay(int slot) override { SurfaceDestroy(records_[slot].surface); }
    HDC DeviceContext(int slot) override { return records_[slot].surface.dc; }

    bool LoadedOnce() const { return loadedOnce_; }

    // What a script's measures ask beyond the module's blocks.
    bool MemoryBytes(uint64_t* bytes) override { return ProcessPrivateBytes(bytes); }
    void Note(const char* text) override { CheckNote(text); }
    // The check is told at the player's line that made it.
    void Verdict(bool ok, const char* what, const char* file, int line) override {
        Check(ok, CheckText(what, file, line));
    }

  private:
    const char* dllPath_;
    const char* framesDir_;
    HINSTANCE module_;
    bool loadedOnce_;
    DisplayRecord records_[kScenarioDisplays];
    FILE* manifest_ = nullptr;
};

}  // namespace standin
