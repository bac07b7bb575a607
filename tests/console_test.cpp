// The console layer as the player sees it: colours, cursor moves, clears and pauses.

#include "colors.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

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

namespace {

TEST(Cursor, SetCoordPlacesTheNextOutputWhateverCameBefore) {
    Bench bench;
    bench.run([] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        std::cout << "first line\nsecond";
        setCoord(51, 1);
        std::cout << "here";
        setCoord(0, 0);
        std::cout << "F";
    });
    EXPECT_EQ(bench.text(51, 1, 4), "here");
    EXPECT_EQ(bench.text(0, 0, 10), "First line");
    EXPECT_EQ(bench.cursorX(), 1);
    EXPECT_EQ(bench.cursorY(), 0);
    EXPECT_EQ(coord2.X, 0);
    EXPECT_EQ(coord2.Y, 0);
}

TEST(Clear, BlanksEverythingAndHomesTheCursorKeepingTheColour) {
    Bench bench;
    bench.run([] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        setCoord(20, 10);
        setForegroundColor(fYELLOW);
        std::cout << "before";
        clearScreen();
        std::cout << "after";
    });
    EXPECT_EQ(bench.row(10), std::string(80, ' '));
    EXPECT_EQ(bench.text(0, 0, 6), "after ");
    EXPECT_EQ(bench.fg(0, 0), fYELLOW);
    EXPECT_EQ(bench.bg(40, 29), 0);
    EXPECT_EQ(bench.count(BenchEvent::Clear), 1);
}

// The pause asks for a key and ends its line; answers typed ahead stay for the prompts.
TEST(Pause, ShowsItsLineWaitsForOneKeyAndLeavesTypedAnswersAlone) {
    Bench bench({"first second"});
    std::string first;
    std::string second;
    bench.run([&] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        std::cin >> first;
        waitForKey();
        std::cout << "next";
        std::cin >> second;
    });
    EXPECT_EQ(first, "first");
    EXPECT_EQ(second, "second");
    EXPECT_EQ(bench.count(BenchEvent::Pause), 1);
    EXPECT_EQ(bench.count(BenchEvent::Read), 1);
    EXPECT_EQ(bench.text(0, 1, 31), "Press any key to continue . . .");
    EXPECT_EQ(bench.text(0, 2, 4), "next");
}

TEST(Sleep, IsRecordedWithItsLengthAfterTheFrameIsSent) {
    Bench bench;
    bench.run([] {
        std::cout << "frame";
        sleepMs(500);
    });
    ASSERT_EQ(bench.sleeps(), std::vector<int>{500});
    EXPECT_EQ(bench.events[0].screen[0].substr(0, 5), "frame");
    EXPECT_EQ(bench.frames, 1);
}

}  // namespace
