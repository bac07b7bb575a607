// The real program in a pseudo-terminal, played as a player would: a one-day game to the
// results, a second game from the replay question, and the farewell.

#include "support/journey.h"
#include "support/pty_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One day without buying anything: the stand stays open, school for the family, nothing bought
// and the highest price, so no glass is sold and the count-up is short.
void playEmptyDay(PtySession& game) {
    answer(game, "Would you like to close the stand for today?", "no\n");
    answer(game, "5. Work", "1\n");
    answer(game, "Press any key to continue", " ");
    answer(game, "sugar would you like", "0\n");
    answer(game, "lemons would you like", "0\n");
    answer(game, "water would you like", "0\n");
    answer(game, "please enter the price", "300\n");
    ASSERT_TRUE(game.waitFor("RELATIONSHIP DISASTERS"));
    answer(game, "Press any key to continue", " ");
    ASSERT_TRUE(game.waitFor("Your total income for the day:"));
    answer(game, "Press any key to continue", " ");
}

// A goal of $1 cannot be missed on one day (at worst a robbery takes $10 of the $15 of Easy);
// a goal of a million cannot be met.
TEST(JourneyReplay, WonGameReplayedLostAndFarewell) {
    PtySession game({"/usr/bin/faketime", "2026-01-01 00:00:00", SWEETSIP_BINARY}, {"TZ=UTC"});
    answer(game, "Would you like to hear the rules?", "no\n");
    answer(game, "Please enter a name:", "Bob\n");
    answer(game, "How many days would you like to run the stand for?", "1\n");
    answer(game, "How much money would you like to make?", "1\n");
    answer(game, "Please enter the name of a given difficulty Bob.", "Easy\n");
    ASSERT_NO_FATAL_FAILURE(playEmptyDay(game));

    ASSERT_TRUE(game.waitFor("Bob, would you like to play again?"));
    EXPECT_EQ(game.row(0), padded("  __     ______  _    _  __          _______ _   _"));
    EXPECT_EQ(game.row(7), padded("Congratulations Bob!"));
    EXPECT_EQ(game.row(8).substr(0, 31), "Your goal was $1 and you made $");
    game.type("yes\n");

    // The replayed game asks the days on the cleared screen's top row; no title, rules or name.
    ASSERT_TRUE(game.waitFor("How many days would you like to run the stand for?"));
    EXPECT_EQ(game.row(0), padded("How many days would you like to run the stand for? "));
    EXPECT_EQ(game.cursorX(), 51);
    EXPECT_EQ(game.cursorY(), 0);
    game.type("1\n");
    answer(game, "How much money would you like to make?", "1000000\n");
    answer(game, "Please enter the name of a given difficulty Bob.", "Easy\n");
    ASSERT_NO_FATAL_FAILURE(playEmptyDay(game));

    ASSERT_TRUE(game.waitFor("Bob, would you like to play again?"));
    EXPECT_EQ(game.row(0), padded(" __     ______  _    _   _      ____   _____ ______ "));
    EXPECT_EQ(game.row(7), padded("Better luck next time Bob."));
    EXPECT_EQ(game.row(8).substr(0, 37), "Your goal was $1000000 and you made $");
    game.type("no\n");

    ASSERT_TRUE(game.waitFor("Thanks for playing!"));
    EXPECT_EQ(game.row(11), padded("Thanks for playing!"));
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(game.exitStatus(), 0);
}

}  // namespace
