// The ledger: its fields as spreadsheets read them, its rows against what the screens showed
// on every kind of day, and its answers, which played back with the same seed give the same
// games and the same ledger.

#include "game/game.h"
#include "game/ledger.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

/*** Fields ***/

TEST(LedgerFields, TextIsGuardedAgainstFormulasAndQuotedWhereItMustBe) {
    struct Case {
        std::string text;
        std::string written;
    } cases[] = {
        {"Tester", "Tester"},
        {"", ""},
        {"Zoë", "Zoë"},
        {"Mom: Go to school.", "Mom: Go to school."},
        {"Smith, Jo", "\"Smith, Jo\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"no\nTester", "\"no\nTester\""},
        {"a\rb", "\"a\rb\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"=1+1", "'=1+1"},
        {"+5", "'+5"},
        {"-5", "'-5"},
        {"@SUM", "'@SUM"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"'quoted", "''quoted"},
        {"x=1", "x=1"},  // only the first character makes a formula
    };
    for (const Case& c : cases) EXPECT_EQ(ledgerText(c.text), c.written) << c.text;
}

TEST(LedgerFields, MoneyIsDollarsWithTwoDecimalsAndASignOnlyWhenNegative) {
    struct Case {
        std::int64_t cents;
        std::string written;
    } cases[] = {
        {0, "0.00"},
        {50, "0.50"},
        {394, "3.94"},
        {1500, "15.00"},
        {-50, "-0.50"},
        {-1205, "-12.05"},
        {12345678901234, "123456789012.34"},
        {std::numeric_limits<std::int64_t>::max(), "92233720368547758.07"},
        {std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08"},
    };
    for (const Case& c : cases) EXPECT_EQ(ledgerMoney(c.cents), c.written) << c.cents;
}

TEST(LedgerFields, GoalIsTheShortestDecimalThatReadsBackTheSame) {
    struct Case {
        double goal;
        std::string written;
    } cases[] = {
        {5, "5"},
        {12.5, "12.5"},
        {10.005, "10.005"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1234567.89, "1234567.89"},
        {999999999999999, "999999999999999"},
        {1e15, "1e+15"},
        {1.5e20, "1.5e+20"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ledgerGoal(c.goal), c.written);
        EXPECT_EQ(std::stod(ledgerGoal(c.goal)), c.goal) << c.written;
    }
}

TEST(LedgerFields, AnswersAreKeptAsShownWithBlanksWhereTheGameReadsBlanks) {
    struct Case {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"2.5", "2.5"},
        {"Zoë", "Zoë"},
        {"1\t2", "1 2"},
        {"yes\r", "yes "},
        {"a\x01" "b", "a?b"},
        {"\x1b[31m", "?[31m"},
        {"bad\xff", "bad?"},
        {"\xc2\x9b", "?"},  // a control of the C1 range
    };
    for (const Case& c : cases) EXPECT_EQ(ledgerAnswer(c.typed), c.kept);
}

TEST(LedgerFields, HeaderIsTheByteOrderMarkAndTheColumnsOnALine) {
    EXPECT_EQ(ledgerHeader,
              "\xEF\xBB\xBFrun,game,seed,name,difficulty,days,goal,day,weather,stand,chore,event,sugar_price,"
              "water_price,lemon_price,sugar_bought,water_bought,lemons_bought,glass_price,glasses_sold,income,"
              "start_cash,cash,answers\r\n");
}

/*** Rows of played games ***/

// Reads a ledger as a spreadsheet would: records of fields, quotes taken off, the guard kept.
std::vector<std::vector<std::string>> readCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        std::string& field = records.back().back();
        if (quoted) {
            if (c != '"') field += c;
            else if (at + 1 < text.size() && text[at + 1] == '"') field += text[++at];
            else quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            ++at;
            records.emplace_back(1);
        } else {
            field += c;
        }
    }
    if (records.back() == std::vector<std::string>(1)) records.pop_back();
    return records;
}

