// Which typed texts glibc's strtod must read exactly as the display does.
#pragma once

namespace fuzz {

// True when text, after white space and a sign, is not hexadecimal and not
// one of the words inf or nan (which glibc reads and the display does
// not).  However many digits the number has, both read the nearest
// double.  Whatever follows the number does not matter; text with no
// number at all counts too (both read 0).
bool IsPlainDecimal(const char* text);

}  // namespace fuzz
