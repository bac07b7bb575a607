// The self-pipe of the POSIX backends' signals (signal_pipe.h).

#include "terminal/posix/signal_pipe.h"

#include "colors.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

// Also before the backend makes a descriptor of its own: otherwise the signal pipe would take a
// free standard number and be read as the keys or written as the lines.
void holdStandardDescriptors() {
    for (int standard = 0; standard <= 2; ++standard) {
        if (fcntl(standard, F_GETFD) != -1 || errno != EBADF) continue;
        int held = open("/dev/null", O_RDWR);  // the lowest free number: this one
        if (held > standard) {
            dup2(held, standard);
            close(held);
        }
    }
}

int signalPipe[2] = {-1, -1};

bool openSignalPipe() {
    if (pipe(signalPipe) != 0) return false;
    for (int end : signalPipe) fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    for (int end : signalPipe) fcntl(end, F_SETFD, FD_CLOEXEC);
    return true;
}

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

void handleUnlessIgnored(int signalNumber) {
    struct sigaction found {};
    sigaction(signalNumber, nullptr, &found);
    if (found.sa_handler != SIG_IGN) handle(signalNumber, onSignal);
}

void raiseForReal(int signalNumber) {
    handle(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
}
