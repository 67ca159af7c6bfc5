#include "standins/scenario/HostScenarioFile.h"

#include "standins/common/CallText.h"
#include "standins/common/WholeFile.h"

namespace {

// The position is the display's index, and the name is the word expected after BEGIN_MFD.
const char* const kDisplayNames[kHostDisplays] = {"Left", "Right", "3", "4",  "5",  "6",
                                                  "7",    "8",     "9", "10", "11", "12"};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether a (length bytes) is the text b, in the case of ASCII letters too
// or ignoring it.
bool SameText(const char* a, int length, const char* b, bool ignoringCase) {
    for (int i = 0; i < length; ++i) {
        const bool same = ignoringCase ? Lower(a[i]) == Lower(b[i]) : a[i] == b[i];
        if (b[i] == '\0' || !same) return false;
    }
    return b[length] == '\0';
}

bool SameIgnoringCase(const char* a, int length, const char* b) {
    return SameText(a, length, b, true);
}

bool SameExactly(const char* a, int length, const char* b) { return SameText(a, length, b, false); }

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

bool SameSpans(Span a, Span b) {
    if (a.length != b.length) return false;
    for (int i = 0; i < a.length; ++i)
        if (a.start[i] != b.start[i]) return false;
    return true;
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

// Whether the text has a header line whose first word is keyword (the
// header's rest ignored); *body is where the line after the first such
// header starts, null at the text's end.
bool FindSection(const char* text, const char* keyword, const char** body) {
    for (const char* p = text; p != nullptr;) {
        Span rest;
        if (!IsWord(FirstWord(LineAt(p, &p), &rest), keyword)) continue;
        *body = p;
        return true;
    }
    return false;
}

// The focus vessel's name: the first "Ship <name>" line of the section.
bool ReadFocusShip(const char* body, HostScenarioFocus* focus) {
    for (const char* p = body; p != nullptr;) {
        Span name;
        const Span word = FirstWord(LineAt(p, &p), &name);
        if (IsWord(word, "END_FOCUS")) return false;
        if (!IsWord(word, "Ship") || name.length == 0) continue;
        focus->ship = name.start;
        focus->shipLength = name.length;
        return true;
    }
    return false;
}

// The focus vessel's block in BEGIN_SHIPS: each block starts with a line
// "<name>:<class>" and ends at a line END; the section at END_SHIPS.
bool ReadFocusClass(const char* body, HostScenarioFocus* focus) {
    bool atBlockStart = true;
    for (const char* p = body; p != nullptr;) {
        const Span line = Trimmed(LineAt(p, &p));
        Span rest;
        const Span word = FirstWord(line, &rest);
        if (IsWord(word, "END_SHIPS")) return false;
        if (line.length == 0) continue;
        if (!atBlockStart) {
            atBlockStart = IsWord(word, "END");
            continue;
        }
        atBlockStart = false;
        int nameEnd = 0;
        while (nameEnd < line.length && line.start[nameEnd] != ':') ++nameEnd;
        if (!SameSpans(Trimmed(Span{line.start, nameEnd}), Span{focus->ship, focus->shipLength}))
            continue;
        const Span vesselClass =
            nameEnd < line.length
                ? Trimmed(Span{line.start + nameEnd + 1, line.length - nameEnd - 1})
                : Span{"", 0};
        focus->vesselClass = vesselClass.start;
        focus->classLength = vesselClass.length;
        return true;
    }
    return false;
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

void HostScenarioReadFocus(const char* text, HostScenarioFocus* focus) {
    *focus = HostScenarioFocus{HostFocusKind::NoFocusSection, "", 0, "", 0};
    const char* body = nullptr;
    if (!FindSection(text, "BEGIN_FOCUS", &body)) return;
    focus->kind = HostFocusKind::NoShip;
    if (!ReadFocusShip(body, focus)) return;
    focus->kind = HostFocusKind::NotInShips;
    if (!FindSection(text, "BEGIN_SHIPS", &body) || !ReadFocusClass(body, focus)) return;
    focus->kind = HostFocusKind::Found;
}

const HostVesselMode* HostVesselOwnMode(const char* vesselClass, int classLength,
                                        const char* written, int length) {
    for (const HostVesselMode& mode : kHostVesselModes)
        if (SameExactly(vesselClass, classLength, mode.vesselClass) &&
            HostModeNameIs(written, length, mode.mode))
            return &mode;
    return nullptr;
}

bool HostVesselClassKnown(const char* vesselClass, int classLength) {
    for (const HostVesselMode& mode : kHostVesselModes)
        if (SameExactly(vesselClass, classLength, mode.vesselClass)) return true;
    return false;
}

bool HostModeNameIs(const char* written, int length, const char* registered) {
    // A null registered name matches nothing.
    return registered != nullptr && SameIgnoringCase(written, length, registered);
}

char* HostScenarioLoad(const char* path, char* problem, size_t problemSize) {
    WholeFile file = {nullptr, 0};
    if (!ReadWholeFile(path, &file, problem, problemSize)) return nullptr;
    const size_t text = strlen(file.text);
    if (text == file.size) return file.text;
    unsigned long line = 1;
    for (size_t i = 0; i < text; ++i) line += file.text[i] == '\n' ? 1 : 0;
    char why[64];
    CallTextFormat(why, sizeof why, ": a NUL byte on line %lu, which a text file does not hold",
                   line);
    CallTextCopy(problem, problemSize, "cannot read ");
    CallTextAppendQuoted(problem, problemSize, path, static_cast<int>(strlen(path)));
    CallTextAppend(problem, problemSize, why);
    free(file.text);
    return nullptr;
}
