/*
 * Two tables of edge cases pin how doubles become pixels and how pixels are added at the limits of
 * int. Both operations have to stop at INT_MAX or INT_MIN, where a plain cast or a plain signed
 * addition would be undefined behaviour, and a NaN has to come out as 0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "display/Pixel.h"

namespace {

struct PixelRow {
    double value;
    int pixel;
};

TEST(ToPixel, TruncatesTowardZeroAndSaturates) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The rows next to the limits tell truncation from saturation: 2147483647.9 truncates to
    // INT_MAX, while 2147483648.0 is already one past it and is held there.
    const PixelRow rows[] = {
        {5.2, 5},
        {-5.2, -5},
        {-3.7, -3},
        {118.99999999999999, 118},
        {119.0, 119},
        {0.9999999999999999, 0},
        {-0.9999999999999999, 0},
        {0.0, 0},
        {-0.0, 0},
        {4.9406564584124654e-324, 0},
        {2147483647.0, INT_MAX},
        {2147483647.9, INT_MAX},
        {2147483648.0, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483648.9, INT_MIN},
        {-2147483649.0, INT_MIN},
        {1e300, INT_MAX},
        {-1e300, INT_MIN},
        {inf, INT_MAX},
        {-inf, INT_MIN},
        {nan, 0},
        {-nan, 0},
    };
    for (const PixelRow& row : rows) {
        // Through a volatile, so the run-time conversion is what is tested.
        volatile double value = row.value;
        EXPECT_EQ(ToPixel(value), row.pixel) << row.value;
    }
}

TEST(PixelSum, AddsAndSaturates) {
    struct Row {
        int a, b, sum;
    };
    // Opposite limits cancel, so INT_MAX + INT_MIN is exactly -1 and must not saturate.
    const Row rows[] = {
        {125, -5, 120},
        {-3, -4, -7},
        {0, 0, 0},
        {INT_MAX, 0, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN},
        {INT_MAX, INT_MIN, -1},
        {INT_MIN, 1, INT_MIN + 1},
    };
    for (const Row& row : rows) {
        // Volatile operands keep the sum from being worked out at compile time.
        volatile int a = row.a;
        volatile int b = row.b;
        EXPECT_EQ(PixelSum(a, b), row.sum) << row.a << " + " << row.b;
        EXPECT_EQ(PixelSum(b, a), row.sum) << row.b << " + " << row.a;
    }
}

}  // namespace
