// The screen model: a terminal emulator fed with everything the game shows on the real
// terminal, so that the whole screen can be drawn again after a resize, a stop or Ctrl-L.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The size the game's screens need.
constexpr int gameColumns = 80;
constexpr int gameRows = 27;

// A cell of the model, with the number of rows scrolled off its top so far: a place taken
// before a scroll is found again by subtracting the scrolls since.
struct ScreenPlace {
    int column;
    int row;
    long scrolled;
};

// Starts the model afresh and blank for a terminal of the given size (0 when unknown).
void startScreenModel(int columns, int rows);
// Feeds bytes as the terminal gets them from the program (line feeds as the driver's output
// processing turns them into carriage return and line feed).
void recordOutput(const char* bytes, std::size_t count);
// Follows the terminal to a new size, never below the game's own 80x27, so a terminal that
// shrinks and grows again gets the game's screen back whole.
void fitScreenModel(int columns, int rows);
// What draws the whole model on a terminal of the given size, clipped to it: every cell in its
// colours (unless colours are off), then the cursor and the colour in force as the game left them.
std::string drawScreenModel(int columns, int rows, bool colours = true);
ScreenPlace screenCursor();
// The lowest row with a character on it; -1 when the screen is blank.
int lowestDrawnRow();
int screenModelColumns();
// Appends a character (a Unicode code point) in UTF-8.
void appendUtf8(std::string& out, std::uint32_t ch);
