// Arithmetic with a 64-bit significand: the game's own cases on every machine, and on x86-64
// a comparison bit for bit with the hardware's extended format.

#include "numeric/extended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

Extended power(int exponent) {
    Extended one;
    one.significand = std::uint64_t{1} << 63;
    one.exponent = exponent - 63;
    return one;
}

bool sameBits(Extended left, Extended right) {
    return left.negative == right.negative && left.significand == right.significand &&
           left.exponent == right.exponent;
}

/*** The game's cases, on every machine ***/

TEST(Extended, StockLeftAfterSalesRoundsOnceToDouble) {
    // Fourteen glasses take 14/20 of a bag: the extended difference rounds to the double
    // nearest 0.3, which lies below it, so the capacity counts 5 glasses, not 6.
    double sugar = toDouble(Extended(1.0) - Extended(14) / 20);
    EXPECT_EQ(sugar, 0.3);
    EXPECT_NE(sugar, 1.0 - 14 / 20.0) << "double arithmetic throughout gives the double above 0.3";
    EXPECT_EQ(truncateToInteger(Extended(sugar) * 20), 5);
}

struct TruncatedCase {
    Extended value;
    long long expected;
};

TEST(Extended, ProductsAndQuotientsCutTowardZero) {
    const TruncatedCase cases[] = {
        {Extended(0.95) * 20, 18},  // the stored 0.95 lies below it: no rounding up to 19
        {Extended(0.35) * 20, 6},
        {Extended(2.5) * 2, 5},
        {Extended(100) * (Extended(53) / 100), 52},  // 53/100 rounds below 0.53
        {Extended(75) * (Extended(84) / 100), 62},
        {Extended(300) * (Extended(21) / 100), 62},
        {Extended(49) * (Extended(100) / 100), 49},
        {Extended(-2.5), -2},
        {Extended(-0.75), 0},
        {Extended(LLONG_MIN), LLONG_MIN},
        {Extended(LLONG_MAX), LLONG_MAX},
        {Extended(LLONG_MAX) * 4, LLONG_MAX},  // beyond the range: stops at its ends
        {Extended(LLONG_MIN) * 2, LLONG_MIN},
        {power(-70), 0},
    };
    for (const TruncatedCase& test : cases) {
        EXPECT_EQ(truncateToInteger(test.value), test.expected) << toDouble(test.value);
    }
}

TEST(Extended, GoalInCentsIsFormedExactly) {
    // 1.01 is held above 1.01, so 101 cents fall short; 10.005 needs the cent above.
    EXPECT_LT(Extended(101), Extended(1.01) * 100);
    EXPECT_GE(Extended(102), Extended(1.01) * 100);
    EXPECT_LT(Extended(1000), Extended(10.005) * 100);
    EXPECT_GE(Extended(1001), Extended(10.005) * 100);
    EXPECT_EQ(Extended(1500), Extended(15.0) * 100);
    EXPECT_EQ(Extended(125), Extended(1.25) * 100);
}

TEST(Extended, RoundsToNearestEvenAt64Bits) {
    Extended twoTo64 = power(64);
    // 2^64 + 1 lies halfway between 2^64 and 2^64 + 2: the even significand wins.
    EXPECT_TRUE(sameBits(twoTo64 + 1, twoTo64));
    EXPECT_TRUE(sameBits(twoTo64 + 3, twoTo64 + 4));
    EXPECT_TRUE(sameBits(twoTo64 + 1 + 1, twoTo64)) << "each step rounds on its own";
    EXPECT_TRUE(sameBits((twoTo64 - 1) - (twoTo64 - 2), Extended(1))) << "2^64 - 1 fills 64 bits exactly";
    // 1 - 2^-65 - 2^-128 lies just below the midpoint of 1 - 2^-64 and 1: the far tail counts.
    EXPECT_TRUE(sameBits(Extended(1) - (power(-65) + power(-128)), Extended(1) - power(-64)));
    EXPECT_TRUE(sameBits(Extended(1) / 3 * 3, Extended(1)));
    EXPECT_LT(Extended(2) / 3, Extended(0.6666666666666667));
    EXPECT_GT(Extended(2) / 3, Extended(0.6666666666666666));
}

