// --screen-reader: the real program, played in a pseudo-terminal, prints the game's transcript
// as plain lines, the answers after their questions, and not one escape sequence; on any
// terminal, of any size, and into a file.

#include "support/bench.h"
#include "support/journey.h"
#include "support/pty_session.h"

#include "colors.h"
#include "game/game.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A wait of the game: what has been printed when it comes, and what the player types there.
struct Step {
    std::string shown;
    std::string typed;
};

struct PlainGame {
    std::vector<Step> steps;
    std::string whole;  // everything printed, the terminal's echo of the answers included
};

// What --screen-reader is to print for a game: the transcript the recording console tells for
// the same seed and answers, each entry's lines in turn, an answer after the blank that ends its
// question's line, and a pause's request ended by the key.
PlainGame plainGame(const std::vector<std::string>& answers, std::uint32_t seed) {
    Bench bench(answers);
    bench.terminalRows = 0;  // the plain lines scroll: the rules come as one page
    GameState game;
    game.seed = seed;  // as --seed gives it
    bench.run([&] { endProgram(runProgram(game, seed)); });
    PlainGame plain;
    std::size_t answer = 0;
    for (const TranscriptEntry& entry : bench.transcript) {
        for (const std::string& line : entry.lines) plain.whole += line + '\n';
        if (entry.wait == TranscriptEntry::End) break;
        plain.whole.pop_back();
        if (entry.wait == TranscriptEntry::Pause) {
            plain.steps.push_back({plain.whole, "x"});
            plain.whole += '\n';
            continue;
        }
        if (plain.whole.back() != '$') plain.whole += ' ';
        plain.steps.push_back({plain.whole, answers.at(answer) + "\n"});
        plain.whole += answers.at(answer++) + "\n";
    }
    return plain;
}

// The output as a file holds it: the terminal's carriage returns taken out.
std::string withoutReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

const std::vector<std::string> oneDay = {"no", "Ann", "1", "5", "easy", "no", "1", "2", "10", "8", "25", "no"};

// Three days with the rules, a closing of the stand, a word at the price and every chore, then a
// day more in a game played again.
const std::vector<std::string> severalDays = {
    "yes", "Ann", "3", "50", "easy", "yes", "5", "1", "4", "2", "x", "300", "2", "0", "0", "0", "10", "4", "0",
    "0", "0", "50", "yes", "1", "1", "Medium", "no", "3", "0", "0", "0", "20", "no"};

TEST(JourneyScreenReader, PrintsTheTranscriptAndNothingElse) {
    const struct {
        const std::vector<std::string>& answers;
        std::vector<std::string> environment;
        int rows;
        int columns;
        const char* why;
    } table[] = {
        {oneDay, {"TERM=dumb"}, 10, 40, "one day on a small dumb terminal"},
        {severalDays, {}, 30, 80, "several days and a replay on an ordinary terminal"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.why);
        PlainGame expected = plainGame(row.answers, 41);
        PtySession game({SWEETSIP_BINARY, "--screen-reader", "--seed", "41"}, row.environment, row.rows, row.columns);
        for (const Step& step : expected.steps) {
            ASSERT_TRUE(game.waitUntil([&] { return withoutReturns(game.transcript()).size() >= step.shown.size(); }))
                << "never shown: " << step.shown.substr(step.shown.size() - std::min<std::size_t>(80, step.shown.size()));
            if (step.typed == "x") {  // a pause's key, once the pause has taken the line editing off
                ASSERT_TRUE(game.waitUntil([&] { return (game.modes().c_lflag & ICANON) == 0; }));
            }
            game.type(step.typed);
        }
        ASSERT_TRUE(game.waitForExit());
        EXPECT_EQ(game.exitStatus(), 0);
        EXPECT_EQ(withoutReturns(game.transcript()), expected.whole);
        EXPECT_EQ(game.transcript().find('\x1b'), std::string::npos);
    }
}

// Output into a file while the player types at the terminal: the file reads as the terminal
// would, each answer after its question.
TEST(JourneyScreenReader, WritesTheSameLinesIntoAFile) {
    char path[] = "/tmp/sweetsip-plain-XXXXXX";
    int file = mkstemp(path);
    ASSERT_GE(file, 0);
    close(file);
    auto written = [&] {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    PlainGame expected = plainGame(oneDay, 41);
    PtySession game({"/bin/sh", "-c", "exec \"$0\" --screen-reader --seed 41 > \"$1\"", SWEETSIP_BINARY, path});
    for (const Step& step : expected.steps) {
        ASSERT_TRUE(game.waitUntil([&] { return written().size() >= step.shown.size(); }));
        game.type(step.typed);
    }
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(game.exitStatus(), 0);
    EXPECT_EQ(written(), expected.whole);
    std::remove(path);
}

// Answers from a pipe and the lines into another: each answer is printed after its question, as
// a terminal would have echoed it, and the pauses go on by themselves.
TEST(JourneyScreenReader, PlaysFromPipedAnswersIntoAPipe) {
    std::string answers;
    for (const std::string& typed : oneDay) answers += typed + "\\n";
    PtySession game({"/bin/sh", "-c", "printf '" + answers + "' | \"$0\" --screen-reader --seed 41 | cat", SWEETSIP_BINARY});
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(game.exitStatus(), 0);
    EXPECT_EQ(withoutReturns(game.transcript()), plainGame(oneDay, 41).whole);
}

// Lines pasted at a question (or sent by a braille display) come ahead of the questions they
// answer, and the terminal echoes them all at once: each is told again after its question.
TEST(JourneyScreenReader, PastedLinesAreToldEachAfterItsQuestion) {
    PtySession game({SWEETSIP_BINARY, "--screen-reader", "--seed", "7"});
    answer(game, "Would you like to hear the rules?", "no\rAnn\r1\r100\r");
    ASSERT_TRUE(game.waitUntil([&] { return game.transcript().ends_with("for a random amount of money. "); }));
    EXPECT_NE(game.transcript().find("Please enter a name: Ann\r\nHow many days would you like to run the stand for? 1\r\n"
                                     "How much money would you like to make? $100\r\nPlease enter the name of a given difficulty Ann."),
              std::string::npos)
        << game.transcript();
    game.type("\x03");
    ASSERT_TRUE(game.waitForExit());
}

// The pause takes its key without the terminal's line editing; a signal that ends the game there
// gives the terminal its editing back, and the game dies by that signal.
TEST(JourneyScreenReader, AnEndAtAPauseLeavesTheTerminalAsItWas) {
    PtySession game({SWEETSIP_BINARY, "--screen-reader"});
    termios before = game.modes();
    answer(game, "Would you like to hear the rules?", "yes\n");
    ASSERT_TRUE(game.waitUntil([&] { return game.transcript().ends_with("Press any key to continue . . ."); }));
    EXPECT_TRUE(game.waitUntil([&] { return !sameModes(game.modes(), before); }));  // set once the request is out
    game.type("\x03");
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(game.endingSignal(), SIGINT);
    EXPECT_TRUE(sameModes(game.modes(), before));
}

}  // namespace
