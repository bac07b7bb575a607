// Seeded games on the bench: a seed gives every player the same days whatever each chooses, a
// closed day is waited out in the next day's world, and playing again plays the same week again.

#include "game/game.h"
#include "game/random.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the player saw of each day, by the day's dawn in its game, screen by screen.
struct DaysSeen {
    std::map<int, std::string> forecast;  // the forecast's sentence
    std::map<int, std::string> weather;   // the status board's weather line
    std::map<int, std::string> event;     // the event screen's lines
    std::map<int, std::string> cash;      // the status board's cash before the purchases
    std::map<int, std::string> prices;    // the store box's price rows
    std::map<int, std::string> sales;     // the count-up's row once it has ended
};

std::string rows(const std::vector<std::string>& screen, int first, int last) {
    std::string text;
    for (int row = first; row <= last; ++row) text += screen[static_cast<std::size_t>(row)] + "\n";
    return text;
}

// Keeps what a screen shows on the day; a screen drawn twice in one day must show the same.
void keep(std::map<int, std::string>& seen, int day, const std::string& shown) {
    auto [kept, added] = seen.emplace(day, shown);
    EXPECT_EQ(kept->second, shown) << "dawn " << day << " shown again otherwise";
}

// Plays a whole run under the seed, as --seed gives it, and gathers the days of every game in
// turn by their dawns: the dawns of a replayed game follow the first game's (dawn + 100 x game).
DaysSeen playSeeded(std::uint32_t seed, const std::vector<std::string>& typed) {
    Bench bench(typed);
    GameState game;
    game.seed = seed;
    DaysSeen seen;
    int games = 0;
    int lastDawn = 0;
    bench.onEvent = [&](const Bench&, const BenchEvent& event) {
        const std::vector<std::string>& screen = event.screen;
        bool forecastShown = screen[0].starts_with("WEATHER FORECAST");
        if (game.dawns < lastDawn) ++games;
        lastDawn = game.dawns;
        int day = game.dawns + 100 * games;
        if (forecastShown) keep(seen.forecast, day, screen[2]);
        bool market = event.kind == BenchEvent::Read && screen[12].find("GROCERY STORE") != std::string::npos;
        if (market) {
            keep(seen.weather, day, screen[0].substr(0, 36));
            keep(seen.prices, day, rows(screen, 14, 16));
            if (screen[18].find("How many bags of") != std::string::npos) keep(seen.cash, day, screen[6].substr(0, 40));
        }
        if (event.kind == BenchEvent::Pause && screen[0].starts_with("EVENTS FOR THE DAY.")) {
            keep(seen.event, day, rows(screen, 3, 4));
        }
        for (const std::string& row : screen) {
            if (event.kind == BenchEvent::Pause && row.starts_with("Sales for the day:")) keep(seen.sales, day, row);
        }
    };
    EXPECT_EQ(bench.run([&] { runProgram(game, seed); }), -1);
    EXPECT_EQ(bench.linesLeft(), 0u);
    return seen;
}

using Lines = std::vector<std::string>;

