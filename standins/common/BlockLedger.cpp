#include "standins/common/BlockLedger.h"

#include "standins/common/GrowArray.h"

namespace {

void* RuntimeMalloc(size_t size) { return malloc(size); }
void* RuntimeCalloc(size_t count, size_t size) { return calloc(count, size); }
void* RuntimeRealloc(void* block, size_t size) { return realloc(block, size); }
void RuntimeFree(void* block) { free(block); }

constexpr BlockAllocator kRuntime = {RuntimeMalloc, RuntimeCalloc, RuntimeRealloc, RuntimeFree};

struct Block {
    void* address;
    size_t size;
};

// Constant-initialized: the stand-in runs no static constructors.
BlockAllocator below = kRuntime;
// The module's live blocks: a display instance each, a handful at a time.
GrowArray<Block> live;
unsigned long strayFrees = 0;
unsigned long allocations = 0;
uint64_t lowest = ~0ull;
uint64_t highest = 0;

bool keepNextFreed = false;
Block kept = {nullptr, 0};
bool keptReused = false;

int IndexOfLive(const void* block) {
    for (int i = 0; i < live.Count(); ++i)
        if (live[i].address == block) return i;
    return -1;
}

// The span of addresses the module's blocks have taken widens to hold this
// one.
void WidenSpan(const void* block, size_t size) {
    const uint64_t start = reinterpret_cast<uintptr_t>(block);
    const uint64_t end = start + (size == 0 ? 1 : size);
    if (start < lowest) lowest = start;
    if (end > highest) highest = end;
}

// Enters a block as live; one the ledger cannot keep is given back, and
// the module sees no memory.
void* EnterLive(void* block, size_t size) {
    if (block == nullptr) return nullptr;
    if (!live.Append(Block{block, size})) {
        below.free(block);
        return nullptr;
    }
    return block;
}

// A block the allocator below has just made.
void* EnterNew(void* block, size_t size) {
    if (block == nullptr) return nullptr;
    ++allocations;
    WidenSpan(block, size);
    return EnterLive(block, size);
}

}  // namespace

void BlockLedgerUse(const BlockAllocator& allocator) { below = allocator; }

void* __cdecl BlockLedgerMalloc(size_t size) {
    if (kept.address != nullptr && kept.size == size) {
        void* block = kept.address;
        kept.address = nullptr;
        keptReused = true;
        return EnterLive(block, size);
    }
    return EnterNew(below.malloc(size), size);
}

// The product does not overflow: the allocator below refused what would.
void* __cdecl BlockLedgerCalloc(size_t count, size_t size) {
    return EnterNew(below.calloc(count, size), count * size);
}

void __cdecl BlockLedgerFree(void* block) {
    if (block == nullptr) return;
    const int at = IndexOfLive(block);
    if (at < 0) {
        ++strayFrees;  // not the module's to free: left alone
        return;
    }
    const Block freed = live[at];
    live.RemoveAt(at);
    if (keepNextFreed && kept.address == nullptr) {
        keepNextFreed = false;
        kept = freed;
        return;
    }
    below.free(block);
}

void* __cdecl BlockLedgerRealloc(void* block, size_t size) {
    if (block == nullptr) return BlockLedgerMalloc(size);
    const int at = IndexOfLive(block);
    if (at < 0) {
        ++strayFrees;
        return nullptr;
    }
    if (size == 0) {
        BlockLedgerFree(block);
        return nullptr;
    }
    void* moved = below.realloc(block, size);
    if (moved == nullptr) return nullptr;  // the block stays as it was
    if (moved != block) ++allocations;
    WidenSpan(moved, size);
    live[at] = Block{moved, size};
    return moved;
}

bool BlockLedgerOwns(const void* block) { return block != nullptr && IndexOfLive(block) >= 0; }

BlockLedgerCounts BlockLedgerCount() {
    const bool any = allocations != 0;
    return BlockLedgerCounts{live.Count(), strayFrees, allocations, any ? lowest : 0,
                             any ? highest : 0};
}

void BlockLedgerKeepNextFreed() {
    keepNextFreed = true;
    keptReused = false;
}

bool BlockLedgerKeptOneReused() { return keptReused; }

void BlockLedgerReleaseKept() {
    keepNextFreed = false;
    if (kept.address == nullptr) return;
    below.free(kept.address);
    kept.address = nullptr;
}

void BlockLedgerReset() {
    BlockLedgerReleaseKept();
    keptReused = false;
    below = kRuntime;
    live.Clear();
    strayFrees = 0;
    allocations = 0;
    lowest = ~0ull;
    highest = 0;
}
