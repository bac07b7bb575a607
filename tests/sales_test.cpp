// The end of the day: the sales model, the modifiers, the takings, the stock used and the
// stand with its count-up.

#include "colors.h"
#include "day/day.h"
#include "day/sales_model.h"
#include "game/random.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

namespace {

// Seeds whose first draw gives the day's percentage draw wanted; each test checks the draw
// first, so a change of the generator fails loudly instead of silently.
struct SeededDraw {
    unsigned seed;
    int draw;  // nextRandom() % 100 + 1
};
constexpr SeededDraw drawOf1{95, 1};
constexpr SeededDraw drawOf21{38, 21};
constexpr SeededDraw drawOf53{164, 53};
constexpr SeededDraw drawOf84{1, 84};
constexpr SeededDraw drawOf100{37, 100};

int firstDraw(unsigned seed) {
    seedRandom(seed);
    return nextRandom() % 100 + 1;
}

/*** The sales model ***/

TEST(SalesModel, PriceSetsThePercentageItSells) {
    const struct {
        int price, calcSales;
    } table[] = {
        {3, 100}, {4, 99}, {10, 97}, {30, 91}, {300, 1},
        {1, 100}, {0, 100}, {-7, 100}, {INT_MIN, 100}, {301, 1}, {INT_MAX, 1},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.price);
        EXPECT_EQ(getCalcSales(row.price), row.calcSales);
    }
}

TEST(SalesModel, DrawMovesThePercentageTowardsIt) {
    const struct {
        int randNum, price, percent;
    } table[] = {
        {100, 30, 97},   // two thirds of the way up from 91
        {50, 30, 104},   // a third of the gap above 91
        {91, 30, 91},    // a draw equal to the price's percentage
        {1, 10, 129},
        {1, 1, 133},     // the most a day can sell
        {100, 1, 100},
        {100, 300, 67},
        {1, 300, 1},
        {2, 300, 2},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.randNum) + " at " + std::to_string(row.price));
        EXPECT_EQ(getSalesPercent(row.randNum, row.price), row.percent);
    }
}

// The quotient and the product are rounded to a 64-bit significand before the cut, so a
// whole product can come out one glass short.
TEST(SalesModel, GlassesAtAPercentageCutAfterExtendedRounding) {
    const struct {
        int maxGlasses, percent;
        long long glasses;
    } table[] = {
        {100, 53, 52}, {75, 84, 62}, {300, 21, 62}, {100, 100, 100}, {10, 129, 12},
        {0, 133, 0},   {1, 133, 1},  {INT_MAX, 133, 2856153250LL},  // beyond an int, not wrapped
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.maxGlasses) + " at " + std::to_string(row.percent));
        EXPECT_EQ(getGlassesAt(row.maxGlasses, row.percent), row.glasses);
    }
    // Below 50 glasses every percentage gives the integer result.
    for (int glasses = 0; glasses < 50; ++glasses) {
        for (int percent = 1; percent <= 133; ++percent) {
            ASSERT_EQ(getGlassesAt(glasses, percent), glasses * percent / 100) << glasses << " at " << percent;
        }
    }
}

// getSales end to end: its one draw decides the percentage. Each price puts the price's
// percentage equal to the draw, so the draw itself is the day's percentage.
TEST(SalesModel, GetSalesTakesOneDrawFirst) {
    const struct {
        SeededDraw draw;
        int price, maxGlasses, glasses;
    } table[] = {
        {drawOf53, 142, 100, 52},
        {drawOf84, 49, 75, 62},
        {drawOf21, 238, 300, 62},
        {drawOf100, 1, 40, 40},
        {drawOf1, 10, 10, 12},        // more than the capacity; the day's clamp cuts it back
        {drawOf1, 1, INT_MAX, INT_MAX},  // 133 percent of the largest int stops there
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.draw.seed);
        ASSERT_EQ(firstDraw(row.draw.seed), row.draw.draw) << "the generator draws other numbers";
        seedRandom(row.draw.seed);
        nextRandom();
        int second = nextRandom();
        seedRandom(row.draw.seed);
        EXPECT_EQ(getSales(row.price, row.maxGlasses), row.glasses);
        EXPECT_EQ(nextRandom(), second) << "exactly one draw";
    }
}

/*** The modifiers ***/

struct ModifierCase {
    int weather, event, relationship, brother;
    long long salesIn, salesOut;
    std::vector<const char*> rows;  // from row 10 on
};

