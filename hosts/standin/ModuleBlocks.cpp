/*
 * Counts the heap blocks a module holds by pointing its malloc and free import entries at wrappers
 * that keep a list of live blocks. ModuleBlocksAttach first reads what the entries hold, then
 * patches them, and the wrappers call on to the functions it read. One freed block can be parked:
 * ModuleBlocksKeepNextFreed arms this, the next CountedFree of a listed block parks it, and the
 * next CountedMalloc of exactly its size hands it out again. ModuleBlocksRelease gives back a
 * block still parked.
 */
#include "hosts/standin/ModuleBlocks.h"

#include "hosts/common/CallText.h"
#include "hosts/common/GrowArray.h"
#include "hosts/standin/ImportTable.h"
#include "hosts/standin/OutputFiles.h"
#include "hosts/standin/Win32Api.h"

namespace {

typedef void*(__cdecl* MallocFunction)(size_t size);
typedef void(__cdecl* FreeFunction)(void* block);

// What the entries called before they were wrapped.
MallocFunction nextMalloc = nullptr;
FreeFunction nextFree = nullptr;

struct Block {
    void* address;
    size_t size;
};
// The module's live blocks: a display instance each, a handful at a time.
GrowArray<Block> live;

bool keepNextFreed = false;
// Holds at most one block; a null address means none. A parked block has already left the live
// list, so ModuleBlocksLive does not count it.
Block kept = {nullptr, 0};
bool keptReused = false;

int FindLive(const void* block) {
    for (int i = 0; i < live.Count(); ++i)
        if (live[i].address == block) return i;
    return -1;
}

void* __cdecl CountedMalloc(size_t size) {
    void* block = nullptr;
    // Only an equal size will do: with 48 bytes parked, malloc(40) goes to the allocator below and
    // leaves the block parked for a later malloc(48).
    if (kept.address != nullptr && kept.size == size) {
        block = kept.address;
        // Cleared as the block goes out, so that ModuleBlocksRelease cannot free what the module
        // now owns.
        kept.address = nullptr;
        keptReused = true;
    } else {
        block = nextMalloc(size);
    }
    if (block != nullptr && !live.Append(Block{block, size})) {
        // Uncounted, it would look like a stray free later: refuse it.
        nextFree(block);
        return nullptr;
    }
    return block;
}

void __cdecl CountedFree(void* block) {
    if (block == nullptr) return;
    const int at = FindLive(block);
    if (at < 0) {
        // Not a block of this counter's: pass it on, for the allocator
        // below to judge.
        nextFree(block);
        return;
    }
    // Copied before the entry is removed, because parking needs the size as well as the address.
    const Block freed = live[at];
    live.RemoveAt(at);
    // While one block is parked a second is not taken: the flag stays set and this free goes
    // through, so the first block is not overwritten and lost.
    if (keepNextFreed && kept.address == nullptr) {
        keepNextFreed = false;
        kept = freed;
        return;
    }
    nextFree(block);
}

bool SameText(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b)
        if (*a == '\0') return true;
    return false;
}

// msvcrt's allocator functions besides malloc and free, by both editions'
// decorations of operator new and delete.
const char* const kOtherAllocators[] = {
    "calloc",          "realloc",       "_expand",        "??2@YAPAXI@Z",
    "??_U@YAPAXI@Z",   "??3@YAXPAX@Z",  "??_V@YAXPAX@Z",  "??2@YAPEAX_K@Z",
    "??_U@YAPEAX_K@Z", "??3@YAXPEAX@Z", "??_V@YAXPEAX@Z",
};

struct Found {
    void* malloc;
    void* free;
    const char* other;
};

bool FindAllocator(const ImportEntry& entry, void* context) {
    Found& found = *static_cast<Found*>(context);
    if (entry.name == nullptr || _stricmp(entry.dll, "msvcrt.dll") != 0) return true;
    void* holds = nullptr;
    memcpy(&holds, entry.slot, sizeof holds);
    if (SameText(entry.name, "malloc")) found.malloc = holds;
    if (SameText(entry.name, "free")) found.free = holds;
    for (const char* other : kOtherAllocators)
        if (SameText(entry.name, other) && found.other == nullptr) found.other = entry.name;
    return true;
}

}  // namespace

bool ModuleBlocksAttach(HINSTANCE module) {
    Found found = {nullptr, nullptr, nullptr};
    bool ok = ImportTableWalk(module, FindAllocator, &found) && found.malloc != nullptr &&
              found.free != nullptr && found.other == nullptr;
    // A second load finds the entries as the loader filled them again.
    if (ok) {
        // Set before the patch, since the wrappers call through these two pointers from the moment
        // an entry leads to them.
        nextMalloc = reinterpret_cast<MallocFunction>(found.malloc);
        nextFree = reinterpret_cast<FreeFunction>(found.free);
        const ImportReplacement counted[] = {
            {"malloc", reinterpret_cast<const void*>(&CountedMalloc)},
            {"free", reinterpret_cast<const void*>(&CountedFree)},
        };
        ImportPatchReport report;
        // Both entries must change: with malloc alone wrapped, frees would bypass the list and the
        // count could only grow.
        ok = ImportTablePatch(module, "msvcrt.dll", counted, 2, &report) && report.patched == 2;
    }
    char what[256] =
        "the module's heap blocks are counted (it allocates with malloc and free only)";
    if (found.other != nullptr) {
        CallTextAppend(what, sizeof what, ", not: ");
        CallTextAppend(what, sizeof what, found.other);
    }
    Check(ok, what);
    return ok;
}

long ModuleBlocksLive() { return live.Count(); }

void ModuleBlocksKeepNextFreed() {
    keepNextFreed = true;
    keptReused = false;
}

bool ModuleBlocksKeptOneReused() { return keptReused; }

void ModuleBlocksRelease() {
    keepNextFreed = false;
    if (kept.address == nullptr) return;
    nextFree(kept.address);
    kept.address = nullptr;
}
