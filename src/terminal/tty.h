// What the keyboard (keyboard.cpp) needs from the real terminal's owner (tty.cpp).
#pragma once

#include <string>

// Waits until keys can be read, at most timeoutMs (negative: without limit), answering the
// signals that come meanwhile. False when the time ran out.
bool waitForKeys(int timeoutMs);
// Appends what has been typed to `keys`, without waiting; false once the input has ended.
bool readKeys(std::string& keys);
// Drops everything typed and not yet read.
void dropTypedKeys();
// Sends bytes that the screen model has already been given to the terminal.
void sendToTerminal(const std::string& bytes);
// Draws the whole screen again (Ctrl-L).
void redrawScreen();
