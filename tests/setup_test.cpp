// The questions before a game: the rules, the name, the number of days, the goal, the
// difficulty and the name codes, on the first game and on a replayed one.

#include "colors.h"
#include "game/game.h"
#include "game/random.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// What the screen showed at one moment: its rows, the text colour of every cell, the cursor.
struct Snapshot {
    std::vector<std::string> rows;
    std::vector<std::vector<int>> fg;
    int cursorX = -1;
    int cursorY = -1;
};

Snapshot takeSnapshot(const VirtualScreen& screen) {
    Snapshot shot;
    shot.rows = screen.screenRows();
    for (int y = 0; y < screen.rows; ++y) {
        std::vector<int> colours;
        for (int x = 0; x < screen.columns; ++x) colours.push_back(screen.fg(x, y));
        shot.fg.push_back(colours);
    }
    shot.cursorX = screen.cursorX();
    shot.cursorY = screen.cursorY();
    return shot;
}

// Keeps a snapshot at every read and every clear, in order.
struct Recorder {
    std::vector<Snapshot> reads;
    std::vector<Snapshot> clears;
    std::vector<Snapshot> pauses;

    explicit Recorder(Bench& bench) {
        bench.onEvent = [this](const Bench& screen, const BenchEvent& event) {
            if (event.kind == BenchEvent::Read) reads.push_back(takeSnapshot(screen));
            if (event.kind == BenchEvent::Clear) clears.push_back(takeSnapshot(screen));
            if (event.kind == BenchEvent::Pause) pauses.push_back(takeSnapshot(screen));
        };
    }
};

struct ScreenFact {
    int x;
    int y;
    std::string text;
    int colour;  // -1: any colour
};

void expectFacts(const Snapshot& shot, const std::vector<ScreenFact>& facts) {
    for (const ScreenFact& fact : facts) {
        SCOPED_TRACE("cell (" + std::to_string(fact.x) + ", " + std::to_string(fact.y) + ")");
        EXPECT_EQ(shot.rows[fact.y].substr(fact.x, fact.text.size()), fact.text);
        if (fact.colour < 0) continue;
        for (std::size_t k = 0; k < fact.text.size(); ++k) {
            EXPECT_EQ(shot.fg[fact.y][fact.x + k], fact.colour) << "at column " << fact.x + k;
        }
    }
}

// Where the first event of a kind stands in the order of events.
std::ptrdiff_t firstEvent(const Bench& bench, BenchEvent::Kind kind) {
    auto found = std::find_if(bench.events.begin(), bench.events.end(),
                              [kind](const BenchEvent& event) { return event.kind == kind; });
    return found - bench.events.begin();
}

