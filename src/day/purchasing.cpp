// The purchases of sugar, lemons and water in the store's panel, with the status board kept
// up to date in place, then the price of a glass in the right-hand column.

#include "day/day.h"

#include "colors.h"
#include "console/prompts.h"
#include "day/stock.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

/*** Purchases ***/

constexpr Cell firstLabelCell{6, 18};
constexpr int firstLabelWidth = 16;  // columns 6 to 21: the longest label, "How many bags of"
constexpr Cell secondLabelCell{6, 19};
constexpr Cell nameCell{6, 20};
constexpr Cell amountField{17, 21};
constexpr int amountRoomEnd = 31;
constexpr int panelBar = 32;       // the column of the panel's right-hand bar
constexpr Cell refusalCell{46, 18};
constexpr Cell refusedAmountCell{46, 19};
constexpr int rightColumn = 46;     // the right-hand column holds the refusal and the price
constexpr int rightColumnEnd = 73;
constexpr Cell cashCell{33, 6};
constexpr int cashEnd = 45;         // the cash's room on the board, before the market news
constexpr Cell capacityCell{32, 7};

constexpr Cell amountErrorCell{0, 23};
constexpr Cell amountFailureCell{17, 25};
constexpr NumberPrompt amountPrompt{
    "Please enter a Valid number.", amountErrorCell, amountField, amountRoomEnd, amountFailureCell, false};

// The panel as the store draws it: its bottom edge, under the error line, and its interior.
constexpr const char* panelBottomEdge = " --------------------------------";
constexpr const char* panelRow = " |                              |";
constexpr int panelInnerTop = 18;
constexpr int panelInnerBottom = 22;
constexpr int failureRows = 2;  // the failure line and the blanks on the row under it

// One good on sale: its panel labels, where its fields are, and how a refusal ends.
struct Purchase {
    const char* firstLabel;
    const char* secondLabel;
    int GameState::*amount;
    int GameState::*cost;
    double GameState::*stock;
    int glassesPerUnit;
    Cell boardCell;
    const char* refusalEnding;
};

const Purchase purchases[] = {
    {"How many bags of", "sugar would you like ", &GameState::buySugar, &GameState::costSugar, &GameState::numSugar,
     glassesPerSugar, {32, 5}, " bags of sugar."},
    {"How many", "lemons would you like ", &GameState::buyLemons, &GameState::costLemons, &GameState::numLemons,
     glassesPerLemon, {32, 3}, " Lemons."},
    {"How many cups of", "water would you like ", &GameState::buyWater, &GameState::costWater, &GameState::numWater,
     glassesPerWater, {32, 4}, " cups of water."},
};

void printAt(Cell cell, const char* text) {
    setCoord(cell.x, cell.y);
    std::cout << text;
}

// A line typed ahead can run on past the field, over the panel's bar: the bar is put back as
// the store drew it, and the rest of the row, which holds nothing else, blanked.
void blankAmountField() {
    blankTo(amountField, amountRoomEnd);
    WORD colour = foregroundColor;
    setForegroundColor(fBRIGHT_GREEN);
    printAt({panelBar, amountField.y}, "|");
    setForegroundColor(colour);
    blankTo({panelBar + 1, amountField.y}, lastScreenColumn);
    setCoord(amountField.x, amountField.y);
}

// Returns the number of cells written.
int printBoardAmount(Cell cell, double value) {
    setCoord(cell.x, cell.y);
    std::string figure = boardFigure(value, cell.x);
    std::cout << figure;
    return static_cast<int>(figure.size());
}

// The cash only falls here, so its text can get shorter: the old one's tail is blanked.
void printBoardCash(const GameState& game) {
    int width = printBoardAmount(cashCell, static_cast<double>(game.totalCash) / 100);
    blankTo({cashCell.x + width, cashCell.y}, cashEnd);
}

