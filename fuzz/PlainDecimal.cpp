/*
 * Sorts a text by its first few characters, without parsing the number.
 */
#include "fuzz/PlainDecimal.h"

namespace fuzz {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool IsPlainDecimal(const char* text) {
    const char* p = text;
    while (IsSpace(*p)) ++p;
    if (*p == '+' || *p == '-') ++p;
    // p[1] is read only after a '0', so never past the NUL.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return false;
    return !(*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
}

}  // namespace fuzz
