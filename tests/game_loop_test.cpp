// The whole program on the bench: start-up, the order of a day's phases and rolls, the games one
// after another, and the ways the program ends.

#include "colors.h"
#include "game/game.h"
#include "game/random.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <regex>

#include <string>
#include <vector>

namespace {

// Answers for one quiet day: stand open, school, nothing bought, the dearest glass.
const std::vector<std::string> quietDay = {"no", "1", "0 0 0", "300"};

std::vector<std::string> gameOf(int days, const std::string& difficulty = "easy") {
    std::vector<std::string> typed = {std::to_string(days), "5", difficulty};
    for (int day = 0; day < days; ++day) typed.insert(typed.end(), quietDay.begin(), quietDay.end());
    return typed;
}

std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

int nextDayBanners(const Bench& bench) {
    int count = 0;
    for (const BenchEvent& event : bench.events) {
        if (event.kind == BenchEvent::Sleep && event.milliseconds == 800 &&
            event.screen[0].rfind(" _   _ ________", 0) == 0) {
            ++count;
        }
    }
    return count;
}

TEST(GameLoop, PlaysTheDaysAskedForThenThanksThePlayer) {
    for (int days : {1, 3}) {
        Bench bench(concat({{"no", "Ann"}, gameOf(days), {"no"}}));
        GameState game;
        int result = -1;
        int status = bench.run([&] { result = runProgram(game, 7); });
        EXPECT_EQ(status, -1);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(game.day, days);
        EXPECT_EQ(nextDayBanners(bench), days);
        EXPECT_EQ(bench.linesLeft(), 0u);
        EXPECT_TRUE(bench.contains("Thanks for playing!"));
        EXPECT_EQ(bench.fg(0, bench.cursorY() - 1), fBRIGHT_WHITE);
    }
}

// The replay goes back to the game start: no title, rules or name again, day 1 again, the
// counters reset.
TEST(GameLoop, ReplayStartsANewGameWithoutTheTitleOrTheQuestions) {
    Bench bench(concat({{"no", "Ann"}, gameOf(3), {"yes"}, gameOf(1), {"no"}}));
    GameState game;
    bench.run([&] { runProgram(game, 11); });
    EXPECT_EQ(game.day, 1);
    EXPECT_EQ(game.maxDays, 1);
    EXPECT_EQ(nextDayBanners(bench), 4);
    // Five title frames, four NEXT DAY banners, and the sales count-ups of 0 glasses.
    int titleFrames = 0;
    for (const BenchEvent& event : bench.events) {
        if (event.kind == BenchEvent::Sleep && event.screen[0].find("________ _      _____") != std::string::npos) {
            ++titleFrames;
        }
    }
    EXPECT_EQ(titleFrames, 3);  // the three WELCOME frames, once per run
    EXPECT_EQ(bench.output.find("Would you like to hear the rules?"),
              bench.output.rfind("Would you like to hear the rules?"));
    EXPECT_EQ(bench.output.find("Please enter a name:"), bench.output.rfind("Please enter a name:"));
    EXPECT_EQ(game.mom, 10);  // one chore for mom since the scores were reset to 5
    EXPECT_EQ(game.dad, 4);
    EXPECT_EQ(game.counter, 0);
    EXPECT_TRUE(bench.contains("Thanks for playing!"));
}

// On every day the weather is rolled before the event, and both before any roll of a phase.
TEST(GameLoop, RollsCashThenWeatherThenEvent) {
    const unsigned seed = 1234;
    seedRandom(seed);
    int cashRoll = nextRandom();
    int weatherRoll = nextRandom();
    int eventRoll = nextRandom();
    Bench bench(concat({{"no", "Ann"}, gameOf(1, "random"), {"no"}}));
    GameState game;
    bench.run([&] { runProgram(game, seed); });
    EXPECT_EQ(game.weather, weatherRoll % 21);
    EXPECT_EQ(game.event, eventRoll % 21);
    (void)cashRoll;
}

// Output leaves the program in one write per blocking point: a read, a pause, a sleep, the end.
TEST(GameLoop, WritesAtMostOncePerBlockingPoint) {
    Bench bench(concat({{"no", "Ann"}, gameOf(2), {"no"}}));
    GameState game;
    bench.run([&] { runProgram(game, 5); });
    int blockingPoints = bench.count(BenchEvent::Read) + bench.count(BenchEvent::Sleep) +
                         bench.count(BenchEvent::Pause) + 1;
    EXPECT_GT(bench.frames, 10);
    EXPECT_LE(bench.frames, blockingPoints);
}

// Free groceries buy the most an int can hold of each good, so the stock makes the largest int
// of glasses. The pinned seed brings a sunny, quiet day whose draw sells 59 percent of them at
// 299 cents: the cash ends far past the largest int, and meets a goal of that size to the cent.
TEST(GameLoop, AGameEndingPastTheLargestIntShowsTheExactAmounts) {
    Bench bench({"no", "FREESHELF", "1", "3788375914.49", "Easy", "no", "1",
                 "2147483647 2147483647 2147483647", "299", "no"});
    GameState game;
    int status = bench.run([&] { runProgram(game, 7); });
    EXPECT_EQ(status, -1);
    EXPECT_EQ(game.weather, 12);
    EXPECT_EQ(game.event, 17);
    EXPECT_EQ(game.numSales, 1267015351);                  // 59 percent of the largest int
    EXPECT_EQ(game.totalCash, 1500 + 299LL * 1267015351);  // 378837591449 cents

    const BenchEvent* takings = nullptr;
    for (const BenchEvent& event : bench.events) {
        if (event.kind == BenchEvent::Pause && event.screen[14].rfind("Your total income", 0) == 0) takings = &event;
    }
    ASSERT_NE(takings, nullptr);
    EXPECT_EQ(takings->screen[12].substr(0, 41), "Sales for the day:            1267015351 ");
    EXPECT_EQ(takings->screen[14].substr(0, 46), "Your total income for the day: $3788375899.49 ");

    EXPECT_EQ(bench.row(7).substr(0, 27), "Congratulations FREESHELF! ");
    EXPECT_EQ(bench.row(8).substr(0, 66), "Your goal was $3788375914.49 and you made $3788375914.49          ");

    // The title, the NEXT DAY banner and a count-up of 61 numbers.
    long long slept = 0;
    for (int ms : bench.sleeps()) slept += ms;
    EXPECT_EQ(slept, 4000 + 800 + 61 * 500);
}

// Days of the largest purchases under the free name take the cash past ten billion dollars and
// the stock far past it: every figure of the board stays in its room, a blank before the
// market news, at every question of every day.
TEST(GameLoop, FiguresPastTenBillionStayInTheirRoom) {
    constexpr int days = 8;
    std::vector<std::string> typed = {"no", "FREESHELF", std::to_string(days), "100000000000000", "Easy"};
    for (int day = 0; day < days; ++day) {
        typed.insert(typed.end(), {"no", std::to_string(day % 3 + 1), "2147483647 2147483647 2147483647", "300"});
    }
    typed.push_back("no");
    Bench bench(typed);
    const std::regex figure(R"((\$?-?[0-9]+\.[0-9]{2}[KMBT]?) *)");
    int boards = 0;
    int shortened = 0;  // figures in billions
    bench.onEvent = [&](const Bench& screen, const BenchEvent& event) {
        if (event.kind != BenchEvent::Read || screen.text(8, 6, 11) != "Total Cash:") return;
        ++boards;
        for (int row = 3; row <= 6; ++row) {
            SCOPED_TRACE(screen.row(row));
            std::smatch shown;
            std::string room = screen.text(32, row, 14);
            EXPECT_TRUE(std::regex_match(room, shown, figure));
            if (shown.size() > 1 && shown[1].str().back() == 'B') ++shortened;
        }
    };
    GameState game;
    EXPECT_EQ(bench.run([&] { runProgram(game, 7); }), -1);
    EXPECT_GT(game.totalCash, 1000000000000LL);
    EXPECT_EQ(boards, 2 * days);  // the purchases (one line) and the price, each day
    EXPECT_GT(shortened, 0);
}

// Input that ends for good ends the program in good order, whatever prompt is waiting.
TEST(GameLoop, EndOfInputEndsWithStatusZeroAtEveryPrompt) {
    std::vector<std::string> full = concat({{"no", "Ann"}, gameOf(1), {"no"}});
    for (std::size_t typed = 0; typed < full.size(); ++typed) {
        Bench bench(std::vector<std::string>(full.begin(), full.begin() + static_cast<long>(typed)));
        GameState game;
        int status = bench.run([&] { runProgram(game, 3); });
        EXPECT_TRUE(status == 0 || status == -1) << "after " << typed << " lines";
    }
}

}  // namespace
