#include "standins/standin/ModuleHeap.h"

#include "standins/common/BlockLedger.h"
#include "standins/common/CallText.h"
#include "standins/standin/Checks.h"
#include "standins/standin/HighHeap.h"
#include "standins/standin/ImportTable.h"
#include "standins/standin/Win32Api.h"

namespace {

#if VANTREL_WIN64

// The most a region may hold and still put every address cut to 32 bits
// into the first 64 KiB, which is never mapped.  A display instance takes
// under a hundred bytes.
constexpr size_t kRegionBytes = 64 * 1024;

bool heapMade = false;

void* HighMalloc(size_t size) { return HighHeapMalloc(size); }
void* HighCalloc(size_t count, size_t size) { return HighHeapCalloc(count, size); }
void* HighRealloc(void* block, size_t size) { return HighHeapRealloc(block, size); }
void HighFree(void* block) { HighHeapFree(block); }

// The ledger's blocks come from the high heap.
bool MakeHeap() {
    if (!heapMade) {
        heapMade = HighHeapInit(kRegionBytes);
        Check(heapMade, "a heap above 4 GiB for the module's allocations");
        if (heapMade) BlockLedgerUse(BlockAllocator{HighMalloc, HighCalloc, HighRealloc, HighFree});
    }
    return heapMade;
}

const char* const kServedBy = "the module's runtime allocator is served from above 4 GiB";

bool CheckHeapState(const BlockLedgerCounts& counts) {
    const bool intact = !HighHeapCount().damaged;
    Check(intact, "no write past the end of a block of the high heap");
    if (counts.allocations != 0) {
        char where[128];
        CallTextFormat(where, sizeof where, "the module's blocks lay at 0x%llx..0x%llx",
                       static_cast<unsigned long long>(counts.lowest),
                       static_cast<unsigned long long>(counts.highest));
        CheckNote(where);
    }
    return intact;
}

#else

// The 32-bit host's heap lies below 4 GiB like everything else: the
// ledger's blocks are msvcrt's own.
bool MakeHeap() { return true; }

const char* const kServedBy = "the module's runtime allocator is served through the host's ledger";

bool CheckHeapState(const BlockLedgerCounts&) { return true; }

#endif

// msvcrt's names of the allocator, operator new and delete (single and
// array) by this edition's decorations.  msvcrt's operator new is its
// malloc (null when memory runs out), and its delete its free.
const ImportReplacement kAllocator[] = {
    {"malloc", reinterpret_cast<const void*>(&BlockLedgerMalloc)},
    {"calloc", reinterpret_cast<const void*>(&BlockLedgerCalloc)},
    {"realloc", reinterpret_cast<const void*>(&BlockLedgerRealloc)},
    {"free", reinterpret_cast<const void*>(&BlockLedgerFree)},
#if VANTREL_WIN64
    {"??2@YAPEAX_K@Z", reinterpret_cast<const void*>(&BlockLedgerMalloc)},
    {"??_U@YAPEAX_K@Z", reinterpret_cast<const void*>(&BlockLedgerMalloc)},
    {"??3@YAXPEAX@Z", reinterpret_cast<const void*>(&BlockLedgerFree)},
    {"??_V@YAXPEAX@Z", reinterpret_cast<const void*>(&BlockLedgerFree)},
#else
    {"??2@YAPAXI@Z", reinterpret_cast<const void*>(&BlockLedgerMalloc)},
    {"??_U@YAPAXI@Z", reinterpret_cast<const void*>(&BlockLedgerMalloc)},
    {"??3@YAXPAX@Z", reinterpret_cast<const void*>(&BlockLedgerFree)},
    {"??_V@YAXPAX@Z", reinterpret_cast<const void*>(&BlockLedgerFree)},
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
    const bool owned = BlockLedgerOwns(instance);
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
    BlockLedgerReleaseKept();
    const BlockLedgerCounts counts = BlockLedgerCount();
    char what[256];
    const bool released = counts.liveBlocks == 0;
    CallTextFormat(what, sizeof what, "the module gave back every block it took (%ld live)",
                   counts.liveBlocks);
    Check(released, what);
    const bool noStrays = counts.strayFrees == 0;
    CallTextFormat(what, sizeof what, "the module freed only blocks it had taken (%lu stray frees)",
                   counts.strayFrees);
    Check(noStrays, what);
    CallTextFormat(what, sizeof what, "allocations the module made so far: %lu",
                   counts.allocations);
    CheckNote(what);
    const bool intact = CheckHeapState(counts);
    return released && noStrays && intact;
}