TEST(SalesModifiers, EachRowThatHoldsShowsItsMessageAndChangesTheSales) {
    const ModifierCase table[] = {
        {0, 15, 1, 5, 7, 1, {"Less sales due to the blizzard."}},
        {1, 15, 1, 5, 7, 6, {"mild reduction in sales due to clouds."}},
        {2, 15, 1, 5, 7, 6, {"mild reduction in sales due to clouds."}},
        {3, 15, 1, 5, 7, 3, {"rain reduces sales."}},
        {4, 15, 1, 5, 7, 3, {"rain reduces sales."}},
        {5, 15, 1, 5, 7, 7, {"normal sales today."}},
        {17, 15, 1, 5, 7, 7, {"normal sales today."}},
        {18, 15, 1, 5, 7, 21, {"heatwave increases sales."}},
        {20, 15, 1, 5, 7, 21, {"heatwave increases sales."}},
        {10, 8, 1, 5, 7, 14, {"normal sales today.", "Your friend's promotion increases sales."}},
        {10, 9, 1, 5, 7, 3, {"normal sales today.", "Your brother decreases sales."}},
        {10, 15, 4, 5, 7, 10, {"normal sales today.", "Your promotion increases sales."}},
        {10, 15, 1, -1, 5, 1,
         {"normal sales today.", "Having neglected your brother,", "he opens a stand beside you,sales decrease."}},
        {10, 15, 1, -1, 1, -1,
         {"normal sales today.", "Having neglected your brother,", "he opens a stand beside you,sales decrease."}},
        {10, 15, 1, 0, 7, 7, {"normal sales today."}},
        {10, 15, 1, 11, 7, 7, {"normal sales today."}},
        {10, 15, 1, 12, 7, 12, {"normal sales today.", "Your brother's friends increase sales"}},
        // 0 - 1 = -1, then -1 / 2 = 0, then 0 + 3 = 3.
        {1, 9, 4, 5, 0, 3,
         {"mild reduction in sales due to clouds.", "Your brother decreases sales.", "Your promotion increases sales."}},
        {18, 8, 4, 1000000, 7, 50,
         {"heatwave increases sales.", "Your friend's promotion increases sales.", "Your promotion increases sales.",
          "Your brother's friends increase sales"}},
    };
    for (const ModifierCase& row : table) {
        SCOPED_TRACE(std::string(row.rows.back()) + " from " + std::to_string(row.salesIn));
        GameState game;
        game.weather = row.weather;
        game.event = row.event;
        game.relationship = row.relationship;
        game.brother = row.brother;
        long long sales = 0;
        int rowsBelow = -1;
        Bench bench;
        bench.run([&] {
            initScreen(fBRIGHT_WHITE, bBLACK);
            setCoord(0, 10);
            sales = applySalesModifiers(game, row.salesIn, rowsBelow);
        });
        EXPECT_EQ(sales, row.salesOut);
        EXPECT_EQ(rowsBelow, static_cast<int>(row.rows.size()) - 1);
        int y = 10;
        for (const char* text : row.rows) {
            int length = static_cast<int>(std::string(text).size());
            EXPECT_EQ(bench.row(y), text + std::string(static_cast<std::size_t>(80 - length), ' '));
            EXPECT_TRUE(bench.allFg(0, y, length, fBRIGHT_WHITE));
            ++y;
        }
        EXPECT_EQ(bench.row(y), std::string(80, ' '));
    }
}

// With enormous stock nothing wraps: a heatwave and the friends' promotion on top of 133
// percent of the largest int stay exact until the clamp to the capacity.
TEST(SalesModifiers, EnormousSalesDoNotWrap) {
    GameState game;
    game.weather = 19;
    game.event = 8;
    game.relationship = 4;
    game.brother = 12;
    long long sales = 0;
    int rowsBelow = 0;
    Bench bench;
    bench.run([&] { sales = applySalesModifiers(game, getGlassesAt(INT_MAX, 133), rowsBelow); });
    EXPECT_EQ(sales, 2856153250LL * 3 * 2 + 3 + 5);
}

/*** Takings and stock ***/

TEST(Takings, BookTheIncomeAndUseTheStock) {
    GameState game;
    game.price = 25;
    game.numSales = 30;
    game.totalCash = 100;
    game.numLemons = 20;
    game.numWater = 10;
    game.numSugar = 2;
    bookSales(game);
    EXPECT_EQ(game.income, 750);
    EXPECT_EQ(game.totalCash, 850);
    EXPECT_EQ(game.numLemons, 5);
    EXPECT_EQ(game.numWater, 2.5);
    EXPECT_EQ(game.numSugar, 0.5);
}

