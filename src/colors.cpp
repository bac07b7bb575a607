// The console globals and the colour functions, the same on every terminal; the backend under
// them (src/terminal/) turns the attribute into what its terminal understands.

#include "colors.h"
#include "terminal/terminal.h"

HANDLE hOutput = nullptr;
DWORD cWritten = 0;
BOOL fSuccess = 0;
COORD coord = {0, 0};
COORD coord2 = {0, 0};
WORD foregroundColor = 0;
WORD backgroundColor = 0;
CHAR chFillChar = 0;

void setForegroundColor(WORD fg) {
    foregroundColor = fg;
    applyAttribute();
}

void setBackgroundColor(WORD bg) {
    backgroundColor = bg;
    applyAttribute();
}

void setColors(WORD fg, WORD bg) {
    foregroundColor = fg;
    backgroundColor = bg;
    applyAttribute();
}
