// Placeholder until this phase is built.
#include "day/day.h"

void runSales(GameState&) {}
int getSales(int, int) { return 0; }
