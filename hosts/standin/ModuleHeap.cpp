#include "hosts/standin/ModuleHeap.h"

#include "hosts/common/CallText.h"
#include "hosts/standin/HighHeap.h"
#include "hosts/standin/ImportTable.h"
#include "hosts/standin/OutputFiles.h"
#include "hosts/standin/Win32Api.h"

#if !VANTREL_WIN64
#include "hosts/common/GrowArray.h"
#endif

namespace {

// How many allocations the module made, over every load of the scenario.
unsigned long allocations = 0;

#if VANTREL_WIN64

// The most a region may hold and still put every address cut to 32 bits
// into the first 64 KiB, which is never mapped.  A display instance takes
// under a hundred bytes.
constexpr size_t kRegionBytes = 64 * 1024;

bool heapMade = false;

// Where the module's blocks lay: the first byte of the lowest, one past
// the last byte of the highest.
uint64_t lowest = ~0ull;
uint64_t highest = 0;

void Note(void* block, size_t size) {
    if (block == nullptr) return;
    ++allocations;
    const uint64_t start = reinterpret_cast<uintptr_t>(block);
    const uint64_t end = start + (size == 0 ? 1 : size);
    if (start < lowest) lowest = start;
    if (end > highest) highest = end;
}

void* __cdecl ServeMalloc(size_t size) {
    void* block = HighHeapMalloc(size);
    Note(block, size);
    return block;
}

void* __cdecl ServeCalloc(size_t count, size_t size) {
    void* block = HighHeapCalloc(count, size);
    Note(block, count * size);  // the heap refused what overflows
    return block;
}

void* __cdecl ServeRealloc(void* old, size_t size) {
    void* block = HighHeapRealloc(old, size);
    if (block != old) Note(block, size);
    return block;
}

void* __cdecl ServeNew(size_t size) {
    void* block = HighHeapNew(size);
    Note(block, size);
    return block;
}

// msvcrt's names of the allocator, operator new and delete (single and
// array) by their x64 decorations.
const ImportReplacement kAllocator[] = {
    {"malloc", reinterpret_cast<const void*>(&ServeMalloc)},
    {"calloc", reinterpret_cast<const void*>(&ServeCalloc)},
    {"realloc", reinterpret_cast<const void*>(&ServeRealloc)},
    {"free", reinterpret_cast<const void*>(&HighHeapFree)},
    {"??2@YAPEAX_K@Z", reinterpret_cast<const void*>(&ServeNew)},
    {"??_U@YAPEAX_K@Z", reinterpret_cast<const void*>(&ServeNew)},
    {"??3@YAXPEAX@Z", reinterpret_cast<const void*>(&HighHeapDelete)},
    {"??_V@YAXPEAX@Z", reinterpret_cast<const void*>(&HighHeapDelete)},
};

bool MakeHeap() {
    if (!heapMade) {
        heapMade = HighHeapInit(kRegionBytes);
        Check(heapMade, "a heap above 4 GiB for the module's allocations");
    }
    return heapMade;
}

const char* const kServedBy = "the module's runtime allocator is served from above 4 GiB";

bool Owns(const void* block) { return HighHeapOwns(block); }
size_t LiveBlocks() { return HighHeapCount().liveBlocks; }
size_t StrayFrees() { return HighHeapCount().strayFrees; }

bool CheckHeapState() {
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

// The 32-bit host's heap lies below 4 GiB like everything else: the module
// keeps msvcrt's allocator, and the ledger keeps its live blocks.
GrowArray<void*> live;
size_t strayFrees = 0;

int Find(const void* block) {
    for (int i = 0; i < live.Count(); ++i)
        if (live[i] == block) return i;
    return -1;
}

// A block the ledger cannot keep is given back: the module sees no memory.
void* Keep(void* block) {
    if (block == nullptr) return nullptr;
    if (!live.Append(block)) {
        free(block);
        return nullptr;
    }
    ++allocations;
    return block;
}

void* __cdecl LedgerMalloc(size_t size) { return Keep(malloc(size)); }
void* __cdecl LedgerCalloc(size_t count, size_t size) { return Keep(calloc(count, size)); }

void __cdecl LedgerFree(void* block) {
    if (block == nullptr) return;
    const int at = Find(block);
    if (at < 0) {
        ++strayFrees;  // not the module's to free: left alone
        return;
    }
    live.RemoveAt(at);
    free(block);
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
    void* moved = realloc(block, size);
    if (moved == nullptr) return nullptr;  // the block stays as it was
    if (moved != block) ++allocations;
    live[at] = moved;
    return moved;
}

// msvcrt's names of the allocator, operator new and delete (single and
// array) by their x86 decorations.  msvcrt's operator new is its malloc,
// and its delete its free.
const ImportReplacement kAllocator[] = {
    {"malloc", reinterpret_cast<const void*>(&LedgerMalloc)},
    {"calloc", reinterpret_cast<const void*>(&LedgerCalloc)},
    {"realloc", reinterpret_cast<const void*>(&LedgerRealloc)},
    {"free", reinterpret_cast<const void*>(&LedgerFree)},
    {"??2@YAPAXI@Z", reinterpret_cast<const void*>(&LedgerMalloc)},
    {"??_U@YAPAXI@Z", reinterpret_cast<const void*>(&LedgerMalloc)},
    {"??3@YAXPAX@Z", reinterpret_cast<const void*>(&LedgerFree)},
    {"??_V@YAXPAX@Z", reinterpret_cast<const void*>(&LedgerFree)},
};

bool MakeHeap() { return true; }

const char* const kServedBy = "the module's runtime allocator is served through the host's ledger";

bool Owns(const void* block) { return block != nullptr && Find(block) >= 0; }
size_t LiveBlocks() { return static_cast<size_t>(live.Count()); }
size_t StrayFrees() { return strayFrees; }
bool CheckHeapState() { return true; }

#endif

constexpr int kAllocatorCount = sizeof kAllocator / sizeof kAllocator[0];

bool SameText(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b)
        if (*a == '\0') return true;
    return false;
}

// An allocator import of msvcrt.dll whose entry does not call the host's
// allocator: the first one is kept in the context.
bool FindUnserved(const ImportEntry& entry, void* context) {
    if (entry.name == nullptr || _stricmp(entry.dll, "msvcrt.dll") != 0) return true;
    for (const ImportReplacement& replacement : kAllocator) {
        if (!SameText(replacement.name, entry.name)) continue;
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
    // host's allocator.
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
    const bool owned = Owns(instance);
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
    char what[256];
    const bool released = LiveBlocks() == 0;
    CallTextFormat(what, sizeof what, "the module gave back every block it took (%llu live)",
                   static_cast<unsigned long long>(LiveBlocks()));
    Check(released, what);
    const bool noStrays = StrayFrees() == 0;
    CallTextFormat(what, sizeof what,
                   "the module freed only blocks it had taken (%llu stray frees)",
                   static_cast<unsigned long long>(StrayFrees()));
    Check(noStrays, what);
    CallTextFormat(what, sizeof what, "allocations the module made so far: %lu", allocations);
    CheckNote(what);
    const bool intact = CheckHeapState();
    return released && noStrays && intact;
}
