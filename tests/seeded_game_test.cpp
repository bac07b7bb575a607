// Seeded games on the bench: a seed gives every player the same days whatever each chooses, and
// playing again under it plays the same week again.

#include "game/game.h"
#include "game/random.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// What the player saw of each day, by day number, screen by screen.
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

// Keeps what a screen shows for the day; a day played again after a closing must show the same.
void keep(std::map<int, std::string>& seen, int day, const std::string& shown) {
    auto [kept, added] = seen.emplace(day, shown);
    EXPECT_EQ(kept->second, shown) << "day " << day << " shown again otherwise";
}

// Plays a whole run under the seed, as --seed gives it, and gathers the days of every game in
// turn: the days of a replayed game follow the first game's (day + 100 x game).
DaysSeen playSeeded(std::uint32_t seed, const std::vector<std::string>& typed) {
    Bench bench(typed);
    GameState game;
    game.seed = seed;
    DaysSeen seen;
    int games = 0;
    int lastDay = 0;
    bench.onEvent = [&](const Bench&, const BenchEvent& event) {
        const std::vector<std::string>& screen = event.screen;
        bool forecastShown = screen[0].starts_with("WEATHER FORECAST");
        int day = game.day;
        if (forecastShown && day < lastDay) {
            day = lastDay;  // a closing has already taken the day back
        } else {
            if (day < lastDay) ++games;
            lastDay = day;
        }
        day += 100 * games;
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

// The issue of a class: one student works while another does chores, or closes the stand.
TEST(SeededGame, EveryPlayerMeetsTheSameForecastWeatherAndEvents) {
    const Lines easyPromoting = concat({{"no", "Ann", "3", "5", "Easy"},
                                        {"no"}, day("4"), {"no"}, day("4"), {"no"}, day("4"), {"no"}});
    const Lines mediumWorking = concat({{"no", "Bob", "3", "5", "Medium"},
                                        {"yes", "no"}, day("5"), {"no"}, day("1"), {"no"}, day("5"), {"no"}});
    for (std::uint32_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        DaysSeen easy = playSeeded(seed, easyPromoting);
        DaysSeen medium = playSeeded(seed, mediumWorking);
        EXPECT_EQ(easy.forecast.size(), 3u);
        EXPECT_EQ(easy.forecast, medium.forecast);
        EXPECT_EQ(easy.weather, medium.weather);
        EXPECT_EQ(easy.event.size(), 3u);
        EXPECT_EQ(easy.event, medium.event);
    }
}

// With the same stock, price and market (the name Zed's million dollars keeps it the dear one),
// the same prices and sales whatever the player chose before: the paper route's pay and a
// closing draw nothing of the world's.
TEST(SeededGame, TheMarketAndTheSalesDrawAreTheWorlds) {
    const Lines studying = concat({{"no", "Zed", "3", "5", "Easy"}, {"no"}, day("1", "1 8 4", "40"),
                                   {"no"}, day("1", "1 8 4", "40"), {"no"}, day("1", "1 8 4", "40"), {"no"}});
    const Lines working = concat({{"no", "Zed", "3", "5", "Easy"}, {"yes", "no"}, day("5", "1 8 4", "40"),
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

// Day d of a seeded game draws from the generator seeded with (seed + d x 2654435761) mod 2^32:
// its weather roll first, then its event roll.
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
            seedRandom(static_cast<std::uint32_t>((std::uint64_t{seed} + d * 2654435761ull) % 4294967296ull));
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
