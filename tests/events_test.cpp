// The day's event: its heading, the lines of every roll and what each takes or gives, and the
// losses that leave stock or cash below zero until the sales phase sets them back to zero.

#include "colors.h"
#include "day/day.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string trimmed(std::string row) {
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

struct Stock {
    double lemons;
    double sugar;
    double water;
    std::int64_t cash;
};

void setStock(GameState& game, Stock stock) {
    game.numLemons = stock.lemons;
    game.numSugar = stock.sugar;
    game.numWater = stock.water;
    game.totalCash = stock.cash;
}

void expectStock(const GameState& game, Stock stock) {
    EXPECT_EQ(game.numLemons, stock.lemons);
    EXPECT_EQ(game.numSugar, stock.sugar);
    EXPECT_EQ(game.numWater, stock.water);
    EXPECT_EQ(game.totalCash, stock.cash);
}

constexpr Stock onHand{10, 2, 8, 2000};

struct EventCase {
    int event;
    std::vector<std::string> lines;  // rows 3 on
    Stock after;
};

TEST(Events, EachRollShowsItsLinesAndTakesOrGivesItsShare) {
    const EventCase table[] = {
        {0, {"Burglars stole some of your lemons.", "Lost 5 lemons."}, {5, 2, 8, 2000}},
        {1, {"Mom used your sugar to make a cake.", "Lost 1 sugar."}, {10, 1, 8, 2000}},
        {2, {"You got thirsty on the way to work.", "Drank 3 water."}, {10, 2, 5, 2000}},
        {3, {"You meet lord Zed.", "He gifts you 2 lemons."}, {12, 2, 8, 2000}},
        {4, {"You praise the sheer awesomeness of Zed.", "He gifts you 1 sugar."}, {10, 3, 8, 2000}},
        {6, {"You find a five dollar bill on the ground.", "You add it to your wallet."}, {10, 2, 8, 2500}},
        {7, {"Street thug robs your stand.", "You lose 10 dollars."}, {10, 2, 8, 1000}},
        {8, {"Your friends come to promote your stand.", "Sales increase."}, onHand},
        {9, {"Your little brother opens a stand beside you.", "Sales decrease."}, onHand},
        {10, {"Nothing special happens today."}, onHand},
        {15, {"Nothing special happens today."}, onHand},
        {20, {"Nothing special happens today."}, onHand},
    };
    for (const EventCase& c : table) {
        SCOPED_TRACE("event " + std::to_string(c.event));
        Bench bench;
        GameState game;
        setStock(game, onHand);
        game.event = c.event;
        EXPECT_EQ(bench.run([&] {
            setForegroundColor(fBRIGHT_TEAL);  // whatever the price prompt left, the events are white
            showEvents(game);
        }),
                  -1);
        expectStock(game, c.after);
        EXPECT_EQ(trimmed(bench.row(0)), "EVENTS FOR THE DAY.");
        EXPECT_EQ(trimmed(bench.row(1)), "===================");
        EXPECT_EQ(trimmed(bench.row(2)), "");
        for (int k = 0; k < static_cast<int>(c.lines.size()); ++k) {
            EXPECT_EQ(trimmed(bench.row(3 + k)), c.lines[k]);
            EXPECT_TRUE(bench.allFg(0, 3 + k, static_cast<int>(c.lines[k].size()), fBRIGHT_WHITE));
        }
        EXPECT_TRUE(bench.allFg(0, 0, 19, fBRIGHT_WHITE));
        // Every event ends its last line: the disasters heading starts on a row of its own.
        EXPECT_EQ(bench.cursorX(), 0);
        EXPECT_EQ(bench.cursorY(), 3 + static_cast<int>(c.lines.size()));
        EXPECT_EQ(bench.count(BenchEvent::Pause) + bench.count(BenchEvent::Read) + bench.count(BenchEvent::Clear), 0);
    }
}

// The rain joke is the game's own: one row of its own, with the gift line below it.
TEST(Events, RainInAfricaBringsTwoFreeWater) {
    Bench bench;
    GameState game;
    setStock(game, onHand);
    game.event = 5;
    bench.run([&] { showEvents(game); });
    expectStock(game, {10, 2, 10, 2000});
    std::string joke = trimmed(bench.row(3));
    EXPECT_NE(joke.find("Africa"), std::string::npos) << joke;
    EXPECT_LT(joke.size(), 80u);
    EXPECT_TRUE(bench.allFg(0, 3, static_cast<int>(joke.size()), fBRIGHT_WHITE));
    EXPECT_EQ(trimmed(bench.row(4)), "You get 2 free water.");
    EXPECT_EQ(bench.cursorY(), 5);
}

struct LossCase {
    const char* what;
    int event;
    Stock before;
    Stock after;
};

constexpr std::int64_t cashMost = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t cashLeast = std::numeric_limits<std::int64_t>::min();

// Losses are taken in full; cash is exact in 64 bits and stops at their ends.
TEST(Events, LossesAreTakenWhateverIsOnHand) {
    const LossCase table[] = {
        {"2 lemons", 0, {2, 1, 1, 100}, {-3, 1, 1, 100}},
        {"no sugar", 1, {2, 0, 1, 100}, {2, -1, 1, 100}},
        {"half a unit of water", 2, {2, 1, 0.5, 100}, {2, 1, -2.5, 100}},
        {"600 cents", 7, {2, 1, 1, 600}, {2, 1, 1, -400}},
        {"1500 cents", 7, {2, 1, 1, 1500}, {2, 1, 1, 500}},
        {"cash past the largest int", 6, {0, 0, 0, INT_MAX - 10}, {0, 0, 0, INT_MAX + 490LL}},
        {"cash below the smallest int", 7, {0, 0, 0, INT_MIN + 10}, {0, 0, 0, INT_MIN - 990LL}},
        {"cash at the bottom of its range", 7, {0, 0, 0, cashLeast + 10}, {0, 0, 0, cashLeast}},
        {"cash at the top of its range", 6, {0, 0, 0, cashMost - 10}, {0, 0, 0, cashMost}},
    };
    for (const LossCase& c : table) {
        SCOPED_TRACE(c.what);
        Bench bench;
        GameState game;
        setStock(game, c.before);
        game.event = c.event;
        bench.run([&] { showEvents(game); });
        expectStock(game, c.after);
    }
}

// The sales phase that follows sets what an event drove below zero back to zero before it
// works out what the stock can make.
TEST(Events, StockAndCashBelowZeroAreSetToZeroBeforeTheSales) {
    const LossCase table[] = {
        {"lemons", 0, {2, 5, 5, 2000}, {0, 5, 5, 2000}},
        {"sugar", 1, {10, 0.5, 5, 2000}, {10, 0, 5, 2000}},
        {"water", 2, {10, 5, 1, 2000}, {10, 5, 0, 2000}},
        {"cash", 7, {0, 0, 0, 600}, {0, 0, 0, 0}},
    };
    for (const LossCase& c : table) {
        SCOPED_TRACE(c.what);
        Bench bench;
        GameState game;
        setStock(game, c.before);
        game.event = c.event;
        game.weather = 9;
        game.price = 300;
        game.relationship = 1;
        EXPECT_EQ(bench.run([&] {
            showEvents(game);
            runSales(game);
        }),
                  -1);
        // Nothing can be made with one item at zero, so nothing is sold and nothing is used.
        EXPECT_EQ(game.maxGlasses, 0);
        EXPECT_EQ(game.numSales, 0);
        expectStock(game, c.after);
    }
}

}  // namespace
