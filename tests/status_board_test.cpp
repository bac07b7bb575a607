// The status board at the top of the day's screen, and the glass capacity of the stock.

#include "colors.h"
#include "day/day.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// A board as it stands after the family screen: bright white on a cleared screen.
struct BoardFixture {
    GameState game;
    Bench bench;

    BoardFixture() {
        game.name = "Ada";
        game.day = 3;
        game.maxDays = 10;
        game.weather = 10;
        game.numLemons = 5;
        game.numWater = 5;
        game.numSugar = 1;
        game.totalCash = 1005;
    }
    void draw() {
        bench.run([&] {
            initScreen(fBRIGHT_WHITE, bBLACK);
            drawStatusBoard(game);
        });
    }
};

struct WeatherCase {
    int weather;
    const char* line;
    int column;  // where the line starts
};

TEST(StatusBoard, EveryWeatherRollSelectsItsLine) {
    const WeatherCase table[] = {
        {0, "The weather today is: Blizzardy", 0},
        {1, "The weather today is: cloudy", 0},
        {2, "The weather today is: cloudy", 0},
        {3, "The weather today is: rainy", 1},
        {4, "The weather today is: rainy", 1},
        {5, "The weather today is: sunny", 0},
        {17, "The weather today is: sunny", 0},
        {18, "The weather today is: super duper hot", 0},
        {20, "The weather today is: super duper hot", 0},
    };
    for (const WeatherCase& row : table) {
        SCOPED_TRACE(row.weather);
        BoardFixture board;
        board.game.weather = row.weather;
        board.draw();
        std::string expected = std::string(static_cast<std::size_t>(row.column), ' ') + row.line;
        EXPECT_EQ(board.bench.text(0, 0, static_cast<int>(expected.size()) + 1), expected + " ");
        EXPECT_TRUE(board.bench.allFg(row.column, 0, static_cast<int>(std::string(row.line).size()), fBRIGHT_WHITE));
        // The rest of the board stays put whatever the line.
        EXPECT_EQ(board.bench.text(0, 1, 17), "------------- DAY");
        EXPECT_EQ(board.bench.text(32, 3, 5), "5.00 ");
    }
}

struct CellCase {
    int x, y;
    const char* text;
    int colour;
};

// Every cell of the board, with the value cells that the purchases later rewrite.
TEST(StatusBoard, DrawsTheCellMapInItsColours) {
    BoardFixture board;
    board.draw();
    const CellCase table[] = {
        {0, 1, "------------- DAY", fBRIGHT_WHITE},
        {17, 1, "3", fBRIGHT_PURPLE},
        {18, 1, " / ", fBRIGHT_WHITE},
        {21, 1, "10", fBRIGHT_PURPLE},
        {23, 1, "--------------", fBRIGHT_WHITE},
        {0, 2, "Ada's inventory: ", fBRIGHT_WHITE},
        {8, 3, "Number of Lemons:", fBRIGHT_WHITE},
        {32, 3, "5.00", fBRIGHT_GREEN},
        {8, 4, "Cups of Water:", fBRIGHT_WHITE},
        {32, 4, "5.00", fBRIGHT_GREEN},
        {8, 5, "Bags of Sugar:", fBRIGHT_WHITE},
        {32, 5, "1.00", fBRIGHT_GREEN},
        {8, 6, "Total Cash:", fBRIGHT_WHITE},
        {32, 6, "$10.05", fBRIGHT_GREEN},
        {0, 7, "Max # Glasses You Can Sell: ", fBRIGHT_WHITE},
        {32, 7, "10", fBRIGHT_GREEN},
        {0, 8, "------------------------------------", fBRIGHT_WHITE},
    };
    for (const CellCase& cell : table) {
        SCOPED_TRACE(cell.text);
        int length = static_cast<int>(std::string(cell.text).size());
        EXPECT_EQ(board.bench.text(cell.x, cell.y, length), cell.text);
        EXPECT_TRUE(board.bench.allFg(cell.x, cell.y, length, cell.colour));
    }
    // Nothing beyond the separator, nothing right of the values; the cursor waits at (0, 9).
    EXPECT_EQ(board.bench.row(1).substr(37), std::string(43, ' '));
    EXPECT_EQ(board.bench.row(9), std::string(80, ' '));
    EXPECT_EQ(board.bench.cursorX(), 0);
    EXPECT_EQ(board.bench.cursorY(), 9);
}

