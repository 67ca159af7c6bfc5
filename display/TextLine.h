// The readout panel's one text buffer and the bounded writes into it.
#pragma once

#include "host/Gdi.h"

constexpr size_t kLineBufferSize = 64;

// A bounded printf-style print that always leaves the buffer terminated:
// msvcrt's _snprintf does not when the text fills it, so the last byte is
// set to NUL here on every build.
void FormatLine(char (&buffer)[kLineBufferSize], const char* format, double value);
void FormatLine(char (&buffer)[kLineBufferSize], const char* format, double value, char prefix);

// Draws the buffer with its string length, which is at most 63 bytes.
void DrawLine(HDC hDC, int x, int y, const char (&buffer)[kLineBufferSize]);
