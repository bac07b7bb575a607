// The validated number prompt, the word answer and the yes-words, shown on the number-of-days
// and money-goal questions of the game setup, the prompts that show the mechanism best.

#include "colors.h"
#include "console/prompts.h"
#include "game/game_state.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <iostream>
#include <string>
#include <vector>

namespace {

const NumberPrompt daysPrompt{"Please enter a Valid number.", atCursor, {51, 1}, 79, {0, 2}, true};
const NumberPrompt goalPrompt{"Please enter a Valid number.", atCursor, {40, 2}, 79, {0, 3}, true};

// The name is on row 0, so the days question starts the second row, as in the first game.
void askDays(GameState& game) {
    std::cout << "Please enter a name: Bob\n";
    setForegroundColor(fBRIGHT_WHITE);
    std::cout << "How many days would you like to run the stand for? ";
    setForegroundColor(fBRIGHT_TEAL);
    readNumber(game.maxDays, daysPrompt, 1, INT_MAX);
}

void askGoal(GameState& game) {
    setForegroundColor(fBRIGHT_WHITE);
    std::cout << "How much money would you like to make? ";
    setForegroundColor(fBRIGHT_TEAL);
    std::cout << "$";
    readNumber(game.incomeGoal, goalPrompt, 1.0);
}

constexpr int atEnd = 0;

// A cell's text and colour at one moment: just before the given read (1 for the first
// line typed), or atEnd once both questions are answered.
struct ScreenFact {
    int atRead;
    int x;
    int y;
    std::string text;
    int colour;  // -1: any colour
};

struct PromptCase {
    const char* what;
    std::vector<std::string> typed;
    int days;
    double goal;
    std::vector<ScreenFact> facts;
    Cell cursorAtLastRead;
};

void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.what; }

