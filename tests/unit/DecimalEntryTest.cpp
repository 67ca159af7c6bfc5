#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "display/DecimalEntry.h"

namespace {

struct DecimalRow {
    const char* name;
    std::string text;
    double value;
};
// Long runs print as their ends and their length.
void PrintTo(const DecimalRow& row, std::ostream* os) {
    if (row.text.size() <= 80)
        *os << '"' << row.text << '"';
    else
        *os << '"' << row.text.substr(0, 30) << "..." << row.text.substr(row.text.size() - 30)
            << "\" (" << row.text.size() << " bytes)";
}

class ReadDecimalTable : public ::testing::TestWithParam<DecimalRow> {};

// Exact comparison that also tells -0 from +0.
TEST_P(ReadDecimalTable, ReadsTheNearestDouble) {
    const DecimalRow& row = GetParam();
    const double read = ReadDecimal(row.text.c_str());
    char got[40], want[40];
    std::snprintf(got, sizeof got, "%.17g", read);
    std::snprintf(want, sizeof want, "%.17g", row.value);
    EXPECT_EQ(read, row.value) << got << " instead of " << want;
    EXPECT_EQ(std::signbit(read), std::signbit(row.value));
}

INSTANTIATE_TEST_SUITE_P(
    Decimals, ReadDecimalTable,
    ::testing::Values(
        DecimalRow{"tenth", "0.1", 0.1}, DecimalRow{"three_places", "123.456", 123.456},
        DecimalRow{"largest_shown_bearing", "359.99", 359.99},
        DecimalRow{"seventeen_digits_below_360", "359.99999999999997", 359.99999999999994},
        DecimalRow{"seventeen_digits_above_45", "45.000000000000007", 45.000000000000007},
        DecimalRow{"sixteen_digits", "9.180718755432031", 0x1.25c872b30b573p+3},
        DecimalRow{"sixteen_digits_large", "936.0434469876295", 0x1.d4058fabbf7d4p+9},
        DecimalRow{"seventeen_digits", "7.8463999139432254", 0x1.f62b6a8b6e4bap+2},
        DecimalRow{"seventeen_digits_below_one", "0.40859683669175809", 0x1.a267358b5c515p-2},
        DecimalRow{"nineteen_digits", "262.8747921344227939", 0x1.06dff2609824ep+8},
        // Past the nineteenth digit, a digit can still tip the number over
        // a halfway point between two doubles.
        DecimalRow{"just_above_halfway_after_the_nineteenth_digit",
                   "300.00000000000002842170943040400743484497070312500001", 0x1.2c00000000001p+8},
        DecimalRow{"odd_integer_tipped_by_a_late_fraction_digit", "9007199254740993.00001",
                   9007199254740994.0},
        DecimalRow{"exactly_halfway_in_fifty_digits_ties_to_even",
                   "300.000000000000028421709430404007434844970703125", 300.0},
        DecimalRow{"sum_of_tenths", "0.30000000000000004", 0.30000000000000004},
        // Past 2^53 the ties go to the even neighbour.
        DecimalRow{"tie_down_to_even", "9007199254740993", 9007199254740992.0},
        DecimalRow{"tie_up_to_even", "9007199254740995", 9007199254740996.0},
        DecimalRow{"thirty_digits", "123456789012345678901234567890", 0x1.8ee90ff6c373ep+96},
        DecimalRow{"many_digits_to_360", "359.999999999999999999", 360.0},
        DecimalRow{"leading_fraction_zeros", "0.000000000000000000000000000001", 1e-30},
        DecimalRow{"exact_power_up", "1e22", 1e22}, DecimalRow{"inexact_power_up", "1e23", 1e23},
        DecimalRow{"exact_power_down", "1e-22", 1e-22},
        DecimalRow{"largest_double", "1.7976931348623157e308", DBL_MAX},
        DecimalRow{"rounds_down_to_largest", "1.7976931348623158e308", DBL_MAX},
        DecimalRow{"rounds_up_past_largest", "1.7976931348623159e308", HUGE_VAL},
        DecimalRow{"smallest_normal", "2.2250738585072014e-308", DBL_MIN},
        DecimalRow{"largest_subnormal", "2.2250738585072009e-308", 0x0.fffffffffffffp-1022},
        DecimalRow{"between_subnormal_and_normal", "2.2250738585072012e-308", DBL_MIN},
        DecimalRow{"smallest_subnormal", "4.9e-324", 0x0.0000000000001p-1022},
        DecimalRow{"just_above_half_smallest", "2.4703282292062328e-324", 0x0.0000000000001p-1022},
        DecimalRow{"just_below_half_smallest", "2.4703282292062327e-324", 0.0},
        DecimalRow{"far_below_range", "1e-400", 0.0},
        DecimalRow{"far_above_range", "1e400", HUGE_VAL},
        DecimalRow{"four_hundred_digits", std::string(400, '9'), HUGE_VAL},
        DecimalRow{"four_hundred_fraction_zeros", "0." + std::string(400, '0') + "1", 0.0},
        DecimalRow{"digits_beyond_the_exponent", "0." + std::string(300, '0') + "1e300", 1e-1},
        DecimalRow{"huge_exponent", "1e999999999999", HUGE_VAL},
        DecimalRow{"huge_negative_exponent", "1e-999999999999", 0.0},
        DecimalRow{"zero_with_huge_exponent", "0e999999999999", 0.0},
        // Exponents longer than 64 bits hold: read digit by digit in 64-bit
        // arithmetic, 2^64 + 2, 2^64, 2^64 - 1, 2^63 and 2^128 + 2 would wrap
        // to 2, 0, -1, the most negative value and 2.
        DecimalRow{"exponent_two_to_the_64_plus_2", "1e18446744073709551618", HUGE_VAL},
        DecimalRow{"negative_exponent_two_to_the_64", "90e-18446744073709551616", 0.0},
        DecimalRow{"exponent_two_to_the_64_minus_1", "1e18446744073709551615", HUGE_VAL},
        DecimalRow{"negative_exponent_two_to_the_64_minus_1", "1e-18446744073709551615", 0.0},
        DecimalRow{"exponent_two_to_the_63", "1e9223372036854775808", HUGE_VAL},
        DecimalRow{"negative_exponent_two_to_the_63", "1e-9223372036854775808", 0.0},
        DecimalRow{"exponent_two_to_the_128_plus_2", "1e340282366920938463463374607431768211458",
                   HUGE_VAL},
        // Many digits, small value: leading zeros do not make an exponent long.
        DecimalRow{"exponent_with_thirty_leading_zeros", "2.5e" + std::string(30, '0') + "2",
                   250.0},
        // Long runs of digits against an exponent of the same size: the
        // two must cancel exactly, however long either is.
        DecimalRow{"hundred_thousand_fraction_zeros_then_exponent",
                   "0." + std::string(100000, '0') + "1e100000", 0.1},
        DecimalRow{"hundred_thousand_digits_then_far_negative_exponent",
                   "1" + std::string(100000, '0') + "e-1000000", 0.0},
        DecimalRow{"hundred_thousand_digits_cancelled_by_exponent",
                   "1" + std::string(100019, '0') + "e-100019", 1.0},
        // More fraction zeros than a written exponent of 2 * 10^5 makes up
        // for: far below the range, so 0 and not infinity; the second
        // exponent mark ends the number.
        DecimalRow{"fraction_zeros_beyond_a_long_exponent_read_as_zero",
                   "." + std::string(261666, '0') + "3014e201224e26", 0.0},
        DecimalRow{"hundred_thousand_digits_scaled_into_range",
                   "1" + std::string(100000, '0') + "e-99700", 1e300},
        DecimalRow{"hundred_thousand_fraction_zeros_scaled_to_smallest",
                   "0." + std::string(100000, '0') + "49e99677", 0x0.0000000000001p-1022},
        // The grammar: what counts and where the number ends.
        DecimalRow{"minus_zero", "-0", -0.0},
        DecimalRow{"blanks_sign_exponent_tail", " \t+1.5e+2xyz", 150.0},
        DecimalRow{"negative_fraction", "-.5e-1", -0.05},
        DecimalRow{"point_only_fraction", ".5", 0.5}, DecimalRow{"trailing_point", "5.", 5.0},
        DecimalRow{"bare_exponent_mark", "1e", 1.0}, DecimalRow{"exponent_sign_only", "1e-", 1.0},
        DecimalRow{"exponent_then_letter", "2E3x", 2000.0}, DecimalRow{"lone_point", ".", 0.0},
        DecimalRow{"point_exponent", ".e1", 0.0}, DecimalRow{"double_sign", "+-1", 0.0},
        DecimalRow{"second_point_ends", "1.5.5", 1.5}, DecimalRow{"hexadecimal", "0x1A", 0.0},
        DecimalRow{"infinity_word", "-infinity", 0.0}, DecimalRow{"nan_word", "nan", 0.0},
        DecimalRow{"empty", "", 0.0}),
    [](const ::testing::TestParamInfo<DecimalRow>& info) { return info.param.name; });

TEST(ReadDecimal, NullTextReadsAsZero) { EXPECT_EQ(ReadDecimal(nullptr), 0.0); }

// glibc's strtod rounds every decimal correctly; on plain decimal text the
// two grammars agree, so they must give the same double.
std::string Digits(std::mt19937_64& random, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
    if (digits[0] == '0') digits[0] = static_cast<char>('1' + random() % 9);
    return digits;
}

TEST(ReadDecimal, BearingsOfUpToNineteenDigitsAreNearest) {
    std::mt19937_64 random(20060425);
    for (int count = 1; count <= 19; ++count) {
        int wrong = 0;
        std::string example;
        for (int i = 0; i < 3000; ++i) {
            const std::string digits = Digits(random, count);
            // 0 to 3 integer digits: values below 1000 with the point
            // anywhere.
            const int integerDigits = static_cast<int>(random() % 4);
            std::string text;
            if (integerDigits == 0)
                text = "0." + digits;
            else if (integerDigits >= count)
                text = digits;
            else
                text = digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
            if (ReadDecimal(text.c_str()) != std::strtod(text.c_str(), nullptr)) {
                if (wrong++ == 0) example = text;
            }
        }
        EXPECT_EQ(wrong, 0) << count << " significant digits, e.g. " << example;
    }
}

TEST(ReadDecimal, NumbersAcrossTheDoubleRangeAreNearest) {
    std::mt19937_64 random(1979);
    int wrong = 0;
    std::string example;
    for (int i = 0; i < 40000; ++i) {
        const int count = 1 + static_cast<int>(random() % 19);
        const std::string digits = Digits(random, count);
        const int exponent = static_cast<int>(random() % 660) - 340;
        const std::string text =
            digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
        if (ReadDecimal(text.c_str()) != std::strtod(text.c_str(), nullptr)) {
            if (wrong++ == 0) example = text;
        }
    }
    EXPECT_EQ(wrong, 0) << "e.g. " << example;
}

// Every digit counts: texts of up to 800 significant digits that lie on,
// just above or just below the halfway point between two doubles.
TEST(ReadDecimal, LongTextsAtHalfwayPointsAreNearest) {
    std::mt19937_64 random(2026);
    int wrong = 0;
    std::string example;
    auto check = [&](const std::string& text) {
        if (ReadDecimal(text.c_str()) != std::strtod(text.c_str(), nullptr)) {
            if (wrong++ == 0) example = text;
        }
    };
    for (int i = 0; i < 3000; ++i) {
        // A positive finite double anywhere in the range, subnormals too.
        uint64_t bits = random() % 0x7fefffffffffffffull;
        const double below = __builtin_bit_cast(double, bits);
        const double above = __builtin_bit_cast(double, bits + 1);
        // The halfway point has a finite decimal expansion; long double
        // holds it exactly, and glibc prints it exactly.
        const long double halfway = (static_cast<long double>(below) + above) / 2;
        char exact[1200];
        snprintf(exact, sizeof exact, "%.790Le", halfway);
        std::string text = exact;
        const size_t mark = text.find('e');
        const std::string digits = text.substr(0, mark);
        const std::string power = text.substr(mark);
        check(digits + power);                  // on it: ties to even
        check(digits + "0000001" + power);      // just above
        const size_t cut = 20 + random() % 60;  // cut short: at or below
        check(digits.substr(0, cut) + power);
    }
    EXPECT_EQ(wrong, 0) << "e.g. " << example;
}

}  // namespace
