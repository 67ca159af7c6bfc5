/*
 * Tests walking, listing and patching of import tables, first on images from FakeImageBuild and
 * then on a real module mapped from disk. Record is the visitor for the walks: it copies entries
 * into a Seen, which the checks compare with the layout the image was built from. For the real
 * module no layout is known, so PatchAndCheck derives what to expect from the entries a walk
 * finds. The Seen objects first and second are shared by all tests, and each use has to begin with
 * Fresh.
 */
#include "standins/standin/Checks.h"
#include "standins/standin/HighHeap.h"
#include "standins/standin/ImportTable.h"
#include "tests/standin/FakeImage.h"
#include "tests/standin/PartsTests.h"
#include "tests/standin/Runtime.h"

namespace {

const char* const kKernelImports[] = {"GetProcAddress"};
const char* const kGdiImports[] = {"LineTo", "MoveToEx", "#7", "TextOutA"};
// The order fixes kKernel and kGdi below and makes a full walk five entries long. The differing
// case of the two names lets the patch test look up a DLL under another spelling.
const FakeDll kDlls[] = {{"KERNEL32.dll", kKernelImports, 1}, {"GDI32.DLL", kGdiImports, 4}};
constexpr int kKernel = 0;
constexpr int kGdi = 1;

struct Layout {
    const char* label;
    bool pe32Plus;
    bool lookupTables;
};
const Layout kLayouts[] = {
    {"PE32", false, true},
    {"PE32+", true, true},
    {"PE32 without lookup tables", false, false},
    {"PE32+ without lookup tables", true, false},
};

// Null matches nothing, not even null, so an entry imported by ordinal, which has no name, can be
// passed in directly.
bool SameText(const char* a, const char* b) {
    return a != nullptr && b != nullptr && strcmp(a, b) == 0;
}

// What a walk saw, entry by entry.  Kept in static storage: a few of
// these would outgrow the one stack page a frame may use without probes.
constexpr int kMaxSeen = 96;
struct Seen {
    ImportEntry entries[kMaxSeen];
    // Counts every entry visited, also those past kMaxSeen that were not stored, so loops over
    // entries have to stop at both limits.
    int count;
    int stopAfter;  // 0: never stop
};

// Only the counters are reset; old entries stay in the array and mean nothing at or beyond count.
// A second call on the same object ends the use of the earlier result.
Seen& Fresh(Seen& seen, int stopAfter = 0) {
    seen.count = 0;
    seen.stopAfter = stopAfter;
    return seen;
}

Seen first, second;

// The entry is counted before the answer is worked out. With stopAfter 2 the first call answers
// true, since 1 < 2, and the second false, so the walk ends after exactly two.
bool Record(const ImportEntry& entry, void* context) {
    Seen& seen = *static_cast<Seen*>(context);
    if (seen.count < kMaxSeen) seen.entries[seen.count] = entry;
    ++seen.count;
    return seen.stopAfter == 0 || seen.count < seen.stopAfter;
}

// Turns a number into a pointer that is stored and compared but never called. The numbers used fit
// in 32 bits, so a PE32 entry can hold them.
const void* FakeFunction(uintptr_t address) { return reinterpret_cast<const void*>(address); }

bool StartsWith(const char* text, const char* prefix) {
    for (; *prefix != '\0'; ++text, ++prefix)
        if (*text != *prefix) return false;
    return true;
}

void WalksEveryEntryInOrder() {
    for (const Layout& layout : kLayouts) {
        CheckGroup(layout.label);
        FakeImage image;
        CHECK(FakeImageBuild(&image, layout.pe32Plus, layout.lookupTables, kDlls, 2));
        Seen& seen = Fresh(first);
        CHECK(ImportTableWalk(image.base, Record, &seen));
        CHECK(seen.count == 5);
        // The expected values below cover exactly five entries, so any other count would compare
        // the wrong ones.
        if (seen.count != 5) continue;
        // Read by column: entry 3 belongs to kGdi, is number 2 in its table and has no name, which
        // is the import "#7".
        const int dllOf[] = {kKernel, kGdi, kGdi, kGdi, kGdi};
        const int indexOf[] = {0, 0, 1, 2, 3};
        const char* const names[] = {"GetProcAddress", "LineTo", "MoveToEx", nullptr, "TextOutA"};
        for (int e = 0; e < 5; ++e) {
            const ImportEntry& entry = seen.entries[e];
            // Compares pointers, not text: the entry must point at the name inside the image, so
            // it is usable only while the image is mapped.
            CHECK(entry.dll == reinterpret_cast<const char*>(image.base + image.nameRva[dllOf[e]]));
            if (names[e] != nullptr) {
                CHECK(SameText(entry.name, names[e]));
            } else {
                CHECK(entry.name == nullptr);
                CHECK(entry.ordinal == 7);
            }
            CHECK(entry.slot == FakeImageSlotAddress(image, dllOf[e], indexOf[e]));
            // The width follows the image and not the process: 4 for PE32 even in a 64-bit build.
            CHECK(entry.slotBytes == image.slotBytes);
        }

        // A visitor that answers false ends the walk there, as a success.
        Seen& two = Fresh(second, 2);
        CHECK(ImportTableWalk(image.base, Record, &two));
        CHECK(two.count == 2);
        FakeImageFree(&image);
    }
}

void ListsTheDlls() {
    CheckGroup("the DLLs in the directory's order");
    FakeImage image;
    CHECK(FakeImageBuild(&image, true, true, kDlls, 2));
    const char* names[4] = {};
    CHECK(ImportTableDlls(image.base, names, 4) == 2);
    CHECK(SameText(names[0], "KERNEL32.dll"));
    CHECK(SameText(names[1], "GDI32.DLL"));

    const char sentinel[] = "untouched";
    // Room for one name but two DLLs: the answer is still the full count of 2, and the sentinel
    // shows that nothing was written past the capacity.
    const char* few[2] = {nullptr, sentinel};
    CHECK(ImportTableDlls(image.base, few, 1) == 2);
    CHECK(SameText(few[0], "KERNEL32.dll"));
    CHECK(few[1] == sentinel);
    FakeImageFree(&image);
}

void PatchesTheNamedEntries() {
    // The last one has no entry in the image. It must neither fail the patch nor show up in the
    // report, which is about entries and not about replacements.
    const ImportReplacement replacements[] = {
        {"LineTo", FakeFunction(0x10001230)},
        {"TextOutA", FakeFunction(0x10004560)},
        {"Ellipse", FakeFunction(0x10007890)},  // not imported
    };
    for (const Layout& layout : kLayouts) {
        // Patching overwrites address table entries. Without lookup tables those are the only link
        // to the names, so the walk at the end could not find "LineTo" again.
        if (!layout.lookupTables) continue;
        CheckGroup(layout.pe32Plus ? "patching PE32+ entries" : "patching PE32 entries");
        FakeImage image;
        CHECK(FakeImageBuild(&image, layout.pe32Plus, true, kDlls, 2));
        // The entries that must survive are read before the patch, because the image is changed in
        // place.
        const uint64_t kernelBefore = FakeImageSlot(image, kKernel, 0);
        const uint64_t moveBefore = FakeImageSlot(image, kGdi, 1);
        const uint64_t ordinalBefore = FakeImageSlot(image, kGdi, 2);

        ImportPatchReport report;
        // The image spells the DLL in capitals.
        CHECK(ImportTablePatch(image.base, "gdi32.dll", replacements, 3, &report));
        CHECK(report.dllImported);
        CHECK(report.patched == 2);
        // Only this DLL's entries count: of its four, LineTo and TextOutA are patched, MoveToEx
        // and #7 are left. GetProcAddress belongs to the other DLL and is not listed.
        CHECK(report.unpatched == 2);
        CHECK(SameText(report.unpatchedNames, "MoveToEx #7"));
        CHECK(FakeImageSlot(image, kGdi, 0) == 0x10001230);
        CHECK(FakeImageSlot(image, kGdi, 3) == 0x10004560);
        CHECK(FakeImageSlot(image, kGdi, 1) == moveBefore);
        CHECK(FakeImageSlot(image, kGdi, 2) == ordinalBefore);
        CHECK(FakeImageSlot(image, kKernel, 0) == kernelBefore);

        // The names stay readable for the next walk.
        Seen& seen = Fresh(first);
        CHECK(ImportTableWalk(image.base, Record, &seen));
        CHECK(seen.count == 5 && SameText(seen.entries[1].name, "LineTo") &&
              SameText(seen.entries[4].name, "TextOutA"));

        // A DLL that is not imported is a success with an empty report. Using the same report
        // again shows that the earlier counts of 2 and the names are cleared.
        CHECK(ImportTablePatch(image.base, "user32.dll", replacements, 3, &report));
        CHECK(!report.dllImported);
        CHECK(report.patched == 0 && report.unpatched == 0);
        CHECK(report.unpatchedNames[0] == '\0');
        FakeImageFree(&image);
    }
}

// A 64-bit process can map a PE32 image, but a function of its own may lie
// where a 4-byte entry cannot point.
void RefusesAnAddressAPe32EntryCannotHold() {
#if VANTREL_WIN64
    CheckGroup("a PE32 entry and a function above 4 GiB");
    const void* high = reinterpret_cast<const void*>(&HighHeapMalloc);
    // The test rests on this: if the program were loaded below 4 GiB, the address would fit the
    // entry and there would be nothing to refuse.
    CHECK(reinterpret_cast<uintptr_t>(high) > 0xffffffffu);
    // The second address fits in 4 bytes, which shows that refusing one entry does not keep the
    // others from being patched.
    const ImportReplacement replacements[] = {{"LineTo", high}, {"MoveToEx", FakeFunction(0x1000)}};
    FakeImage image;
    CHECK(FakeImageBuild(&image, false, true, kDlls, 2));
    const uint64_t before = FakeImageSlot(image, kGdi, 0);
    ImportPatchReport report;
    CHECK(ImportTablePatch(image.base, "GDI32.DLL", replacements, 2, &report));
    CHECK(report.patched == 1);
    // The refused LineTo is reported along with the entries that had no replacement, and the call
    // as a whole still succeeds.
    CHECK(SameText(report.unpatchedNames, "LineTo #7 TextOutA"));
    CHECK(FakeImageSlot(image, kGdi, 0) == before);
    CHECK(FakeImageSlot(image, kGdi, 1) == 0x1000);
    FakeImageFree(&image);
#endif
}

void CutsALongReportShort() {
    CheckGroup("a report too long for its text");
    // Sixty names of 26 characters with blanks between them make 1619 characters. The test needs
    // that to be more than unpatchedNames holds, so it must grow if that array does. Static
    // storage keeps the arrays out of the stack frame.
    static char names[60][32];
    static const char* imports[60];
    for (int i = 0; i < 60; ++i) {
        memcpy(names[i], "UnreplacedFunctionNumber", 24);
        // Two digits make each name unique: number 37 ends in "37".
        names[i][24] = static_cast<char>('0' + i / 10);
        names[i][25] = static_cast<char>('0' + i % 10);
        names[i][26] = '\0';
        imports[i] = names[i];
    }
    const FakeDll dll = {"many.dll", imports, 60};
    FakeImage image;
    CHECK(FakeImageBuild(&image, true, true, &dll, 1));
    ImportPatchReport report;
    CHECK(ImportTablePatch(image.base, "many.dll", nullptr, 0, &report));
    // All 60 are counted although the text has room for fewer; only the list of names is cut.
    CHECK(report.unpatched == 60);
    const size_t length = strlen(report.unpatchedNames);
    CHECK(length < sizeof report.unpatchedNames);
    // The length is tested first so that length - 4 cannot go below the start of the text.
    CHECK(length > 4 && SameText(report.unpatchedNames + length - 4, " ..."));
    CHECK(StartsWith(report.unpatchedNames,
                     "UnreplacedFunctionNumber00 UnreplacedFunctionNumber01 "));
    FakeImageFree(&image);
}

// Each damage leaves the image pointing outside itself or not an image at
// all; the walk must say so instead of reading on.
struct Damage {
    const char* label;
    // Applied to a finished PE32+ image, so the offsets in the table below hold for that layout
    // only. A lambda without captures converts to this plain function pointer.
    void (*apply)(FakeImage* image);
    int entriesBefore;  // visited before the damage is found
};

// Must agree with the PE32+ import entry that FakeImageBuild fills: 112 bytes into the optional
// header, then past the first directory entry.
constexpr size_t kImportEntry = kFakeOptionalHeader + 112 + 8;  // PE32+

// Damage to the headers or the directory is found before any visit, so those rows expect 0. The
// later ones hit the second DLL, whose descriptor starts 20 bytes after the first, with the name
// at +12 and the address table at +16. By then the single KERNEL32 entry has been visited, which
// gives 1.
const Damage kDamages[] = {
    {"no MZ", [](FakeImage* image) { FakeImagePut(image, 0, 2, 0); }, 0},
    {"no PE signature", [](FakeImage* image) { FakeImagePut(image, kFakeNtHeader, 4, 0x01004550); },
     0},
    {"an optional header of neither kind",
     [](FakeImage* image) { FakeImagePut(image, kFakeOptionalHeader, 2, 0x107); }, 0},
    {"headers pointing past the first page",
     [](FakeImage* image) { FakeImagePut(image, 0x3c, 4, 0xfff0); }, 0},
    {"an image smaller than its headers",
     [](FakeImage* image) { FakeImagePut(image, kFakeSizeOfImage, 4, 0x100); }, 0},
    {"an import directory past the end",
     [](FakeImage* image) { FakeImagePut(image, kImportEntry, 4, kFakeImageBytes - 8); }, 0},
    {"a DLL name running off the end",
     [](FakeImage* image) {
         // Fills the last three bytes with text, so the name reaches the end of the image without
         // a terminator.
         for (size_t at = kFakeImageBytes - 3; at < kFakeImageBytes; ++at) image->base[at] = 'x';
         FakeImagePut(image, kFakeDescriptors + 20 + 12, 4, kFakeImageBytes - 3);
     },
     1},
    {"a name entry past the end",
     [](FakeImage* image) {
         // The offset 8 picks the DLL's second lookup entry, so LineTo is still visited after
         // GetProcAddress: 2 in all. The entry points at the last byte, where not even the 2-byte
         // hint fits.
         FakeImagePut(image, image->lookupRva[kGdi] + 8, 8, kFakeImageBytes - 1);
     },
     2},
    {"a lookup entry with bits between the name and the ordinal flag",
     [](FakeImage* image) {
         // Sets bit 32 and keeps the valid offset below it, so a walk that looked only at the low
         // 32 bits would find a good name and miss the damage.
         FakeImagePut(image, image->lookupRva[kGdi], 8,
                      0x100000000ull | FakeImageSlot(*image, kGdi, 0));
     },
     1},
    {"an address table past the end",
     [](FakeImage* image) { FakeImagePut(image, kFakeDescriptors + 20 + 16, 4, kFakeImageBytes); },
     1},
};

void RefusesDamagedImages() {
    for (const Damage& damage : kDamages) {
        CheckGroup(damage.label);
        FakeImage image;
        CHECK(FakeImageBuild(&image, true, true, kDlls, 2));
        damage.apply(&image);
        Seen& seen = Fresh(first);
        CHECK(!ImportTableWalk(image.base, Record, &seen));
        // The visits made before the damage count as well: a walk can fail after its visitor has
        // already seen good entries.
        CHECK(seen.count == damage.entriesBefore);
        ImportPatchReport report;
        // No replacements are given, so the failure can come only from reading the image.
        CHECK(!ImportTablePatch(image.base, "GDI32.DLL", nullptr, 0, &report));
        FakeImageFree(&image);
    }

    CheckGroup("an image that imports nothing");
    FakeImage image;
    CHECK(FakeImageBuild(&image, true, true, kDlls, 2));
    // A directory address of 0 means there are no imports. That is a success with no visits,
    // unlike the damaged images above, though both leave the visitor with nothing.
    FakeImagePut(&image, kImportEntry, 4, 0);
    Seen& seen = Fresh(first);
    CHECK(ImportTableWalk(image.base, Record, &seen));
    CHECK(seen.count == 0);
    const char* names[1] = {};
    CHECK(ImportTableDlls(image.base, names, 1) == 0);
    FakeImageFree(&image);
    // A null module fails, in contrast to the image without imports just before.
    CHECK(!ImportTableWalk(nullptr, Record, &seen));
}

// Stand-ins for the recording wrappers: only their addresses matter.
#define VANTREL_STUB(name) \
    void __cdecl name() {}
VANTREL_STUB(StubCreatePen)
VANTREL_STUB(StubDeleteObject)
VANTREL_STUB(StubSelectObject)
VANTREL_STUB(StubGetCurrentObject)
VANTREL_STUB(StubMoveToEx)
VANTREL_STUB(StubLineTo)
VANTREL_STUB(StubAngleArc)
VANTREL_STUB(StubTextOutA)
VANTREL_STUB(StubSetTextColor)
#undef VANTREL_STUB

const ImportReplacement kGdiWrappers[] = {
    {"CreatePen", reinterpret_cast<const void*>(&StubCreatePen)},
    {"DeleteObject", reinterpret_cast<const void*>(&StubDeleteObject)},
    {"SelectObject", reinterpret_cast<const void*>(&StubSelectObject)},
    {"GetCurrentObject", reinterpret_cast<const void*>(&StubGetCurrentObject)},
    {"MoveToEx", reinterpret_cast<const void*>(&StubMoveToEx)},
    {"LineTo", reinterpret_cast<const void*>(&StubLineTo)},
    {"AngleArc", reinterpret_cast<const void*>(&StubAngleArc)},
    {"TextOutA", reinterpret_cast<const void*>(&StubTextOutA)},
    {"SetTextColor", reinterpret_cast<const void*>(&StubSetTextColor)},
};

// The runtime's allocator and operator new and delete, under this
// edition's decorated names.
const ImportReplacement kHeapFunctions[] = {
    {"malloc", reinterpret_cast<const void*>(&HighHeapMalloc)},
    {"calloc", reinterpret_cast<const void*>(&HighHeapCalloc)},
    {"realloc", reinterpret_cast<const void*>(&HighHeapRealloc)},
    {"free", reinterpret_cast<const void*>(&HighHeapFree)},
#if VANTREL_WIN64
    {"??2@YAPEAX_K@Z", reinterpret_cast<const void*>(&HighHeapNew)},
    {"??_U@YAPEAX_K@Z", reinterpret_cast<const void*>(&HighHeapNew)},
    {"??3@YAXPEAX@Z", reinterpret_cast<const void*>(&HighHeapDelete)},
    {"??_V@YAXPEAX@Z", reinterpret_cast<const void*>(&HighHeapDelete)},
#else
    {"??2@YAPAXI@Z", reinterpret_cast<const void*>(&HighHeapNew)},
    {"??_U@YAPAXI@Z", reinterpret_cast<const void*>(&HighHeapNew)},
    {"??3@YAXPAX@Z", reinterpret_cast<const void*>(&HighHeapDelete)},
    {"??_V@YAXPAX@Z", reinterpret_cast<const void*>(&HighHeapDelete)},
#endif
};

// The first match wins. Null means that the table has no such name, which PatchAndCheck takes as
// an entry to be left alone.
const void* ReplacementFor(const ImportReplacement* replacements, int count, const char* name) {
    for (int i = 0; i < count; ++i)
        if (SameText(replacements[i].name, name)) return replacements[i].function;
    return nullptr;
}

// DLL names are compared without regard to case, since a module may spell them either way, as in
// "GDI32.DLL" and "gdi32.dll".
bool SameDll(const char* a, const char* b) { return _stricmp(a, b) == 0; }

uint64_t SlotValue(const ImportEntry& entry) {
    uint64_t value = 0;
    // Copies only the entry's own width into a zeroed value. On a little-endian machine a 4-byte
    // entry therefore lands in the low half and compares correctly as 64 bits.
    memcpy(&value, entry.slot, static_cast<size_t>(entry.slotBytes));
    return value;
}

// The names PatchAndCheck gave, among the checks.
void NotePatched(const char* names) {
    // Sized for the 9 characters of the prefix and the longest list that fits the caller's
    // 512-byte buffer.
    char note[600] = "patched: ";
    CallTextAppend(note, sizeof note, names);
    CheckNote(note);
}

// Patches one DLL's entries of the mapped module and checks each entry
// afterwards: a replaced name holds its function, every other entry what
// it held before.  Gives the names patched, blank-separated.
void PatchAndCheck(HINSTANCE module, const char* dll, const ImportReplacement* replacements,
                   int count, char* patchedNames, size_t capacity) {
    Seen& before = Fresh(first);
    CHECK(ImportTableWalk(module, Record, &before));
    ImportPatchReport report;
    CHECK(ImportTablePatch(module, dll, replacements, count, &report));
    CHECK(report.dllImported);

    Seen& after = Fresh(second);
    CHECK(ImportTableWalk(module, Record, &after));
    CHECK(after.count == before.count);
    int entries = 0, replaced = 0;
    // Emptied first because strlen below measures what is there, and the caller passes the same
    // buffer for a second DLL.
    patchedNames[0] = '\0';
    for (int e = 0; e < after.count && e < kMaxSeen; ++e) {
        const ImportEntry& entry = after.entries[e];
        if (!SameDll(entry.dll, dll)) {
            CHECK(SlotValue(entry) == SlotValue(before.entries[e]));
            continue;
        }
        ++entries;
        const void* function =
            entry.name == nullptr ? nullptr : ReplacementFor(replacements, count, entry.name);
        if (function == nullptr) {
            CHECK(SlotValue(entry) == SlotValue(before.entries[e]));
            continue;
        }
        ++replaced;
        CHECK(SlotValue(entry) == reinterpret_cast<uintptr_t>(function));
        const size_t used = strlen(patchedNames);
        const size_t length = strlen(entry.name);
        // The 2 stands for the blank and the terminator. A name that does not fit is left out of
        // the text but is still in replaced, so the counts below stay right.
        if (used + length + 2 < capacity) {
            if (used != 0) patchedNames[used] = ' ';
            // The first name goes to the very start, later ones after the blank. Copying length +
            // 1 bytes brings the terminator along, which the next strlen needs.
            memcpy(patchedNames + used + (used != 0 ? 1 : 0), entry.name, length + 1);
        }
    }
    CHECK(report.patched == replaced);
    // Together the two counts of the report must cover every entry of this DLL, so one that was
    // passed over without being reported shows up here.
    CHECK(report.patched + report.unpatched == entries);
}

// Matches whole names in a blank-separated list. Looking for "free" in "freelist malloc" fails:
// the prefix fits, but an 'l' follows instead of a blank or the end, and the search moves on to
// the next name.
bool ListsName(const char* names, const char* name) {
    const size_t length = strlen(name);
    for (const char* at = names; *at != '\0';) {
        // Once the prefix has matched, at[length] is at most the terminator, so this read stays
        // inside the string.
        if (StartsWith(at, name) && (at[length] == ' ' || at[length] == '\0')) return true;
        while (*at != '\0' && *at != ' ') ++at;
        while (*at == ' ') ++at;
    }
    return false;
}

// What the module's call of malloc and free now reaches: the high heap, by
// the runtime's calling convention.
void CallsThroughThePatchedAllocator(HINSTANCE module) {
#if VANTREL_WIN64
    // Expects the msvcrt entries to be patched already: it reads the function addresses from the
    // module's slots, as the module's own calls would.
    Seen& seen = Fresh(first);
    CHECK(ImportTableWalk(module, Record, &seen));
    typedef void*(__cdecl * Malloc)(size_t);
    typedef void(__cdecl * Free)(void*);
    Malloc moduleMalloc = nullptr;
    Free moduleFree = nullptr;
    for (int e = 0; e < seen.count && e < kMaxSeen; ++e) {
        const ImportEntry& entry = seen.entries[e];
        if (!SameDll(entry.dll, "msvcrt.dll") || entry.name == nullptr) continue;
        if (SameText(entry.name, "malloc"))
            moduleMalloc = reinterpret_cast<Malloc>(static_cast<uintptr_t>(SlotValue(entry)));
        if (SameText(entry.name, "free"))
            moduleFree = reinterpret_cast<Free>(static_cast<uintptr_t>(SlotValue(entry)));
    }
    CHECK(moduleMalloc != nullptr && moduleFree != nullptr);
    // Without both functions there is nothing to call, and a null pointer must not be called.
    if (moduleMalloc == nullptr || moduleFree == nullptr) return;
    // Needs a time when no region is live, since HighHeapInit refuses a second one; tests that ran
    // earlier must have released theirs.
    CHECK(HighHeapInit(64 * 1024));
    void* instance = moduleMalloc(72);
    // Ownership proves that the call went through the slot into the high heap; the runtime's own
    // malloc would also have returned a usable block.
    CHECK(HighHeapOwns(instance));
    CHECK(reinterpret_cast<uintptr_t>(instance) > 0xffffffffu);
    moduleFree(instance);
    CHECK(!HighHeapOwns(instance) && HighHeapCount().liveBlocks == 0);
    // Gives the region back so that a later HighHeapInit can succeed.
    HighHeapRelease();
#else
    (void)module;
#endif
}

}  // namespace

