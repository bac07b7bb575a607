// The transcript told to a player who cannot see the screen: what each wait of a seeded game
// tells, a question asked again after a wrong answer, answers typed ahead, and what no line may
// ever hold, whatever is written to the cells.

#include "support/bench.h"

#include "colors.h"
#include "game/game.h"
#include "terminal/transcript/transcript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr TranscriptEntry::Wait question = TranscriptEntry::Question;
constexpr TranscriptEntry::Wait pause = TranscriptEntry::Pause;
constexpr TranscriptEntry::Wait end = TranscriptEntry::End;

// The whole run, ended as main() ends it, so the end of the game is a wait too.
std::vector<TranscriptEntry> transcriptOf(std::vector<std::string> typed, std::uint32_t seed) {
    Bench bench(std::move(typed));
    GameState game;
    bench.run([&] { endProgram(runProgram(game, seed)); });
    return bench.transcript;
}

// Seed 41: a sunny day with a lemon warning and a five-dollar bill, won.
const std::vector<std::string> oneDay = {"no", "Ann", "1", "5", "easy", "no", "1", "2", "10", "8", "25", "no"};

TEST(Transcript, EveryWaitOfOneDayTellsWhatIsNewAndAsksLast) {
    const struct {
        TranscriptEntry::Wait wait;
        Lines lines;
        const char* question;
    } expected[] = {
        {question, {"WELCOME", "TO", "THE", "SWEETSIP", "CORNER", "Would you like to hear the rules?"},
         "Would you like to hear the rules?"},
        {question, {"Please enter a name:"}, "Please enter a name:"},
        {question, {"How many days would you like to run the stand for?"},
         "How many days would you like to run the stand for?"},
        {question, {"How much money would you like to make? $"}, "How much money would you like to make? $"},
        {question,
         {"Please enter the name of a given difficulty Ann.", "Easy: starting cash 15$.", "Medium: starting cash 10$.",
          "Hard: starting cash 8$.", "Expert: starting cash 4$.", "None: enter random symbols for a random amount of money."},
         "Please enter the name of a given difficulty Ann. Easy: starting cash 15$. Medium: starting cash 10$. "
         "Hard: starting cash 8$. Expert: starting cash 4$. None: enter random symbols for a random amount of money."},
        {question,
         {"NEXT DAY", "WEATHER FORECAST", "Mr. weatherman declares that the weather today is: SUNNY",
          "Would you like to close the stand for today?"},
         "Would you like to close the stand for today?"},
        {question,
         {"RELATIONSHIPS", "Please enter the number with one of the options to improve relationships:",
          "1. Mom = 5: Go to school.", "2. Dad = 5: mow the lawn.", "3. Little brother = 5: play games with him.",
          "4. Promote your stand", "5. Work"},
         "Please enter the number with one of the options to improve relationships: 1. Mom = 5: Go to school. "
         "2. Dad = 5: mow the lawn. 3. Little brother = 5: play games with him. 4. Promote your stand 5. Work"},
        {pause, {"You go to school and work hard.", "Press any key to continue . . ."}, "Press any key to continue . . ."},
        // The day counter, "DAY1 / 1" on the screen, in words.
        {question,
         {"The weather today is: sunny", "Day 1 of 1", "Ann's inventory:", "Number of Lemons: 0.00", "Cups of Water: 0.00",
          "Bags of Sugar: 0.00", "Total Cash: $15.00", "Max # Glasses You Can Sell: 0", "GROCERY STORE",
          "Sugar : $1.51", "Water : $0.29", "Lemons : $0.87", "Global market warnings", "Vatican city declare",
          "Lemons a holy object", "Lemons very expensive", "How many bags of sugar would you like Ann"},
         "How many bags of sugar would you like Ann"},
        // The board is written again in place: only what changed, with its label.
        {question, {"Bags of Sugar: 2.00", "Total Cash: $11.98", "How many lemons would you like Ann"},
         "How many lemons would you like Ann"},
        {question, {"Number of Lemons: 10.00", "Total Cash: $3.28", "How many cups of water would you like Ann"},
         "How many cups of water would you like Ann"},
        {question,
         {"Cups of Water: 8.00", "Total Cash: $0.96", "Max # Glasses You Can Sell: 20",
          "please enter the price of each glass in cents"},
         "please enter the price of each glass in cents"},
        {pause,
         {"EVENTS FOR THE DAY.", "You find a five dollar bill on the ground.", "You add it to your wallet.",
          "RELATIONSHIP DISASTERS", "Press any key to continue . . ."},
         "Press any key to continue . . ."},
        // The count-up is told in its last figure only.
        {pause,
         {"OPEN", "SWEETSIPCORNER", "25 cents", "normal sales today.", "Sales for the day: 20",
          "Your total income for the day: $5", "Press any key to continue . . ."},
         "Press any key to continue . . ."},
        {question,
         {"YOU WIN", "Congratulations Ann!", "Your goal was $5 and you made $10.96", "Ann, would you like to play again?"},
         "Congratulations Ann! Your goal was $5 and you made $10.96 Ann, would you like to play again?"},
        {end, {"Thanks for playing!"}, ""},
    };
    std::vector<TranscriptEntry> told = transcriptOf(oneDay, 41);
    ASSERT_EQ(told.size(), std::size(expected));
    for (std::size_t k = 0; k < told.size(); ++k) {
        SCOPED_TRACE("wait " + std::to_string(k));
        EXPECT_EQ(told[k].wait, expected[k].wait);
        EXPECT_EQ(told[k].lines, expected[k].lines);
        EXPECT_EQ(told[k].question, expected[k].question);
    }
}

