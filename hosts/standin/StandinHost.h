// The stand-in Orbiter.exe as a host for the scenario player: loads the
// module as the host does, checks what a real host insists on (the display
// base's layout, the dynamic_cast, registration), gives every display a
// drawing surface and redraws it as the host would.
#pragma once

#include "host/Orbiter.h"
#include "hosts/common/HostCore.h"
#include "hosts/scenario/ScenarioPlayer.h"
#include "hosts/standin/GdiRecorder.h"
#include "hosts/standin/OutputFiles.h"
#include "hosts/standin/Surface.h"
#include "hosts/standin/Win32Api.h"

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

template <typename... Args>
void CheckFormatted(bool ok, const char* format, Args... args) {
    char what[256];
    _snprintf(what, sizeof what, format, args...);
    what[sizeof what - 1] = '\0';
    Check(ok, what);
}

inline DWORD FieldAt(const MFD* mfd, int offset) {
    DWORD value;
    memcpy(&value, reinterpret_cast<const char*>(mfd) + offset, sizeof value);
    return value;
}

inline void SetFieldAt(MFD* mfd, int offset, DWORD value) {
    memcpy(reinterpret_cast<char*>(mfd) + offset, &value, sizeof value);
}

inline DWORD Address(const void* pointer) {
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(pointer));
}

class StandinHost {
  public:
    StandinHost(const char* dllPath, const char* framesDir)
        : dllPath_(dllPath), framesDir_(framesDir), module_(nullptr), loadedOnce_(false) {
        memset(records_, 0, sizeof records_);
    }

    void Write(const char* line) { TranscriptWrite(line); }
    void Flush() { TranscriptFlush(); }

    bool LoadModule() {
        if (module_ != nullptr) return false;
        Core().initLibCalled = false;
        module_ = LoadLibraryA(dllPath_);
        Check(module_ != nullptr, "the module loads");
        if (module_ == nullptr) return false;
        Check(Core().initLibCalled, "the module's entry point hands its handle to InitLib");
        loadedOnce_ = true;
        // InitModule ran inside the loader, from the host's InitLib; the
        // module draws nothing before a display opens, so its GDI imports
        // are wrapped in time.
        GdiRecorderAttach(module_);
        Check(GetProcAddress(module_, "InitModule") != nullptr, "the module exports InitModule");
        const bool registered = CurrentRegistration() != nullptr;
        Check(registered, "InitModule registers a mode while the module loads");
        return registered;
    }

    void UnloadModule() {
        if (module_ == nullptr) return;
        const Registration* registration = CurrentRegistration();
        const int modeId = registration != nullptr ? registration->id : 0;
        FreeLibrary(module_);
        module_ = nullptr;
        CheckFormatted(Core().unregistered && Core().unregisteredId == modeId,
                       "unloading unregisters the mode with the id registration gave (%d)", modeId);
    }

    int ModuleVersion() {
        VersionFunction version =
            module_ != nullptr
                ? reinterpret_cast<VersionFunction>(GetProcAddress(module_, "GetModuleVersion"))
                : nullptr;
        Check(version != nullptr, "the module exports GetModuleVersion");
        return version != nullptr ? version() : 0;
    }

    void* OpeningDisplay(int slot) {
        Core().opening = &records_[slot];
        return &records_[slot];
    }

    void ProbeAnswered(MsgProcResult answer) {
        Check(answer == 0, "MsgProc answers 0 to message 4");
    }

    void AttachDisplay(int slot, MFD* mfd, DWORD w, DWORD h, VESSEL* vessel) {
        DisplayRecord& record = records_[slot];
        const HostCore& host = Core();
        // The module's own fields must start after the host's 28 bytes.
        CheckFormatted(FieldAt(mfd, 4) == w && FieldAt(mfd, 8) == h &&
                           FieldAt(mfd, 12) == host.cw && FieldAt(mfd, 16) == host.ch &&
                           FieldAt(mfd, 20) == Address(vessel) &&
                           FieldAt(mfd, 24) == Address(&record),
                       "display %d keeps the base's W, H, cw, ch, pV and host pointer", slot);
        SetFieldAt(mfd, 24, Address(&record));
        SetFieldAt(mfd, 12, host.cw);
        SetFieldAt(mfd, 16, host.ch);
        CheckNote("the host wrote offsets 24, 12 and 16 of the new display again");

        MFD2* newer = dynamic_cast<MFD2*>(mfd);
        CheckFormatted(newer == nullptr, "dynamic_cast of display %d to the newer base is null",
                       slot);

        CheckFormatted(SurfaceCreate(record.surface, w, h), "a %lux%lu surface for display %d", w,
                       h, slot);
    }

    void Redraw(int slot, MFD* mfd) {
        if (records_[slot].surface.dc != nullptr) SurfaceRedraw(records_[slot].surface, mfd);
    }

    void SaveFrame(int slot, const char* file) {
        if (framesDir_ == nullptr) return;
        char path[512] = "";
        CallTextAppend(path, sizeof path, framesDir_);
        CallTextAppend(path, sizeof path, "/");
        CallTextAppend(path, sizeof path, file);
        CallTextAppend(path, sizeof path, ".bmp");
        CheckFormatted(SurfaceSaveBmp(records_[slot].surface, path), "frame %s written", file);
    }

    void DetachDisplay(int slot) { SurfaceDestroy(records_[slot].surface); }
    HDC DeviceContext(int slot) { return records_[slot].surface.dc; }

    bool LoadedOnce() const { return loadedOnce_; }

  private:
    const char* dllPath_;
    const char* framesDir_;
    HINSTANCE module_;
    bool loadedOnce_;
    DisplayRecord records_[kScenarioDisplays];
};

}  // namespace standin
