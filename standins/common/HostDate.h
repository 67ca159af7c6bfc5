// The host's Date2Int: a build date in the compiler's __DATE__ form,
// "Mmm dd yyyy", as the six digits yymmdd ("Apr 25 2006" is 060425, the
// API level the released host logs for this module).  Any other text is 0:
// the module only ever passes its own fixed date.
#pragma once

#include "host/CRuntime.h"

inline int HostDateNumber(const char* date) {
    static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    if (date == nullptr || strlen(date) != 11 || date[3] != ' ' || date[6] != ' ') return 0;
    int month = 0;
    for (int m = 0; m < 12 && month == 0; ++m) {
        const char* name = kMonths + 3 * m;
        if (date[0] == name[0] && date[1] == name[1] && date[2] == name[2]) month = m + 1;
    }
    // The day may be padded with a blank, as __DATE__ pads it.
    const char dayTens = date[4] == ' ' ? '0' : date[4];
    const char* digits[] = {&dayTens, date + 5, date + 9, date + 10};
    int values[4];
    for (int i = 0; i < 4; ++i) {
        if (*digits[i] < '0' || *digits[i] > '9') return 0;
        values[i] = *digits[i] - '0';
    }
    const int day = values[0] * 10 + values[1];
    if (month == 0 || day < 1 || day > 31) return 0;
    return (values[2] * 10 + values[3]) * 10000 + month * 100 + day;
}
