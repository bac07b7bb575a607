// The status board at the top of the day's main screen: the weather, the day counter, the
// stock, the cash and how many glasses the stock can make. The purchases later rewrite its
// value cells in place, so the layout below must keep them where they are:
// lemons (32,3), water (32,4), sugar (32,5), the cash amount (33,6), the capacity (32,7).

#include "day/day.h"

#include "colors.h"
#include "day/stock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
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

constexpr int stockColumn = 32;
constexpr int cashColumn = 33;  // after its dollar sign
constexpr int lastFigureColumn = 44;  // a blank, then the market news from column 46

// A board value in bright green, then back to the board's bright white.
void printAmount(double value, int column) {
    setForegroundColor(fBRIGHT_GREEN);
    std::cout << boardFigure(value, column);
    setForegroundColor(fBRIGHT_WHITE);
}

std::string twoDecimals(double value, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%4.2f%s", value, unit);
    return text;
}

void printDayNumber(int number) {
    setForegroundColor(fBRIGHT_PURPLE);
    std::cout << number;
    setForegroundColor(fBRIGHT_WHITE);
}

}  // namespace

std::string boardFigure(double value, int column) {
    std::string plain = twoDecimals(value, "");
    if (column + static_cast<int>(plain.size()) - 1 <= lastFigureColumn) return plain;
    // Every reachable figure fits in trillions: the cash stops below 10^17 dollars.
    static const struct {
        double size;
        const char* letter;
    } units[] = {{1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
    // The letter is chosen by the figure as it is shown, rounded: 999.999 billions show as 1.00T.
    for (const auto& unit : units) {
        std::string shown = twoDecimals(value / unit.size, unit.letter);
        if (std::fabs(std::strtod(shown.c_str(), nullptr)) >= 1) return shown;
    }
    return plain;
}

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
    printAmount(game.numLemons, stockColumn);
    std::cout << "\n\tCups of Water:\t\t";
    printAmount(game.numWater, stockColumn);
    std::cout << "\n\tBags of Sugar:\t\t";
    printAmount(game.numSugar, stockColumn);

    std::cout << "\n\tTotal Cash:\t\t";
    setForegroundColor(fBRIGHT_GREEN);
    std::cout << "$";
    printAmount(static_cast<double>(game.totalCash) / 100, cashColumn);

    std::cout << "\nMax # Glasses You Can Sell: \t";
    setForegroundColor(fBRIGHT_GREEN);
    std::cout << getMaxSales(game.numLemons, game.numWater, game.numSugar);
    setForegroundColor(fBRIGHT_WHITE);
    std::cout << std::endl;
    std::cout << separator;
}
