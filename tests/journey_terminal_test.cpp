// The real program in a pseudo-terminal, handled as players handle a terminal: typing ahead,
// editing an answer, resizing, stopping and continuing, and a terminal that goes away.

#include "support/journey.h"
#include "support/pty_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <unistd.h>

namespace {

// The first frame of the title animation.
// Keys typed while the title plays are not shown then; the rules question takes them and
// echoes them, and what follows its Enter does not answer the pause after the rules; nor does
// Ctrl-L, which draws the screen again.
TEST(JourneyTerminal, KeysTypedDuringTheTitleWaitForTheReadAndSkipNoPause) {
    PtySession game({SWEETSIP_BINARY});
    ASSERT_TRUE(game.waitFor(welcome));
    game.type("yes\nx");
    game.settle(300);
    EXPECT_FALSE(game.contains("yes"));
    ASSERT_TRUE(game.waitFor("Press any key to continue . . ."));
    game.settle(500);
    EXPECT_TRUE(game.contains("Press any key to continue . . ."));
    EXPECT_FALSE(game.contains("x "));

    // Ctrl-L at the pause draws the screen again, and the pause goes on waiting.
    VirtualScreen paused(30, 80);
    paused.feed(game.transcript());
    game.feed("\x1b[2J\x1b[Hnoise");
    game.type("\x0c");
    EXPECT_TRUE(game.waitUntil([&] { return screenDifference(paused, game).empty(); }, 5000))
        << screenDifference(paused, game);
    for (int page = 0; page < 5 && !game.contains("Please enter a name:"); ++page) {
        game.type(" ");  // the rules go a page at a time
        game.settle(300);
    }
    ASSERT_TRUE(game.waitFor("Please enter a name:"));
    game.settle();
    EXPECT_EQ(game.row(0), padded("Please enter a name: "));
    game.signal(SIGTERM);
    ASSERT_TRUE(game.waitForExit());
}

// Arrows and other keys that send sequences are ignored; Backspace, Ctrl-W and Ctrl-U take
// characters back off the line and the screen; Ctrl-D is the end of input only on an empty line.
TEST(JourneyTerminal, AnAnswerIsEditedAtThePrompt) {
    PtySession game({SWEETSIP_BINARY});
    answer(game, "Would you like to hear the rules?", "no\n");
    answer(game, "Please enter a name:", "Jo\x1b[D\x1b[Dx\x7f\x15" "Bobby Lee\x17\x17" "\x08\x08\x08\x08\x08" "Ann\n");
    ASSERT_TRUE(game.waitFor("How many days"));
    EXPECT_EQ(game.row(0), padded("Please enter a name: Ann"));
    EXPECT_EQ(game.fg(21, 0), 11);

    // An answer longer than its field shows its tail and keeps the last cell for the cursor;
    // Backspace brings the earlier characters back into view. Nothing reaches the row below.
    const std::string prompt = "How many days would you like to run the stand for? ";
    const std::string digits = "1234567890123456789012345678901234567890";
    game.type(digits);
    EXPECT_TRUE(game.waitUntil([&] { return game.row(1) == prompt + digits.substr(12) + ' '; }, 5000));
    game.type(std::string(11, '\x7f'));
    EXPECT_TRUE(game.waitUntil([&] { return game.row(1) == prompt + digits.substr(1, 28) + ' '; }, 5000));
    EXPECT_EQ(game.row(2), padded(""));
    game.type("\x7f");
    EXPECT_TRUE(game.waitUntil([&] { return game.row(1) == prompt + digits.substr(0, 28) + ' '; }, 5000));
    EXPECT_EQ(game.cursorX(), 79);
    EXPECT_EQ(game.cursorY(), 1);

    game.type("\x04");  // not on a line with text
    game.settle();
    EXPECT_EQ(game.exitStatus(), -1);
    game.type("\x15");
    EXPECT_TRUE(game.waitUntil([&] { return game.row(1) == padded(prompt); }, 5000));
    EXPECT_EQ(game.cursorX(), 51);
    game.type("\x04");
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(game.exitStatus(), 0);
}

// Shrunk below 80x27 mid-game, the terminal shows the notice; grown again, the game's screen
// comes back cell for cell, and typing goes on where it was. Ctrl-L draws it again too.
TEST(JourneyTerminal, ResizeToTooSmallAndBackRestoresTheScreen) {
    PtySession game({SWEETSIP_BINARY});
    answer(game, "Would you like to hear the rules?", "no\n");
    answer(game, "Please enter a name:", "Ann\n");
    answer(game, "How many days", "2\n");
    answer(game, "How much money", "20\n");
    answer(game, "Please enter the name of a given difficulty Ann.", "ea");
    game.settle();
    VirtualScreen before(30, 80);
    before.feed(game.transcript());

    game.resize(20, 70);
    ASSERT_TRUE(game.waitFor("This terminal is 70x20; the game needs 80x27."));
    EXPECT_FALSE(game.contains("difficulty"));

    game.resize(30, 80);
    EXPECT_TRUE(game.waitUntil([&] { return screenDifference(before, game).empty(); }, 5000))
        << screenDifference(before, game);

    // Ctrl-L at the prompt does the same for a screen spoilt from outside.
    game.feed("\x1b[2J\x1b[Hnoise");
    game.type("\x0c");
    EXPECT_TRUE(game.waitUntil([&] { return screenDifference(before, game).empty(); }, 5000))
        << screenDifference(before, game);

    game.type("sy\n");
    ASSERT_TRUE(game.waitFor(R"(| \ | |  ____\ \ / /__   __| |  __ \   /\\ \   / /)"));
    game.signal(SIGTERM);
    ASSERT_TRUE(game.waitForExit());
}

// Keys typed while the size notice is up belong to the answer; only the Enter that plays on at
// the small size is the notice's.
TEST(JourneyTerminal, KeysTypedAtTheSizeNoticeBelongToTheAnswer) {
    PtySession game({SWEETSIP_BINARY});
    answer(game, "Would you like to hear the rules?", "no\n");
    answer(game, "Please enter a name:", "Ann\n");
    answer(game, "How many days would you like to run the stand for?", "12");
    ASSERT_TRUE(game.waitFor("stand for? 12"));
    game.resize(20, 60);
    ASSERT_TRUE(game.waitFor("This terminal is 60x20; the game needs 80x27."));
    game.type("3\r");
    ASSERT_TRUE(game.waitFor("stand for? 123"));
    game.resize(30, 80);
    ASSERT_TRUE(game.waitFor("stand for? 123"));
    game.type("\r");
    ASSERT_TRUE(game.waitFor("How much money"));
    EXPECT_EQ(game.row(1), padded("How many days would you like to run the stand for? 123"));
    game.signal(SIGTERM);
    ASSERT_TRUE(game.waitForExit());
}

// Answers piped in: a line keeps its first 4096 bytes, as a typed answer does, so a flood without
// a newline holds no more; what follows them on the line is dropped (here the 7 after 4096
// blanks, a blank answer).
TEST(JourneyTerminal, APipedLineKeepsAnAnswersLength) {
    PtySession game({"/bin/sh", "-c", "printf 'no\\nAnn\\n%4096s7\\n3\\n50\\neasy\\nno\\n1\\n' '' | exec \"$0\"",
                     SWEETSIP_BINARY});
    ASSERT_TRUE(game.waitForExit());
    EXPECT_TRUE(game.contains("DAY1 / 3-")) << game.row(1);
}

// A burst of Ctrl-L (a paste, a held key) draws the screen once for each read of keys, never
// once a key, and at a question the field goes out with the screen: each drawing is begun by
// hiding the cursor, with nothing before it. The burst reaches the game in one read, or in a few
// on a busy machine.
TEST(JourneyTerminal, ABurstOfCtrlLIsOneRedrawARead) {
    PtySession game({SWEETSIP_BINARY});
    answer(game, "Would you like to hear the rules?", "no\n");
    answer(game, "Please enter a name:", "An");
    game.settle();
    VirtualScreen before(30, 80);
    before.feed(game.transcript());
    std::size_t sent = game.transcript().size();
    game.feed("\x1b[2J\x1b[Hnoise");
    game.type(std::string(3000, '\x0c'));
    game.settle(500);
    const std::string redraw = game.transcript().substr(sent);
    EXPECT_EQ(redraw.rfind("\x1b[?25l", 0), 0u) << testing::PrintToString(redraw.substr(0, 60));
    int drawings = 0;
    for (std::size_t at = redraw.find("\x1b[?25l"); at != std::string::npos; at = redraw.find("\x1b[?25l", at + 1)) {
        ++drawings;
    }
    EXPECT_LE(drawings, 3) << redraw.size() << " bytes";
    EXPECT_EQ(screenDifference(before, game), "");
    game.signal(SIGTERM);
    ASSERT_TRUE(game.waitForExit());
}

// With the output piped (through tee, say) and the keyboard a terminal, answers are still
// echoed in their fields: after the rules question, and at the days question's column.
TEST(JourneyTerminal, AnswersEchoInTheirFieldsWhenTheOutputIsPiped) {
    PtySession game({"/bin/sh", "-c", std::string(SWEETSIP_BINARY) + " | cat"});
    answer(game, "Would you like to hear the rules?", "nope");
    ASSERT_TRUE(game.waitFor("rules? nope"));
    EXPECT_EQ(game.row(0), padded("Would you like to hear the rules? nope"));
    game.type("\n");
    answer(game, "Please enter a name:", "Ann\n");
    answer(game, "How many days would you like to run the stand for?", "5");
    ASSERT_TRUE(game.waitFor("stand for? 5"));
    EXPECT_EQ(game.row(1), padded("How many days would you like to run the stand for? 5"));
    EXPECT_EQ(game.row(2), padded(""));
    EXPECT_EQ(game.cursorX(), 52);
    game.type("\x15\x04");
    ASSERT_TRUE(game.waitForExit());
}

// Ctrl-Z under a shell with job control: the shell gets its modes, default colours and the
// cursor at the start of the last row; on `fg` the game's modes and its whole screen come back,
// and the answer goes on.
TEST(JourneyTerminal, StopAndContinueLeaveTheShellItsTerminalAndRedraw) {
    PtySession game({"/bin/bash", "--norc", "--noprofile", "-m", "-c",
                     std::string(SWEETSIP_BINARY) + "; read -r; fg"});
    termios shell = game.modes();
    answer(game, "Would you like to hear the rules?", "no\n");
    answer(game, "Please enter a name:", "An");
    game.settle();
    VirtualScreen before(30, 80);
    before.feed(game.transcript());

    game.type("\x1a");
    ASSERT_TRUE(game.waitFor("Stopped"));
    EXPECT_TRUE(sameModes(game.modes(), shell));
    EXPECT_NE(game.transcript().find(resetColoursShowCursor + "\x1b[30;1H"), std::string::npos);

    game.type("\n");  // the shell's `read`, then `fg`
    EXPECT_TRUE(game.waitUntil([&] { return screenDifference(before, game).empty(); }, 5000))
        << screenDifference(before, game);
    EXPECT_EQ(game.modes().c_lflag & (ICANON | ECHO), 0u);
    game.type("n\n");
    ASSERT_TRUE(game.waitFor("How many days"));
    EXPECT_EQ(game.row(0), padded("Please enter a name: Ann"));
    game.type("\x03");
    ASSERT_TRUE(game.waitForExit());
}

// With the terminal gone (and hang-ups ignored, as under nohup), the game ends instead of
// waiting or spinning.
TEST(JourneyTerminal, EndsWhenTheTerminalGoesAway) {
    PtySession game({"/bin/sh", "-c", std::string("trap '' HUP; exec ") + SWEETSIP_BINARY});
    ASSERT_TRUE(game.waitFor("Would you like to hear the rules?"));
    game.hangUp();
    ASSERT_TRUE(game.waitForExit(5000));
    EXPECT_EQ(game.exitStatus(), 1);
}

// A terminal that takes no output (Ctrl-S, or a connection that has stalled) does not keep
// SIGTERM from ending the game: the last bytes are given up, the modes still come back.
TEST(JourneyTerminal, EndsBySignalWhenTheTerminalTakesNoOutput) {
    PtySession game({SWEETSIP_BINARY});
    termios before = game.modes();
    ASSERT_TRUE(game.waitFor("Would you like to hear the rules?"));
    game.type("\x13");
    game.settle(200);
    game.signal(SIGTERM);
    ASSERT_TRUE(game.waitForExit(5000));
    EXPECT_EQ(game.endingSignal(), SIGTERM);
    EXPECT_TRUE(sameModes(game.modes(), before));
}

}  // namespace
