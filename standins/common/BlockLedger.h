// The module's heap blocks as its host keeps them, one ledger for every
// host: each block the module holds, with its size.  From it the hosts
// check that an instance address MsgProc answers is a live block, that
// the module gave back every block before it unloads and freed nothing it
// had not taken, count its live blocks for a soak, and hand a freed block
// back to the next allocation of the same size, as a real allocator often
// does (a display opened after another closed then takes its address).
//
// The functions have msvcrt's calling convention and semantics, so that
// the stand-in can point the module's imports at them: malloc, calloc,
// realloc (realloc(nullptr, n) is malloc(n); realloc(block, 0) frees the
// block and gives null; a failed realloc leaves the block as it was) and
// free (free(nullptr) does nothing).  A free or realloc of what is no live
// block of the ledger is counted as stray and otherwise left alone.  The
// blocks come from the allocator below, the C runtime's unless a host
// gives another.  One ledger a process, for its one thread; plain C
// runtime.
#pragma once

#include "standins/common/HostRuntime.h"

struct BlockAllocator {
    void* (*malloc)(size_t size);
    void* (*calloc)(size_t count, size_t size);
    void* (*realloc)(void* block, size_t size);
    void (*free)(void* block);
};

// The allocator below from now on; only while the ledger holds no block.
void BlockLedgerUse(const BlockAllocator& below);

extern "C" {
void* __cdecl BlockLedgerMalloc(size_t size);
void* __cdecl BlockLedgerCalloc(size_t count, size_t size);
void* __cdecl BlockLedgerRealloc(void* block, size_t size);
void __cdecl BlockLedgerFree(void* block);
}

// True if block is the start of a live block of the module's.
bool BlockLedgerOwns(const void* block);

struct BlockLedgerCounts {
    long liveBlocks;
    unsigned long strayFrees;
    // Blocks the allocator below gave the module (a block handed back from
    // the keep is not one), over the ledger's life.
    unsigned long allocations;
    // Where those blocks lay: the first byte of the lowest, one past the
    // last byte of the highest; both 0 before the first.
    uint64_t lowest, highest;
};
BlockLedgerCounts BlockLedgerCount();

// The next block the module frees is kept and given to its next
// allocation of the same size.  A block kept for that is the allocator's,
// not the module's, until it goes back.
void BlockLedgerKeepNextFreed();
// Whether the block kept since the last BlockLedgerKeepNextFreed went
// back to the module.
bool BlockLedgerKeptOneReused();
// Gives a block still kept to the allocator below.
void BlockLedgerReleaseKept();

// A new ledger over the C runtime's allocator: the kept block goes back,
// the live ones are forgotten (they are the module's), the counts start
// again.
void BlockLedgerReset();
