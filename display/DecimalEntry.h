// Reading a typed number the same way on every build and in every locale.
#pragma once

// The leading decimal number of text: white space, sign, digits, a point,
// digits, an exponent; the rest is ignored.  Text that does not begin with
// a number reads as 0, and so does a null pointer.  Hexadecimal text and
// the words inf and nan are not numbers here (they read as their decimal
// prefix).  A number beyond the double range is infinite; the result is
// never NaN.  The result is the double nearest to the number, however
// many digits it has (ties to even).  Every build reads the same text as
// the same double.
double ReadDecimal(const char* text);
