// The family: the menu with its live scores, the choice prompt, the chores with their score
// changes and rewards, the paper route, and the disasters that end the game.

#include "colors.h"
#include "day/day.h"
#include "game/random.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

namespace {

const std::string pauseLine = "Press any key to continue . . .";
// This text is 28 characters long, which is the width the rejection test reads from row 9 when it
// compares the two.
const std::string errorText = "Please enter a Valid number.";

// Takes its own copy, so the bench's stored screen keeps its padding. A row of spaces alone has no
// last non-space: find_last_not_of returns npos, npos + 1 wraps to 0, and the erase empties the
// string. Blank rows can thus be compared with "".
std::string trimmed(std::string row) {
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// The screen just before the first pause, from the given row on, trimmed.
std::vector<std::string> rowsAtPause(const Bench& bench, int fromRow, int toRow) {
    // Both bounds are inclusive, and later pauses are ignored. A run that never paused gives an
    // empty list, so a comparison with expected rows fails instead of reading a screen that does
    // not exist.
    for (const BenchEvent& event : bench.events) {
        if (event.kind != BenchEvent::Pause) continue;
        std::vector<std::string> rows;
        for (int row = fromRow; row <= toRow; ++row) rows.push_back(trimmed(event.screen[row]));
        return rows;
    }
    return {};
}

// The tables fill this by position, so the order mom, dad, brother matters: {12, 0, -3} puts the
// brother below zero.
struct Scores {
    int mom;
    int dad;
    int brother;
};

void setScores(GameState& game, Scores scores) {
    game.mom = scores.mom;
    game.dad = scores.dad;
    game.brother = scores.brother;
}

// EXPECT rather than ASSERT, so one wrong score does not hide the other two. A failure points into
// this helper; the caller's SCOPED_TRACE tells which table row it came from.
void expectScores(const GameState& game, Scores scores) {
    EXPECT_EQ(game.mom, scores.mom);
    EXPECT_EQ(game.dad, scores.dad);
    EXPECT_EQ(game.brother, scores.brother);
}

// Runs the family menu on a freshly cleared screen, as the day does after the forecast.
int runMenu(Bench& bench, GameState& game) {
    // The colour is set inside the run, just before the menu, because the menu rows are expected
    // in bright white. Tests that must seed the generator or read on after the menu call bench.run
    // themselves.
    return bench.run([&] {
        setForegroundColor(fBRIGHT_WHITE);
        runRelationships(game);
    });
}

/*** The menu ***/

TEST(FamilyMenu, ShowsTheScoresAsTheyStandAndTakesTheChoiceInTealAtRowEight) {
    // The index of each line is also its screen row: eight lines fill rows 0 to 7, which puts the
    // choice on row 8. The three scores differ in sign so that a zero and a minus sign are both
    // seen printed.
    const std::vector<std::string> menu = {
        "RELATIONSHIPS",
        "=============",
        "Please enter the number with one of the options to improve relationships:",
        "1. Mom = 12: Go to school.",
        "2. Dad = 0: mow the lawn.",
        "3. Little brother = -3: play games with him.",
        "4. Promote your stand",
        "5. Work",
    };
    Bench bench({"4"});
    // The checks below sit in a callback and would pass unnoticed if no read ever came. The flag
    // limits them to the first read and lets the test require at the end that they ran.
    bool checked = false;
    bench.onEvent = [&](const Bench& screen, const BenchEvent& event) {
        if (event.kind == BenchEvent::Pause) {
            EXPECT_EQ(screen.fg(0, 8), fBRIGHT_TEAL);  // the typed choice
        }
        if (event.kind != BenchEvent::Read || checked) return;
        checked = true;
        for (int row = 0; row < static_cast<int>(menu.size()); ++row) {
            EXPECT_EQ(trimmed(screen.row(row)), menu[row]) << "row " << row;
            EXPECT_TRUE(screen.allFg(0, row, static_cast<int>(menu[row].size()), fBRIGHT_WHITE)) << "row " << row;
        }
        EXPECT_EQ(screen.cursorX(), 0);
        EXPECT_EQ(screen.cursorY(), 8);
    };
    GameState game;
    setScores(game, {12, 0, -3});
    EXPECT_EQ(runMenu(bench, game), -1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(game.relationship, 4);
}

/*** The choices ***/

struct ChoiceCase {
    const char* what;
    const char* typed;
    Scores before;
    Scores after;
    // A gift of 10$ is 1000 here.
    int cashGained;                  // cents
    std::vector<std::string> shown;  // rows 9 on, down to the pause line
};

// The chosen person gains 5 and the other two lose 1, then the new score is tested: mom at 6 rises
// to 11 and gives nothing, mom at 7 rises to 12 and gives 1000 cents. A test on the old score
// would refuse the 7. Promotion takes 1 from all three and gives no gift, even when they start at
// 12.
TEST(FamilyMenu, EachChoiceChangesTheScoresBeforeItsRewardTest) {
    const ChoiceCase table[] = {
        {"school, no reward at 10", "1", {5, 5, 5}, {10, 4, 4}, 0,
         {"You go to school and work hard.", pauseLine}},
        {"school, no reward at exactly 11", "1", {6, 5, 5}, {11, 4, 4}, 0,
         {"You go to school and work hard.", pauseLine}},
        {"school, reward at exactly 12", "1", {7, 5, 5}, {12, 4, 4}, 1000,
         {"You go to school and work hard.", "", "And during school you pass your test.",
          "Mom is proud and gives you 10$", pauseLine}},
        {"lawn, no reward at 11", "2", {5, 6, 5}, {4, 11, 4}, 0, {"You mow the Lawn", pauseLine}},
        {"lawn, reward at 12", "2", {5, 7, 5}, {4, 12, 4}, 1000,
         {"You mow the Lawn", "", "And he is so happy he gives you your allowance.", "", "Dad gives you 10$",
          pauseLine}},
        {"games, no reward at 11", "3", {5, 5, 6}, {4, 4, 11}, 0,
         {"You play games with you brother", pauseLine}},
        {"games, friends at 12 but no cash", "3", {5, 5, 7}, {4, 4, 12}, 0,
         {"You play games with you brother", "", "And he is so happy he gets his friends to come to your stand.", "",
          "Increased sales for today.", pauseLine}},
        {"promotion", "4", {12, 12, 12}, {11, 11, 11}, 0, {"", "Sales increased for today.", pauseLine}},
        {"a parent falls to -1", "4", {0, 3, 3}, {-1, 2, 2}, 0, {"", "Sales increased for today.", pauseLine}},
    };
    for (const ChoiceCase& c : table) {
        SCOPED_TRACE(c.what);
        Bench bench({c.typed});
        GameState game;
        setScores(game, c.before);
        // A start other than zero tells cash that was added to from cash that was overwritten: a
        // gift must leave 1700, not 1000.
        game.totalCash = 700;
        EXPECT_EQ(runMenu(bench, game), -1);
        expectScores(game, c.after);
        EXPECT_EQ(game.totalCash, 700 + c.cashGained);
        // The last row follows from the list's length: five expected lines cover rows 9 to 13,
        // with the pause line on row 13.
        EXPECT_EQ(rowsAtPause(bench, 9, 8 + static_cast<int>(c.shown.size())), c.shown);
        EXPECT_EQ(bench.count(BenchEvent::Pause), 1);
        ASSERT_FALSE(bench.events.empty());
        // The menu must end by clearing, so that what follows starts on an empty screen, and the
        // first cell must be white again although the choice was typed in teal.
        EXPECT_EQ(bench.events.back().kind, BenchEvent::Clear);
        EXPECT_EQ(bench.fg(0, 0), fBRIGHT_WHITE);
    }
}

// Several days of choices from the starting scores of 5: the menu shows each day's scores.
TEST(FamilyMenu, ScoresAddUpOverSeveralDays) {
    struct Day {
        const char* typed;
        Scores after;
        int cash;
    };
    const Day days[] = {
        {"1", {10, 4, 4}, 0},     // no reward at 10
        {"1", {15, 3, 3}, 1000},  // the earliest reward: the second day in a row
        {"2", {14, 8, 2}, 1000},
        {"2", {13, 13, 1}, 2000},
        {"3", {12, 12, 6}, 2000},
        {"4", {11, 11, 5}, 2000},
        {"1", {16, 10, 4}, 3000},
    };
    // One game lives through all the days while each day gets a new bench, so scores and cash
    // carry over but screens and input do not. Dad, for example, goes 5, 4, 3, then 8 without a
    // gift and 13 with one, which brings the cash to 2000.
    GameState game;
    game.totalCash = 0;
    Scores shown = {5, 5, 5};
    for (const Day& day : days) {
        SCOPED_TRACE(std::string("choice ") + day.typed + " after mom " + std::to_string(shown.mom));
        Bench bench({day.typed});
        std::string menuRows;
        bench.onEvent = [&](const Bench& screen, const BenchEvent& event) {
            // Taken when the menu waits for input, before the choice changes any score. If no read
            // came, the string would stay empty and the comparison below would fail.
            if (event.kind == BenchEvent::Read) menuRows = trimmed(screen.row(3)) + "|" + trimmed(screen.row(4)) + "|" + trimmed(screen.row(5));
        };
        EXPECT_EQ(runMenu(bench, game), -1);
        EXPECT_EQ(menuRows, "1. Mom = " + std::to_string(shown.mom) + ": Go to school.|2. Dad = " + std::to_string(shown.dad) +
                                ": mow the lawn.|3. Little brother = " + std::to_string(shown.brother) +
                                ": play games with him.");
        expectScores(game, day.after);
        EXPECT_EQ(game.totalCash, day.cash);
        // Carried over from the table, not from the game, so the next menu is held against
        // expected values.
        shown = day.after;
    }
}

// A gift past the largest int is added in full; only the end of the 64-bit range stops it.
TEST(FamilyMenu, AGiftNeverWrapsTheCash) {
    constexpr std::int64_t cashMost = std::numeric_limits<std::int64_t>::max();
    // The gift is 1000 cents. From INT_MAX - 400 it must reach INT_MAX + 600, where the LL makes
    // the expected sum 64-bit; from cashMost - 400 it would pass the end by 600, so the cash stops
    // at cashMost.
    const struct {
        std::int64_t cash, cashAfter;
    } table[] = {
        {INT_MAX - 400, INT_MAX + 600LL},
        {cashMost - 400, cashMost},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.cash);
        Bench bench({"1"});
        GameState game;
        // Mom goes from 11 to 16, which is enough for the gift.
        setScores(game, {11, 5, 5});
        game.totalCash = row.cash;
        EXPECT_EQ(runMenu(bench, game), -1);
        EXPECT_EQ(game.totalCash, row.cashAfter);
    }
}

/*** The paper route ***/

// A seed whose first roll pays the given cents on the paper route.
unsigned seedPaying(int cents) {
    // The loop has no upper end: cents must lie in 100 to 499, the range of the roll, or it does
    // not return. Seed 42, for instance, draws 71876166, which leaves 166 and pays 266. The search
    // leaves the generator one draw on, so the caller has to seed again.
    for (unsigned seed = 1;; ++seed) {
        seedRandom(seed);
        if (nextRandom() % 400 + 100 == cents) return seed;
    }
}

struct PaperRouteCase {
    int pay;  // cents
    const char* shown;
};

TEST(PaperRoute, PaysTheRollAndShowsItInTheShortestForm) {
    // Trailing zeros are dropped: 250 cents show as $2.5 and 100 as $1, without a decimal point.
    const PaperRouteCase table[] = {
        {345, "Total cash earned: $3.45"}, {250, "Total cash earned: $2.5"}, {100, "Total cash earned: $1"},
        {499, "Total cash earned: $4.99"}, {120, "Total cash earned: $1.2"},
    };
    for (const PaperRouteCase& c : table) {
        SCOPED_TRACE(c.pay);
        unsigned seed = seedPaying(c.pay);
        Bench bench({"5"});
        GameState game;
        // Work costs each of the three a point, and nothing stops the fall at zero: mom and
        // brother end at -1. The menu still returns normally, since the disaster test is a
        // separate call.
        setScores(game, {0, 1, 0});
        game.totalCash = 1250;
        EXPECT_EQ(bench.run([&] {
            // Seeded right before the menu, so that the pay is the first draw. Any draw in between
            // would change it.
            seedRandom(seed);
            setForegroundColor(fBRIGHT_WHITE);
            runRelationships(game);
        }),
                  -1);
        EXPECT_EQ(game.work, c.pay);
        EXPECT_EQ(game.totalCash, 1250 + c.pay);
        expectScores(game, {-1, 0, -1});
        EXPECT_EQ(rowsAtPause(bench, 9, 11),
                  (std::vector<std::string>{"You make some money on your paper route.", c.shown, pauseLine}));
    }
}

TEST(PaperRoute, TheRollIsTheDaysNextRandomNumber) {
    seedRandom(42);
    nextRandom();
    // The second draw of seed 42 is 708592740, which leaves 340 and pays 440. The run below seeds
    // again and discards one draw, so the route matches only if it takes the very next number.
    int expected = nextRandom() % 400 + 100;
    Bench bench({"5"});
    GameState game;
    bench.run([&] {
        seedRandom(42);
        nextRandom();  // the weather roll before it, say
        runRelationships(game);
    });
    EXPECT_EQ(game.work, expected);
}

/*** Rejected choices ***/

struct RejectCase {
    const char* typed;
    bool wordFailure;  // a word that is not a number also shows the failure line
};

TEST(FamilyMenu, RejectsChoicesOutsideOneToFiveAndAsksAgainAtRowEight) {
    // The eleven-digit number is too large for a 32-bit int and is treated like a word. In the
    // last case the words left behind the 7 must not cost a further read: the count below stays at
    // 2.
    const RejectCase table[] = {{"0", false},   {"6", false}, {"-1", false}, {"mom", true}, {"99999999999", true},
                                {"7 and more words after it", false}};
    for (const RejectCase& c : table) {
        SCOPED_TRACE(c.typed);
        Bench bench({c.typed, "2"});
        int reads = 0;
        bench.onEvent = [&](const Bench& screen, const BenchEvent& event) {
            // The order of the two conditions matters: reads goes up only on read events, so the
            // checks run at the second read and at no other event.
            if (event.kind != BenchEvent::Read || ++reads != 2) return;
            // Before the second entry: the first is wiped to the end of its row, the error below.
            EXPECT_EQ(screen.row(8), std::string(80, ' '));
            EXPECT_TRUE(screen.allFg(0, 8, 80, fBRIGHT_TEAL));
            EXPECT_EQ(screen.text(0, 9, 28), errorText);
            EXPECT_TRUE(screen.allFg(0, 9, 27, fBRIGHT_RED));
            EXPECT_EQ(screen.text(0, 10, 8), std::string(8, ' '));
            EXPECT_EQ(screen.cursorX(), 0);
            EXPECT_EQ(screen.cursorY(), 8);
            EXPECT_EQ(screen.fg(0, 8), fBRIGHT_TEAL);
            EXPECT_EQ(trimmed(screen.row(7)), "5. Work");
        };
        GameState game;
        EXPECT_EQ(runMenu(bench, game), -1);
        EXPECT_EQ(reads, 2);
        EXPECT_EQ(game.relationship, 2);
        // A new game starts with scores of 5, so the lawn gives 4, 10, 4, and 10 is too low for an
        // allowance.
        expectScores(game, {4, 10, 4});
        // The error is gone before the chore's text takes its row.
        EXPECT_EQ(rowsAtPause(bench, 8, 11), (std::vector<std::string>{"2", "You mow the Lawn", pauseLine, ""}));
    }
}

// Typed ahead on the rejected line, the choice is not echoed: the chore's text starts in the
// field, where the cursor stands, and the error and failure rows below are blank.
TEST(FamilyMenu, ChoiceTypedAheadAfterARejectionStartsInTheField) {
    Bench bench({"9 2"});
    GameState game;
    EXPECT_EQ(runMenu(bench, game), -1);
    EXPECT_EQ(game.relationship, 2);
    EXPECT_EQ(rowsAtPause(bench, 8, 11), (std::vector<std::string>{"You mow the Lawn", pauseLine, "", ""}));
}

// The menu takes the 2 and leaves the 5 in the input. The later extraction gets it without another
// line being asked for, hence the single read.
TEST(FamilyMenu, ASecondNumberOnTheLineIsLeftForTheNextPrompt) {
    Bench bench({"2 5"});
    GameState game;
    int next = 0;
    EXPECT_EQ(bench.run([&] {
        runRelationships(game);
        std::cin >> next;
    }),
              -1);
    EXPECT_EQ(game.relationship, 2);
    EXPECT_EQ(next, 5);
    EXPECT_EQ(bench.count(BenchEvent::Read), 1);
}

/*** Disasters ***/

struct DisasterCase {
    const char* what;
    Scores scores;
    bool standClosed;
    std::vector<std::string> lines;  // the rows below the heading
};

// Only a parent's score below zero counts: 0 is still enough, and the brother at -3 closes
// nothing. With both parents below zero mom's lines appear alone, so she is tested first and dad's
// text is skipped.
TEST(Disasters, AParentBelowZeroClosesTheStandMomFirst) {
    const DisasterCase table[] = {
        {"both parents at 0", {0, 0, 5}, false, {""}},
        {"brother below zero", {0, 0, -3}, false, {""}},
        {"mom at -1", {-1, 5, 5}, true,
         {"You neglected your studies.", "Mom closes your stand for today forever.", "You lose", pauseLine}},
        {"dad at -1", {5, -1, 5}, true,
         {"You don't help your dad at all.", "Dad closes your stand forever.", "You lose", pauseLine}},
        {"both below zero", {-2, -1, -4}, true,
         {"You neglected your studies.", "Mom closes your stand for today forever.", "You lose", pauseLine}},
    };
    for (const DisasterCase& c : table) {
        SCOPED_TRACE(c.what);
        Bench bench;
        GameState game;
        setScores(game, c.scores);
        // Starts as the opposite of the expected answer, so the test cannot pass unless the call
        // really assigns it.
        bool closed = !c.standClosed;
        EXPECT_EQ(bench.run([&] {
            setForegroundColor(fBRIGHT_WHITE);
            // Stands in for the day's event text on row 0. The heading is expected on row 3 after
            // two empty rows, and without a clear, so the row numbers below depend on this one
            // line.
            std::cout << "Nothing special happens today.\n";
            closed = checkDisasters(game);
        }),
                  -1);
        EXPECT_EQ(closed, c.standClosed);
        EXPECT_EQ(bench.count(BenchEvent::Pause), c.standClosed ? 1 : 0);
        EXPECT_EQ(bench.count(BenchEvent::Clear), 0);
        EXPECT_EQ(trimmed(bench.row(1)), "");
        EXPECT_EQ(trimmed(bench.row(2)), "");
        EXPECT_EQ(trimmed(bench.row(3)), "RELATIONSHIP DISASTERS");
        EXPECT_EQ(trimmed(bench.row(4)), "======================");
        // With no disaster the list holds a single empty string, which checks that the row under
        // the heading stays blank.
        for (int k = 0; k < static_cast<int>(c.lines.size()); ++k) {
            EXPECT_EQ(trimmed(bench.row(5 + k)), c.lines[k]) << "row " << 5 + k;
        }
        EXPECT_TRUE(bench.allFg(0, 3, 22, fBRIGHT_WHITE));
    }
}

}  // namespace
