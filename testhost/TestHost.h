// The native recording host: defines every host and GDI operation the
// module declares, answers the queries from a scripted focus-vessel state
// and records each call as one line of text, in order.
#pragma once

#include <string>
#include <vector>

#include "host/Orbiter.h"

namespace testhost {

// What the host reports about the focus vessel and its planet.
struct FocusState {
    double pitch = 0.0;
    double heading = 0.0;       // oapiGetHeading for the focus object
    double focusHeading = 0.0;  // oapiGetFocusHeading
    double altitude = 0.0;
    VECTOR3 airspeed = {{0.0, 0.0, 0.0}};
    MATRIX3 rotation = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    MATRIX3 obliquity = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    double longitude = 0.0;
    double latitude = 0.0;
    double radius = 6.371e6;
    double planetRotation = 0.0;
    // A host that reports failure and leaves every output as it was.
    bool writeNothing = false;
    // A host with no focus vessel interface, or whose vessel names no
    // surface reference: the queries answer null.
    bool noFocusInterface = false;
    bool noSurfaceRef = false;
};

// The last input box the module opened.
struct InputBox {
    bool opened = false;
    std::string title;
    InputBoxCallback callback = nullptr;
    bool hasInitialText = false;
    std::string initialText;
    int visibleLength = 0;
    void* userData = nullptr;
};

struct Registration {
    std::string name;
    DWORD key = 0;
    MsgProcResult (*msgproc)(UINT, UINT, WPARAM, LPARAM) = nullptr;
};

// Clears every record and restores the default state.  Pens and device
// contexts from before are forgotten.
void Reset();

FocusState& Focus();
OBJHANDLE FocusObject();
OBJHANDLE Planet();
VESSEL* FocusVessel();
// Another vessel, for displays opened on a vessel without the focus.
VESSEL* OtherVessel();

// Every recorded call, in order, and the same joined with newlines.
const std::vector<std::string>& Calls();
std::string CallsText();
void ClearCalls();

// GDI rule breaches seen so far, e.g. deleting a pen still selected.
const std::vector<std::string>& Faults();

// A fresh device context with the host's default pen selected and the
// display's green text colour, as the host prepares it before Update.
HDC NewDeviceContext();
HGDIOBJ DefaultPen();
HGDIOBJ SelectedPen(HDC dc);
COLORREF TextColour(HDC dc);
// Name of a pen as the transcript writes it ("pen1", "defaultpen").
std::string PenName(HGDIOBJ pen);
int LivePenCount();

const InputBox& LastInputBox();
// Types an entry into the open input box: the host calls the callback
// with a writable copy of the text.  Returns the callback's answer.
bool TypeEntry(const char* text);

const std::vector<Registration>& Registrations();
int NextModeId();
void SetNextModeId(int id);

// The next ModuleAllocate returns null.
void FailNextAllocation();
// The next block the module frees is kept and handed out again by the next
// allocation of the same size, as a real allocator often does.
void ReuseNextFreedBlock();
// Allocations made through ModuleAllocate and not yet freed.
int LiveAllocations();

}  // namespace testhost
