// The transcript's latest lines, for a scenario's expectations to look back
// on (ScenarioExpect.h): every line a host writes passes here
// (TranscriptTap.h), and the window holds the last of them, each under a
// serial number that counts every line written since the process began.
// It holds at most kWindowLines lines and kWindowBytes of their text,
// dropping the oldest, so that a long flight or session costs no more than
// that: an expectation that would need a dropped line says so instead of
// passing.  Plain C runtime: the stand-in has no C++ library.
#pragma once

#include <stdint.h>

#include "host/CRuntime.h"

constexpr int kWindowLines = 4096;
constexpr size_t kWindowBytes = 256 * 1024;

// A line as written, without its newline; one longer than a scenario line
// (kScenarioLineSize - 1 bytes), which no host writes, is held cut.
void TranscriptWindowAdd(const char* line);

// The serial number the next line will get: every line so far.
uint64_t TranscriptWindowWritten();

// The serial number of the oldest line still held.
uint64_t TranscriptWindowOldest();

// The line of that serial number; null when it is not held (dropped, or
// not written yet).
const char* TranscriptWindowLine(uint64_t serial);
