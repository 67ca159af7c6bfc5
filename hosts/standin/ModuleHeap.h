// The module's C-runtime allocator as the 64-bit host's process has it:
// above 4 GiB.  On the 64-bit stand-in the module's msvcrt imports of
// malloc, calloc, realloc, free and operator new and delete are pointed at
// the high heap (HighHeap.h), so that an address the module cuts to 32 bits
// fails here as it would on Windows, instead of working by luck in Wine's
// low heap.  The 32-bit host's heap lies below 4 GiB like everything else:
// there the module keeps the runtime's allocator and these do nothing.
#pragma once

#include "host/Platform.h"

// Points the loaded module's allocator imports at the high heap, which is
// made on the first call; writes the outcome among the checks.  False if
// the heap could not be made or an allocator import stayed unpatched.
bool ModuleHeapAttach(HINSTANCE module);

// Checks that the address MsgProc answered for a display is the start of a
// live block the module took from the high heap; false if not.  Always
// true, and no check written, on the 32-bit stand-in.
bool ModuleHeapCheckInstance(int display, const void* instance);

// Checks, after the module has let go of everything, that it gave back
// every block it took and freed nothing it had not; notes how many
// allocations the high heap served and where they lay.
void ModuleHeapCheckReleased();