// A question asked again after a wrong answer: what the rejection wrote, even where it reads as
// before, then the question again, though not one of its cells changed.
TEST(Transcript, AQuestionAskedAgainComesLastAfterItsError) {
    const struct {
        std::vector<std::string> typed;
        std::size_t wait;  // counted from 0
        Lines lines;
        const char* why;
    } table[] = {
        {{"no", "Ann", "abc", "1"}, 3,
         {"Please enter a Valid number.", "How many days would you like to run the stand for?"}, "a word at the days"},
        {{"no", "Ann", "1", "abc", "0", "5"}, 5,
         {"Please enter a Valid number.", "How much money would you like to make? $"},
         "a second wrong goal: the same error, told again"},
        {{"no", "Ann", "1", "5", "easy", "no", "1", "99", "2"}, 9,
         {"You can't afford", "99 bags of sugar.", "How many bags of sugar would you like Ann"}, "sugar not afforded"},
        {{"no", "Ann", "1", "5", "easy", "no", "1", "99", "99", "2"}, 10,
         {"You can't afford", "99 bags of sugar.", "How many bags of sugar would you like Ann"},
         "the same refusal again"},
        {{"no", "Ann", "1", "5", "easy", "no", "1", "2", "10", "8", "5", "25"}, 12,
         {"Please enter a reasonable price.", "please enter the price of each glass in cents"}, "a price too low"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.why);
        std::vector<TranscriptEntry> told = transcriptOf(row.typed, 41);
        ASSERT_GT(told.size(), row.wait);
        EXPECT_EQ(told[row.wait].lines, row.lines);
    }
}

