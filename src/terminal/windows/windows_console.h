// The Windows console's parts, shared by the files that make up its backend (windows_console.cpp,
// windows_keyboard.cpp and windows_plain.cpp); nothing outside src/terminal/windows/ includes this.
#pragma once

#include "colors.h"

// The screens need 80 columns and 27 rows.
constexpr int neededColumns = 80;
constexpr int neededRows = 27;

extern HANDLE hInput;  // the console's input, fetched once by startConsole()

// --screen-reader: the console functions leave the console alone and only tell the transcript.
extern bool plainLines;

// Takes the console over until the game ends: its handles fetched, and what the game changes in it
// (input modes, code page, colours) put back on every way out, Ctrl-C and Ctrl-Break included.
// With `lineEditing` the console's own line input and echo stay on; without, they give way to the
// game's keyboard. True when standard input is a console.
bool takeConsole(bool lineEditing);
// Leaves the console as it was found and ends the program with this status.
[[noreturn]] void endConsole(int status);

// The plain lines (windows_plain.cpp): what printf has written since, into the transcript; and the
// last line ended and the standard streams given back before the program ends.
void takePrintedText();
void leavePlainLines();

// Puts the game's keyboard on the console's key events, and std::cin on the answers it edits.
void installConsoleKeyboard();
// Puts std::cin on the lines of a pipe or a file, and on the lines the game gives itself.
void installPipedLines();
