// The host core: what every host (the native recording host and the
// stand-in Orbiter.exe) knows between the module's calls, and the names the
// transcripts give the host's objects.  The host's operations themselves
// (HostOperations.cpp) and the module's GDI calls (GdiCalls.cpp) are
// defined once, on top of it; each host adds only its sink (HostHooks.h).
#pragma once

#include "host/Orbiter.h"
#include "hosts/common/FocusState.h"
#include "hosts/common/GrowArray.h"

typedef MsgProcResult (*MsgProcFunction)(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);

struct Registration {
    const char* name;  // the module's text, kept as the host keeps it
    DWORD key;
    MsgProcFunction msgproc;
    int id;
};

// The host's one input box.  Opening a box replaces the pending one; Enter
// and Esc close it.
struct InputBox {
    bool open;
    const char* title;
    InputBoxCallback callback;
    const char* initialText;  // null: none
    int visibleLength;
    void* userData;
};

struct HostCore {
    FocusState focus;

    GrowArray<Registration> registrations;
    int nextModeId = 1;
    bool unregistered = false;
    int unregisteredId = 0;

    InputBox box = {};

    // The display font's character cell, written into every display base.
    DWORD cw = 8;
    DWORD ch = 14;
    // The host's record of the display being opened; MFD::MFD keeps it as
    // the base's private pointer.
    void* opening = nullptr;

    bool initLibCalled = false;
};

HostCore& Core();
// Back to a fresh host: every record gone, the default focus state.
void ResetCore();

// The current registration, or null before any or after unregistering.
const Registration* CurrentRegistration();

// Types an entry into the open box and presses Enter: the callback gets a
// writable copy of the text and the box's user data, and the box closes
// whatever it answers.  False when no box is open.
bool TypeIntoBox(const char* text);
// Esc: closes the open box without calling its callback.  False when no box
// was open.
bool CancelBox();

// Distinct addresses that stand for the host's objects.
OBJHANDLE FocusObject();
OBJHANDLE Planet();
VESSEL* FocusVessel();
// Another vessel, for displays opened on a vessel without the focus.
VESSEL* OtherVessel();

// "focus", "planet", "focusvessel", "othervessel", "null", else "unknown":
// never an address, which differs from host to host and run to run.
void HandleName(char* out, size_t size, OBJHANDLE handle);
void VesselName(char* out, size_t size, const VESSEL* vessel);
