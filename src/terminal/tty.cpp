// The real terminal (owner of its modes, its size and the signals): the game's modes from start
// to end (no line editing or echo by the terminal, signals on), the size notice, the signal
// handlers and what their signals ask for, and the machine the console functions run on.
//
// Handlers only write the signal's number into a pipe. The work happens in ordinary code at the
// next blocking point (a write, a read, a pause, a sleep), which polls that pipe: a stop leaves
// the terminal as the shell expects it and stops for real; a continue or a resize draws the
// screen again from the model; Ctrl-C, Ctrl-\, SIGTERM and SIGHUP restore the terminal and end
// the program by the same signal.

#include "colors.h"
#include "terminal/console_io.h"
#include "terminal/keyboard.h"
#include "terminal/screen_model.h"
#include "terminal/sequences.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

/*** Modes ***/

bool keyboard = false;     // standard input is a terminal: keys are read and echoed here
bool screen = false;       // standard output is a terminal: the model keeps its screen
bool haveShellModes = false;
termios shellModes;        // the modes as found, for the shell
termios gameModes;

void enterGameModes() {
    if (haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &gameModes);
}

void leaveGameModes() {
    if (haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
}

/*** Output ***/

bool leaving = false;  // the terminal is being left: no more signals are answered, only the clock

[[noreturn]] void dieBySignal(int signalNumber);

// The terminal has gone away (hung up, or the pipe's reader has closed it).
[[noreturn]] void terminalGone() {
    leaving = true;
    leaveGameModes();
    routeStandardStreams(false);  // the streams' own buffers again, for the flush at exit
    std::exit(1);
}

int deathSignal = 0;  // a signal that ends the program, once read from the pipe
bool lastBytesOverdue = false;  // on the way out, the terminal has not taken the last bytes in time
void readSignalPipe();

// A write held up (by Ctrl-S, or a connection that has stalled) gives way to a signal that ends
// the program; on the way out, the last bytes give way to the clock. True when the write is to
// be given up.
bool writeGivesWay() {
    readSignalPipe();
    if (leaving) return lastBytesOverdue;
    if (deathSignal != 0) dieBySignal(deathSignal);
    return false;
}

void writeOut(const char* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t written = ::write(STDOUT_FILENO, bytes, count);
        if (written >= 0) {
            bytes += written;
            count -= static_cast<std::size_t>(written);
            if (count > 0 && writeGivesWay()) return;  // a signal cut the write short
            continue;
        }
        if (errno == EIO || errno == EPIPE) {
            if (leaving) return;  // already on the way out: what could be restored, was
            terminalGone();
        }
        if (errno == EAGAIN) {
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            if (poll(&out, 1, -1) >= 0) continue;  // else interrupted, as a held-up write
        }
        if (errno != EINTR || writeGivesWay()) return;
    }
}

/*** Size ***/

struct Size {
    int columns = 0;  // 0 when unknown
    int rows = 0;
};

