// The weather forecast that opens each day and the one closing of the stand per game: the
// screen, the answers that close or keep the stand open, the refusal once the closing is used,
// and the closed day played again under the same number.

#include "colors.h"
#include "day/day.h"
#include "game/game.h"
#include "game/random.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The prompt is 45 characters long with its trailing space, so a typed answer starts in column 45.
// Rows read back from the screen are trimmed, so a test that expects the prompt alone has to trim
// it too.
const std::string question = "Would you like to close the stand for today? ";
const std::string pauseLine = "Press any key to continue . . .";

std::string trimmed(std::string row) {
    // On a row of nothing but blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so
    // the whole row is erased and the result is an empty string.
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// The screen as it stood at the first event of a kind.
const BenchEvent* firstEvent(const Bench& bench, BenchEvent::Kind kind) {
    // The pointer refers into bench.events, so it holds only while that vector is left unchanged.
    // With no event of the kind the result is null, which callers rule out with ASSERT_NE before
    // reading the screen.
    for (const BenchEvent& event : bench.events) {
        if (event.kind == kind) return &event;
    }
    return nullptr;
}

// Keeps the order of the events but drops the other kinds, so one comparison proves both that a
// pause came before the clear and that no further pause or clear happened.
std::vector<BenchEvent::Kind> pausesAndClears(const Bench& bench) {
    std::vector<BenchEvent::Kind> kinds;
    for (const BenchEvent& event : bench.events) {
        if (event.kind == BenchEvent::Pause || event.kind == BenchEvent::Clear) kinds.push_back(event.kind);
    }
    return kinds;
}

/*** The forecast screen ***/

struct WeatherCase {
    int weather;
    const char* word;
};

// The table takes both ends of each range: 0 alone, 1 to 2, 3 to 4, 5 to 17 and 18 to 20. A
// boundary moved by one changes the word of at least one row.
TEST(Forecast, ShowsTheWordOfEachWeatherCategoryAndAsksInTeal) {
    const WeatherCase table[] = {
        {0, "BLIZZARDY"}, {1, "CLOUDY"}, {2, "CLOUDY"}, {3, "RAINY"}, {4, "RAINY"}, {5, "SUNNY"},
        {17, "SUNNY"}, {18, "SCORCHING HOT"}, {19, "SCORCHING HOT"}, {20, "SCORCHING HOT"},
    };
    for (const WeatherCase& c : table) {
        SCOPED_TRACE("weather " + std::to_string(c.weather));
        Bench bench({"no"});
        // The colour checks sit in a callback, which would pass silently if no clear ever
        // happened; this flag turns that into a failure.
        bool coloursChecked = false;
        bench.onEvent = [&](const Bench& screen, const BenchEvent& event) {
            // The colours have to be looked at on the clear event, while the text is still there:
            // once showForecast returns, the screen is blank.
            if (event.kind != BenchEvent::Clear) return;
            EXPECT_TRUE(screen.allFg(0, 0, 16, fBRIGHT_WHITE));
            EXPECT_TRUE(screen.allFg(0, 2, 20, fBRIGHT_WHITE));
            EXPECT_TRUE(screen.allFg(0, 4, 45, fBRIGHT_WHITE));
            EXPECT_TRUE(screen.allFg(45, 4, 2, fBRIGHT_TEAL));  // the typed answer
            coloursChecked = true;
        };
        GameState game;
        game.day = 4;
        game.weather = c.weather;
        // Starts as the opposite of the expected result, so the check below can't pass on the
        // initial value.
        bool closed = true;
        bench.run([&] {
            setForegroundColor(fBRIGHT_WHITE);
            closed = showForecast(game);
        });
        EXPECT_FALSE(closed);
        EXPECT_TRUE(coloursChecked);
        const BenchEvent* clear = firstEvent(bench, BenchEvent::Clear);
        ASSERT_NE(clear, nullptr);
        const std::vector<std::string> expected = {
            "WEATHER FORECAST",
            "================",
            std::string("Mr. weatherman declares that the weather today is: ") + c.word,
            "",
            question + "no",
            "",
        };
        for (int row = 0; row < static_cast<int>(expected.size()); ++row) {
            EXPECT_EQ(trimmed(clear->screen[row]), expected[row]) << "row " << row;
        }
        EXPECT_EQ(pausesAndClears(bench), std::vector<BenchEvent::Kind>{BenchEvent::Clear});
        EXPECT_EQ(game.day, 4);
        EXPECT_EQ(game.counter, 0);
        EXPECT_EQ(game.forecast, "no");
        // The two trimmed rows joined are empty only if both are blank, so the heading and the
        // question are both gone.
        EXPECT_EQ(trimmed(bench.row(0)) + trimmed(bench.row(4)), "");  // an empty screen is left behind
        EXPECT_EQ(bench.cursorX(), 0);
        EXPECT_EQ(bench.cursorY(), 0);
    }
}

/*** Closing the stand ***/

struct AnswerCase {
    const char* answer;
    bool closes;
};

// The match is on the whole word and on case: "YES" fails although "yes" closes, and "yeah" fails
// although it begins with the accepted "ye".
TEST(Forecast, OnlyAnExactYesWordClosesTheStand) {
    const AnswerCase table[] = {
        {"yes", true}, {"Yes", true}, {"Ya", true}, {"ya", true}, {"ye", true}, {"Ye", true},
        {"no", false}, {"YES", false}, {"y", false}, {"yes!", false}, {"yeah", false},
    };
    for (const AnswerCase& c : table) {
        SCOPED_TRACE(c.answer);
        Bench bench({c.answer});
        std::vector<std::string> atPause;
        bench.onEvent = [&](const Bench& screen, const BenchEvent& event) {
            if (event.kind == BenchEvent::Pause) {
                // "Okay, closing stand for today" is 29 characters long and ends without a line
                // break, so the cursor is still on row 5 when the pause begins.
                EXPECT_TRUE(screen.allFg(0, 5, 29, fBRIGHT_WHITE));
                EXPECT_EQ(screen.cursorY(), 5);  // the pause line follows on the same row
            }
        };
        GameState game;
        game.day = 3;
        game.maxDays = 5;
        game.weather = 9;
        bool closed = false;
        bench.run([&] {
            setForegroundColor(fBRIGHT_WHITE);
            closed = showForecast(game);
        });
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(game.forecast, c.answer);
        if (c.closes) {
            EXPECT_EQ(game.counter, 1);
            EXPECT_EQ(game.day, 2);  // raised again by the day loop: day 3 once more
            // The pause has to come before the clear, or the player would never get to read the
            // closing message.
            EXPECT_EQ(pausesAndClears(bench), (std::vector<BenchEvent::Kind>{BenchEvent::Pause, BenchEvent::Clear}));
            const BenchEvent* clear = firstEvent(bench, BenchEvent::Clear);
            ASSERT_NE(clear, nullptr);
            EXPECT_EQ(trimmed(clear->screen[4]), question + c.answer);
            EXPECT_EQ(trimmed(clear->screen[5]), "Okay, closing stand for today" + pauseLine);
        } else {
            EXPECT_EQ(game.counter, 0);
            EXPECT_EQ(game.day, 3);
            EXPECT_EQ(pausesAndClears(bench), std::vector<BenchEvent::Kind>{BenchEvent::Clear});
        }
    }
}

TEST(Forecast, OnceTheClosingIsUsedTheQuestionIsRefusedWithoutReading) {
    // A "yes" is waiting on purpose: if the refusal read an answer after all, the line would be
    // used up and the counts of reads and lines left would show it.
    Bench bench({"yes"});
    GameState game;
    game.day = 2;
    game.counter = 1;
    game.weather = 0;
    // An answer left over from the closed day. The result must still be false, so the old word
    // can't close the stand a second time.
    game.forecast = "yes";
    bool closed = true;
    bench.run([&] {
        setForegroundColor(fBRIGHT_WHITE);
        closed = showForecast(game);
    });
    EXPECT_FALSE(closed);
    EXPECT_EQ(game.counter, 1);
    EXPECT_EQ(game.day, 2);
    EXPECT_EQ(bench.count(BenchEvent::Read), 0);
    EXPECT_EQ(bench.linesLeft(), 1u);
    EXPECT_EQ(pausesAndClears(bench), (std::vector<BenchEvent::Kind>{BenchEvent::Pause, BenchEvent::Clear}));
    const BenchEvent* clear = firstEvent(bench, BenchEvent::Clear);
    ASSERT_NE(clear, nullptr);
    const std::vector<std::string> expected = {
        "WEATHER FORECAST",
        "================",
        "Mr. weatherman declares that the weather today is: BLIZZARDY",
        "",
        trimmed(question),
        "",
        "You are unable to close the stand again",
        pauseLine,
    };
    // Unlike the closing message, the refusal ends its line: it stands on row 6 and the pause text
    // on row 7.
    for (int row = 0; row < static_cast<int>(expected.size()); ++row) {
        EXPECT_EQ(trimmed(clear->screen[row]), expected[row]) << "row " << row;
    }
}

TEST(Forecast, AWordAfterTheAnswerIsLeftForTheFamilyMenu) {
    // One typed line serves two prompts: showForecast takes "no", and the 3 still waiting in the
    // input becomes the choice in runRelationships. That is why a single read is expected.
    Bench bench({"no 3"});
    GameState game;
    bench.run([&] {
        setForegroundColor(fBRIGHT_WHITE);
        showForecast(game);
        runRelationships(game);
    });
    EXPECT_EQ(game.relationship, 3);
    EXPECT_EQ(bench.count(BenchEvent::Read), 1);
}

/*** The closed day, played again ***/

// Answers for one played day after the forecast: the family choice, the three purchases and
// the glass price.
const std::vector<std::string> restOfDay = {"1", "0", "0", "0", "300"};

// The parameter is a copy, so the rest of the day can be appended to it directly. One "yes" is
// enough for a closed day and its replay, since the replay's forecast asks without reading.
std::vector<std::string> typedDay(std::vector<std::string> forecastAnswers) {
    forecastAnswers.insert(forecastAnswers.end(), restOfDay.begin(), restOfDay.end());
    return forecastAnswers;
}

// How many times a screen showed text in the given row just before it was cleared.
int screensShowing(const Bench& bench, int row, const std::string& text) {
    int count = 0;
    for (const BenchEvent& event : bench.events) {
        // Comparing only the start of the row lets the caller leave out trailing blanks and
        // whatever follows the text.
        if (event.kind == BenchEvent::Clear && event.screen[row].starts_with(text)) ++count;
    }
    return count;
}

struct ClosingDayCase {
    const char* what;
    int dayBefore;  // the day counter before the day starts
    int maxDays;
    const char* dayHeader;
};

TEST(ClosingTheStand, PlaysTheSameDayAgainWithNewRolls) {
    const ClosingDayCase table[] = {
        {"day 1", 0, 3, "------------- DAY1 / 3--------------"},
        {"the last day", 2, 3, "------------- DAY3 / 3--------------"},
    };
    for (const ClosingDayCase& c : table) {
        SCOPED_TRACE(c.what);
        constexpr unsigned seed = 7;
        // Draws the expected numbers ahead of the run. A day takes two rolls, weather and then
        // event, so the closed day uses rolls[0] and rolls[1] and the replay rolls[2] and
        // rolls[3].
        seedRandom(seed);
        int rolls[4];
        for (int& roll : rolls) roll = nextRandom() % 21;

        Bench bench(typedDay({"yes"}));
        GameState game;
        game.name = "Ann";
        game.day = c.dayBefore;
        game.maxDays = c.maxDays;
        game.totalCash = 1000;
        bool goesOn = false;
        bench.run([&] {
            // Rewinds the generator to the same start; without this the game would go on from the
            // fifth number and the predicted rolls wouldn't match.
            seedRandom(seed);
            setForegroundColor(fBRIGHT_WHITE);
            // A single call covers the closed day and its replay. For the last day the counter
            // goes from 2 to 3, back to 2 on closing and up to 3 again, so the game doesn't end
            // early.
            goesOn = playDay(game);
        });
        EXPECT_TRUE(goesOn);
        EXPECT_EQ(game.day, c.dayBefore + 1);
        EXPECT_EQ(game.counter, 1);
        // The replayed day rolled its own weather and event after the closed day's.
        EXPECT_EQ(game.weather, rolls[2]);
        EXPECT_EQ(game.event, rolls[3]);
        const std::vector<int> sleeps = bench.sleeps();
        EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 800), 2);  // the NEXT DAY banner, twice
        EXPECT_EQ(screensShowing(bench, 0, "WEATHER FORECAST"), 2);
        EXPECT_EQ(screensShowing(bench, 6, "You are unable to close the stand again"), 1);
        EXPECT_EQ(screensShowing(bench, 0, "RELATIONSHIPS"), 1);
        EXPECT_EQ(game.mom, 10);  // one family choice: the closed day changed no score
        EXPECT_EQ(bench.linesLeft(), 0u);
        bool headerShown = false;
        for (const BenchEvent& event : bench.events) {
            // The header is looked for on screens that wait for input, in row 1, because the board
            // is cleared again before the day is over.
            if (event.kind == BenchEvent::Read && event.screen[1].starts_with(c.dayHeader)) headerShown = true;
        }
        EXPECT_TRUE(headerShown) << "the status board shows " << c.dayHeader;
    }
}