std::string caseName(const char* what) {
    std::string name;
    for (const char* c = what; *c != 0; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

const std::string daysQuestion = "How many days would you like to run the stand for? ";
const std::string goalQuestion = "How much money would you like to make? ";
const std::string error = "Please enter a Valid number.";
const std::string failure = "Please enter a Valid number";
const std::string emptyRow(80, ' ');

/*** The rules question and the name ***/

const char* const rulesText =
    "Well then here we go:\n"
    "Sweetsipcorner is a game in which you win by getting \n\n"
    "enough money. You have to earn an amount of money set by you in a \n\n"
    "time frame allocated by you. You win the game if you achieve \n\n"
    "this in time.\n\n\n"
    "This game has a few special factors. One of them is random events.\n\n"
    "During this time a special event will take place such as. \n\n"
    "earning money or losing lemons.\n\n"
    "Another important thing is weather. This will affect your sales.\n\n"
    "A good thing to know is that you can close the stand once per game if\n\n"
    "the weather is really crappy for selling lemonade\n\n"
    "To make a glass of lemonade, you will need to use 1/20 bag of sugar.\n\n"
    "1/2 lemon and 1/4 cup of water\n\n\n"
    "This game contains relationships with other members of your family\n\n"
    "Each family starts with a reputation with you of 5 and drops down by 1\n\n"
    "Each day if you neglect them. If you do what that family member wants you \n\n"
    "to do, you relationship increases and if it gets really high, they may help you\n\n"
    "If a relationship with one of your parents gets too low, they will close your\n\n"
    "Stand and you lose the game\n\n\n\n";

struct RulesCase {
    const char* what;
    std::vector<std::string> typed;
    bool rulesShown;
    std::string nameRow;  // row 0 once the name is read
    int reads;            // lines the player had to type
};

void PrintTo(const RulesCase& c, std::ostream* out) { *out << c.what; }

class SetupRulesAndName : public testing::TestWithParam<RulesCase> {};

TEST_P(SetupRulesAndName, RulesOnAYesWordThenTheNameAtTheTop) {
    const RulesCase& c = GetParam();
    Bench bench(c.typed);
    bench.terminalRows = 0;  // written to a pipe: the rules are one page
    Recorder recorder(bench);
    GameState game;
    int status = bench.run([&] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        askRules(game);
        askName(game);
    });
    EXPECT_EQ(status, -1);
    EXPECT_EQ(game.name, "Bob");
    EXPECT_EQ(bench.count(BenchEvent::Read), c.reads);
    EXPECT_EQ(bench.count(BenchEvent::Clear), 1);
    EXPECT_EQ(bench.output.find(rulesText) != std::string::npos, c.rulesShown);

    if (c.rulesShown) {
        // The rules scroll the question away; the pause waits under the last line, and only
        // then is the screen cleared.
        ASSERT_EQ(recorder.pauses.size(), 1u);
        EXPECT_LT(firstEvent(bench, BenchEvent::Pause), firstEvent(bench, BenchEvent::Clear));
        const std::string seventhLine = "During this time a special event will take place such as. ";
        expectFacts(recorder.pauses[0], {{0, 0, seventhLine, fBRIGHT_WHITE},
                                         {0, 25, "Stand and you lose the game", fBRIGHT_WHITE},
                                         {0, 26, emptyRow, -1},
                                         {0, 28, emptyRow, -1},
                                         {0, 29, "Press any key to continue . . .", -1}});
    } else {
        EXPECT_EQ(bench.count(BenchEvent::Pause), 0);
        ASSERT_EQ(recorder.clears.size(), 1u);
        expectFacts(recorder.clears[0], {{0, 0, "Would you like to hear the rules? ", fBRIGHT_WHITE},
                                         {34, 0, c.typed[0], fBRIGHT_TEAL},
                                         {0, 1, emptyRow, -1}});
    }

    std::string nameRow = c.nameRow + std::string(80 - c.nameRow.size(), ' ');
    EXPECT_EQ(bench.row(0), nameRow);
    EXPECT_TRUE(bench.allFg(0, 0, 21, fBRIGHT_WHITE));
    if (c.nameRow.size() > 21) {
        EXPECT_TRUE(bench.allFg(21, 0, 3, fBRIGHT_TEAL));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Setup, SetupRulesAndName,
    testing::Values(RulesCase{"Yes", {"Yes", "Bob"}, true, "Please enter a name: Bob", 2},
                    RulesCase{"ye", {"ye", "Bob"}, true, "Please enter a name: Bob", 2},
                    RulesCase{"Ya", {"Ya", "Bob"}, true, "Please enter a name: Bob", 2},
                    RulesCase{"no", {"no", "Bob"}, false, "Please enter a name: Bob", 2},
                    RulesCase{"YES", {"YES", "Bob"}, false, "Please enter a name: Bob", 2},
                    // The second word is the name at once: nothing more is typed, so nothing
                    // stands after the name prompt.
                    RulesCase{"yes and a name on one line", {"yes Bob"}, true, "Please enter a name: ", 1}),
    [](const testing::TestParamInfo<RulesCase>& param) { return caseName(param.param.what); });

struct RulesPage {
    std::vector<ScreenFact> facts;  // at the pause that ends the page
    int pauseRow;
};

// On a terminal the rules go a page at a time: a line that would take the cursor below the
// last row begins the next page at the top, after a pause and a clear.
TEST(Setup, RulesGoAPageAtATimeOnATerminal) {
    const std::string question = "Would you like to hear the rules? ";
    const struct {
        int rows;
        std::vector<RulesPage> pages;
    } table[] = {
        {30,
         {{{{0, 0, question + "yes", -1},
            {0, 1, "Well then here we go:", fBRIGHT_WHITE},
            {0, 25, "1/2 lemon and 1/4 cup of water", fBRIGHT_WHITE},
            {0, 26, emptyRow, -1},
            {0, 27, emptyRow, -1},
            {0, 29, emptyRow, -1}},
           28},
          {{{0, 0, "This game contains relationships with other members of your family", fBRIGHT_WHITE},
            {0, 10, "Stand and you lose the game", fBRIGHT_WHITE},
            {0, 15, emptyRow, -1}},
           14}}},
        {27,
         {{{{0, 0, question + "yes", -1},
            {0, 23, "To make a glass of lemonade, you will need to use 1/20 bag of sugar.", fBRIGHT_WHITE},
            {0, 26, emptyRow, -1}},
           25},
          {{{0, 0, "1/2 lemon and 1/4 cup of water", fBRIGHT_WHITE},
            {0, 3, "This game contains relationships with other members of your family", fBRIGHT_WHITE},
            {0, 13, "Stand and you lose the game", fBRIGHT_WHITE}},
           17}}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.rows);
        Bench bench({"yes", "Bob"});
        bench.terminalRows = row.rows;
        Recorder recorder(bench);
        GameState game;
        bench.run([&] {
            initScreen(fBRIGHT_WHITE, bBLACK);
            askRules(game);
            askName(game);
        });
        EXPECT_EQ(game.name, "Bob");
        ASSERT_EQ(recorder.pauses.size(), row.pages.size());
        // A clear after each page, the last one's before the name.
        EXPECT_EQ(bench.count(BenchEvent::Clear), static_cast<int>(row.pages.size()));
        for (std::size_t page = 0; page < row.pages.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            const Snapshot& shot = recorder.pauses[page];
            expectFacts(shot, row.pages[page].facts);
            expectFacts(shot, {{0, row.pages[page].pauseRow, "Press any key to continue . . .", -1}});
            EXPECT_EQ(shot.cursorY, row.pages[page].pauseRow);
        }
        EXPECT_EQ(bench.text(0, 0, 24), "Please enter a name: Bob");
    }
}

struct NameCase {
    const char* what;
    std::string typed;
    std::string kept;
};

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int k = 0; k < times; ++k) all += text;
    return all;
}

