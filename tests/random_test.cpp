// The game's own generator: seed for seed, the numbers of glibc's srand() and rand(), on every
// platform.

#include "game/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

// 2^31 - 1 and above stress the seeding: the first word is read as signed, and 2^31 - 1 is
// the modulus of its recurrence.
constexpr std::uint32_t seeds[] = {0, 1, 42, 1765000000, 2147483647, 2147483648u, 4294967295u};

struct KnownDraws {
    std::uint32_t seed;
    int first, second, third, tenThousandth;
};

// As glibc's rand() draws them: every platform must draw the same.
constexpr KnownDraws knownDraws[] = {
    {0, 1804289383, 846930886, 1681692777, 1908609430},  // 0 starts as 1 does
    {1, 1804289383, 846930886, 1681692777, 1908609430},
    {42, 71876166, 708592740, 1483128881, 48510282},
    {1765000000, 1900611870, 521997320, 1797095618, 1716725419},
    {2147483647, 1065668062, 2142264300, 1066566375, 1070115311},
    {2147483648u, 1336741213, 1210407648, 1447044896, 30485069},
    {4294967295u, 254925627, 1205188300, 366127624, 1100600380},
};

TEST(Random, EachSeedDrawsItsKnownNumbers) {
    for (const KnownDraws& row : knownDraws) {
        SCOPED_TRACE(row.seed);
        seedRandom(row.seed);
        EXPECT_EQ(nextRandom(), row.first);
        EXPECT_EQ(nextRandom(), row.second);
        EXPECT_EQ(nextRandom(), row.third);
        for (int draw = 4; draw < 10000; ++draw) nextRandom();
        EXPECT_EQ(nextRandom(), row.tenThousandth);
    }
}

// On Linux the games played before the game had a generator of its own are played again, draw
// for draw.
TEST(Random, DrawsWhatGlibcRandDraws) {
#ifndef __GLIBC__
    GTEST_SKIP() << "not built on glibc: this C library's rand() is another generator";
#else
    for (std::uint32_t seed : seeds) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        std::srand(seed);
        for (int draw = 0; draw < 10000; ++draw) ASSERT_EQ(nextRandom(), std::rand()) << "draw " << draw;
    }
#endif
}

// A seeded game keeps the player's draws apart from the world's: each sequence goes on by
// itself, the known numbers of its own seed. Seeding the one sequence joins them again.
TEST(Random, ThePlayersSequenceGoesOnByItself) {
    seedRandom(42);
    EXPECT_EQ(nextPlayerRandom(), 71876166);  // one sequence: the player's draw is the world's
    EXPECT_EQ(nextRandom(), 708592740);

    seedPlayerRandom(1);
    seedWorldRandom(42);
    EXPECT_EQ(nextRandom(), 71876166);
    EXPECT_EQ(nextPlayerRandom(), 1804289383);
    seedWorldRandom(4294967295u);  // the world starts afresh, the player's goes on
    EXPECT_EQ(nextPlayerRandom(), 846930886);
    EXPECT_EQ(nextRandom(), 254925627);

    seedRandom(42);
    EXPECT_EQ(nextRandom(), 71876166);
    EXPECT_EQ(nextPlayerRandom(), 708592740);
}

}  // namespace
