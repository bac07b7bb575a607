// The day's grocery prices, the store box with its empty purchase panel, and the market news.

#include "colors.h"
#include "day/day.h"
#include "game/random.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the price table. A good's price is expected to be draw % width + low, so width 30
// with low 10 covers 10 to 39 cents.
struct MarketCase {
    int cash;
    const char* name;
    int lemonWidth, lemonLow, waterWidth, waterLow, sugarWidth, sugarLow;
    // Whether the row's name gets its groceries for nothing: every expected price is then 0,
    // though the widths still describe the market of its cash.
    bool free;
};

// The prices come from three draws, lemons first, in the ranges of the cash held; the free
// name zeroes them but still takes the three draws.
TEST(GroceryPrices, DrawLemonsWaterSugarFromTheMarketOfTheCash) {
    // Cash of 1000 and 1001 pins both sides of the step between the two markets. The last two rows
    // show that the free name counts only in capitals: "freeshelf" with 500 in cash pays the
    // ordinary prices of the lower market.
    const MarketCase table[] = {
        {0, "Ada", 30, 10, 25, 5, 100, 100, false},
        {1000, "Ada", 30, 10, 25, 5, 100, 100, false},
        {1001, "Ada", 80, 10, 55, 5, 300, 100, false},
        {100000000, "Zed", 80, 10, 55, 5, 300, 100, false},
        {1500, "FREESHELF", 80, 10, 55, 5, 300, 100, true},
        {500, "freeshelf", 30, 10, 25, 5, 100, 100, false},
    };
    for (const MarketCase& row : table) {
        for (unsigned seed : {1u, 2u, 3u, 77u}) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.cash) + " seed " + std::to_string(seed));
            seedRandom(seed);
            // The sequence is read ahead so the expected prices can be worked out from it. The
            // declarators are evaluated left to right, so first is the lemons' draw; the fourth is
            // kept only to tell how many draws the roll consumed.
            int first = nextRandom(), second = nextRandom(), third = nextRandom(), fourth = nextRandom();
            GameState game;
            game.totalCash = row.cash;
            game.name = row.name;
            // Seeding again rewinds the generator, so the roll sees the same three draws that were
            // just read. Cash and name must be set by now, as they choose the market.
            seedRandom(seed);
            rollGroceryPrices(game);
            EXPECT_EQ(nextRandom(), fourth) << "exactly three draws";
            // For example, a draw of 47 in the lower market gives 47 % 30 + 10 = 27 cents.
            EXPECT_EQ(game.costLemons, row.free ? 0 : first % row.lemonWidth + row.lemonLow);
            EXPECT_EQ(game.costWater, row.free ? 0 : second % row.waterWidth + row.waterLow);
            EXPECT_EQ(game.costSugar, row.free ? 0 : third % row.sugarWidth + row.sugarLow);
            // Rolling prices only quotes them; the cash must come out unchanged.
            EXPECT_EQ(game.totalCash, row.cash);
        }
    }
}

// A game holding chosen prices, in cents, and the bench its drawing lands on. Setting the prices
// directly keeps the drawing tests independent of the random rolls.
struct StoreFixture {
    GameState game;
    Bench bench;

    // The order is sugar, water, lemons, as the store lists them. The warning tables below run
    // lemons, water, sugar, so their rows must be passed in reverse; all three are ints and the
    // compiler would not notice a mix-up.
    StoreFixture(int sugar, int water, int lemons) {
        game.costSugar = sugar;
        game.costWater = water;
        game.costLemons = lemons;
    }
    // The store as drawn from the start of row 9, where the board leaves the cursor.
    void drawStore() {
        bench.run([&] {
            initScreen(fBRIGHT_WHITE, bBLACK);
            setCoord(0, 9);
            drawGroceryStore(game);
        });
    }
    void drawWarnings() {
        bench.run([&] {
            initScreen(fBRIGHT_WHITE, bBLACK);
            drawMarketWarnings(game);
        });
    }
};

