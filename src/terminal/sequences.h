// The escape sequences the game sends to a terminal (owner of every one of them): the frame,
// the screen model and the terminal backends build their output from these and from nothing
// else, so what a terminal is told is written down in one place.
#pragma once

#include <string>

// Moves the cursor to a cell, counted from 0.
std::string cursorTo(int column, int row);
// Writes text from a cell and leaves the cursor at cursorColumn of its row: the drawing of an
// answer field.
std::string textAt(int column, int row, const std::string& text, int cursorColumn);
// Sets the text and background colours by their SGR numbers (30 to 37 and 90 to 97 for text,
// 10 more for the background; 39 and 49 for the terminal's own).
std::string coloursOf(int foreground, int background);

constexpr char eraseScreen[] = "\x1b[2J";     // blanks every cell in the colours in force; the cursor stays
constexpr char cursorHome[] = "\x1b[H";
constexpr char saveCursorAndPen[] = "\x1b" "7";
constexpr char restoreCursorAndPen[] = "\x1b" "8";
constexpr char hideCursor[] = "\x1b[?25l";
constexpr char showCursor[] = "\x1b[?25h";
constexpr char defaultColours[] = "\x1b[0m";
// What leaves the terminal as the shell expects it: its own colours and a visible cursor.
constexpr char leaveInColour[] = "\x1b[0m\x1b[?25h";
constexpr char leaveWithoutColour[] = "\x1b[?25h";  // the colours were never changed (NO_COLOR)
