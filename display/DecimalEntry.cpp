#include "display/DecimalEntry.h"

#include <stdint.h>

namespace {

// Powers of ten that a double holds exactly.
const double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr int kMaxMantissaDigits = 19;  // fits uint64_t
// Decimal exponents of the leading digit past which every number is
// infinite, or zero, in double.
constexpr int64_t kHighestLeadingPower = 310;
constexpr int64_t kLowestLeadingPower = -330;
// How far a written exponent must reach past the digits' own exponent to
// take any number out of the double range; reading it stops there.
constexpr int64_t kExponentReach = kMaxMantissaDigits - kLowestLeadingPower + 1;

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

// A halfway point between two doubles has at most 767 significant decimal
// digits, so the number's first kCompareDigits significant digits, and
// whether any digit after them is non-zero, decide every comparison with
// one exactly.
constexpr int kCompareDigits = 800;

// An unsigned integer of kLimbs 32-bit limbs, least significant first:
// room for the largest value compared below, 800 digits shifted left by
// 1075 bits, or a 54-bit halfway point times 10^1130 (about 3810 bits).
// Carries past the top are dropped, never written.
constexpr int kLimbs = 128;
struct BigInteger {
    uint32_t limb[kLimbs];
};

void SetBig(BigInteger& big, uint64_t value) {
    for (uint32_t& limb : big.limb) limb = 0;
    big.limb[0] = static_cast<uint32_t>(value);
    big.limb[1] = static_cast<uint32_t>(value >> 32);
}

// big = big * factor + addend
void MultiplyAddBig(BigInteger& big, uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t& limb : big.limb) {
        const uint64_t product = static_cast<uint64_t>(limb) * factor + carry;
        limb = static_cast<uint32_t>(product);
        carry = product >> 32;
    }
}

void MultiplyBig(BigInteger& big, uint32_t factor) { MultiplyAddBig(big, factor, 0); }

void MultiplyBigByPowerOfTen(BigInteger& big, int power) {
    for (; power >= 9; power -= 9) MultiplyBig(big, 1000000000u);
    uint32_t rest = 1;
    for (; power > 0; --power) rest *= 10;
    MultiplyBig(big, rest);
}

void ShiftBigLeft(BigInteger& big, int bits) {
    const int limbs = bits / 32;
    const int rest = bits % 32;
    for (int i = kLimbs - 1; i >= 0; --i) {
        const int from = i - limbs;
        uint32_t value = 0;
        if (from >= 0) {
            value = big.limb[from] << rest;
            if (rest != 0 && from >= 1) value |= big.limb[from - 1] >> (32 - rest);
        }
        big.limb[i] = value;
    }
}

int CompareBig(const BigInteger& a, const BigInteger& b) {
    for (int i = kLimbs - 1; i >= 0; --i)
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
}

constexpr uint64_t kInfinityBits = 0x7ff0000000000000ull;

// The number's significant digits as an integer: digits * 10^exponent,
// plus something smaller than 10^exponent when a later digit is non-zero.
struct ExactDecimal {
    BigInteger digits;
    int exponent;
    bool moreNonZero;
};

// Reads the significant digits of the number that text begins with (its
// digits and at most one point; text starts after the sign), whose value
// lies below 10^leadingPower and is not zero.
void ReadExactDecimal(const char* text, int leadingPower, ExactDecimal& out) {
    SetBig(out.digits, 0);
    out.moreNonZero = false;
    int count = 0;
    uint32_t chunk = 0;
    uint32_t chunkScale = 1;
    bool sawPoint = false;
    for (const char* p = text;; ++p) {
        if (*p == '.' && !sawPoint) {
            sawPoint = true;
            continue;
        }
        if (!IsDigit(*p)) break;
        if (count == 0 && *p == '0') continue;  // leading zeros
        if (count == kCompareDigits) {
            if (*p != '0') out.moreNonZero = true;
            continue;
        }
        chunk = chunk * 10 + static_cast<uint32_t>(*p - '0');
        chunkScale *= 10;
        ++count;
        if (chunkScale == 1000000000u) {
            MultiplyAddBig(out.digits, chunkScale, chunk);
            chunk = 0;
            chunkScale = 1;
        }
    }
    if (chunkScale != 1) MultiplyAddBig(out.digits, chunkScale, chunk);
    out.exponent = leadingPower - count;
}