// A whole run: a one-day game closed once, then a replayed one-day game that may close again.
TEST(ClosingTheStand, ANewGameMayCloseAgain) {
    // The answers must match the prompts one for one, as the run is expected to use up every line.
    // The second game gets three opening answers instead of five: the leading "no" and the name
    // aren't typed again.
    std::vector<std::string> typed = {"no", "Ann", "1", "1", "easy"};
    for (const std::string& line : typedDay({"yes"})) typed.push_back(line);
    typed.push_back("yes");  // play again
    for (const char* line : {"1", "1", "easy"}) typed.push_back(line);
    for (const std::string& line : typedDay({"yes"})) typed.push_back(line);
    typed.push_back("no");

    Bench bench(typed);
    GameState game;
    // A value the program isn't expected to return, so the check for 0 also proves that runProgram
    // came back.
    int exitStatus = -2;
    int status = bench.run([&] { exitStatus = runProgram(game, 11); });
    EXPECT_EQ(status, -1);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_EQ(bench.linesLeft(), 0u);
    int closings = 0;
    int refusals = 0;
    for (const BenchEvent& event : bench.events) {
        if (event.kind != BenchEvent::Pause) continue;
        // The two messages are told apart by their rows as well as their words: the closing stands
        // on row 5, the refusal on row 6.
        closings += event.screen[5].starts_with("Okay, closing stand for today") ? 1 : 0;
        refusals += event.screen[6].starts_with("You are unable to close the stand again") ? 1 : 0;
    }
    // Each game closes once and is refused once on its replayed day, which makes two of each. Had
    // the counter carried over, the second game's "yes" would have been refused; it ends at 1
    // because it started again from zero.
    EXPECT_EQ(closings, 2);
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(game.counter, 1);
}

}  // namespace
