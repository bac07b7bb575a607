// Placeholder until this phase is built.
#include "day/day.h"

void runRelationships(GameState&) {}
bool checkDisasters(GameState&) { return false; }
