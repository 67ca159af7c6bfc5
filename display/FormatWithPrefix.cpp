/*
 * Scales a value by steps of 1000 and prints it with the prefix letter that the number of steps
 * selects.
 */
#include "display/FormatWithPrefix.h"

namespace {

// Index n stands for a factor of 1000^n (large) or 1000^-n (small).
const char kLargePrefixes[] = " kMGTPEZY";
const char kSmallPrefixes[] = " m\xb5npfazy";
constexpr int kLastPrefix = 8;

constexpr double kSmallestScaled = 1e-24;
constexpr double kYottaCap = 999.999;

double Magnitude(double value) { return value < 0.0 ? -value : value; }

}  // namespace

PrefixedValue ScaleToPrefix(double value) {
    const double a = Magnitude(value);
    int n = 0;
    char prefix = ' ';

    // The negated test also catches NaN, which comes back unscaled with a blank prefix.
    if (!(a > kSmallestScaled)) {
        prefix = ' ';
    } else if (!(a > 1.0)) {
        if (a != 1.0) {
            // 0.005 takes one step to 5.0 and gets 'm'.
            while (n != kLastPrefix) {
                value *= 1000.0;
                ++n;
                if (Magnitude(value) >= 1.0) break;
            }
        }
        prefix = kSmallPrefixes[n];
    } else if (a < 1000.0) {
        prefix = kLargePrefixes[0];
    } else {
        // 1500000 takes two steps to 1.5 and gets 'M'.
        while (n != kLastPrefix) {
            value /= 1000.0;
            ++n;
            if (Magnitude(value) < 1000.0) break;
        }
        // Eight steps used means a magnitude of about 1e24 or more, infinity included, so the
        // value is capped.
        if (n == kLastPrefix) {
            value = value > 0.0 ? kYottaCap : -kYottaCap;
            prefix = 'Y';
        } else {
            prefix = kLargePrefixes[n];
        }
    }
    return {value, prefix};
}

void FormatWithPrefix(double value, char (&buffer)[kLineBufferSize], const char* format) {
    const PrefixedValue scaled = ScaleToPrefix(value);
    FormatLine(buffer, format, scaled.value, scaled.prefix);
}
