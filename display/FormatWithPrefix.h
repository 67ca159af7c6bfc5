// A value scaled into three integer digits with a one-letter SI prefix.
#pragma once

#include "display/TextLine.h"

struct PrefixedValue {
    double value;  // the value divided or multiplied by 1000 per step
    char prefix;   // ' ' for none, 'k', 'M', ... or 'm', 0xB5 (micro), ...
};

// Magnitudes of 1e24 and more show as +-999.999 Y; 1e-24 and less, zero
// included, unscaled with no prefix.  The value keeps its sign.
PrefixedValue ScaleToPrefix(double value);

// format consumes a double and then a character, in that order.
void FormatWithPrefix(double value, char (&buffer)[kLineBufferSize], const char* format);