// Takings past the largest int are booked in full; only the end of the 64-bit cash stops them.
TEST(Takings, IncomeAndCashAreExactPastTheLargestInt) {
    constexpr std::int64_t cashMost = std::numeric_limits<std::int64_t>::max();
    const struct {
        int price, glasses;
        std::int64_t cash, income, cashAfter;
    } table[] = {
        {300, INT_MAX, 100000000, 644245094100LL, 644345094100LL},
        {10, 214748364, 0, 2147483640, 2147483640},
        {10, 214748364, 8, 2147483640, 2147483648LL},
        {1, 1, INT_MAX, 1, 2147483648LL},
        {300, INT_MAX, cashMost - 5, 644245094100LL, cashMost},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.glasses);
        GameState game;
        game.price = row.price;
        game.numSales = row.glasses;
        game.totalCash = row.cash;
        game.numLemons = game.numWater = game.numSugar = 4294967294.0;
        bookSales(game);
        EXPECT_EQ(game.income, row.income);
        EXPECT_EQ(game.totalCash, row.cashAfter);
    }
}

/*** The day's sales on screen ***/

struct SalesDayFixture {
    GameState game;
    Bench bench;
    int status = -1;

    SalesDayFixture() {
        game.price = 30;
        game.weather = 10;
        game.event = 15;
        game.relationship = 1;
        game.brother = 5;
        game.numLemons = 1;
        game.numWater = 1;
        game.numSugar = 1;
        game.totalCash = 500;
    }
    // Called at the pause that ends the day, with the takings on screen.
    std::function<void(const Bench&)> atFinalPause;

    // Runs the phase on the events screen it follows, with the day's draw pinned.
    void run(unsigned seed) {
        int pauses = 0;
        bench.onEvent = [&](const Bench& screen, const BenchEvent& event) {
            if (event.kind == BenchEvent::Pause && ++pauses == 2 && atFinalPause) atFinalPause(screen);
        };
        status = bench.run([&] {
            initScreen(fBRIGHT_WHITE, bBLACK);
            std::cout << "EVENTS FOR THE DAY.\n";
            seedRandom(seed);
            runSales(game);
        });
    }
    const BenchEvent* lastSleep() const {
        const BenchEvent* found = nullptr;
        for (const BenchEvent& event : bench.events) {
            if (event.kind == BenchEvent::Sleep) found = &event;
        }
        return found;
    }
};

std::vector<BenchEvent::Kind> kinds(const Bench& bench) {
    std::vector<BenchEvent::Kind> all;
    for (const BenchEvent& event : bench.events) all.push_back(event.kind);
    return all;
}

TEST(SalesDay, DrawsTheStandInItsColours) {
    for (int price : {30, 300}) {
        SCOPED_TRACE(price);
        SalesDayFixture day;
        day.game.price = price;
        day.game.numSugar = 0;  // nothing to sell: a short count-up
        int priceLength = price == 30 ? 8 : 9;
        bool checked = false;
        day.atFinalPause = [&](const Bench& screen) {
            checked = true;
            EXPECT_TRUE(screen.allFg(0, 0, 24, fBRIGHT_GREEN));
            EXPECT_TRUE(screen.allFg(0, 2, 9, fBRIGHT_GREEN));
            EXPECT_TRUE(screen.allFg(9, 2, 6, fBRIGHT_BLUE));
            EXPECT_TRUE(screen.allFg(15, 2, 9, fBRIGHT_GREEN));
            EXPECT_TRUE(screen.allFg(5, 5, 14, fBRIGHT_BLUE));
            EXPECT_TRUE(screen.allFg(19, 5, 4, fBRIGHT_GREEN));
            EXPECT_TRUE(screen.allFg(8, 6, priceLength, fBRIGHT_RED));
            EXPECT_TRUE(screen.allFg(8 + priceLength, 6, 15 - priceLength, fBRIGHT_GREEN));
            EXPECT_TRUE(screen.allFg(0, 7, 23, fBRIGHT_GREEN));
        };
        day.run(1);
        EXPECT_TRUE(checked);
        const BenchEvent* shown = day.lastSleep();
        ASSERT_NE(shown, nullptr);
        // A three-digit price takes one blank, so the sign's right edge stays in its column.
        std::string priceRow = price == 30 ? " |      30 cents      | " : " |      300 cents     | ";
        const std::vector<std::string> stand = {
            "________________________",   "|       |      |       |", "|       | OPEN |       |",
            "|       |______|       |",   "========================", " |   SWEETSIPCORNER   | ",
            priceRow,                     " |____________________|",
        };
        for (std::size_t k = 0; k < stand.size(); ++k) {
            EXPECT_EQ(shown->screen[k], stand[k] + std::string(80 - stand[k].size(), ' '));
        }
        EXPECT_EQ(day.bench.row(0), std::string(80, ' ')) << "the day ends on a cleared screen";
    }
}