// The name keeps its first 26 columns so it fits the purchase panel: a wide character counts
// two, a combining mark none, and a character that would pass the last column is left out
// whole. Control characters would act on the terminal, and bytes that are not UTF-8 would show
// as the terminal pleases: each shows as '?'.
TEST(Setup, NameKeepsItsFirstTwentySixColumns) {
    const std::string a25(25, 'a');
    const std::string a26(26, 'a');
    const std::string eAcute = "\xC3\xA9";
    const std::string hiragana = "\xE3\x81\x82";
    const std::string lemon = "\xF0\x9F\x8D\x8B";
    const std::string combiningAcute = "\xCC\x81";
    const NameCase table[] = {
        {"26 letters are kept", a26, a26},
        {"27 letters lose the last", a26 + "b", a26},
        {"two-byte characters count one column", repeated(eAcute, 30), repeated(eAcute, 26)},
        {"wide characters count two columns", repeated(hiragana, 40), repeated(hiragana, 13)},
        {"emoji count two columns", repeated(lemon, 14), repeated(lemon, 13)},
        {"a wide character passing the last column is left out with what follows", a25 + hiragana + "b", a25},
        {"a combining mark takes no column", a26 + combiningAcute + "b", a26 + combiningAcute},
        {"fullwidth letters count two columns", "\xEF\xBC\xA1" + a25, "\xEF\xBC\xA1" + std::string(24, 'a')},
        {"stray continuation bytes show as one '?' each", std::string(30, '\x80'), std::string(26, '?')},
        {"a lead byte without its continuation shows as '?'", "a\xE2zz", "a?zz"},
        {"an overlong form shows as '?' per byte", "a\xC0\xAF" "b", "a??b"},
        {"a surrogate shows as '?' per byte", "\xED\xA0\x80" "b", "???b"},
        {"past U+10FFFF shows as '?' per byte", "\xF4\x90\x80\x80", "????"},
        {"control characters show as question marks", "A\x1b[2J\x07n\x7Fn\xC2\x9B\xC2\xA0", "A?[2J?n?n?\xC2\xA0"},
        // U+202A to U+202E and U+2066 to U+2069 turn the row right to left; their neighbours stay.
        {"bidirectional embeddings, overrides and isolates show as '?'",
         "\xE2\x80\xA9" "\xE2\x80\xAA" "\xE2\x80\xAE" "Ann" "\xE2\x80\xAF" "\xE2\x81\xA5" "\xE2\x81\xA6"
         "\xE2\x81\xA9" "\xE2\x81\xAA",
         "\xE2\x80\xA9" "??Ann" "\xE2\x80\xAF" "\xE2\x81\xA5" "??" "\xE2\x81\xAA"},
    };
    for (const NameCase& c : table) {
        SCOPED_TRACE(c.what);
        Bench bench(Piped{}, c.typed + "\n");  // as a pipe hands them over: no key is edited away
        GameState game;
        bench.run([&] { askName(game); });
        EXPECT_EQ(game.name, c.kept);
    }
}

