// The real program in a pseudo-terminal: a player who mows the lawn every day and never goes to
// school, until mom closes the stand for good.

#include "support/journey.h"
#include "support/pty_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The morning of a day: the stand stays open, the menu shows mom's score, and dad gets his lawn.
void mowTheLawn(PtySession& game, int momShown) {
    answer(game, "Would you like to close the stand for today?", "no\n");
    ASSERT_TRUE(game.waitFor("5. Work"));
    EXPECT_EQ(game.row(3), padded("1. Mom = " + std::to_string(momShown) + ": Go to school."));
    game.type("2\n");
    answer(game, "Press any key to continue", " ");
}

// The rest of an open day, buying nothing: at the highest price with no stock, nothing is sold.
void sellNothing(PtySession& game) {
    answer(game, "sugar would you like", "0\n");
    answer(game, "lemons would you like", "0\n");
    answer(game, "water would you like", "0\n");
    answer(game, "please enter the price", "300\n");
}

TEST(JourneyFamily, NeglectedMomClosesTheStandOnTheSixthDay) {
    PtySession game({"/usr/bin/faketime", "2026-01-01 00:00:00", SWEETSIP_BINARY}, {"TZ=UTC"});
    termios before = game.modes();
    answer(game, "Would you like to hear the rules?", "no\n");
    answer(game, "Please enter a name:", "Ann\n");
    answer(game, "How many days would you like to run the stand for?", "10\n");
    answer(game, "How much money would you like to make?", "100\n");
    answer(game, "Please enter the name of a given difficulty Ann.", "Easy\n");

    // Mom falls by one a day from 5: 4, 3, 2, 1 and 0 are no disaster.
    for (int day = 1; day <= 5; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        ASSERT_NO_FATAL_FAILURE(mowTheLawn(game, 6 - day));
        ASSERT_NO_FATAL_FAILURE(sellNothing(game));
        ASSERT_TRUE(game.waitFor("RELATIONSHIP DISASTERS"));
        answer(game, "Press any key to continue", " ");
        ASSERT_TRUE(game.waitFor("Your total income for the day:"));
        answer(game, "Press any key to continue", " ");
    }

    // The sixth day takes her to -1: after the day's event, her texts and one pause end it all.
    ASSERT_NO_FATAL_FAILURE(mowTheLawn(game, 0));
    ASSERT_NO_FATAL_FAILURE(sellNothing(game));
    ASSERT_TRUE(game.waitFor("Press any key to continue"));
    EXPECT_EQ(game.row(0), padded("EVENTS FOR THE DAY."));
    int heading = -1;
    for (int row = 3; row < game.rows; ++row) {
        if (game.row(row) == padded("RELATIONSHIP DISASTERS")) heading = row;
    }
    ASSERT_GT(heading, 0);
    EXPECT_EQ(game.row(heading + 1), padded("======================"));
    EXPECT_EQ(game.row(heading + 2), padded("You neglected your studies."));
    EXPECT_EQ(game.row(heading + 3), padded("Mom closes your stand for today forever."));
    EXPECT_EQ(game.row(heading + 4), padded("You lose"));
    EXPECT_EQ(game.row(heading + 5), padded("Press any key to continue . . ."));
    EXPECT_EQ(game.fg(0, heading + 2), 15);
    game.type(" ");

    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(game.exitStatus(), 0);
    EXPECT_TRUE(sameModes(game.modes(), before));
    const std::string& out = game.transcript();
    ASSERT_GE(out.size(), resetColoursShowCursor.size());
    EXPECT_EQ(out.substr(out.size() - resetColoursShowCursor.size()), resetColoursShowCursor);
    // The program ends on the disasters screen: no stand, no results, no farewell.
    EXPECT_EQ(game.row(heading + 2), padded("You neglected your studies."));
    EXPECT_FALSE(game.contains("Thanks for playing!"));
    EXPECT_FALSE(game.contains("SWEETSIPCORNER"));
}

}  // namespace
