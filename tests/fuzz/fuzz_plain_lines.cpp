// Plays whole games through the plain lines of --screen-reader and the transcript, seeded and
// unseeded, with the input coming in pieces of random size: from a pipe, or from a keyboard at a
// terminal that hands over a line at a time, echoes what arrives as it arrives (several lines at
// once when they are pasted) and, at a pause, gives the pause its key with whatever came behind
// it. What is printed must hold no control byte but the line feed, and every answer the game
// takes must stand after its question, at the end of the question's line. Nothing may crash,
// hang or raise a sanitizer report.
//
// The input: a byte of choices (bit 0: a keyboard, else a pipe; bit 1: a seeded game), four
// bytes of the seed, a byte that seeds the piece sizes, then the bytes typed or piped.

#include "colors.h"
#include "console/text_width.h"
#include "game/game.h"
#include "terminal/console_io.h"
#include "terminal/line_editor.h"
#include "terminal/plain/plain_lines.h"
#include "terminal/transcript/transcript.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/types.h>

namespace {

std::string shown;      // every byte of the lines: the game's and the terminal's echo, in order

// A failed check shows the end of the lines, where it went wrong.
void check(bool holds) {
    if (holds) return;
    std::fprintf(stderr, "the lines end:\n%s\n", shown.substr(shown.size() - std::min<std::size_t>(shown.size(), 600)).c_str());
    __builtin_trap();
}

struct Ended {};  // the game's exit, back to the fuzzer
std::string input;      // not yet arrived
std::size_t next = 0;
std::uint32_t sizes = 1;  // the state of the piece sizes' generator
bool keyboard = false;
std::string arrived;    // at the terminal, not yet read: only whole lines are handed over
// Where the game's last two writes that left a line open ended: a question, or the keys typed
// behind a pause shown before the rest of their line is typed.
std::size_t openEnds[2] = {0, 0};

// A piece size from 1 to `most`.
std::size_t pieceSize(std::size_t most) {
    sizes ^= sizes << 13;
    sizes ^= sizes >> 17;
    sizes ^= sizes << 5;
    return 1 + sizes % most;
}

// The game's own writes: no control byte may be among them but the line feed.
ssize_t writeLines(void*, const char* bytes, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        unsigned char byte = static_cast<unsigned char>(bytes[k]);
        check(byte == '\n' || (byte >= 0x20 && byte != 0x7f));
    }
    shown.append(bytes, count);
    if (count > 0 && bytes[count - 1] != '\n') {
        openEnds[0] = openEnds[1];
        openEnds[1] = shown.size();
    }
    return static_cast<ssize_t>(count);
}

// As the plain lines show an answer: its blanks as spaces, the rest as a name is shown.
std::string echoOf(const std::string& text) {
    std::string echo;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            echo += printableText(line) + '\n';
            line.clear();
        } else {
            line += std::strchr(" \t\v\f\r", c) != nullptr && c != '\0' ? ' ' : c;
        }
    }
    return echo + printableText(line);
}

// The next piece of input, never cut inside a UTF-8 character, as a keyboard sends it;
// carriage returns as line feeds, as a terminal takes Enter.
std::string typedPiece(std::size_t most) {
    std::size_t end = std::min(input.size(), next + pieceSize(most));
    while (end < input.size() && (static_cast<unsigned char>(input[end]) & 0xc0) == 0x80) ++end;
    std::string piece = input.substr(next, end - next);
    next = end;
    for (char& c : piece) {
        if (c == '\r') c = '\n';
    }
    return piece;
}

// The most characters a terminal's line holds before its newline; the rest are dropped.
constexpr std::size_t longestTerminalLine = 4095;

// A terminal's line editing: one or more whole lines arrive at once, are echoed then, and are
// read one line at a time. The end of the input without a newline is a line of its own, ended
// by Ctrl-D at its question: no reader can see a part of a line ahead of its question.
void arrive() {
    std::string piece;
    std::size_t lines = pieceSize(4);
    while (lines > 0 && next < input.size()) {
        std::size_t end = input.find_first_of("\r\n", next);
        bool ended = end != std::string::npos;
        if (!ended && !piece.empty()) break;
        end = ended ? end + 1 : input.size();
        std::string line = input.substr(next, std::min(end - next - (ended ? 1 : 0), longestTerminalLine));
        next = end;
        if (ended) {
            line += '\n';
            --lines;
        }
        piece += line;
    }
    shown += echoOf(piece);
    arrived += piece;
}

long readInput(char* buffer, std::size_t capacity) {
    if (!keyboard) {
        std::string piece = input.substr(next, std::min(capacity, pieceSize(64)));
        next += piece.size();
        piece.copy(buffer, piece.size());
        return static_cast<long>(piece.size());
    }
    if (arrived.empty()) arrive();
    std::size_t end = arrived.find('\n');
    std::size_t count = std::min(capacity, end == std::string::npos ? arrived.size() : end + 1);
    arrived.copy(buffer, count);
    arrived.erase(0, count);
    return static_cast<long>(count);
}

bool lineWaiting() { return arrived.find('\n') != std::string::npos; }

// A pause's key, with the keys that came behind it in the same piece.
void takeOneKey() {
    std::string keys = typedPiece(16);
    std::size_t key = keyLength(keys, true);
    if (keys.size() > key) keepTypedKeys(keys.substr(key));
}

// What was typed before the pause does not count.
void pauseForKey() {
    arrived.clear();
    waitPlainKey();
}

// An answer the game takes stands right after its question, on the question's line: the
// terminal's echo of lines pasted ahead of their questions is not where they are told.
void answerTaken(const std::string& answer) {
    std::string told = answer + '\n';
    bool afterQuestion = false;
    for (std::size_t end : openEnds) {
        if (end == 0 || shown.compare(end, told.size(), told) != 0) continue;
        std::size_t start = shown.rfind('\n', end - 1);
        std::string question = shown.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
        afterQuestion = afterQuestion || (question.find_first_not_of(' ') != std::string::npos &&
                                          (question.ends_with(' ') || question.ends_with('$')));
    }
    check(afterQuestion);
}

void discardFrame(const char*, std::size_t) {}
void noSleep(int) {}
int noRows() { return 0; }

[[noreturn]] void exitProgram(int) {
    endPlainLine();
    throw Ended{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    keyboard = (data[0] & 1) != 0;
    bool seeded = (data[0] & 2) != 0;
    std::uint32_t seed = data[1] | data[2] << 8 | data[3] << 16 | static_cast<std::uint32_t>(data[4]) << 24;
    sizes = 0x9e3779b9u ^ data[5];
    input.assign(reinterpret_cast<const char*>(data) + 6, size - 6);
    next = 0;
    arrived.clear();
    shown.clear();
    openEnds[0] = openEnds[1] = 0;

    static std::FILE* lines = fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, writeLines, nullptr, nullptr});
    setvbuf(lines, nullptr, _IONBF, 0);
    startPlainLines(lines, keyboard, !keyboard, PlainLinesPort{readInput, takeOneKey, lineWaiting});
    installConsoleIo(ConsoleIo{discardFrame, readPlainAnswer, pauseForKey, noSleep, nullptr, exitProgram, keyboard,
                               noRows, nullptr, nullptr});
    setAnswerListener(answerTaken);
    routeStandardStreams(true);
    GameState game;
    if (seeded) game.seed = seed;
    try {
        endProgram(runProgram(game, seed));
    } catch (const Ended&) {
    }
    routeStandardStreams(false);
    setAnswerListener(nullptr);
    setTranscriptListener(nullptr);
    return 0;
}
