#include "hosts/standin/ModuleHeap.h"

#include "hosts/common/CallText.h"
#include "hosts/common/GrowArray.h"
#include "hosts/standin/HighHeap.h"
#include "hosts/standin/ImportTable.h"
#include "hosts/standin/OutputFiles.h"
#include "hosts/standin/Win32Api.h"

namespace {

#if VANTREL_WIN64

// The most a region may hold and still put every address cut to 32 bits
// into the first 64 KiB, which is never mapped.  A display instance takes
// under a hundred bytes.
constexpr size_t kRegionBytes = 64 * 1024;

bool heapMade = false;

bool MakeHeap() {
    if (!heapMade) {
        heapMade = HighHeapInit(kRegionBytes);
        Check(heapMade, "a heap above 4 GiB for the module's allocations");
    }
    return heapMade;
}

void* BelowMalloc(size_t size) { return HighHeapMalloc(size); }
void* BelowCalloc(size_t count, size_t size) { return HighHeapCalloc(count, size); }
void* BelowRealloc(void* block, size_t size) { return HighHeapRealloc(block, size); }
void BelowFree(void* block) { HighHeapFree(block); }

const char* const kServedBy = "the module's runtime allocator is served from above 4 GiB";

// Where the module's blocks lay: the first byte of the lowest, one past
// the last byte of the highest.
uint64_t lowest = ~0ull;
uint64_t highest = 0;

void Spread(const void* block, size_t size) {
    const uint64_t start = reinterpret_cast<uintptr_t>(block);
    const uint64_t end = start + (size == 0 ? 1 : size);
    if (start < lowest) lowest = start;
    if (end > highest) highest = end;
}

bool CheckHeapState(unsigned long allocations) {
    const bool intact = !HighHeapCount().damaged;
    Check(intact, "no write past the end of a block of the high heap");
    if (allocations != 0) {
        char where[128];
        CallTextFormat(where, sizeof where, "the module's blocks lay at 0x%llx..0x%llx",
                       static_cast<unsigned long long>(lowest),
                       static_cast<unsigned long long>(highest));
        CheckNote(where);
    }
    return intact;
}

#else

// The 32-bit host's heap lies below 4 GiB like everything else: the
// blocks are msvcrt's own.
bool MakeHeap() { return true; }

void* BelowMalloc(size_t size) { return malloc(size); }
void* BelowCalloc(size_t count, size_t size) { return calloc(count, size); }
void* BelowRealloc(void* block, size_t size) { return realloc(block, size); }
void BelowFree(void* block) { free(block); }

const char* const kServedBy = "the module's runtime allocator is served through the host's ledger";

void Spread(const void*, size_t) {}
bool CheckHeapState(unsigned long) { return true; }

#endif

// How many allocations the allocator below made for the module, over
// every load of the scenario.
unsigned long allocations = 0;

struct Block {
    void* address;
    size_t size;
};
// The module's live blocks: a display instance each, a handful at a time.
GrowArray<Block> live;
size_t strayFrees = 0;

bool keepNextFreed = false;
Block kept = {nullptr, 0};
bool keptReused = false;

int Find(const void* block) {
    for (int i = 0; i < live.Count(); ++i)
        if (live[i].address == block) return i;
    return -1;
}

// A block the ledger cannot keep is given back: the module sees no memory.
void* Keep(void* block, size_t size) {
    if (block == nullptr) return nullptr;
    if (!live.Append(Block{block, size})) {
        BelowFree(block);
        return nullptr;
    }
    return block;
}

void* Fresh(void* block, size_t size) {
    if (block == nullptr) return nullptr;
    ++allocations;
    Spread(block, size);
    return Keep(block, size);
}

void* __cdecl LedgerMalloc(size_t size) {
    if (kept.address != nullptr && kept.size == size) {
        void* block = kept.address;
        kept.address = nullptr;
        keptReused = true;
        return Keep(block, size);
    }
    return Fresh(BelowMalloc(size), size);
}

// The product does not overflow: the allocator below refused what would.
void* __cdecl LedgerCalloc(size_t count, size_t size) {
    return Fresh(BelowCalloc(count, size), count * size);
}

void __cdecl LedgerFree(void* block) {
    if (block == nullptr) return;
    const int at = Find(block);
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
    BelowFree(block);
}

// realloc(block, 0) frees the block and gives null, as the high heap does.
void* __cdecl LedgerRealloc(void* block, size_t size) {
    if (block == nullptr) return LedgerMalloc(size);
    const int at = Find(block);
    if (at < 0) {
        ++strayFrees;
        return nullptr;
    }
    if (size == 0) {
        LedgerFree(block);
        return nullptr;
    }
    void* moved = BelowRealloc(block, size);
    if (moved == nullptr) return nullptr;  // the block stays as it was
    if (moved != block) ++allocations;
    Spread(moved, size);
    live[at] = Block{moved, size};
    return moved;
}

// msvcrt's names of the allocator, operator new and delete (single and
// array) by this edition's decorations.  msvcrt's operator new is its
// malloc (null when memory runs out), and its delete its free.
const ImportReplacement kAllocator[] = {
    {"malloc", reinterpret_cast<const void*>(&LedgerMalloc)},
    {"calloc", reinterpret_cast<const void*>(&LedgerCalloc)},
    {"realloc", reinterpret_cast<const void*>(&LedgerRealloc)},
    {"free", reinterpret_cast<const void*>(&LedgerFree)},
#if VANTREL_WIN64
    {"??2@YAPEAX_K@Z", reinterpret_cast<const void*>(&LedgerMalloc)},
    {"??_U@YAPEAX_K@Z", reinterpret_cast<const void*>(&LedgerMalloc)},
    {"??3@YAXPEAX@Z", reinterpret_cast<const void*>(&LedgerFree)},
    {"??_V@YAXPEAX@Z", reinterpret_cast<const void*>(&LedgerFree)},
#else
    {"??2@YAPAXI@Z", reinterpret_cast<const void*>(&LedgerMalloc)},
    {"??_U@YAPAXI@Z", reinterpret_cast<const void*>(&LedgerMalloc)},
    {"??3@YAXPAX@Z", reinterpret_cast<const void*>(&LedgerFree)},
    {"??_V@YAXPAX@Z", reinterpret_cast<const void*>(&LedgerFree)},
#endif
};
constexpr int kAllocatorCount = sizeof kAllocator / sizeof kAllocator[0];

// An allocator import of msvcrt.dll whose entry does not call the ledger:
// the first one is kept in the context.
bool FindUnserved(const ImportEntry& entry, void* context) {
    if (entry.name == nullptr || _stricmp(entry.dll, "msvcrt.dll") != 0) return true;
    for (const ImportReplacement& replacement : kAllocator) {
        if (strcmp(replacement.name, entry.name) != 0) continue;
        void* holds = nullptr;
        memcpy(&holds, entry.slot, sizeof holds);
        if (holds == replacement.function) return true;
        *static_cast<const char**>(context) = entry.name;
        return false;
    }
    return true;
}

}  // namespace