// An answer too long for its field shows its tail there and nothing beyond, on a terminal
// wider than the game too: the screen at the difficulty question is the one a short answer
// leaves, but for the name's own row.
TEST(Setup, LongAnswersStayInTheirFields) {
    const std::string letters100 = repeated("ABCDEFGHIJ", 10);
    const std::string name119 = repeated("Lemonade_", 12) + "ains_XYZabc";
    const std::string name5000 = repeated("paste_", 833) + "XY";
    const struct {
        const char* what;
        std::vector<std::string> typed;
        std::vector<std::string> plain;
        int columns;
        std::string nameRow;  // the name's row, "" when it is the plain one's
    } table[] = {
        {"100 letters at the days", {"Bob", letters100, "5", "10", "Easy"}, {"Bob", "A", "5", "10", "Easy"}, 80, ""},
        {"100 letters at the days, 120 columns", {"Bob", letters100, "5", "10", "Easy"},
         {"Bob", "A", "5", "10", "Easy"}, 120, ""},
        {"a name of 119 characters", {name119, "5", "10", "Easy"}, {name119.substr(0, 26), "5", "10", "Easy"}, 80,
         "Please enter a name: " + name119.substr(name119.size() - 58) + " "},
        // An answer keeps its first 4096 bytes: the rest of the paste is dropped.
        {"a pasted name of 5000 characters, 120 columns", {name5000, "5", "10", "Easy"},
         {name5000.substr(0, 26), "5", "10", "Easy"}, 120, "Please enter a name: " + name5000.substr(4096 - 58, 58) + " "},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        std::vector<std::string> screens[2];
        int k = 0;
        for (const std::vector<std::string>* typed : {&row.typed, &row.plain}) {
            Bench bench(*typed);
            bench.resize(Bench::screenRows30, row.columns);
            GameState game;
            EXPECT_EQ(bench.run([&] {
                initScreen(fBRIGHT_WHITE, bBLACK);
                askName(game);
                setupGame(game);
            }), -1);
            EXPECT_EQ(game.maxDays, 5);
            screens[k++] = bench.events[bench.events.size() - 2].screen;  // at the difficulty, before the clear
        }
        if (!row.nameRow.empty()) {
            EXPECT_EQ(screens[0][0], row.nameRow + std::string(static_cast<std::size_t>(row.columns) - 80, ' '));
            screens[0][0] = screens[1][0];
        }
        EXPECT_EQ(screens[0], screens[1]);
    }
}

/*** Days, goal and the difficulty menu ***/

struct SetupCase {
    const char* what;
    bool replay;  // a replayed game starts on a cleared screen, the name already known
    std::vector<std::string> typed;
    int days;
    double goal;
    int snapshotRead;  // the screen at this read (0 first), or -1: as it stood before the last clear
    std::vector<ScreenFact> facts;
};

void PrintTo(const SetupCase& c, std::ostream* out) { *out << c.what; }

class SetupPrompts : public testing::TestWithParam<SetupCase> {};

