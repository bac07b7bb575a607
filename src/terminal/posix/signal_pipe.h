// The self-pipe both POSIX backends (the full screen and the plain lines) answer signals through:
// a handler only writes the signal's number into the pipe, and the blocking points poll its
// reading end beside the input, so whatever a signal asks is done in ordinary code.
#pragma once

extern int signalPipe[2];  // handlers write signal numbers in; blocking points poll it

// Opens the pipe, both ends non-blocking and closed on exec; false when it cannot be had.
bool openSignalPipe();
// The handler that writes the signal's number into the pipe.
void onSignal(int signalNumber);
void handle(int signalNumber, void (*handler)(int));
// Installs onSignal, unless the signal was ignored when the game started (as nohup and
// background jobs have them): those stay ignored.
void handleUnlessIgnored(int signalNumber);
// Sends the signal again with its default action: the end or the stop itself.
void raiseForReal(int signalNumber);
