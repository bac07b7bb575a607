// Plain lines on a POSIX terminal (owner of its modes and signals during --screen-reader): the
// lines themselves are plain_lines.cpp's; here the answer is read with the terminal's own line
// editing, so a screen reader follows it as it follows a shell, and a pause takes one key without
// it. Any terminal, of any size, does (TERM=dumb too), and so do a pipe or a file.
//
// Handlers only write the signal's number into a pipe; the work happens at the next blocking
// point (a read, a key, a write), which polls that pipe. Every way out leaves the terminal's
// modes as they were found and the last line ended: an ending signal, a stop, an output that has
// gone (a closed pipe).

#include "colors.h"
#include "terminal/console_io.h"
#include "terminal/line_editor.h"
#include "terminal/plain/plain_lines.h"
#include "terminal/posix/signal_pipe.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

/*** The terminal's modes: its own line editing, but for the key of a pause ***/

bool keyboard = false;  // standard input is a terminal
termios shellModes;
bool inPause = false;   // the pause's modes are in: no line editing, no echo

void enterPauseModes() {
    termios keyModes = shellModes;
    keyModes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    keyModes.c_cc[VMIN] = 1;
    keyModes.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &keyModes);
}

void restoreModes() {
    if (inPause) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
}

/*** Signals ***/

// The shell's modes, the line ended (not on an output that has gone), then the end by the signal,
// so a shell sees an interrupted program.
[[noreturn]] void dieBySignal(int signalNumber) {
    restoreModes();
    if (signalNumber != SIGPIPE && !plainAtLineStart()) {
        ssize_t ignored = ::write(STDOUT_FILENO, "\n", 1);
        (void)ignored;
    }
    raiseForReal(signalNumber);
    _exit(128 + signalNumber);  // only if the signal did not end the program
}

// Ctrl-Z: the shell's modes, the stop for real; once continued, the pause's modes again.
void stopForReal() {
    restoreModes();
    raiseForReal(SIGTSTP);
    handle(SIGTSTP, onSignal);
    if (inPause) enterPauseModes();
}

// Does what the signals since the last look asked for.
void answerSignals() {
    unsigned char numbers[64];
    ssize_t got = 0;
    bool stop = false;
    bool continued = false;
    while ((got = ::read(signalPipe[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t k = 0; k < got; ++k) {
            if (numbers[k] == SIGTSTP) stop = true;
            else if (numbers[k] == SIGCONT) continued = true;
            else dieBySignal(numbers[k]);
        }
    }
    if (stop) stopForReal();
    else if (continued && inPause) enterPauseModes();  // a stop from outside (SIGSTOP) is over
}

void installSignalHandlers() {
    if (!openSignalPipe()) return;
    for (int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGTSTP}) handleUnlessIgnored(signalNumber);
    handle(SIGCONT, onSignal);
}

/*** Blocking points ***/

// Waits until standard input has something to read (or has ended), doing meanwhile what the
// signals ask for.
void waitForInput() {
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
        int ready = poll(fds, 2, -1);
        answerSignals();
        if (ready > 0 && fds[0].revents != 0) return;
        if (ready < 0 && errno != EINTR) return;  // the read that follows tells what is wrong
    }
}

long readInput(char* buffer, std::size_t capacity) {
    for (;;) {
        waitForInput();
        ssize_t got = ::read(STDIN_FILENO, buffer, capacity);
        if (got >= 0) return static_cast<long>(got);
        if (errno != EINTR && errno != EAGAIN) return 0;
    }
}

// Whether a line is waiting to be read without a wait: the terminal hands over only whole lines
// (or the end of input).
bool lineWaiting() {
    pollfd typed{STDIN_FILENO, POLLIN, 0};
    return poll(&typed, 1, 0) > 0;
}

// How long the rest of a key that sends several bytes (an arrow) may take after its first.
constexpr int restOfKeyMs = 100;

// One key, without the terminal's line editing, once the request is printed. What came after
// the key is kept for the answer to come.
void takeOneKey() {
    enterPauseModes();
    inPause = true;
    std::string keys;
    char block[4096];
    for (;;) {
        long got = readInput(block, sizeof block);
        if (got <= 0) break;  // a keyboard that has gone cannot answer: the game goes on
        keys.append(block, static_cast<std::size_t>(got));
        if (keyLength(keys, false) > 0) break;
        pollfd rest{STDIN_FILENO, POLLIN, 0};
        if (poll(&rest, 1, restOfKeyMs) <= 0) break;
    }
    restoreModes();
    inPause = false;
    std::size_t key = keyLength(keys, true);
    if (keys.size() > key) keepTypedKeys(keys.substr(key));
}

// The reader of the output has gone (a pipe closed): the signal that said so ends the game, or,
// when that signal is ignored, the game ends with the shell's modes back.
[[noreturn]] void outputGone() {
    answerSignals();
    restoreModes();
    _exit(1);
}

// Every byte of the plain lines, through to the last, unless the output has gone.
ssize_t writeOutput(void*, const char* bytes, std::size_t count) {
    std::size_t left = count;
    while (left > 0) {
        ssize_t written = ::write(STDOUT_FILENO, bytes, left);
        if (written > 0) {
            bytes += written;
            left -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            answerSignals();
        } else if (written < 0 && errno == EAGAIN) {
            pollfd ready{STDOUT_FILENO, POLLOUT, 0};
            poll(&ready, 1, -1);
        } else {
            outputGone();
        }
    }
    return static_cast<ssize_t>(count);
}

/*** The machine under the console functions ***/

void discardFrame(const char*, std::size_t) {}

void noSleep(int) {}  // nothing is shown while the game sleeps: the player need not wait

int noRows() { return 0; }  // lines scroll as they come: no page is cut short for the screen

// A pause: the keys typed before its request do not count, as on the screen; then the request,
// and only then the pause's modes, so no end while the request is written finds them in.
void pauseForKey() {
    tcflush(STDIN_FILENO, TCIFLUSH);
    waitPlainKey();
}

void exitProgram(int status) {
    endPlainLine();  // the shell's prompt starts on a line of its own
    routeStandardStreams(false);
    std::exit(status);
}

}  // namespace

void startPlainConsole() {
    holdStandardDescriptors();
    keyboard = isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &shellModes) == 0;
    bool echoAnswers = !keyboard || isatty(STDOUT_FILENO) == 0;
    installSignalHandlers();
    std::FILE* output = fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, writeOutput, nullptr, nullptr});
    if (output == nullptr) output = stdout;
    else setvbuf(output, nullptr, _IONBF, 0);
    startPlainLines(output, keyboard, echoAnswers, PlainLinesPort{readInput, takeOneKey, lineWaiting});
    installConsoleIo(ConsoleIo{discardFrame, readPlainAnswer, pauseForKey, noSleep, nullptr, exitProgram, keyboard, noRows,
                               nullptr, nullptr});
    routeStandardStreams(true);
}