// The events screen stays until a key, then the stand; the day ends with a pause and a clear.
TEST(SalesDay, PausesOnTheEventsThenCountsUpAndPausesAgain) {
    SalesDayFixture day;
    day.game.numLemons = 20;
    day.game.numWater = 10;
    day.game.numSugar = 1.5;  // 30 glasses
    day.game.price = 25;
    day.atFinalPause = [](const Bench& screen) {
        EXPECT_TRUE(screen.allFg(0, 10, 19, fBRIGHT_WHITE));
        EXPECT_TRUE(screen.allFg(0, 12, 18, fBRIGHT_WHITE));
        EXPECT_TRUE(screen.allFg(30, 12, 2, fBRIGHT_TEAL));
        EXPECT_TRUE(screen.allFg(0, 14, 30, fBRIGHT_TEAL));
        EXPECT_TRUE(screen.allFg(31, 14, 4, fBRIGHT_TEAL));
    };
    day.run(drawOf1.seed);  // 122 percent of 30 glasses: cut back to 30
    ASSERT_EQ(firstDraw(drawOf1.seed), 1);
    EXPECT_EQ(day.status, -1);
    EXPECT_EQ(day.game.maxGlasses, 30);
    EXPECT_EQ(day.game.numSales, 30);
    EXPECT_EQ(day.game.income, 750);
    EXPECT_EQ(day.game.totalCash, 1250);
    EXPECT_EQ(day.game.numLemons, 5);
    EXPECT_EQ(day.game.numWater, 2.5);
    EXPECT_EQ(day.game.numSugar, 0);

    std::vector<BenchEvent::Kind> expected = {BenchEvent::Pause, BenchEvent::Clear};
    expected.insert(expected.end(), 31, BenchEvent::Sleep);
    expected.push_back(BenchEvent::Pause);
    expected.push_back(BenchEvent::Clear);
    EXPECT_EQ(kinds(day.bench), expected);
    EXPECT_EQ(day.bench.events.front().screen[0].substr(0, 19), "EVENTS FOR THE DAY.");

    // One number per half second, each in the same cell.
    int number = 0;
    for (const BenchEvent& event : day.bench.events) {
        if (event.kind != BenchEvent::Sleep) continue;
        EXPECT_EQ(event.milliseconds, 500);
        std::string shown = std::to_string(number++);
        EXPECT_EQ(event.screen[12].substr(30, shown.size() + 1), shown + " ");
    }

    // The final pause shows the takings.
    const BenchEvent& end = day.bench.events[day.bench.events.size() - 2];
    EXPECT_EQ(end.screen[10].substr(0, 20), "normal sales today. ");
    EXPECT_EQ(end.screen[12].substr(0, 33), "Sales for the day:            30 ");
    EXPECT_EQ(end.screen[14].substr(0, 36), "Your total income for the day: $7.5 ");
    EXPECT_EQ(end.screen[16].substr(0, 31), "Press any key to continue . . .");
}

// A key pressed while the glasses count up shows the day's sales at once: the sleeps left are
// skipped and the takings follow, then the pause waits for a key of its own.
TEST(SalesDay, AKeyCutsTheCountUpShort) {
    for (int keyAt : {0, 3, 30}) {
        SCOPED_TRACE(keyAt);
        SalesDayFixture day;
        day.game.numLemons = 20;
        day.game.numWater = 10;
        day.game.numSugar = 1.5;  // 30 glasses
        day.game.price = 25;
        day.bench.keyAtSleep = keyAt;
        bool checked = false;
        day.atFinalPause = [&](const Bench& screen) {
            checked = true;
            EXPECT_EQ(screen.text(0, 12, 33), "Sales for the day:            30 ");
            EXPECT_TRUE(screen.allFg(30, 12, 2, fBRIGHT_TEAL));
            EXPECT_EQ(screen.text(0, 14, 36), "Your total income for the day: $7.5 ");
            EXPECT_EQ(screen.text(0, 16, 31), "Press any key to continue . . .");
        };
        day.run(drawOf1.seed);
        EXPECT_TRUE(checked);
        EXPECT_EQ(day.game.numSales, 30);
        EXPECT_EQ(day.game.totalCash, 1250);
        std::vector<BenchEvent::Kind> expected = {BenchEvent::Pause, BenchEvent::Clear};
        expected.insert(expected.end(), static_cast<std::size_t>(keyAt), BenchEvent::Sleep);
        expected.insert(expected.end(), {BenchEvent::KeyPressed, BenchEvent::Pause, BenchEvent::Clear});
        EXPECT_EQ(kinds(day.bench), expected);
    }
}

