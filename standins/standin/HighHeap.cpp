#include "standins/standin/HighHeap.h"

#include "standins/standin/Win32Api.h"

namespace {

constexpr size_t kGranularity = 0x10000;  // VirtualAlloc's allocation granularity
constexpr uint64_t k4GiB = 0x100000000ull;

// Places to try, each on a 4 GiB boundary: from 8 GiB upward, then the top
// of the 47-bit user space that 64-bit Windows and Wine give a process.
constexpr uint64_t kFirstHint = 2 * k4GiB;
constexpr int kLowHints = 256;
constexpr uint64_t kTopHint = 0x7ff600000000ull;

constexpr size_t kAlignment = 16;

// Every block starts with this header; the caller's bytes follow it.  The
// blocks tile the region from its start to its end.
struct alignas(kAlignment) Header {
    size_t bytes;      // the whole block, header included; a multiple of 16
    size_t requested;  // what the caller asked for
    bool live;
};
static_assert(sizeof(Header) % kAlignment == 0, "blocks stay aligned");
constexpr size_t kMinBlock = sizeof(Header) + kAlignment;

unsigned char* region = nullptr;
size_t regionBytes = 0;
HighHeapCounts counts = {0, 0, 0, false};

Header* At(size_t offset) { return reinterpret_cast<Header*>(region + offset); }
void* Payload(Header* block) { return reinterpret_cast<unsigned char*>(block) + sizeof(Header); }

// The offset of the block after the one at offset, or the region's end.  A
// header that a write past the end of the block before it has overwritten
// ends every walk there, and is counted.
size_t Next(size_t offset) {
    const size_t bytes = At(offset)->bytes;
    if (bytes < kMinBlock || bytes % kAlignment != 0 || bytes > regionBytes - offset) {
        counts.damaged = true;
        return regionBytes;
    }
    return offset + bytes;
}

// The live block whose caller's bytes start at memory, or null.  The walk
// from the region's start is what tells a block from a pointer into one.
Header* LiveBlock(const void* memory) {
    if (region == nullptr || memory == nullptr) return nullptr;
    const unsigned char* at = static_cast<const unsigned char*>(memory);
    if (at < region + sizeof(Header) || at >= region + regionBytes) return nullptr;
    for (size_t offset = 0; offset < regionBytes; offset = Next(offset)) {
        Header* block = At(offset);
        if (Payload(block) == memory) return block->live ? block : nullptr;
        if (Payload(block) > memory) return nullptr;
    }
    return nullptr;
}

// The block size that serves a request, or 0 if none in the region could.
size_t BlockBytesFor(size_t size) {
    if (size > regionBytes) return 0;
    const size_t payload = size == 0 ? kAlignment : (size + kAlignment - 1) & ~(kAlignment - 1);
    return sizeof(Header) + payload;
}

// Gives a block's tail back to the heap when it can hold a block of its own.
void Split(Header* block, size_t bytes) {
    if (block->bytes - bytes < kMinBlock) return;
    Header* rest = reinterpret_cast<Header*>(reinterpret_cast<unsigned char*>(block) + bytes);
    rest->bytes = block->bytes - bytes;
    rest->requested = 0;
    rest->live = false;
    block->bytes = bytes;
}

void* Allocate(size_t size) {
    const size_t bytes = BlockBytesFor(size);
    if (region == nullptr || bytes == 0 || counts.damaged) return nullptr;
    for (size_t offset = 0; offset < regionBytes; offset = Next(offset)) {
        Header* block = At(offset);
        if (block->live) continue;
        // Free neighbours are joined on the way.
        for (size_t next = Next(offset); next < regionBytes && !At(next)->live; next = Next(offset))
            block->bytes += At(next)->bytes;
        if (counts.damaged) return nullptr;
        if (block->bytes < bytes) continue;
        Split(block, bytes);
        block->live = true;
        block->requested = size;
        ++counts.liveBlocks;
        counts.liveBytes += size;
        return Payload(block);
    }
    return nullptr;
}

void Release(Header* block) {
    block->live = false;
    --counts.liveBlocks;
    counts.liveBytes -= block->requested;
    block->requested = 0;
}

void* TryRegion(uint64_t hint, size_t bytes) {
    void* got = VirtualAlloc(reinterpret_cast<void*>(static_cast<uintptr_t>(hint)), bytes,
                             kMemReserve | kMemCommit, kPageReadWrite);
    if (got == nullptr) return nullptr;
    const uint64_t address = reinterpret_cast<uintptr_t>(got);
    if (address >= k4GiB && address % k4GiB == 0) return got;
    VirtualFree(got, 0, kMemRelease);
    return nullptr;
}

}  // namespace

bool HighHeapInit(size_t bytes) {
    if (sizeof(void*) < 8 || region != nullptr || bytes == 0) return false;
    if (bytes > k4GiB) return false;
    const size_t rounded = (bytes + kGranularity - 1) & ~(kGranularity - 1);
    void* got = nullptr;
    for (int i = 0; i < kLowHints && got == nullptr; ++i)
        got = TryRegion(kFirstHint + i * k4GiB, rounded);
    if (got == nullptr) got = TryRegion(kTopHint, rounded);
    if (got == nullptr) return false;
    region = static_cast<unsigned char*>(got);
    regionBytes = rounded;
    Header* all = At(0);
    all->bytes = regionBytes;
    all->requested = 0;
    all->live = false;
    counts = HighHeapCounts{0, 0, 0, false};
    return true;
}

void HighHeapRelease() {
    if (region != nullptr) VirtualFree(region, 0, kMemRelease);
    region = nullptr;
    regionBytes = 0;
    counts = HighHeapCounts{0, 0, 0, false};
}

void* __cdecl HighHeapMalloc(size_t size) { return Allocate(size); }

void* __cdecl HighHeapCalloc(size_t count, size_t size) {
    if (size != 0 && count > static_cast<size_t>(-1) / size) return nullptr;
    void* memory = Allocate(count * size);
    if (memory != nullptr) memset(memory, 0, count * size);
    return memory;
}

void* __cdecl HighHeapRealloc(void* memory, size_t size) {
    if (memory == nullptr) return Allocate(size);
    Header* block = LiveBlock(memory);
    if (block == nullptr) {
        ++counts.strayFrees;
        return nullptr;
    }
    if (size == 0) {
        Release(block);
        return nullptr;
    }
    const size_t bytes = BlockBytesFor(size);
    if (bytes != 0 && bytes <= block->bytes) {
        Split(block, bytes);
        counts.liveBytes = counts.liveBytes - block->requested + size;
        block->requested = size;
        return memory;
    }
    void* moved = Allocate(size);
    if (moved == nullptr) return nullptr;
    memcpy(moved, memory, block->requested);
    Release(block);
    return moved;
}

void __cdecl HighHeapFree(void* memory) {
    if (memory == nullptr) return;
    Header* block = LiveBlock(memory);
    if (block == nullptr) {
        ++counts.strayFrees;
        return;
    }
    Release(block);
}

void* __cdecl HighHeapNew(size_t size) { return Allocate(size); }

void __cdecl HighHeapDelete(void* memory) { HighHeapFree(memory); }

bool HighHeapOwns(const void* memory) { return LiveBlock(memory) != nullptr; }

HighHeapCounts HighHeapCount() { return counts; }
