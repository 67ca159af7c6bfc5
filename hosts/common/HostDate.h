// The number both test hosts give for Date2Int's text.  Any fixed function of
// the text serves, since the module only keeps it, but the recording host and
// the stand-in must agree so that their transcripts compare.  Unsigned, so
// that it wraps instead of overflowing.
#pragma once

inline int HostDateNumber(const char* date) {
    unsigned value = 0;
    for (const char* p = date; *p != '\0'; ++p)
        value = value * 31u + static_cast<unsigned char>(*p);
    return static_cast<int>(value);
}