TEST(GroceryStore, DrawsTheBoxAndTheEmptyPanel) {
    StoreFixture store(125, 30, 45);
    store.drawStore();
    // Entry k belongs on row 9 + k: the empty first entry is the untouched row 9, the sugar price
    // is on row 14 and the panel's bottom edge on row 23.
    const std::vector<std::string> expected = {
        "",
        "__________________________________",
        "|                                |",
        "|         GROCERY STORE          |",
        "|                                |",
        "|         Sugar :   $1.25        |",
        "|         Water :   $0.30        |",
        "|         Lemons :   $0.45       |",
        " ________________________________",
        " |                              |",
        " |                              |",
        " |                              |",
        " |                              |",
        " |                              |",
        " --------------------------------",
    };
    for (std::size_t k = 0; k < expected.size(); ++k) {
        int y = 9 + static_cast<int>(k);
        SCOPED_TRACE(y);
        // Padding to the full 80 columns makes a stray character to the right of the box fail too.
        EXPECT_EQ(store.bench.row(y), expected[k] + std::string(80 - expected[k].size(), ' '));
    }
    // The cursor is left on the row just under the panel, in line with its left edge.
    EXPECT_EQ(store.bench.cursorX(), 1);
    EXPECT_EQ(store.bench.cursorY(), 24);
}

// A run of length cells starting at column x of row y, all expected in one foreground colour.
struct ColourCase {
    int x, y, length, colour;
    const char* what;
};

TEST(GroceryStore, FrameGreenWordsYellowPricesTeal) {
    StoreFixture store(125, 30, 45);
    store.drawStore();
    // "Lemons :" is one character longer than the other labels, so its price starts at column 18
    // instead of 17 and its closing run is 8 cells instead of 9; both closings still end at column
    // 33.
    const ColourCase table[] = {
        {0, 10, 34, fBRIGHT_GREEN, "top edge"},
        {0, 12, 10, fBRIGHT_GREEN, "bar before the title"},
        {10, 12, 13, fYELLOW, "GROCERY STORE"},
        {23, 12, 11, fBRIGHT_GREEN, "bar after the title"},
        {10, 14, 7, fYELLOW, "Sugar :"},
        {17, 14, 8, fBRIGHT_TEAL, "   $1.25"},
        {25, 14, 9, fBRIGHT_GREEN, "closing of the sugar row"},
        {10, 15, 7, fYELLOW, "Water :"},
        {17, 15, 8, fBRIGHT_TEAL, "   $0.30"},
        {10, 16, 8, fYELLOW, "Lemons :"},
        {18, 16, 8, fBRIGHT_TEAL, "   $0.45"},
        {26, 16, 8, fBRIGHT_GREEN, "closing of the lemon row"},
        {1, 17, 32, fBRIGHT_GREEN, "panel top"},
        {1, 23, 32, fBRIGHT_GREEN, "panel bottom"},
    };
    for (const ColourCase& cell : table) {
        SCOPED_TRACE(cell.what);
        EXPECT_TRUE(store.bench.allFg(cell.x, cell.y, cell.length, cell.colour));
    }
}

// Dear prices and free ones are still four characters, so the right-hand bars stay in column 33.
TEST(GroceryStore, PricesKeepTheBarsInColumn33) {
    // The samples include prices under ten cents, which need a padding zero, and 399, the dearest
    // sugar the rolls can give (299 + 100).
    for (int price : {0, 5, 100, 399}) {
        SCOPED_TRACE(price);
        StoreFixture store(price, price, price);
        store.drawStore();
        for (int y = 14; y <= 16; ++y) {
            // Reading the blank after the bar as well catches a second character spilling past the
            // edge.
            EXPECT_EQ(store.bench.text(33, y, 2), "| ");
        }
    }
    StoreFixture free(0, 0, 0);
    free.drawStore();
    EXPECT_EQ(free.bench.text(10, 14, 15), "Sugar :   $0.00");
}

struct WarningCase {
    int lemons, water, sugar;
    std::vector<const char*> firstLines;  // expected first lines, from row 3 on, four rows apart
};

