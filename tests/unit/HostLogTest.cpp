// The released host's log line for a loaded module, and the Date2Int it
// shows the module's version through.
#include <gtest/gtest.h>

#include <string>

#include "standins/common/HostDate.h"
#include "standins/common/HostLog.h"

namespace {

struct DateRow {
    const char* date;
    int number;
};

TEST(HostDate, TheBuildDateAsSixDigits) {
    // The number is year % 100, month and day, two digits each: 2006, April, 25 gives 60425, the
    // leading zero being lost in an int. A one-digit day is padded with a blank, as in __DATE__. A
    // two-digit year, an unknown month or day 00 gives 0.
    const DateRow rows[] = {
        {"Apr 25 2006", 60425},  // the module's date: "API 060425" in the log
        {"Dec  1 2025", 251201}, {"Jan 31 1999", 990131}, {"Apr 25 06", 0}, {"Foo 25 2006", 0},
        {"Apr 2x 2006", 0},      {"Apr 00 2006", 0},      {"", 0},
    };
    for (const DateRow& row : rows) EXPECT_EQ(HostDateNumber(row.date), row.number) << row.date;
}

struct LogRow {
    const char* file;
    int build;
    int version;
    const char* line;
};

TEST(HostLog, ModuleLinePadsTheNameWithDotsToThirtyColumns) {
    // "Module ", the name and a blank take 22 columns for VantrelMFD.dll, so 8 dots fill up to 30.
    // A name that reaches column 30 gets no dots and is not cut, leaving two blanks before the
    // bracket. Numbers are zero-padded to six digits.
    const LogRow rows[] = {
        {"VantrelMFD.dll", kLogNoNumber, 60425,
         "Module VantrelMFD.dll ........ [Build ******, API 060425]"},
        {"A.dll", 160828, 160828, "Module A.dll ................. [Build 160828, API 160828]"},
        {"AVeryLongModuleName.dll", kLogNoNumber, kLogNoNumber,
         "Module AVeryLongModuleName.dll  [Build ******, API ******]"},
        {"AnEvenLongerModuleName.dll", kLogNoNumber, 7,
         "Module AnEvenLongerModuleName.dll  [Build ******, API 000007]"},
    };
    for (const LogRow& row : rows) {
        char line[128];
        HostModuleLogLine(line, sizeof line, row.file, row.build, row.version);
        EXPECT_EQ(std::string(line), row.line);
    }
}

}  // namespace
