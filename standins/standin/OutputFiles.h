// Where the stand-in writes: the transcript (every line the module's calls
// and the scenario produce), the checks (Checks.h) and the progress.
#pragma once

#include "host/CRuntime.h"
#include "standins/standin/Win32Api.h"

// Output goes to a standard handle unless a file is opened.  Text is kept
// until OutputFlush or until the buffer is full.
struct OutputStream {
    FILE* file;
    DWORD stdHandle;
    char buffer[1 << 16];
    size_t used;
};
bool OutputOpen(OutputStream& stream, const char* path);
void OutputAppend(OutputStream& stream, const char* text);
void OutputFlush(OutputStream& stream);

// The transcript, on stdout unless a file is named.
bool TranscriptOpen(const char* path);
void TranscriptWrite(const char* line);
void TranscriptFlush();
// The transcript ends: what is written after it is dropped.
void TranscriptEnd();

// A line for the person watching, on stderr at once.
void ProgressWrite(const char* line);
