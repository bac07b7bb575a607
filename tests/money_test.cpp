// Amounts of money as the player reads them, and the goal in whole cents: the decimal the
// player typed, never the binary fraction the double holds, and nothing that overflows.

#include "game/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr std::int64_t cashMost = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t cashLeast = std::numeric_limits<std::int64_t>::min();

TEST(Money, CentsShowInFullWithoutExponentForm) {
    const struct {
        std::int64_t cents;
        const char* text;
    } table[] = {
        {1234567, "12345.67"},  {100000000, "1000000"},   {2147483647, "21474836.47"}, {750, "7.5"},
        {100, "1"},             {0, "0"},                 {345, "3.45"},               {5, "0.05"},
        {99999900, "999999"},   {123456, "1234.56"},      {2147483648LL, "21474836.48"},
        {cashMost, "92233720368547758.07"},               {-1000, "-10"},              {-5, "-0.05"},
        {cashLeast, "-92233720368547758.08"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(centsText(row.cents), row.text) << row.cents;
    }
}

TEST(Money, GoalShowsAsTypedWithoutExponentForm) {
    const struct {
        double dollars;
        const char* text;
    } table[] = {
        {1500000, "1500000"},     {1234.5678, "1234.5678"},  {10.005, "10.005"},
        {12.5, "12.5"},           {12000, "12000"},          {1.01, "1.01"},
        {1, "1"},                 {1234567.89, "1234567.89"}, {999999999999999.9, "999999999999999.9"},
        {1e15, "1e+15"},          {1e300, "1e+300"},         {123456789012345678.0, "1.23457e+17"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(goalText(row.dollars), row.text) << row.text;
    }
}

// The decimal typed, times 100, rounded up to a cent; none past the cash's range.
TEST(Money, GoalInCentsIsTheTypedDecimalRoundedUp) {
    const struct {
        double dollars;
        std::optional<std::int64_t> cents;
    } table[] = {
        {1.01, 101},
        {1.10, 110},
        {1.29, 129},
        {15, 1500},
        {12.5, 1250},
        {10.005, 1001},
        {10.001, 1001},
        {10.0001, 1001},
        {1, 100},
        {21474836.47, 2147483647},
        {21474836.48, 2147483648LL},
        {0.001, 1},
        {0, 0},
        {-1.005, -100},
        {92233720368547744.0, 9223372036854774000LL},  // the largest goal the cash can reach
        {92233720368547760.0, std::nullopt},           // just past the cash's range
        {1e19, std::nullopt},
        {1e300, std::nullopt},
        {std::numeric_limits<double>::max(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::denorm_min(), 1},
        {-1e300, cashLeast},
    };
    for (const auto& row : table) {
        EXPECT_EQ(goalInCents(row.dollars), row.cents) << goalText(row.dollars);
    }
}

}  // namespace
