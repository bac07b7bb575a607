// What the console layer needs from the machine under it. The real terminal provides one set
// of these; the tests put in a recording one that feeds a terminal emulator and a script of
// typed lines instead.
#pragma once

#include <cstddef>
#include <string>

struct ConsoleIo {
    // Sends one finished frame of output (everything written since the last blocking point).
    void (*write)(const char* bytes, std::size_t count);
    // Hands over typed input, a line at a time; 0 once the input has ended for good.
    long (*read)(char* buffer, std::size_t capacity);
    // Sends the frame that asks for a key (flushOutput), then waits for one key press.
    void (*waitKey)();
    // Blocks for a number of milliseconds.
    void (*sleep)(int milliseconds);
    // Told of every clear of the screen, after it was written; may be null.
    void (*cleared)();
    // Ends the program; must not return.
    void (*exit)(int status);
    // Whether a pause has a keyboard to wait for; without one it goes on at once.
    bool keyboard;
    // The rows of the terminal the output goes to, 0 when it is not a terminal; may be null.
    int (*rows)();
    // Blocks for a number of milliseconds unless a key is pressed first (used up); true when
    // one was. Null: an ordinary sleep that no key ends.
    bool (*sleepUntilKey)(int milliseconds);
    // Drops the keys typed so far; may be null.
    void (*dropKeys)();
};

// Puts the console on top of the given machine: output, input and the console globals start
// afresh, with nothing pending.
void installConsoleIo(const ConsoleIo& io);
// Sends what has been written since the last blocking point, in one piece.
void flushOutput();
// Whether colour sequences are sent at all (NO_COLOR turns them off).
bool coloursShown();
// What leaves the terminal as the shell expects it: default colours (unless colours are off)
// and a visible cursor.
const char* leavingSequence();
// Points printf, std::cout and std::cin at the console (true), or back at what they were
// before (false), so a test program keeps its own output apart from the game's.
void routeStandardStreams(bool toConsole);
