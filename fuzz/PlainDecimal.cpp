#include "fuzz/PlainDecimal.h"

namespace fuzz {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsPlainDecimal(const char* text) {
    const char* p = text;
    while (IsSpace(*p)) ++p;
    if (*p == '+' || *p == '-') ++p;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return false;
    if (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N') return false;

    // Significant digits run from the first non-zero digit to the last.
    long digitsSeen = 0;
    long firstNonZero = -1;
    long lastNonZero = -1;
    bool pointSeen = false;
    for (;; ++p) {
        if (*p == '.' && !pointSeen) {
            pointSeen = true;
            continue;
        }
        if (!IsDigit(*p)) break;
        if (*p != '0') {
            if (firstNonZero < 0) firstNonZero = digitsSeen;
            lastNonZero = digitsSeen;
        }
        ++digitsSeen;
    }
    return firstNonZero < 0 || lastNonZero - firstNonZero + 1 <= 17;
}

}  // namespace fuzz