// Each band boundary, and how the running row stacks the warnings that hold.
TEST(MarketWarnings, ShowsTheWarningOfEachBandAndStacksThem) {
    // 40, 20 and 200 are quiet prices for lemons, water and sugar, so most rows move a single good
    // across a boundary. Lemons warn below 15, from 71 to 80 and above 80; water below 10 and
    // above 50; sugar below 110, from 110 to 119, from 351 to 380 and above 380. Stacked warnings
    // keep the order lemons, water, sugar.
    const WarningCase table[] = {
        {40, 20, 200, {}},
        {14, 20, 200, {"Vatican city is now"}},
        {15, 20, 200, {}},
        {70, 20, 200, {}},
        {71, 20, 200, {"Teenage monsters"}},
        {80, 20, 200, {"Teenage monsters"}},
        {81, 20, 200, {"Vatican city declare"}},
        {89, 20, 200, {"Vatican city declare"}},
        {40, 9, 200, {"It finally"}},
        {40, 10, 200, {}},
        {40, 50, 200, {}},
        {40, 51, 200, {"Water declared illegal"}},
        {40, 20, 109, {"America imports more"}},
        {40, 20, 110, {"New ideas for farming"}},
        {40, 20, 119, {"New ideas for farming"}},
        {40, 20, 120, {}},
        {40, 20, 350, {}},
        {40, 20, 351, {"A HUGE wall of fire"}},
        {40, 20, 380, {"A HUGE wall of fire"}},
        {40, 20, 381, {"Kids have too much"}},
        {40, 51, 381, {"Water declared illegal", "Kids have too much"}},
        {81, 20, 100, {"Vatican city declare", "America imports more"}},
        {0, 0, 0, {"Vatican city is now", "It finally", "America imports more"}},
    };
    for (const WarningCase& row : table) {
        SCOPED_TRACE(std::to_string(row.lemons) + "/" + std::to_string(row.water) + "/" + std::to_string(row.sugar));
        StoreFixture store(row.sugar, row.water, row.lemons);
        store.drawWarnings();
        EXPECT_EQ(store.bench.text(46, 0, 23), "Global market warnings ");
        EXPECT_EQ(store.bench.text(46, 1, 24), "----------------------- ");
        EXPECT_TRUE(store.bench.allFg(46, 1, 23, fYELLOW));
        // Each warning takes three lines and a blank one, so two warnings start on rows 3 and 7
        // and leave y at 11.
        int y = 3;
        for (const char* line : row.firstLines) {
            std::string text = line;
            EXPECT_EQ(store.bench.text(46, y, static_cast<int>(text.size())), text);
            y += 4;
        }
        // Nothing below the last warning.
        for (int empty = y; empty < 16; ++empty) EXPECT_EQ(store.bench.row(empty), std::string(80, ' '));
        // The game's own running row must advance by four for each warning shown and stay at 3
        // when there is none.
        EXPECT_EQ(store.game.y, y);
    }
}

// The free name's three warnings, line by line, in yellow at column 46.
TEST(MarketWarnings, FreeGroceriesFillRowsThreeToThirteen) {
    // Zero lies in the lowest band of all three goods, so this one screen covers every cheap
    // warning except the sugar one for 110 to 119.
    StoreFixture store(0, 0, 0);
    store.drawWarnings();
    const struct {
        int y;
        const char* text;
    } lines[] = {
        {3, "Vatican city is now"}, {4, "exporting Lemons."}, {5, "Cheap!."},
        {7, "It finally"},          {8, "Rained in Africa"},  {9, "water Cheap"},
        {11, "America imports more"}, {12, "cane from the islands"}, {13, "Sugar in Abundance"},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.text);
        int length = static_cast<int>(std::string(line.text).size());
        // Comparing the whole row, 46 blanks before the text and 34 less its length after it, also
        // proves that nothing else shares the row.
        EXPECT_EQ(store.bench.row(line.y), std::string(46, ' ') + line.text + std::string(34 - length, ' '));
        EXPECT_TRUE(store.bench.allFg(46, line.y, length, fYELLOW));
    }
    for (int empty : {2, 6, 10, 14}) EXPECT_EQ(store.bench.row(empty), std::string(80, ' '));
}

// Every line of every warning, so a typo in any of them shows.
TEST(MarketWarnings, PrintsAllThreeLinesOfEachWarning) {
    // The six warnings that free groceries do not bring. Each row takes one good out of its quiet
    // band, so its warning is the only one and starts on row 3.
    const struct {
        int lemons, water, sugar;
        const char* lines[3];
    } table[] = {
        {85, 20, 200, {"Vatican city declare", "Lemons a holy object", "Lemons very expensive"}},
        {75, 20, 200, {"Teenage monsters", "Eat all lemons", "in India, expensive"}},
        {40, 55, 200, {"Water declared illegal", "In first world countries", "Very Pricey water"}},
        {40, 20, 115, {"New ideas for farming", "Increase sugar production", "Lots of sugar"}},
        {40, 20, 390, {"Kids have too much", "Candy, sugar is scarce.", "Price of sugar are high."}},
        {40, 20, 360, {"A HUGE wall of fire", "separate farmers from", "Crops, sugar expensive"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.lines[0]);
        StoreFixture store(row.sugar, row.water, row.lemons);
        store.drawWarnings();
        for (int line = 0; line < 3; ++line) {
            std::string text = row.lines[line];
            // The extra cell must be blank, so a line that runs on past the expected text fails as
            // well.
            EXPECT_EQ(store.bench.text(46, 3 + line, static_cast<int>(text.size()) + 1), text + " ");
        }
    }
}

}  // namespace
