// What the stand-in host knows between calls: the scripted focus vessel, the
// registered mode, the open input box and its display font.
#pragma once

#include "host/Orbiter.h"
#include "tests/e2e/Scenario.h"

struct HostState {
    ScenarioFocus focus;

    bool registered;
    int modeId;
    int nextModeId;
    ScenarioMsgProc msgproc;
    bool unregistered;
    int unregisteredId;

    bool boxOpen;
    InputBoxCallback boxCallback;
    void* boxUserData;

    // The display font's character cell.
    DWORD cw;
    DWORD ch;

    // The host's record of the display being opened; MFD::MFD keeps it as
    // the base's private pointer.
    void* opening;

    bool initLibCalled;
};

HostState& Host();

VESSEL* FocusVessel();
VESSEL* OtherVessel();
OBJHANDLE FocusObject();
OBJHANDLE Planet();

// "focus", "planet", "focusvessel", ...: the names the transcript uses.
void HandleName(char* out, size_t size, OBJHANDLE handle);
void VesselName(char* out, size_t size, const VESSEL* vessel);
