/*
 * Finds out what each display section of a host scenario asks for, without changing the text.
 * HostScenarioReadDisplays walks the lines, HeaderDisplay recognises a section's header, and
 * ReadSection looks inside it for the type and mode. Words are handled as spans of the text, and
 * the results point into it too, so the text must be kept as long as they are used.
 */
#include "standins/scenario/HostScenarioFile.h"

#include "standins/common/WholeFile.h"

namespace {

// The position is the display's index, and the name is the word expected after BEGIN_MFD.
const char* const kDisplayNames[kHostDisplays] = {"Left", "Right", "3", "4",  "5",  "6",
                                                  "7",    "8",     "9", "10", "11", "12"};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// a is a span without a terminator, b a terminated string. The final test refuses a longer b, so
// "1" does not match "10".
bool SameIgnoringCase(const char* a, int length, const char* b) {
    for (int i = 0; i < length; ++i)
        if (b[i] == '\0' || Lower(a[i]) != Lower(b[i])) return false;
    return b[length] == '\0';
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// One line of the text, without its line end.
struct Span {
    // Points into the text and has no terminator, so it must be used with its length.
    const char* start;
    int length;
};

// The line that starts at p; *next is where the one after it starts, or
// null at the end of the text.
Span LineAt(const char* p, const char** next) {
    const char* end = p;
    while (*end != '\0' && *end != '\n') ++end;
    *next = *end == '\n' ? end + 1 : nullptr;
    const char* last = end;
    // Drops the carriage return of a CR LF line end; an empty line has nothing to look back at.
    if (last > p && last[-1] == '\r') --last;
    return Span{p, static_cast<int>(last - p)};
}

Span Trimmed(Span span) {
    while (span.length > 0 && Blank(span.start[0])) ++span.start, --span.length;
    while (span.length > 0 && Blank(span.start[span.length - 1])) --span.length;
    return span;
}

// The line's first word, and in *rest what follows it, trimmed.
Span FirstWord(Span line, Span* rest) {
    line = Trimmed(line);
    int length = 0;
    while (length < line.length && !Blank(line.start[length])) ++length;
    *rest = Trimmed(Span{line.start + length, line.length - length});
    return Span{line.start, length};
}

bool IsWord(Span word, const char* keyword) {
    return SameIgnoringCase(word.start, word.length, keyword);
}

// The display a header line opens, or -1.
int HeaderDisplay(Span line) {
    Span rest;
    if (!IsWord(FirstWord(line, &rest), "BEGIN_MFD")) return -1;
    for (int display = 0; display < kHostDisplays; ++display)
        if (IsWord(rest, kDisplayNames[display])) return display;
    return -1;
}

// The section's TYPE line and the line after it, from the line after the
// header to END_MFD.
void ReadSection(const char* body, HostDisplaySection* section) {
    // The kind is raised step by step as lines are found, so leaving early at any point keeps what
    // is known so far.
    section->kind = HostDisplayKind::NoType;
    for (const char* p = body; p != nullptr;) {
        Span rest;
        // LineAt moves p to the next line, or to null after the last, which ends the loop.
        const Span word = FirstWord(LineAt(p, &p), &rest);
        if (IsWord(word, "END_MFD")) return;
        if (!IsWord(word, "TYPE")) continue;
        section->type = rest.start;
        section->typeLength = rest.length;
        // Only the first four letters count, in either case; any other type is one of the host's
        // own modes.
        if (rest.length < 4 || !SameIgnoringCase(rest.start, 4, "user")) {
            section->kind = HostDisplayKind::HostMode;
            return;
        }
        // Holds until the next line supplies a name; a MODE line further down is not looked for.
        section->kind = HostDisplayKind::NoMode;
        if (p == nullptr) return;
        Span name;
        if (!IsWord(FirstWord(LineAt(p, &p), &name), "MODE") || name.length == 0) return;
        section->kind = HostDisplayKind::User;
        section->mode = name.start;
        section->modeLength = name.length;
        return;
    }
}

}  // namespace

const char* HostDisplayName(int display) {
    return display >= 0 && display < kHostDisplays ? kDisplayNames[display] : "";
}

void HostScenarioReadDisplays(const char* text, HostScenarioDisplays* displays) {
    for (HostDisplaySection& section : displays->displays)
        section = HostDisplaySection{HostDisplayKind::Absent, 0, "", 0, "", 0};
    int number = 0;
    for (const char* p = text; p != nullptr;) {
        ++number;
        const int display = HeaderDisplay(LineAt(p, &p));
        // The first section for a display wins; a repeated one is passed over.
        if (display < 0 || displays->displays[display].line != 0) continue;
        HostDisplaySection& section = displays->displays[display];
        section.line = number;
        // Gets p by value, so this loop goes on from the line after the header and its line count
        // stays right. A header on the last line passes null, which leaves the kind at NoType.
        ReadSection(p, &section);
    }
}

bool HostModeNameIs(const char* written, int length, const char* registered) {
    // A null registered name matches nothing.
    return registered != nullptr && SameIgnoringCase(written, length, registered);
}

char* HostScenarioLoad(const char* path) { return ReadWholeFile(path, kHostScenarioMost); }
