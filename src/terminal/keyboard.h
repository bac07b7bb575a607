// The keyboard: answers and pause keys read from a terminal, edited and echoed here.
#pragma once

#include <cstddef>

// Hands over the next typed line, Enter included, at most `capacity` bytes at a time; 0 at the
// end of input.
long readTypedLine(char* buffer, std::size_t capacity);
// Waits for one key pressed from now on; keys typed before are dropped.
void waitForKeyPress();
