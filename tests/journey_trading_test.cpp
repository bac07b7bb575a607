// The real program in a pseudo-terminal: two whole trading days, with purchases, a refused
// purchase and a rejected price, the second day's board carrying on from the first.

#include "day/day.h"
#include "support/journey.h"
#include "support/pty_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A board or store amount ("%4.2f" of dollars) read off the screen, in cents.
int centsAt(const PtySession& game, int x, int y) {
    std::string text = game.text(x, y, 12);
    return static_cast<int>(std::lround(std::stod(text) * 100));
}

std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%4.2f", value);
    return text;
}

struct Board {
    double lemons, water, sugar;
    int cash;
};

// The five value cells the purchases keep up to date.
void expectBoard(const PtySession& game, const Board& board) {
    std::string lemons = twoDecimals(board.lemons), water = twoDecimals(board.water), sugar = twoDecimals(board.sugar);
    std::string cash = twoDecimals(board.cash / 100.0);
    std::string capacity = std::to_string(getMaxSales(board.lemons, board.water, board.sugar));
    EXPECT_EQ(game.text(32, 3, static_cast<int>(lemons.size()) + 1), lemons + " ");
    EXPECT_EQ(game.text(32, 4, static_cast<int>(water.size()) + 1), water + " ");
    EXPECT_EQ(game.text(32, 5, static_cast<int>(sugar.size()) + 1), sugar + " ");
    EXPECT_EQ(game.text(32, 6, static_cast<int>(cash.size()) + 2), "$" + cash + " ");
    EXPECT_EQ(game.text(32, 7, static_cast<int>(capacity.size()) + 1), capacity + " ");
}

struct Prices {
    int sugar, water, lemons;
};

Prices pricesInTheStore(const PtySession& game) {
    EXPECT_EQ(game.text(10, 14, 11), "Sugar :   $");
    EXPECT_EQ(game.text(10, 16, 12), "Lemons :   $");
    return {centsAt(game, 21, 14), centsAt(game, 21, 15), centsAt(game, 22, 16)};
}

// The morning: the stand stays open and the family gets its chore.
void morning(PtySession& game, const char* choice) {
    answer(game, "Would you like to close the stand for today?", "no\n");
    answer(game, "5. Work", choice);
    answer(game, "Press any key to continue", " ");
}

struct Takings {
    int glasses, cents;
};

// The events screen, then the stand: the glasses sold and the takings read off the screen.
Takings evening(PtySession& game, int eventRow, const std::string& event) {
    EXPECT_TRUE(game.waitFor("RELATIONSHIP DISASTERS"));
    EXPECT_EQ(game.row(0), padded("EVENTS FOR THE DAY."));
    EXPECT_EQ(game.row(eventRow), padded(event));
    answer(game, "Press any key to continue", " ");
    EXPECT_TRUE(game.waitFor("Your total income for the day:"));
    EXPECT_TRUE(game.waitFor("Press any key to continue"));
    EXPECT_EQ(game.text(5, 5, 14), "SWEETSIPCORNER");
    EXPECT_EQ(game.text(0, 6, 25), " |      300 cents     |  ");  // the sign's edge in its column
    Takings takings{std::stoi(game.text(30, 12, 10)), 0};
    std::string income = game.text(31, 14, 12);
    EXPECT_EQ(income[0], '$');
    takings.cents = static_cast<int>(std::lround(std::stod(income.substr(1)) * 100));
    EXPECT_EQ(takings.cents, 300 * takings.glasses);
    game.type(" ");
    return takings;
}

