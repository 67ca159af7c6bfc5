// Sees every GDI call the module makes: the module's import table entries
// for gdi32.dll are pointed at the host core's recorded calls, which write
// the call in the native recording host's words, check it against the pen
// ledger and pass it on to the real GDI.
#pragma once

#include "host/Gdi.h"

// Wraps the module's gdi32 imports; writes the outcome among the checks.
// False if the module imports a GDI function that has no wrapper.
bool GdiRecorderAttach(HINSTANCE module);
