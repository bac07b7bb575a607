// Sweetsipcorner: a lemonade-stand business game for the text terminal.

#include "colors.h"
#include "game/game.h"
#include "game/ledger.h"
#include "options.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>

int main(int argc, char** argv) {
    CommandLine line;
    int status = handleOptions(argc, argv, stdout, stderr, line);
    if (status >= 0) return status;
    GameState game;
#ifdef __EMSCRIPTEN__
    startPageLedger();  // the page always keeps the ledger
#else
    holdStandardDescriptors();  // before the ledger's file takes a free number
    // Refused before the title: the error stays on the screen it was typed on.
    if (line.ledger) {
        if (int refused = openLedgerFile(line.ledger->c_str(), stderr); refused != 0) return refused;
    }
#endif
#ifdef SWEETSIP_SCREEN_READER
    if (line.screenReader) {
        startPlainConsole();
    } else {
        startConsole();
    }
#else
    if (line.screenReader) {
        std::fputs("sweetsipcorner: --screen-reader is not part of this build\n", stderr);
        return 2;
    }
    startConsole();
#endif
    // A seed of the player's fixes the game; without one, the time seeds it.
    game.seed = line.seed;
    game.daysGiven = line.days;
    game.goalGiven = line.goal;
    game.difficultyGiven = line.difficulty;
    endProgram(runProgram(game, line.seed.value_or(static_cast<std::uint32_t>(std::time(nullptr)))));
}
