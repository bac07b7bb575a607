// A class's challenge: the days, goal and difficulty given on the command line are answered by
// the game itself at every game, the first and each played again, as if the player typed them:
// the screens, the told lines and the plain lines are those of the same answers typed.

#include "support/bench.h"
#include "support/journey.h"
#include "support/pty_session.h"

#include "colors.h"
#include "game/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t seed = 41;

// The challenge's answers, and a one-day game's other answers around them: a game, "yes" to
// play again, the same game again, and "no".
const std::vector<std::string> challenge = {"1", "5", "easy"};
const std::vector<std::string> beforeSetup = {"no", "Ann"};
const std::vector<std::string> oneDay = {"no", "1", "2", "10", "8", "25"};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<std::string> typedAll = joined({beforeSetup, challenge, oneDay, {"yes"}, challenge, oneDay, {"no"}});
const std::vector<std::string> typedBesideGiven = joined({beforeSetup, oneDay, {"yes"}, oneDay, {"no"}});

void giveChallenge(GameState& game) {
    game.daysGiven = challenge[0];
    game.goalGiven = challenge[1];
    game.difficultyGiven = challenge[2];
}

// What a run leaves to compare: the screen before every clear and pause, and the told entries.
struct Seen {
    std::vector<std::vector<std::string>> screens;
    std::vector<std::vector<std::string>> told;
};

Seen play(const std::vector<std::string>& typed, bool given) {
    Bench bench(typed);
    GameState game;
    game.seed = seed;
    if (given) giveChallenge(game);
    EXPECT_EQ(bench.run([&] { endProgram(runProgram(game, seed)); }), 0);
    EXPECT_EQ(bench.linesLeft(), 0u);
    Seen seen;
    for (const BenchEvent& event : bench.events) {
        if (event.kind == BenchEvent::Clear || event.kind == BenchEvent::Pause) seen.screens.push_back(event.screen);
    }
    for (const TranscriptEntry& entry : bench.transcript) seen.told.push_back(entry.lines);
    return seen;
}

TEST(Challenge, GivenAnswersShowAsTypedOnesInEveryGame) {
    Seen typed = play(typedAll, false);
    Seen given = play(typedBesideGiven, true);
    EXPECT_EQ(given.told, typed.told);
    ASSERT_EQ(given.screens.size(), typed.screens.size());
    for (std::size_t k = 0; k < typed.screens.size(); ++k) EXPECT_EQ(given.screens[k], typed.screens[k]) << "screen " << k;

    // Each answer stands after its question on the set-up's screen, before it is cleared: the
    // first game's below the name, the replayed game's from the top.
    int setups = 0;
    for (const std::vector<std::string>& screen : given.screens) {
        auto row = std::find(screen.begin(), screen.end(),
                             padded("How many days would you like to run the stand for? 1"));
        if (row == screen.end()) continue;
        ++setups;
        ASSERT_LT(row + 9, screen.end());
        EXPECT_EQ(row[1], padded("How much money would you like to make? $5"));
        EXPECT_EQ(row[9], padded("easy"));
    }
    EXPECT_EQ(setups, 2);
}

// Words left on the line before a given answer would answer its question first: they go, and
// the challenge holds.
TEST(Challenge, WordsLeftFromTheNameLineDoNotTakeTheGivenAnswersPlace) {
    Bench bench({"no", "Ann 7 100"});
    GameState game;
    game.seed = seed;
    giveChallenge(game);
    bench.run([&] { endProgram(runProgram(game, seed)); });
    EXPECT_EQ(game.maxDays, 1);
    EXPECT_EQ(game.incomeGoal, 5);
    EXPECT_EQ(game.dif, "easy");
}

// The output as a file holds it: the terminal's carriage returns taken out.
std::string withoutReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The real program's plain lines, from a pipe and at a terminal: the same lines as the answers
// typed, each given answer after its question.
TEST(JourneyChallenge, PlainLinesTellGivenAnswersAsTypedOnes) {
    auto piped = [](const std::vector<std::string>& answers, const std::string& flags) {
        std::string lines;
        for (const std::string& answer : answers) lines += answer + "\\n";
        PtySession game({"/bin/sh", "-c",
                         "printf '" + lines + "' | \"$0\" --screen-reader --seed 41 " + flags + " | cat", SWEETSIP_BINARY});
        EXPECT_TRUE(game.waitForExit());
        EXPECT_EQ(game.exitStatus(), 0);
        return withoutReturns(game.transcript());
    };
    const std::string flags = "--days 1 --goal 5 --difficulty easy";
    std::string typed = piped(typedAll, "");
    EXPECT_EQ(piped(typedBesideGiven, flags), typed);
    const std::string firstSetup = "Please enter a name: Ann\nHow many days would you like to run the stand for? 1\n"
                                   "How much money would you like to make? $5\n";
    EXPECT_NE(typed.find(firstSetup), std::string::npos) << typed;

    // At a terminal, which echoes what the player types but not what the game gives itself.
    PtySession game({SWEETSIP_BINARY, "--screen-reader", "--seed", "41", "--days", "1", "--goal", "5", "--difficulty", "easy"});
    answer(game, "Would you like to hear the rules?", "no\n");
    answer(game, "Please enter a name:", "Ann\n");
    ASSERT_TRUE(game.waitFor("Would you like to close the stand for today?"));
    EXPECT_NE(withoutReturns(game.transcript()).find(firstSetup), std::string::npos) << game.transcript();
    game.type("\x03");
    ASSERT_TRUE(game.waitForExit());
}

}  // namespace
