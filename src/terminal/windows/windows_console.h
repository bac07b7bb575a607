// The Windows console's parts, shared by the files that make up its backend
// (windows_console.cpp and windows_keyboard.cpp); nothing outside src/terminal/windows/ includes this.
#pragma once

#include "colors.h"

// The screens need 80 columns and 27 rows.
constexpr int neededColumns = 80;
constexpr int neededRows = 27;

extern HANDLE hInput;  // the console's input, fetched once by startConsole()

// Puts the game's keyboard on the console's key events, and std::cin on the answers it edits.
void installConsoleKeyboard();
