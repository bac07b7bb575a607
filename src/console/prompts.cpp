// Reading answers. Input arrives a line at a time; words a read does not use stay waiting and
// answer the prompts that follow, so several numbers can be typed on one line.

#include "console/prompts.h"

#include "colors.h"
#include "console/text_width.h"
#include "terminal/line_editor.h"

#include <array>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

namespace {

constexpr int failureBlankRun = 8;

void moveTo(Cell cell) { setCoord(cell.x, cell.y); }

// Once the input has ended for good no answer can ever come: the game ends in good order.
void stopAtEndOfInput() {
    if (std::cin.fail() && std::cin.eof()) endProgram(0);
}

void wipeField(const NumberPrompt& prompt) {
    setForegroundColor(fBRIGHT_TEAL);
    blankTo(prompt.field, prompt.roomEnd);
    moveTo(prompt.field);
}

// A word where a number was wanted leaves the stream failed: clear it and throw the rest of
// the line away, telling the player so where the prompt has a place for it.
void recoverFromFailedRead(const NumberPrompt& prompt) {
    bool showFailure = prompt.failureCell.x >= 0;
    if (showFailure) {
        setForegroundColor(fBRIGHT_RED);
        moveTo(prompt.failureCell);
        std::cout << "Please enter a Valid number\n";
    }
    std::cin.clear();
    // The whole bad line goes, however long: its tail must not be read as the next answer.
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    if (showFailure) {
        setForegroundColor(fBRIGHT_TEAL);
        std::cout << std::string(failureBlankRun, ' ');
        moveTo(prompt.field);
    }
}

void reject(const NumberPrompt& prompt, bool readFailed) {
    setForegroundColor(fBRIGHT_RED);
    if (prompt.errorCell.x >= 0) moveTo(prompt.errorCell);
    std::cout << prompt.errorText;
    wipeField(prompt);
    if (readFailed) recoverFromFailedRead(prompt);
}

template <typename Number, typename Test>
bool readUntilAccepted(Number& target, const NumberPrompt& prompt, Test accepts) {
    bool rejected = false;
    for (;;) {
        setAnswerFieldEnd(prompt.roomEnd);
        std::cin >> target;
        stopAtEndOfInput();
        bool readFailed = std::cin.fail();
        if (!readFailed && accepts(target)) break;
        reject(prompt, readFailed);
        rejected = true;
    }
    if (prompt.whiteOnAccept) setForegroundColor(fBRIGHT_WHITE);
    return rejected;
}

// What each number prompt accepts, once the number is read.
auto inRange(int low, int high) {
    return [low, high](int value) { return value >= low && value <= high; };
}
auto atLeast(double low) {
    return [low](double value) { return value >= low; };
}

// The text read as the prompt reads a typed line, with nothing left after the number.
template <typename Number, typename Test>
bool readsWhole(const std::string& text, Test accepts) {
    if (!isOneWordAnswer(text)) return false;
    std::istringstream line(text);
    Number value{};
    return line >> value && accepts(value) && line.peek() == std::char_traits<char>::eof();
}

}  // namespace

bool readNumber(int& target, const NumberPrompt& prompt, int low, int high) {
    return readUntilAccepted(target, prompt, inRange(low, high));
}

bool readNumber(double& target, const NumberPrompt& prompt, double low) {
    return readUntilAccepted(target, prompt, atLeast(low));
}

bool isWholeNumberAnswer(const std::string& text, int low, int high) {
    return readsWhole<int>(text, inRange(low, high));
}

bool isWholeNumberAnswer(const std::string& text, double low) { return readsWhole<double>(text, atLeast(low)); }

bool isOneWordAnswer(const std::string& text) {
    return !text.empty() && text.size() <= longestAnswer && text.find_first_of(" \t\n\v\f\r") == std::string::npos &&
           printableText(text) == text;
}

void blankRowsKeepingCursor(int firstRow, int count) {
    saveCursor();
    for (int row = firstRow; row < firstRow + count; ++row) blankTo({0, row}, lastScreenColumn);
    restoreCursor();
}

void blankTo(Cell from, int lastColumn) {
    moveTo(from);
    if (lastColumn >= from.x) std::cout << std::string(static_cast<std::size_t>(lastColumn - from.x + 1), ' ');
}

void askWord(const char* question, std::string& field) {
    setForegroundColor(fBRIGHT_WHITE);
    std::cout << question;
    setForegroundColor(fBRIGHT_TEAL);
    setAnswerFieldEnd(lastScreenColumn);
    if (!(std::cin >> field)) field.clear();
    setForegroundColor(fBRIGHT_WHITE);
}

bool isYesWord(const std::string& word) {
    static constexpr std::array<const char*, 6> yesWords = {"yes", "Yes", "Ya", "ya", "ye", "Ye"};
    for (const char* yes : yesWords) {
        if (word == yes) return true;
    }
    return false;
}
