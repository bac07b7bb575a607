// The end of a game: won or lost on money, the goal beside the money made, and the question
// whether to play again.

#include "colors.h"
#include "console/banners.h"
#include "console/prompts.h"
#include "game/game.h"
#include "game/money.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

namespace {

// Won when the cash reaches the goal as typed, to the cent; a goal beyond what the cash can
// hold is never won.
bool reachedGoal(const GameState& game) {
    std::optional<std::int64_t> goal = goalInCents(game.incomeGoal);
    return goal && game.totalCash >= *goal;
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
    std::cout << "\nYour goal was $" << goalText(game.incomeGoal) << " and you made $" << centsText(game.totalCash)
              << std::endl;

    setForegroundColor(fBRIGHT_WHITE);
    std::string question = game.name + ", would you like to play again?\n";
    askWord(question.c_str(), game.answer);
    return isYesWord(game.answer);
}
