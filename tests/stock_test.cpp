// The stock kept on whole parts of a glass through purchases, events and sales, and the glasses
// it makes: always what the board's amounts make.

#include "colors.h"
#include "day/day.h"
#include "day/sales_model.h"
#include "game/game.h"
#include "game/random.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The stock as whole parts of a glass: halves of a lemon, quarters of a cup, twentieths of a bag.
struct Parts {
    long long lemons, water, sugar;
};

// The exact decimal amount of a number of parts, as "%4.2f" should show it.
std::string amountOf(long long parts, int partsPerUnit) {
    long long hundredths = parts * (100 / partsPerUnit);
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", hundredths / 100, hundredths % 100);
    return text;
}

// The stock holds exactly the double nearest its decimal amount, and the capacity is the
// smallest number of parts: one part of each good makes one glass.
void expectExact(const GameState& game, Parts parts) {
    EXPECT_EQ(game.numLemons, static_cast<double>(parts.lemons) / 2);
    EXPECT_EQ(game.numWater, static_cast<double>(parts.water) / 4);
    EXPECT_EQ(game.numSugar, static_cast<double>(parts.sugar) / 20);
    long long glasses = std::min({parts.lemons, parts.water, parts.sugar});
    EXPECT_EQ(getMaxSales(game.numLemons, game.numWater, game.numSugar), glasses);
}

// The board's stock and capacity cells as the player reads them.
void expectBoard(const Bench& bench, Parts parts) {
    const struct {
        int row;
        std::string text;
    } cells[] = {
        {3, amountOf(parts.lemons, 2)},
        {4, amountOf(parts.water, 4)},
        {5, amountOf(parts.sugar, 20)},
        {7, std::to_string(std::min({parts.lemons, parts.water, parts.sugar}))},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.row);
        EXPECT_EQ(bench.text(32, cell.row, static_cast<int>(cell.text.size()) + 1), cell.text + " ");
    }
}

// The day's purchases on a freshly drawn board, typed on one line, at no cost.
void buy(GameState& game, Bench& bench) {
    bench.run([&] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        drawStatusBoard(game);
        buyGroceries(game);
    });
}

std::string typedAmounts(int sugar, int lemons, int water) {
    return std::to_string(sugar) + " " + std::to_string(lemons) + " " + std::to_string(water);
}

void sell(GameState& game, int glasses) {
    game.numSales = glasses;
    bookSales(game);
}

struct Step {
    enum Kind { buyBags, sellGlasses, rollEvent } kind;
    int amount;  // bags of sugar, glasses or the event roll
};

struct SequenceCase {
    const char* why;
    double sugar;  // bags at the start, with 100 lemons and 100 cups of water
    std::vector<Step> steps;
    long long sugarParts;  // twentieths of a bag left
    const char* shown;
};

TEST(Stock, EverySequenceKeepsWholeTwentiethsOfABag) {
    const SequenceCase table[] = {
        {"1 bag less 1 glass", 1, {{Step::sellGlasses, 1}}, 19, "0.95"},
        {"1 bag less 3 glasses", 1, {{Step::sellGlasses, 3}}, 17, "0.85"},
        {"1 bag less 7 glasses", 1, {{Step::sellGlasses, 7}}, 13, "0.65"},
        {"1 bag less 13 glasses", 1, {{Step::sellGlasses, 13}}, 7, "0.35"},
        {"1 bag less 14 glasses", 1, {{Step::sellGlasses, 14}}, 6, "0.30"},
        {"1 bag less 14, then 6 glasses: sold out", 1, {{Step::sellGlasses, 14}, {Step::sellGlasses, 6}}, 0, "0.00"},
        {"3 bags less 9 glasses", 0, {{Step::buyBags, 3}, {Step::sellGlasses, 9}}, 51, "2.55"},
        {"2 bags less 15 glasses", 0, {{Step::buyBags, 2}, {Step::sellGlasses, 15}}, 25, "1.25"},
        {"2 bags less 14 glasses", 0, {{Step::buyBags, 2}, {Step::sellGlasses, 14}}, 26, "1.30"},
        {"10 bags less 11 glasses", 0, {{Step::buyBags, 10}, {Step::sellGlasses, 11}}, 189, "9.45"},
        {"40 bags less 49 glasses", 0, {{Step::buyBags, 40}, {Step::sellGlasses, 49}}, 751, "37.55"},
        {"0.95 bags and a bag bought", 1, {{Step::sellGlasses, 1}, {Step::buyBags, 1}}, 39, "1.95"},
        {"0.95 bags and a bag given", 1, {{Step::sellGlasses, 1}, {Step::rollEvent, 4}}, 39, "1.95"},
        {"1.95 bags and a bag taken", 1, {{Step::sellGlasses, 1}, {Step::buyBags, 1}, {Step::rollEvent, 1}}, 19, "0.95"},
    };
    for (const SequenceCase& row : table) {
        SCOPED_TRACE(row.why);
        GameState game;
        game.name = "Ada";
        game.numLemons = 100;
        game.numWater = 100;
        game.numSugar = row.sugar;
        Parts parts{200, 400, static_cast<long long>(row.sugar * 20)};
        for (const Step& step : row.steps) {
            if (step.kind == Step::buyBags) {
                Bench market({typedAmounts(step.amount, 0, 0)});
                buy(game, market);
                parts.sugar += 20LL * step.amount;
            } else if (step.kind == Step::sellGlasses) {
                sell(game, step.amount);
                parts.lemons -= step.amount;
                parts.water -= step.amount;
                parts.sugar -= step.amount;
            } else {
                game.event = step.amount;
                Bench bench;
                bench.run([&] { showEvents(game); });
                parts.sugar += step.amount == 4 ? 20 : -20;
            }
        }
        ASSERT_EQ(parts.sugar, row.sugarParts);
        expectExact(game, parts);
        Bench bench;
        bench.run([&] {
            initScreen(fBRIGHT_WHITE, bBLACK);
            drawStatusBoard(game);
        });
        expectBoard(bench, parts);
        EXPECT_EQ(bench.text(32, 5, static_cast<int>(std::string(row.shown).size())), row.shown);
    }
}

