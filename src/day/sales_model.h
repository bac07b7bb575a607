// The steps of the day's sales, apart from the stand and the random draw, so each can be
// checked on its own. Counts of glasses are carried in 64 bits: a heatwave on top of a huge
// stock must not wrap.
#pragma once

#include "game/game_state.h"

// The percentage of the capacity that a price sells on an average day: 100 for a price of 3
// cents or less, down to 1 for 300 cents. Prices are taken as 1 to 300.
int getCalcSales(int price);
// The day's sales percentage, 1 to 133, from a draw of 1 to 100 and the price.
int getSalesPercent(int randNum, int price);
// Glasses sold at a percentage of the capacity: the quotient and the product are each rounded
// to a 64-bit significand, then cut toward zero.
long long getGlassesAt(int maxGlasses, int percent);

// The weather, event and family modifiers in turn; each that holds writes its message at the
// cursor. Returns the changed number of glasses, not yet limited to the capacity; rowsBelow
// receives how many rows below the cursor's the messages reach.
long long applySalesModifiers(const GameState& game, long long numSales, int& rowsBelow);
// Books numSales glasses at the price: the takings into income and the cash, and the stock
// they use.
void bookSales(GameState& game);
