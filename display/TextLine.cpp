/*
 * Formats one readout line into a fixed buffer and draws it from there; text beyond 63 characters
 * is cut.
 */
#include "display/TextLine.h"

#include "host/CRuntime.h"

void FormatLine(char (&buffer)[kLineBufferSize], const char* format, double value) {
    VANTREL_SNPRINTF(buffer, kLineBufferSize, format, value);
    buffer[kLineBufferSize - 1] = '\0';
}

// Without the unsigned step, the micro sign 0xB5 would become a negative int where char is signed.
void FormatLine(char (&buffer)[kLineBufferSize], const char* format, double value, char prefix) {
    // A char passes through the variable arguments as an int.
    VANTREL_SNPRINTF(buffer, kLineBufferSize, format, value,
                     static_cast<int>(static_cast<unsigned char>(prefix)));
    buffer[kLineBufferSize - 1] = '\0';
}

void DrawLine(HDC hDC, int x, int y, const char (&buffer)[kLineBufferSize]) {
    TextOutA(hDC, x, y, buffer, static_cast<int>(strlen(buffer)));
}
