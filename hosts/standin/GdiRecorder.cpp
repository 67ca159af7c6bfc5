/*
 * Redirects a loaded 32-bit module's gdi32 calls to the recording wrappers by rewriting its import
 * address table in memory. The walk goes from the image headers to the import directory, then
 * through each gdi32 import, looking up a wrapper by name and patching the entry. Attach after the
 * module is loaded and before it draws, since calls made earlier go unrecorded.
 */
#include "hosts/standin/GdiRecorder.h"

#include "host/CRuntime.h"
#include "hosts/common/CallText.h"
#include "hosts/common/GdiCalls.h"
#include "hosts/standin/OutputFiles.h"
#include "hosts/standin/Win32Api.h"

namespace {

// ---- the module's import directory ----------------------------------------

struct ImportDescriptor {
    // This and the name and table fields are offsets from the module's base, not pointers. The
    // five fields make 20 bytes, the step of the walk below.
    DWORD originalFirstThunk;  // names of the imports
    DWORD timeDateStamp;
    DWORD forwarderChain;
    DWORD name;        // of the DLL
    DWORD firstThunk;  // the import address table
};

// Copying the bytes avoids any demand on the address's alignment.
DWORD ReadDword(const unsigned char* at) {
    DWORD value;
    memcpy(&value, at, sizeof value);
    return value;
}

// The match is exact and case-sensitive; null means that there is no wrapper for the import.
const void* FindWrapper(const char* name) {
    for (int i = 0; i < kRecordedGdiCallCount; ++i)
        if (strcmp(kRecordedGdiCalls[i].name, name) == 0) return kRecordedGdiCalls[i].function;
    return nullptr;
}

// Writes one import address table entry, which the loader left read-only.
bool Patch(DWORD* entry, const void* function) {
    DWORD old = 0;
    // Without write access the store below would fault. The old protection is kept so that it can
    // be put back.
    if (!VirtualProtect(entry, sizeof *entry, kPageReadWrite, &old)) return false;
    *entry = static_cast<DWORD>(reinterpret_cast<uintptr_t>(function));
    // VirtualProtect fails without a place for the old protection, even when nobody wants it.
    DWORD ignored = 0;
    VirtualProtect(entry, sizeof *entry, old, &ignored);
    return true;
}

}  // namespace

bool GdiRecorderAttach(HINSTANCE module) {
    unsigned char* base = reinterpret_cast<unsigned char*>(module);
    // The DOS header holds the offset of the PE signature at 0x3c.
    const unsigned char* nt = base + ReadDword(base + 0x3c);
    // PE32: the optional header follows the 4-byte signature and the 20-byte
    // file header; the import directory is entry 1 of its data directories.
    constexpr int kOptionalHeader = 24;
    constexpr int kDataDirectories = 96;
    // Each directory entry is 8 bytes, so entry 1 lies at 24 + 96 + 8 = 128 from the signature.
    const DWORD importRva = ReadDword(nt + kOptionalHeader + kDataDirectories + 8);

    char dllNames[256] = "module imports from:";
    bool allWrapped = true;
    bool sawGdi = false;
    char unwrapped[256] = "";
    for (const unsigned char* at = base + importRva;; at += sizeof(ImportDescriptor)) {
        ImportDescriptor descriptor;
        memcpy(&descriptor, at, sizeof descriptor);
        // A descriptor without a name ends the directory, which carries no count.
        if (descriptor.name == 0) break;
        const char* dll = reinterpret_cast<const char*>(base + descriptor.name);
        CallTextAppend(dllNames, sizeof dllNames, " ");
        CallTextAppend(dllNames, sizeof dllNames, dll);
        if (_stricmp(dll, "gdi32.dll") != 0) continue;
        sawGdi = true;

        // The loader has filled the address table with function addresses, so names come from the
        // parallel list; index i means the same import in both.
        const DWORD* names = reinterpret_cast<const DWORD*>(
            base + (descriptor.originalFirstThunk != 0 ? descriptor.originalFirstThunk
                                                       : descriptor.firstThunk));
        DWORD* table = reinterpret_cast<DWORD*>(base + descriptor.firstThunk);
        for (int i = 0; names[i] != 0; ++i) {
            constexpr DWORD kByOrdinal = 0x80000000u;
            // The top bit marks an import by number, which has no name. Otherwise the name follows
            // a 2-byte hint, hence the + 2.
            const char* name = (names[i] & kByOrdinal) != 0
                                   ? "(by ordinal)"
                                   : reinterpret_cast<const char*>(base + names[i] + 2);
            const void* wrapper = FindWrapper(name);
            if (wrapper == nullptr || !Patch(&table[i], wrapper)) {
                // The loop goes on after a miss, so that the message can list every import left
                // unwrapped.
                allWrapped = false;
                CallTextAppend(unwrapped, sizeof unwrapped, " ");
                CallTextAppend(unwrapped, sizeof unwrapped, name);
            }
        }
    }
    CheckNote(dllNames);
    char what[512] = "every gdi32 import of the module is recorded";
    if (!allWrapped) {
        CallTextAppend(what, sizeof what, ", not:");
        CallTextAppend(what, sizeof what, unwrapped);
    }
    // allWrapped starts true, so sawGdi is needed to fail a module that imports nothing from
    // gdi32.
    Check(sawGdi && allWrapped, what);
    return sawGdi && allWrapped;
}
