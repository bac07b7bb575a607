// Arithmetic with a 64-bit significand. Each operation forms its result exactly, or with a
// sticky bit standing for what lies below, in a 128-bit integer, and rounds it once to 64
// bits. The 128-bit integer is a pair of 64-bit words, so every C++20 compiler builds it.

#include "numeric/extended.h"
#include "numeric/portable.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

/*** 128-bit magnitudes ***/

struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

constexpr std::uint64_t lowHalf = 0xFFFFFFFFu;

Wide multiplyWide(std::uint64_t left, std::uint64_t right) {
    std::uint64_t leftLow = left & lowHalf, leftHigh = left >> 32;
    std::uint64_t rightLow = right & lowHalf, rightHigh = right >> 32;
    std::uint64_t lowLow = leftLow * rightLow;
    std::uint64_t lowHigh = leftLow * rightHigh;
    std::uint64_t highLow = leftHigh * rightLow;
    std::uint64_t middle = (lowLow >> 32) + (lowHigh & lowHalf) + (highLow & lowHalf);
    return {leftHigh * rightHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & lowHalf)};
}

Wide addWide(Wide left, Wide right) {
    std::uint64_t low = left.low + right.low;
    return {left.high + right.high + (low < left.low ? 1 : 0), low};
}

Wide subtractWide(Wide left, Wide right) {
    return {left.high - right.high - (left.low < right.low ? 1 : 0), left.low - right.low};
}

bool isZero(Wide value) { return value.high == 0 && value.low == 0; }

// Shifts right by `count` bits; `sticky` is set if a one bit falls off.
Wide shiftRight(Wide value, int count, bool& sticky) {
    if (count <= 0) return value;
    if (count >= 128) {
        sticky = sticky || !isZero(value);
        return {};
    }
    if (count >= 64) {
        sticky = sticky || value.low != 0 || (count > 64 && (value.high << (128 - count)) != 0);
        return {0, value.high >> (count - 64)};
    }
    sticky = sticky || (value.low << (64 - count)) != 0;
    return {value.high >> count, (value.low >> count) | (value.high << (64 - count))};
}

int bitWidth(Wide value) {
    if (value.high != 0) return 64 + static_cast<int>(std::bit_width(value.high));
    return static_cast<int>(std::bit_width(value.low));
}

/*** Rounding ***/

