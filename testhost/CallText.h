// One readable line for each call the module makes into the host or GDI:
// "LineTo(128,12)".  The native recording host and the stand-in host under
// Wine write the same lines, so their transcripts compare as text.
#pragma once

#include "host/CRuntime.h"

// Appends text to a bounded, always terminated line.
inline void CallTextAppend(char* line, size_t size, const char* text) {
    size_t used = strlen(line);
    while (*text != '\0' && used + 1 < size) line[used++] = *text++;
    line[used] = '\0';
}

// The bytes of a drawn text, quoted, with every byte outside printable
// ASCII (and the quote and backslash) written as \xhh.
inline void CallTextAppendQuoted(char* line, size_t size, const char* text, int length) {
    static const char hex[] = "0123456789abcdef";
    CallTextAppend(line, size, "\"");
    for (int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char piece[5] = {static_cast<char>(c), '\0', '\0', '\0', '\0'};
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            piece[0] = '\\';
            piece[1] = 'x';
            piece[2] = hex[c >> 4];
            piece[3] = hex[c & 15];
        }
        CallTextAppend(line, size, piece);
    }
    CallTextAppend(line, size, "\"");
}

inline void CallTextTextOut(char* line, size_t size, int x, int y, const char* text, int length) {
    VANTREL_SNPRINTF(line, size, "TextOutA(%d,%d,", x, y);
    line[size - 1] = '\0';
    CallTextAppendQuoted(line, size, text, length < 0 ? 0 : length);
    char tail[24];
    VANTREL_SNPRINTF(tail, sizeof tail, ",%d)", length);
    tail[sizeof tail - 1] = '\0';
    CallTextAppend(line, size, tail);
}

inline void CallTextAngleArc(char* line, size_t size, int x, int y, unsigned long radius,
                             float start, float sweep) {
    VANTREL_SNPRINTF(line, size, "AngleArc(%d,%d,%lu,%.9g,%.9g)", x, y, radius,
                     static_cast<double>(start), static_cast<double>(sweep));
    line[size - 1] = '\0';
}

inline void CallTextColour(char* line, size_t size, const char* name, unsigned long colour) {
    VANTREL_SNPRINTF(line, size, "%s(0x%06lx)", name, colour);
    line[size - 1] = '\0';
}
