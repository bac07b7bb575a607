// Plain lines for a screen reader (--screen-reader), the part every platform shares: the
// transcript's entry printed at each wait, the question's line kept for the answer, the answer
// taken, echoed and transcribed, and the last line ended at the end. How the keys are read, the
// terminal's modes and its signals belong to each platform's backend beside this file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

struct PlainLinesPort {
    // Reads the next piece of input, at most `capacity` bytes (a line, when a terminal edits
    // it); 0 once the input has ended.
    long (*readInput)(char* buffer, std::size_t capacity);
    // Waits for one key, after the pause's request was printed; what came after it goes to
    // keepTypedKeys.
    void (*waitKey)();
    // Whether a whole line typed ahead (a paste of several lines) is waiting to be read, asked
    // before a question is printed: the terminal echoed that line as it came, above the question.
    // May be null: a console that echoes a line only as it is read.
    bool (*lineWaiting)();
};

// Starts the lines on this output. `keyboard`: a player types at a terminal, whose pause takes
// a key. `echoAnswers`: no terminal echoes the answers into the output, so they are printed here.
void startPlainLines(std::FILE* output, bool keyboard, bool echoAnswers, const PlainLinesPort& port);

// Prints text as it is, flushed at once.
void printPlain(const std::string& text);
// Whether nothing has been printed yet on the line the output is at.
bool plainAtLineStart();
// The console functions' read: one answer, a line kept to an answer's 4096 bytes; a line of
// blanks asks the question again. What no terminal echoed into the output is echoed here as
// printable text; the end of the input ends the question's line.
long readPlainAnswer(char* buffer, std::size_t capacity);
// The console functions' pause: the keys typed before it dropped, the request printed, a key,
// the request's line ended.
void waitPlainKey();
// Keys that came after the pause's key, kept for the answer to come (the backend's waitKey
// hands them over), edited as an answer is typed: Backspace, Ctrl-U and Ctrl-W take characters
// off, Enter ends a line, arrows and other keys that type nothing are dropped.
void keepTypedKeys(const std::string& keys);
// Ends the line the output is at, so the shell's prompt starts on a line of its own.
void endPlainLine();