TEST(Extended, ConvertsToDoubleAsAStoreDoes) {
    const double smallestNormal = DBL_MIN;
    const double smallestSubnormal = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(toDouble(Extended((1LL << 53) + 1)), 0x1p53) << "a tie rounds to the even double";
    EXPECT_EQ(toDouble(Extended((1LL << 53) + 3)), 0x1p53 + 4);
    // 1 + 2^-53 + 2^-66 rounds to 1 + 2^-53 at 64 bits, a tie that then goes to the even 1;
    // in double precision alone it would round up.
    const double justAboveHalfUlp = 0x1p-53 + 0x1p-66;
    EXPECT_EQ(toDouble(Extended(1.0) + justAboveHalfUlp), 1.0);
    EXPECT_EQ(1.0 + justAboveHalfUlp, 1.0 + 0x1p-52);
    EXPECT_EQ(toDouble(Extended(DBL_MAX) * 2), HUGE_VAL);
    EXPECT_EQ(toDouble(-Extended(DBL_MAX) * 2), -HUGE_VAL);
    EXPECT_EQ(toDouble(Extended(smallestNormal) / 4), smallestNormal / 4);
    EXPECT_EQ(toDouble(Extended(smallestSubnormal) * 3 / 2), 2 * smallestSubnormal);
    EXPECT_EQ(toDouble(Extended(smallestSubnormal) / 2), 0.0) << "half the smallest is a tie to zero";
    EXPECT_EQ(toDouble(Extended(smallestSubnormal) * 0.75), smallestSubnormal);
    EXPECT_EQ(toDouble(Extended(smallestSubnormal) / 1e10), 0.0);
    for (double value : {0.0, 1.0, -2.5, 0.95, 1e300, -1e-300, smallestSubnormal, DBL_MAX}) {
        EXPECT_EQ(toDouble(Extended(value)), value) << "a double comes back unchanged";
    }
}

TEST(Extended, ZeroKeepsItsSignAndEqualsMinusZero) {
    EXPECT_FALSE(std::signbit(toDouble(Extended(0.5) - 0.5)));
    EXPECT_FALSE(std::signbit(toDouble(Extended(-0.5) + 0.5)));
    EXPECT_TRUE(std::signbit(toDouble(Extended(-0.0) + Extended(-0.0))));
    EXPECT_TRUE(std::signbit(toDouble(Extended(-3) * 0)));
    EXPECT_EQ(Extended(-0.0), Extended(0));
    EXPECT_LT(Extended(-1e-300), Extended(-0.0));
    EXPECT_GT(Extended(-2), Extended(-3));
}

/*** Bit for bit with the x86 extended format ***/

constexpr bool hardwareIsExtended = std::numeric_limits<long double>::digits == 64 &&
                                    std::numeric_limits<long double>::max_exponent == 16384;

// The x87 layout: a 64-bit significand with its integer bit, then sign and a 15-bit exponent
// biased by 16383.
Extended fromHardware(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    Extended result;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&result.significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    result.negative = (signAndExponent >> 15) != 0;
    if (result.significand != 0) result.exponent = (signAndExponent & 0x7FFF) - 16383 - 63;
    return result;
}

