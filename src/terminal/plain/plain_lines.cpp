// Plain lines (owner of the output of --screen-reader on every platform): the frames the console
// functions build are not sent at all; at each wait the transcript's entry is printed instead,
// line after line, with no cursor addressing, no colour and no escape sequence. The question ends
// the last line and the answer is typed after it; a pause goes on at a key. The platform's
// backend reads the input and the key (plain.cpp on POSIX systems).

#include "terminal/plain/plain_lines.h"

#include "console/text_width.h"
#include "terminal/keyboard.h"
#include "terminal/line_editor.h"
#include "terminal/transcript/transcript.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::FILE* out = nullptr;  // the real standard output, kept before the frame takes stdout over
bool keyboard = false;     // a player types at a terminal: a pause waits for a key
bool echoAnswers = false;  // answers are printed here: no terminal echoes them into the output
PlainLinesPort port{};
bool atLineStart = true;   // nothing printed yet on the line the output is at
std::string questionLine;  // the question waited at, its rows as printed, asked again after a blank line
bool echoedBefore = false; // the answer to come was typed ahead: the terminal echoed it before the question

// Prints a question. An answer already waiting at the terminal was echoed above it, so it is
// echoed again after it, where it answers. The look comes first: a line typed once the question
// is out is echoed after it by the terminal, however soon it comes.
void printQuestion(const std::string& text) {
    echoedBefore = keyboard && !echoAnswers && port.lineWaiting != nullptr && port.lineWaiting();
    printPlain(text);
}

/*** Output ***/

// How many of the entry's last lines the question takes (a menu, a question over several rows):
// those that, joined, are the question it names.
std::size_t questionRows(const std::vector<std::string>& lines, const std::string& question) {
    std::string joined;
    for (std::size_t rows = 1; rows <= lines.size(); ++rows) {
        const std::string& line = lines[lines.size() - rows];
        joined = joined.empty() ? line : line + ' ' + joined;
        if (joined == question) return rows;
    }
    return 1;
}

// The entry's lines. The question's line keeps the cursor, a blank after it, for the answer (none
// after a "$": the amount follows it). A pause's request is printed by the pause itself.
void printEntry(const TranscriptEntry& entry) {
    std::vector<std::string> lines = entry.lines;
    if (entry.wait == TranscriptEntry::Pause && keyboard) lines.pop_back();
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    if (entry.wait == TranscriptEntry::Question && !lines.empty()) {
        questionLine.clear();
        for (std::size_t row = lines.size() - questionRows(lines, entry.question); row < lines.size(); ++row) {
            questionLine += lines[row] + '\n';
        }
        text.pop_back();
        questionLine.pop_back();
        if (!text.ends_with('$')) {
            text += ' ';
            questionLine += ' ';
        }
    }
    if (entry.wait == TranscriptEntry::Question) {
        printQuestion(text);
    } else {
        printPlain(text);
    }
}

// The blanks a read of a word or a number skips: a line of nothing else answers nothing.
constexpr char blanks[] = " \t\n\v\f\r";

bool onlyBlanks(const std::string& line) { return line.find_first_not_of(blanks) == std::string::npos; }

// An answer as it is echoed: its blanks as spaces, the rest as the player's name is shown, so
// no control character or escape sequence typed or piped in reaches the output.
std::string shownAnswer(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    for (char& c : text) {
        if (c != '\0' && std::strchr(blanks, c) != nullptr) c = ' ';
    }
    return printableText(text);
}

/*** Input ***/

PipedLines input;          // read, not yet answered with
std::size_t unshown = 0;   // bytes at the front of `input` nobody has shown: keys typed at a pause
bool inputEnded = false;
std::string handedOver;    // the rest of an answer longer than the console's read takes at once