std::string caseName(const testing::TestParamInfo<PromptCase>& param) {
    std::string name;
    for (const char* c = param.param.what; *c != 0; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

void checkFacts(const Bench& bench, const std::vector<ScreenFact>& facts, int moment) {
    for (const ScreenFact& fact : facts) {
        if (fact.atRead != moment) continue;
        SCOPED_TRACE("read " + std::to_string(moment) + ", cell (" + std::to_string(fact.x) + ", " +
                     std::to_string(fact.y) + ")");
        int length = static_cast<int>(fact.text.size());
        EXPECT_EQ(bench.text(fact.x, fact.y, length), fact.text);
        if (fact.colour >= 0) {
            EXPECT_TRUE(bench.allFg(fact.x, fact.y, length, fact.colour));
        }
    }
}

class DaysAndGoal : public testing::TestWithParam<PromptCase> {};

TEST_P(DaysAndGoal, ShowErrorsInTheirCellsAndAskAgain) {
    const PromptCase& c = GetParam();
    Bench bench(c.typed);
    int reads = 0;
    Cell lastReadCursor{-1, -1};
    bench.onEvent = [&](const Bench& screen, const BenchEvent& event) {
        if (event.kind != BenchEvent::Read) return;
        ++reads;
        checkFacts(screen, c.facts, reads);
        if (reads == static_cast<int>(c.typed.size())) lastReadCursor = Cell{screen.cursorX(), screen.cursorY()};
    };
    GameState game;
    int status = bench.run([&] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        askDays(game);
        askGoal(game);
    });
    checkFacts(bench, c.facts, atEnd);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(game.maxDays, c.days);
    EXPECT_EQ(game.incomeGoal, c.goal);
    EXPECT_EQ(lastReadCursor.x, c.cursorAtLastRead.x);
    EXPECT_EQ(lastReadCursor.y, c.cursorAtLastRead.y);
    EXPECT_EQ(bench.linesLeft(), 0u);
}

const std::string daysQuestion = "How many days would you like to run the stand for? ";
const std::string goalQuestion = "How much money would you like to make? $";
const std::string error = "Please enter a Valid number.";
const std::string blank8(8, ' ');
const std::string daysRoom(29, ' ');  // the days field to the end of its row
const std::string goalRoom(40, ' ');
const std::string emptyRow(80, ' ');

INSTANTIATE_TEST_SUITE_P(
    Prompts, DaysAndGoal,
    testing::Values(
        PromptCase{"accepted at once",
                   {"7", "12.5"},
                   7,
                   12.5,
                   {{2, 0, 1, daysQuestion, fBRIGHT_WHITE},
                    {2, 51, 1, "7", fBRIGHT_TEAL},
                    {2, 0, 2, goalQuestion.substr(0, 39), fBRIGHT_WHITE},
                    {2, 39, 2, "$", fBRIGHT_TEAL},
                    {atEnd, 40, 2, "12.5", fBRIGHT_TEAL},
                    {atEnd, 0, 3, emptyRow, -1}},
                   {40, 2}},
        // A number that fails the test: the error at the start of the row below the entry, the
        // field blanked in teal to the end of its row, no failure line; the new entry is typed in teal in the field.
        PromptCase{"zero",
                   {"0", "4", "3"},
                   4,
                   3,
                   {{2, 0, 2, error, fBRIGHT_RED},
                    {2, 51, 1, daysRoom, fBRIGHT_TEAL},
                    {2, 0, 3, emptyRow, -1},
                    {3, 51, 1, "4", fBRIGHT_TEAL}},
                   {40, 2}},
        PromptCase{"negative",
                   {"-12", "4", "3"},
                   4,
                   3,
                   {{2, 0, 2, error, fBRIGHT_RED}, {2, 51, 1, daysRoom, fBRIGHT_TEAL}, {2, 0, 3, emptyRow, -1}},
                   {40, 2}},
        // A word fails the read: the failure line goes over the error and keeps its full stop,
        // 8 teal blanks stand on the row below, and the line is gone.
        PromptCase{"word",
                   {"abc def", "4", "3"},
                   4,
                   3,
                   {{2, 0, 2, error, fBRIGHT_RED}, {2, 51, 1, daysRoom, fBRIGHT_TEAL}, {2, 0, 3, blank8, fBRIGHT_TEAL}},
                   {40, 2}},
        PromptCase{"eleven digits overflow the int and fail like a word",
                   {"12345678901", "4", "3"},
                   4,
                   3,
                   {{2, 0, 2, error, fBRIGHT_RED}, {2, 51, 1, daysRoom, fBRIGHT_TEAL}, {2, 0, 3, blank8, fBRIGHT_TEAL}},
                   {40, 2}},
        // The word after the number answers the goal at once: the error right after "$" is
        // wiped whole with the field, the failure line goes to (0, 3).
        PromptCase{"number and word on one line",
                   {"3 word", "2"},
                   3,
                   2,
                   {{2, 0, 2, goalQuestion.substr(0, 39), fBRIGHT_WHITE},
                    {2, 40, 2, goalRoom, fBRIGHT_TEAL},
                    {2, 0, 3, error.substr(0, 27) + " ", -1},
                    {2, 0, 3, error.substr(0, 27), fBRIGHT_RED},
                    {2, 0, 4, blank8, fBRIGHT_TEAL}},
                   {40, 2}},
        // 2.5: the days take 2 and the goal reads .5 at once, rejecting it without a failure line.
        PromptCase{"decimal days",
                   {"2.5", "1"},
                   2,
                   1,
                   {{2, 51, 1, "2.5", fBRIGHT_TEAL},
                    {2, 40, 2, goalRoom, fBRIGHT_TEAL},
                    {2, 0, 3, emptyRow, -1}},
                   {40, 2}},
        // An empty line leaves nothing on the screen: the answer is then typed in its field.
        PromptCase{"empty line",
                   {"", "6", "3"},
                   6,
                   3,
                   {{2, 51, 1, daysRoom, -1}, {2, 0, 2, emptyRow, -1}, {atEnd, 51, 1, "6 ", -1},
                    {atEnd, 51, 1, "6", fBRIGHT_TEAL}, {atEnd, 0, 2, goalQuestion, -1}},
                   {40, 2}}),
    caseName);

// However long the bad line, it fails once and goes whole: the prompt waits for a new line.
TEST(Prompts, LongBadLineIsDiscardedWhole) {
    for (std::size_t length : {std::size_t{81}, std::size_t{10000}}) {
        SCOPED_TRACE(length);
        Bench bench({std::string(length, 'x'), "4", "3"});
        GameState game;
        bench.run([&] {
            initScreen(fBRIGHT_WHITE, bBLACK);
            askDays(game);
            askGoal(game);
        });
        EXPECT_EQ(game.maxDays, 4);
        std::size_t failures = 0;
        for (std::size_t at = bench.output.find("Please enter a Valid number\n"); at != std::string::npos;
             at = bench.output.find("Please enter a Valid number\n", at + 1)) {
            ++failures;
        }
        EXPECT_EQ(failures, 1u);
        EXPECT_EQ(bench.count(BenchEvent::Read), 3);
    }
}

TEST(Prompts, EndOfInputEndsTheProgramWithStatusZero) {
    for (const std::vector<std::string>& typed : {std::vector<std::string>{}, {"abc"}, {"", "0"}}) {
        Bench bench(typed);
        GameState game;
        int status = bench.run([&] { askDays(game); });
        EXPECT_EQ(status, 0);
    }
}

TEST(Prompts, WordAnswerTakesOneWordAndIsEmptyAtEndOfInput) {
    Bench bench({"hello there"});
    std::string first = "old";
    std::string second = "old";
    std::string third = "old";
    int status = bench.run([&] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        askWord("Question? ", first);
        askWord("", second);
        askWord("", third);
    });
    EXPECT_EQ(status, -1);
    EXPECT_EQ(first, "hello");
    EXPECT_EQ(second, "there");
    EXPECT_EQ(third, "");
    EXPECT_TRUE(bench.allFg(0, 0, 9, fBRIGHT_WHITE));
    EXPECT_TRUE(bench.allFg(10, 0, 11, fBRIGHT_TEAL));
}

TEST(Prompts, YesWords) {
    const struct {
        const char* word;
        bool yes;
    } table[] = {{"yes", true}, {"Yes", true}, {"Ya", true},   {"ya", true},    {"ye", true},
                 {"Ye", true},  {"YES", false}, {"YA", false}, {"yA", false},   {"YE", false},
                 {"y", false},  {"yeah", false}, {"yes.", false}, {"yes!", false}, {"", false}};
    for (const auto& row : table) EXPECT_EQ(isYesWord(row.word), row.yes) << row.word;
}

}  // namespace