// The whole units to buy so that a stock makes at least the glasses wanted.
int unitsToReach(long long glasses, long long parts, int partsPerUnit) {
    return glasses > parts ? static_cast<int>((glasses - parts + partsPerUnit - 1) / partsPerUnit) : 0;
}

// Days of purchases and sales: each day every good is topped up to make a random number of
// glasses, so each of them is at times the one that limits. After each step the stock is its
// whole parts exactly, and the board, the purchases and the day's sales all count the glasses
// those parts make.
TEST(Stock, ThreeHundredSeededDaysStayExact) {
    seedRandom(2026);
    GameState game;
    game.name = "Ada";
    game.relationship = 1;
    Parts parts{0, 0, 0};
    for (int day = 1; day <= 300; ++day) {
        SCOPED_TRACE(day);
        int sugar = unitsToReach(nextRandom() % 40, parts.sugar, 20);
        int lemons = unitsToReach(nextRandom() % 40, parts.lemons, 2);
        int water = unitsToReach(nextRandom() % 40, parts.water, 4);
        Bench market({typedAmounts(sugar, lemons, water)});
        buy(game, market);
        parts.sugar += 20LL * sugar;
        parts.lemons += 2LL * lemons;
        parts.water += 4LL * water;
        expectExact(game, parts);
        expectBoard(market, parts);  // rewritten by the purchases in place

        game.weather = nextRandom() % 21;
        game.event = 15;  // a quiet day: the stock changes only by the sales
        game.price = nextRandom() % 291 + 10;
        Bench stand;
        stand.run([&] { runSales(game); });
        ASSERT_LE(game.numSales, std::min({parts.lemons, parts.water, parts.sugar}));
        parts.lemons -= game.numSales;
        parts.water -= game.numSales;
        parts.sugar -= game.numSales;
        expectExact(game, parts);
        if (HasFailure()) return;
    }
}

// A one-day game that starts with one bag and sells one glass leaves 0.95 bags, which make 19
// glasses: the board of the next game's day shows both. The seed sells one glass at 300 cents.
TEST(Stock, OneBagLessOneGlassMakes19TheNextDay) {
    Bench bench({"no", "Ann", "1", "5", "easy", "no", "1", "1 10 5", "300", "yes",
                 "1", "5", "easy", "no", "1", "0 0 0", "300", "no"});
    GameState game;
    bench.run([&] { runProgram(game, 14); });
    std::vector<const BenchEvent*> takings, sugarReads;
    for (const BenchEvent& event : bench.events) {
        if (event.kind == BenchEvent::Pause && event.screen[12].rfind("Sales for the day:", 0) == 0) {
            takings.push_back(&event);
        }
        if (event.kind == BenchEvent::Read && event.screen[18].find("How many bags of") != std::string::npos) {
            sugarReads.push_back(&event);
        }
    }
    ASSERT_EQ(takings.size(), 2u);
    ASSERT_EQ(sugarReads.size(), 2u);
    ASSERT_EQ(takings[0]->screen[12].substr(30, 2), "1 ") << "the seed sells one glass";
    const std::vector<std::string>& board = sugarReads[1]->screen;
    EXPECT_EQ(board[5].substr(32, 5), "0.95 ");
    EXPECT_EQ(board[7].substr(32, 3), "19 ");
}

}  // namespace
