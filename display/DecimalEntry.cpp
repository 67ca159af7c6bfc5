#include "display/DecimalEntry.h"

#include <stdint.h>

namespace {

// Powers of ten that a double holds exactly.
const double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr int kMaxMantissaDigits = 19;  // fits uint64_t
constexpr int kExponentClamp = 100000;  // far past any double, and no overflow

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

double Scale(double mantissa, int exponent) {
    while (exponent > kLargestExactPower) {
        mantissa *= kExactPowersOfTen[kLargestExactPower];
        exponent -= kLargestExactPower;
    }
    while (exponent < -kLargestExactPower) {
        mantissa /= kExactPowersOfTen[kLargestExactPower];
        exponent += kLargestExactPower;
    }
    return exponent >= 0 ? mantissa * kExactPowersOfTen[exponent]
                         : mantissa / kExactPowersOfTen[-exponent];
}

}  // namespace

double ReadDecimal(const char* text) {
    if (text == nullptr) return 0.0;
    const char* p = text;
    while (IsSpace(*p)) ++p;

    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');

    uint64_t mantissa = 0;
    int keptDigits = 0;   // significant digits held in mantissa
    int exponent = 0;     // decimal exponent of mantissa's last digit
    bool sawDigit = false;

    for (; IsDigit(*p); ++p) {
        sawDigit = true;
        if (mantissa == 0 && *p == '0') continue;
        if (keptDigits < kMaxMantissaDigits) {
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
            ++keptDigits;
        } else if (exponent < kExponentClamp) {
            ++exponent;  // a dropped integer digit still counts for magnitude
        }
    }
    if (*p == '.') {
        ++p;
        for (; IsDigit(*p); ++p) {
            sawDigit = true;
            if (keptDigits >= kMaxMantissaDigits) continue;
            if (exponent > -kExponentClamp) --exponent;
            if (mantissa == 0 && *p == '0') continue;
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
            ++keptDigits;
        }
    }
    if (!sawDigit) return 0.0;

    // An exponent counts only with at least one digit ("1e" reads as 1).
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (*q == '+' || *q == '-') negativeExponent = (*q++ == '-');
        if (IsDigit(*q)) {
            int written = 0;
            for (; IsDigit(*q); ++q)
                if (written < kExponentClamp) written = written * 10 + (*q - '0');
            exponent += negativeExponent ? -written : written;
        }
    }

    double magnitude = 0.0;
    if (mantissa != 0) {
        const int leadingPower = exponent + keptDigits;  // value is below 10^leadingPower
        if (leadingPower > 310) {
            magnitude = __builtin_huge_val();
        } else if (leadingPower >= -330) {
            magnitude = Scale(static_cast<double>(mantissa), exponent);
        }
    }
    return negative ? -magnitude : magnitude;
}
