// One readable line for each call the module makes into the host or GDI:
// "LineTo(128,12)".  Every host writes the same lines, so transcripts
// compare as text.  Plain C runtime: the stand-in has no C++ library.
#pragma once

#include "host/CRuntime.h"

constexpr size_t kCallLineSize = 512;

// A printf-style line, cut at size - 1 bytes and always terminated (msvcrt's
// _snprintf does not terminate a line that fills the buffer).
template <typename... Args>
void CallTextFormat(char* line, size_t size, const char* format, Args... args) {
    VANTREL_SNPRINTF(line, size, format, args...);
    line[size - 1] = '\0';
}

// Appends text to a bounded, always terminated line.
inline void CallTextAppend(char* line, size_t size, const char* text) {
    size_t used = strlen(line);
    while (*text != '\0' && used + 1 < size) line[used++] = *text++;
    line[used] = '\0';
}

// The line becomes text, cut to fit.
inline void CallTextCopy(char* line, size_t size, const char* text) {
    line[0] = '\0';
    CallTextAppend(line, size, text);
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
    CallTextFormat(line, size, "TextOutA(%d,%d,", x, y);
    CallTextAppendQuoted(line, size, text, length < 0 ? 0 : length);
    char tail[24];
    CallTextFormat(tail, sizeof tail, ",%d)", length);
    CallTextAppend(line, size, tail);
}

inline void CallTextAngleArc(char* line, size_t size, int x, int y, unsigned long radius,
                             float start, float sweep) {
    CallTextFormat(line, size, "AngleArc(%d,%d,%lu,%.9g,%.9g)", x, y, radius,
                   static_cast<double>(start), static_cast<double>(sweep));
}

inline void CallTextColour(char* line, size_t size, const char* name, unsigned long colour) {
    CallTextFormat(line, size, "%s(0x%06lx)", name, colour);
}
