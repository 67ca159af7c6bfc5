// The line the released host's InitLib writes to Orbiter.log for each
// module it loads: "Module ", the DLL's file name and a blank, padded with
// dots to 30 characters, then " [Build ", the module's build date as six
// digits ("******" when it gives none), ", API ", its GetModuleVersion as
// six digits, and "]".  For this module:
//   Module VantrelMFD.dll ........ [Build ******, API 060425]
#pragma once

#include "standins/common/CallText.h"

constexpr int kLogNameColumns = 30;
constexpr int kLogNoNumber = -1;

inline void HostLogSixDigits(char* out, size_t size, int number) {
    if (number == kLogNoNumber)
        CallTextCopy(out, size, "******");
    else
        CallTextFormat(out, size, "%06d", number);
}

inline void HostModuleLogLine(char* out, size_t size, const char* file, int buildDate,
                              int version) {
    CallTextFormat(out, size, "Module %s ", file);
    while (strlen(out) < static_cast<size_t>(kLogNameColumns) && strlen(out) + 1 < size)
        CallTextAppend(out, size, ".");
    char build[16], api[16], tail[48];
    HostLogSixDigits(build, sizeof build, buildDate);
    HostLogSixDigits(api, sizeof api, version);
    CallTextFormat(tail, sizeof tail, " [Build %s, API %s]", build, api);
    CallTextAppend(out, size, tail);
}
