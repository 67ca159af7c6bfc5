#include "standins/common/BlockLedger.h"
#include "standins/standin/Checks.h"
#include "standins/standin/HighHeap.h"
#include "standins/standin/ModuleHeap.h"
#include "tests/standin/FakeImage.h"
#include "tests/standin/PartsTests.h"
#include "tests/standin/Runtime.h"

namespace {

// A module's msvcrt imports: the allocator, operator new and delete in this
// edition's decorations, and one function that is no allocator.
#if VANTREL_WIN64
const char* const kImports[] = {"malloc",         "calloc",        "realloc", "free",
                                "??2@YAPEAX_K@Z", "??3@YAXPEAX@Z", "sin"};
#else
const char* const kImports[] = {"malloc",       "calloc",       "realloc", "free",
                                "??2@YAPAXI@Z", "??3@YAXPAX@Z", "sin"};
#endif
enum Import { kMalloc, kCalloc, kRealloc, kFree, kNew, kDelete, kSin };
const FakeDll kRuntime[] = {{"MSVCRT.dll", kImports, 7}};

typedef void*(__cdecl* MallocFunction)(size_t);
typedef void*(__cdecl* CallocFunction)(size_t, size_t);
typedef void*(__cdecl* ReallocFunction)(void*, size_t);
typedef void(__cdecl* FreeFunction)(void*);

// The module's allocator as its import address table has it once the
// host has patched it.
struct Allocator {
    MallocFunction malloc;
    CallocFunction calloc;
    ReallocFunction realloc;
    FreeFunction free;
    MallocFunction operatorNew;
    FreeFunction operatorDelete;
};

template <typename Function>
Function SlotFunction(const FakeImage& image, Import import) {
    return reinterpret_cast<Function>(static_cast<uintptr_t>(FakeImageSlot(image, 0, import)));
}

FakeImage image;
Allocator module;
bool attached = false;

bool Attach() {
    if (!FakeImageBuild(&image, VANTREL_WIN64 != 0, true, kRuntime, 1)) return false;
    const uint64_t sinBefore = FakeImageSlot(image, 0, kSin);
    attached = ModuleHeapAttach(reinterpret_cast<HINSTANCE>(image.base));
    CHECK(attached);
    CHECK(FakeImageSlot(image, 0, kSin) == sinBefore);
    module = Allocator{SlotFunction<MallocFunction>(image, kMalloc),
                       SlotFunction<CallocFunction>(image, kCalloc),
                       SlotFunction<ReallocFunction>(image, kRealloc),
                       SlotFunction<FreeFunction>(image, kFree),
                       SlotFunction<MallocFunction>(image, kNew),
                       SlotFunction<FreeFunction>(image, kDelete)};
    return attached;
}

// Whether the host takes `block` as a live block of the module's, as the
// instance MsgProc answered for display 0.  The stand-in's one check of it
// must say the same; it is held apart, since the tests answer it wrongly
// on purpose.
bool Owned(const void* block) {
    bool owned = false;
    const CheckCounts made = ChecksOf([&] { owned = ModuleHeapCheckInstance(0, block); });
    CHECK(made.passed + made.failed == 1 && made.failed == (owned ? 0 : 1));
    return owned;
}

// Whether the module gave back every block it took and freed only its
// own, as the stand-in checks when the module unloads (two checks, and the
// high heap's on the 64-bit stand-in): true only when none of them fails.
bool Released() {
    bool released = false;
    const CheckCounts made = ChecksOf([&] { released = ModuleHeapCheckReleased(); });
    CHECK(made.passed + made.failed == (VANTREL_WIN64 ? 3 : 2) && released == (made.failed == 0));
    return released;
}

bool Zeroed(const void* memory, size_t bytes) {
    const unsigned char* at = static_cast<const unsigned char*>(memory);
    for (size_t i = 0; i < bytes; ++i)
        if (at[i] != 0) return false;
    return true;
}

// Every block the module takes is one the host knows, until it is given
// back; nothing is left over.
void TakenAndGivenBack() {
    CheckGroup("the module's heap: what it takes is its own until it gives it back");
    void* block = module.malloc(40);
    void* object = module.operatorNew(24);
    void* zeroed = module.calloc(4, 8);
    CHECK(block != nullptr && object != nullptr && zeroed != nullptr);
    CHECK(Owned(block) && Owned(object) && Owned(zeroed));
    CHECK(Zeroed(zeroed, 32));
#if VANTREL_WIN64
    CHECK(reinterpret_cast<uintptr_t>(block) >= 0x100000000ull);
#endif
    memset(zeroed, 0x5a, 32);
    void* grown = module.realloc(zeroed, 600);
    CHECK(grown != nullptr && Owned(grown));
    if (grown != zeroed) CHECK(!Owned(zeroed));
    const unsigned char* kept = static_cast<const unsigned char*>(grown);
    CHECK(kept[0] == 0x5a && kept[31] == 0x5a);
    void* fresh = module.realloc(nullptr, 8);
    CHECK(fresh != nullptr && Owned(fresh));
    CHECK(module.realloc(fresh, 0) == nullptr);
    module.free(block);
    module.operatorDelete(object);
    module.free(grown);
    module.free(nullptr);
    // One that overflows is refused.
    CHECK(module.calloc(static_cast<size_t>(-1) / 2 + 1, 2) == nullptr);
    CHECK(Released());
}

// A freed block kept for reuse goes to the next allocation of its size and
// to no other, and goes back to the allocator below when the module is
// done; the live count follows the module's blocks, not the kept one.
void KeptForReuse() {
    CheckGroup("the module's heap: a freed block kept goes to the next allocation of its size");
    const long before = BlockLedgerCount().liveBlocks;
    void* first = module.malloc(48);
    CHECK(first != nullptr && BlockLedgerCount().liveBlocks == before + 1);
    BlockLedgerKeepNextFreed();
    module.free(first);
    CHECK(BlockLedgerCount().liveBlocks == before);
    CHECK(!Owned(first));  // the allocator's while it is kept
    void* other = module.malloc(16);
    CHECK(other != nullptr && other != first && !BlockLedgerKeptOneReused());
    void* again = module.operatorNew(48);
    CHECK(again == first && BlockLedgerKeptOneReused() && Owned(again));
    CHECK(BlockLedgerCount().liveBlocks == before + 2);
    module.free(other);
    module.operatorDelete(again);
    BlockLedgerKeepNextFreed();
    module.free(module.malloc(8));
    CHECK(Released());
#if VANTREL_WIN64
    CHECK(HighHeapCount().liveBlocks == 0);
#endif
}

// What the host cannot use is refused, and a free of what the module did
// not take is counted against it.
void Refused() {
    CheckGroup("the module's heap: refuses what is not a live block of it");
    void* block = module.malloc(40);
    CHECK(!Owned(nullptr));
    CHECK(!Owned(static_cast<char*>(block) + 16));  // into a block
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    const uintptr_t cut = static_cast<uint32_t>(address);
    // An address cut to 32 bits points nowhere on the 64-bit stand-in; on
    // the 32-bit one nothing is cut.
    CHECK(Owned(reinterpret_cast<void*>(cut)) == (cut == address));
    module.free(block);
    CHECK(!Owned(block));
    CHECK(Released());
    module.free(block);  // twice
    CHECK(!Released());
    int local = 0;
    CHECK(module.realloc(&local, 8) == nullptr);  // of another heap
    CHECK(!Released());
}

}  // namespace

void RunModuleHeapTests() {
    CheckGroup("the module's heap: its allocator imports are patched");
    // The high heap's own tests leave the region made; this one makes its
    // own.
    HighHeapRelease();
    if (!Attach()) return;
    TakenAndGivenBack();
    KeptForReuse();
    Refused();
    ChecksFlush();
    FakeImageFree(&image);
}
