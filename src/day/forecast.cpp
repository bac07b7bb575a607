// The weather forecast that opens every day, and the one closing of the stand a game allows.

#include "day/day.h"

#include "colors.h"
#include "console/prompts.h"

#include <iostream>
#include <iterator>

namespace {

/*** Weather categories ***/

// The forecast word for each range of the day's weather roll (0 to 20), in roll order.
struct WeatherWord {
    int highestRoll;
    const char* word;
};

constexpr WeatherWord weatherWords[] = {
    {0, "BLIZZARDY\n\n"},
    {2, "CLOUDY\n\n"},
    {4, "RAINY\n\n"},
    {17, "SUNNY\n\n"},
    {20, "SCORCHING HOT\n\n"},
};

const char* forecastWord(int weather) {
    for (const WeatherWord& range : weatherWords) {
        if (weather <= range.highestRoll) return range.word;
    }
    return weatherWords[std::size(weatherWords) - 1].word;
}

/*** The forecast screen ***/

constexpr const char* forecastHeading = "WEATHER FORECAST\n================\n";
constexpr const char* forecastSentence = "Mr. weatherman declares that the weather today is: ";
constexpr const char* closingQuestion = "Would you like to close the stand for today? ";
constexpr const char* closingRefused = "\n\nYou are unable to close the stand again\n";
constexpr const char* closingDone = "Okay, closing stand for today";  // the pause line follows on this row

}  // namespace

bool showForecast(GameState& game) {
    // The NEXT DAY banner has just cleared the screen and left the colour bright white.
    std::cout << forecastHeading << forecastSentence << forecastWord(game.weather);

    // The question stands every day; once the game's closing is used it is only refused.
    if (game.counter > 0) {
        std::cout << closingQuestion << closingRefused;
        waitForKey();
    } else {
        askWord(closingQuestion, game.forecast);
        if (isYesWord(game.forecast)) {
            std::cout << closingDone;
            game.counter = game.counter + 1;
            game.day = game.day - 1;  // the day loop raises it again: same day, new rolls
            waitForKey();
            clearScreen();
            return true;
        }
    }
    clearScreen();
    return false;
}
