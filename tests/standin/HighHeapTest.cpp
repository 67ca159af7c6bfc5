/*
 * Exercises the high heap through its public functions, one behaviour to a group. In a 64-bit
 * build each test calls Fresh for an empty region, then compares addresses, contents and the
 * heap's own counts with what its calls should have produced. The region is shared state, so a
 * test's expected counts hold only because Fresh released whatever the one before left behind. A
 * 32-bit build checks only that the heap declines to work.
 */
#include "standins/standin/Checks.h"
#include "standins/standin/HighHeap.h"
#include "tests/standin/PartsTests.h"
#include "tests/standin/Runtime.h"

namespace {

constexpr size_t kRegion = 64 * 1024;

#if VANTREL_WIN64
constexpr size_t kMost = static_cast<size_t>(-1);

uintptr_t Address(const void* memory) { return reinterpret_cast<uintptr_t>(memory); }

bool Filled(const void* memory, size_t bytes, unsigned char value) {
    const unsigned char* at = static_cast<const unsigned char*>(memory);
    for (size_t i = 0; i < bytes; ++i)
        if (at[i] != value) return false;
    return true;
}

// The expected byte count is the sum of the sizes asked for, without rounding or headers. A region
// marked damaged fails here even if all three numbers match.
bool CountsAre(size_t blocks, size_t bytes, size_t strays) {
    const HighHeapCounts counts = HighHeapCount();
    return counts.liveBlocks == blocks && counts.liveBytes == bytes &&
           counts.strayFrees == strays && !counts.damaged;
}

// Every group starts from a fresh region.
bool Fresh(const char* name) {
    // The release has to come before HighHeapInit, which refuses while a region is live. On false
    // the callers return, since without a region their blocks would be null.
    CheckGroup(name);
    HighHeapRelease();
    const bool ready = HighHeapInit(kRegion);
    CHECK(ready);
    return ready;
}

void LiesAbove4GiB() {
    if (!Fresh("the region lies above 4 GiB")) return;
    void* first = HighHeapMalloc(1);
    CHECK(Address(first) >= 0x100000000ull);
    // Cut to 32 bits, a pointer falls into the first 64 KiB, never mapped.
    CHECK((Address(first) & 0xffffffffu) < 0x10000);
    // A second init must fail and leave the first region usable, which the next check shows by
    // finding its block still owned.
    CHECK(!HighHeapInit(kRegion));
    CHECK(HighHeapOwns(first));
}

void HandsOutAlignedSeparateBlocks() {
    if (!Fresh("malloc: aligned, separate, counted")) return;
    // 15, 16 and 17 lie around the 16-byte alignment, where a rounding slip would show; the sizes
    // add up to 4149.
    const size_t sizes[] = {0, 1, 15, 16, 17, 100, 4000};
    constexpr int kCount = sizeof sizes / sizeof sizes[0];
    void* blocks[kCount];
    size_t total = 0;
    for (int i = 0; i < kCount; ++i) {
        blocks[i] = HighHeapMalloc(sizes[i]);
        CHECK(blocks[i] != nullptr);
        CHECK(Address(blocks[i]) % 16 == 0);
        // Each block gets its own pattern, 0x10 to 0x16, so a block that spills into another
        // changes bytes checked below.
        if (blocks[i] != nullptr) memset(blocks[i], 0x10 + i, sizes[i]);
        total += sizes[i];
    }
    CHECK(CountsAre(kCount, total, 0));
    // A 0-byte block is a block of its own; none overlaps another.
    for (int i = 0; i < kCount; ++i) {
        CHECK(Filled(blocks[i], sizes[i], static_cast<unsigned char>(0x10 + i)));
        for (int j = i + 1; j < kCount; ++j) {
            // Counting an empty block as one byte makes two blocks at the same address fail the
            // overlap check.
            const uintptr_t endI = Address(blocks[i]) + (sizes[i] == 0 ? 1 : sizes[i]);
            const uintptr_t endJ = Address(blocks[j]) + (sizes[j] == 0 ? 1 : sizes[j]);
            CHECK(endI <= Address(blocks[j]) || endJ <= Address(blocks[i]));
        }
    }
    for (void* block : blocks) HighHeapFree(block);
    CHECK(CountsAre(0, 0, 0));
    // Freeing null must change nothing, not even the count of stray frees.
    HighHeapFree(nullptr);
    CHECK(CountsAre(0, 0, 0));
}

void ZeroesAndChecksCalloc() {
    if (!Fresh("calloc: zeroed, overflow refused")) return;
    void* dirty = HighHeapMalloc(64);
    // The region may be zero to begin with, so the memory is dirtied first; otherwise a calloc
    // that clears nothing could pass.
    memset(dirty, 0xab, 64);
    HighHeapFree(dirty);
    void* clean = HighHeapCalloc(8, 8);
    CHECK(clean == dirty);  // the first fit is the block just freed
    CHECK(Filled(clean, 64, 0));
    CHECK(CountsAre(1, 64, 0));

    const struct {
        // Each product wraps in 64 bits: the first and third to 0, kMost squared to 1, the last to
        // 0x100000000. A heap that only looked at the product would take the first three for tiny
        // requests.
        size_t count, size;
    } overflowing[] = {
        {kMost / 2 + 1, 2}, {kMost, kMost}, {2, kMost / 2 + 1}, {0x100000001ull, 0x100000000ull}};
    for (const auto& row : overflowing) CHECK(HighHeapCalloc(row.count, row.size) == nullptr);
    CHECK(CountsAre(1, 64, 0));
    // A count of 0 still gives a block of its own: live blocks go from 1 to 2 while the bytes stay
    // at 64.
    void* none = HighHeapCalloc(0, 8);
    CHECK(none != nullptr && none != clean);
    CHECK(CountsAre(2, 64, 0));
}

void ReallocatesLikeTheRuntime() {
    if (!Fresh("realloc: null, grow, shrink, 0, failure")) return;
    unsigned char* block = static_cast<unsigned char*>(HighHeapRealloc(nullptr, 10));
    CHECK(block != nullptr && HighHeapOwns(block));
    if (block == nullptr) return;
    for (int i = 0; i < 10; ++i) block[i] = static_cast<unsigned char>(i + 1);
    void* blocker = HighHeapMalloc(8);  // keeps the block from growing in place

    unsigned char* grown = static_cast<unsigned char*>(HighHeapRealloc(block, 5000));
    CHECK(grown != nullptr && grown != block);
    if (grown == nullptr) return;
    for (int i = 0; i < 10; ++i) CHECK(grown[i] == i + 1);
    CHECK(!HighHeapOwns(block));
    // Two blocks remain, the grown one and the blocker: 5000 + 8 bytes.
    CHECK(CountsAre(2, 5008, 0));

    unsigned char* shrunk = static_cast<unsigned char*>(HighHeapRealloc(grown, 3));
    // Shrinking keeps the address, and the counted size drops to 3, so the total is 3 + 8 = 11.
    CHECK(shrunk == grown);
    CHECK(shrunk[0] == 1 && shrunk[1] == 2 && shrunk[2] == 3);
    CHECK(CountsAre(2, 11, 0));

    // More than the region holds: null, and the block as it was.
    CHECK(HighHeapRealloc(shrunk, 2 * kRegion) == nullptr);
    CHECK(HighHeapOwns(shrunk) && shrunk[2] == 3);
    // Adding a header or rounding up from the largest size_t would wrap to a small number, so this
    // request tests more than the one before.
    CHECK(HighHeapRealloc(shrunk, kMost) == nullptr);
    CHECK(CountsAre(2, 11, 0));

    // Size 0 frees the block.
    CHECK(HighHeapRealloc(shrunk, 0) == nullptr);
    CHECK(!HighHeapOwns(shrunk));
    CHECK(CountsAre(1, 8, 0));
    HighHeapFree(blocker);
}

void CountsStrayFrees() {
    if (!Fresh("free and realloc of what is not a live block")) return;
    char* block = static_cast<char*>(HighHeapMalloc(48));
    char onStack[16];
    HighHeapFree(onStack);
    // Inside a live block and 16-byte aligned, yet not its start. With the stack address before it
    // and the realloc after it, that makes three strays.
    HighHeapFree(block + 16);
    CHECK(HighHeapRealloc(onStack, 8) == nullptr);
    CHECK(CountsAre(1, 48, 3));
    HighHeapFree(block);
    HighHeapFree(block);  // twice
    CHECK(CountsAre(0, 0, 4));
    // The stray calls must not have upset the free space: first fit gives the same address again.
    CHECK(HighHeapMalloc(48) == block);
}

void ReusesAndJoinsFreedBlocks() {
    if (!Fresh("first fit reuses holes and joins free neighbours")) return;
    void* a = HighHeapMalloc(100);
    void* b = HighHeapMalloc(100);
    void* c = HighHeapMalloc(100);
    HighHeapFree(a);
    // The first hole is large enough for 50 bytes, so first fit must return its start rather than
    // go past b and c.
    CHECK(HighHeapMalloc(50) == a);
    HighHeapFree(a);
    HighHeapFree(b);
    HighHeapFree(c);

    static void* blocks[128];
    int count = 0;
    while (count < 128 && (blocks[count] = HighHeapMalloc(1000)) != nullptr) ++count;
    // 64 KiB holds at most 65 blocks of 1000 bytes even without headers, so reaching 128 would
    // mean blocks from outside the region.
    CHECK(count > 50 && count < 128);  // the region is full
    CHECK(HighHeapMalloc(1000) == nullptr);
    for (int i = 0; i < count; ++i) HighHeapFree(blocks[i]);
    CHECK(CountsAre(0, 0, 0));
    // Only one block spanning nearly the whole region proves the joins.
    void* whole = HighHeapMalloc(kRegion - 64);
    CHECK(whole != nullptr);
    CHECK(HighHeapMalloc(kRegion) == nullptr);
}

void OwnsOnlyLiveBlockStarts() {
    if (!Fresh("HighHeapOwns")) return;
    char* block = static_cast<char*>(HighHeapMalloc(32));
    char* freed = static_cast<char*>(HighHeapMalloc(32));
    HighHeapFree(freed);
    int onStack = 0;
    CHECK(HighHeapOwns(block));
    CHECK(!HighHeapOwns(block + 1));
    CHECK(!HighHeapOwns(block + 16));
    CHECK(!HighHeapOwns(freed));
    CHECK(!HighHeapOwns(&onStack));
    CHECK(!HighHeapOwns(nullptr));
}

void NoticesAnOverrun() {
    if (!Fresh("a write past a block's end")) return;
    char* block = static_cast<char*>(HighHeapMalloc(32));
    char* next = static_cast<char*>(HighHeapMalloc(32));
    // 32 bytes fill the block itself, the other 16 fall on what lies between it and the next
    // block.
    memset(block, 0, 48);  // over the next block's header
    CHECK(HighHeapMalloc(8) == nullptr);
    CHECK(HighHeapCount().damaged);
    (void)next;
}
#endif

}  // namespace

void RunHighHeapTests() {
#if VANTREL_WIN64
    LiesAbove4GiB();
    HandsOutAlignedSeparateBlocks();
    ZeroesAndChecksCalloc();
    ReallocatesLikeTheRuntime();
    CountsStrayFrees();
    ReusesAndJoinsFreedBlocks();
    OwnsOnlyLiveBlockStarts();
    NoticesAnOverrun();
    // The last test leaves a damaged region, and a live one would make HighHeapInit fail for later
    // tests.
    HighHeapRelease();
#else
    CheckGroup("no high heap in a 32-bit process");
    CHECK(!HighHeapInit(kRegion));
    CHECK(HighHeapMalloc(16) == nullptr);
    CHECK(HighHeapCalloc(1, 16) == nullptr);
    CHECK(!HighHeapOwns(nullptr));
#endif
}