// An accepted amount after a rejected one: the error line gives the panel its edge back, and
// the failure line below the panel goes. The colour in force stays for what follows.
void tidyAfterRejection() {
    WORD colour = foregroundColor;
    setForegroundColor(fBRIGHT_GREEN);
    setCoord(amountErrorCell.x, amountErrorCell.y);
    std::cout << panelBottomEdge;
    blankRowsKeepingCursor(amountFailureCell.y, failureRows);
    setForegroundColor(colour);
}

void blankRefusal() {
    blankTo(refusalCell, rightColumnEnd);
    blankTo(refusedAmountCell, rightColumnEnd);
}

// Once the purchases are done, the panel holds none of their words. Its rows are drawn whole,
// edges and the cells up to the right-hand column included: an answer typed after an empty line
// stands a row below the field, over the panel's left edge.
void emptyPanel() {
    setForegroundColor(fBRIGHT_GREEN);
    for (int row = panelInnerTop; row <= panelInnerBottom; ++row) {
        printAt({0, row}, panelRow);
        blankTo({panelBar + 1, row}, rightColumn - 1);
    }
}

// Asks for one good until an amount the cash covers is typed, then buys it.
void buy(GameState& game, const Purchase& purchase) {
    int& amount = game.*purchase.amount;
    for (;;) {
        setForegroundColor(fYELLOW);
        setCoord(firstLabelCell.x, firstLabelCell.y);
        std::printf("%-*s", firstLabelWidth, purchase.firstLabel);
        printAt(secondLabelCell, purchase.secondLabel);
        printAt(nameCell, game.name.c_str());
        setCoord(amountField.x, amountField.y);
        setForegroundColor(fBRIGHT_WHITE);
        if (readNumber(amount, amountPrompt, 0, INT_MAX)) tidyAfterRejection();

        // Wide enough for the largest amount at the dearest price: a cost never wraps.
        game.totalCost = static_cast<std::int64_t>(amount) * (game.*purchase.cost);
        if (game.totalCost <= game.totalCash) break;

        // Refused, in whatever colour the entry left in force.
        printAt(refusalCell, "You can't afford");
        setCoord(refusedAmountCell.x, refusedAmountCell.y);
        std::string refused = std::to_string(amount) + purchase.refusalEnding;
        std::cout << refused;
        // A shorter refusal over a longer one: the longer one's tail goes.
        blankTo({refusedAmountCell.x + static_cast<int>(refused.size()), refusedAmountCell.y}, rightColumnEnd);
        blankAmountField();
    }

    game.totalCash = game.totalCash - game.totalCost;
    double& stock = game.*purchase.stock;
    int shownBefore = static_cast<int>(boardFigure(stock, purchase.boardCell.x).size());
    addStock(stock, amount, purchase.glassesPerUnit);
    setForegroundColor(fBRIGHT_GREEN);
    // Stock only grows, but a figure that passes into a shorter form leaves a tail to blank.
    int shownNow = printBoardAmount(purchase.boardCell, stock);
    if (shownNow < shownBefore) blankTo({purchase.boardCell.x + shownNow, purchase.boardCell.y}, purchase.boardCell.x + shownBefore - 1);
    printBoardCash(game);
    blankRefusal();
    blankAmountField();
}

/*** The glass price ***/

constexpr int wipedRows = 25;
constexpr Cell priceField{46, 3};
constexpr int lowestPrice = 10;
constexpr int highestPrice = 300;

constexpr NumberPrompt pricePrompt{"Please enter a reasonable price.", {46, 4}, priceField, rightColumnEnd, atCursor, true};

// Clears the market news and any refusal from the right-hand column, in the colour in force.
void wipeRightColumn() {
    for (int row = 0; row < wipedRows; ++row) blankTo({rightColumn, row}, rightColumnEnd);
}

}  // namespace

void buyGroceries(GameState& game) {
    for (const Purchase& purchase : purchases) buy(game, purchase);

    game.maxGlasses = getMaxSales(game.numLemons, game.numWater, game.numSugar);
    setCoord(capacityCell.x, capacityCell.y);
    std::cout << game.maxGlasses;
    emptyPanel();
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
