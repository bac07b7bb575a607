// The purchases of sugar, lemons and water in the store's panel, with the status board kept
// up to date in place, then the price of a glass in the right-hand column.

#include "day/day.h"

#include "colors.h"
#include "console/prompts.h"
#include "numeric/extended.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

/*** Purchases ***/

constexpr Cell firstLabelCell{6, 18};
constexpr Cell secondLabelCell{6, 19};
constexpr Cell nameCell{6, 20};
constexpr Cell amountField{17, 21};
constexpr int amountBlankRun = 9;
constexpr Cell refusalCell{46, 18};
constexpr Cell refusedAmountCell{46, 19};
constexpr Cell cashCell{33, 6};
constexpr Cell capacityCell{32, 7};

constexpr NumberPrompt amountPrompt{
    "Please enter a Valid number.", {0, 23}, amountField, amountBlankRun, {17, 25}, false};

// One good on sale: its panel labels, where its fields are, and how a refusal ends.
struct Purchase {
    const char* firstLabel;
    const char* secondLabel;
    int GameState::*amount;
    int GameState::*cost;
    double GameState::*stock;
    Cell boardCell;
    const char* refusalEnding;
};

const Purchase purchases[] = {
    {"How many bags of", "sugar would you like ", &GameState::buySugar, &GameState::costSugar, &GameState::numSugar,
     {32, 5}, " bags of sugar."},
    {"How many", "lemons would you like ", &GameState::buyLemons, &GameState::costLemons, &GameState::numLemons,
     {32, 3}, " Lemons."},
    {"How many cups of", "water would you like ", &GameState::buyWater, &GameState::costWater, &GameState::numWater,
     {32, 4}, " cups of water."},
};

void printAt(Cell cell, const char* text) {
    setCoord(cell.x, cell.y);
    std::cout << text;
}

void blankAmountField() {
    setCoord(amountField.x, amountField.y);
    std::cout << std::string(amountBlankRun, ' ');
    setCoord(amountField.x, amountField.y);
}

// Written over whatever the cell shows: a shorter amount leaves the old one's tail behind.
void printBoardAmount(Cell cell, double value) {
    setCoord(cell.x, cell.y);
    std::printf("%4.2f", value);
}

// Asks for one good until an amount the cash covers is typed, then buys it.
void buy(GameState& game, const Purchase& purchase) {
    int& amount = game.*purchase.amount;
    for (;;) {
        setForegroundColor(fYELLOW);
        printAt(firstLabelCell, purchase.firstLabel);
        printAt(secondLabelCell, purchase.secondLabel);
        printAt(nameCell, game.name.c_str());
        setCoord(amountField.x, amountField.y);
        setForegroundColor(fBRIGHT_WHITE);
        readNumber(amount, amountPrompt, 0, INT_MAX);

        // Wide enough for the largest amount at the dearest price: a cost never wraps.
        game.totalCost = static_cast<std::int64_t>(amount) * (game.*purchase.cost);
        if (game.totalCost <= game.totalCash) break;

        // Refused, in whatever colour the entry left in force.
        printAt(refusalCell, "You can't afford");
        setCoord(refusedAmountCell.x, refusedAmountCell.y);
        std::cout << amount << purchase.refusalEnding;
        blankAmountField();
    }

    game.totalCash = game.totalCash - game.totalCost;
    double& stock = game.*purchase.stock;
    stock = toDouble(Extended(stock) + amount);
    setForegroundColor(fBRIGHT_GREEN);
    printBoardAmount(purchase.boardCell, stock);
    printBoardAmount(cashCell, static_cast<double>(game.totalCash) / 100);
    blankAmountField();
}

/*** The glass price ***/

constexpr int rightColumn = 46;
constexpr int wipedRows = 25;
constexpr int wipedWidth = 28;  // columns 46 to 73
constexpr Cell priceField{46, 3};
constexpr int lowestPrice = 10;
constexpr int highestPrice = 300;

constexpr NumberPrompt pricePrompt{"Please enter a reasonable price.", {46, 4}, priceField, 15, atCursor, true};

// Clears the market news and any refusal from the right-hand column, in the colour in force.
void wipeRightColumn() {
    for (int row = 0; row < wipedRows; ++row) {
        setCoord(rightColumn, row);
        std::cout << std::string(wipedWidth, ' ');
    }
}

}  // namespace

void buyGroceries(GameState& game) {
    for (const Purchase& purchase : purchases) buy(game, purchase);

    game.maxGlasses = getMaxSales(game.numLemons, game.numWater, game.numSugar);
    setCoord(capacityCell.x, capacityCell.y);
    std::cout << game.maxGlasses;
}

void askGlassPrice(GameState& game) {
    wipeRightColumn();
    setForegroundColor(fYELLOW);
    printAt({rightColumn, 0}, "please enter the price");
    printAt({rightColumn, 1}, "of each glass in cents");
    setCoord(priceField.x, priceField.y);
    setForegroundColor(fBRIGHT_TEAL);
    readNumber(game.price, pricePrompt, lowestPrice, highestPrice);
}
