// Sweetsipcorner: a lemonade-stand business game for the text terminal.

#include "colors.h"
#include "game/game.h"
#include "options.h"

#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
    int status = handleOptions(argc, argv, stdout, stderr);
    if (status >= 0) return status;
    GameState game;
    startConsole();
    endProgram(runProgram(game, static_cast<unsigned>(std::time(nullptr))));
}
