// What the stand-in's process holds, for the soak: its private memory, a
// host-specific figure that goes beside the transcript, never into it.
// (The process's GDI object count is not to be had: Wine 8.0's
// GetGuiResources answers 0.)
#pragma once

#include "host/Platform.h"

// The process's private bytes (PrivateUsage; where Wine leaves that field
// empty, PagefileUsage, which Windows keeps equal to it).  False if the
// system would not say.
bool ProcessPrivateBytes(uint64_t* bytes);