TEST_P(SetupPrompts, PromptsUseTheirFixedCells) {
    const SetupCase& c = GetParam();
    Bench bench(c.typed);
    Recorder recorder(bench);
    GameState game;
    if (c.replay) {
        game.name = "Bob";
        game.answer = "yes";  // the play-again answer that started this game
    }
    int status = bench.run([&] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        if (!c.replay) askName(game);
        setupGame(game);
    });
    EXPECT_EQ(status, -1);
    EXPECT_EQ(game.name, "Bob");
    EXPECT_EQ(game.maxDays, c.days);
    EXPECT_EQ(game.incomeGoal, c.goal);
    EXPECT_EQ(bench.linesLeft(), 0u);
    // The setup ends on a cleared screen, ready for the first day.
    ASSERT_EQ(recorder.clears.size(), 1u);
    EXPECT_EQ(bench.events.back().kind, BenchEvent::Clear);
    EXPECT_EQ(bench.cursorX(), 0);
    EXPECT_EQ(bench.cursorY(), 0);

    if (c.snapshotRead < 0) {
        expectFacts(recorder.clears[0], c.facts);
    } else {
        ASSERT_GT(recorder.reads.size(), static_cast<std::size_t>(c.snapshotRead));
        const Snapshot& shot = recorder.reads[static_cast<std::size_t>(c.snapshotRead)];
        expectFacts(shot, c.facts);
        // The player types the next answer in the days field, right after its question.
        EXPECT_EQ(shot.cursorX, 51);
        EXPECT_EQ(shot.cursorY, c.replay ? 0 : 1);
    }
}

const std::string difficultyLine = "Please enter the name of a given difficulty Bob.";
const std::string daysRoom(29, ' ');  // the days field to the end of its row
const std::string goalRoom(40, ' ');

// The days and goal questions on their rows, what stands in the days field, the goal 12.5, an
// empty row and the difficulty menu: a set-up whose rejections left nothing behind.
std::vector<ScreenFact> questionsLeftClean(int daysRow, const std::string& daysShown) {
    return {{0, daysRow, daysQuestion + daysShown + std::string(daysRoom.size() - daysShown.size(), ' '), -1},
            {0, daysRow + 1, goalQuestion, fBRIGHT_WHITE},
            {39, daysRow + 1, "$12.5", fBRIGHT_TEAL},
            {44, daysRow + 1, std::string(36, ' '), -1},
            {0, daysRow + 2, emptyRow, -1},
            {0, daysRow + 3, difficultyLine, fBRIGHT_WHITE}};
}

