// A file read whole into memory, for the hosts that read scenario files.
// Plain C runtime only: the stand-in reads with it too.
#pragma once

#include <stddef.h>

// The whole file at path, read as given (no shell, no search path), as a
// terminated text in a block of the C runtime's malloc that the caller
// frees; null when it cannot be read or holds more than most bytes.
// Bytes after a NUL are not part of the text.
char* ReadWholeFile(const char* path, size_t most);
