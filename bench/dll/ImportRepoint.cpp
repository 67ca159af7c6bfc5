/*
 * Points an image's imports at other functions, choosing them by the address their slots hold now.
 * A first walk over the import table gathers the matches with their DLL and name; then
 * ImportTablePatch is called once for each DLL.
 */
#include "bench/dll/ImportRepoint.h"

#include "standins/standin/ImportTable.h"
#include "standins/standin/Win32Api.h"

namespace {

// More than the module and the stand-in import from any one search.
constexpr int kMostFound = 64;

struct Found {
    const char* dll;
    ImportReplacement replacement;
};

struct Search {
    const ImportRepoint* pairs;
    int count;
    Found found[kMostFound];
    int foundCount;
    // One flag for each pair, so a pair matched by several entries still counts once in
    // pairsFound.
    bool pairFound[kMostFound];
    int byOrdinal;
};

// Reads a slot of four or eight bytes, widened to 64 bits so that both compare alike.
uint64_t SlotValue(const ImportEntry& entry) {
    if (entry.slotBytes == 4) {
        uint32_t value;
        __builtin_memcpy(&value, entry.slot, 4);
        return value;
    }
    uint64_t value;
    __builtin_memcpy(&value, entry.slot, 8);
    return value;
}

bool FindSlot(const ImportEntry& entry, void* context) {
    Search& search = *static_cast<Search*>(context);
    const uint64_t value = SlotValue(entry);
    for (int i = 0; i < search.count; ++i) {
        if (value != reinterpret_cast<uintptr_t>(search.pairs[i].from)) continue;
        search.pairFound[i] = true;
        // The patch needs a name, so an entry without one can only be counted, and is reported as
        // unchanged.
        if (entry.name == nullptr) {
            ++search.byOrdinal;
        } else if (search.foundCount < kMostFound) {
            search.found[search.foundCount++] = {entry.dll, {entry.name, search.pairs[i].to}};
        }
    }
    return true;
}

}  // namespace

bool ImportTableRepoint(void* image, const ImportRepoint* pairs, int count,
                        ImportRepointReport* report) {
    report->changed = 0;
    report->unchanged = 0;
    report->pairsFound = 0;
    if (count > kMostFound) count = kMostFound;
    // Static, which keeps it off the stack, so it is cleared on each call and two calls must not
    // overlap.
    static Search search;
    memset(&search, 0, sizeof search);
    search.pairs = pairs;
    search.count = count;
    if (!ImportTableWalk(image, FindSlot, &search)) return false;
    for (int i = 0; i < count; ++i) report->pairsFound += search.pairFound[i] ? 1 : 0;
    report->unchanged = search.byOrdinal;

    // One patch for each DLL, with the replacements found in its entries.
    bool done[kMostFound] = {};
    // Takes the first match not yet done and gathers the later ones from the same DLL, ignoring
    // case. For gdi32, msvcrt, GDI32 the first round takes entries 0 and 2, the second entry 1,
    // and the third is skipped.
    for (int i = 0; i < search.foundCount; ++i) {
        if (done[i]) continue;
        ImportReplacement replacements[kMostFound];
        int n = 0;
        for (int j = i; j < search.foundCount; ++j)
            if (!done[j] && _stricmp(search.found[j].dll, search.found[i].dll) == 0) {
                replacements[n++] = search.found[j].replacement;
                done[j] = true;
            }
        static ImportPatchReport patch;
        // A failure ends the work at once; the DLLs patched before it stay patched and are counted
        // in changed.
        if (!ImportTablePatch(image, search.found[i].dll, replacements, n, &patch)) return false;
        report->changed += patch.patched;
    }
    return true;
}