INSTANTIATE_TEST_SUITE_P(
    Setup, SetupPrompts,
    testing::Values(
        SetupCase{"first game",
                  false,
                  {"Bob", "7", "12.5", "Easy"},
                  7,
                  12.5,
                  -1,
                  {{0, 0, "Please enter a name: ", fBRIGHT_WHITE},
                   {21, 0, "Bob", fBRIGHT_TEAL},
                   {0, 1, daysQuestion, fBRIGHT_WHITE},
                   {51, 1, "7", fBRIGHT_TEAL},
                   {0, 2, goalQuestion, fBRIGHT_WHITE},
                   {39, 2, "$12.5", fBRIGHT_TEAL},
                   {0, 3, emptyRow, -1},
                   {0, 4, difficultyLine, fBRIGHT_WHITE},
                   {0, 5, "Easy: starting cash 15$.", fBRIGHT_WHITE},
                   {0, 6, "Medium: starting cash 10$.", fBRIGHT_WHITE},
                   {0, 7, "Hard: starting cash 8$.", fBRIGHT_WHITE},
                   {0, 8, "Expert: starting cash 4$.", fBRIGHT_WHITE},
                   {0, 9, "None: enter random symbols for a random amount of money.", fBRIGHT_WHITE},
                   {0, 10, "Easy", fBRIGHT_TEAL},
                   {4, 10, std::string(76, ' '), -1},
                   {0, 11, emptyRow, -1}}},
        // An accepted goal after a rejected one: the error's row is blank again and the menu
        // stands where it would have without the rejection.
        SetupCase{"goal below one dollar is rejected",
                  false,
                  {"Bob", "7", "0.99", "12.5", "Easy"},
                  7,
                  12.5,
                  -1,
                  {{39, 2, "$", fBRIGHT_TEAL},
                   {40, 2, "12.5" + std::string(36, ' '), fBRIGHT_TEAL},
                   {0, 3, emptyRow, -1},
                   {0, 4, difficultyLine, fBRIGHT_WHITE}}},
        SetupCase{"word at the goal",
                  false,
                  {"Bob", "7", "abc", "12.5", "Easy"},
                  7,
                  12.5,
                  -1,
                  {{40, 2, "12.5" + std::string(36, ' '), fBRIGHT_TEAL},
                   {0, 3, emptyRow, -1},
                   {0, 4, difficultyLine, fBRIGHT_WHITE}}},
        // Typed ahead, the accepted goal is not echoed: the cursor stays in the field, and the
        // menu's line break takes it to the blanked row below.
        SetupCase{"goal rejected then accepted on the same line",
                  false,
                  {"Bob", "7", "0.5 20", "Easy"},
                  7,
                  20,
                  -1,
                  {{0, 2, goalQuestion, fBRIGHT_WHITE},
                   {39, 2, "$" + goalRoom, fBRIGHT_TEAL},
                   {0, 3, difficultyLine + std::string(80 - difficultyLine.size(), ' '), fBRIGHT_WHITE},
                   {0, 4, "Easy: starting cash 15$.", fBRIGHT_WHITE}}},
        SetupCase{"goal of exactly one dollar",
                  false,
                  {"Bob", "7", "1", "Easy"},
                  7,
                  1,
                  -1,
                  {{39, 2, "$1 ", -1}, {0, 3, emptyRow, -1}}},
        // The days prompt reads the second word of the name before anything more is typed:
        // the error right after the question is wiped whole with the field, the failure line
        // goes to (0, 2).
        SetupCase{"name of two words",
                  false,
                  {"Bob Smith", "3", "12.5", "Easy"},
                  3,
                  12.5,
                  1,
                  {{0, 0, "Please enter a name: Bob Smith", -1},
                   {0, 1, daysQuestion, fBRIGHT_WHITE},
                   {51, 1, daysRoom, fBRIGHT_TEAL},
                   {0, 2, failure + " ", -1},
                   {0, 2, failure, fBRIGHT_RED},
                   {0, 3, std::string(8, ' '), fBRIGHT_TEAL}}},
        // Days taken from the rest of a line leave the cursor where that line left it, with no
        // Enter of their own; the goal question still starts its row, right above its field.
        SetupCase{"days typed on the name's line",
                  false,
                  {"Bob 7", "12.5", "Easy"},
                  7,
                  12.5,
                  -1,
                  questionsLeftClean(1, "")},
        SetupCase{"days rejected then accepted on the same line",
                  false,
                  {"Bob", "0 7", "12.5", "Easy"},
                  7,
                  12.5,
                  -1,
                  questionsLeftClean(1, "")},
        // A word too long for the days row runs on into the next one, and the error and the
        // failure line follow it down: once the days are accepted, neither row keeps any of it.
        SetupCase{"word wrapping past the days row",
                  false,
                  {"Bob", std::string(81, 'w'), "3", "12.5", "Easy"},
                  3,
                  12.5,
                  -1,
                  questionsLeftClean(1, "3")},
        SetupCase{"replayed game, a word wrapping past the days row",
                  true,
                  {std::string(81, 'w'), "3", "12.5", "Easy"},
                  3,
                  12.5,
                  -1,
                  questionsLeftClean(0, "3")},
        // In a replayed game the questions start on row 0 and the fields and failure lines
        // follow them: a rejected answer is typed again right after its question.
        SetupCase{"replayed game, a word at the days",
                  true,
                  {"abc", "5", "20", "Easy"},
                  5,
                  20,
                  1,
                  {{0, 0, daysQuestion, fBRIGHT_WHITE},
                   {51, 0, daysRoom, fBRIGHT_TEAL},
                   {0, 1, failure + ".", -1},
                   {0, 1, failure, fBRIGHT_RED},
                   {0, 2, std::string(8, ' '), fBRIGHT_TEAL},
                   {0, 3, emptyRow, -1}}},
        SetupCase{"replayed game, goal rejected",
                  true,
                  {"4", "0.5", "20", "Easy"},
                  4,
                  20,
                  -1,
                  {{0, 0, daysQuestion, fBRIGHT_WHITE},
                   {51, 0, "4", fBRIGHT_TEAL},
                   {0, 1, goalQuestion, fBRIGHT_WHITE},
                   {39, 1, "$", fBRIGHT_TEAL},
                   {40, 1, "20" + std::string(38, ' '), fBRIGHT_TEAL},
                   {0, 2, emptyRow, -1},
                   {0, 3, difficultyLine, fBRIGHT_WHITE}}},
        SetupCase{"replayed game, a word at the goal",
                  true,
                  {"4", "abc", "20", "Easy"},
                  4,
                  20,
                  -1,
                  {{40, 1, "20" + std::string(38, ' '), fBRIGHT_TEAL},
                   {0, 2, emptyRow, -1},
                   {0, 3, difficultyLine, fBRIGHT_WHITE},
                   {0, 4, "Easy: starting cash 15$.", fBRIGHT_WHITE}}}),
    [](const testing::TestParamInfo<SetupCase>& param) { return caseName(param.param.what); });

