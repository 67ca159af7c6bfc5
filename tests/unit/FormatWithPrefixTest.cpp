#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "display/FormatWithPrefix.h"

namespace {

constexpr const char* kAltitude = "Altitude: %.2lf%cm";
constexpr const char* kSpeed = "V. Speed: %.2lf%cm/s";

struct PrefixCase {
    double value;
    const char* format;
    double printedValue;  // the scaled double, bit for bit
    char prefix;
    const char* line;
};

// Failures name the row by its value and format.
void PrintTo(const PrefixCase& row, std::ostream* out) {
    *out << row.value << " with \"" << row.format << "\"";
}

class FormatWithPrefixTable : public ::testing::TestWithParam<PrefixCase> {};

// The format sees the scaled value and the prefix; printing them at full
// precision shows both exactly.
TEST_P(FormatWithPrefixTable, ScalesToThePrintedValueAndPrefix) {
    const PrefixCase& row = GetParam();
    char buffer[kLineBufferSize];
    FormatWithPrefix(row.value, buffer, "%.17g|%c");
    char* bar = nullptr;
    EXPECT_EQ(std::strtod(buffer, &bar), row.printedValue) << buffer;
    ASSERT_EQ(*bar, '|') << buffer;
    EXPECT_EQ(bar[1], row.prefix) << buffer;
    EXPECT_EQ(bar[2], '\0') << buffer;
}

TEST_P(FormatWithPrefixTable, WritesTheLine) {
    const PrefixCase& row = GetParam();
    char buffer[kLineBufferSize];
    FormatWithPrefix(row.value, buffer, row.format);
    EXPECT_EQ(std::string(buffer), row.line);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatWithPrefixTable,
    ::testing::Values(PrefixCase{0, kAltitude, 0, ' ', "Altitude: 0.00 m"},
                      PrefixCase{1e-25, kAltitude, 1e-25, ' ', "Altitude: 0.00 m"},
                      // Exactly the smallest scaled magnitude is not scaled.
                      PrefixCase{1e-24, kAltitude, 1e-24, ' ', "Altitude: 0.00 m"},
                      PrefixCase{2e-24, kAltitude, 2.0000000000000004, 'y', "Altitude: 2.00ym"},
                      PrefixCase{3.5e-7, kAltitude, 350, 'n', "Altitude: 350.00nm"},
                      PrefixCase{0.0009999, kAltitude, 999.9, '\xb5', "Altitude: 999.90\xb5m"},
                      PrefixCase{0.5, kAltitude, 500, 'm', "Altitude: 500.00mm"},
                      PrefixCase{-0.25, kSpeed, -250, 'm', "V. Speed: -250.00mm/s"},
                      PrefixCase{1, kAltitude, 1, ' ', "Altitude: 1.00 m"},
                      PrefixCase{12.3, kSpeed, 12.3, ' ', "V. Speed: 12.30 m/s"},
                      PrefixCase{999.99, kAltitude, 999.99, ' ', "Altitude: 999.99 m"},
                      // Rounds up at two decimals, and keeps its prefix.
                      PrefixCase{999.999, kAltitude, 999.999, ' ', "Altitude: 1000.00 m"},
                      PrefixCase{1000, kAltitude, 1, 'k', "Altitude: 1.00km"},
                      PrefixCase{-2500, kSpeed, -2.5, 'k', "V. Speed: -2.50km/s"},
                      PrefixCase{123456, kAltitude, 123.456, 'k', "Altitude: 123.46km"},
                      PrefixCase{999999, kAltitude, 999.999, 'k', "Altitude: 1000.00km"},
                      PrefixCase{6.4e6, kAltitude, 6.4, 'M', "Altitude: 6.40Mm"},
                      PrefixCase{1.5e11, kAltitude, 150, 'G', "Altitude: 150.00Gm"},
                      PrefixCase{1e21, kAltitude, 1, 'Z', "Altitude: 1.00Zm"},
                      // From 1e24 on, the value is capped with the largest prefix.
                      PrefixCase{1e24, kAltitude, 999.999, 'Y', "Altitude: 1000.00Ym"},
                      PrefixCase{5e24, kAltitude, 999.999, 'Y', "Altitude: 1000.00Ym"},
                      PrefixCase{1e30, kAltitude, 999.999, 'Y', "Altitude: 1000.00Ym"},
                      PrefixCase{HUGE_VAL, kAltitude, 999.999, 'Y', "Altitude: 1000.00Ym"},
                      PrefixCase{-7e25, kSpeed, -999.999, 'Y', "V. Speed: -1000.00Ym/s"}));

}  // namespace