// The number (magnitude + a fraction in (0, 1) if sticky) x 2^exponent, rounded to a 64-bit
// significand, ties to even. A sticky bit comes only with a magnitude wider than 64 bits, so
// the round bit is always among the magnitude's own bits.
Extended roundToExtended(bool negative, Wide magnitude, int exponent, bool sticky) {
    Extended result;
    result.negative = negative;
    int width = bitWidth(magnitude);
    if (width == 0) return result;
    if (width <= 64) {
        result.significand = magnitude.low << (64 - width);
        result.exponent = exponent - (64 - width);
        return result;
    }
    // Keep 65 bits: the significand and the round bit below it.
    Wide kept = shiftRight(magnitude, width - 65, sticky);
    bool roundBit = (kept.low & 1) != 0;
    std::uint64_t significand = (kept.low >> 1) | (kept.high << 63);
    exponent += width - 64;
    if (roundBit && (sticky || (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) {  // carried out of the top: 2^64 is 2^63 one binade up
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    result.significand = significand;
    result.exponent = exponent;
    return result;
}

Extended fromMagnitude(bool negative, std::uint64_t magnitude, int exponent) {
    return roundToExtended(negative, {0, magnitude}, exponent, false);
}

Extended signedZero(bool negative) {
    Extended zero;
    zero.negative = negative;
    return zero;
}

bool isZero(Extended value) { return value.significand == 0; }

// Adds two numbers of which the first has the larger magnitude.
Extended addOrdered(Extended larger, Extended smaller) {
    // The larger significand sits two bits below the top, leaving room for a carry; the
    // bits under it are guard bits for the smaller one's tail.
    Wide big{larger.significand >> 2, larger.significand << 62};
    bool sticky = false;
    long long gap = static_cast<long long>(larger.exponent) - smaller.exponent;
    Wide small = shiftRight({smaller.significand >> 2, smaller.significand << 62},
                            gap > 128 ? 128 : static_cast<int>(gap), sticky);
    int exponent = larger.exponent - 62;
    if (larger.negative == smaller.negative) {
        return roundToExtended(larger.negative, addWide(big, small), exponent, sticky);
    }
    // Taking a tail that fell off takes one more unit and leaves a fraction behind.
    Wide difference = subtractWide(big, small);
    if (sticky) difference = subtractWide(difference, {0, 1});
    if (isZero(difference)) return signedZero(false);  // x - x is +0 when rounding to nearest
    return roundToExtended(larger.negative, difference, exponent, sticky);
}

bool magnitudeBelow(Extended left, Extended right) {
    if (left.exponent != right.exponent) return left.exponent < right.exponent;
    return left.significand < right.significand;
}

}  // namespace

/*** Conversions ***/

Extended::Extended(int value) : Extended(static_cast<long long>(value)) {}

Extended::Extended(long long value) {
    bool isNegative = value < 0;
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (isNegative) magnitude = 0 - magnitude;
    *this = fromMagnitude(isNegative, magnitude, 0);
}

Extended::Extended(double value) {
    constexpr std::uint64_t fractionMask = (std::uint64_t{1} << 52) - 1;
    auto bits = portable::bitCast<std::uint64_t>(value);
    bool isNegative = (bits >> 63) != 0;
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & fractionMask;
    if (biased == 0) {  // zero or subnormal: fraction x 2^-1074
        *this = fromMagnitude(isNegative, fraction, -1074);
    } else {
        *this = fromMagnitude(isNegative, fraction | (fractionMask + 1), biased - 1075);
    }
    negative = isNegative;  // keeps the sign of a zero
}

double toDouble(Extended value) {
    std::uint64_t sign = value.negative ? std::uint64_t{1} << 63 : 0;
    if (isZero(value)) return portable::bitCast<double>(sign);
    constexpr std::uint64_t infinity = std::uint64_t{0x7FF} << 52;
    long long top = static_cast<long long>(value.exponent) + 63;  // the exponent of the top bit
    if (top > 1023) return portable::bitCast<double>(sign | infinity);

    // A normal double keeps 53 bits; below the normal range the last bit kept weighs 2^-1074.
    bool normal = top >= -1022;
    long long drop = normal ? 11 : -1074 - static_cast<long long>(value.exponent);
    if (drop > 64) return portable::bitCast<double>(sign);  // below half the smallest subnormal
    std::uint64_t kept = drop == 64 ? 0 : value.significand >> drop;
    std::uint64_t roundBit = std::uint64_t{1} << (drop - 1);
    bool above = (value.significand & roundBit) != 0;
    bool sticky = (value.significand & (roundBit - 1)) != 0;
    if (above && (sticky || (kept & 1) != 0)) ++kept;

    if (!normal) return portable::bitCast<double>(sign | kept);  // 2^52 is the smallest normal
    long long biased = top + 1023;
    if (kept >> 53 != 0) {  // rounded up to the next binade
        kept >>= 1;
        ++biased;
    }
    if (biased >= 0x7FF) return portable::bitCast<double>(sign | infinity);
    constexpr std::uint64_t fractionMask = (std::uint64_t{1} << 52) - 1;
    return portable::bitCast<double>(sign | (static_cast<std::uint64_t>(biased) << 52) | (kept & fractionMask));
}

long long truncateToInteger(Extended value) {
    if (isZero(value) || value.exponent <= -64) return 0;
    if (value.exponent >= 0) return value.negative ? LLONG_MIN : LLONG_MAX;  // 2^63 or more
    auto magnitude = static_cast<long long>(value.significand >> -value.exponent);
    return value.negative ? -magnitude : magnitude;
}

/*** Operations ***/

Extended operator-(Extended value) {
    value.negative = !value.negative;
    return value;
}

Extended operator+(Extended left, Extended right) {
    if (isZero(left) && isZero(right)) return signedZero(left.negative && right.negative);
    if (isZero(right)) return left;
    if (isZero(left)) return right;
    if (magnitudeBelow(left, right)) std::swap(left, right);
    return addOrdered(left, right);
}

Extended operator-(Extended left, Extended right) { return left + -right; }

Extended operator*(Extended left, Extended right) {
    bool negative = left.negative != right.negative;
    if (isZero(left) || isZero(right)) return signedZero(negative);
    return roundToExtended(negative, multiplyWide(left.significand, right.significand),
                           left.exponent + right.exponent, false);
}

Extended operator/(Extended left, Extended right) {
    bool negative = left.negative != right.negative;
    if (isZero(left)) return signedZero(negative);
    // Long division of the significands, one quotient bit at a time: the first bit is the
    // integer part (both lie in [2^63, 2^64)), then 65 bits of fraction, one more than the
    // significand and its round bit need. What remains decides the sticky bit.
    constexpr int quotientBits = 66;
    std::uint64_t divisor = right.significand;
    std::uint64_t remainder = left.significand;
    Wide quotient;
    for (int bit = 0; bit < quotientBits; ++bit) {
        bool carry = false;  // the remainder doubled has 65 bits: it is above the divisor
        if (bit > 0) {
            carry = (remainder >> 63) != 0;
            remainder <<= 1;
        }
        quotient = {(quotient.high << 1) | (quotient.low >> 63), quotient.low << 1};
        if (carry || remainder >= divisor) {
            remainder -= divisor;
            quotient.low |= 1;
        }
    }
    return roundToExtended(negative, quotient, left.exponent - right.exponent - (quotientBits - 1),
                           remainder != 0);
}

/*** Comparisons ***/

std::weak_ordering operator<=>(Extended left, Extended right) {
    auto signOf = [](Extended value) { return isZero(value) ? 0 : value.negative ? -1 : 1; };
    int leftSign = signOf(left), rightSign = signOf(right);
    if (leftSign != rightSign || leftSign == 0) return leftSign <=> rightSign;
    std::weak_ordering magnitude = magnitudeBelow(left, right) ? std::weak_ordering::less
                                   : magnitudeBelow(right, left) ? std::weak_ordering::greater
                                                                 : std::weak_ordering::equivalent;
    return left.negative ? 0 <=> magnitude : magnitude;
}

bool operator==(Extended left, Extended right) { return (left <=> right) == 0; }
