// The escape sequences that take numbers (see sequences.h).

#include "terminal/sequences.h"

// Builds sequences from plain numbers; the terminal counts from 1 and takes the row first, so
// column 4, row 2 is sent as "3;5".
std::string cursorTo(int column, int row) {
    return "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

std::string textAt(int column, int row, const std::string& text, int cursorColumn) {
    return cursorTo(column, row) + text + cursorTo(cursorColumn, row);
}

std::string coloursOf(int foreground, int background) {
    return "\x1b[" + std::to_string(foreground) + ';' + std::to_string(background) + 'm';
}
