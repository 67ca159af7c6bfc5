// The checks of the stand-in's programs: in Orbiter.exe what a real host
// insists on, in the parts test (tests/standin) the test's own.  Each is
// one line of the checks, a file once ChecksOpen names one, else stderr:
//
//   check WHAT: ok
//   check WHAT: FAILED at FILE:LINE
//   note TEXT
//
// FILE:LINE is where the check was called (relative to the source tree),
// and a failure fails the run (ChecksPassed).  While a scenario repeats a
// block (TranscriptFold.h), and inside a group, only failures are told; a
// group ends with one line, "ok NAME" or "FAILED NAME".
#pragma once

#include "standins/common/CallText.h"

// A check's text with the place of the call: the text converts to it
// there, so the caller's file and line come with it.
struct CheckText {
    CheckText(const char* text, const char* file = __builtin_FILE(), int line = __builtin_LINE())
        : text(text), file(file), line(line) {}
    const char* text;
    const char* file;
    int line;
};

bool ChecksOpen(const char* path);

void Check(bool ok, CheckText what);
// The same with a printf-style text, cut at 255 bytes.
template <typename... Args>
void CheckFormatted(bool ok, CheckText format, Args... args) {
    char what[256];
    CallTextFormat(what, sizeof what, format.text, args...);
    Check(ok, CheckText(what, format.file, format.line));
}
// An informational line among the checks; none while a block repeats.
void CheckNote(const char* text);

// Starts a named group of checks; ends the one before.
void CheckGroup(const char* name);
// Ends the last group and writes "N group(s), M failed check(s)"; the
// number of failed checks.
int CheckSummary();

bool ChecksPassed();
void ChecksFlush();

// The checks that code under test makes, held apart: while `Work` runs,
// each is counted here instead, neither written nor held against the run,
// and so are its notes.  A test of a part that checks sees its verdicts.
struct CheckCounts {
    int passed = 0;
    int failed = 0;
};
// Counts into `into` (null: back to the checks); the counts held before.
CheckCounts* ChecksHold(CheckCounts* into);
template <typename Work>
CheckCounts ChecksOf(Work work) {
    CheckCounts counts;
    CheckCounts* before = ChecksHold(&counts);
    work();
    ChecksHold(before);
    return counts;
}

// A check of a condition, named by its text.
#define CHECK(condition) Check((condition), #condition)
