// The console layer as the player sees it: colours, cursor moves, clears and pauses.

#include "colors.h"
#include "game/game.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <regex>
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

// Text written elsewhere, even in another colour, does not move where the next output goes,
// nor the colour it is written in.
TEST(Cursor, RestoreCursorGoesBackToTheSavedCellInTheColourInForce) {
    Bench bench;
    bench.run([] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        setCoord(7, 3);
        setForegroundColor(fYELLOW);
        saveCursor();
        setCoord(0, 9);
        setForegroundColor(fBRIGHT_RED);
        std::cout << "elsewhere";
        restoreCursor();
        std::cout << "back";
    });
    EXPECT_EQ(bench.text(7, 3, 4), "back");
    EXPECT_TRUE(bench.allFg(7, 3, 4, fBRIGHT_RED));
    EXPECT_EQ(bench.text(0, 9, 9), "elsewhere");
    EXPECT_EQ(bench.cursorX(), 11);
    EXPECT_EQ(bench.cursorY(), 3);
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

// NO_COLOR set for one run of the bench, as the player's environment would have it.
class NoColor {
public:
    explicit NoColor(const char* value) {
        const char* old = std::getenv("NO_COLOR");
        if (old != nullptr) saved = old;
        hadOne = old != nullptr;
        setenv("NO_COLOR", value, 1);
    }
    ~NoColor() {
        if (hadOne) {
            setenv("NO_COLOR", saved.c_str(), 1);
        } else {
            unsetenv("NO_COLOR");
        }
    }
    NoColor(const NoColor&) = delete;
    NoColor& operator=(const NoColor&) = delete;

private:
    std::string saved;
    bool hadOne = false;
};

struct PlayedDay {
    std::string output;
    std::vector<BenchEvent> events;
    bool everyCellInDefaultColours;
};

// One whole day of a game, title to farewell, on a bench installed under the given NO_COLOR.
PlayedDay playOneDay(const char* noColor) {
    NoColor setting(noColor);
    Bench bench({"no", "Ann", "1", "5", "easy", "no", "1", "0 0 0", "300", "no"});
    GameState game;
    bench.run([&] { runProgram(game, 9); });
    bool defaults = true;
    for (int y = 0; y < bench.rows; ++y) {
        for (int x = 0; x < bench.columns; ++x) defaults = defaults && bench.fg(x, y) == -1 && bench.bg(x, y) == -1;
    }
    return {bench.output, bench.events, defaults};
}

bool hasColourSequence(const std::string& output) {
    return std::regex_search(output, std::regex("\x1b\\[[0-9;]*m"));
}

// With NO_COLOR set to anything, no colour is ever sent, yet every screen holds the same text
// at the same cells as with colours; NO_COLOR set but empty changes nothing.
TEST(NoColour, DrawsEveryScreenWithoutColourSequences) {
    PlayedDay coloured = playOneDay("");
    ASSERT_TRUE(hasColourSequence(coloured.output));
    PlayedDay plain = playOneDay("1");
    EXPECT_FALSE(hasColourSequence(plain.output));
    EXPECT_TRUE(plain.everyCellInDefaultColours);
    EXPECT_NE(plain.output.find("\x1b[2J"), std::string::npos);
    ASSERT_EQ(plain.events.size(), coloured.events.size());
    for (std::size_t k = 0; k < plain.events.size(); ++k) {
        SCOPED_TRACE("blocking point " + std::to_string(k));
        EXPECT_EQ(plain.events[k].kind, coloured.events[k].kind);
        EXPECT_EQ(plain.events[k].screen, coloured.events[k].screen);
    }
}

}  // namespace
