// The mode's message procedure and the exports the host calls.
#pragma once

#include "host/Orbiter.h"

constexpr UINT kMessageDisplayOpened = 1;

// Creates a display instance for message 1 (width in the low 16 bits of
// wparam, height in the high 16, the VESSEL in lparam) and returns its
// address; 0 for every other message and when no memory can be had.
MsgProcResult MsgProc(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);

MODULE_EXPORT void InitModule(HINSTANCE module);
MODULE_EXPORT void ExitModule(HINSTANCE module);
MODULE_EXPORT void opcPostStep(double simt, double simdt, double mjd);
MODULE_EXPORT int GetModuleVersion();
