/*
 * Builds a small PE image in one zeroed block, where an RVA is simply an offset from base.
 * FakeImageBuild writes the headers, reserves the tables of every DLL, then appends names behind
 * them while it fills table entries and descriptors. The offsets it settles on stay in FakeImage,
 * where FakeImageSlot and FakeImageSlotAddress look them up.
 */
#include "tests/standin/FakeImage.h"

#include "tests/standin/Runtime.h"

namespace {

constexpr size_t kTables = 0x400;
constexpr uint16_t kPe32 = 0x10b;
constexpr uint16_t kPe32Plus = 0x20b;

// Rounds up to a multiple of to: Align(0x45b, 2) gives 0x45c, and an even offset stays as it is.
size_t Align(size_t at, size_t to) { return (at + to - 1) / to * to; }

// Skips the '#' unread and stops at the first character that is no digit, so "#7" gives 7 and a
// bare "#" gives 0.
unsigned ParseOrdinal(const char* text) {
    unsigned value = 0;
    for (const char* digit = text + 1; *digit >= '0' && *digit <= '9'; ++digit)
        value = value * 10 + static_cast<unsigned>(*digit - '0');
    return value;
}

}  // namespace

void FakeImagePut(FakeImage* image, size_t rva, int bytes, uint64_t value) {
    for (int i = 0; i < bytes; ++i)
        image->base[rva + i] = static_cast<unsigned char>(value >> (8 * i));
}

uint64_t FakeImageSlot(const FakeImage& image, int d, int i) {
    const unsigned char* at = image.base + image.slotsRva[d] + i * image.slotBytes;
    uint64_t value = 0;
    // Going from the highest byte down undoes the little-endian order, and a 4-byte entry comes
    // back with its upper half zero.
    for (int b = image.slotBytes - 1; b >= 0; --b) value = value << 8 | at[b];
    return value;
}

void* FakeImageSlotAddress(const FakeImage& image, int d, int i) {
    return image.base + image.slotsRva[d] + i * image.slotBytes;
}

bool FakeImageBuild(FakeImage* image, bool pe32Plus, bool lookupTables, const FakeDll* dlls,
                    int count) {
    // Cleared before the first return, so FakeImageFree finds a null base if nothing was
    // allocated. Failures after the allocation leave base set for the caller to free.
    memset(image, 0, sizeof *image);
    if (count > kFakeMaxDlls) return false;
    image->base = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, kFakeImageBytes, kMemReserve | kMemCommit, kPageReadWrite));
    if (image->base == nullptr) return false;
    image->slotBytes = pe32Plus ? 8 : 4;
    image->dlls = count;
    const int width = image->slotBytes;

    image->base[0] = 'M';
    image->base[1] = 'Z';
    FakeImagePut(image, 0x3c, 4, kFakeNtHeader);
    FakeImagePut(image, kFakeNtHeader, 4, 0x00004550);  // "PE\0\0"
    FakeImagePut(image, kFakeNtHeader + 4, 2, pe32Plus ? 0x8664 : 0x14c);
    FakeImagePut(image, kFakeNtHeader + 20, 2, pe32Plus ? 240 : 224);
    FakeImagePut(image, kFakeOptionalHeader, 2, pe32Plus ? kPe32Plus : kPe32);
    FakeImagePut(image, kFakeSizeOfImage, 4, kFakeImageBytes);
    FakeImagePut(image, kFakeOptionalHeader + (pe32Plus ? 108 : 92), 4, 16);
    // The import directory is the second 8-byte entry, hence the 8: offset 0xc0 in PE32, 0xd0 in
    // PE32+.
    const size_t importEntry = kFakeOptionalHeader + (pe32Plus ? 112 : 96) + 8;
    FakeImagePut(image, importEntry, 4, kFakeDescriptors);
    // The size includes the zero descriptor that ends the directory: two DLLs give 60 bytes.
    FakeImagePut(image, importEntry + 4, 4, (count + 1) * 20);

    // The tables first, then the names they point to.
    size_t at = kTables;
    for (int d = 0; d < count; ++d) {
        // One entry more than the imports, left zero to end the table; four imports take 40 bytes
        // in PE32+.
        const size_t tableBytes = (dlls[d].count + 1) * static_cast<size_t>(width);
        image->lookupRva[d] = lookupTables ? at : 0;
        if (lookupTables) at += tableBytes;
        image->slotsRva[d] = at;
        at += tableBytes;
    }
    if (at > kFakeImageBytes) return false;
    const uint64_t byOrdinal = pe32Plus ? 0x8000000000000000ull : 0x80000000u;
    for (int d = 0; d < count; ++d) {
        for (int i = 0; i < dlls[d].count; ++i) {
            const char* import = dlls[d].imports[i];
            uint64_t entry = 0;
            if (import[0] == '#') {
                entry = byOrdinal | ParseOrdinal(import);
            } else {
                at = Align(at, 2);
                const size_t length = strlen(import);
                if (at + 2 + length + 1 > kFakeImageBytes) return false;
                entry = at;
                FakeImagePut(image, at, 2, static_cast<uint64_t>(i));  // the hint
                memcpy(image->base + at + 2, import, length + 1);
                at += 2 + length + 1;
            }
            if (lookupTables) FakeImagePut(image, image->lookupRva[d] + i * width, width, entry);
            FakeImagePut(image, image->slotsRva[d] + i * width, width, entry);
        }
        const size_t length = strlen(dlls[d].name);
        if (at + length + 1 > kFakeImageBytes) return false;
        image->nameRva[d] = at;
        memcpy(image->base + at, dlls[d].name, length + 1);
        at += length + 1;

        const size_t descriptor = kFakeDescriptors + d * 20;
        FakeImagePut(image, descriptor, 4, image->lookupRva[d]);
        FakeImagePut(image, descriptor + 12, 4, image->nameRva[d]);
        FakeImagePut(image, descriptor + 16, 4, image->slotsRva[d]);
    }
    return true;
}

void FakeImageFree(FakeImage* image) {
    if (image->base != nullptr) VirtualFree(image->base, 0, kMemRelease);
    image->base = nullptr;
}
