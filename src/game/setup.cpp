// Placeholder until this phase is built.
#include "game/game.h"

void askRules(GameState&) {}
void askName(GameState&) {}
void setupGame(GameState& game) { game.maxDays = 1; }
