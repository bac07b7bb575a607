// The status board at the top of the day's main screen: the weather, the day counter, the
// stock, the cash and how many glasses the stock can make. The purchases later rewrite its
// value cells in place, so the layout below must keep them where they are:
// lemons (32,3), water (32,4), sugar (32,5), the cash amount (33,6), the capacity (32,7).

#include "day/day.h"

#include "colors.h"
#include "numeric/extended.h"

#include <climits>
#include <cstdio>
#include <iostream>

namespace {

/*** Layout ***/

constexpr const char* blizzardLine = "The weather today is: Blizzardy";
constexpr const char* cloudyLine = "The weather today is: cloudy";
constexpr const char* rainyLine = " The weather today is: rainy";  // the leading blank is the board's own
constexpr const char* sunnyLine = "The weather today is: sunny";
constexpr const char* hotLine = "The weather today is: super duper hot";

constexpr const char* separator = "------------------------------------\n";  // 36 dashes

const char* weatherLine(Weather weather) {
    switch (weather) {
        case Weather::blizzard: return blizzardLine;
        case Weather::cloudy: return cloudyLine;
        case Weather::rainy: return rainyLine;
        case Weather::sunny: return sunnyLine;
        case Weather::hot: break;
    }
    return hotLine;
}
// A board value in bright green, then back to the board's bright white.
void printAmount(double value) {
    setForegroundColor(fBRIGHT_GREEN);
    std::printf("%4.2f", value);
    setForegroundColor(fBRIGHT_WHITE);
}

void printDayNumber(int number) {
    setForegroundColor(fBRIGHT_PURPLE);
    std::cout << number;
    setForegroundColor(fBRIGHT_WHITE);
}

/*** Glass capacity ***/

// Glasses one unit of each good serves.
constexpr int glassesPerLemon = 2;
constexpr int glassesPerWater = 4;
constexpr int glassesPerSugar = 20;

// The exact product of a stock and its glasses per unit, cut toward zero. A double times a
// small factor fits a 64-bit significand exactly, so a stock stored just below a decimal value
// (0.95 bags) counts the glasses it really holds. Beyond the range of an int the count stops
// at its ends.
int glassesFrom(double stock, int glassesPerUnit) {
    Extended glasses = Extended(stock) * glassesPerUnit;
    if (glasses >= INT_MAX) return INT_MAX;
    if (glasses <= INT_MIN) return INT_MIN;
    return static_cast<int>(truncateToInteger(glasses));
}

}  // namespace

int getMaxSales(double numLemons, double numWater, double numSugar) {
    int a = glassesFrom(numLemons, glassesPerLemon);
    int b = glassesFrom(numWater, glassesPerWater);
    int c = glassesFrom(numSugar, glassesPerSugar);
    if (a < b && a < c) return a;
    if (b < c) return b;
    return c;
}

void drawStatusBoard(const GameState& game) {
    std::cout << weatherLine(weatherOf(game.weather));

    std::cout << "\n------------- DAY";
    printDayNumber(game.day);
    std::cout << " / ";
    printDayNumber(game.maxDays);
    std::cout << "--------------\n";

    std::cout << game.name << "'s inventory: \n";
    std::cout << "\tNumber of Lemons:\t";
    printAmount(game.numLemons);
    std::cout << "\n\tLitres of Water:\t";
    printAmount(game.numWater);
    std::cout << "\n\tBags of Sugar:\t\t";
    printAmount(game.numSugar);

    std::cout << "\n\tTotal Cash:\t\t";
    setForegroundColor(fBRIGHT_GREEN);
    std::cout << "$";
    printAmount(static_cast<double>(game.totalCash) / 100);

    std::cout << "\nMax # Glasses You Can Sell: \t";
    setForegroundColor(fBRIGHT_GREEN);
    std::cout << getMaxSales(game.numLemons, game.numWater, game.numSugar);
    setForegroundColor(fBRIGHT_WHITE);
    std::cout << std::endl;
    std::cout << separator;
}
