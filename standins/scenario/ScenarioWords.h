// The words of a scenario's or a flight's line and the numbers in them, read
// the same way by the scenario player, the script layer above it, the
// flight reader and the command line's single state.  Plain C runtime: the
// stand-in reads them too.
#pragma once

#include "standins/common/CallText.h"
#include "standins/common/HostRuntime.h"

constexpr int kScenarioLineSize = 1024;
constexpr int kScenarioTokens = 32;

// One line cut into words; a word in double quotes may hold blanks and
// escapes and is unquoted in place.
struct ScenarioLine {
    char text[kScenarioLineSize];
    char* words[kScenarioTokens];
    bool quoted[kScenarioTokens];
    int count;
};

inline int ScenarioHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Cuts the line's text into words in place; null on success, or what is
// wrong.
inline const char* ScenarioSplit(ScenarioLine& line) {
    line.count = 0;
    char* p = line.text;
    while (true) {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p == '\0') return nullptr;
        if (line.count == kScenarioTokens) return "too many words";
        if (*p == '"') {
            char* out = ++p;
            line.words[line.count] = out;
            line.quoted[line.count] = true;
            while (*p != '"') {
                if (*p == '\0') return "unterminated quote";
                if (*p == '\\') {
                    ++p;
                    if (*p == 'x') {
                        const int high = ScenarioHexDigit(p[1]);
                        const int low = high < 0 ? -1 : ScenarioHexDigit(p[2]);
                        if (low < 0) return "bad \\x escape";
                        *out++ = static_cast<char>(high * 16 + low);
                        p += 3;
                        continue;
                    }
                    if (*p != '"' && *p != '\\') return "bad escape";
                }
                *out++ = *p++;
            }
            ++p;
            if (*p != '\0' && *p != ' ' && *p != '\t') return "text after a quote";
            *out = '\0';
        } else {
            line.words[line.count] = p;
            line.quoted[line.count] = false;
            while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
            if (*p != '\0') *p++ = '\0';
        }
        ++line.count;
    }
}

// The line becomes text (cut to fit), without a trailing carriage return,
// cut into words: null on success, or what is wrong.
inline const char* ScenarioSplitText(ScenarioLine& line, const char* text) {
    CallTextCopy(line.text, sizeof line.text, text);
    const size_t length = strlen(line.text);
    if (length > 0 && line.text[length - 1] == '\r') line.text[length - 1] = '\0';
    return ScenarioSplit(line);
}

inline bool ScenarioSame(const char* a, const char* b) { return strcmp(a, b) == 0; }

// A KEY=VALUE word, cut at its '=' in place: the value, or null (and the
// word as it was) without an '='.
inline char* ScenarioKeyValue(char* word) {
    char* value = word;
    while (*value != '\0' && *value != '=') ++value;
    if (*value != '=') return nullptr;
    *value = '\0';
    return value + 1;
}

// A decimal or 0x-hexadecimal number of 32 bits, without sign.
inline bool ScenarioUnsigned(const char* text, unsigned long* value) {
    unsigned long result = 0;
    unsigned long base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    }
    if (*text == '\0') return false;
    for (; *text != '\0'; ++text) {
        const int digit = ScenarioHexDigit(*text);
        if (digit < 0 || static_cast<unsigned long>(digit) >= base) return false;
        // Checked before it happens: unsigned long is 32 bits on win32.
        if (result > (0xffffffffUL - static_cast<unsigned long>(digit)) / base) return false;
        result = result * base + static_cast<unsigned long>(digit);
    }
    *value = result;
    return true;
}

// The same, optionally negative, within the range of a 32-bit int.
inline bool ScenarioInteger(const char* text, long* value) {
    const bool negative = *text == '-';
    unsigned long magnitude = 0;
    if (!ScenarioUnsigned(negative ? text + 1 : text, &magnitude)) return false;
    if (magnitude > (negative ? 0x80000000UL : 0x7fffffffUL)) return false;
    *value = negative ? -static_cast<long>(magnitude - 1) - 1 : static_cast<long>(magnitude);
    return true;
}

// The words nan, -nan, inf and -inf, with the same bits on every build:
// the host's runtime's strtod reads none of them and glibc's reads them
// all.  nan is the quiet NaN with the sign bit clear, -nan with it set.
inline bool ScenarioSpecialNumber(const char* text, double* value) {
    struct Special {
        const char* word;
        unsigned long high;  // the upper 32 bits; the lower are 0
    };
    const Special specials[] = {
        {"nan", 0x7ff80000UL},
        {"-nan", 0xfff80000UL},
        {"inf", 0x7ff00000UL},
        {"-inf", 0xfff00000UL},
    };
    for (const Special& special : specials) {
        if (!ScenarioSame(text, special.word)) continue;
        unsigned char bytes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = static_cast<unsigned char>((special.high >> (8 * i)) & 0xff);
        memcpy(value, bytes, 8);
        return true;
    }
    return false;
}

// A number as strtod reads it, or one of the words above.
inline bool ScenarioNumber(const char* text, double* value) {
    if (*text == '\0') return false;
    if (ScenarioSpecialNumber(text, value)) return true;
    char* end = nullptr;
    *value = strtod(text, &end);
    return end != text && *end == '\0';
}

// Reads count comma-separated numbers.
inline bool ScenarioNumbers(char* text, double* values, int count) {
    for (int i = 0; i < count; ++i) {
        char* end = text;
        while (*end != '\0' && *end != ',') ++end;
        const bool last = *end == '\0';
        if (last != (i == count - 1)) return false;
        *end = '\0';
        if (!ScenarioNumber(text, &values[i])) return false;
        text = end + 1;
    }
    return true;
}
