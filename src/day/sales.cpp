// The end of an open day: the stand, how many glasses sell and why, the takings, the stock
// they use, and the count-up of the glasses sold.

#include "day/day.h"
#include "day/sales_model.h"
#include "day/stock.h"
#include "game/money.h"
#include "game/random.h"
#include "numeric/extended.h"

#include "colors.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

namespace {

/*** The stand ***/

constexpr int signPriceRoom = 14;  // a two-digit price, " cents" and six blanks fill the row to its bar

void drawStand(int price) {
    setForegroundColor(fBRIGHT_GREEN);
    std::cout << "________________________\n" << "|       |      |       |\n" << "|       |";
    setForegroundColor(fBRIGHT_BLUE);
    std::cout << " OPEN ";
    setForegroundColor(fBRIGHT_GREEN);
    std::cout << "|       |\n" << "|       |______|       |\n" << "========================\n" << " |   ";
    setForegroundColor(fBRIGHT_BLUE);
    std::cout << "SWEETSIPCORNER";
    setForegroundColor(fBRIGHT_GREEN);
    std::cout << "   | \n" << " |      ";
    setForegroundColor(fBRIGHT_RED);
    std::string priceText = std::to_string(price) + " cents";
    std::cout << priceText;
    setForegroundColor(fBRIGHT_GREEN);
    // The sign's right edge stays put whatever the number of digits.
    std::cout << std::string(static_cast<std::size_t>(std::max(1, signPriceRoom - static_cast<int>(priceText.size()))), ' ')
              << "| \n" << " |____________________|";
}

/*** The sales model ***/

constexpr int lowestPrice = 1;
constexpr int highestPrice = 300;
constexpr int percentDrawRange = 100;  // the day's draw is 1 to 100

// getSales without the limit of an int: up to 1.33 times the capacity. The draw comes first.
long long rollSales(int price, int maxGlasses) {
    int randNum = nextRandom() % percentDrawRange + 1;
    return getGlassesAt(maxGlasses, getSalesPercent(randNum, price));
}

/*** The modifiers ***/

constexpr int friendsPromotionEvent = 8;
constexpr int brotherStandEvent = 9;
constexpr int promoteStandChoice = 4;
constexpr int brotherFriendsAbove = 11;

/*** Showing the result ***/

constexpr int modifierRow = 10;  // the weather line; the other messages follow below it
constexpr int countUpColumn = 30;
constexpr int lowestCountUpRow = 12;
constexpr int incomeBelowCountUp = 2;
constexpr int countUpStepMs = 500;
constexpr int countUpMostSteps = 60;  // so no day counts up for more than 30.5 s

// The k-th number of the count-up: k itself up to 60 glasses, beyond them k sixtieths of the
// sales, so 61 numbers that never shrink end on the sales. In 64 bits: k x sales passes an int.
int countUpNumber(int step, int numSales) {
    if (numSales <= countUpMostSteps) return step;
    return static_cast<int>(static_cast<std::int64_t>(step) * numSales / countUpMostSteps);
}

void showCountUpNumber(GameState& game, int number, int countUpRow) {
    game.i = number;
    setCoord(countUpColumn, countUpRow);
    std::cout << game.i;
}

// Shown below the modifier messages, so none of them is written over.
void showCountUp(GameState& game, int countUpRow) {
    setCoord(0, countUpRow);
    setForegroundColor(fBRIGHT_WHITE);
    std::cout << "Sales for the day:";
    setForegroundColor(fBRIGHT_TEAL);
    // Each number for half a second in the same cell; as none is narrower than the one before,
    // no stale digit is left. A key pressed meanwhile shows the day's sales at once.
    forgetTypedKeys();
    int steps = std::clamp(game.numSales, 0, countUpMostSteps);
    for (int step = 0; step <= steps; ++step) {
        showCountUpNumber(game, countUpNumber(step, game.numSales), countUpRow);
        if (sleepUnlessKeyPressed(countUpStepMs)) {
            showCountUpNumber(game, game.numSales, countUpRow);
            break;
        }
    }
}

void showIncome(const GameState& game, int incomeRow) {
    setCoord(0, incomeRow);
    setForegroundColor(fBRIGHT_TEAL);
    std::cout << "Your total income for the day:";
    setCoord(31, incomeRow);
    setForegroundColor(fBRIGHT_TEAL);
    std::cout << "$" << centsText(game.income) << "\n\n";
}

// The day's events may have taken more than there was.
void clampNegatives(GameState& game) {
    if (game.numLemons < 0) game.numLemons = 0;
    if (game.numSugar < 0) game.numSugar = 0;
    if (game.numWater < 0) game.numWater = 0;
    if (game.totalCash < 0) game.totalCash = 0;
}

}  // namespace