// The count-up goes below the last row of the modifier messages, at row 12 at the least, and
// the takings two rows below it: no message is written over.
TEST(SalesDay, CountUpAndTakingsStandBelowTheMessages) {
    const struct {
        int weather, event, relationship, brother;
        std::vector<const char*> messages;  // from row 10 on
        int countUpRow;
    } table[] = {
        {10, 15, 1, 5, {"normal sales today."}, 12},
        {10, 8, 4, 5, {"normal sales today.", "Your friend's promotion increases sales.", "Your promotion increases sales."}, 13},
        {10, 15, 1, -1,
         {"normal sales today.", "Having neglected your brother,", "he opens a stand beside you,sales decrease."}, 13},
        {10, 8, 4, 12,
         {"normal sales today.", "Your friend's promotion increases sales.", "Your promotion increases sales.",
          "Your brother's friends increase sales"}, 14},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.messages.back());
        SalesDayFixture day;
        day.game.weather = row.weather;
        day.game.event = row.event;
        day.game.relationship = row.relationship;
        day.game.brother = row.brother;
        day.game.numSugar = 0;  // nothing to sell: a short count-up
        bool checked = false;
        day.atFinalPause = [&](const Bench& screen) {
            checked = true;
            int y = 10;
            for (const char* text : row.messages) {
                std::string message = text;
                EXPECT_EQ(screen.row(y++), message + std::string(80 - message.size(), ' '));
            }
            for (; y < row.countUpRow; ++y) EXPECT_EQ(screen.row(y), std::string(80, ' '));
            EXPECT_EQ(screen.text(0, row.countUpRow, 32), "Sales for the day:            0 ");
            EXPECT_TRUE(screen.allFg(0, row.countUpRow, 18, fBRIGHT_WHITE));
            EXPECT_EQ(screen.row(row.countUpRow + 1), std::string(80, ' '));
            EXPECT_EQ(screen.text(0, row.countUpRow + 2, 34), "Your total income for the day: $0 ");
            EXPECT_TRUE(screen.allFg(31, row.countUpRow + 2, 2, fBRIGHT_TEAL));
            EXPECT_EQ(screen.text(0, row.countUpRow + 4, 31), "Press any key to continue . . .");
        };
        day.run(1);
        EXPECT_TRUE(checked);
    }
}

// The count-up shows every number up to 60 glasses; beyond, 61 numbers k x sales / 60 that
// never shrink and end on the sales, so no day counts for more than 30.5 s. The takings line
// below it shows the takings in full.
TEST(SalesDay, CountUpShowsAtMost61Numbers) {
    const struct {
        double lemons;  // the capacity is twice the lemons, or the largest int
        int sold;
        std::vector<long long> first;  // the first numbers shown
        const char* takings;
    } table[] = {
        {30, 60, {0, 1, 2, 3}, "$1.8 "},
        {30.5, 61, {0, 1, 2, 3}, "$1.83 "},
        {10000, 20000, {0, 333, 666, 1000}, "$600 "},
        {1e12, INT_MAX, {0, 35791394, 71582788, 107374182}, "$64424509.41 "},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.sold);
        SalesDayFixture day;
        day.game.price = 3;  // with a draw of 100, all of the capacity sells
        day.game.numLemons = row.lemons;
        day.game.numWater = day.game.numSugar = 1e12;
        day.run(drawOf100.seed);
        ASSERT_EQ(day.game.numSales, row.sold);

        std::vector<long long> shown;
        long long slept = 0;
        for (const BenchEvent& event : day.bench.events) {
            if (event.kind != BenchEvent::Sleep) continue;
            EXPECT_EQ(event.milliseconds, 500);
            slept += event.milliseconds;
            const std::string& cell = event.screen[12];
            std::size_t end = cell.find(' ', 30);
            shown.push_back(std::stoll(cell.substr(30, end - 30)));
        }
        ASSERT_EQ(shown.size(), 61u);
        EXPECT_EQ(slept, 30500);
        EXPECT_EQ(std::vector<long long>(shown.begin(), shown.begin() + 4), row.first);
        EXPECT_EQ(shown.back(), row.sold);
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "a number never shrinks";
        EXPECT_EQ(day.game.income, 3LL * row.sold);
        EXPECT_EQ(day.game.totalCash, 500 + 3LL * row.sold);
        const BenchEvent& end = day.bench.events[day.bench.events.size() - 2];
        EXPECT_EQ(end.screen[14].substr(31, std::string(row.takings).size()), row.takings);
    }
}