std::string collected;
void collect(const std::string& bytes) { collected += bytes; }

struct Played {
    std::string ledger;
    std::vector<std::map<std::string, std::string>> rows;  // by column name
    int status;
};

// Plays a whole run on the bench with the ledger kept, and reads the ledger back.
Played playWithLedger(std::uint32_t seed, const std::vector<std::string>& typed,
                      const std::function<void(const Bench&, const BenchEvent&, const GameState&)>& watch = {}) {
    Bench bench(typed);
    GameState game;
    game.seed = seed;
    collected.clear();
    startLedger(collect, 1, true);
    if (watch) bench.onEvent = [&](const Bench& b, const BenchEvent& event) { watch(b, event, game); };
    int status = bench.run([&] { runProgram(game, seed); });
    stopLedger();
    EXPECT_EQ(bench.linesLeft(), 0u);
    Played played{collected, {}, status};
    auto records = readCsv(collected.substr(3));  // after the byte-order mark
    for (std::size_t k = 1; k < records.size(); ++k) {
        EXPECT_EQ(records[k].size(), records[0].size()) << "row " << k;
        std::map<std::string, std::string> row;
        for (std::size_t column = 0; column < records[0].size() && column < records[k].size(); ++column) {
            row[records[0][column]] = records[k][column];
        }
        played.rows.push_back(row);
    }
    return played;
}

