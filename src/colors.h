// The console layer: colour constants, the console globals and the handful of console
// operations every screen is drawn with. Text itself goes through std::cout and printf;
// these functions only colour it, place the cursor, clear, pause and wait.
//
// A colour is a console attribute of 8 bits: the low 4 bits are the text colour, the high 4
// the background. In each group bit 0 is blue, bit 1 green, bit 2 red and bit 3 brightness.
#pragma once

#include <string>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cstdint>

// The console's own types, as the Windows console names them.
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using BOOL = std::int32_t;
using CHAR = char;
using HANDLE = void*;

struct COORD {
    std::int16_t X;  // column
    std::int16_t Y;  // row
};
#endif

// Foreground colours.
constexpr WORD fWHITE = 7;
constexpr WORD fBLACK = 0;
constexpr WORD fBLUE = 1;
constexpr WORD fGREEN = 2;
constexpr WORD fTEAL = 3;
constexpr WORD fRED = 4;
constexpr WORD fPURPLE = 5;
constexpr WORD fBROWN = 6;
constexpr WORD fGREY = 7;
constexpr WORD fBRIGHT_BLUE = 9;
constexpr WORD fBRIGHT_GREEN = 10;
constexpr WORD fBRIGHT_TEAL = 11;
constexpr WORD fBRIGHT_RED = 12;
constexpr WORD fBRIGHT_PURPLE = 13;
constexpr WORD fYELLOW = 14;
constexpr WORD fBRIGHT_WHITE = 15;

// Background colours: each is its foreground colour times 16.
constexpr WORD bWHITE = 112;
constexpr WORD bBLACK = 0;
constexpr WORD bBLUE = 16;
constexpr WORD bGREEN = 32;
constexpr WORD bTEAL = 48;
constexpr WORD bRED = 64;
constexpr WORD bPURPLE = 80;
constexpr WORD bBROWN = 96;
constexpr WORD bGREY = 112;
constexpr WORD bBRIGHT_BLUE = 144;
constexpr WORD bBRIGHT_GREEN = 160;
constexpr WORD bBRIGHT_TEAL = 176;
constexpr WORD bBRIGHT_RED = 192;
constexpr WORD bBRIGHT_PURPLE = 208;
constexpr WORD bYELLOW = 224;
constexpr WORD bBRIGHT_WHITE = 240;

// Console globals, live for the whole run.
extern HANDLE hOutput;        // the console output handle, fetched once by startConsole()
extern DWORD cWritten;        // cells written by the last fill of initScreen()
extern BOOL fSuccess;         // result of the last fill of initScreen(); nothing reads it
extern COORD coord;           // first cell of the fills of initScreen(), always (0, 0)
extern COORD coord2;          // the last position given to setCoord()
extern WORD foregroundColor;  // current text colour (low 4 bits of the attribute)
extern WORD backgroundColor;  // current background colour (high 4 bits of the attribute)
extern CHAR chFillChar;       // the fill character of initScreen(), a blank

// Blanks the screen in the given colours and makes them current. The cursor does not move.
void initScreen(WORD fg, WORD bg);
void setForegroundColor(WORD fg);
void setBackgroundColor(WORD bg);
void setColors(WORD fg, WORD bg);
// Moves the cursor to column x, row y, both counted from 0 at the top-left cell.
void setCoord(int x, int y);

// Remembers where the cursor stands, so it can be put back there after text is written
// elsewhere; one position is kept, the last one saved.
void saveCursor();
void restoreCursor();

// Blanks the whole screen and puts the cursor at (0, 0); the current colour stays.
void clearScreen();
// Shows "Press any key to continue . . .", waits for one key and ends the line.
// Answers already typed for the prompts are left alone.
void waitForKey();
// Blocks for the given number of milliseconds.
void sleepMs(int milliseconds);
// Blocks as sleepMs does, unless a key is pressed first; true when one was (the key is used up).
bool sleepUnlessKeyPressed(int milliseconds);
// Forgets the keys typed so far, so that only keys pressed from now on end such a sleep.
void forgetTypedKeys();
// Answers typed from now on are drawn from the cell the cursor stands on at the read up to this
// column, never beyond; a longer answer scrolls within them.
void setAnswerFieldEnd(int lastColumn);
// The next answer the game reads is this line, as if the player typed it at the question and
// pressed Enter: shown, told and taken as a typed line. Words left from a line typed before
// are dropped, so that the line answers the question asked next.
void answerAsTyped(const std::string& line);
// The number of rows the player's terminal shows, or 0 when the output is not a terminal (a
// pipe or a file), where nothing can scroll out of sight.
int getConsoleRows();

// Text written from beginFigure() to endFigure() draws these words in large letters (a banner):
// a player who cannot see the screen is told the words, not the characters that draw them.
void beginFigure(const char* words);
void endFigure();

// Run-wide set-up and tear-down of the console, done by main() around the game.
// Holds standard input, output and error open before main() opens any file (the ledger's), so
// that file never takes one of their numbers; one the game was started without is held on the
// null device: a closed input is then the end of input, a closed output drops what is written.
void holdStandardDescriptors();
void startConsole();
// The same game told as plain lines, for a screen reader or a braille display (--screen-reader),
// in place of startConsole(); built where SWEETSIP_SCREEN_READER is defined.
void startPlainConsole();
// Ends the program: flushes the output, leaves the terminal as it was found and exits.
[[noreturn]] void endProgram(int status);