// One line, its newline included unless the input ended first (or the player ended it with
// Ctrl-D); empty once the input has ended. What no terminal echoed into the output is echoed here.
std::string readOneLine() {
    std::string line;
    char block[4096];
    for (;;) {
        line = takePipedLine(input, inputEnded);
        if (!line.empty() || inputEnded) break;
        if (unshown > 0 && !echoAnswers) {  // keys typed at a pause: shown before the terminal echoes the rest
            printPlain(shownAnswer(input.bytes.substr(0, unshown)));
            unshown = 0;
        }
        long got = port.readInput(block, sizeof block);
        if (got <= 0) {
            inputEnded = true;
            continue;
        }
        addPipedBytes(input, block, static_cast<std::size_t>(got));
        // A terminal hands over a line at a time; a piece without a newline was ended by Ctrl-D.
        if (keyboard && block[got - 1] != '\n') {
            line = takePipedLine(input, true);
            break;
        }
    }
    std::size_t ownEcho = std::min(unshown, line.size());
    unshown -= ownEcho;
    if (line.empty()) {
        endPlainLine();  // the input has ended: nothing more comes on the question's line
    } else if (echoAnswers || ownEcho == line.size()) {
        printPlain(shownAnswer(line) + "\n");
    } else if (echoedBefore) {
        printPlain(shownAnswer(line.substr(ownEcho)) + "\n");
    } else if (line.back() == '\n') {
        atLineStart = true;  // the terminal's echo ended it
    } else {
        printPlain("\n");
    }
    return line;
}

}  // namespace

void startPlainLines(std::FILE* output, bool typed, bool echoed, const PlainLinesPort& machine) {
    out = output;
    keyboard = typed;
    echoAnswers = echoed;
    port = machine;
    atLineStart = true;
    questionLine.clear();
    echoedBefore = false;
    input = PipedLines{};
    unshown = 0;
    inputEnded = false;
    handedOver.clear();
    setTranscriptListener(printEntry);
}

void printPlain(const std::string& text) {
    if (text.empty()) return;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
    atLineStart = text.back() == '\n';
}

bool plainAtLineStart() { return atLineStart; }

// A line of blanks answers nothing: the question is asked again, as on the screen, where the
// field stays blank and waits. An answer is handed over whole, newline included, in pieces of
// at most `capacity` bytes.
long readPlainAnswer(char* buffer, std::size_t capacity) {
    if (std::string given; handedOver.empty() && takeGivenAnswer(given)) {
        printPlain(shownAnswer(given) + "\n");  // no terminal echoes a line the game gives itself
        transcribeAnswer(shownAnswer(given));
        handedOver = given + '\n';
    }
    if (handedOver.empty()) {
        std::string line = readOneLine();
        while (!line.empty() && onlyBlanks(line)) {
            if (inputEnded) return 0;
            printQuestion(questionLine);
            line = readOneLine();
        }
        if (line.empty()) return 0;
        transcribeAnswer(shownAnswer(line));  // as it was echoed: no control character moves the cells
        handedOver = line;
    }
    return handOver(handedOver, buffer, capacity);
}

// Any key, pressed after the request was printed, then the request's line ends. Keys typed
// before the request do not count, as on the screen.
void waitPlainKey() {
    input = PipedLines{};
    unshown = 0;
    printPlain(pauseRequest);
    port.waitKey();
    printPlain("\n");
}

void keepTypedKeys(const std::string& keys) {
    std::string lines;
    LineEditor editor;
    std::string_view rest = keys;
    while (!rest.empty()) {
        std::size_t length = keyLength(rest, true);
        LineEdit edit = editLine(editor, rest.substr(0, length));
        rest.remove_prefix(length);
        if (edit.kind == LineEdit::Enter) {
            lines += editor.line + '\n';
            editor = LineEditor{};
        } else if (edit.kind == LineEdit::EndOfInput) {
            inputEnded = true;  // Ctrl-D on an empty line: the lines before it are the last
            break;
        }
    }
    lines += editor.line;
    addPipedBytes(input, lines.data(), lines.size());
    unshown = input.bytes.size();
}

void endPlainLine() {
    if (!atLineStart) printPlain("\n");
}