// Every answer of the rows, one line each, as they would be typed again.
std::vector<std::string> answersOf(const Played& played) {
    std::vector<std::string> lines;
    for (const auto& row : played.rows) {
        std::string answers = row.at("answers");
        if (answers.starts_with("'")) answers.erase(0, 1);
        std::size_t start = 0;
        for (std::size_t end; (end = answers.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(answers.substr(start, end - start));
        }
        if (!answers.empty()) lines.push_back(answers.substr(start));
    }
    return lines;
}

std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// What the screens showed of each day, in the order the days dawned.
struct DayShown {
    std::string weather;                 // the forecast's word
    std::vector<std::string> prices;     // sugar, water, lemons as the store shows them ("$1.94")
    std::string event;                   // the event screen's lines, joined by a blank
    std::string sales;                   // the count-up's last number
    std::string income;                  // the takings line's amount ("$1")
    std::string paperRoute;              // the paper route's pay, on a day worked ("$4.4")
    bool refused = false;                // a purchase was refused
};

// A run with every kind of day: a closed day, the paper route, the chores, a purchase refused
// and then made, play again, and a second game that a neglected mom ends on its sixth day.
const std::vector<std::string> everyKindOfDay = {
    "no", "Tester", "3", "25", "easy",
    "yes",                                      // day 1 closed
    "no", "5", "1000000", "2", "5 8", "25",     // day 1 again: the paper route, sugar refused first
    "no", "1", "0 0 0", "300",                  // day 2: Mom
    "no", "4", "1 4 6", "40",                   // day 3: promote the stand
    "yes",                                      // play again
    "8", "12.5", "Hard",
    "yes",                                      // day 1 closed
    "2", "0 0 0", "100",                        // Dad, day after day
    "2", "0 0 0", "100", "2", "0 0 0", "100", "2", "0 0 0", "100", "3", "0 0 0", "100",
    "2", "0 0 0", "100",                        // day 6: mom is below zero
};

TEST(LedgerRows, HoldWhatTheScreensShowedOnEveryKindOfDay) {
    std::vector<DayShown> shown;
    int lastDawn = 0;
    auto watchDays = [&](const Bench&, const BenchEvent& event, const GameState& game) {
        const std::vector<std::string>& screen = event.screen;
        if (game.dawns != lastDawn) {
            lastDawn = game.dawns;
            if (game.dawns > 0) shown.emplace_back();
        }
        if (game.dawns == 0) return;  // the title and the set-up
        DayShown& day = shown.back();
        static const std::regex amount(R"(\$(-?[0-9.]+))");
        for (std::size_t k = 0; k < screen.size(); ++k) {
            const std::string& line = screen[k];
            if (line.starts_with("Mr. weatherman declares")) day.weather = trimmed(line.substr(line.find(':') + 1));
            std::smatch found;
            if (k >= 14 && k <= 16 && line.find("GROCERY") == std::string::npos && std::regex_search(line, found, amount) &&
                screen[12].find("GROCERY STORE") != std::string::npos && day.prices.size() < 3 && k == 14 + day.prices.size()) {
                day.prices.push_back(found[1]);
            }
            if (line.starts_with("Total cash earned:") && std::regex_search(line, found, amount)) day.paperRoute = found[1];
            if (line.find("You can't afford") != std::string::npos) day.refused = true;
            if (line.starts_with("Sales for the day:") && event.kind == BenchEvent::Pause) day.sales = trimmed(line.substr(18));
            if (line.starts_with("Your total income for the day:") && std::regex_search(line, found, amount)) day.income = found[1];
        }
        if (screen[0].starts_with("EVENTS FOR THE DAY.") && event.kind == BenchEvent::Pause) {
            std::string told;
            for (std::size_t k = 3; k < screen.size(); ++k) {
                std::string line = trimmed(screen[k]);
                if (line.empty() || line.starts_with("RELATIONSHIP DISASTERS") || line.starts_with("=====")) continue;
                if (line.starts_with("Press any key")) break;
                told += (told.empty() ? "" : " ") + line;
            }
            day.event = told;
        }
    };
    Played played = playWithLedger(77, everyKindOfDay, watchDays);
    ASSERT_EQ(played.rows.size(), 11u);
    ASSERT_EQ(shown.size(), played.rows.size());

    const std::map<std::string, std::string> forecastWord = {
        {"BLIZZARDY", "blizzard"}, {"CLOUDY", "cloudy"}, {"RAINY", "rainy"}, {"SUNNY", "sunny"}, {"SCORCHING HOT", "hot"}};
    auto money = [](const std::string& text) { return std::stod(text); };
    struct Expected {
        const char* game;
        const char* day;
        const char* stand;
        const char* chore;
        const char* bought;  // sugar, water, lemons
        const char* price;
    } expected[] = {
        {"1", "1", "closed", "", "", ""},
        {"1", "1", "open", "Work", "2.00 8.00 5.00", "0.25"},
        {"1", "2", "open", "Mom: Go to school.", "0.00 0.00 0.00", "3.00"},
        {"1", "3", "open", "Promote your stand", "1.00 6.00 4.00", "0.40"},
        {"2", "1", "closed", "", "", ""},
        {"2", "1", "open", "Dad: mow the lawn.", "0.00 0.00 0.00", "1.00"},
        {"2", "2", "open", "Dad: mow the lawn.", "0.00 0.00 0.00", "1.00"},
        {"2", "3", "open", "Dad: mow the lawn.", "0.00 0.00 0.00", "1.00"},
        {"2", "4", "open", "Dad: mow the lawn.", "0.00 0.00 0.00", "1.00"},
        {"2", "5", "open", "Little brother: play games with him.", "0.00 0.00 0.00", "1.00"},
        {"2", "6", "open", "Dad: mow the lawn.", "0.00 0.00 0.00", "1.00"},
    };
    for (std::size_t k = 0; k < played.rows.size(); ++k) {
        SCOPED_TRACE("row " + std::to_string(k + 1));
        const auto& row = played.rows[k];
        const DayShown& day = shown[k];
        const Expected& want = expected[k];
        bool first = want.game == std::string("1");
        EXPECT_EQ(row.at("run"), "1");
        EXPECT_EQ(row.at("game"), want.game);
        EXPECT_EQ(row.at("seed"), "77");
        EXPECT_EQ(row.at("name"), "Tester");
        EXPECT_EQ(row.at("difficulty"), first ? "Easy" : "Hard");
        EXPECT_EQ(row.at("days"), first ? "3" : "8");
        EXPECT_EQ(row.at("goal"), first ? "25" : "12.5");
        EXPECT_EQ(row.at("day"), want.day);
        EXPECT_EQ(row.at("weather"), forecastWord.at(day.weather));
        EXPECT_EQ(row.at("stand"), want.stand);
        EXPECT_EQ(row.at("chore"), want.chore);
        if (want.stand == std::string("closed")) {
            for (const char* column : {"event", "sugar_price", "water_price", "lemon_price", "sugar_bought",
                                       "water_bought", "lemons_bought", "glass_price", "glasses_sold", "income"}) {
                EXPECT_EQ(row.at(column), "") << column;
            }
            EXPECT_EQ(row.at("cash"), row.at("start_cash"));
        } else {
            ASSERT_EQ(day.prices.size(), 3u);
            EXPECT_EQ(money(row.at("sugar_price")), money(day.prices[0]));
            EXPECT_EQ(money(row.at("water_price")), money(day.prices[1]));
            EXPECT_EQ(money(row.at("lemon_price")), money(day.prices[2]));
            EXPECT_EQ(row.at("sugar_bought") + " " + row.at("water_bought") + " " + row.at("lemons_bought"), want.bought);
            EXPECT_EQ(row.at("glass_price"), want.price);
            EXPECT_EQ(row.at("event"), day.event);
        }
        bool lastDay = k + 1 == played.rows.size();
        if (lastDay) {
            // Mom closes the stand after the events: no sales, and the event says so.
            EXPECT_TRUE(row.at("event").ends_with("You neglected your studies. Mom closes your stand for today forever. You lose"));
            EXPECT_EQ(row.at("glasses_sold"), "");
            EXPECT_EQ(row.at("income"), "");
        } else if (want.stand == std::string("open")) {
            EXPECT_EQ(row.at("glasses_sold"), day.sales);
            EXPECT_EQ(money(row.at("income")), money(day.income));
        }
        EXPECT_EQ(!day.paperRoute.empty(), want.chore == std::string("Work"));
        EXPECT_EQ(day.refused, k == 1);
        // Each day begins with what the day before ended with; a new game with its new cash.
        if (k > 0 && played.rows[k - 1].at("game") == row.at("game")) {
            EXPECT_EQ(row.at("start_cash"), played.rows[k - 1].at("cash"));
        }
    }
    EXPECT_EQ(played.rows[0].at("start_cash"), "15.00");
    EXPECT_EQ(played.rows[4].at("start_cash"), "8.00");
    // The first row holds the rules', the name's and the set-up's answers; the replayed game's
    // first row starts with the yes that began it.
    EXPECT_EQ(played.rows[0].at("answers"), "no\nTester\n3\n25\neasy\nyes");
    EXPECT_EQ(played.rows[1].at("answers"), "no\n5\n1000000\n2\n5 8\n25");
    EXPECT_EQ(played.rows[4].at("answers"), "yes\n8\n12.5\nHard\nyes");
}

/*** Answers played back ***/

TEST(LedgerAnswers, PlayedBackWithTheSameSeedPlayTheSameGames) {
    const std::vector<std::vector<std::string>> runs = {
        everyKindOfDay,
        {
            "no", "=HYPERLINK(\"x\")",
            "abc 9", "2.5",                      // a word throws its line away; 2 days, ".5" for the goal
            "7", "#$%!",                         // the goal; the None level
            "no", "-1 9", "4", "1 2 3 x", "0 0", "1000", "15",
            "no  5 0", "0 0 +10",                // several answers share a line
            "'quoted",                           // not yes: the run ends
        },
    };
    for (const auto& typed : runs) {
        Played first = playWithLedger(4242, typed);
        ASSERT_FALSE(first.rows.empty());
        Played again = playWithLedger(4242, answersOf(first));
        EXPECT_EQ(again.ledger, first.ledger);
    }
}

}  // namespace
