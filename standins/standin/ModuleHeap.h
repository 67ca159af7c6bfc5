// The module's C-runtime allocator as the host's process has it.  The
// stand-in points the module's msvcrt imports of malloc, calloc, realloc,
// free and operator new and delete at the ledger of the module's blocks
// (standins/common/BlockLedger.h), on both editions: the instance address
// MsgProc answers must be one of them, the module must give them all back
// before it unloads, a soak counts them, and a scenario can have a freed
// block handed back to the next allocation of the same size.
//
// Below the ledger, on the 64-bit stand-in the blocks come from the high
// heap (HighHeap.h): the 64-bit host's process has its heap above 4 GiB,
// and an address the module cuts to 32 bits then points nowhere, here as
// on Windows, instead of working by luck in Wine's low heap.  On the
// 32-bit stand-in they come from msvcrt's own allocator.
#pragma once

#include "host/Platform.h"

// Points the loaded module's allocator imports at the ledger, whose
// allocator below is made on the first call; writes the outcome among the
// checks.  False if the allocator could not be made or an allocator import
// stayed unpatched.
bool ModuleHeapAttach(HINSTANCE module);

// Checks that the address MsgProc answered for a display is the start of a
// live block the module took from the host's allocator; false if not.
bool ModuleHeapCheckInstance(int display, const void* instance);

// Gives a block still kept for reuse to the allocator below, then checks,
// once the module has let go of everything, that it gave back every block
// it took and freed nothing it had not; notes how many allocations it
// made.  False if a check failed.
bool ModuleHeapCheckReleased();

// The soak counts the ledger's live blocks and the reuse keeps a freed
// one (BlockLedger.h).
