// The console layer as the player sees it: colours, cursor moves, clears and pauses.

#include "colors.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

struct ColourCase {
    WORD constant;
    const char* name;
};

// Every colour the game can name shows as itself on the terminal, on black.
TEST(Colours, EveryConstantShowsAsItsColourOnBlack) {
    const ColourCase table[] = {
        {fBLACK, "black"},          {fBLUE, "blue"},
        {fGREEN, "green"},          {fTEAL, "teal"},
        {fRED, "red"},              {fPURPLE, "purple"},
        {fBROWN, "brown"},          {fWHITE, "white"},
        {fGREY, "grey"},            {fBRIGHT_BLUE, "bright blue"},
        {fBRIGHT_GREEN, "bright green"}, {fBRIGHT_TEAL, "bright teal"},
        {fBRIGHT_RED, "bright red"},     {fBRIGHT_PURPLE, "bright purple"},
        {fYELLOW, "yellow"},        {fBRIGHT_WHITE, "bright white"},
    };
    Bench bench;
    bench.run([&] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        for (const ColourCase& colour : table) {
            setForegroundColor(colour.constant);
            std::cout << 'x';
        }
    });
    int column = 0;
    for (const ColourCase& colour : table) {
        SCOPED_TRACE(colour.name);
        EXPECT_EQ(bench.fg(column, 0), colour.constant);
        EXPECT_EQ(bench.bg(column, 0), 0);
        ++column;
    }
}

TEST(Colours, InitScreenBlanksInItsColoursWithoutMovingTheCursor) {
    Bench bench;
    bench.run([] {
        std::cout << "old text";
        initScreen(fBRIGHT_WHITE, bBLACK);
        std::cout << "new";
    });
    EXPECT_EQ(bench.row(0), std::string(8, ' ') + "new" + std::string(69, ' '));
    EXPECT_EQ(bench.fg(8, 0), fBRIGHT_WHITE);
    EXPECT_EQ(bench.bg(8, 0), 0);
    EXPECT_EQ(bench.bg(40, 20), 0);
}

}  // namespace
