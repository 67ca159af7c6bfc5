// The module's heap blocks by size: its malloc and free imports are
// wrapped in front of the allocator they call (the module heap's,
// ModuleHeap.h), so that a soak can tell how many blocks the module holds,
// and so that a scenario can hand a freed block back to the next
// allocation of the same size, as a real allocator often does (a display
// opened after another closed then takes its address).  A block kept for
// that is the allocator's, not the module's, until it goes back.
#pragma once

#include "host/Platform.h"

// Wraps the loaded module's allocator imports; writes the outcome among
// the checks.  False if an import could not be wrapped, or if the module
// imports an allocator function besides malloc and free (its blocks would
// go uncounted).
bool ModuleBlocksAttach(HINSTANCE module);

// Blocks the module took and did not give back, over every load.
long ModuleBlocksLive();

// The next block the module frees is kept and given to its next malloc of
// the same size.
void ModuleBlocksKeepNextFreed();
// Whether the block kept since the last ModuleBlocksKeepNextFreed went
// back to the module.
bool ModuleBlocksKeptOneReused();
// Gives a block still kept to the allocator below, once the module is gone.
void ModuleBlocksRelease();