Lines concat(std::vector<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A day's answers after the forecast: the family choice, the purchases, the price of a glass.
Lines day(const std::string& choice, const std::string& purchases = "0 0 0", const std::string& price = "25") {
    return {choice, purchases, price};
}

const std::uint32_t seeds[] = {7, 2026, 4294967295u};

// A class: one student works while another does chores, or closes the stand and so meets, on
// the day played again, the world the other meets on the next day.
TEST(SeededGame, EveryPlayerMeetsTheSameForecastWeatherAndEvents) {
    const Lines easyPromoting = concat({{"no", "Ann", "3", "5", "Easy"},
                                        {"no"}, day("4"), {"no"}, day("4"), {"no"}, day("4"), {"no"}});
    const Lines mediumWorking = concat({{"no", "Bob", "3", "5", "Medium"},
                                        {"yes", "no"}, day("5"), {"no"}, day("1"), {"no"}, day("5"), {"no"}});
    for (std::uint32_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        DaysSeen easy = playSeeded(seed, easyPromoting);
        DaysSeen medium = playSeeded(seed, mediumWorking);
        ASSERT_EQ(easy.forecast.size(), 3u);
        ASSERT_EQ(medium.forecast.size(), 4u);  // the closed day dawned too
        EXPECT_EQ(medium.forecast[1], easy.forecast[1]);
        for (int dawn = 2; dawn <= 3; ++dawn) {
            SCOPED_TRACE("dawn " + std::to_string(dawn));
            EXPECT_EQ(medium.forecast[dawn], easy.forecast[dawn]);
            EXPECT_EQ(medium.weather[dawn], easy.weather[dawn]);
            EXPECT_EQ(medium.event[dawn], easy.event[dawn]);
        }
        EXPECT_EQ(easy.event.size(), 3u);
    }
}

// Closing the stand is waiting a day: the closer's first day, played again, is the other
// player's second, down to the market's prices (Zed's million keeps both in the dear market).
TEST(SeededGame, AClosedDayIsWaitedOutInTheNextDaysWorld) {
    const Lines closing = concat({{"no", "Zed", "2", "5", "Easy"}, {"yes"}, day("1"), {"no"}, day("1"), {"no"}});
    const Lines open = concat({{"no", "Zed", "3", "5", "Easy"}, {"no"}, day("1"), {"no"}, day("1"), {"no"}, day("1"), {"no"}});
    for (std::uint32_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        DaysSeen closer = playSeeded(seed, closing);
        DaysSeen other = playSeeded(seed, open);
        ASSERT_EQ(closer.forecast.size(), 3u);
        ASSERT_EQ(closer.prices.size(), 2u);
        for (int dawn = 2; dawn <= 3; ++dawn) {
            SCOPED_TRACE("dawn " + std::to_string(dawn));
            EXPECT_EQ(closer.forecast[dawn], other.forecast[dawn]);
            EXPECT_EQ(closer.weather[dawn], other.weather[dawn]);
            EXPECT_EQ(closer.event[dawn], other.event[dawn]);
            EXPECT_EQ(closer.prices[dawn], other.prices[dawn]);
        }
    }
}

// With the same stock, price and market (the name Zed's million dollars keeps it the dear one),
// the same prices and sales whatever the player chose before: the paper route's pay draws
// nothing of the world's.
TEST(SeededGame, TheMarketAndTheSalesDrawAreTheWorlds) {
    const Lines studying = concat({{"no", "Zed", "3", "5", "Easy"}, {"no"}, day("1", "1 8 4", "40"),
                                   {"no"}, day("1", "1 8 4", "40"), {"no"}, day("1", "1 8 4", "40"), {"no"}});
    const Lines working = concat({{"no", "Zed", "3", "5", "Easy"}, {"no"}, day("5", "1 8 4", "40"),
                                  {"no"}, day("1", "1 8 4", "40"), {"no"}, day("5", "1 8 4", "40"), {"no"}});
    for (std::uint32_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        DaysSeen first = playSeeded(seed, studying);
        DaysSeen second = playSeeded(seed, working);
        EXPECT_EQ(first.prices.size(), 3u);
        EXPECT_EQ(first.prices, second.prices);
        EXPECT_EQ(first.sales.size(), 3u);
        EXPECT_EQ(first.sales, second.sales);
    }
}

// The t-th day to dawn in a game of seed N draws from the generator seeded with
// N xor fmix32(t x 2654435761 mod 2^32): its weather roll first, then its event roll.
TEST(SeededGame, DawnSeedsMixTheDawnIntoTheSeed) {
    struct Case {
        std::uint32_t seed;
        int dawn;
        std::uint32_t world;
    };
    const Case cases[] = {{7, 1, 301794028u}, {7, 2, 3140136921u}, {7, 3, 3601063659u},
                          {4294967295u, 1, 3993173268u}};
    for (const Case& c : cases) EXPECT_EQ(dawnSeed(c.seed, c.dawn), c.world) << c.seed << " dawn " << c.dawn;
}

// No two seeds of a sample meet the same world on two days in a row (adding a step per day
// made seed 2654435761's days 1 and 2 seed 0's days 2 and 3).
TEST(SeededGame, NoTwoSeedsShareTwoDaysInARow) {
    std::vector<std::uint32_t> sample;
    for (std::uint32_t seed = 0; seed < 2000; ++seed) sample.push_back(seed);
    for (std::uint32_t k = 1; k < 64; ++k) sample.push_back(k * 2654435761u);
    sample.push_back(4294967295u);
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> firstSeedOf;
    for (std::uint32_t seed : sample) {
        for (int dawn = 1; dawn < 60; ++dawn) {
            auto pair = std::make_pair(dawnSeed(seed, dawn), dawnSeed(seed, dawn + 1));
            auto [kept, added] = firstSeedOf.emplace(pair, seed);
            EXPECT_TRUE(added || kept->second == seed)
                << "seeds " << kept->second << " and " << seed << " share dawns " << dawn << " and " << dawn + 1;
        }
    }
}

TEST(SeededGame, EachDayDrawsFromItsOwnSeed) {
    const Lines threeDays = concat({{"no", "Ann", "3", "5", "Easy"},
                                    {"no"}, day("1"), {"no"}, day("1"), {"no"}, day("1"), {"no"}});
    for (std::uint32_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<int> weather, events;
        Bench bench(threeDays);
        GameState game;
        game.seed = seed;
        bench.onEvent = [&](const Bench&, const BenchEvent& event) {
            if (event.kind == BenchEvent::Read && event.screen[0].starts_with("WEATHER FORECAST")) {
                weather.push_back(game.weather);
                events.push_back(game.event);
            }
        };
        bench.run([&] { runProgram(game, seed); });
        ASSERT_EQ(weather.size(), 3u);
        for (int d = 1; d <= 3; ++d) {
            seedRandom(dawnSeed(seed, d));
            EXPECT_EQ(weather[static_cast<std::size_t>(d - 1)], nextRandom() % 21) << "day " << d;
            EXPECT_EQ(events[static_cast<std::size_t>(d - 1)], nextRandom() % 21) << "day " << d;
        }
    }
}

// "Play again" under a seed plays the same week again: the same starting cash and paper route
// pay, the same days. (The stock carries over from the game before, as in every replay.)
TEST(SeededGame, PlayingAgainPlaysTheSameWeek) {
    const Lines week = concat({{"2", "5", "random"}, {"no"}, day("5"), {"no"}, day("1")});
    for (std::uint32_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        DaysSeen run = playSeeded(seed, concat({{"no", "Ann"}, week, {"yes"}, week, {"no"}}));
        ASSERT_EQ(run.cash.size(), 4u);
        for (int d = 1; d <= 2; ++d) {
            SCOPED_TRACE("day " + std::to_string(d));
            EXPECT_EQ(run.cash[d], run.cash[100 + d]);
            EXPECT_EQ(run.weather[d], run.weather[100 + d]);
            EXPECT_EQ(run.forecast[d], run.forecast[100 + d]);
            EXPECT_EQ(run.event[d], run.event[100 + d]);
            EXPECT_EQ(run.prices[d], run.prices[100 + d]);
        }
    }
}

}  // namespace
