// The one record of a run of the game. Created by main() before anything is shown and kept
// until the program ends; every phase of a day reads and changes it. Money is whole cents,
// except the goal, which is dollars.
#pragma once

#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

struct GameState {
    int price = 0;            // price of one glass, cents; typed each day
    std::int64_t totalCash = 0;  // cash on hand, cents; set by the game setup
    int day = 0;              // the day being played, from 1 within a game
    int dawns = 0;            // days begun in this game, a closed day included; from 1
    double numLemons = 0;     // lemons on hand
    double numWater = 0;      // cups of water on hand
    double numSugar = 0;      // bags of sugar on hand
    int buyLemons = 0;        // lemons asked for at today's purchase
    int buySugar = 0;         // bags of sugar asked for at today's purchase
    int buyWater = 0;         // water asked for at today's purchase
    double incomeGoal = 0;    // money goal of the game, dollars
    int maxDays = 0;          // number of days in the game
    int costLemons = 0;       // today's price of one lemon, cents
    int costWater = 0;        // today's price of one unit of water, cents
    int costSugar = 0;        // today's price of one bag of sugar, cents
    std::int64_t totalCost = 0;  // cost of the purchase being entered, cents
    int maxGlasses = 0;       // glasses the stock on hand can make
    int numSales = 0;         // glasses sold today
    std::int64_t income = 0;  // today's takings, cents
    int x = 0;                // column handed to setCoord by the phase placing text
    int y = 0;                // row handed to setCoord by the phase placing text
    int weather = 0;          // today's weather roll, 0 to 20
    int event = 0;            // today's event roll, 0 to 20
    int counter = 0;          // closings of the stand used in this game, 0 or 1
    int relationship = 0;     // today's choice in the family menu, 1 to 5
    int dad = 5;              // relationship score with dad
    int mom = 5;              // relationship score with mom
    int brother = 5;          // relationship score with the little brother
    double work = 0;          // pay from the paper route on the day it is worked, cents
    std::string name;         // the player's name, one word, asked once per run
    std::string dif;          // the difficulty word typed at the game setup
    std::string answer;       // answer to the play-again question
    std::string rules;        // answer to the rules question
    std::string forecast;     // answer to the question whether to close the stand today
    int i = 0;                // counter of the sales count-up
    // The seed the player gave, if any. It fixes each day's weather, event, prices and sales
    // draw whatever the player chooses, and the player's own rolls from each game's start.
    std::optional<std::uint32_t> seed;
    // A class's challenge: answers to the days, goal and difficulty questions, given on the
    // command line or in the page's address, which every game types itself, each as typed.
    std::optional<std::string> daysGiven;
    std::optional<std::string> goalGiven;
    std::optional<std::string> difficultyGiven;
};

// A count beyond the range of an int stops at its end instead of wrapping.
inline int saturateToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Adds (or, with a negative amount, takes) cents to the cash on hand. The sum is exact within
// 64 bits; beyond them the cash stops at the end of the range instead of wrapping.
inline void addCash(GameState& game, std::int64_t cents) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    if (cents > 0 && game.totalCash > most - cents) {
        game.totalCash = most;
    } else if (cents < 0 && game.totalCash < least - cents) {
        game.totalCash = least;
    } else {
        game.totalCash += cents;
    }
}
