// The real terminal's modes and writes (owner of the termios modes and of what is written to
// standard output): the game's modes from start to end, each write carried through to its last
// byte unless a signal that ends the game cuts it short, and the last bytes on the way out.

#include "terminal/posix/tty.h"

#include "terminal/console_io.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace tty {

bool keyboard = false;
bool screen = false;
bool leaving = false;

namespace {

bool haveShellModes = false;
termios shellModes;  // the modes as found, for the shell
termios gameModes;

// The terminal has gone away (hung up, or the pipe's reader has closed it).
[[noreturn]] void terminalGone() {
    leaving = true;
    leaveGameModes();
    routeStandardStreams(false);  // the streams' own buffers again, for the flush at exit
    std::exit(1);
}

// A write held up (by Ctrl-S, or a connection that has stalled) gives way to a signal that ends
// the program; on the way out, the last bytes give way to the clock. True when the write is to
// be given up.
bool writeGivesWay() {
    readSignalPipe();
    if (leaving) return lastBytesOverdue;
    if (deathSignal != 0) dieBySignal(deathSignal);
    return false;
}

}  // namespace

bool enterGameModesFirst() {
    if (isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &shellModes) != 0) return false;
    haveShellModes = true;
    gameModes = shellModes;
    gameModes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));  // ISIG stays: Ctrl-C, Ctrl-\, Ctrl-Z
    gameModes.c_cc[VMIN] = 1;
    gameModes.c_cc[VTIME] = 0;
    enterGameModes();
    return true;
}

void enterGameModes() {
    if (haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &gameModes);
}

void leaveGameModes() {
    if (haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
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

void sendLastBytes(const std::string& bytes) {
    leaving = true;
    watchTheClock();
    writeOut(bytes.data(), bytes.size());
}

}  // namespace tty
