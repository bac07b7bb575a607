// The real terminal's signals (owner of the handlers and their pipe): what Ctrl-C, Ctrl-\,
// Ctrl-Z, SIGTERM, SIGHUP, a continue and a resize ask for, and the doing of it.
//
// Handlers only write the signal's number into a pipe. The work happens in ordinary code at the
// next blocking point (a write, a read, a pause, a sleep), which polls that pipe: a stop leaves
// the terminal as the shell expects it and stops for real; a continue or a resize draws the
// screen again from the model; Ctrl-C, Ctrl-\, SIGTERM and SIGHUP restore the terminal and end
// the program by the same signal.

#include "terminal/posix/tty.h"
#include "terminal/posix/signal_pipe.h"

#include "terminal/console_io.h"
#include "terminal/sequences.h"

#include <csignal>
#include <string>

#include <unistd.h>

namespace tty {

int deathSignal = 0;
bool lastBytesOverdue = false;
bool resized = false;

namespace {

bool stopWanted = false;  // Ctrl-Z, not yet done
bool continued = false;   // continued after a stop: the game's modes again, and the screen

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

}  // namespace

void installSignalHandlers() {
    if (openSignalPipe()) {
        for (int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) handleUnlessIgnored(signalNumber);
        handle(SIGCONT, onSignal);
        handle(SIGWINCH, onSignal);
    }
    signal(SIGPIPE, SIG_IGN);
}

void watchTheClock() {
    handle(SIGALRM, onSignal);
    alarm(1);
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

// Leaves the terminal as the shell expects it, the line the cursor is on ended, and dies by
// the signal, so a shell sees an interrupted program.
void dieBySignal(int signalNumber) {
    sendLastBytes(leavingSequence() + endOfLastLine());
    leaveGameModes();
    raiseForReal(signalNumber);
    _exit(128 + signalNumber);  // only if the signal did not end the program
}

}  // namespace tty
