// Reading a typed number the same way on every build and in every locale.
#pragma once

// The leading decimal number of text: white space, sign, digits, a point,
// digits, an exponent; the rest is ignored.  Text that does not begin with
// a number reads as 0, and so does a null pointer.  Hexadecimal text and
// the words inf and nan are not numbers here (they read as their decimal
// prefix).  A number beyond the double range is infinite; the result is
// never NaN.  Numbers of up to 15 significant digits with exponents up to
// 22 are correctly rounded; longer ones are within a few units in the last
// place, identically on every build.
double ReadDecimal(const char* text);
