// The real terminal (owner of the blocking points): the machine the console functions and the
// keyboard run on when the game plays in a terminal. Every wait (for keys, a sleep) polls the
// signal pipe too, so what a signal asks for is done there; the parts live beside this file:
// the modes and writes (tty_output.cpp), the signals (tty_signals.cpp), the size and the whole
// screen (tty_screen.cpp).

#include "colors.h"
#include "terminal/console_io.h"
#include "terminal/keyboard.h"
#include "terminal/line_editor.h"
#include "terminal/screen_model.h"
#include "terminal/sequences.h"
#include "terminal/posix/signal_pipe.h"
#include "terminal/posix/tty.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace tty;

namespace {

/*** Blocking points ***/

// Polls standard input (when asked) and the signal pipe; true when keys are there.
bool waitFor(bool keys, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int left = -1;
        if (timeoutMs >= 0) {
            auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            left = static_cast<int>(std::max<long long>(0, remaining.count()));
        }
        pollfd fds[2] = {{signalPipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        int ready = poll(fds, keys ? 2 : 1, left);
        if (ready < 0 && errno != EINTR) return false;
        answerSignals();
        if (keys && !keysAtNotice.empty()) return true;
        if (keys && ready > 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) return true;
        if (left == 0) return false;  // the time is up, or there was none: a look only
    }
}

/*** The machine under the console functions ***/

// The model is fed even when the output is not a terminal (piped through tee, say): the
// keyboard finds an answer's field at its cursor, wherever the output goes.
void writeFrame(const char* bytes, std::size_t count) {
    recordOutput(bytes, count);
    if (answerSignals()) return;  // the new screen drawn whole holds this frame too
    writeOut(bytes, count);
}

// Answers from a pipe or a file: read in blocks, each line kept to an answer's length, as a
// typed one is, and handed over whole, in pieces of at most `capacity` bytes.
PipedLines piped;
std::string pipedLine;  // the line being handed over
bool pipeEnded = false;

long readInput(char* buffer, std::size_t capacity) {
    if (keyboard) return readTypedLine(buffer, capacity);
    if (pipedLine.empty() && takeGivenAnswer(pipedLine)) pipedLine += '\n';
    char block[4096];
    while (pipedLine.empty()) {
        pipedLine = takePipedLine(piped, pipeEnded);
        if (!pipedLine.empty() || pipeEnded) break;
        ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
        if (got > 0) addPipedBytes(piped, block, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR) pipeEnded = true;
        else answerSignals();
    }
    return handOver(pipedLine, buffer, capacity);
}

void sleepFor(int milliseconds) {
    if (milliseconds > 0) waitFor(false, milliseconds);
}

int terminalRows() { return measureTerminal().rows; }

// The last frame has left; an end of input may have come with the cursor after a question.
void exitProgram(int status) {
    sendLastBytes(endOfLastLine());
    leaveGameModes();
    routeStandardStreams(false);  // the streams' own buffers again, for the flush at exit
    std::exit(status);
}

/*** The keyboard's port: keys from standard input, the field drawn on the model and sent ***/

std::string echo;  // drawn on the model, not yet sent to the terminal

void sendEcho() {
    if (echo.empty()) return;
    writeOut(echo.data(), echo.size());
    echo.clear();
}

void show(const std::string& bytes) {
    recordOutput(bytes.data(), bytes.size());
    echo += bytes;
}

bool waitForKeys(int timeoutMs) {
    sendEcho();
    return waitFor(true, timeoutMs);
}

bool readKeys(std::string& keys) {
    if (!keysAtNotice.empty()) {
        keys += keysAtNotice;
        keysAtNotice.clear();
        return true;
    }
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got > 0) {
            keys.append(buffer, static_cast<std::size_t>(got));
            return true;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
        return false;
    }
}

void dropTypedKeys() {
    tcflush(STDIN_FILENO, TCIFLUSH);
    keysAtNotice.clear();
}

void cursorCell(int& column, int& row) {
    ScreenPlace place = screenCursor();
    column = place.column;
    row = place.row;
}

int modelColumns() { return screenModelColumns(); }

void drawAt(int column, int row, const std::string& text, int cursorColumn) {
    show(textAt(column, row, text, cursorColumn));
}

void endLine() { show("\n"); }

// The model holds the field's echo too: the whole screen is one write.
void redrawScreen() {
    if (!screen) return sendEcho();
    echo.clear();
    showGameScreen();
}

// A sleep that a key pressed meanwhile cuts short; without a keyboard, an ordinary sleep.
bool sleepUntilKey(int milliseconds) {
    if (keyboard) return waitForKeyWithin(milliseconds);
    sleepFor(milliseconds);
    return false;
}

void dropKeys() {
    if (keyboard) dropKeysTypedSoFar();
}

// A terminal that cannot place the cursor (TERM=dumb, as in an editor's shell buffer) cannot
// show a single screen of the game: say so in one line and leave before touching it. Output
// that is not a terminal is a recording, and is written as usual.
void refuseDumbTerminal() {
    const char* term = std::getenv("TERM");
    if (term == nullptr || std::strcmp(term, "dumb") != 0 || !isatty(STDOUT_FILENO)) return;
    std::fputs("sweetsipcorner: needs a terminal that can place the cursor (TERM is dumb)\n", stderr);
    std::exit(1);
}

}  // namespace

void startConsole() {
    holdStandardDescriptors();
    refuseDumbTerminal();
    keyboard = enterGameModesFirst();
    screen = isatty(STDOUT_FILENO) != 0;
    installSignalHandlers();
    Size size = measureTerminal();
    startScreenModel(size.columns, size.rows);
    installKeyboard(KeyboardPort{waitForKeys, readKeys, dropTypedKeys, cursorCell, modelColumns, drawAt, endLine, sendEcho,
                                 redrawScreen, sleepFor});
    installConsoleIo(ConsoleIo{writeFrame, readInput, waitForKeyPress, sleepFor, nullptr, exitProgram, keyboard,
                               terminalRows, sleepUntilKey, dropKeys});
    routeStandardStreams(true);
    // Too small a terminal is told before the title, which then starts at the top-left corner.
    if (keyboard && !largeEnough(size)) showGameScreen();
}