long double toHardware(Extended value) {
    unsigned char bytes[sizeof(long double)] = {};
    auto signAndExponent = static_cast<std::uint16_t>(value.negative ? 0x8000 : 0);
    if (value.significand != 0) signAndExponent |= static_cast<std::uint16_t>(value.exponent + 63 + 16383);
    std::memcpy(bytes, &value.significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    long double result;
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

// Runs every operation on a pair of operands both ways and reports the first differences.
class HardwareComparison {
public:
    void check(long double left, long double right) {
        ++pairs_;
        Extended a = fromHardware(left), b = fromHardware(right);
        compare("+", left, right, a + b, left + right);
        compare("-", left, right, a - b, left - right);
        compare("*", left, right, a * b, left * right);
        if (right != 0) compare("/", left, right, a / b, left / right);
        bool ordered = (a < b) == (left < right) && (a == b) == (left == right) && (a > b) == (left > right);
        if (!ordered) report("<=>", left, right, "the comparison differs");
    }
    long long pairs() const { return pairs_; }

private:
    void compare(const char* operation, long double left, long double right, Extended ours, long double hardware) {
        if (!sameBits(ours, fromHardware(hardware))) {
            report(operation, left, right, "the extended results differ");
            return;
        }
        double stored = static_cast<double>(hardware);
        double oursStored = toDouble(ours);
        if (std::memcmp(&stored, &oursStored, sizeof stored) != 0) {
            report(operation, left, right, "the doubles differ");
        }
        if (std::fabs(hardware) < 0x1p63L && truncateToInteger(ours) != static_cast<long long>(hardware)) {
            report(operation, left, right, "the truncations differ");
        }
    }
    void report(const char* operation, long double left, long double right, const char* what) {
        if (++failures_ > 10) return;
        ADD_FAILURE() << what << ": " << std::hexfloat << left << ' ' << operation << ' ' << right;
    }

    long long pairs_ = 0;
    int failures_ = 0;
};

// The numbers the game works with: its constants, the sales percentages and their hundredths,
// glasses and their shares of a good, stocks up to 2^31 in twentieths, goals and their cents.
std::vector<long double> gameOperands() {
    std::vector<long double> operands;
    for (int constant : {0, 1, 2, 4, 20, 100}) operands.push_back(constant);
    for (int percent = 1; percent <= 133; ++percent) {
        operands.push_back(percent);
        operands.push_back(static_cast<long double>(percent) / 100);
    }
    for (int glasses : {1, 3, 7, 14, 19, 33, 99, 1001, 65537, 2147483647}) {
        for (int perGlass : {2, 4, 20}) operands.push_back(static_cast<long double>(glasses) / perGlass);
    }
    for (long long whole : {0LL, 1LL, 2LL, 5LL, 9LL, 10LL, 1000LL, 99999LL, 1LL << 24, (1LL << 31) - 1, 1LL << 31}) {
        for (int twentieths = 0; twentieths < 20; ++twentieths) {
            operands.push_back(static_cast<double>(whole + static_cast<long double>(twentieths) / 20));
            operands.push_back(static_cast<double>(whole - static_cast<long double>(twentieths) / 20));
        }
    }
    for (long long cents : {100LL, 101LL, 125LL, 1001LL, 1500LL, 99999LL, 1200000LL, 150000000LL, 1LL << 40}) {
        for (int tenths : {0, 5}) {  // goals typed to the cent, and to half a cent
            double goal = static_cast<double>(cents * 10 + tenths) / 1000;
            operands.push_back(goal);
            operands.push_back(static_cast<long double>(goal) * 100);
            operands.push_back(static_cast<long double>(cents));
        }
    }
    return operands;
}

TEST(ExtendedOnHardware, MatchesTheGamesOperandsBitForBit) {
    if (!hardwareIsExtended) GTEST_SKIP() << "long double is not the x87 extended format here; nothing to compare with";
    std::vector<long double> operands = gameOperands();
    HardwareComparison comparison;
    for (long double left : operands) {
        for (long double right : operands) comparison.check(left, right);
    }
    RecordProperty("pairs", std::to_string(comparison.pairs()));
}

// Random operands: doubles from the whole range, subnormals included, and extended numbers
// whose low bits often make a tie when rounded to 53 bits. Exponents are mostly close
// together, so sums round and cancel; some reach the ends of the double range.
class RandomOperands {
public:
    long double next() {
        std::uint64_t bits = random_();
        bool negative = (bits & 1) != 0;
        int exponent = pickExponent();
        if ((bits & 2) != 0) {
            double value = std::ldexp(static_cast<double>(random_() >> 11), std::min(exponent, 1023) - 52);
            return negative ? -value : value;
        }
        Extended value;
        value.negative = negative;
        value.significand = random_() | (std::uint64_t{1} << 63);
        static constexpr std::uint64_t lowBits[] = {0x400, 0x3FF, 0x401, 0, 0x7FF, 0xC00};
        std::uint64_t pick = random_() % 10;
        if (pick < 6) value.significand = (value.significand & ~std::uint64_t{0x7FF}) | lowBits[pick];
        // A sparse significand: a far operand then lands right at a rounding boundary.
        if (pick >= 8) value.significand = (std::uint64_t{1} << 63) | (std::uint64_t{1} << (random_() % 64));
        value.exponent = exponent - 63;
        return toHardware(value);
    }

private:
    int pickExponent() {
        std::uint64_t kind = random_() % 10;
        if (kind < 5) return static_cast<int>(random_() % 17) - 8;
        if (kind < 8) return static_cast<int>(random_() % 141) - 70;
        return static_cast<int>(random_() % 2200) - 1140;
    }
    std::mt19937_64 random_{20240611};
};

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SWEETSIP_CHECKED_BUILD
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(SWEETSIP_CHECKED_BUILD)
constexpr int randomPairs = 100000;  // the sanitizers make each pair many times slower
#else
constexpr int randomPairs = 1500000;
#endif

TEST(ExtendedOnHardware, MatchesRandomOperandsBitForBit) {
    if (!hardwareIsExtended) GTEST_SKIP() << "long double is not the x87 extended format here; nothing to compare with";
    RandomOperands operands;
    HardwareComparison comparison;
    for (int pair = 0; pair < randomPairs; ++pair) {
        long double left = operands.next();
        comparison.check(left, operands.next());
    }
    RecordProperty("pairs", std::to_string(comparison.pairs()));
}

}  // namespace
