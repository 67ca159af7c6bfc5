// The display instance: one for every display that shows the mode.
#pragma once

#include "display/DisplayMode.h"
#include "display/DisplayView.h"
#include "host/Orbiter.h"

// The mode's name, registered with the host and drawn as the title.
extern char kModeName[];

class VantrelMFD : public MFD {
  public:
    VantrelMFD(DWORD w, DWORD h, VESSEL* vessel);
    ~VantrelMFD() override;

    // Instances come from the runtime's allocator so that a failed
    // allocation yields null instead of leaving the module.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* memory) noexcept;

    void Update(HDC hDC) override;
    bool ConsumeKeyBuffered(DWORD key) override;
    bool ConsumeButton(int button, int event) override;
    char* ButtonLabel(int button) override;
    int ButtonMenu(const MFDBUTTONMENU** menu) const override;

    // What the drawing steps draw from.
    DisplayView View() const;

    // True while the instance exists and has opened a target box of its
    // own.  The host may answer a box after its display has gone, and a new
    // display may then have been given the same address.
    static bool AwaitsTargetEntry(const VantrelMFD* instance);

  private:
    friend bool TargetInputCallback(void* box, char* text, void* userData);

    void OpenTargetInput();

    HPEN penRose;
    HPEN penMarker;
    HPEN penTarget;
    double targetBearing;
    DisplayMode displayMode;

    bool targetBoxOpened;

    // Links of the module's list of live instances.
    VantrelMFD* liveNext;
    VantrelMFD* livePrevious;
};

// The input box's callback; userData is the instance that opened the box.
bool TargetInputCallback(void* box, char* text, void* userData);
