// The button menu's second line for the button that steps the mode: every
// mode's name in the D key's order, a hyphen for each blank, a comma and a
// blank between two ("North-Up, Head-Up, Heading-Up").  Made at compile
// time from the mode table, so that a new mode is listed where it steps.
#pragma once

#include "display/DisplayMode.h"

constexpr char kModeMenuSeparator[] = ", ";
constexpr int kModeMenuSeparatorLength = static_cast<int>(sizeof kModeMenuSeparator) - 1;

constexpr int ModeMenuLineLength() {
    int length = 0;
    for (int row = 0; row < kDisplayModeCount; ++row) {
        if (row > 0) length += kModeMenuSeparatorLength;
        for (const char* c = kDisplayModes[row].name; *c != '\0'; ++c) ++length;
    }
    return length;
}

struct ModeMenuLine {
    char text[ModeMenuLineLength() + 1];
};

constexpr ModeMenuLine MakeModeMenuLine() {
    ModeMenuLine line{};
    int at = 0;
    for (int row = 0; row < kDisplayModeCount; ++row) {
        if (row > 0)
            for (int i = 0; i < kModeMenuSeparatorLength; ++i)
                line.text[at++] = kModeMenuSeparator[i];
        for (const char* c = kDisplayModes[row].name; *c != '\0'; ++c)
            line.text[at++] = *c == ' ' ? '-' : *c;
    }
    return line;
}
