// The null host's recorder of what crosses host/'s boundary to the C
// runtime and to GDI: every call that a recording copy of some compiled
// code makes to a C function outside itself, in order, with its arguments
// as the callee saw them.
//
// A recording copy is made of the compiled objects themselves, not of
// their sources: RecordingCopy.cmake renames each C function the objects
// call outside themselves (sin, snprintf, TextOutA, ...) to the recorder's
// NullRecorded_<name>, which notes the call, makes it (to the C library,
// or to the null host's GDI) and notes what the callee wrote.  The copy's
// machine code is the code the benchmarks time; only the names its calls
// are bound to differ.  A call the recorder has no function for fails the
// copy's link, so nothing crosses unseen.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

struct RecordedArgument {
    enum class Kind {
        Real,      // double
        Single,    // float
        Integer,   // int
        Unsigned,  // DWORD, UINT, COLORREF; a format's unsigned int
        Size,      // size_t
        Long,      // a format's long (%ld)
        LongLong,  // a format's long long (%lld)
        Text,      // a pointer the callee reads: bytes holds what it read
        Buffer,    // a pointer the callee writes: bytes holds what it left
        Device,    // an HDC
        Object,    // an HGDIOBJ
        Null,      // a null pointer
    };
    Kind kind = Kind::Null;
    double real = 0.0;
    float single = 0.0f;
    long long integer = 0;        // Integer, Long, LongLong
    unsigned long long word = 0;  // Unsigned, Size
    uintptr_t address = 0;        // Text, Buffer, Device, Object
    std::string bytes;            // Text, Buffer
    // Text: the callee reads at most this many bytes, and stops at a NUL
    // before them when stopsAtNul.
    size_t readLimit = SIZE_MAX;
    bool stopsAtNul = true;
    // Buffer: the most bytes the callee may write there, and, where the
    // callee reads it first (strncat's destination), what it found.
    size_t capacity = 0;
    bool readsBefore = false;
    std::string before;
};

struct RecordedCall {
    std::string function;  // the C name: "sin", "TextOutA"
    std::vector<RecordedArgument> arguments;
};

// Between the two every call is noted; outside them the recorder only
// passes the calls on.
void CallRecorderStart();
std::vector<RecordedCall> CallRecorderStop();

// Why a call of the last recording could not be noted faithfully (a
// format conversion the recorder does not read, say); empty when every
// call was.
const std::string& CallRecorderProblem();

// The bytes as a C string literal: printable ASCII as it is, the rest as
// octal escapes ("60\260").
std::string RecordedQuoted(const std::string& bytes);

// One call as C source would write it, for messages: sin(0.5).
std::string RecordedCallText(const RecordedCall& call);
