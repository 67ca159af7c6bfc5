// What a host gives the scenario player (ScenarioPlayer.h), the script
// (ScenarioScript.h) and the flight player (FlightPlayer.h): the recording
// host, the browser host and the stand-in Orbiter.exe each derive from it
// and play the same scenarios.  What most hosts do alike is written here
// once: the no-op answers, and the ledger of the module's heap blocks,
// which is the one block ledger under every host's allocator.
//
// Plain C-style code: the stand-in has no C++ library, only msvcrt.  No
// one deletes a host through this class, so its destructor is protected
// and not virtual (a virtual one would ask for operator delete).
#pragma once

#include <stdint.h>

#include "host/Orbiter.h"
#include "standins/common/BlockLedger.h"

class ScenarioHost {
  public:
    // ---- the player --------------------------------------------------------
    // One transcript line.
    virtual void Write(const char* line) = 0;
    // After every scenario line.
    virtual void Flush() {}
    // Attach the module, which calls InitModule; false: it cannot.
    virtual bool LoadModule() = 0;
    virtual void UnloadModule() = 0;
    virtual int ModuleVersion() = 0;
    // Before the messages that open a display; the pointer for message 4.
    virtual void* OpeningDisplay(int slot) = 0;
    // What message 4 gave.
    virtual void ProbeAnswered(MsgProcResult) {}
    // The address message 1 gave is a live block of the module's heap.
    virtual bool InstanceInModuleHeap(int, const MFD* mfd) { return BlockLedgerOwns(mfd); }
    virtual void AttachDisplay(int slot, MFD* mfd, DWORD w, DWORD h, VESSEL* vessel) = 0;
    // framed: in the generic cockpit, the host frames the display before
    // Update.
    virtual void Redraw(int slot, MFD* mfd, bool framed) = 0;
    // Only a host with pixels saves them.
    virtual void SaveFrame(int, const char*) {}
    // After the instance is deleted.
    virtual void DetachDisplay(int slot) = 0;
    // The display's device context.
    virtual HDC DeviceContext(int slot) = 0;

    // ---- the script --------------------------------------------------------
    // The module's heap blocks not freed.
    long LiveAllocations() const { return BlockLedgerCount().liveBlocks; }
    void ReuseNextFreedBlock() { BlockLedgerKeepNextFreed(); }
    // Since the last ReuseNextFreedBlock.
    bool KeptBlockReused() const { return BlockLedgerKeptOneReused(); }
    // The process's own memory, which a soak's measures hold to a bound:
    // the stand-in's private memory, the native runner's peak; false where
    // the host cannot tell.  MemoryName says which it is.
    virtual bool MemoryBytes(uint64_t*) { return false; }
    virtual const char* MemoryName() const { return "private memory"; }
    // A line beside the transcript.
    virtual void Note(const char* text) = 0;
    // A check; false fails the run.  file and line are where the player
    // called it, for a host that names the place of a failed check.
    virtual void Verdict(bool ok, const char* what, const char* file = __builtin_FILE(),
                         int line = __builtin_LINE()) = 0;

    // ---- the flight player -------------------------------------------------
    // After SaveFrame: a line of the frames' manifest.
    virtual void FrameSaved(const char*, double, const char*, double, const char*) {}
    // After every frame.
    virtual void Progress(long, long) {}

  protected:
    ScenarioHost() = default;
    ScenarioHost(const ScenarioHost&) = default;
    ScenarioHost& operator=(const ScenarioHost&) = default;
    ~ScenarioHost() = default;
};
