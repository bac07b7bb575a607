// The stand-ins for std::to_chars on doubles and std::bit_cast, used where the C++ library lacks
// them (the browser build), must give what the library gives here, byte for byte.

#include "numeric/portable.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// What one way of writing gives: the text, or "too long" when it does not fit 64 bytes (as
// the game's buffers are).
template <class Write>
std::string written(Write write, double value) {
    char buffer[64];
    auto [end, error] = write(std::begin(buffer), std::end(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : "too long";
}

void expectSameAsLibrary(double value) {
    auto libraryScientific = [](char* first, char* last, double v) {
        return std::to_chars(first, last, v, std::chars_format::scientific);
    };
    auto libraryFixed = [](char* first, char* last, double v) { return std::to_chars(first, last, v, std::chars_format::fixed); };
    auto printfScientific = [](char* first, char* last, double v) { return portable::shortestByPrintf(first, last, v, portable::Form::scientific); };
    auto printfFixed = [](char* first, char* last, double v) { return portable::shortestByPrintf(first, last, v, portable::Form::fixed); };
    EXPECT_EQ(written(printfScientific, value), written(libraryScientific, value)) << value;
    EXPECT_EQ(written(printfFixed, value), written(libraryFixed, value)) << value;
}

TEST(Portable, ShortestTextAsTheLibraryWritesIt) {
    // Money as the game meets it: goals, prices, cash, and the awkward binary fractions.
    const double amounts[] = {0,      -0.0,    1,       0.1,    0.01,     0.05,   10.005, 12.5,   1234.5678,
                              1.01,   20.15,   99.99,   150,    1500000,  1e15,   1e16,   1e21,   1e23,
                              2.55,   0.35,    9.45,    37.55,  -10,      -0.05,  5e-324, 1e-300, 0.3,
                              123456789012345.67,       92233720368547758.07, std::numeric_limits<double>::max()};
    for (double amount : amounts) expectSameAsLibrary(amount);
    for (int cents = 0; cents <= 100000; cents += 7) expectSameAsLibrary(cents / 100.0);
    for (int power = -1074; power <= 1023; power += 3) expectSameAsLibrary(std::ldexp(1.0, power));
    // And doubles of every size, from random bit patterns.
    std::mt19937_64 bits(15);
    for (int k = 0; k < 20000; ++k) {
        double value = portable::bitCast<double>(bits());
        if (std::isfinite(value)) expectSameAsLibrary(value);
    }
}

TEST(Portable, BitCastKeepsTheBits) {
    EXPECT_EQ(portable::bitCast<std::uint64_t>(1.0), 0x3FF0000000000000u);
    EXPECT_EQ(portable::bitCast<std::uint64_t>(-0.0), 0x8000000000000000u);
    EXPECT_EQ(portable::bitCast<double>(std::uint64_t{0x4029000000000000}), 12.5);
}

}  // namespace
