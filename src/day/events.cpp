// Placeholder until this phase is built.
#include "day/day.h"

void showEvents(GameState&) {}
