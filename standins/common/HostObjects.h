// The host's objects as every host hands them to the module: distinct
// addresses for the focus vessel's handle, its planet and the vessels, and
// the names the transcripts give them.  Their own file, so that the null
// host answers with the same objects without the rest of the core.
#pragma once

#include "host/Orbiter.h"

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
