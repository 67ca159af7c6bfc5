// Sees every GDI call the module makes: the module's import table entries
// for gdi32.dll are pointed at recording wrappers, which write the call to
// the transcript in the native recording host's words and then pass it on
// to the real GDI.  Like the native host it names pens by creation order
// and keeps watch over which pen is selected in which device context.
#pragma once

#include "host/Gdi.h"

// Wraps the module's gdi32 imports; writes the outcome among the checks.
// False if the module imports a GDI function that has no wrapper.
bool GdiRecorderAttach(HINSTANCE module);

// The host's own pen, named "defaultpen".
void GdiRecorderSetDefaultPen(HGDIOBJ pen);

// The host's own pen selections, which the module does not make.
void GdiRecorderTrackDc(HDC dc);
void GdiRecorderHostSelected(HDC dc, HGDIOBJ pen);
void GdiRecorderForgetDc(HDC dc);

// Writes "fault: " transcript lines for faults seen since the last call.
void GdiRecorderWriteFaults();
int GdiRecorderFaultCount();
