// Where the stand-in writes: the transcript (every line the module's calls
// and the scenario produce) and the checks of what a real host insists on.
#pragma once

#include "host/CRuntime.h"

// Output goes to stdout unless a file is named.
bool TranscriptOpen(const char* path);
bool ChecksOpen(const char* path);

void TranscriptWrite(const char* line);

// A printf-style transcript line, cut at 511 bytes.
template <typename... Args>
void TranscriptRecord(const char* format, Args... args) {
    char line[512];
    _snprintf(line, sizeof line, format, args...);
    line[sizeof line - 1] = '\0';
    TranscriptWrite(line);
}
void TranscriptFlush();

// "check <what>: ok" or "check <what>: FAILED"; a failure sets the exit code.
// While a scenario repeats a block (TranscriptFold.h) only failures are
// written.
void Check(bool ok, const char* what);
// An informational line among the checks; none while a block repeats.
void CheckNote(const char* what);
bool ChecksPassed();
// A line for the person watching, on stderr at once.
void ProgressWrite(const char* line);
void ChecksFlush();