/*** Starting cash ***/

constexpr unsigned seed = 2026;

struct Rolls {
    int cash;  // the random starting cash of the first game after srand(seed)
    int next;  // the draw after it
};

Rolls rollsAfterSeed() {
    seedRandom(seed);
    Rolls rolls{nextRandom() % 1000 + 400, 0};
    rolls.next = nextRandom();
    return rolls;
}

struct DifficultyCase {
    const char* word;
    int cents;  // -1: the random roll
};

TEST(Setup, DifficultyGivesItsCashAndAnyOtherWordTheRoll) {
    const Rolls rolls = rollsAfterSeed();
    ASSERT_NE(rolls.cash, 400);  // the roll must be told apart from the table's amounts
    ASSERT_NE(rolls.cash, 800);
    ASSERT_NE(rolls.cash, 1000);
    const DifficultyCase table[] = {
        {"Easy", 1500},  {"easy", 1500},  {"Medium", 1000}, {"medium", 1000}, {"Hard", 800},
        {"hard", 800},   {"Expert", 400}, {"expert", 400},  {"EXPERT", -1},   {"EASY", -1},
        {"Easy.", -1},   {"None", -1},    {"%$#", -1},
    };
    for (const DifficultyCase& c : table) {
        SCOPED_TRACE(c.word);
        Bench bench({"1", "5", c.word});
        GameState game;
        game.name = "Bob";
        seedRandom(seed);
        bench.run([&] { setupGame(game); });
        EXPECT_EQ(game.dif, c.word);
        EXPECT_EQ(game.totalCash, c.cents < 0 ? rolls.cash : c.cents);
        // The roll is made whatever the word, and only once.
        EXPECT_EQ(nextRandom(), rolls.next);
    }
}

/*** Name codes, first and replayed game ***/

struct NameCodeCase {
    const char* name;
    int cash;
    double stock;  // each of lemons, water and sugar
    int score;     // each of mom, dad and brother
};

// Two games in a row as the loop plays them: the per-game counters reset, the stock the first
// game left carried into the second.
TEST(Setup, NameCodesTakeEffectInEveryGame) {
    const NameCodeCase table[] = {
        {"Bob", 1500, 2.25, 5},         {"Zed", 100000000, 2.25, 5},  {"zed", 1500, 2.25, 5},
        {"PLAYHARD!", 1500, 10000, 5},  {"PLAYHARD", 1500, 2.25, 5},  {"KINFOLKER", 1500, 2.25, 1000000},
        {"kinfolker", 1500, 2.25, 5},
    };
    for (const NameCodeCase& c : table) {
        SCOPED_TRACE(c.name);
        Bench bench({c.name, "1", "5", "Easy", "1", "5", "Easy"});
        GameState game;
        game.numLemons = game.numWater = game.numSugar = 2.25;
        bench.run([&] {
            askName(game);
            for (int played = 0; played < 2; ++played) {
                SCOPED_TRACE(played == 0 ? "first game" : "replayed game");
                game.mom = game.dad = game.brother = 5;
                setupGame(game);
                EXPECT_EQ(game.totalCash, c.cash);
                EXPECT_EQ(game.numLemons, c.stock);
                EXPECT_EQ(game.numWater, c.stock);
                EXPECT_EQ(game.numSugar, c.stock);
                EXPECT_EQ(game.mom, c.score);
                EXPECT_EQ(game.dad, c.score);
                EXPECT_EQ(game.brother, c.score);
                // The day left stock and spent the cash.
                game.numLemons = game.numWater = game.numSugar = 2.25;
                game.totalCash = 0;
                game.mom = game.dad = game.brother = -3;
            }
        });
        EXPECT_EQ(bench.linesLeft(), 0u);
    }
}

}  // namespace
