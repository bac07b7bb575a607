// The real program in a pseudo-terminal: start-up, the way into the day loop, and every way out
// leaving the terminal as it was found.

#include "support/journey.h"
#include "support/pty_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <string>

#include <unistd.h>

namespace {

TEST(JourneyConsole, ReachesTheDayLoop) {
    PtySession game({SWEETSIP_BINARY});
    ASSERT_TRUE(game.waitFor("Would you like to hear the rules?"));
    EXPECT_EQ(game.fg(0, 0), 15);
    answer(game, "Would you like to hear the rules?", "no\n");
    answer(game, "Please enter a name:", "Ann\n");
    answer(game, "How many days", "2\n");
    answer(game, "How much money", "20\n");
    answer(game, "Please enter the name of a given difficulty Ann.", "easy\n");
    ASSERT_TRUE(game.waitFor(R"(| \ | |  ____\ \ / /__   __| |  __ \   /\\ \   / /)"));
    ASSERT_TRUE(game.waitFor("WEATHER FORECAST"));
}

// Ctrl-D on an empty line ends the input for good: the game ends in good order.
TEST(JourneyConsole, EndOfInputAtAPromptEndsWithStatusZero) {
    PtySession game({SWEETSIP_BINARY});
    termios before = game.modes();
    answer(game, "Would you like to hear the rules?", "no\n");
    answer(game, "Please enter a name:", "Ann\n");
    answer(game, "How many days", "\x04");
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(game.exitStatus(), 0);
    EXPECT_TRUE(sameModes(game.modes(), before));
    const std::string& out = game.transcript();
    EXPECT_EQ(out.substr(out.size() - resetColoursShowCursor.size()), resetColoursShowCursor);
}

// Ctrl-C or Ctrl-\ (quit) while a pause has the terminal in raw mode: the terminal gets its
// settings back, and the status tells the signal.
TEST(JourneyConsole, InterruptDuringAPauseRestoresTheTerminal) {
    const struct {
        const char* key;
        int signalNumber;
    } table[] = {{"\x03", SIGINT}, {"\x1c", SIGQUIT}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.signalNumber);
        PtySession game({SWEETSIP_BINARY});
        termios before = game.modes();
        answer(game, "Would you like to hear the rules?", "yes\n");
        ASSERT_TRUE(game.waitFor("Press any key to continue . . ."));
        // The pause's line is sent just before the pause sets its key mode.
        for (int tries = 0; tries < 100 && (game.modes().c_lflag & ICANON) != 0; ++tries) usleep(10000);
        EXPECT_EQ(game.modes().c_lflag & ICANON, 0u);
        game.type(row.key);
        ASSERT_TRUE(game.waitForExit());
        EXPECT_EQ(game.exitStatus(), 128 + row.signalNumber);
        EXPECT_TRUE(sameModes(game.modes(), before));
        EXPECT_NE(game.transcript().find(resetColoursShowCursor), std::string::npos);
    }
}

// Stopped during a pause, the shell takes its own modes back; continued, the pause has its
// key mode again and one key goes on.
TEST(JourneyConsole, PauseGetsItsKeyModeBackAfterStopAndContinue) {
    PtySession game({SWEETSIP_BINARY});
    termios cooked = game.modes();
    answer(game, "Would you like to hear the rules?", "yes\n");
    ASSERT_TRUE(game.waitFor("Press any key to continue . . ."));
    game.signal(SIGSTOP);
    game.setModes(cooked);  // what the shell does while the game is stopped
    game.signal(SIGCONT);
    for (int tries = 0; tries < 100 && (game.modes().c_lflag & ICANON) != 0; ++tries) usleep(10000);
    EXPECT_EQ(game.modes().c_lflag & ICANON, 0u);
    game.type("x");
    ASSERT_TRUE(game.waitFor("This game contains relationships"));  // the rules' second page
    game.signal(SIGTERM);
    ASSERT_TRUE(game.waitForExit());
}

// A key that sends several bytes is one key press: nothing of it reaches the next prompt. On
// the 30-row terminal the rules are two pages, the second at the top of a cleared screen.
TEST(JourneyConsole, ArrowKeyAtAPauseIsConsumedWhole) {
    PtySession game({SWEETSIP_BINARY});
    answer(game, "Would you like to hear the rules?", "yes\n");
    answer(game, "Press any key to continue . . .", "\x1b[A");
    answer(game, "This game contains relationships", "\x1b[B");
    EXPECT_EQ(game.row(0), padded("This game contains relationships with other members of your family"));
    answer(game, "Please enter a name:", "Ann\n");
    ASSERT_TRUE(game.waitFor("How many days"));
    EXPECT_EQ(game.row(0), "Please enter a name: Ann" + std::string(56, ' '));
    game.signal(SIGTERM);
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(game.exitStatus(), 128 + SIGTERM);
}

TEST(JourneyConsole, TooSmallATerminalIsToldBeforeTheTitle) {
    PtySession game({SWEETSIP_BINARY}, {}, 20, 60);
    ASSERT_TRUE(game.waitFor("This terminal is 60x20; the game needs 74x27. Enlarge it and"));
    EXPECT_EQ(game.row(1).substr(0, 15), " press a key.  ");
    EXPECT_FALSE(game.contains("WELCOME"));
    game.type(" ");
    ASSERT_TRUE(game.waitFor(R"(__          ________ _      _____ ____  __  __ ______)"));
    game.signal(SIGHUP);
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(game.exitStatus(), 128 + SIGHUP);
}

// NO_COLOR: the real program draws its screens in the terminal's own colours and sends no
// colour sequence, not even on the way out by a signal.
TEST(JourneyConsole, NoColorSendsNoColourSequences) {
    PtySession game({SWEETSIP_BINARY}, {"NO_COLOR=1"});
    answer(game, "Would you like to hear the rules?", "no\n");
    answer(game, "Please enter a name:", "Ann\n");
    ASSERT_TRUE(game.waitFor("How many days"));
    EXPECT_EQ(game.row(0), padded("Please enter a name: Ann"));
    EXPECT_EQ(game.fg(0, 0), -1);
    EXPECT_EQ(game.fg(21, 0), -1);
    game.signal(SIGTERM);
    ASSERT_TRUE(game.waitForExit());
    EXPECT_FALSE(std::regex_search(game.transcript(), std::regex("\x1b\\[[0-9;]*m")));
}

}  // namespace
