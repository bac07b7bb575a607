// Placeholder until this phase is built.
#include "day/day.h"

void buyGroceries(GameState&) {}
void askGlassPrice(GameState&) {}
