// --screen-reader at its pauses, in a pseudo-terminal: the pause takes one key without the
// terminal's line editing, and every way out or away from it (an ending signal, Ctrl-Z, an
// output that has gone) leaves the shell its modes; keys typed behind the pause's key answer next.

#include "support/journey.h"
#include "support/pty_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <termios.h>

namespace {

const std::string pauseRequest = "Press any key to continue . . .";

bool pauseModes(const termios& modes) { return (modes.c_lflag & (ICANON | ECHO)) == 0; }

// The rules asked for: the game waits at the pause after them, its request printed and then
// its modes in.
void reachThePause(PtySession& game) {
    answer(game, "Would you like to hear the rules?", "yes\n");
    ASSERT_TRUE(game.waitUntil([&] { return game.transcript().ends_with(pauseRequest) && pauseModes(game.modes()); }));
}

// What follows the pause's key in one write is the next answer, shown after its question as the
// terminal would have echoed it.
TEST(JourneyScreenReaderPause, KeysBehindThePauseKeyAnswerNext) {
    PtySession game({SWEETSIP_BINARY, "--screen-reader"});
    reachThePause(game);
    game.type(" Ann\r");
    ASSERT_TRUE(game.waitFor("How many days would you like to run the stand for?"));
    EXPECT_NE(game.transcript().find("Please enter a name: Ann\r\n"), std::string::npos);
    game.type("\x03");
    ASSERT_TRUE(game.waitForExit());
}

// Keys behind the pause's key are edited as an answer typed at the question would be: a
// Backspace among them takes the character before it off, and the answer is the line left.
TEST(JourneyScreenReaderPause, KeysBehindThePauseKeyAreEdited) {
    PtySession game({SWEETSIP_BINARY, "--screen-reader", "--seed", "7"});
    startGame(game, "Ann", "1", "100", "Easy");
    answer(game, "Would you like to close the stand for today?", "no\n");
    answer(game, "5. Work", "5\n");
    ASSERT_TRUE(game.waitUntil([&] { return game.transcript().ends_with(pauseRequest) && pauseModes(game.modes()); }));
    game.type("k1\x7f" "2\r");
    ASSERT_TRUE(game.waitFor("How many lemons would you like Ann"));
    EXPECT_NE(game.transcript().find("How many bags of sugar would you like Ann 2\r\nBags of Sugar: 2.00"), std::string::npos);
    game.type("\x03");
    ASSERT_TRUE(game.waitForExit());
}

// A signal that ends the game gives the terminal its modes back, ends the line it was at, so
// the shell's message starts a line of its own, and the game dies by that signal.
TEST(JourneyScreenReaderPause, AnEndingSignalRestoresTheModesAndEndsTheLine) {
    const struct {
        int signalNumber;
        bool atPause;           // else at the name question, with "An" typed
        const char* lastLine;   // what the output ends with
    } table[] = {
        {SIGTERM, true, "Press any key to continue . . .\r\n"},
        {SIGHUP, true, "Press any key to continue . . .\r\n"},
        {SIGQUIT, true, "Press any key to continue . . .\r\n"},
        {SIGPIPE, true, "Press any key to continue . . ."},  // the output is taken to have gone
        {SIGTERM, false, "Please enter a name: An\r\n"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "signal " << row.signalNumber << (row.atPause ? " at a pause" : " at a question"));
        PtySession game({SWEETSIP_BINARY, "--screen-reader"});
        termios before = game.modes();
        if (row.atPause) {
            reachThePause(game);
        } else {
            answer(game, "Would you like to hear the rules?", "no\n");
            answer(game, "Please enter a name:", "An");
            ASSERT_TRUE(game.waitFor("name: An"));
        }
        game.signal(row.signalNumber);
        ASSERT_TRUE(game.waitForExit());
        EXPECT_EQ(game.endingSignal(), row.signalNumber);
        EXPECT_TRUE(sameModes(game.modes(), before));
        EXPECT_TRUE(game.transcript().ends_with(row.lastLine)) << testing::PrintToString(game.transcript().substr(game.transcript().size() - 40));
    }
}

// Ctrl-Z at a pause leaves the shell its modes; on `fg` the pause has its own again, and a key
// goes on.
TEST(JourneyScreenReaderPause, StopAndContinueAtAPause) {
    PtySession game({"/bin/bash", "--norc", "--noprofile", "-m", "-c",
                     std::string(SWEETSIP_BINARY) + " --screen-reader; read -r; fg"});
    termios shell = game.modes();
    reachThePause(game);
    game.type("\x1a");
    ASSERT_TRUE(game.waitFor("Stopped"));
    EXPECT_TRUE(sameModes(game.modes(), shell));

    game.type("\n");  // the shell's `read`, then `fg`
    ASSERT_TRUE(game.waitUntil([&] { return pauseModes(game.modes()); }, 5000));
    game.type("x");
    answer(game, "Please enter a name:", "Ann\n");
    ASSERT_TRUE(game.waitFor("How many days would you like to run the stand for?"));
    game.type("\x03");
    ASSERT_TRUE(game.waitForExit());
}

// An output whose reader has gone, with SIGPIPE ignored (as some services start programs): the
// game ends at its first write instead of playing on unheard.
TEST(JourneyScreenReaderPause, EndsWhenTheOutputHasGone) {
    PtySession game({"/bin/sh", "-c", "trap '' PIPE; { sleep 1; exec \"$0\" --screen-reader; } | exec true", SWEETSIP_BINARY});
    termios before = game.modes();
    ASSERT_TRUE(game.waitForExit(5000));
    EXPECT_TRUE(sameModes(game.modes(), before));
}

}  // namespace
