// The end of a game: won or lost on money, the goal beside the money made, and the question
// whether to play again.

#include "colors.h"
#include "console/banners.h"
#include "console/prompts.h"
#include "game/game.h"

#include <iostream>
#include <limits>
#include <string>

namespace {

// A double's 53-bit significand times 100 (7 bits) needs 60 bits: in long double the goal in
// cents is formed exactly, so a goal held just above its typed value needs the cent above it.
static_assert(std::numeric_limits<long double>::digits >= std::numeric_limits<double>::digits + 7,
              "the goal in cents must be formed without rounding");

constexpr long double centsPerDollar = 100;

bool reachedGoal(const GameState& game) {
    return static_cast<long double>(game.totalCash) >= static_cast<long double>(game.incomeGoal) * centsPerDollar;
}

}  // namespace

bool showResults(GameState& game) {
    setForegroundColor(fBRIGHT_WHITE);
    if (reachedGoal(game)) {
        printYouWin();
        std::cout << "Congratulations " << game.name << "!";
    } else {
        printYouLose();
        std::cout << "Better luck next time " << game.name << ".";
    }
    std::cout << "\nYour goal was $" << game.incomeGoal << " and you made $"
              << static_cast<double>(game.totalCash) / 100 << std::endl;

    setForegroundColor(fBRIGHT_WHITE);
    std::string question = game.name + ", would you like to play again?\n";
    askWord(question.c_str(), game.answer);
    return isYesWord(game.answer);
}
