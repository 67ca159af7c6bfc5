// PE images made in memory for the import table's tests, PE32 or PE32+,
// laid out as a loader maps them: headers, one import directory, a lookup
// table and an address table per DLL, and the names.  The address tables
// hold what the lookup tables hold, as in an image the loader has not
// bound.
#pragma once

#include "host/Platform.h"

constexpr int kFakeMaxDlls = 4;
constexpr size_t kFakeImageBytes = 0x4000;

// Where the headers put their fields, for tests that damage them.
constexpr size_t kFakeNtHeader = 0x40;
constexpr size_t kFakeOptionalHeader = kFakeNtHeader + 24;
constexpr size_t kFakeSizeOfImage = kFakeOptionalHeader + 56;
constexpr size_t kFakeDescriptors = 0x200;

struct FakeDll {
    const char* name;
    // Each a name, or "#n" for an import by ordinal n.
    const char* const* imports;
    int count;
};

struct FakeImage {
    unsigned char* base;
    int slotBytes;
    int dlls;
    size_t nameRva[kFakeMaxDlls];    // of each DLL's name
    size_t lookupRva[kFakeMaxDlls];  // of its lookup table; 0 if left out
    size_t slotsRva[kFakeMaxDlls];   // of its address table
};

// False if the tables do not fit the image.  Without lookup tables every
// descriptor's lookup field is 0 and only the address tables name the
// imports, as some old linkers left them.
bool FakeImageBuild(FakeImage* image, bool pe32Plus, bool lookupTables, const FakeDll* dlls,
                    int count);
void FakeImageFree(FakeImage* image);

// The address table entry i of DLL d, read at its width.
uint64_t FakeImageSlot(const FakeImage& image, int d, int i);
void* FakeImageSlotAddress(const FakeImage& image, int d, int i);

// Writes a little-endian field of the given width into the image.
void FakeImagePut(FakeImage* image, size_t rva, int bytes, uint64_t value);
