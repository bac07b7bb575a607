// Money written for the player, and the goal turned into whole cents with integer arithmetic
// on its decimal digits, so nothing is lost to binary fractions.

#include "game/money.h"
#include "numeric/portable.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <sstream>
#include <system_error>

namespace {

constexpr std::int64_t mostCents = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t centsPerDollar = 100;

// A decimal number: significand x 10^exponent.
struct Decimal {
    bool negative = false;
    std::uint64_t significand = 0;  // at most 17 digits
    int exponent = 0;
};

// The shortest decimal that reads back as the double; the value must be finite.
Decimal shortestDecimal(double value) {
    char buffer[32];  // "-d.dddddddddddddddde-308" at most
    const char* end = portable::shortestText(std::begin(buffer), std::end(buffer), value, portable::Form::scientific).ptr;
    const char* next = buffer;
    Decimal decimal;
    if (*next == '-') {
        decimal.negative = true;
        ++next;
    }
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; next != end && *next != 'e'; ++next) {
        if (*next == '.') {
            afterPoint = true;
            continue;
        }
        decimal.significand = decimal.significand * 10 + static_cast<std::uint64_t>(*next - '0');
        if (afterPoint) ++fractionDigits;
    }
    // The exponent follows as "e+XX" or "e-XX".
    bool negativeExponent = next + 1 < end && next[1] == '-';
    int exponent = 0;
    if (next + 2 < end) std::from_chars(next + 2, end, exponent);
    decimal.exponent = (negativeExponent ? -exponent : exponent) - fractionDigits;
    return decimal;
}

}  // namespace

std::string centsText(std::int64_t cents) {
    // The magnitude in unsigned arithmetic, so the most negative amount has one too.
    std::uint64_t magnitude = static_cast<std::uint64_t>(cents);
    if (cents < 0) magnitude = 0 - magnitude;
    std::string text = cents < 0 ? "-" : "";
    text += std::to_string(magnitude / centsPerDollar);
    auto rest = static_cast<unsigned>(magnitude % centsPerDollar);
    if (rest != 0) {
        text += '.';
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
    }
    return text;
}

std::string goalText(double dollars) {
    constexpr double exponentFormFrom = 1e15;
    char buffer[64];
    auto [end, error] = portable::shortestText(std::begin(buffer), std::end(buffer), dollars, portable::Form::fixed);
    if (std::fabs(dollars) < exponentFormFrom && error == std::errc()) return std::string(buffer, end);
    std::ostringstream text;
    text << dollars;
    return text.str();
}

std::optional<std::int64_t> goalInCents(double dollars) {
    if (!std::isfinite(dollars)) return std::nullopt;
    Decimal goal = shortestDecimal(dollars);
    // Past the cash's range a goal can never be met; a negative one is met by any cash.
    const std::optional<std::int64_t> outOfRange =
        goal.negative ? std::optional(std::numeric_limits<std::int64_t>::min()) : std::nullopt;
    constexpr auto mostMagnitude = static_cast<std::uint64_t>(mostCents);

    // The magnitude in cents: drop the digits below a cent, noting whether any was not zero, or
    // append zeros up to the cent.
    std::uint64_t cents = goal.significand;
    bool belowACent = false;
    int power = goal.exponent + 2;
    for (; power < 0 && cents != 0; ++power) {
        if (cents % 10 != 0) belowACent = true;
        cents /= 10;
    }
    for (; power > 0 && cents != 0; --power) {
        if (cents > mostMagnitude / 10) return outOfRange;
        cents *= 10;
    }
    // Rounded up: a positive goal needs the cent above a fraction; a negative one does not.
    if (goal.negative) return cents > mostMagnitude ? outOfRange : -static_cast<std::int64_t>(cents);
    if (belowACent) ++cents;
    if (cents > mostMagnitude) return outOfRange;
    return static_cast<std::int64_t>(cents);
}
