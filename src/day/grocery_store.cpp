// The market: the day's grocery prices, the store box with the empty purchase panel under the
// status board, and the joke market news in the right-hand column. The news is decoration
// only; it changes nothing in the game.

#include "day/day.h"

#include "colors.h"
#include "game/random.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

/*** Prices ***/

// A player holding more than this many cents shops in the dear market.
constexpr int cheapMarketLimit = 1000;
// The name that makes every grocery free.
constexpr const char* freeGroceriesName = "FREESHELF";

struct PriceRange {
    int width;   // a draw is taken modulo this
    int lowest;  // and this is added
};

struct Market {
    PriceRange lemons, water, sugar;
};

constexpr Market cheapMarket{{30, 10}, {25, 5}, {100, 100}};
constexpr Market dearMarket{{80, 10}, {55, 5}, {300, 100}};

int drawPrice(PriceRange range) { return nextRandom() % range.width + range.lowest; }

/*** The store box and the purchase panel ***/

void printPrice(int cents) {
    setForegroundColor(fBRIGHT_TEAL);
    std::cout << "   $";
    std::printf("%4.2f", cents / 100.0);
}

// One price row of the box; the closing blanks keep its right-hand bar in column 33.
void printPriceRow(const char* label, int cents, const char* closing) {
    setForegroundColor(fBRIGHT_GREEN);
    std::cout << "|         ";
    setForegroundColor(fYELLOW);
    std::cout << label;
    printPrice(cents);
    setForegroundColor(fBRIGHT_GREEN);
    std::cout << closing;
}

constexpr const char* emptyBoxRow = "|                                |\n";
constexpr const char* panelInnerRow = " |                              |\n";
constexpr int panelInnerRows = 4;

/*** Market news ***/

constexpr int newsColumn = 46;
constexpr int newsFirstRow = 3;
constexpr int newsRowsPerWarning = 4;  // three lines and an empty row

struct Warning {
    bool (*holds)(int cents);
    const char* lines[3];
};

// Each good's warnings, tried in order; the first that holds is shown.
const Warning lemonWarnings[] = {
    {[](int c) { return c > 80; }, {"Vatican city declare", "Lemons a holy object", "Lemons very expensive"}},
    {[](int c) { return c > 70; }, {"Teenage monsters", "Eat all lemons", "in India, expensive"}},
    {[](int c) { return c <= 14; }, {"Vatican city is now", "exporting Lemons.", "Cheap!."}},
};

const Warning waterWarnings[] = {
    {[](int c) { return c <= 9; }, {"It finally", "Rained in Africa", "water Cheap"}},
    {[](int c) { return c > 50; }, {"Water declared illegal", "In first world countries", "Very Pricey water"}},
};

const Warning sugarWarnings[] = {
    {[](int c) { return c <= 109; }, {"America imports more", "cane from the islands", "Sugar in Abundance"}},
    {[](int c) { return c <= 119; }, {"New ideas for farming", "Increase sugar production", "Lots of sugar"}},
    {[](int c) { return c > 380; }, {"Kids have too much", "Candy, sugar is scarce.", "Price of sugar are high."}},
    {[](int c) { return c > 350; }, {"A HUGE wall of fire", "separate farmers from", "Crops, sugar expensive"}},
};

// Shows the first warning that holds for the price at the running row, and moves the row on.
template <std::size_t count>
void printWarning(GameState& game, const Warning (&warnings)[count], int cents) {
    setCoord(newsColumn, game.y);
    for (const Warning& warning : warnings) {
        if (!warning.holds(cents)) continue;
        for (int line = 0; line < 3; ++line) {
            setCoord(newsColumn, game.y + line);
            std::cout << warning.lines[line];
        }
        game.y += newsRowsPerWarning;
        return;
    }
}

}  // namespace

void rollGroceryPrices(GameState& game) {
    const Market& market = game.totalCash > cheapMarketLimit ? dearMarket : cheapMarket;
    game.costLemons = drawPrice(market.lemons);
    game.costWater = drawPrice(market.water);
    game.costSugar = drawPrice(market.sugar);
    // The draws are made all the same, so the random sequence does not depend on the name.
    if (game.name == freeGroceriesName) {
        game.costLemons = 0;
        game.costWater = 0;
        game.costSugar = 0;
    }
}

void drawGroceryStore(const GameState& game) {
    setForegroundColor(fBRIGHT_GREEN);
    std::cout << "\n__________________________________\n";
    std::cout << emptyBoxRow;
    std::cout << "|         ";
    setForegroundColor(fYELLOW);
    std::cout << "GROCERY STORE";
    setForegroundColor(fBRIGHT_GREEN);
    std::cout << "          |\n";
    std::cout << emptyBoxRow;
    printPriceRow("Sugar :", game.costSugar, "        |\n");
    printPriceRow("Water :", game.costWater, "        |\n");
    printPriceRow("Lemons :", game.costLemons, "       |\n");

    // The purchase panel; its top edge closes the store box.
    std::cout << " ________________________________\n ";
    std::cout << "|                              |\n";
    for (int row = 0; row < panelInnerRows; ++row) std::cout << panelInnerRow;
    std::cout << " --------------------------------\n ";
}

void drawMarketWarnings(GameState& game) {
    setForegroundColor(fYELLOW);
    setCoord(newsColumn, 0);
    std::cout << "Global market warnings";
    setCoord(newsColumn, 1);
    std::cout << "-----------------------\n";
    game.y = newsFirstRow;
    printWarning(game, lemonWarnings, game.costLemons);
    printWarning(game, waterWarnings, game.costWater);
    printWarning(game, sugarWarnings, game.costSugar);
}
