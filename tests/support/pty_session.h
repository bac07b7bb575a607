// Runs the real game binary in a pseudo-terminal and renders what it draws, so end-to-end
// journeys can type as a player would and read the screen.
#pragma once

#include "support/virtual_screen.h"

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>
#include <termios.h>

class PtySession : public VirtualScreen {
public:
    // Starts the program with the given arguments (argv[0] is the path) and extra environment
    // entries ("NAME=value"; TERM is xterm-256color and NO_COLOR unset unless they say
    // otherwise), on a terminal of the given size.
    PtySession(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
               int rowCount = 30, int columnCount = 80);
    ~PtySession();

    // Types bytes as the keyboard would send them.
    void type(const std::string& bytes);
    // Reads the program's output until the screen shows text, or the time runs out.
    bool waitFor(const std::string& text, int timeoutMs = 20000);
    // Reads the program's output until the screen passes the check, or the time runs out.
    bool waitUntil(const std::function<bool()>& shown, int timeoutMs = 20000);
    // Reads output until none has come for quietMs, so a drawing in progress is read whole.
    void settle(int quietMs = 200);
    // Reads output until the program has ended; false if it is still running after the time.
    bool waitForExit(int timeoutMs = 20000);
    // The exit status, or 128 + the signal that ended it; -1 while it runs.
    int exitStatus() const { return status; }
    // The signal that ended the program, 0 when it exited by itself.
    int endingSignal() const { return signalled; }
    // Waits until the program has stopped (Ctrl-Z); false if it has not within the time.
    bool waitForStop(int timeoutMs = 5000);
    // Resizes the terminal; the program gets SIGWINCH.
    void resize(int rowCount, int columnCount);
    // Closes the terminal's master side, as a closed terminal window does.
    void hangUp();
    // The terminal's modes as the program leaves them (or has them now).
    termios modes() const;
    // Sets the terminal's modes from outside, as a shell does around a stopped job.
    void setModes(const termios& modes) const;
    void signal(int signalNumber) const;
    const std::string& transcript() const { return output; }
    // The most memory the running program has held so far, in KiB; -1 once it has ended.
    long peakMemoryKb() const;

private:
    bool pump(int timeoutMs);  // reads what is there; false once the program has ended
    void reap(bool wait);

    pid_t child = -1;
    int master = -1;
    int status = -1;
    int signalled = 0;
    std::string output;
};
