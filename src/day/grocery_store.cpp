// Placeholder until this phase is built.
#include "day/day.h"

void rollGroceryPrices(GameState&) {}
void drawGroceryStore(const GameState&) {}
void drawMarketWarnings(GameState&) {}