Size measureTerminal() {
    winsize size{};
    if (!screen || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
    return Size{size.ws_col, size.ws_row};
}

bool largeEnough(Size size) {
    bool unknown = size.columns == 0 || size.rows == 0;
    return unknown || (size.columns >= gameColumns && size.rows >= gameRows);
}

// Two short lines: one long line, wrapped by the terminal, would cut words in two.
std::string notice(Size size) {
    return std::string(leavingSequence()) + cursorHome + eraseScreen + "This terminal is " + std::to_string(size.columns) + "x" +
           std::to_string(size.rows) + "; the game needs " + std::to_string(gameColumns) + "x" +
           std::to_string(gameRows) + ".\nEnlarge it, or press Enter to play on.";
}

/*** Signals ***/

int signalPipe[2] = {-1, -1};  // handlers write signal numbers in; blocking points poll it
bool stopWanted = false;        // Ctrl-Z, not yet done
bool continued = false;         // continued after a stop: the game's modes again, and the screen
bool resized = false;           // the screen is to be drawn anew (a resize, a continue)
bool noticeDismissed = false;  // Enter at the notice: play on at this size
bool noticeShown = false;      // the notice, not the game's screen, is on the terminal

void onSignal(int signalNumber) {
    int savedErrno = errno;
    unsigned char number = static_cast<unsigned char>(signalNumber);
    ssize_t ignored = ::write(signalPipe[1], &number, 1);
    (void)ignored;
    errno = savedErrno;
}

void handle(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

// Installs the handler, unless the signal was ignored when the game started (as nohup and
// background jobs have them): those stay ignored.
void handleUnlessIgnored(int signalNumber) {
    struct sigaction found {};
    sigaction(signalNumber, nullptr, &found);
    if (found.sa_handler != SIG_IGN) handle(signalNumber, onSignal);
}

void readSignalPipe() {
    unsigned char numbers[64];
    ssize_t got = 0;
    while ((got = ::read(signalPipe[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t k = 0; k < got; ++k) {
            switch (numbers[k]) {
            case SIGTSTP:
                stopWanted = true;
                break;
            case SIGCONT:
                continued = true;
                break;
            case SIGWINCH:
                resized = true;
                break;
            case SIGALRM:
                lastBytesOverdue = true;
                break;
            default:
                deathSignal = numbers[k];
                break;
            }
        }
    }
}

/*** Ends and stops ***/

// Sends the signal again with its default action: the end or the stop itself.
void raiseForReal(int signalNumber) {
    handle(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
}

// The last bytes the terminal gets, on the way out. A terminal that takes no output holds the
// end up for a second at most.
void sendLastBytes(const std::string& bytes) {
    leaving = true;
    handle(SIGALRM, onSignal);
    alarm(1);
    writeOut(bytes.data(), bytes.size());
}

// The shell's prompt, once the game has gone, starts on a line of its own below everything the
// game drew: the cursor goes to the start of the row below the lowest row holding anything (on
// the last row, the terminal scrolls one line).
std::string endOfLastLine() {
    if (!screen) return "";
    if (noticeShown) return "\n";
    int lowest = lowestDrawnRow();
    int rows = measureTerminal().rows;
    if (rows > 0) lowest = std::min(lowest, rows - 1);
    ScreenPlace cursor = screenCursor();
    if (lowest < 0) return cursor.column > 0 ? "\n" : "";
    if (cursor.row == lowest + 1 && cursor.column == 0) return "";
    return (cursor.row == lowest ? "" : cursorTo(0, lowest)) + "\n";
}

// Leaves the terminal as the shell expects it, the line the cursor is on ended, and dies by
// the signal, so a shell sees an interrupted program.
void dieBySignal(int signalNumber) {
    sendLastBytes(leavingSequence() + endOfLastLine());
    leaveGameModes();
    raiseForReal(signalNumber);
    _exit(128 + signalNumber);  // only if the signal did not end the program
}

// Ctrl-Z: default colours, a visible cursor at the start of the last row and the shell's modes,
// then the stop for real. Once continued (`fg`), the pipe holds the continue.
void stopForReal() {
    std::string out = leavingSequence();
    Size size = measureTerminal();
    if (size.rows > 0) out += cursorTo(0, size.rows - 1);
    if (screen) writeOut(out.data(), out.size());
    leaveGameModes();
    raiseForReal(SIGTSTP);
    handle(SIGTSTP, onSignal);
    continued = true;
}

// Reads what the signals asked for and does it at once when it is an end or a stop; after a
// stop or a continue the game's modes come back and `resized` asks for the screen again.
void takeSignals() {
    readSignalPipe();
    if (deathSignal != 0) dieBySignal(deathSignal);
    if (stopWanted) {
        stopWanted = false;
        stopForReal();
        takeSignals();
    }
    if (continued) {
        continued = false;
        enterGameModes();
        resized = true;
    }
}

/*** The whole screen again, or the notice ***/

// Waits out the size notice: until a key (Enter plays on) or a signal; the caller measures again.
void waitAtNotice() {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
    if (poll(fds, 2, -1) <= 0) return;
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        char keys[256];
        ssize_t got = ::read(STDIN_FILENO, keys, sizeof keys);
        bool enter = false;
        for (ssize_t k = 0; k < got; ++k) enter = enter || keys[k] == '\r' || keys[k] == '\n';
        if (got <= 0 || enter) noticeDismissed = true;  // a keyboard that has gone cannot answer
    }
}

// The game's screen from the model when the terminal is large enough (or the player chose to
// play on); otherwise the notice, until it is.
void showGameScreen() {
    for (;;) {
        resized = false;  // whatever the size now, it is the one drawn for
        Size size = measureTerminal();
        if (largeEnough(size)) noticeDismissed = false;
        if (largeEnough(size) || noticeDismissed || !keyboard) {
            fitScreenModel(size.columns, size.rows);
            std::string whole = drawScreenModel(size.columns, size.rows, coloursShown());
            writeOut(whole.data(), whole.size());
            noticeShown = false;
            return;
        }
        std::string text = notice(size);
        writeOut(text.data(), text.size());
        noticeShown = true;
        waitAtNotice();
        takeSignals();
    }
}

/*** Blocking points ***/

// Does what the signals since the last look asked for. True when the screen was drawn anew.
bool answerSignals() {
    if (leaving) return false;
    takeSignals();
    if (!resized || !screen) return false;
    showGameScreen();
    return true;
}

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

long readInput(char* buffer, std::size_t capacity) {
    if (keyboard) return readTypedLine(buffer, capacity);
    for (;;) {
        ssize_t got = ::read(STDIN_FILENO, buffer, capacity);
        if (got >= 0 || errno != EINTR) return got < 0 ? 0 : static_cast<long>(got);
        answerSignals();
    }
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

void dropTypedKeys() { tcflush(STDIN_FILENO, TCIFLUSH); }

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
    refuseDumbTerminal();
    keyboard = isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &shellModes) == 0;
    screen = isatty(STDOUT_FILENO) != 0;
    if (keyboard) {
        haveShellModes = true;
        gameModes = shellModes;
        gameModes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));  // ISIG stays: Ctrl-C, Ctrl-\, Ctrl-Z
        gameModes.c_cc[VMIN] = 1;
        gameModes.c_cc[VTIME] = 0;
        enterGameModes();
    }
    if (pipe(signalPipe) == 0) {
        for (int end : signalPipe) fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
        for (int end : signalPipe) fcntl(end, F_SETFD, FD_CLOEXEC);
        for (int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) handleUnlessIgnored(signalNumber);
        handle(SIGCONT, onSignal);
        handle(SIGWINCH, onSignal);
    }
    signal(SIGPIPE, SIG_IGN);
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
