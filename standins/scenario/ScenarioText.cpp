/*
 * Checks a text by its size rather than up to a terminator, so that a NUL inside it is found
 * instead of ending the check. Byte-order marks are tried first, because the scan would report
 * them as mere stray bytes. One pass then keeps line and column and stops at the first byte it
 * refuses, leaving the place and the reason in problem.
 */
#include "standins/scenario/ScenarioText.h"

#include "standins/common/CallText.h"

namespace {

// The size is tested before each read, so a text shorter than the mark does not match. The cast
// matters where char is signed: "\xef" would be negative there and never equal the byte 0xef.
bool Starts(const unsigned char* bytes, size_t size, const char* mark) {
    size_t i = 0;
    for (; mark[i] != '\0'; ++i)
        if (i >= size || bytes[i] != static_cast<unsigned char>(mark[i])) return false;
    return true;
}

bool Refuse(const char* name, unsigned long line, const char* what, char* problem,
            size_t problemSize) {
    CallTextFormat(problem, problemSize, "%s:%lu: %s", name, line, what);
    return false;
}

}  // namespace

bool ScenarioTextCheck(const char* text, size_t size, const char* name, char* problem,
                       size_t problemSize) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    // What an editor writes at the start of a file in another encoding is
    // named for what it is.
    if (Starts(bytes, size, "\xef\xbb\xbf"))
        return Refuse(name, 1,
                      "a UTF-8 byte-order mark (EF BB BF) starts the file: a scenario is ASCII "
                      "text, saved without one",
                      problem, problemSize);
    if (Starts(bytes, size, "\xff\xfe") || Starts(bytes, size, "\xfe\xff")) {
        char what[160];
        // The match above proves that both bytes exist.
        CallTextFormat(what, sizeof what,
                       "UTF-16 text (its byte-order mark %02X %02X): a scenario is ASCII text, "
                       "a byte a character",
                       static_cast<unsigned>(bytes[0]), static_cast<unsigned>(bytes[1]));
        return Refuse(name, 1, what, problem, problemSize);
    }
    unsigned long line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < size; ++i) {
        const unsigned char byte = bytes[i];
        if (byte == '\n') {
            ++line;
            lineStart = i + 1;
            continue;
        }
        if (byte == '\t' || (byte >= 0x20 && byte <= 0x7e)) continue;
        // A carriage return as the very last byte has no line feed after it and is refused.
        if (byte == '\r' && i + 1 < size && bytes[i + 1] == '\n') continue;
        // Counted in bytes from 1, a tab being one: a NUL after "ab" is at column 3.
        const unsigned long column = static_cast<unsigned long>(i - lineStart + 1);
        char what[192];
        if (byte == 0)
            CallTextFormat(what, sizeof what, "a NUL byte at column %lu: a scenario is ASCII text",
                           column);
        else if (byte == '\r')
            CallTextFormat(what, sizeof what,
                           "a carriage return at column %lu that ends no line: a scenario's lines "
                           "end in LF or CR LF",
                           column);
        else
            CallTextFormat(what, sizeof what,
                           "byte 0x%02x at column %lu: a scenario is ASCII text (a quoted TEXT "
                           "takes other bytes as \\xhh)",
                           static_cast<unsigned>(byte), column);
        return Refuse(name, line, what, problem, problemSize);
    }
    return true;
}
