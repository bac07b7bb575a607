// The real terminal's parts, shared by the files that make up its backend (tty.cpp and the
// tty_*.cpp beside it); nothing outside src/terminal/posix/ includes this.
#pragma once

#include <cstddef>
#include <string>

namespace tty {

/*** Modes and writes (tty_output.cpp) ***/

extern bool keyboard;  // standard input is a terminal: keys are read and echoed here
extern bool screen;    // standard output is a terminal: the model keeps its screen
extern bool leaving;   // the terminal is being left: no more signals are answered, only the clock

// Takes the terminal's modes as found and puts the game's in (no line editing or echo by the
// terminal; Ctrl-C, Ctrl-\ and Ctrl-Z stay signals). False when standard input is no terminal.
bool enterGameModesFirst();
void enterGameModes();
void leaveGameModes();
// Writes everything, unless a signal that ends the game (or, on the way out, the clock) cuts
// the write short; a terminal that has gone away ends the program.
void writeOut(const char* bytes, std::size_t count);
// The last bytes the terminal gets, on the way out: a terminal that takes no output holds the
// end up for a second at most.
void sendLastBytes(const std::string& bytes);

/*** Signals (tty_signals.cpp) ***/

extern int deathSignal;         // a signal that ends the program, once read from the pipe
extern bool lastBytesOverdue;   // on the way out, the terminal has not taken the last bytes in time
extern bool resized;            // the screen is to be drawn anew (a resize, a continue)

void installSignalHandlers();
// Has the clock write to the pipe in a second: the last bytes give way to it.
void watchTheClock();
// Reads the signal numbers the handlers have written, without doing anything yet.
void readSignalPipe();
// Reads what the signals asked for and does it at once when it is an end or a stop; after a
// stop or a continue the game's modes come back and `resized` asks for the screen again.
void takeSignals();
[[noreturn]] void dieBySignal(int signalNumber);

/*** Size and the whole screen (tty_screen.cpp) ***/

struct Size {
    int columns = 0;  // 0 when unknown
    int rows = 0;
};

Size measureTerminal();
bool largeEnough(Size size);
// The game's screen from the model when the terminal is large enough (or the player chose to
// play on); otherwise the size notice, until it is.
void showGameScreen();
// Where the shell's prompt is to start once the game has gone: a line of its own below
// everything the game drew.
std::string endOfLastLine();
// Does what the signals since the last look asked for. True when the screen was drawn anew.
bool answerSignals();
// Keys typed while the size notice was up, but for the Enter that dismissed it: they belong to
// the answer, and the keyboard takes them before it reads again.
extern std::string keysAtNotice;

}  // namespace tty
