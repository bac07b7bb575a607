// Placeholder until this phase is built.
#include "day/day.h"

bool showForecast(GameState&) { return false; }
