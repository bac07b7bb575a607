// The end of a game: won or lost against the goal, the goal line, and the question whether to
// play again, with the replayed game's set-up that follows it.

#include "colors.h"
#include "game/game.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

const std::string youWinTop = "  __     ______  _    _  __          _______ _   _";
const std::string youLoseTop = " __     ______  _    _   _      ____   _____ ______ ";

std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

struct Played {
    int status;
    bool again;
};

// Shows the results of a game that ended with the given goal and cash, answering as typed.
Played showResultsOf(Bench& bench, GameState& game, double goal, std::int64_t cents) {
    game.name = "Bob";
    game.incomeGoal = goal;
    game.totalCash = cents;
    bool again = false;
    int status = bench.run([&] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        again = showResults(game);
    });
    return {status, again};
}

constexpr std::int64_t cashMost = std::numeric_limits<std::int64_t>::max();

struct ThresholdCase {
    double goal;  // dollars, as the goal prompt holds it
    std::int64_t cents;
    bool won;
};

// The goal is the decimal the player typed: met to the cent, it is won, whatever binary
// fraction the double holds; a fraction of a cent rounds up; past the cash's range it is never
// won.
TEST(Results, WonExactlyWhenTheCashReachesTheGoal) {
    const ThresholdCase table[] = {
        {15, 1500, true},          {15, 1499, false},          {1.01, 101, true},
        {1.01, 100, false},        {1.10, 110, true},          {1.10, 109, false},
        {1.29, 129, true},         {12.5, 1250, true},         {12.5, 1249, false},
        {10.005, 1001, true},      {10.005, 1000, false},      {12000, 1234567, true},
        {1, 100, true},            {1, 0, false},              {21474836.47, 2147483647, true},
        {21474836.48, 2147483647, false},                      {21474836.48, 2147483648LL, true},
        {92233720368547744.0, cashMost, true},                 {92233720368547744.0, 9223372036854773999LL, false},
        {92233720368547760.0, cashMost, false},                {1e300, cashMost, false},
    };
    for (const ThresholdCase& c : table) {
        SCOPED_TRACE("goal " + std::to_string(c.goal) + ", cents " + std::to_string(c.cents));
        Bench bench({"no"});
        GameState game;
        showResultsOf(bench, game, c.goal, c.cents);
        EXPECT_EQ(bench.row(0), padded(c.won ? youWinTop : youLoseTop));
        EXPECT_EQ(bench.row(7), padded(c.won ? "Congratulations Bob!" : "Better luck next time Bob."));
    }
}

struct ScreenCase {
    const char* what;
    double goal;
    std::int64_t cents;
    std::vector<std::string> rows;  // from row 6
};

// The banner, an empty row, the line to the player, the goal line, the question and the answer
// in teal under it, all from the top of the cleared screen.
TEST(Results, ScreenOfAWonAndALostGame) {
    const std::string question = "Bob, would you like to play again?";
    const ScreenCase table[] = {
        {"won",
         12000,
         1234567,
         {"", "Congratulations Bob!", "Your goal was $12000 and you made $12345.67", question, "no", ""}},
        {"lost",
         15,
         1499,
         {"", "Better luck next time Bob.", "Your goal was $15 and you made $14.99", question, "no", ""}},
    };
    for (const ScreenCase& c : table) {
        SCOPED_TRACE(c.what);
        Bench bench({"no"});
        GameState game;
        Played played = showResultsOf(bench, game, c.goal, c.cents);
        EXPECT_EQ(played.status, -1);
        EXPECT_FALSE(played.again);
        for (int y = 0; y < 6; ++y) EXPECT_TRUE(bench.allFg(0, y, 49, fBRIGHT_WHITE)) << "banner row " << y;
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            int y = 6 + static_cast<int>(k);
            EXPECT_EQ(bench.row(y), padded(c.rows[k])) << "row " << y;
        }
        EXPECT_TRUE(bench.allFg(0, 7, static_cast<int>(c.rows[1].size()), fBRIGHT_WHITE));
        EXPECT_TRUE(bench.allFg(0, 8, static_cast<int>(c.rows[2].size()), fBRIGHT_WHITE));
        EXPECT_TRUE(bench.allFg(0, 9, 34, fBRIGHT_WHITE));
        EXPECT_TRUE(bench.allFg(0, 10, 2, fBRIGHT_TEAL));
        EXPECT_EQ(game.answer, "no");
        // Nothing is cleared or paused here: the loop decides what comes next.
        EXPECT_EQ(bench.count(BenchEvent::Clear), 0);
        EXPECT_EQ(bench.count(BenchEvent::Pause), 0);
    }
}

struct GoalLineCase {
    double goal;
    std::int64_t cents;
    const char* line;
};

