#include "hosts/standin/ModuleHeap.h"

#include "hosts/common/CallText.h"
#include "hosts/standin/HighHeap.h"
#include "hosts/standin/ImportTable.h"
#include "hosts/standin/OutputFiles.h"
#include "hosts/standin/Win32Api.h"

#if VANTREL_WIN64

namespace {

// The most a region may hold and still put every address cut to 32 bits
// into the first 64 KiB, which is never mapped.  A display instance takes
// under a hundred bytes.
constexpr size_t kRegionBytes = 64 * 1024;

bool heapMade = false;

// What the module took, over every load of the scenario.
struct Served {
    unsigned long allocations;
    uint64_t lowest;   // the first byte of the lowest block
    uint64_t highest;  // one past the last byte of the highest
};
Served served = {0, ~0ull, 0};

void Note(void* block, size_t size) {
    if (block == nullptr) return;
    ++served.allocations;
    const uint64_t start = reinterpret_cast<uintptr_t>(block);
    const uint64_t end = start + (size == 0 ? 1 : size);
    if (start < served.lowest) served.lowest = start;
    if (end > served.highest) served.highest = end;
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
constexpr int kAllocatorCount = sizeof kAllocator / sizeof kAllocator[0];

bool SameText(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b)
        if (*a == '\0') return true;
    return false;
}

// An allocator import of msvcrt.dll whose entry does not call the high
// heap: the first one is kept in the context.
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
    if (!heapMade) {
        heapMade = HighHeapInit(kRegionBytes);
        Check(heapMade, "a heap above 4 GiB for the module's allocations");
        if (!heapMade) return false;
    }
    ImportPatchReport report;
    bool ok = ImportTablePatch(module, "msvcrt.dll", kAllocator, kAllocatorCount, &report);
    // Read back: a module that allocates nothing through the runtime has
    // nothing to cut, but one that does must keep no road to the low heap.
    const char* left = nullptr;
    ok = ImportTableWalk(module, FindUnserved, &left) && ok && left == nullptr;
    char what[256] = "the module's runtime allocator is served from above 4 GiB";
    if (left != nullptr) {
        CallTextAppend(what, sizeof what, ", not: ");
        CallTextAppend(what, sizeof what, left);
    }
    Check(ok, what);
    return ok;
}

bool ModuleHeapCheckInstance(int display, const void* instance) {
    const bool served = HighHeapOwns(instance);
    char what[128];
    CallTextFormat(what, sizeof what,
                   "the instance MsgProc answered for display %d is a block of the high heap",
                   display);
    Check(served, what);
    return served;
}

void ModuleHeapCheckReleased() {
    if (!heapMade) return;
    const HighHeapCounts counts = HighHeapCount();
    char what[256];
    CallTextFormat(what, sizeof what,
                   "the module gave back every block of the high heap (%llu live, %llu bytes)",
                   static_cast<unsigned long long>(counts.liveBlocks),
                   static_cast<unsigned long long>(counts.liveBytes));
    Check(counts.liveBlocks == 0 && !counts.damaged, what);
    CallTextFormat(what, sizeof what,
                   "the module freed only blocks it had taken (%llu stray frees)",
                   static_cast<unsigned long long>(counts.strayFrees));
    Check(counts.strayFrees == 0, what);
    if (served.allocations == 0)
        CheckNote("the high heap served no allocations of the module");
    else {
        CallTextFormat(what, sizeof what,
                       "the high heap served %lu allocations of the module, at 0x%llx..0x%llx",
                       served.allocations, static_cast<unsigned long long>(served.lowest),
                       static_cast<unsigned long long>(served.highest));
        CheckNote(what);
    }
}

#else

bool ModuleHeapAttach(HINSTANCE) { return true; }
bool ModuleHeapCheckInstance(int, const void*) { return true; }
void ModuleHeapCheckReleased() {}

#endif