// What the events took below zero is zero before the capacity is worked out.
TEST(SalesDay, NegativeStockAndCashBecomeZero) {
    SalesDayFixture day;
    day.game.numLemons = -3;
    day.game.numSugar = -1;
    day.game.numWater = 4;
    day.game.totalCash = -10;
    day.run(drawOf1.seed);
    EXPECT_EQ(day.game.numLemons, 0);
    EXPECT_EQ(day.game.numSugar, 0);
    EXPECT_EQ(day.game.numWater, 4);
    EXPECT_EQ(day.game.totalCash, 0);
    EXPECT_EQ(day.game.maxGlasses, 0);
    EXPECT_EQ(day.game.numSales, 0);
    EXPECT_EQ(day.bench.sleeps(), std::vector<int>{500});
    const BenchEvent& end = day.bench.events[day.bench.events.size() - 2];
    EXPECT_EQ(end.screen[12].substr(28, 4), "  0 ");
    EXPECT_EQ(end.screen[14].substr(30, 4), " $0 ");
}

struct DayCase {
    SeededDraw draw;
    int price;
    double lemons;
    int weather, event, relationship, brother;
    int sold;
    std::vector<std::string> rows;  // from row 10 at the final pause, as far as they go
};

// The whole phase with its modifiers, the clamp to the capacity, and as many messages as a day
// can have, with the count-up and the takings below them.
TEST(SalesDay, SalesAfterModifiersStayWithinTheCapacity) {
    const DayCase table[] = {
        {drawOf1, 10, 5, 10, 15, 1, 5, 10, {"normal sales today.", "", "Sales for the day:            10", "",
                                             "Your total income for the day: $1"}},
        {drawOf100, 300, 1, 10, 15, 1, 5, 1, {"normal sales today.", "", "Sales for the day:            1", "",
                                               "Your total income for the day: $3"}},
        {drawOf1, 10, 1, 18, 8, 4, -1, 2,
         {"heatwave increases sales.", "Your friend's promotion increases sales.", "Your promotion increases sales.",
          "Having neglected your brother,", "he opens a stand beside you,sales decrease.",
          "Sales for the day:            2", "", "Your total income for the day: $0.2"}},
        {drawOf1, 10, 1, 1, 9, 1, -1, 0,
         {"mild reduction in sales due to clouds.", "Your brother decreases sales.", "Having neglected your brother,",
          "he opens a stand beside you,sales decrease.", "Sales for the day:            0", "",
          "Your total income for the day: $0"}},
    };
    for (const DayCase& row : table) {
        SCOPED_TRACE(row.rows.front() + " " + std::to_string(row.sold));
        ASSERT_EQ(firstDraw(row.draw.seed), row.draw.draw);
        SalesDayFixture day;
        day.game.price = row.price;
        day.game.numLemons = row.lemons;
        day.game.numWater = 100;
        day.game.numSugar = 100;
        day.game.weather = row.weather;
        day.game.event = row.event;
        day.game.relationship = row.relationship;
        day.game.brother = row.brother;
        day.run(row.draw.seed);
        EXPECT_EQ(day.game.numSales, row.sold);
        EXPECT_EQ(day.game.income, row.sold * row.price);
        const BenchEvent& end = day.bench.events[day.bench.events.size() - 2];
        for (std::size_t k = 0; k < row.rows.size(); ++k) {
            SCOPED_TRACE(10 + k);
            EXPECT_EQ(end.screen[10 + k], row.rows[k] + std::string(80 - row.rows[k].size(), ' '));
        }
    }
}

}  // namespace