TEST(StatusBoard, ShowsFractionsAndZeroCashToTheCent) {
    BoardFixture board;
    board.game.numLemons = 2.5;
    board.game.numWater = 0.25;
    board.game.numSugar = 0.95;
    board.game.totalCash = 0;
    board.draw();
    EXPECT_EQ(board.bench.text(32, 3, 5), "2.50 ");
    EXPECT_EQ(board.bench.text(32, 4, 5), "0.25 ");
    EXPECT_EQ(board.bench.text(32, 5, 5), "0.95 ");
    EXPECT_EQ(board.bench.text(32, 6, 6), "$0.00 ");
    EXPECT_EQ(board.bench.text(32, 7, 2), "1 ");  // water serves one glass from 0.25
}

// A figure keeps a blank before the market news in column 46: two decimals while they fit,
// then a shorter form with a unit letter, up to the largest cash and the most stock reachable.
TEST(StatusBoard, FiguresTooLongForTheirRoomAreShortenedWithAUnit) {
    const struct {
        double value;
        int column;
        const char* shown;
    } table[] = {
        {1234567890.12, 32, "1234567890.12"},  // 13 columns: 32 to 44
        {12345678901.5, 32, "12.35B"},
        {123456789012.0, 32, "123.46B"},
        {4294967294.0, 32, "4294967294.00"},
        {4611686014132420609.0, 32, "4611686.01T"},  // INT_MAX days of the most of a good
        {123456789.01, 33, "123456789.01"},      // the cash, after its dollar sign: 33 to 44
        {1234567890.12, 33, "1.23B"},
        {10533407345.07, 33, "10.53B"},
        {221330403501.0, 33, "221.33B"},
        {92233720368547758.07, 33, "92233.72T"},  // the largest 64-bit count of cents
        {-1234567890.12, 33, "-1.23B"},
        {999999999999.999, 33, "1.00T"},  // rounded up into the next unit: never "1000.00B"
        {-999999999999.999, 33, "-1.00T"},
        {99999999999.999, 32, "100.00B"},
        {0, 33, "0.00"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.shown);
        EXPECT_EQ(boardFigure(row.value, row.column), row.shown);
    }
}

struct CapacityCase {
    double lemons, water, sugar;
    int glasses;
    const char* why;
};

TEST(GlassCapacity, IsTheSmallestOfWhatEachGoodServes) {
    const CapacityCase table[] = {
        {5, 5, 1, 10, "lemons limit: 10, 20, 20"},
        {10, 2, 1, 8, "water limits"},
        {10, 10, 0.5, 10, "sugar limits"},
        {0, 5, 1, 0, "no lemons"},
        {5, 0, 1, 0, "no water"},
        {5, 5, 0, 0, "no sugar"},
        {2.5, 100, 100, 5, "half lemons count"},
        {3, 3, 3, 6, "a tie of equal counts"},
        // The amount as the board shows it counts, not the binary fraction just below it.
        {100, 100, 0.95, 19, "0.95 bags make 19 glasses"},
        {100, 100, 0.35, 7, "0.35 bags make 7 glasses"},
        {100, 100, 0.3, 6, "0.3 bags make 6 glasses"},
        {100, 100, 0.99, 19, "0.99 bags make 19.8 glasses"},
        {0.75, 0.8, 100, 1, "three quarters of a lemon make 1.5 glasses"},
        {-3, 100, 100, -6, "a stock the events took below zero counts below zero"},
        // Beyond an int each product stops at the largest int.
        {1073741824.0, 1e12, 1e12, INT_MAX, "lemons beyond an int"},
        {1e12, 536870912.0, 1e12, INT_MAX, "water beyond an int"},
        {1e12, 1e12, 107374182.4, INT_MAX, "sugar beyond an int"},
        {1e300, 1e300, 1e300, INT_MAX, "far beyond"},
        {1073741823.5, 1e12, 1e12, INT_MAX, "lemons exactly at the largest int"},
    };
    for (const CapacityCase& row : table) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(getMaxSales(row.lemons, row.water, row.sugar), row.glasses);
    }
}

TEST(GlassCapacity, BoardShowsTheLargestIntForEnormousStock) {
    BoardFixture board;
    board.game.numLemons = 4294967294.0;
    board.game.numWater = 4294967294.0;
    board.game.numSugar = 4294967294.0;
    board.draw();
    EXPECT_EQ(board.bench.text(32, 3, 13), "4294967294.00");
    EXPECT_EQ(board.bench.text(32, 7, 11), "2147483647 ");
}

}  // namespace
