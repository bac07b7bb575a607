// The day's random event: a stroke of luck or a loss of stock or cash, shown on its own screen
// once the glass price is set. Losses are taken whatever is on hand; the sales phase sets what
// falls below zero back to zero before the stand opens.

#include "day/day.h"

#include "colors.h"
#include "day/stock.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// What an event changes; sales changes are applied by the sales phase from the event roll.
enum class Effect { none, lemons, sugar, water, cash };

struct DailyEvent {
    const char* firstLine;   // no line end
    const char* secondLine;  // begins and ends with one
    Effect effect;
    int amount;              // units of stock, or cents
};

// Indexed by the event roll; every roll past the table is an ordinary day.
constexpr DailyEvent dailyEvents[] = {
    {"Burglars stole some of your lemons.", "\nLost 5 lemons.\n", Effect::lemons, -5},
    {"Mom used your sugar to make a cake.", "\nLost 1 sugar.\n", Effect::sugar, -1},
    {"You got thirsty on the way to work.", "\nDrank 3 water.\n", Effect::water, -3},
    {"You meet lord Zed.", "\nHe gifts you 2 lemons.\n", Effect::lemons, 2},
    {"You praise the sheer awesomeness of Zed.", "\nHe gifts you 1 sugar.\n", Effect::sugar, 1},
    {"It finally rains down in Africa, and you bless every drop!", "\nYou get 2 free water.\n", Effect::water, 2},
    {"You find a five dollar bill on the ground.", "\nYou add it to your wallet.\n", Effect::cash, 500},
    {"Street thug robs your stand.", "\nYou lose 10 dollars.\n", Effect::cash, -1000},
    {"Your friends come to promote your stand.", "\nSales increase.\n", Effect::none, 0},
    {"Your little brother opens a stand beside you.", "\nSales decrease.\n", Effect::none, 0},
};

constexpr const char* quietDay = "Nothing special happens today.\n";

void applyEffect(GameState& game, const DailyEvent& event) {
    switch (event.effect) {
        case Effect::lemons: addStock(game.numLemons, event.amount, glassesPerLemon); break;
        case Effect::sugar: addStock(game.numSugar, event.amount, glassesPerSugar); break;
        case Effect::water: addStock(game.numWater, event.amount, glassesPerWater); break;
        case Effect::cash: addCash(game, event.amount); break;
        case Effect::none: break;
    }
}

// The event a roll brings; none for an ordinary day.
const DailyEvent* dailyEvent(int roll) {
    if (roll < 0 || roll >= static_cast<int>(std::size(dailyEvents))) return nullptr;
    return &dailyEvents[roll];
}

}  // namespace

void showEvents(GameState& game) {
    setForegroundColor(fBRIGHT_WHITE);
    std::cout << "EVENTS FOR THE DAY.\n"
              << "===================\n\n";
    const DailyEvent* event = dailyEvent(game.event);
    if (event == nullptr) {
        std::cout << quietDay;
        return;
    }
    std::cout << event->firstLine << event->secondLine;
    applyEffect(game, *event);
}

std::string eventWords(int roll) {
    const DailyEvent* event = dailyEvent(roll);
    return linesJoined(event == nullptr ? quietDay : std::string(event->firstLine) + event->secondLine);
}

std::string linesJoined(const std::string& text) {
    std::string joined;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) {
            if (!joined.empty()) joined += ' ';
            joined.append(text, start, end - start);
        }
        start = end + 1;
    }
    return joined;
}
