// Pointing an image's imports from one function to another by where they
// point now, not by their names: the stand-in knows its own host operations
// and GDI's functions by address, and their decorated names stay the
// compiler's to spell.
#pragma once

#include "host/Platform.h"

struct ImportRepoint {
    const void* from;
    const void* to;
};

// A function's address, as an import slot holds it.
template <typename Function>
const void* FunctionAddress(Function function) {
    return reinterpret_cast<const void*>(function);
}

// A member function's address, for a class of the one-pointer kind that
// single inheritance gives (the host's VESSEL and MFD).
template <typename Member>
const void* MemberAddress(Member member) {
    static_assert(sizeof member == sizeof(void*), "a member pointer of one address");
    const void* address;
    __builtin_memcpy(&address, &member, sizeof address);
    return address;
}

struct ImportRepointReport {
    int changed;     // slots now pointing at a `to`
    int unchanged;   // slots that held a `from` and stay (imported by ordinal)
    int pairsFound;  // pairs whose `from` was in at least one slot
};

// Points every import slot of image that holds a pair's `from` at its `to`
// (through ImportTablePatch, page protection and all).  False if the
// import directory is damaged; the report then holds what was done.
bool ImportTableRepoint(void* image, const ImportRepoint* pairs, int count,
                        ImportRepointReport* report);
