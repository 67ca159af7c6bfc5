// The harness's word for each display mode: on the command line
// (mode=head-up), in the native runner's --modes and so in the scripts'
// and tests' names of frames and benchmarks.  A word is the module's name
// of the mode in lower case with a hyphen for each blank ("Heading Up" is
// heading-up), made here at compile time from the module's table: the
// words are the harness's alone and stay out of the DLL, and a new mode
// has its word without an edit here.  C runtime only.
#pragma once

#include "display/DisplayMode.h"
#include "standins/scenario/ScenarioWords.h"

constexpr int kModeWordSize = 32;  // with the NUL

struct ModeWordRow {
    DisplayMode mode;
    char word[kModeWordSize];
};

// One row a mode, in the module's table's order (the D key's).
struct ModeWordTable {
    ModeWordRow rows[kDisplayModeCount];
};

constexpr char ModeWordCharacter(char c) {
    if (c == ' ') return '-';
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}

constexpr ModeWordTable MakeModeWords() {
    ModeWordTable table{};
    for (int row = 0; row < kDisplayModeCount; ++row) {
        table.rows[row].mode = kDisplayModes[row].mode;
        const char* name = kDisplayModes[row].name;
        for (int i = 0; name[i] != '\0' && i + 1 < kModeWordSize; ++i)
            table.rows[row].word[i] = ModeWordCharacter(name[i]);
    }
    return table;
}

inline constexpr ModeWordTable kModeWords = MakeModeWords();

// What a word must be to stand alone on a command line and in a file
// name: a name that fits, of letters, digits and blanks, and no word twice.
constexpr bool ModeWordsFit() {
    for (int row = 0; row < kDisplayModeCount; ++row) {
        const char* name = kDisplayModes[row].name;
        int length = 0;
        for (; name[length] != '\0'; ++length) {
            const char c = name[length];
            const bool letterOrDigit =
                (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
            if (!letterOrDigit && c != ' ') return false;
        }
        if (length == 0 || length + 1 > kModeWordSize) return false;
    }
    return true;
}

constexpr bool ModeWordsDiffer() {
    for (int a = 0; a < kDisplayModeCount; ++a)
        for (int b = a + 1; b < kDisplayModeCount; ++b) {
            const char* x = kModeWords.rows[a].word;
            const char* y = kModeWords.rows[b].word;
            int i = 0;
            while (x[i] != '\0' && x[i] == y[i]) ++i;
            if (x[i] == y[i]) return false;
        }
    return true;
}

static_assert(ModeWordsFit(),
              "a mode's name makes its harness word: letters, digits and blanks, under 32");
static_assert(ModeWordsDiffer(), "two modes whose names differ only in case share a word");

// The mode's word.
constexpr const char* ModeWord(DisplayMode mode) {
    for (const ModeWordRow& row : kModeWords.rows)
        if (row.mode == mode) return row.word;
    return kModeWords.rows[0].word;
}

// The mode a word names; false for a word that names none.
inline bool ModeOfWord(const char* word, DisplayMode* mode) {
    for (const ModeWordRow& row : kModeWords.rows)
        if (ScenarioSame(word, row.word)) {
            *mode = row.mode;
            return true;
        }
    return false;
}
