// The native recording host: the host core with a sink that keeps every
// line the module's calls make, in order, and a GDI that only imitates the
// device context (selected pen, text colour).  The module's tests and the
// native scenario runner run against it.
#pragma once

#include <string>
#include <vector>

#include "host/Orbiter.h"
#include "standins/common/FocusState.h"
#include "standins/common/HostCore.h"

namespace recording {

using ::FocusState;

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
// The host's steps around every redraw of a display: before Update the
// default pen and the green text colour, after it a pen of the host's own
// (no pen of the module's stays selected between redraws).
void PrepareForUpdate(HDC dc);
void FinishUpdate(HDC dc);
// The display is gone; its device context no longer holds anything.
void ReleaseDeviceContext(HDC dc);
HGDIOBJ DefaultPen();
HGDIOBJ SelectedPen(HDC dc);
COLORREF TextColour(HDC dc);
// Name of a pen as the transcript writes it ("pen1", "defaultpen").
std::string PenName(HGDIOBJ pen);
int LivePenCount();

// The host's box as the module last left it (the core's, HostCore.h).
const ::InputBox& LastInputBox();
// Types an entry into the open input box and presses Enter: the host calls
// the callback with a writable copy of the text and closes the box.
// Returns the callback's answer; false when no box is open.
bool TypeEntry(const char* text);
// Presses Esc: the box closes without calling the callback.  False when no
// box was open.
bool CancelEntry();

// Every registration made since the last Reset, in order.
std::vector<::Registration> Registrations();
using ::NextModeId;
using ::SetNextModeId;

// The next ModuleAllocate returns null.
void FailNextAllocation();
// The next block the module frees is kept and handed out again by the next
// allocation of the same size, as a real allocator often does.
void ReuseNextFreedBlock();
// Whether the block kept since the last ReuseNextFreedBlock went back to
// the module.
bool KeptBlockReused();
// Allocations made through ModuleAllocate and not yet freed.
int LiveAllocations();

}  // namespace recording
