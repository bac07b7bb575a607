// The flow of a run: the questions before the first game, the set-up of every game, its end,
// and the loop of games and days that ties the phases together.
#pragma once

#include "game/game_state.h"

#include <cstdint>
#include <string>

// Once per run, after the title: the rules question (and the rules), then the name.
void askRules(GameState& game);
void askName(GameState& game);
// At every game start: days, goal, starting cash, difficulty and name codes; ends cleared.
// The answers the challenge gives are typed by the game itself.
void setupGame(GameState& game);
// Whether the text, typed alone on its line, is one whole answer the days, the goal or the
// difficulty question takes: what a challenge may give for it.
bool takesDaysAnswer(const std::string& text);
bool takesGoalAnswer(const std::string& text);
bool takesDifficultyAnswer(const std::string& text);
// The level a difficulty word names: Easy, Medium, Hard or Expert, and None for any other word
// (a random starting cash).
const char* difficultyLevel(const std::string& word);
// After the last day: won or lost, the goal line and the replay question. True to play again.
bool showResults(GameState& game);

// Plays one day, from the NEXT DAY banner to the takings, closings of the stand included.
// False when a parent has closed the stand for good.
bool playDay(GameState& game);
// The whole program after the console is set up: seeds the random generator with seed (the
// clock's), then the title, the questions and the games. A game given game.seed draws from
// that seed instead, day by day and game by game. Returns the exit status once the player
// leaves or loses the stand.
int runProgram(GameState& game, std::uint32_t seed);
