// The ledger of the module's heap blocks, which the recording host's
// allocation hooks and the stand-in's patched allocator imports share: the
// stand-in's parts test plays the same under Wine on both editions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "standins/common/BlockLedger.h"

namespace {

// An allocator below the ledger that counts what it is asked.
int belowMallocs = 0;
int belowFrees = 0;
bool belowRefuses = false;
void* CountingMalloc(size_t size) {
    ++belowMallocs;
    return belowRefuses ? nullptr : std::malloc(size);
}
void* CountingCalloc(size_t count, size_t size) { return std::calloc(count, size); }
void* CountingRealloc(void* block, size_t size) { return std::realloc(block, size); }
void CountingFree(void* block) {
    ++belowFrees;
    std::free(block);
}

class BlockLedgerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BlockLedgerReset();
        belowMallocs = belowFrees = 0;
        belowRefuses = false;
        BlockLedgerUse(
            BlockAllocator{CountingMalloc, CountingCalloc, CountingRealloc, CountingFree});
    }
    void TearDown() override { BlockLedgerReset(); }
};

// A freed block kept for reuse goes to the next allocation of its own
// size only; while kept it is no live block of the module's.
TEST_F(BlockLedgerTest, KeptBlockGoesToTheNextAllocationOfItsSize) {
    void* first = BlockLedgerMalloc(48);
    ASSERT_NE(first, nullptr);
    BlockLedgerKeepNextFreed();
    BlockLedgerFree(first);
    EXPECT_FALSE(BlockLedgerOwns(first));
    EXPECT_EQ(BlockLedgerCount().liveBlocks, 0);

    void* other = BlockLedgerMalloc(16);
    EXPECT_NE(other, first);
    EXPECT_FALSE(BlockLedgerKeptOneReused());
    void* again = BlockLedgerMalloc(48);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(BlockLedgerKeptOneReused());
    EXPECT_TRUE(BlockLedgerOwns(again));
    EXPECT_EQ(BlockLedgerCount().liveBlocks, 2);
    // Handed back from the keep, not made by the allocator below.
    EXPECT_EQ(BlockLedgerCount().allocations, 2u);
    BlockLedgerFree(other);
    BlockLedgerFree(again);

    // One still kept goes back to the allocator below when asked.
    BlockLedgerKeepNextFreed();
    BlockLedgerFree(BlockLedgerMalloc(8));
    const int frees = belowFrees;
    BlockLedgerReleaseKept();
    EXPECT_EQ(belowFrees, frees + 1);
    EXPECT_EQ(BlockLedgerCount().liveBlocks, 0);
    EXPECT_EQ(BlockLedgerCount().strayFrees, 0u);
}

// What is no live block of the ledger is counted and left alone: freeing
// it again, or a block of another heap, would corrupt that heap.
TEST_F(BlockLedgerTest, StrayFreesAreCountedAndLeftAlone) {
    char* block = static_cast<char*>(BlockLedgerMalloc(40));
    ASSERT_NE(block, nullptr);
    int local = 0;
    BlockLedgerFree(block + 16);  // into a block
    EXPECT_EQ(BlockLedgerRealloc(&local, 8), nullptr);
    EXPECT_TRUE(BlockLedgerOwns(block));
    BlockLedgerFree(block);
    BlockLedgerFree(block);  // twice
    BlockLedgerFree(nullptr);
    EXPECT_EQ(belowFrees, 1);
    EXPECT_EQ(BlockLedgerCount().strayFrees, 3u);
    EXPECT_EQ(BlockLedgerCount().liveBlocks, 0);
}

// realloc follows msvcrt: from null it allocates, to 0 it frees, and a
// block that moves is the ledger's under its new address only.
TEST_F(BlockLedgerTest, ReallocKeepsTheLedgerWithTheBlock) {
    char* block = static_cast<char*>(BlockLedgerRealloc(nullptr, 8));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "ledger!", 8);
    char* grown = static_cast<char*>(BlockLedgerRealloc(block, 1 << 20));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "ledger!");
    EXPECT_TRUE(BlockLedgerOwns(grown));
    if (grown != block) EXPECT_FALSE(BlockLedgerOwns(block));
    EXPECT_EQ(BlockLedgerCount().liveBlocks, 1);
    EXPECT_EQ(BlockLedgerRealloc(grown, 0), nullptr);
    EXPECT_FALSE(BlockLedgerOwns(grown));
    EXPECT_EQ(BlockLedgerCount().liveBlocks, 0);
    EXPECT_EQ(BlockLedgerCount().strayFrees, 0u);
}

// The blocks come from the allocator below the ledger; one it refuses
// leaves nothing in the ledger.
TEST_F(BlockLedgerTest, BlocksComeFromTheAllocatorBelow) {
    void* block = BlockLedgerMalloc(24);
    EXPECT_EQ(belowMallocs, 1);
    belowRefuses = true;
    EXPECT_EQ(BlockLedgerMalloc(24), nullptr);
    EXPECT_EQ(BlockLedgerCount().liveBlocks, 1);
    EXPECT_EQ(BlockLedgerCount().allocations, 1u);
    BlockLedgerFree(block);
}

}  // namespace
