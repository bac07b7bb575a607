// The three ways an answer is read: the validated number prompt, the word answer and the
// yes-word test. Every question of the game is one of these.
#pragma once

#include <string>

struct Cell {
    int x;  // column
    int y;  // row
};

// Stands for "wherever the cursor is" where a prompt has no fixed cell.
constexpr Cell atCursor{-1, -1};

// The last of the 80 columns the game's screens are drawn in.
constexpr int lastScreenColumn = 79;

// Blanks the cells from `from` to `lastColumn` of its row, in the colour in force.
void blankTo(Cell from, int lastColumn);

// How one number prompt behaves on a rejected answer. The caller prints the question and sets
// the colour of the first entry; the prompt does the rest.
struct NumberPrompt {
    const char* errorText;  // shown in bright red when the answer is rejected
    Cell errorCell;         // where the error goes, or atCursor
    Cell field;             // where the answer is typed; the cursor returns here to re-enter
    int roomEnd;            // the last column of the room the answer is typed in; a rejected
                            // entry is wiped with bright teal blanks from the field up to it
    Cell failureCell;       // where "Please enter a Valid number" goes after a word, or atCursor
                            // for a silent recovery
    bool whiteOnAccept;     // whether the colour goes back to bright white once accepted
};

// Reads until an answer from low to high (both included) is accepted. True when an answer was
// rejected first, so the caller can take away what the rejection left on the screen.
bool readNumber(int& target, const NumberPrompt& prompt, int low, int high);
// Reads until an answer of at least low is accepted; true as above.
bool readNumber(double& target, const NumberPrompt& prompt, double low);

// Whether a line holding just this text is read by such a prompt as one accepted answer and
// nothing more: one word of printable characters, all of it the number.
bool isWholeNumberAnswer(const std::string& text, int low, int high);
bool isWholeNumberAnswer(const std::string& text, double low);
// Whether the text is one word as a word answer reads it: not empty, no blanks, printable, and
// no longer than an answer is kept.
bool isOneWordAnswer(const std::string& text);

// Blanks whole rows, then puts the cursor back where it stood.
void blankRowsKeepingCursor(int firstRow, int count);

// Prints the question in bright white, reads one word in bright teal, and goes back to
// bright white. At the end of the input the word is empty.
void askWord(const char* question, std::string& field);

// True for exactly "yes", "Yes", "Ya", "ya", "ye" and "Ye".
bool isYesWord(const std::string& word);
