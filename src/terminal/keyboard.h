// The keyboard: answers and pause keys, split into keys, edited and echoed within the answer's
// field. It runs over a port that each backend (the POSIX terminal, the test bench, the browser,
// the Windows console) gives it: where keys come from and how the field is drawn.
#pragma once

#include <cstddef>
#include <string>

struct KeyboardPort {
    // Waits until keys can be read, at most timeoutMs (negative: without limit; 0: only looks),
    // sending what has been drawn first. False when the time ran out.
    bool (*waitForKeys)(int timeoutMs);
    // Appends what has been typed to `keys`, without waiting; false once the input has ended.
    bool (*readKeys)(std::string& keys);
    // Drops everything typed and not yet read.
    void (*dropTypedKeys)();
    // The cell the cursor stands on, and the width of the screen.
    void (*cursor)(int& column, int& row);
    int (*columns)();
    // Writes text from a cell on, in the colour in force, then puts the cursor at a cell of
    // the same row.
    void (*drawAt)(int column, int row, const std::string& text, int cursorColumn);
    // Ends the line the cursor is on (the echo of Enter after an answer).
    void (*endLine)();
    // Sends what has been drawn.
    void (*flush)();
    // Draws the whole screen again (Ctrl-L), with the field as last drawn, in one write.
    void (*redraw)();
    // Blocks for a number of milliseconds (the rest of a wait no key can end any more).
    void (*sleep)(int milliseconds);
};

// The port the keyboard reads and draws through from now on.
void installKeyboard(const KeyboardPort& port);

// The last column answers may be drawn in, from the cell the cursor stands on when the read
// starts; never past the screen's own last column.
void setAnswerFieldEnd(int lastColumn);

// Hands over the next typed line, Enter included, at most `capacity` bytes at a time; 0 at the
// end of input. A line the game gives itself (answerAsTyped) is typed first, key by key.
long readTypedLine(char* buffer, std::size_t capacity);
// Takes the line the game gave itself to answer its next question, if there is one: each way
// of reading lines takes it before the player's, and shows and tells it as it does a typed one.
bool takeGivenAnswer(std::string& line);
// Whether the next line read is one the game gave itself.
bool answerGivenNext();
// Waits for one key pressed from now on; keys typed before are dropped.
void waitForKeyPress();
// Drops every key typed so far, for a wait that only keys pressed from now on may end.
void dropKeysTypedSoFar();
// Waits the given milliseconds unless a key comes first; true (the key used up) when one did.
// Once the input has ended no key can come, and the time is slept all the same.
bool waitForKeyWithin(int milliseconds);
