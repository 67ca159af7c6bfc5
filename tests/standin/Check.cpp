/*
 * Keeps failure counts for the current group and for the whole run, and prints a group's verdict
 * only when the next Group or CheckSummary closes it.
 */
#include "tests/standin/Check.h"

#include <stdarg.h>

#include "tests/standin/Runtime.h"

namespace {

const char* group = nullptr;
int groupFailures = 0;
int failures = 0;
int groups = 0;

void EndGroup() {
    if (group != nullptr) Say("%s %s", groupFailures == 0 ? "ok" : "FAILED", group);
    group = nullptr;
}

}  // namespace

void Say(const char* format, ...) {
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    // The two bytes held back leave room for the newline: text cut at 1022 characters sets used to
    // 1022, and the newline goes to line[1022], still inside the array.
    const int length = _vsnprintf(line, sizeof line - 2, format, arguments);
    va_end(arguments);
    // msvcrt's _vsnprintf gives -1, unterminated, when the text is cut.
    size_t used = length < 0 ? sizeof line - 2 : static_cast<size_t>(length);
    line[used++] = '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(kStdOutputHandle), line, static_cast<DWORD>(used), &written, nullptr);
}

void Group(const char* name) {
    EndGroup();
    group = name;
    groupFailures = 0;
    ++groups;
}

void CheckThat(bool ok, const char* what, const char* file, int line) {
    if (ok) return;
    ++groupFailures;
    ++failures;
    Say("  %s:%d: %s", file, line, what);
}

int CheckSummary() {
    EndGroup();
    Say("%d group(s), %d failed check(s)", groups, failures);
    return failures;
}