// Both amounts in full, without exponent form: the goal as typed, the cash to the cent.
TEST(Results, GoalLineForms) {
    const GoalLineCase table[] = {
        {12000, 1234567, "Your goal was $12000 and you made $12345.67"},
        {1500000, 150000000, "Your goal was $1500000 and you made $1500000"},
        {12.5, 1250, "Your goal was $12.5 and you made $12.5"},
        {10.005, 1001, "Your goal was $10.005 and you made $10.01"},
        {1.01, 0, "Your goal was $1.01 and you made $0"},
        {999999, 99999900, "Your goal was $999999 and you made $999999"},
        {1234567.89, 100000000, "Your goal was $1234567.89 and you made $1000000"},
        {1234.5678, 2147483647, "Your goal was $1234.5678 and you made $21474836.47"},
        {5, 644345094100LL, "Your goal was $5 and you made $6443450941"},
        {1e300, cashMost, "Your goal was $1e+300 and you made $92233720368547758.07"},
    };
    for (const GoalLineCase& c : table) {
        SCOPED_TRACE(c.line);
        Bench bench({"no"});
        GameState game;
        showResultsOf(bench, game, c.goal, c.cents);
        EXPECT_EQ(bench.row(8), padded(c.line));
    }
}

struct ReplayCase {
    std::vector<std::string> typed;
    bool again;
};

TEST(Results, OnlyAYesWordPlaysAgain) {
    const ReplayCase table[] = {
        {{"Ye"}, true},    {{"ya"}, true},  {{"yes"}, true},   {{"Yes"}, true},  {{"Ya"}, true},
        {{"ye"}, true},    {{"YES"}, false}, {{"y"}, false},   {{"yeah"}, false}, {{"yes."}, false},
        {{"no"}, false},   {{"", "Ye"}, true},  // an empty line only moves the cursor down
        {{}, false},       // the input has ended: nobody can play again
    };
    for (const ReplayCase& c : table) {
        SCOPED_TRACE(c.typed.empty() ? "end of input" : c.typed.back());
        Bench bench(c.typed);
        GameState game;
        Played played = showResultsOf(bench, game, 15, 1500);
        EXPECT_EQ(played.status, -1);
        EXPECT_EQ(played.again, c.again);
    }
}

// The loop's way from the results to the next game: a clear, then the set-up on row 0.
void playOn(GameState& game) {
    if (!showResults(game)) return;
    clearScreen();
    game.counter = 0;
    game.mom = game.dad = game.brother = 5;
    game.day = 0;
    setupGame(game);
}

// A word after the yes answers the days of the next game at once, on the cleared screen.
TEST(Results, WordAfterTheYesAnswersTheNextGamesDays) {
    Bench bench({"yes 4", "20", "Easy"});
    GameState game;
    game.name = "Bob";
    game.incomeGoal = 15;
    game.totalCash = 1500;
    std::vector<std::string> beforeGoal;
    bench.onEvent = [&](const Bench& screen, const BenchEvent& event) {
        if (event.kind == BenchEvent::Read && beforeGoal.empty() && screen.contains("How much money")) {
            beforeGoal = screen.screenRows();
        }
    };
    int status = bench.run([&] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        playOn(game);
    });
    EXPECT_EQ(status, -1);
    EXPECT_EQ(game.maxDays, 4);
    EXPECT_EQ(game.incomeGoal, 20);
    EXPECT_EQ(game.totalCash, 1500);
    EXPECT_EQ(bench.count(BenchEvent::Read), 3);  // the answer line, the goal, the difficulty
    ASSERT_FALSE(beforeGoal.empty());
    // Nothing was typed for the days, so no Enter moved the cursor; the goal question still
    // starts the row below, right before its field.
    EXPECT_EQ(beforeGoal[0], padded("How many days would you like to run the stand for? "));
    EXPECT_EQ(beforeGoal[1], padded("How much money would you like to make? $"));
}

// A replayed game starts from the stock the last one left; the cash is set anew.
TEST(Results, ReplayedGameKeepsTheStock) {
    Bench bench({"Ye", "2", "5", "Hard"});
    GameState game;
    game.numLemons = 3.5;
    game.numWater = 0.25;
    game.numSugar = 0.3;
    game.name = "Bob";
    game.incomeGoal = 15;
    game.totalCash = 99;
    int status = bench.run([&] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        playOn(game);
    });
    EXPECT_EQ(status, -1);
    EXPECT_EQ(game.maxDays, 2);
    EXPECT_EQ(game.totalCash, 800);
    EXPECT_EQ(game.numLemons, 3.5);
    EXPECT_EQ(game.numWater, 0.25);
    EXPECT_EQ(game.numSugar, 0.3);
}

}  // namespace
