// Plain lines (owner of the output of --screen-reader on every platform): the frames the console
// functions build are not sent at all; at each wait the transcript's entry is printed instead,
// line after line, with no cursor addressing, no colour and no escape sequence. The question ends
// the last line and the answer is typed after it; a pause goes on at a key. The platform's
// backend reads the input and the key (plain.cpp on POSIX systems).

#include "terminal/plain/plain_lines.h"

#include "terminal/transcript/transcript.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::FILE* out = nullptr;  // the real standard output, kept before the frame takes stdout over
bool keyboard = false;     // a player types at a terminal: a pause waits for a key
bool echoAnswers = false;  // answers are printed here: no terminal echoes them into the output
PlainLinesPort port{};
bool atLineStart = true;   // nothing printed yet on the line the output is at
std::string questionLine;  // the last line of the question waited at, as printed

// The entry's lines. The question's line keeps the cursor, a blank after it, for the answer (none
// after a "$": the amount follows it). A pause's request is printed by the pause itself.
void printEntry(const TranscriptEntry& entry) {
    std::vector<std::string> lines = entry.lines;
    if (entry.wait == TranscriptEntry::Pause && keyboard) lines.pop_back();
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    if (entry.wait == TranscriptEntry::Question && !text.empty()) {
        text.pop_back();
        if (text.back() != '$') text += ' ';
        questionLine = text.substr(text.rfind('\n') + 1);
    }
    printPlain(text);
}

// One line from the terminal (edited and echoed by it) or from a pipe; echoed here as a terminal
// would when no terminal echoes it into the output. Empty when the input has ended.
std::string readOneLine(std::size_t capacity) {
    std::string line;
    char buffer[4096];
    while (line.size() < capacity && (line.empty() || line.back() != '\n')) {
        std::size_t room = keyboard ? std::min(sizeof buffer, capacity - line.size()) : 1;
        long got = port.readInput(buffer, room);
        if (got <= 0) break;
        line.append(buffer, static_cast<std::size_t>(got));
        if (keyboard) break;
    }
    if (echoAnswers && !line.empty()) printPlain(line.back() == '\n' ? line : line + "\n");
    if (!echoAnswers && !line.empty() && line.back() == '\n') atLineStart = true;  // the terminal's echo ended it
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
// field stays blank and waits.
long readPlainAnswer(char* buffer, std::size_t capacity) {
    std::string line = readOneLine(capacity);
    while (!line.empty() && line.back() == '\n' && line.find_first_not_of(" \t\r\n") == std::string::npos) {
        printPlain(questionLine);
        line = readOneLine(capacity);
    }
    std::string answer = line;
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    if (!line.empty()) transcribeAnswer(answer);
    line.copy(buffer, line.size());
    return static_cast<long>(line.size());
}

// Any key, pressed after the request was printed, then the request's line ends.
void waitPlainKey() {
    printPlain(pauseRequest);
    port.waitKey();
    printPlain("\n");
}

void endPlainLine() {
    if (!atLineStart) printPlain("\n");
}
