// Pixels of the display's device context, and the one conversion from a
// computed coordinate to a pixel.
#pragma once

// Origin top left, y downward.
struct ScreenPoint {
    int x;
    int y;
};

// Truncation toward zero for every value that fits an int (-5.2 gives -5,
// a hair below 119 gives 118).  Values the conversion cannot represent
// would be undefined behaviour in C++, so they get a fixed answer instead:
// NaN gives 0, values at or beyond the int range saturate to INT_MAX or
// INT_MIN (far off the display either way, so the device context clips
// them as it would the true point).
constexpr int ToPixel(double value) {
    if (value != value) return 0;
    if (value >= 2147483648.0) return 2147483647;
    if (value <= -2147483649.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

// The sum of two pixel coordinates, saturated like ToPixel instead of
// overflowing.
constexpr int PixelSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > 2147483647LL) return 2147483647;
    if (sum < -2147483648LL) return -2147483647 - 1;
    return static_cast<int>(sum);
}
