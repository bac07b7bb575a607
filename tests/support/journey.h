// Small helpers for the end-to-end journeys that play the real program in a pseudo-terminal.
#pragma once

#include "support/pty_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include <termios.h>

// What the program sends last on every way out: default colours and a visible cursor.
inline const std::string resetColoursShowCursor = "\x1b[0m\x1b[?25h";

// The first row of the title animation's first frame.
inline const std::string welcome = "__          ________ _      _____ ____  __  __ ______";

// A row of the screen (80 columns unless said) holding the text and blanks after it.
inline std::string padded(const std::string& text, std::size_t columns = 80) {
    return text + std::string(columns - text.size(), ' ');
}

inline bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

// Waits until the screen shows the text, then types the answer.
inline void answer(PtySession& game, const std::string& shown, const std::string& typed) {
    ASSERT_TRUE(game.waitFor(shown)) << "never shown: " << shown;
    game.type(typed);
}

// The questions before the first day: no rules, then the name, the days, the goal (whole
// answers, each ended with Enter) and the difficulty.
inline void startGame(PtySession& game, const std::string& name, const std::string& days, const std::string& goal,
                      const std::string& difficulty) {
    answer(game, "Would you like to hear the rules?", "no\n");
    answer(game, "Please enter a name:", name + "\n");
    answer(game, "How many days would you like to run the stand for?", days + "\n");
    answer(game, "How much money would you like to make?", goal + "\n");
    answer(game, "Please enter the name of a given difficulty " + name + ".", difficulty + "\n");
}
