// Plain lines on a POSIX terminal (owner of its modes during --screen-reader): the lines
// themselves are plain_lines.cpp's; here the answer is read with the terminal's own line editing,
// so a screen reader follows it as it follows a shell, and a pause takes one key without it. Any
// terminal, of any size, does (TERM=dumb too), and so do a pipe or a file.

#include "colors.h"
#include "terminal/console_io.h"
#include "terminal/plain/plain_lines.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

/*** The terminal's modes: its own line editing, but for the key of a pause ***/

bool keyboard = false;  // standard input is a terminal
termios shellModes;
volatile std::sig_atomic_t modesChanged = 0;

void restoreModes() {
    if (modesChanged != 0) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
    modesChanged = 0;
}

// A signal that ends the game during a pause leaves the terminal's line editing as it found it.
void onEndingSignal(int signalNumber) {
    restoreModes();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

/*** The machine under the plain lines ***/

long readInput(char* buffer, std::size_t capacity) {
    for (;;) {
        ssize_t got = ::read(STDIN_FILENO, buffer, capacity);
        if (got < 0 && errno == EINTR) continue;
        return got < 0 ? 0 : static_cast<long>(got);
    }
}

// One key, without the terminal's line editing; keys typed before the request are dropped.
void takeOneKey() {
    termios keyModes = shellModes;
    keyModes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    keyModes.c_cc[VMIN] = 1;
    keyModes.c_cc[VTIME] = 0;
    modesChanged = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &keyModes);
    tcflush(STDIN_FILENO, TCIFLUSH);
    char key[64];
    while (::read(STDIN_FILENO, key, sizeof key) < 0 && errno == EINTR) {
    }
    pollfd rest{STDIN_FILENO, POLLIN, 0};  // the rest of a key that sends several bytes (an arrow)
    while (poll(&rest, 1, 50) > 0 && ::read(STDIN_FILENO, key, sizeof key) > 0) {
    }
    restoreModes();
}

/*** The machine under the console functions ***/

void discardFrame(const char*, std::size_t) {}

void noSleep(int) {}  // nothing is shown while the game sleeps: the player need not wait

int noRows() { return 0; }  // lines scroll as they come: no page is cut short for the screen

void exitProgram(int status) {
    endPlainLine();  // the shell's prompt starts on a line of its own
    routeStandardStreams(false);
    std::exit(status);
}

}  // namespace

void startPlainConsole() {
    keyboard = isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &shellModes) == 0;
    bool echoAnswers = !keyboard || isatty(STDOUT_FILENO) == 0;
    // Signals ignored when the game started (as nohup has them) stay ignored.
    for (int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
        struct sigaction found {};
        sigaction(signalNumber, nullptr, &found);
        if (keyboard && found.sa_handler != SIG_IGN) std::signal(signalNumber, onEndingSignal);
    }
    startPlainLines(stdout, keyboard, echoAnswers, PlainLinesPort{readInput, takeOneKey});
    installConsoleIo(ConsoleIo{discardFrame, readPlainAnswer, waitPlainKey, noSleep, nullptr, exitProgram, keyboard, noRows,
                               nullptr, nullptr});
    routeStandardStreams(true);
}
