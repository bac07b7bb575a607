// The weather forecast that opens every day, and the one closing of the stand a game allows.

#include "day/day.h"

#include "colors.h"
#include "console/prompts.h"

#include <iostream>

namespace {

/*** Forecast words ***/

const char* forecastWord(Weather weather) {
    switch (weather) {
        case Weather::blizzard: return "BLIZZARDY\n\n";
        case Weather::cloudy: return "CLOUDY\n\n";
        case Weather::rainy: return "RAINY\n\n";
        case Weather::sunny: return "SUNNY\n\n";
        case Weather::hot: break;
    }
    return "SCORCHING HOT\n\n";
}

/*** The forecast screen ***/

constexpr const char* forecastHeading = "WEATHER FORECAST\n================\n";
constexpr const char* forecastSentence = "Mr. weatherman declares that the weather today is: ";
constexpr const char* closingQuestion = "Would you like to close the stand for today? ";
constexpr const char* closingRefused = "\n\nYou are unable to close the stand again\n";
constexpr const char* closingDone = "Okay, closing stand for today";  // the pause line follows on this row

}  // namespace

// Every roll belongs to exactly one kind: 0 blizzard, 1-2 cloudy, 3-4 rainy, 5-17 sunny, 18-20 hot.
Weather weatherOf(int weather) {
    if (weather == 0) return Weather::blizzard;
    if (weather <= 2) return Weather::cloudy;
    if (weather <= 4) return Weather::rainy;
    if (weather <= 17) return Weather::sunny;
    return Weather::hot;
}

bool showForecast(GameState& game) {
    // The NEXT DAY banner has just cleared the screen and left the colour bright white.
    std::cout << forecastHeading << forecastSentence << forecastWord(weatherOf(game.weather));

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
