// Placeholder until this phase is built.
#include "game/game.h"

bool showResults(GameState&) { return false; }
