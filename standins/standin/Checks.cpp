#include "standins/standin/Checks.h"

#include "standins/scenario/TranscriptFold.h"
#include "standins/standin/OutputFiles.h"

namespace {

OutputStream checks = {nullptr, kStdErrorHandle, {}, 0};
int failures = 0;
CheckCounts* held = nullptr;

const char* group = nullptr;
int groups = 0;
int groupFailures = 0;

void EndGroup() {
    if (group == nullptr) return;
    OutputAppend(checks, groupFailures == 0 ? "ok " : "FAILED ");
    OutputAppend(checks, group);
    OutputAppend(checks, "\n");
    // Each group's verdict goes out as it ends, so a crash in the next one
    // loses nothing of it.
    OutputFlush(checks);
    group = nullptr;
}

}  // namespace

bool ChecksOpen(const char* path) { return OutputOpen(checks, path); }

void Check(bool ok, CheckText what) {
    if (held != nullptr) {
        ++(ok ? held->passed : held->failed);
        return;
    }
    if (!ok) {
        ++failures;
        ++groupFailures;
    }
    // A repeated block repeats its checks, and a group is told as one
    // line: only the checks that fail are told one by one.
    if (ok && (Fold().folding || group != nullptr)) return;
    OutputAppend(checks, "check ");
    OutputAppend(checks, what.text);
    if (ok) {
        OutputAppend(checks, ": ok\n");
        return;
    }
    char at[32];
    CallTextFormat(at, sizeof at, ":%d\n", what.line);
    OutputAppend(checks, ": FAILED at ");
    OutputAppend(checks, what.file);
    OutputAppend(checks, at);
}

void CheckNote(const char* text) {
    if (held != nullptr || Fold().folding) return;
    OutputAppend(checks, "note ");
    OutputAppend(checks, text);
    OutputAppend(checks, "\n");
}

void CheckGroup(const char* name) {
    EndGroup();
    group = name;
    groupFailures = 0;
    ++groups;
}

int CheckSummary() {
    EndGroup();
    char line[80];
    CallTextFormat(line, sizeof line, "%d group(s), %d failed check(s)\n", groups, failures);
    OutputAppend(checks, line);
    OutputFlush(checks);
    return failures;
}

bool ChecksPassed() { return failures == 0; }

void ChecksFlush() { OutputFlush(checks); }

CheckCounts* ChecksHold(CheckCounts* into) {
    CheckCounts* before = held;
    held = into;
    return before;
}
