// The module's heap blocks as the stand-in counts them: its malloc and
// free imports are wrapped, in front of whatever allocator they called
// (msvcrt's, or another the stand-in put there first), so that a soak can
// tell how many blocks the module holds, and so that a scenario can hand
// a freed block back to the next allocation as a real allocator often
// does (a display opened after another closed then takes its address).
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