// Longer games, a closing of the stand and a replayed game among them: no line draws (no run of
// three of - _ | / \), none is blank or padded, none is told twice in an entry, and each entry
// ends with what it waits at.
TEST(Transcript, NoLineDrawsOrRepeatsAndEachEntryEndsWithItsWait) {
    const std::vector<std::string> typed = {"yes", "", "Ann", "3", "50", "easy", "yes", "5", "1", "4", "2", "x",
                                            "300", "2", "0", "0", "0", "10", "4", "0", "0", "0", "50", "yes", "1",
                                            "1", "Medium", "no", "3", "0", "0", "0", "20", "no"};
    const std::regex drawing(R"([-_|/\\]{3})");
    for (std::uint32_t seed : {3u, 8u, 13u, 38u}) {
        SCOPED_TRACE(seed);
        std::vector<TranscriptEntry> told = transcriptOf(typed, seed);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back().lines, Lines{"Thanks for playing!"});
        for (const TranscriptEntry& entry : told) {
            for (const std::string& line : entry.lines) {
                EXPECT_FALSE(std::regex_search(line, drawing)) << line;
                EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << '"' << line << '"';
                EXPECT_EQ(std::count(entry.lines.begin(), entry.lines.end(), line), 1) << line;
            }
            if (entry.wait == pause) {
                EXPECT_EQ(entry.lines.back(), "Press any key to continue . . .");
            }
            if (entry.wait == question && !entry.lines.empty()) {
                EXPECT_TRUE(entry.question.ends_with(entry.lines.back())) << entry.question;
            }
        }
    }
}

// Answers typed ahead on one line are taken without a wait: each question is told with its
// answer, in the order they were answered, in the entry of the next wait. A wrong one is told
// too, then its error and the question, asked again.
TEST(Transcript, AnswersTypedAheadAreToldEachWithItsQuestion) {
    const struct {
        std::vector<std::string> typed;
        std::size_t wait;
        Lines lines;
        const char* why;
    } table[] = {
        {{"no", "Ann", "1", "5", "easy", "no", "1", "2 10 8", "25"}, 9,
         {"Bags of Sugar: 2.00", "Total Cash: $11.98", "How many lemons would you like Ann 10", "Number of Lemons: 10.00",
          "Total Cash: $3.28", "How many cups of water would you like Ann 8", "Cups of Water: 8.00", "Total Cash: $0.96",
          "Max # Glasses You Can Sell: 20", "please enter the price of each glass in cents"},
         "the three goods on the sugar's line"},
        {{"no", "Ann 1 5", "easy", "no"}, 2,
         {"How many days would you like to run the stand for? 1", "How much money would you like to make? $5",
          "Please enter the name of a given difficulty Ann.", "Easy: starting cash 15$.", "Medium: starting cash 10$.",
          "Hard: starting cash 8$.", "Expert: starting cash 4$.",
          "None: enter random symbols for a random amount of money."},
         "the days and the goal on the name's line, the difficulty asked"},
        {{"no", "Ann", "1", "5", "easy", "no", "1", "2 x 10", "10"}, 9,
         {"Bags of Sugar: 2.00", "Total Cash: $11.98", "How many lemons would you like Ann x", "Please enter a Valid number.",
          "Please enter a Valid number", "How many lemons would you like Ann"},
         "a word where the lemons are wanted: the rest of the line goes"},
        {{"no", "Ann", "1 0 5", "easy"}, 3,
         {"How much money would you like to make? $0", "How much money would you like to make? $5",
          "Please enter the name of a given difficulty Ann.", "Easy: starting cash 15$.", "Medium: starting cash 10$.",
          "Hard: starting cash 8$.", "Expert: starting cash 4$.",
          "None: enter random symbols for a random amount of money."},
         "a goal refused and the next taken, both typed ahead"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.why);
        std::vector<TranscriptEntry> told = transcriptOf(row.typed, 41);
        ASSERT_GT(told.size(), row.wait);
        EXPECT_EQ(told[row.wait].lines, row.lines);
    }
}

// An answer as long as an answer may be (4,096 characters) reaches the game in two pieces: the
// second is no new wait, and none of it is told.
TEST(Transcript, AnAnswerHandedOverInPiecesIsOneAnswer) {
    std::vector<TranscriptEntry> told = transcriptOf({"no", "Ann", std::string(4096, '7') + "x", "1", "5"}, 41);
    ASSERT_GT(told.size(), 3u);
    EXPECT_EQ(told[3].lines, (Lines{"Please enter a Valid number.", "How many days would you like to run the stand for?"}));
    for (const TranscriptEntry& entry : told) {
        EXPECT_FALSE(entry.lines.empty());
        for (const std::string& line : entry.lines) EXPECT_EQ(line.find("777"), std::string::npos) << line;
    }
}

