// The stand-in Orbiter.exe: loads the shipped module as the host does,
// plays one scenario against it with real GDI drawing, and writes the
// transcript of everything the module called.
//
//   Orbiter.exe [--dll PATH] [--out FILE] [--checks FILE] [--frames DIR] SCENARIO
//
// Exit code 0: played, every check passed; 1: a check failed; 2: the
// scenario or the command line is wrong, or the module would not load.
#include "host/Orbiter.h"
#include "hosts/common/HostCore.h"
#include "hosts/common/PenLedger.h"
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

namespace {

typedef void(__cdecl* ModuleFunction)(HINSTANCE);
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

DWORD FieldAt(const MFD* mfd, int offset) {
    DWORD value;
    memcpy(&value, reinterpret_cast<const char*>(mfd) + offset, sizeof value);
    return value;
}

void SetFieldAt(MFD* mfd, int offset, DWORD value) {
    memcpy(reinterpret_cast<char*>(mfd) + offset, &value, sizeof value);
}

DWORD Address(const void* pointer) {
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
        GdiRecorderAttach(module_);
        ModuleFunction init =
            reinterpret_cast<ModuleFunction>(GetProcAddress(module_, "InitModule"));
        Check(init != nullptr, "the module exports InitModule");
        if (init == nullptr) return false;
        init(module_);
        Check(CurrentRegistration() != nullptr, "InitModule registers a mode");
        return true;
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

char scenarioText[1 << 20];

bool ReadScenario(const char* path) {
    FILE* file = fopen(path, "rb");
    if (file == nullptr) return false;
    const size_t size = fread(scenarioText, 1, sizeof scenarioText - 1, file);
    const bool whole = fread(scenarioText + size, 1, 1, file) == 0;
    fclose(file);
    scenarioText[size] = '\0';
    return whole;
}

void Fatal(const char* message) {
    CheckNote(message);
    ChecksFlush();
    ExitProcess(2);
}

}  // namespace

extern "C" void __cdecl StandinEntry() {
    int argc = 0;
    char** argv = nullptr;
    char** env = nullptr;
    StartupInfo startup = {0};
    __getmainargs(&argc, &argv, &env, 0, &startup);

    const char* dllPath = "VantrelMFD.dll";
    const char* framesDir = nullptr;
    const char* scenario = nullptr;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (strcmp(argv[i], "--dll") == 0 && hasValue) {
            dllPath = argv[++i];
        } else if (strcmp(argv[i], "--out") == 0 && hasValue) {
            if (!TranscriptOpen(argv[++i])) Fatal("cannot write the transcript file");
        } else if (strcmp(argv[i], "--checks") == 0 && hasValue) {
            if (!ChecksOpen(argv[++i])) Fatal("cannot write the checks file");
        } else if (strcmp(argv[i], "--frames") == 0 && hasValue) {
            framesDir = argv[++i];
        } else if (scenario == nullptr && argv[i][0] != '-') {
            scenario = argv[i];
        } else {
            Fatal(
                "usage: Orbiter.exe [--dll PATH] [--out FILE] [--checks FILE] "
                "[--frames DIR] SCENARIO");
        }
    }
    if (scenario == nullptr) Fatal("no scenario given");
    if (!ReadScenario(scenario)) Fatal("cannot read the scenario");

    ResetCore();
    if (!SurfaceResourcesCreate()) Fatal("no display font or pen");
    char cell[64];
    _snprintf(cell, sizeof cell, "the display font's cell is %lux%lu", Core().cw, Core().ch);
    cell[sizeof cell - 1] = '\0';
    CheckNote(cell);

    StandinHost host(dllPath, framesDir);
    ScenarioPlayer<StandinHost> player(host);
    const bool played = player.Play(scenarioText);
    TranscriptFlush();

    if (host.LoadedOnce())
        CheckFormatted(Ledger().FaultCount() == player.DeliberateFaults(),
                       "no GDI faults (%d seen, %d of them the scenario's own)",
                       Ledger().FaultCount(), player.DeliberateFaults());
    Check(played, "the scenario played to its end");
    ChecksFlush();
    ExitProcess(!played ? 2 : ChecksPassed() ? 0 : 1);
}
