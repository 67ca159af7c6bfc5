// A few lines of test framework for the stand-in's parts, which run under
// Wine with msvcrt only: named groups of checks, each failure with its
// file and line, and a summary for the exit code.
#pragma once

#include "host/Platform.h"

// Writes a formatted line to standard output.
void Say(const char* format, ...);

// Starts a named group of checks; ends the one before.
void Group(const char* name);

void CheckThat(bool ok, const char* what, const char* file, int line);
#define CHECK(condition) CheckThat((condition), #condition, __FILE__, __LINE__)

// Ends the last group; the number of failed checks.
int CheckSummary();