void RunImportTableTests() {
    WalksEveryEntryInOrder();
    ListsTheDlls();
    PatchesTheNamedEntries();
    RefusesAnAddressAPe32EntryCannotHold();
    CutsALongReportShort();
    RefusesDamagedImages();
}

void RunModuleImportTests(const char* dllPath) {
    CheckGroup("the module's import table");
    // Mapped without binding: a test program does not export the host's
    // operations, and the module's entry point must not run.
    HINSTANCE module = LoadLibraryExA(dllPath, nullptr, kDontResolveDllReferences);
    CHECK(module != nullptr);
    // Every step below reads the mapped module, so the run ends here if it could not be mapped.
    if (module == nullptr) return;

    Seen& seen = Fresh(first);
    CHECK(ImportTableWalk(module, Record, &seen));
    // More than kMaxSeen entries would be counted but not stored, and the loops below would pass
    // over them without a word. If a module grows past 96, the constant has to grow too.
    CHECK(seen.count > 0 && seen.count <= kMaxSeen);
    // For the comparison with llvm-readobj's view of the file.
    for (int e = 0; e < seen.count && e < kMaxSeen; ++e) {
        const ImportEntry& entry = seen.entries[e];
        if (entry.name != nullptr)
            Say("import %s %s", entry.dll, entry.name);
        else
            Say("import %s #%u", entry.dll, entry.ordinal);
    }
    const char* dlls[8] = {};
    const int count = ImportTableDlls(module, dlls, 8);
    // The count is the true number of DLLs even when the array is too small, so a ninth would fail
    // this check, while the loop still stops at 8.
    CHECK(count >= 1 && count <= 8);
    for (int d = 0; d < count && d < 8; ++d) Say("dll %s", dlls[d]);

    CheckGroup("the module's gdi32 entries pointed at the recorder");
    char patched[512];
    // The 9 is the number of rows in kGdiWrappers and has to be changed along with that table.
    PatchAndCheck(module, "gdi32.dll", kGdiWrappers, 9, patched, sizeof patched);
    NotePatched(patched);

    CheckGroup("the module's allocator pointed at the high heap");
    // Works on the same mapping, with the gdi32 entries still patched. The names in patched are
    // replaced here, which is why they were noted first.
    PatchAndCheck(module, "msvcrt.dll", kHeapFunctions,
                  static_cast<int>(sizeof kHeapFunctions / sizeof kHeapFunctions[0]), patched,
                  sizeof patched);
    NotePatched(patched);
    // The display instances come from the runtime's allocator.
    CHECK(ListsName(patched, "malloc") || ListsName(patched, "calloc") ||
          ListsName(patched, "??2@YAPEAX_K@Z") || ListsName(patched, "??2@YAPAXI@Z"));
    // Asks for both spellings of operator delete, though kHeapFunctions holds only the one for
    // this build; the other is simply never in the list.
    CHECK(ListsName(patched, "free") || ListsName(patched, "??3@YAXPEAX@Z") ||
          ListsName(patched, "??3@YAXPAX@Z"));
    // Has to follow the msvcrt patch above; before it the slots do not lead to the high heap.
    CallsThroughThePatchedAllocator(module);

    // Comes last because the recorded entries and DLL names point into the mapped module and are
    // gone once it is unmapped.
    FreeLibrary(module);
}
