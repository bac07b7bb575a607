// Sweetsipcorner: a lemonade-stand business game for the text terminal.

#include "colors.h"
#include "game/game.h"

#include <ctime>

int main() {
    GameState game;
    startConsole();
    endProgram(runProgram(game, static_cast<unsigned>(std::time(nullptr))));
}