int getCalcSales(int price) {
    if (price < lowestPrice) {
        price = lowestPrice;
    } else if (price > highestPrice) {
        price = highestPrice;
    }
    return 100 - (price - 1) / 3;
}

int getSalesPercent(int randNum, int price) {
    int calcSales = getCalcSales(price);
    int difference = randNum - calcSales;
    // A draw above the price's percentage sells two thirds of the way up to the draw; one at
    // or below it sells a third of the gap more than the price's percentage.
    if (randNum > calcSales) return randNum - difference / 3;
    return calcSales - difference / 3;
}

long long getGlassesAt(int maxGlasses, int percent) {
    Extended share = Extended(percent) / 100;
    return truncateToInteger(Extended(maxGlasses) * share);
}

int getSales(int price, int maxGlasses) { return saturateToInt(rollSales(price, maxGlasses)); }

namespace {

// Rows below the first that hold some of the text: the line breaks before its last character
// that is not one.
int rowsBelowFirst(const std::string& text) {
    std::size_t last = text.find_last_not_of('\n');
    if (last == std::string::npos) return 0;
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(last), '\n'));
}

}  // namespace

long long applySalesModifiers(const GameState& game, long long numSales, int& rowsBelow) {
    std::ostringstream said;
    switch (weatherOf(game.weather)) {
    case Weather::blizzard:
        said << "Less sales due to the blizzard.";
        numSales /= 4;
        break;
    case Weather::cloudy:
        said << "mild reduction in sales due to clouds.";
        numSales -= 1;
        break;
    case Weather::rainy:
        said << "rain reduces sales.";
        numSales /= 2;
        break;
    case Weather::sunny:
        said << "normal sales today.";
        break;
    case Weather::hot:
        said << "heatwave increases sales.";
        numSales *= 3;
        break;
    }
    if (game.event == friendsPromotionEvent) {
        said << "\nYour friend's promotion increases sales.";
        numSales *= 2;
    }
    if (game.event == brotherStandEvent) {
        said << "\nYour brother decreases sales.";
        numSales /= 2;
    }
    if (game.relationship == promoteStandChoice) {
        said << "\nYour promotion increases sales.";
        numSales += 3;
    }
    if (game.brother < 0) {
        said << "\nHaving neglected your brother,\n" << "he opens a stand beside you,sales decrease.";
        numSales = numSales / 2 - 1;
    }
    if (game.brother > brotherFriendsAbove) {
        said << "\nYour brother's friends increase sales\n";
        numSales += 5;
    }
    std::cout << said.str();
    rowsBelow = rowsBelowFirst(said.str());
    return numSales;
}

void bookSales(GameState& game) {
    game.income = static_cast<std::int64_t>(game.price) * game.numSales;
    addCash(game, game.income);

    // Half a lemon, a quarter of the water and a twentieth of a bag of sugar per glass; what
    // is left is kept on whole parts of a glass.
    Extended glasses = game.numSales;
    game.numLemons = toStock(game.numLemons - glasses / glassesPerLemon, glassesPerLemon);
    game.numWater = toStock(game.numWater - glasses / glassesPerWater, glassesPerWater);
    game.numSugar = toStock(game.numSugar - glasses / glassesPerSugar, glassesPerSugar);
}

void runSales(GameState& game) {
    clampNegatives(game);
    game.maxGlasses = getMaxSales(game.numLemons, game.numWater, game.numSugar);
    waitForKey();
    clearScreen();

    drawStand(game.price);
    long long numSales = rollSales(game.price, game.maxGlasses);
    setForegroundColor(fBRIGHT_WHITE);
    setCoord(0, modifierRow);
    int rowsBelow = 0;
    numSales = applySalesModifiers(game, numSales, rowsBelow);
    if (numSales < 0) {
        numSales = 0;
    } else if (numSales > game.maxGlasses) {
        numSales = game.maxGlasses;
    }
    game.numSales = static_cast<int>(numSales);
    bookSales(game);

    int countUpRow = std::max(lowestCountUpRow, modifierRow + rowsBelow + 1);
    showCountUp(game, countUpRow);
    showIncome(game, countUpRow + incomeBelowCountUp);
    waitForKey();
    clearScreen();
}
