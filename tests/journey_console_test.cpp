// The real program in a pseudo-terminal: start-up, the way into the day loop, and every way out
// leaving the terminal as it was found.

#include "support/journey.h"
#include "support/pty_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <sys/resource.h>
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

// Ctrl-D on an empty line ends the input for good: the game ends in good order, with the
// question's line ended so that the shell's prompt does not start on it.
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
    EXPECT_EQ(out.substr(out.size() - resetColoursShowCursor.size() - 2), resetColoursShowCursor + "\r\n");
    EXPECT_EQ(game.cursorX(), 0);
    EXPECT_EQ(game.cursorY(), 2);
}

// Started with a standard descriptor closed (`<&-`, `>&-`, `2>&-`), the game takes none of
// them for a descriptor of its own: a closed input is the end of input, a closed output takes
// what is written and drops it, and either way the game ends with status 0. Where the input is
// the terminal, Ctrl-D ends it.
TEST(JourneyConsole, AClosedStandardDescriptorIsAnEndOfInputOrANullOutput) {
    const struct {
        const char* redirections;
        bool keyboard;  // the input is the terminal
        bool shown;     // the output is the terminal
    } table[] = {
        {"<&-", false, true},
        {">&-", true, false},
        {"2>&-", true, true},
        {"<&- >&-", false, false},
    };
    for (bool screenReader : {false, true}) {
        for (const auto& row : table) {
            SCOPED_TRACE(testing::Message() << (screenReader ? "--screen-reader " : "") << row.redirections);
            std::string command = std::string("exec \"$0\" --seed 7") + (screenReader ? " --screen-reader " : " ") + row.redirections;
            PtySession game({"/bin/sh", "-c", command, SWEETSIP_BINARY});
            if (row.keyboard) {
                // The full screen takes its keys once its own modes are in; the plain lines read
                // through the terminal's line editing from the start.
                if (!screenReader) {
                    ASSERT_TRUE(game.waitUntil([&] { return (game.modes().c_lflag & ICANON) == 0; }));
                }
                game.type("\x04");
            }
            ASSERT_TRUE(game.waitForExit());
            EXPECT_EQ(game.exitStatus(), 0);
            if (row.shown) {
                EXPECT_NE(game.transcript().find("Would you like to hear the rules?"), std::string::npos);
            }
        }
    }

    // Nor does a file the game opens itself: the lines never go into the ledger.
    char path[] = "/tmp/sweetsip-ledger-XXXXXX";
    int file = mkstemp(path);
    ASSERT_GE(file, 0);
    close(file);
    PtySession game({"/bin/sh", "-c", "exec \"$0\" --seed 7 --screen-reader --ledger \"$1\" </dev/null >&-", SWEETSIP_BINARY, path});
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(game.exitStatus(), 0);
    std::ifstream ledger(path, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(ledger)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept.find("WELCOME"), std::string::npos) << kept;
    std::remove(path);
}

// Ctrl-C, Ctrl-\\, SIGTERM and SIGHUP during a pause: the terminal gets its settings and
// colours back, the line the cursor is on is ended, and the program dies by the same signal,
// so a shell sees an interrupted program.
TEST(JourneyConsole, EndingSignalsRestoreTheTerminalAndKillWithThemselves) {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // Ctrl-\\ dumps core by default: not here
    const struct {
        const char* key;  // typed, or nullptr to send the signal
        int signalNumber;
    } table[] = {{"\x03", SIGINT}, {"\x1c", SIGQUIT}, {nullptr, SIGTERM}, {nullptr, SIGHUP}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.signalNumber);
        PtySession game({SWEETSIP_BINARY});
        termios before = game.modes();
        answer(game, "Would you like to hear the rules?", "yes\n");
        ASSERT_TRUE(game.waitFor("Press any key to continue . . ."));
        // The pause's line is sent just before the pause sets its key mode.
        for (int tries = 0; tries < 100 && (game.modes().c_lflag & ICANON) != 0; ++tries) usleep(10000);
        EXPECT_EQ(game.modes().c_lflag & ICANON, 0u);
        if (row.key != nullptr) {
            game.type(row.key);
        } else {
            game.signal(row.signalNumber);
        }
        ASSERT_TRUE(game.waitForExit());
        EXPECT_EQ(game.endingSignal(), row.signalNumber);
        EXPECT_TRUE(sameModes(game.modes(), before));
        const std::string& out = game.transcript();
        EXPECT_EQ(out.substr(out.size() - resetColoursShowCursor.size() - 2), resetColoursShowCursor + "\r\n");
        EXPECT_EQ(game.cursorX(), 0);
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

// Below 80x27 the notice stays, whatever key is pressed, until the terminal is large enough or
// Enter plays on; then the title starts at the top-left corner of a cleared screen.
TEST(JourneyConsole, TooSmallATerminalIsToldUntilItIsLargeEnough) {
    const struct {
        bool enlarge;  // or press Enter
        int rows;
        int columns;
    } table[] = {{true, 27, 80}, {false, 20, 60}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.enlarge ? "enlarged" : "Enter");
        PtySession game({SWEETSIP_BINARY}, {}, 20, 60);
        ASSERT_TRUE(game.waitFor("press Enter to play on."));
        EXPECT_EQ(game.row(0), padded("This terminal is 60x20; the game needs 80x27.", 60));
        EXPECT_EQ(game.row(1), padded("Enlarge it, or press Enter to play on.", 60));
        game.type("x");
        game.settle(300);
        EXPECT_FALSE(game.contains("__"));
        if (row.enlarge) {
            game.resize(row.rows, row.columns);
        } else {
            game.type("\r");
        }
        ASSERT_TRUE(game.waitFor(welcome));
        EXPECT_EQ(game.row(0).substr(0, welcome.size()), welcome);
        EXPECT_FALSE(game.contains("This terminal"));
        game.signal(SIGTERM);
        ASSERT_TRUE(game.waitForExit());
    }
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

// Ctrl-C at the notice: its line is ended for the shell, and the program dies by the signal.
TEST(JourneyConsole, InterruptAtTheNoticeEndsItsLine) {
    PtySession game({SWEETSIP_BINARY}, {}, 20, 60);
    ASSERT_TRUE(game.waitFor("press Enter to play on."));
    game.type("\x03");
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(game.endingSignal(), SIGINT);
    EXPECT_EQ(game.cursorX(), 0);
    EXPECT_EQ(game.cursorY(), 2);
}

}  // namespace
