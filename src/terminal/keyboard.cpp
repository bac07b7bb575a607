// The keyboard (owner of the keys typed): the keys typed ahead of a read, the answer being
// typed, edited and echoed within its field, and the key a pause or the count-up waits for.
//
// An answer's field runs from the cell the cursor stands on when the read starts to the last
// column the question leaves for it. Nothing typed is drawn outside it: an answer too long for
// it shows its tail, and an Enter on a blank line leaves the field blank and waits on.

#include "terminal/keyboard.h"

#include "colors.h"
#include "console/text_width.h"
#include "terminal/console_io.h"
#include "terminal/line_editor.h"
#include "terminal/transcript/transcript.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

namespace {

KeyboardPort port;

/*** Keys typed ahead ***/

// How long the rest of a key may take after its first bytes (an Escape alone has no rest).
constexpr int restOfKeyMs = 100;
// Keys typed and not yet taken are kept up to this many bytes; a burst beyond is dropped.
constexpr std::size_t mostTypedAhead = 64 * 1024;
constexpr char ctrlL[] = "\x0c";

std::string typedAhead;     // keys read and not yet taken, from `taken` on
std::size_t taken = 0;
std::string handedOver;     // the rest of a finished line longer than one read
bool inputEnded = false;

std::string_view untaken() { return std::string_view(typedAhead).substr(taken); }

void forgetTypedAhead() {
    typedAhead.clear();
    taken = 0;
}

// Reads what has been typed onto the end of the keys not yet taken, keeping at most
// mostTypedAhead bytes of them.
void readMore() {
    if (taken > 0) {
        typedAhead.erase(0, taken);
        taken = 0;
    }
    std::size_t kept = typedAhead.size();
    if (!port.readKeys(typedAhead)) inputEnded = true;
    if (typedAhead.size() > mostTypedAhead) typedAhead.resize(std::max(kept, mostTypedAhead));
}

// Takes the next whole key, waiting for it as long as `waitMs` allows (negative: for ever);
// false once the input has ended or the time is up.
bool nextKey(std::string& key, int waitMs = -1) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        std::size_t length = keyLength(untaken(), inputEnded);
        if (length == 0 && !inputEnded) {
            int timeout = untaken().empty() ? waitMs : restOfKeyMs;
            if (waitMs >= 0) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
                timeout = std::clamp(static_cast<int>(left.count()), 0, timeout);
            }
            if (port.waitForKeys(timeout)) {
                readMore();
                continue;
            }
            if (untaken().empty()) return false;  // the time is up
            length = keyLength(untaken(), true);  // the rest of the key never came
        }
        if (length == 0) return false;
        key.assign(untaken().substr(0, length));
        taken += length;
        return true;
    }
}

// Takes every Ctrl-L typed right behind the one just taken, reading what has come meanwhile,
// so that a burst of them draws the screen once.
void takeRepeatedRedraws() {
    for (;;) {
        if (untaken().empty()) {
            if (inputEnded || !port.waitForKeys(0)) return;
            readMore();
            continue;
        }
        if (untaken().front() != ctrlL[0]) return;
        ++taken;
    }
}

// Draws the whole screen again for a Ctrl-L (and those right behind it).
void redrawOnce() {
    takeRepeatedRedraws();
    port.redraw();
}

/*** The answer's field ***/

constexpr int lastGameColumn = 79;  // the game's screens are 80 columns wide, whatever the terminal's
int answerFieldEnd = lastGameColumn;  // the last column the question leaves for its answer

struct EchoedCharacter {
    std::string text;
    int cells;
};

struct Field {
    int column = 0;      // its first cell
    int row = 0;
    int lastColumn = 0;  // its last cell, which the cursor keeps for itself
    int shownCells = 0;  // how many cells from the first may hold typed characters now
    bool stale = false;  // the answer has changed since the field was drawn
    std::vector<EchoedCharacter> echoed;  // one per character of the answer
};

Field field;

int cellsOf(const std::string& echo) {
    DecodedCharacter decoded = decodeUtf8(echo, 0);
    return decoded.length == 0 ? 1 : characterWidth(decoded.codePoint);
}

void startField() {
    port.cursor(field.column, field.row);
    int screenEnd = std::min(port.columns() - 1, lastGameColumn);
    field.lastColumn = std::max(field.column, std::min(answerFieldEnd, screenEnd));
    field.shownCells = 0;
    field.stale = false;
    field.echoed.clear();
}

