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

// The powers of 1000 below 1 and the doubles on either side of each,
// worked out from the scaling rule in Python's doubles: whether a product
// lands on 1, just above it or just below decides the prefix.  0.001 is
// 1.00mm, not 1000.00µm; the double below it is 1000.00µm.
INSTANTIATE_TEST_SUITE_P(
    PowersOfAThousandBelowOne, FormatWithPrefixTable,
    ::testing::Values(
        PrefixCase{std::nextafter(1e-3, 0.0), kAltitude, 999.9999999999998, '\xb5',
                   "Altitude: 1000.00\xb5m"},
        PrefixCase{1e-3, kAltitude, 1.0, 'm', "Altitude: 1.00mm"},
        PrefixCase{std::nextafter(1e-3, 1.0), kAltitude, 1.0000000000000002, 'm',
                   "Altitude: 1.00mm"},
        PrefixCase{std::nextafter(1e-6, 0.0), kAltitude, 999.9999999999998, 'n',
                   "Altitude: 1000.00nm"},
        PrefixCase{1e-6, kAltitude, 1.0, '\xb5', "Altitude: 1.00\xb5m"},
        PrefixCase{std::nextafter(1e-6, 1.0), kAltitude, 1.0000000000000002, '\xb5',
                   "Altitude: 1.00\xb5m"},
        PrefixCase{std::nextafter(1e-9, 0.0), kAltitude, 1.0, 'n', "Altitude: 1.00nm"},
        PrefixCase{1e-9, kAltitude, 1.0000000000000002, 'n', "Altitude: 1.00nm"},
        PrefixCase{std::nextafter(1e-9, 1.0), kAltitude, 1.0000000000000002, 'n',
                   "Altitude: 1.00nm"},
        PrefixCase{std::nextafter(1e-12, 0.0), kAltitude, 1.0, 'p', "Altitude: 1.00pm"},
        PrefixCase{1e-12, kAltitude, 1.0000000000000002, 'p', "Altitude: 1.00pm"},
        PrefixCase{std::nextafter(1e-12, 1.0), kAltitude, 1.0000000000000002, 'p',
                   "Altitude: 1.00pm"},
        PrefixCase{std::nextafter(1e-15, 0.0), kAltitude, 1.0000000000000002, 'f',
                   "Altitude: 1.00fm"},
        PrefixCase{1e-15, kAltitude, 1.0000000000000002, 'f', "Altitude: 1.00fm"},
        PrefixCase{std::nextafter(1e-15, 1.0), kAltitude, 1.0000000000000002, 'f',
                   "Altitude: 1.00fm"},
        PrefixCase{std::nextafter(1e-18, 0.0), kAltitude, 1.0000000000000002, 'a',
                   "Altitude: 1.00am"},
        PrefixCase{1e-18, kAltitude, 1.0000000000000002, 'a', "Altitude: 1.00am"},
        PrefixCase{std::nextafter(1e-18, 1.0), kAltitude, 1.0000000000000002, 'a',
                   "Altitude: 1.00am"},
        PrefixCase{std::nextafter(1e-21, 0.0), kAltitude, 1.0, 'z', "Altitude: 1.00zm"},
        PrefixCase{1e-21, kAltitude, 1.0000000000000002, 'z', "Altitude: 1.00zm"},
        PrefixCase{std::nextafter(1e-21, 1.0), kAltitude, 1.0000000000000002, 'z',
                   "Altitude: 1.00zm"},
        // 1e-24 itself is in the table above: not scaled.
        PrefixCase{std::nextafter(1e-24, 0.0), kAltitude, 9.999999999999997e-25, ' ',
                   "Altitude: 0.00 m"},
        PrefixCase{std::nextafter(1e-24, 1.0), kAltitude, 1.0000000000000002, 'y',
                   "Altitude: 1.00ym"},
        // And below zero, with the sign kept.
        PrefixCase{-1e-3, kSpeed, -1.0, 'm', "V. Speed: -1.00mm/s"},
        PrefixCase{std::nextafter(-1e-3, 0.0), kSpeed, -999.9999999999998, '\xb5',
                   "V. Speed: -1000.00\xb5m/s"}));

}  // namespace
