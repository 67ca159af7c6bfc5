// A value scaled into three integer digits with a one-letter SI prefix.
#pragma once

#include "display/TextLine.h"

// format consumes a double and then a character, in that order.
void FormatWithPrefix(double value, char (&buffer)[kLineBufferSize], const char* format);