// Shows the longest tail of the answer that leaves the field's last cell free, from its first
// cell, and blanks what stood beyond it before. Each character is put at its own cell: a
// terminal that gives a character another width than the game does cannot push the rest of
// the answer out of the field. The cell after the answer is blanked too, for a character the
// terminal drew wider.
void showField() {
    field.stale = false;
    int room = field.lastColumn - field.column;
    std::size_t first = field.echoed.size();
    int cells = 0;
    while (first > 0 && cells + field.echoed[first - 1].cells <= room) cells += field.echoed[--first].cells;
    int column = field.column;
    for (std::size_t k = first; k < field.echoed.size(); ++k) {
        port.drawAt(column, field.row, field.echoed[k].text, column + field.echoed[k].cells);
        column += field.echoed[k].cells;
    }
    int blanks = std::min(std::max(field.shownCells, cells + 1), room + 1) - cells;
    port.drawAt(column, field.row, std::string(static_cast<std::size_t>(blanks), ' '), column);
    field.shownCells = cells;
}

bool onlyBlanks(const std::string& line) {
    return line.find_first_not_of(' ') == std::string::npos;
}

// Whether a whole key is waiting to be taken, so the field can wait to be drawn until there is
// none: a burst of keys is drawn once.
bool keyWaiting() { return keyLength(untaken(), inputEnded) > 0 || inputEnded; }

// Edits one answer until Enter; false when the input ends first.
bool editAnswer(LineEditor& editor) {
    startField();
    std::string key;
    for (;;) {
        if (field.stale && !keyWaiting()) showField();
        if (!nextKey(key)) break;
        LineEdit edit = editLine(editor, key);
        switch (edit.kind) {
        case LineEdit::Echo:
            field.echoed.push_back({edit.echo, cellsOf(edit.echo)});
            field.stale = true;
            break;
        case LineEdit::Erase:
            field.echoed.resize(field.echoed.size() - edit.erased);
            field.stale = true;
            break;
        case LineEdit::Enter:
            if (onlyBlanks(editor.line)) {  // nothing to answer with: the field is blank again
                editor = LineEditor{};
                field.echoed.clear();
                field.stale = true;
                break;
            }
            if (field.stale) showField();
            transcribeAnswer(editor.line);
            port.endLine();
            port.flush();
            return true;
        case LineEdit::EndOfInput:
            break;
        case LineEdit::Redraw:
            takeRepeatedRedraws();
            showField();  // sent with the screen, in the same write
            port.redraw();
            break;
        case LineEdit::Nothing:
            break;
        }
        if (edit.kind == LineEdit::EndOfInput) break;
    }
    if (field.stale) showField();
    port.flush();
    return false;
}

}  // namespace

void installKeyboard(const KeyboardPort& machine) {
    port = machine;
    forgetTypedAhead();
    handedOver.clear();
    inputEnded = false;
    answerFieldEnd = lastGameColumn;
}

// Set by the game before each answer it reads: one typed ahead is taken without a wait, and the
// transcript tells it with its question now.
void setAnswerFieldEnd(int lastColumn) {
    answerFieldEnd = lastColumn;
    if (std::streambuf* typed = std::cin.rdbuf(); typed != nullptr) transcribeAnswerWanted(*typed);
}

long readTypedLine(char* buffer, std::size_t capacity) {
    if (handedOver.empty()) {
        // Typed ahead of the player's keys, so its echo and its Enter are those of any answer.
        if (std::string given; takeGivenAnswer(given)) typedAhead.insert(taken, given + '\r');
        LineEditor editor;
        if (!editAnswer(editor)) return 0;
        handedOver = editor.line + '\n';
    }
    return handOver(handedOver, buffer, capacity);
}

/*** Answers the game gives itself ***/

namespace {

std::string givenAnswer;  // the line for the next read, until it is taken
bool answerGiven = false;

}  // namespace

void answerAsTyped(const std::string& line) {
    // The rest of a line typed earlier would answer first: it goes, as a rejected number's does.
    if (std::streambuf* typed = std::cin.rdbuf(); typed != nullptr && typed->in_avail() > 0) {
        std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    givenAnswer = line;
    answerGiven = true;
}

bool answerGivenNext() { return answerGiven; }

bool takeGivenAnswer(std::string& line) {
    if (!answerGiven) return false;
    answerGiven = false;
    line = std::move(givenAnswer);
    givenAnswer.clear();
    return true;
}

void dropKeysTypedSoFar() {
    forgetTypedAhead();
    port.dropTypedKeys();
}

void waitForKeyPress() {
    dropKeysTypedSoFar();
    flushOutput();  // the request, shown only now that keys typed before it are gone
    std::string key;
    while (nextKey(key)) {
        if (key != ctrlL) return;
        redrawOnce();
    }
}

bool waitForKeyWithin(int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    auto left = [&] {
        auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<long long>(0, rest.count()));
    };
    std::string key;
    while (!inputEnded && nextKey(key, left())) {
        if (key != ctrlL) return true;
        redrawOnce();
    }
    if (inputEnded && left() > 0) port.sleep(left());
    return false;
}
