// The stock of lemons, water and sugar. A glass uses half a lemon, a quarter of a cup of water
// and a twentieth of a bag of sugar, and the stock is always kept at a whole number of these
// parts: the glasses it makes and the amount the board shows ("%4.2f") then always agree.
#pragma once

#include "numeric/extended.h"

// Glasses one lemon, one cup of water and one bag of sugar serve.
constexpr int glassesPerLemon = 2;
constexpr int glassesPerWater = 4;
constexpr int glassesPerSugar = 20;

// The stock to keep after a change: the amount brought to the nearest whole number of parts (a
// twentieth of a bag, for sugar), as the double nearest that number of parts. A twentieth has
// no exact binary form, so a sum lands a hair beside its decimal value (1 bag less 14 glasses
// falls just below 0.3, 0.95 bags plus 1 just below 1.95); this puts it back.
double toStock(Extended amount, int glassesPerUnit);
// Adds whole units (bags, lemons, cups) to a stock, or takes them away when negative.
void addStock(double& stock, int units, int glassesPerUnit);

// The whole glasses a stock makes: its amount to the hundredth, as the board shows it, times
// the glasses per unit, cut toward zero (0.95 bags make 19). Beyond the range of an int the
// count stops at its ends.
int glassesFrom(double stock, int glassesPerUnit);