std::vector<std::string> answered;
void hearAnswer(const std::string& answer) { answered.push_back(answer); }

// Each answer is handed on for the page's log as the game shows typed text: a right-to-left
// override would turn the log's line around, and a byte that is no UTF-8 would show as the
// browser pleases.
TEST(Transcript, AnswersAreHandedOnAsTheGameShowsThem) {
    answered.clear();
    setAnswerListener(hearAnswer);
    transcriptOf({"no", "\u202eAnn\xff", "1"}, 41);
    setAnswerListener(nullptr);
    EXPECT_EQ(answered, (Lines{"no", "?Ann?", "1"}));
}

// A figure of the board long enough to leave one or two blank cells before the market news
// beside it (free groceries bring the news to rows 3 to 5) is told without the news.
TEST(Transcript, ALongFigureIsToldApartFromTheNewsBesideIt) {
    const std::vector<std::string> typed = {"no", "FREESHELF", "1", "5", "easy", "no", "1", "100000000", "1000000000"};
    const struct {
        std::size_t wait;
        const char* line;
    } table[] = {
        {9, "Bags of Sugar: 100000000.00"},       // two blank cells before "Cheap!."
        {10, "Number of Lemons: 1000000000.00"},  // one before "Vatican city is now"
    };
    std::vector<TranscriptEntry> told = transcriptOf(typed, 41);
    for (const auto& row : table) {
        SCOPED_TRACE(row.line);
        ASSERT_GT(told.size(), row.wait);
        EXPECT_NE(std::find(told[row.wait].lines.begin(), told[row.wait].lines.end(), row.line),
                  told[row.wait].lines.end());
    }
}

/*** The cells, written to directly ***/

std::vector<TranscriptEntry> heard;
void hear(const TranscriptEntry& entry) { heard.push_back(entry); }

// A transcript with nothing on its cells, told to `heard`.
class Cells : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        setTranscriptListener(hear);
        startTranscript();
    }
    void TearDown() override { setTranscriptListener(nullptr); }

    static void write(const std::string& text) { transcribeText(text.data(), text.size()); }
};

// Whatever moves the cursor, the cells never reach outside their rows: past the last row they
// scroll, and the text written there is told.
TEST_F(Cells, TextWrittenBelowTheLastRowScrollsItIntoView) {
    const struct {
        const char* why;
        std::function<void()> moves;
    } table[] = {
        {"a thousand line ends", [] { write(std::string(1000, '\n')); }},
        {"line ends after text far down", [] { for (int k = 0; k < 500; ++k) write("Row\n"); }},
        {"line ends from the last row", [] { transcribeMove(0, 399); write("\n\n\n"); }},
        {"a move far below the rows", [] { transcribeMove(0, 1 << 30); write("\n"); }},
        {"form feeds, vertical tabs and a move far right", [] {
             write("\f\v\f\n\n");
             transcribeMove(1 << 30, 5);
             write("\n");
         }},
        {"a cursor saved on the last row, put back after line ends", [] {
             transcribeMove(3, 399);
             transcribeSaveCursor();
             write(std::string(420, '\n'));
             transcribeRestoreCursor();
             write("\n");
         }},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.why);
        startTranscript();
        heard.clear();
        row.moves();
        transcribeWait(pause);
        write("How many?");
        transcribeWait(question);
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[1].lines, Lines{"How many?"});
    }
}

// A screen cleared while a banner is drawn: the banner goes on after it, still told as its words.
TEST_F(Cells, AClearWhileABannerIsDrawnKeepsTellingItsWords) {
    beginFigure("NEXT DAY");
    write("|\\ | |__\n");
    transcribeClear(true);
    write("| \\| |__\n");
    endFigure();
    write("Ready?");
    transcribeWait(question);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].lines, (Lines{"NEXT DAY", "Ready?"}));
}

}  // namespace
