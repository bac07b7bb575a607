// Keeps the stock on whole parts of a glass and counts the glasses it makes, both worked on the
// decimal amounts the player sees, not on the binary fractions that hold them.

#include "day/stock.h"

#include "game/game_state.h"

#include <climits>

namespace {

constexpr int hundredths = 100;
// From 2^53 parts on, a double holds whole numbers only and has nothing to put right.
constexpr double exactPartsLimit = 9007199254740992.0;

// The nearest integer, halves away from zero; the value lies well within a long long.
long long nearestInteger(Extended value) {
    long long whole = truncateToInteger(value);
    Extended rest = value - Extended(whole);  // exact: the bits below the point
    if (rest >= Extended(0.5)) return whole + 1;
    if (rest <= Extended(-0.5)) return whole - 1;
    return whole;
}

}  // namespace

double toStock(Extended amount, int glassesPerUnit) {
    Extended parts = amount * glassesPerUnit;
    if (parts >= Extended(exactPartsLimit) || parts <= -Extended(exactPartsLimit)) return toDouble(amount);
    return static_cast<double>(nearestInteger(parts)) / glassesPerUnit;
}

void addStock(double& stock, int units, int glassesPerUnit) {
    stock = toStock(Extended(stock) + units, glassesPerUnit);
}

int glassesFrom(double stock, int glassesPerUnit) {
    Extended glasses = Extended(stock) * glassesPerUnit;
    if (glasses >= INT_MAX) return INT_MAX;
    if (glasses <= INT_MIN) return INT_MIN;
    // Within an int's glasses, the amount in hundredths is small and exact in 64 bits.
    long long shown = nearestInteger(Extended(stock) * hundredths);
    return saturateToInt(shown * glassesPerUnit / hundredths);
}