// The sign of the number minus the point halfway between the finite
// non-negative double with these bits and the next double up, compared
// exactly.
int CompareWithUpperHalfway(const ExactDecimal& number, uint64_t bits) {
    const int biasedExponent = static_cast<int>(bits >> 52);
    uint64_t significand = bits & ((1ull << 52) - 1);
    int binaryExponent = -1074;
    if (biasedExponent != 0) {
        significand |= 1ull << 52;
        binaryExponent = biasedExponent - 1075;
    }
    // halfway = (2 * significand + 1) * 2^(binaryExponent - 1)
    // Limb by limb: a whole-struct copy would become a call to memcpy,
    // which the module does not import.
    BigInteger decimal;
    for (int i = 0; i < kLimbs; ++i) decimal.limb[i] = number.digits.limb[i];
    BigInteger halfway;
    SetBig(halfway, 2 * significand + 1);
    if (number.exponent >= 0)
        MultiplyBigByPowerOfTen(decimal, number.exponent);
    else
        MultiplyBigByPowerOfTen(halfway, -number.exponent);
    const int shift = binaryExponent - 1;
    if (shift >= 0)
        ShiftBigLeft(halfway, shift);
    else
        ShiftBigLeft(decimal, -shift);
    const int sign = CompareBig(decimal, halfway);
    // Equal in the digits compared: a non-zero digit beyond them puts the
    // number above.  (Unequal, the halfway point has no digit that far
    // down, so the digits beyond cannot bridge the gap.)
    return sign == 0 && number.moreNonZero ? 1 : sign;
}

// The double nearest to the number, ties to even, found by stepping from
// an estimate that is off by a few units in the last place: Scale makes at
// most 17 roundings of half a unit each, and the entries seen take at most
// six steps.  The bound keeps a comparison that never settles from
// stepping forever; the bits reached then are the answer.
constexpr int kNearestSteps = 64;

double NearestDouble(const ExactDecimal& number, double estimate) {
    uint64_t bits = __builtin_bit_cast(uint64_t, estimate);
    if (bits >= kInfinityBits) bits = kInfinityBits - 1;
    for (int step = 0; step < kNearestSteps; ++step) {
        const int aboveUpper = CompareWithUpperHalfway(number, bits);
        if (aboveUpper > 0 || (aboveUpper == 0 && (bits & 1) != 0)) {
            ++bits;  // past the largest finite double this is infinity
            if (bits == kInfinityBits) break;
            continue;
        }
        if (bits == 0) break;
        const int aboveLower = CompareWithUpperHalfway(number, bits - 1);
        if (aboveLower < 0 || (aboveLower == 0 && (bits & 1) != 0)) {
            --bits;
            continue;
        }
        break;
    }
    return __builtin_bit_cast(double, bits);
}

}  // namespace

double ReadDecimal(const char* text) {
    if (text == nullptr) return 0.0;
    const char* p = text;
    while (IsSpace(*p)) ++p;

    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    const char* const digits = p;

    uint64_t mantissa = 0;
    int keptDigits = 0;  // significant digits held in mantissa
    // Decimal exponent of mantissa's last digit.  Each digit read moves it
    // by at most one, so it is bounded by the length of the text and needs
    // no clamp: a clamp here could cancel against the written exponent.
    int64_t exponent = 0;
    bool sawDigit = false;

    for (; IsDigit(*p); ++p) {
        sawDigit = true;
        if (mantissa == 0 && *p == '0') continue;
        if (keptDigits < kMaxMantissaDigits) {
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
            ++keptDigits;
        } else {
            ++exponent;  // a dropped integer digit still counts for magnitude
        }
    }
    if (*p == '.') {
        ++p;
        for (; IsDigit(*p); ++p) {
            sawDigit = true;
            if (keptDigits >= kMaxMantissaDigits) continue;
            --exponent;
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
            // Once the written exponent outweighs the digits' own exponent
            // by kExponentReach, the number is out of range whichever its
            // sign; growing it further changes nothing, so it saturates
            // there and the sum below cannot overflow.
            const int64_t digitsPower = exponent < 0 ? -exponent : exponent;
            const int64_t saturation = digitsPower + kExponentReach;
            int64_t written = 0;
            for (; IsDigit(*q); ++q) {
                written = written * 10 + (*q - '0');
                if (written > saturation) written = saturation;
            }
            exponent += negativeExponent ? -written : written;
        }
    }

    double magnitude = 0.0;
    if (mantissa != 0) {
        const int64_t leadingPower = exponent + keptDigits;  // value is below 10^leadingPower
        if (leadingPower > kHighestLeadingPower) {
            magnitude = __builtin_huge_val();
        } else if (leadingPower >= kLowestLeadingPower) {
            // Here the exponents lie within a few hundred of zero.  The
            // first 19 digits give the estimate; all of them decide.
            const int power = static_cast<int>(exponent);
            ExactDecimal number;
            ReadExactDecimal(digits, static_cast<int>(leadingPower), number);
            magnitude = NearestDouble(number, Scale(static_cast<double>(mantissa), power));
        }
    }
    return negative ? -magnitude : magnitude;
}
