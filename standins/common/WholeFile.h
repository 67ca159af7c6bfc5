// A file read whole into memory: the one reader of every scenario, flight
// and host scenario file, for every host and front end.  Plain C runtime
// only: the stand-in reads with it too.
#pragma once

#include <stddef.h>

// The most bytes such a file may hold: far more than any scenario or host
// scenario file needs, and the end of what a host reads of a file that
// never ends (/dev/zero).
constexpr size_t kScenarioFileMostBytes = 1u << 20;

struct WholeFile {
    // The bytes and a terminating NUL, in a block of the C runtime's malloc
    // that the caller frees; null when nothing was read.
    char* text;
    // The bytes read, without the terminator: a NUL among them is for the
    // caller to judge.
    size_t size;
};

// Reads the file at path as given (no shell, no search path).  False, with
// what is wrong in problem, naming the file ("cannot read "PATH": it is a
// directory, not a file"), for a directory, a file that cannot be opened
// or fails to read, and one of more than kScenarioFileMostBytes.
bool ReadWholeFile(const char* path, WholeFile* file, char* problem, size_t problemSize);
