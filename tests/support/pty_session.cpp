/*
 * Starts a program on a pseudo-terminal and plays the person in front of it: keys go in through
 * the master side, and what the program draws goes into the transcript and onto the inherited
 * screen. Output is read only in pump, so the screen moves on only while a method that calls it is
 * running. The child's ending is recorded by reap, and a negative status is what the loops take as
 * "still running".
 */
#include "support/pty_session.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

PtySession::PtySession(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                       int rowCount, int columnCount)
    : VirtualScreen(rowCount, columnCount) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rowCount);
    size.ws_col = static_cast<unsigned short>(columnCount);
    // forkpty makes the new terminal the child's controlling terminal and its standard input,
    // output and error. The size goes in with it, so the program's first drawing already fits.
    child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) {
        setenv("TERM", "xterm-256color", 1);
        unsetenv("NO_COLOR");  // colours unless the journey asks otherwise
        // putenv keeps the pointer it is given, hence the copy. These entries come last so that
        // they can override the two settings above.
        for (const std::string& entry : environment) putenv(strdup(entry.c_str()));
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(strdup(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit skips the exit handlers and the buffered output
        // copied from the test process, and 127 is the shell's status for a command not found.
        _exit(127);
    }
}

PtySession::~PtySession() {
    // Once an ending is recorded the system may give the pid to another process, so only a child
    // without one is killed. SIGKILL cannot be caught, so the blocking reap comes to an end.
    if (status < 0 && child > 0) {
        kill(child, SIGKILL);
        reap(true);
    }
    if (master >= 0) close(master);
}

// What the program draws meanwhile is read as the keys go in, so that a long burst never waits
// on a program that waits on its own output.
void PtySession::type(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size() && master >= 0 && status < 0) {
        pollfd fd{master, POLLIN | POLLOUT, 0};
        // After a second with nothing to read or write, or an interrupted poll, reap looks whether
        // the program has ended; that sets status and ends the loop.
        if (poll(&fd, 1, 1000) <= 0) {
            reap(false);
            continue;
        }
        if ((fd.revents & POLLIN) != 0 && !pump(0)) return;
        if ((fd.revents & POLLOUT) == 0) continue;
        // The terminal may take fewer bytes than offered, so done advances by what was written.
        // 10,000 bytes need at least three turns: 4096, 4096 and 1808.
        ssize_t written = write(master, bytes.data() + done, std::min<std::size_t>(bytes.size() - done, 4096));
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

long PtySession::peakMemoryKb() const {
    std::ifstream proc("/proc/" + std::to_string(child) + "/status");
    for (std::string line; std::getline(proc, line);) {
        // The line reads like "VmHWM:    5120 kB": the label is six characters long, and stol
        // skips the blanks and stops before the unit.
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

void PtySession::reap(bool wait) {
    // A child can be collected only once, so the first recorded result stands.
    if (status >= 0 || child <= 0) return;
    int raw = 0;
    if (waitpid(child, &raw, wait ? 0 : WNOHANG) == child) {
        // An exit with 3 gives status 3 and signalled 0; an end by SIGKILL (9) gives 137 and 9.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        signalled = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    }
}

bool PtySession::waitForStop(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        int raw = 0;
        if (waitpid(child, &raw, WUNTRACED | WNOHANG) == child && WIFSTOPPED(raw)) return true;
        // Reading goes on during the wait, or a program with a full terminal buffer would block in
        // its write.
        pump(20);
    }
    return false;
}

void PtySession::resize(int rowCount, int columnCount) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rowCount);
    size.ws_col = static_cast<unsigned short>(columnCount);
    // The emulator and the kernel each keep a size; with only one of them changed, the program
    // would draw for other dimensions than the screen has.
    VirtualScreen::resize(rowCount, columnCount);
    ioctl(master, TIOCSWINSZ, &size);
}

void PtySession::hangUp() {
    close(master);
    // With -1 here, pump only watches for the ending, type writes nothing and the destructor has
    // nothing left to close.
    master = -1;
}

bool PtySession::pump(int timeoutMs) {
    if (master < 0) {
        // Without a terminal to poll, the sleep keeps the callers' loops from spinning.
        usleep(static_cast<useconds_t>(timeoutMs) * 1000);
        reap(false);
        return status < 0;
    }
    pollfd fd{master, POLLIN, 0};
    int ready = poll(&fd, 1, timeoutMs);
    if (ready > 0) {
        char buffer[4096];
        // One call takes at most 4096 bytes, so a piece may end inside an escape sequence or a
        // character; libvterm carries its state over to the next piece.
        ssize_t got = read(master, buffer, sizeof buffer);
        if (got > 0) {
            std::string bytes(buffer, static_cast<std::size_t>(got));
            output += bytes;
            feed(bytes);
            return true;
        }
        // The slave side has closed: the program has ended.
        reap(true);
        return false;
    }
    reap(false);
    return status < 0;
}

bool PtySession::waitFor(const std::string& text, int timeoutMs) {
    return waitUntil([&] { return contains(text); }, timeoutMs);
}

bool PtySession::waitUntil(const std::function<bool()>& shown, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!shown()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // The ending that pump has just recorded may be what the check looks for, so it is asked
        // once more before giving up.
        if (!pump(50) && !shown()) return false;
    }
    return true;
}

void PtySession::settle(int quietMs) {
    std::size_t seen = output.size();
    // pump returns as soon as something arrives, so a round that adds nothing was quiet
    // throughout. The limit of 100 rounds releases the test from a program that never stops
    // drawing.
    for (int rounds = 0; rounds < 100; ++rounds) {
        pump(quietMs);
        if (output.size() == seen) return;
        seen = output.size();
    }
}

bool PtySession::waitForExit(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (status < 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pump(50);
    }
    return true;
}

termios PtySession::modes() const {
    termios now{};
    // On Linux the master side reports the modes that the program set on its own side.
    tcgetattr(master, &now);
    return now;
}

void PtySession::setModes(const termios& modes) const { tcsetattr(master, TCSANOW, &modes); }

// Goes to the child alone, whereas a Ctrl-C typed at the terminal reaches its whole foreground
// process group.
void PtySession::signal(int signalNumber) const { kill(child, signalNumber); }