// The date pins the random seed: a quiet first day (the event roll is "nothing special") and
// a second day that brings two units of water.
TEST(JourneyTrading, TwoDaysOfTradingCarryStockAndCashOver) {
    PtySession game({"/usr/bin/faketime", "2026-01-01 00:00:00", SWEETSIP_BINARY}, {"TZ=UTC"});
    ASSERT_NO_FATAL_FAILURE(startGame(game, "Tess", "2", "1", "Easy"));

    // Day 1: $15 to start, nothing in stock.
    ASSERT_NO_FATAL_FAILURE(morning(game, "1\n"));
    ASSERT_TRUE(game.waitFor("sugar would you like"));
    EXPECT_EQ(game.text(0, 1, 24), "------------- DAY1 / 2--");
    Board board{0, 0, 0, 1500};
    expectBoard(game, board);
    Prices prices = pricesInTheStore(game);
    ASSERT_GT(prices.sugar, 15) << "100 bags must cost more than the cash";

    // A hundred bags are refused; one bag, two lemons and a cup of water are bought.
    game.type("100\n");
    ASSERT_TRUE(game.waitFor("You can't afford"));
    EXPECT_EQ(game.text(46, 19, 19), "100 bags of sugar. ");
    game.type("1\n");
    answer(game, "lemons would you like", "2\n");
    answer(game, "water would you like", "1\n");
    ASSERT_TRUE(game.waitFor("please enter the price"));
    board = {2, 1, 1, 1500 - prices.sugar - 2 * prices.lemons - prices.water};
    expectBoard(game, board);
    EXPECT_EQ(game.text(46, 18, 16), std::string(16, ' ')) << "the refusal is wiped";

    // A price of 5 cents is rejected in place, 300 accepted.
    game.type("5\n");
    ASSERT_TRUE(game.waitFor("Please enter a reasonable price."));
    EXPECT_EQ(game.text(46, 3, 28), std::string(28, ' '));
    game.type("300\n");
    Takings first = evening(game, 3, "Nothing special happens today.");
    ASSERT_LE(first.glasses, 4);
    ASSERT_GT(first.glasses, 0) << "the pinned date sells on the first day, so the stock left is fractional";

    // Day 2: the board shows what the first day left.
    ASSERT_NO_FATAL_FAILURE(morning(game, "3\n"));
    ASSERT_TRUE(game.waitFor("sugar would you like"));
    EXPECT_EQ(game.text(0, 1, 24), "------------- DAY2 / 2--");
    // Half a lemon, a quarter of a cup and a twentieth of a bag a glass, to the exact decimal.
    board = {(4.0 - first.glasses) / 2, (4.0 - first.glasses) / 4, (20.0 - first.glasses) / 20,
             board.cash + first.cents};
    expectBoard(game, board);
    prices = pricesInTheStore(game);

    // Three purchases and the price on one line: no wait until the day's events.
    game.type("1 1 1 300\n");
    Takings second = evening(game, 4, "You get 2 free water.");
    EXPECT_LE(second.glasses, getMaxSales(board.lemons + 1, board.water + 3, board.sugar + 1));
    int cashLeft = board.cash - prices.sugar - prices.lemons - prices.water + second.cents;

    // The game ends with the results: $1 is met.
    ASSERT_TRUE(game.waitFor("Tess, would you like to play again?"));
    EXPECT_EQ(game.row(7), padded("Congratulations Tess!"));
    char goalLine[80];
    std::snprintf(goalLine, sizeof goalLine, "Your goal was $1 and you made $%g", cashLeft / 100.0);
    EXPECT_EQ(game.row(8), padded(goalLine));
    game.type("no\n");
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(game.exitStatus(), 0);
}

// However the game ends in the middle of the day's screen, the screen stays whole and the
// shell's prompt starts at the start of the row below the lowest row the game drew on.
TEST(JourneyTrading, EndingMidScreenLeavesItWholeAndThePromptBelow) {
    const struct {
        const char* what;
        const char* before;  // typed at the sugar question before the ending key
        const char* shown;   // what the screen shows once it has been typed
        const char* key;
        int status;
    } table[] = {
        {"Ctrl-C in the purchase box", "12", "sugar would you like", "\x03", 128 + SIGINT},
        {"Ctrl-D at the glass price", "0 0 0\n", "please enter the price", "\x04", 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        PtySession game({SWEETSIP_BINARY});
        ASSERT_NO_FATAL_FAILURE(startGame(game, "Tess", "1", "1", "Easy"));
        ASSERT_NO_FATAL_FAILURE(morning(game, "1\n"));
        answer(game, "sugar would you like", row.before);
        ASSERT_TRUE(game.waitFor(row.shown));
        game.settle();
        std::vector<std::string> drawn = game.screenRows();
        int lowest = static_cast<int>(drawn.size()) - 1;
        while (lowest > 0 && drawn[static_cast<std::size_t>(lowest)] == padded("")) --lowest;
        ASSERT_LT(lowest, game.rows - 1);

        game.type(row.key);
        ASSERT_TRUE(game.waitForExit());
        EXPECT_EQ(game.exitStatus(), row.status);
        EXPECT_EQ(game.cursorX(), 0);
        EXPECT_EQ(game.cursorY(), lowest + 1);
        game.feed("root@host:~# ");  // the shell's prompt
        std::vector<std::string> after = game.screenRows();
        after[static_cast<std::size_t>(lowest + 1)] = padded("");
        EXPECT_EQ(after, drawn);
        EXPECT_EQ(game.row(lowest + 1), padded("root@host:~# "));
    }
}

}  // namespace
