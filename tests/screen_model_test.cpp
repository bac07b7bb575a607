// The screen model's redraw, played into a fresh terminal: the same cells, colours and cursor.

#include "support/virtual_screen.h"
#include "terminal/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A screen as the game draws one: blanked in bright white on black, text in colours, a prompt
// with its answer half typed, and a line longer than the screen is wide.
const std::string drawn =
    "\x1b[97;40m\x1b[2J\x1b[H" "Day 1\n"
    "\x1b[5;47H\x1b[93;40mLemons\x1b[92;40m 12.50\n"
    "\x1b[96;40m" + std::string(100, '=') +
    "\x1b[27;1H\x1b[97;40mbottom row\x1b[20;10H\x1b[96;40mAnn";

// Lines written at the terminal as the program sends them, after the driver's output processing.
std::string asSent(const std::string& bytes) {
    std::string out;
    for (char ch : bytes) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
    return out;
}

TEST(ScreenModel, RedrawReproducesEveryCellColourAndTheCursor) {
    startScreenModel(80, 30);
    recordOutput(drawn.data(), drawn.size());
    VirtualScreen original(30, 80);
    original.feed(asSent(drawn));

    VirtualScreen redrawn(30, 80);
    redrawn.feed("stale text \x1b[31m everywhere");
    redrawn.feed(drawScreenModel(80, 30));
    EXPECT_EQ(screenDifference(original, redrawn), "");

    // Text typed after the redraw lands in the game's colour, as it would have without it.
    original.feed("x");
    redrawn.feed("x");
    EXPECT_EQ(redrawn.fg(12, 19), 11);
    EXPECT_EQ(screenDifference(original, redrawn), "");
}

// A terminal shrunk below the game's size and grown again gets the game's screen back whole.
TEST(ScreenModel, KeepsTheGameScreenThroughATooSmallTerminal) {
    startScreenModel(80, 30);
    recordOutput(drawn.data(), drawn.size());
    VirtualScreen original(30, 80);
    original.feed(asSent(drawn));

    fitScreenModel(70, 20);
    VirtualScreen small(20, 70);
    small.feed(drawScreenModel(70, 20));
    EXPECT_EQ(small.row(0).substr(0, 5), "Day 1");
    EXPECT_EQ(small.text(46, 4, 6), "Lemons");

    fitScreenModel(80, 30);
    VirtualScreen grown(30, 80);
    grown.feed(drawScreenModel(80, 30));
    EXPECT_EQ(screenDifference(original, grown), "");
}

}  // namespace
