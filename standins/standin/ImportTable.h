// The import directory of a module mapped into this process, 32-bit (PE32)
// and 64-bit (PE32+) images alike: the DLLs it imports from, what each
// import address table entry names, and pointing the entries of one DLL at
// functions of the stand-in's own, so that the host sees the module's calls.
//
// The image is read as the loader maps it (section addresses are the
// image's relative addresses), and nothing is read outside its SizeOfImage:
// an image that is cut short or points outside itself gives false, not a
// stray read.
#pragma once

#include "host/Platform.h"

// One entry of the import address table.
struct ImportEntry {
    const char* dll;   // the DLL's name as the image spells it
    const char* name;  // the imported name; null for an import by ordinal
    unsigned ordinal;  // the ordinal when name is null
    void* slot;        // the entry the loader fills with the function's address
    int slotBytes;     // 4 in a PE32 image, 8 in a PE32+ image
};

// Called for every entry in the directory's order; false stops the walk.
typedef bool (*ImportVisitor)(const ImportEntry& entry, void* context);

// Visits the entries of every DLL the image imports from.  False if image
// is not a PE image or its import directory leaves the image; the entries
// visited before the fault was found stay visited.  The names come from
// the lookup tables; an image without them (some old linkers) names its
// imports in the address tables only until the loader binds them.
bool ImportTableWalk(const void* image, ImportVisitor visit, void* context);

// The names of the DLLs the image imports from, in the directory's order;
// the first capacity of them go to names.  Returns how many there are, or
// -1 where ImportTableWalk gives false.
int ImportTableDlls(const void* image, const char** names, int capacity);

struct ImportReplacement {
    const char* name;      // the imported name, compared exactly
    const void* function;  // what the entry is to call instead
};

// What ImportTablePatch did with the entries of the DLL.
struct ImportPatchReport {
    bool dllImported;  // the image has entries of the DLL
    int patched;
    int unpatched;
    // The entries left alone, separated by blanks: their names, "#n" for
    // an import by ordinal n; "..." ends the list where it did not fit.
    // An entry is left alone when no replacement has its name, when its
    // page cannot be made writable, or when the function's address does
    // not fit a PE32 entry (a PE32 image seen from a 64-bit process).
    char unpatchedNames[512];
};

// Points every import address table entry of the DLL named dll (compared
// without regard to ASCII case) at the replacement of the same name,
// making the entry's page writable for the write and restoring its
// protection after it.  The lookup table of names is not touched, so a
// later walk still names each entry.  False where ImportTableWalk gives
// false; the report then holds what was done before the fault was found.
bool ImportTablePatch(void* image, const char* dll, const ImportReplacement* replacements,
                      int count, ImportPatchReport* report);
