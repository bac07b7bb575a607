// The spine of the program: the start-up, the games one after another, and the fixed order of
// the phases of a day.

#include "colors.h"
#include "console/banners.h"
#include "day/day.h"
#include "game/game.h"
#include "game/ledger.h"
#include "game/random.h"

#include <cstdint>
#include <iostream>

namespace {

constexpr int rollRange = 21;  // weather and event rolls are 0 to 20
// Per-game counters; everything else either carries over or is set by the setup.
void startGame(GameState& game) {
    setForegroundColor(fBRIGHT_WHITE);
    game.counter = 0;
    game.mom = 5;
    game.dad = 5;
    game.brother = 5;
    game.day = 0;
    game.dawns = 0;
    // Under a seed every game, the first and each replay, rolls the player's cash and pay anew
    // from the seed: "play again" plays the same week again.
    if (game.seed) seedPlayerRandom(*game.seed);
    ledgerGameStarts();
    setupGame(game);
}

// Raises the day counter and rolls the day's weather, then its event, then shows NEXT DAY.
// Under a seed the world's draws start afresh from the seed of the day that dawns, so a day is
// the same whatever was chosen, or drawn, on the days before it, and a closed day is waited out:
// the day played again meets the next dawn's world, as every other player does.
void beginDay(GameState& game) {
    game.day = game.day + 1;
    game.dawns = game.dawns + 1;
    if (game.seed) seedWorldRandom(dawnSeed(*game.seed, game.dawns));
    game.weather = nextRandom() % rollRange;
    game.event = nextRandom() % rollRange;
    ledgerDayDawns(game);
    showNextDay();
}

}  // namespace

bool playDay(GameState& game) {
    // A closing of the stand plays the same day number again with fresh rolls (under a seed,
    // the next dawn's).
    for (;;) {
        beginDay(game);
        if (!showForecast(game)) break;
        ledgerDayEnds(game, DayEnd::closed);
    }
    runRelationships(game);

    drawStatusBoard(game);
    rollGroceryPrices(game);
    drawGroceryStore(game);
    drawMarketWarnings(game);
    buyGroceries(game);
    askGlassPrice(game);

    clearScreen();
    showEvents(game);
    if (checkDisasters(game)) {
        ledgerDayEnds(game, DayEnd::lostStand);
        return false;
    }

    runSales(game);
    setForegroundColor(fBRIGHT_WHITE);
    ledgerDayEnds(game, DayEnd::sold);
    return true;
}

int runProgram(GameState& game, std::uint32_t seed) {
    seedRandom(seed);
    initScreen(fBRIGHT_WHITE, bBLACK);
    playTitleAnimation();
    setForegroundColor(fBRIGHT_WHITE);
    askRules(game);
    askName(game);

    for (;;) {
        startGame(game);
        do {
            if (!playDay(game)) return 0;  // a parent closed the stand for good
        } while (game.day < game.maxDays);
        if (!showResults(game)) break;
        clearScreen();
    }
    setForegroundColor(fBRIGHT_WHITE);
    std::cout << "Thanks for playing!\n";
    return 0;
}
