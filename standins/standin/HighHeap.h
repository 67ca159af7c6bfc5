// A small heap at or above 4 GiB for the 64-bit stand-in host, to stand in
// for msvcrt's allocator in the module's import table.
//
// Wine's 64-bit heap lies below 4 GiB, where a pointer cut to 32 bits and
// widened again still works; on Windows the same module would crash.  With
// its allocations up here such a cut shows at once: the region starts on a
// 4 GiB boundary, so a cut pointer keeps only its offset in the region,
// and a region of at most 64 KiB puts every cut pointer into the first
// 64 KiB of the address space, which is never mapped.
//
// The functions have msvcrt's calling convention and semantics, so they
// can stand in an import table directly: malloc, calloc (with the count
// times size checked for overflow), realloc (realloc(nullptr, n) is
// malloc(n); realloc(block, 0) frees the block and gives null; a failed
// realloc leaves the block as it was), free (free(nullptr) does nothing)
// and operator new and delete, of single objects and arrays alike.  Every
// block is aligned to 16 bytes; a request of 0 bytes gets a block of its
// own.  A free or realloc of anything that is not a live block of this
// heap (a pointer of another heap, one freed before, one into a block) is
// counted as stray and otherwise ignored.
//
// A first-fit list over one region: it serves a plug-in's few allocations.
// Only for the stand-in's one thread.  On a 32-bit build no address at or
// above 4 GiB exists: HighHeapInit fails and the heap stays empty.
#pragma once

#include "host/Platform.h"

// Reserves and commits a region of the given size (rounded up to a
// multiple of 64 KiB; at most 4 GiB) at an address at or above 4 GiB that
// ends in 32 zero bits.  False, and no heap, if no such region could be
// had.  A second call gives false and keeps the region there is.
bool HighHeapInit(size_t bytes);

// Gives the region back; every block in it goes with it.
void HighHeapRelease();

extern "C" {
void* __cdecl HighHeapMalloc(size_t size);
void* __cdecl HighHeapCalloc(size_t count, size_t size);
void* __cdecl HighHeapRealloc(void* block, size_t size);
void __cdecl HighHeapFree(void* block);
// operator new and new[] (msvcrt's give null when memory runs out, like
// malloc) and operator delete and delete[].
void* __cdecl HighHeapNew(size_t size);
void __cdecl HighHeapDelete(void* block);
}

// True if block is the start of a live block of this heap.
bool HighHeapOwns(const void* block);

struct HighHeapCounts {
    size_t liveBlocks;
    size_t liveBytes;   // as requested, not as rounded up
    size_t strayFrees;  // frees and reallocs of what was not a live block
    // A block's header was overwritten, by a write past the end of the
    // block before it; the heap gives out nothing more.
    bool damaged;
};
HighHeapCounts HighHeapCount();
