// Arithmetic with a 64-bit significand, the IEEE 754 double-extended precision. The stock is
// held in doubles, but the game works on it with 64 bits and rounds to a double only when it
// stores the result: 1 bag less 14 glasses' twentieths must leave the double just below 0.3,
// and the capacity cut from a product must see the product unrounded. Every compiler and
// processor gets the same numbers this way, whatever the width of its own floating types.
#pragma once

#include <compare>
#include <cstdint>

// A finite number: sign, 64-bit significand and an exponent far wider than the game needs (an
// int, where the hardware format has 15 bits). Every result is rounded to the nearest 64-bit
// significand, ties to even, exactly as the x87 extended format rounds; conversions from int,
// long long and double are exact. Infinities and NaN are not carried: the game's values are
// always finite.
struct Extended {
    bool negative = false;          // the sign; zero may be negative, as in IEEE 754
    std::uint64_t significand = 0;  // 0 for zero, otherwise its top bit is set
    int exponent = 0;               // the value is significand x 2^exponent

    Extended() = default;
    // Not explicit: an int or a double in an expression is taken as it is, like a number.
    Extended(int value);
    Extended(long long value);
    Extended(double value);
};

Extended operator-(Extended value);
Extended operator+(Extended left, Extended right);
Extended operator-(Extended left, Extended right);
Extended operator*(Extended left, Extended right);
// The divisor must not be zero; the game divides by its own constants only.
Extended operator/(Extended left, Extended right);

// Zero equals minus zero, as in IEEE 754.
std::weak_ordering operator<=>(Extended left, Extended right);
bool operator==(Extended left, Extended right);

// The nearest double, ties to even, as storing an extended value in a double rounds: results
// below the smallest normal double become subnormal, results beyond the largest become
// infinite.
double toDouble(Extended value);
// The integer part, cut toward zero; beyond the range of a long long it stops at its ends.
long long truncateToInteger(Extended value);
