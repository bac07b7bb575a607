// Placeholder until this phase is built.
#include "day/day.h"

void drawStatusBoard(const GameState&) {}
int getMaxSales(double, double, double) { return 0; }