bool ModuleHeapAttach(HINSTANCE module) {
    if (!MakeHeap()) return false;
    ImportPatchReport report;
    bool ok = ImportTablePatch(module, "msvcrt.dll", kAllocator, kAllocatorCount, &report);
    // Read back: a module that allocates nothing through the runtime has
    // nothing to check, but one that does must keep no road around the
    // ledger.
    const char* left = nullptr;
    ok = ImportTableWalk(module, FindUnserved, &left) && ok && left == nullptr;
    char what[256] = "";
    CallTextAppend(what, sizeof what, kServedBy);
    if (left != nullptr) {
        CallTextAppend(what, sizeof what, ", not: ");
        CallTextAppend(what, sizeof what, left);
    }
    Check(ok, what);
    return ok;
}

bool ModuleHeapCheckInstance(int display, const void* instance) {
    const bool owned = instance != nullptr && Find(instance) >= 0;
    char what[128];
    CallTextFormat(what, sizeof what,
                   "the instance MsgProc answered for display %d is a live block of the module's "
                   "heap",
                   display);
    Check(owned, what);
    if (!owned) {
        CallTextFormat(what, sizeof what, "display %d's instance was answered as 0x%llx", display,
                       static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(instance)));
        CheckNote(what);
    }
    return owned;
}

bool ModuleHeapCheckReleased() {
    keepNextFreed = false;
    if (kept.address != nullptr) {
        BelowFree(kept.address);
        kept.address = nullptr;
    }
    char what[256];
    const long liveBlocks = ModuleHeapLiveBlocks();
    const bool released = liveBlocks == 0;
    CallTextFormat(what, sizeof what, "the module gave back every block it took (%ld live)",
                   liveBlocks);
    Check(released, what);
    const bool noStrays = strayFrees == 0;
    CallTextFormat(what, sizeof what,
                   "the module freed only blocks it had taken (%llu stray frees)",
                   static_cast<unsigned long long>(strayFrees));
    Check(noStrays, what);
    CallTextFormat(what, sizeof what, "allocations the module made so far: %lu", allocations);
    CheckNote(what);
    const bool intact = CheckHeapState(allocations);
    return released && noStrays && intact;
}

long ModuleHeapLiveBlocks() { return live.Count(); }

void ModuleHeapKeepNextFreed() {
    keepNextFreed = true;
    keptReused = false;
}

bool ModuleHeapKeptOneReused() { return keptReused; }
