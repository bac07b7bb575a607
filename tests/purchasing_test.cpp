// The three purchases in the store's panel, their in-place rewrites of the board, refusals,
// and the price of a glass in the wiped right-hand column.

#include "colors.h"
#include "day/day.h"
#include "game/game.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The day's main screen up to the purchases: board, store and market news, then the given
// phases with the typed lines.
struct MarketFixture {
    GameState game;
    Bench bench;
    int status = -1;

    explicit MarketFixture(std::vector<std::string> typed) : bench(std::move(typed)) {
        game.name = "Ada";
        game.day = 1;
        game.maxDays = 5;
        game.weather = 10;
        game.numLemons = 5;
        game.numWater = 5;
        game.numSugar = 2.5;
        game.totalCash = 10000;
        game.costSugar = 125;
        game.costWater = 30;
        game.costLemons = 45;
    }
    void drawMarket() {
        initScreen(fBRIGHT_WHITE, bBLACK);
        drawStatusBoard(game);
        drawGroceryStore(game);
        drawMarketWarnings(game);
    }
    void buy() {
        status = bench.run([&] {
            drawMarket();
            buyGroceries(game);
        });
    }
    void buyAndPrice() {
        status = bench.run([&] {
            drawMarket();
            buyGroceries(game);
            askGlassPrice(game);
        });
    }
    // Runs a check on the screen, colours included, as it stands when the n-th line is asked
    // for (0 is the first).
    void checkAtRead(int n, std::function<void(const Bench&)> check) {
        bench.onEvent = [n, check, seen = 0](const Bench& screen, const BenchEvent& event) mutable {
            if (event.kind == BenchEvent::Read && seen++ == n) check(screen);
        };
    }
    // The screen as it stood when the n-th line was asked for (0 is the first).
    const std::vector<std::string>& screenAtRead(int n) const {
        int seen = 0;
        for (const BenchEvent& event : bench.events) {
            if (event.kind == BenchEvent::Read && seen++ == n) return event.screen;
        }
        static const std::vector<std::string> none(30, std::string(80, '?'));
        return none;
    }
};

std::string cells(const std::vector<std::string>& screen, int x, int y, int length) {
    return screen[static_cast<std::size_t>(y)].substr(static_cast<std::size_t>(x), static_cast<std::size_t>(length));
}

const std::string amountRoom(15, ' ');  // the amount field, columns 17 to 31
const std::string panelInner = " |" + std::string(30, ' ') + "|";
const std::string panelBottom = " " + std::string(32, '-');
const std::string validNumber = "Please enter a Valid number.";

TEST(Purchases, BuyEachGoodAndRewriteTheBoardInPlace) {
    MarketFixture market({"10", "7", "3"});
    market.buy();
    EXPECT_EQ(market.status, -1);
    EXPECT_EQ(market.game.numSugar, 12.5);
    EXPECT_EQ(market.game.numLemons, 12.0);
    EXPECT_EQ(market.game.numWater, 8.0);
    EXPECT_EQ(market.game.totalCash, 10000 - 1250 - 315 - 90);
    EXPECT_EQ(market.game.buySugar, 10);
    EXPECT_EQ(market.game.buyLemons, 7);
    EXPECT_EQ(market.game.buyWater, 3);
    EXPECT_EQ(market.game.totalCost, 90);
    EXPECT_EQ(market.game.maxGlasses, 24);
    const struct {
        int x, y;
        const char* text;
    } board[] = {
        {32, 5, "12.50"}, {32, 3, "12.00"}, {32, 4, "8.00 "}, {32, 6, "$83.45"}, {32, 7, "24 "},
    };
    for (const auto& cell : board) {
        SCOPED_TRACE(cell.text);
        int length = static_cast<int>(std::string(cell.text).size());
        EXPECT_EQ(market.bench.text(cell.x, cell.y, length), cell.text);
        EXPECT_TRUE(market.bench.allFg(cell.x, cell.y, 2, fBRIGHT_GREEN));
    }
    // The purchases done, the panel is empty within its frame.
    for (int y = 18; y <= 22; ++y) EXPECT_EQ(market.bench.text(0, y, 34), panelInner + " ") << "row " << y;
    EXPECT_EQ(market.bench.text(0, 23, 33), panelBottom);
}

// Each purchase's labels stand alone: the shorter lemon label is followed by blanks.
TEST(Purchases, LabelsOfEachGoodOverwriteThePanel) {
    MarketFixture market({"1", "1", "1"});
    market.buy();
    const struct {
        int read;
        const char* row18;
        const char* row19;
    } table[] = {
        {0, "How many bags of", "sugar would you like "},
        {1, "How many        ", "lemons would you like "},
        {2, "How many cups of", "water would you like  "},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.read);
        const std::vector<std::string>& screen = market.screenAtRead(row.read);
        EXPECT_EQ(cells(screen, 0, 18, 24), std::string(" |    ") + row.row18 + "  ");
        EXPECT_EQ(cells(screen, 6, 19, static_cast<int>(std::string(row.row19).size())), row.row19);
        EXPECT_EQ(cells(screen, 6, 20, 4), "Ada ");
        EXPECT_EQ(cells(screen, 17, 21, 15), amountRoom);
    }
}

struct CashCase {
    int cash, sugarPrice;
    const char* amount;
    const char* cashCell;  // (33,6) to (45,6) after the purchase
    int cashLeft;
};

// The cash only falls; a shorter amount is followed by blanks up to the market news.
TEST(Purchases, CashCellHoldsTheNewAmountAlone) {
    const CashCase table[] = {
        {1000, 100, "1", "9.00         ", 900},
        {1250, 125, "10", "0.00         ", 0},
        {125, 125, "1", "0.00         ", 0},
        {1005, 5, "0", "10.05        ", 1005},
        {100000, 125, "720", "100.00       ", 10000},
    };
    for (const CashCase& row : table) {
        SCOPED_TRACE(row.cashCell);
        MarketFixture market({row.amount, "0", "0"});
        market.game.totalCash = row.cash;
        market.game.costSugar = row.sugarPrice;
        market.buy();
        EXPECT_EQ(market.game.totalCash, row.cashLeft);
        EXPECT_EQ(market.bench.text(33, 6, 13), row.cashCell);
    }
}

TEST(Purchases, ZeroOfEachGoesThroughAndChangesNothing) {
    MarketFixture market({"0 0 0"});
    market.buy();
    EXPECT_EQ(market.status, -1);
    EXPECT_EQ(market.bench.count(BenchEvent::Read), 1);
    EXPECT_EQ(market.game.totalCash, 10000);
    EXPECT_EQ(market.game.numSugar, 2.5);
    EXPECT_EQ(market.bench.text(32, 3, 5), "5.00 ");
    EXPECT_EQ(market.bench.text(32, 5, 5), "2.50 ");
    EXPECT_EQ(market.bench.text(32, 6, 7), "$100.00");
    EXPECT_EQ(market.bench.text(32, 7, 3), "10 ");
    EXPECT_TRUE(market.bench.allFg(32, 5, 4, fBRIGHT_GREEN));
}

// One cent short: refused at (46,18) and (46,19) in the colour of the entry, and the same
// good asked again with its labels written anew; the purchase that then goes through takes
// the refusal away. An error before the refused amount is gone once the amount is accepted.
TEST(Purchases, RefusesWhatTheCashDoesNotCover) {
    const struct {
        std::vector<std::string> typed;
        int refusalColour;
        const char* why;
    } table[] = {
        {{"10", "9", "0", "0"}, fBRIGHT_WHITE, "typed straight away: bright white"},
        {{"-1", "10", "9", "0", "0"}, fBRIGHT_TEAL, "after a rejection: bright teal carries"},
        {{"abc", "10", "9", "0", "0"}, fBRIGHT_TEAL, "after a failed read: bright teal carries"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.why);
        MarketFixture market(row.typed);
        market.game.totalCash = 1249;
        bool checked = false;
        // Asked again: the sugar labels, a blank field, the refusal, and the panel as drawn.
        market.checkAtRead(static_cast<int>(row.typed.size()) - 3, [&](const Bench& screen) {
            checked = true;
            EXPECT_EQ(screen.text(46, 18, 28), "You can't afford" + std::string(12, ' '));
            EXPECT_EQ(screen.text(46, 19, 28), "10 bags of sugar." + std::string(11, ' '));
            EXPECT_TRUE(screen.allFg(46, 18, 16, row.refusalColour));
            EXPECT_TRUE(screen.allFg(46, 19, 17, row.refusalColour));
            EXPECT_EQ(screen.text(6, 19, 21), "sugar would you like ");
            EXPECT_EQ(screen.text(17, 21, 15), amountRoom);
            EXPECT_EQ(screen.text(0, 23, 34), panelBottom + " ");
            EXPECT_TRUE(screen.allFg(0, 23, 33, fBRIGHT_GREEN));
            EXPECT_EQ(screen.row(25), std::string(80, ' '));
            EXPECT_EQ(screen.row(26), std::string(80, ' '));
        });
        market.buy();
        EXPECT_TRUE(checked);
        EXPECT_EQ(market.game.buySugar, 9);
        EXPECT_EQ(market.game.numSugar, 11.5);
        EXPECT_EQ(market.game.totalCash, 1249 - 1125);
        EXPECT_EQ(market.bench.text(46, 18, 28), std::string(28, ' '));
        EXPECT_EQ(market.bench.text(46, 19, 28), std::string(28, ' '));
    }
}

TEST(Purchases, ACostEqualToTheCashGoesThrough) {
    MarketFixture market({"10", "0", "0"});
    market.game.totalCash = 1250;
    market.buy();
    EXPECT_EQ(market.game.totalCash, 0);
    EXPECT_EQ(market.bench.text(46, 18, 16), std::string(16, ' '));
}

// A refusal stands alone on its row: a shorter one after it leaves nothing of it behind.
TEST(Purchases, ASecondRefusalReplacesTheFirstWhole) {
    const struct {
        std::vector<std::string> typed;
        int read;  // the read after the second refusal
        const char* shown;
    } table[] = {
        {{"12", "0", "3", "0", "0"}, 3, "3 Lemons."},
        {{"100", "12", "0", "0", "0"}, 2, "12 bags of sugar."},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.shown);
        MarketFixture market(row.typed);
        market.game.totalCash = 100;
        market.buy();
        std::string shown = row.shown;
        EXPECT_EQ(cells(market.screenAtRead(row.read), 46, 19, 34), shown + std::string(34 - shown.size(), ' '));
    }
}

// A rejected number: the error over the panel's edge while the amount is asked again, the
// whole field wiped in teal; once an amount is accepted the edge is whole again.
TEST(Purchases, NegativeAmountShowsTheErrorOverThePanelEdgeUntilAccepted) {
    for (const char* negative : {"-4", "-000000000004"}) {
        SCOPED_TRACE(negative);
        MarketFixture market({negative, "2", "0", "0"});
        bool checked = false;
        market.checkAtRead(1, [&](const Bench& screen) {
            checked = true;
            EXPECT_EQ(screen.text(0, 23, 34), validNumber + "----- ");
            EXPECT_TRUE(screen.allFg(0, 23, 28, fBRIGHT_RED));
            EXPECT_EQ(screen.text(17, 21, 16), amountRoom + "|");
            EXPECT_TRUE(screen.allFg(17, 21, 15, fBRIGHT_TEAL));
            EXPECT_EQ(screen.text(17, 25, 9), std::string(9, ' '));  // no failure line for a number
        });
        market.buy();
        EXPECT_TRUE(checked);
        EXPECT_EQ(market.game.buySugar, 2);
        EXPECT_EQ(market.game.numSugar, 4.5);
        EXPECT_EQ(market.bench.text(0, 23, 34), panelBottom + " ");
        EXPECT_TRUE(market.bench.allFg(0, 23, 33, fBRIGHT_GREEN));
    }
}

// A word, or a number beyond an int, fails the read: the error, the failure line below the
// panel, the rest of the line thrown away, the same good asked again; nothing is bought. Both
// lines go once an amount is accepted.
TEST(Purchases, AFailedReadIsRecoveredAndTheLineDiscarded) {
    for (const char* bad : {"abc 5", "2147483648 5", "lots of sugar"}) {
        SCOPED_TRACE(bad);
        MarketFixture market({bad, "2", "0", "0"});
        bool checked = false;
        market.checkAtRead(1, [&](const Bench& screen) {
            checked = true;
            EXPECT_EQ(screen.text(0, 23, 28), validNumber);
            EXPECT_EQ(screen.text(17, 25, 28), "Please enter a Valid number ");
            EXPECT_TRUE(screen.allFg(17, 25, 27, fBRIGHT_RED));
            EXPECT_EQ(screen.text(32, 5, 5), "2.50 ");  // not rewritten by the failed read
            EXPECT_EQ(screen.text(6, 19, 21), "sugar would you like ");
            EXPECT_EQ(screen.text(0, 26, 8), std::string(8, ' '));
        });
        market.buy();
        EXPECT_TRUE(checked);
        EXPECT_EQ(market.status, -1);
        EXPECT_EQ(market.game.buySugar, 2);
        EXPECT_EQ(market.game.numSugar, 4.5);
        EXPECT_EQ(market.bench.text(0, 23, 34), panelBottom + " ");
        EXPECT_EQ(market.bench.row(25), std::string(80, ' '));
        EXPECT_EQ(market.bench.row(26), std::string(80, ' '));
    }
}

// Numbers typed together answer the prompts in turn without another wait.
TEST(Purchases, SeveralNumbersOnOneLineAnswerThePromptsInTurn) {
    MarketFixture market({"5 3 2 150"});
    market.buyAndPrice();
    EXPECT_EQ(market.status, -1);
    EXPECT_EQ(market.bench.count(BenchEvent::Read), 1);
    EXPECT_EQ(market.game.buySugar, 5);
    EXPECT_EQ(market.game.buyLemons, 3);
    EXPECT_EQ(market.game.buyWater, 2);
    EXPECT_EQ(market.game.price, 150);
    EXPECT_EQ(market.game.totalCash, 10000 - 625 - 135 - 60);
}

// A line typed ahead runs on past the field, over the panel's bar; once the purchases are done
// the row is the panel's again, its bar in place and nothing beyond it.
TEST(Purchases, ALineTypedPastTheFieldLeavesThePanelWhole) {
    const char* const lines[] = {"5 3 2 150", "00000000000005 3 2 150", "0000000005 0000000003 0000000002 150"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        MarketFixture market({line});
        market.buyAndPrice();
        EXPECT_EQ(market.game.price, 150);
        EXPECT_EQ(market.bench.text(0, 21, 80), panelInner + std::string(47, ' '));
        EXPECT_TRUE(market.bench.allFg(32, 21, 1, fBRIGHT_GREEN));
    }
}

// An empty line takes the cursor below the field, so what is typed next stands on the panel's
// last row over its left edge; the price prompt finds the panel whole and empty all the same.
TEST(Purchases, AnAnswerTypedBelowTheFieldLeavesNoTrace) {
    const std::vector<std::string> typed[] = {
        {"", "abc", "1", "1", "1"},
        {"", "1 1 1"},
        {"", std::string(39, '0') + "1", "1", "1"},  // on past the panel's bar
    };
    for (const std::vector<std::string>& lines : typed) {
        SCOPED_TRACE(lines[1]);
        MarketFixture market(lines);
        market.buy();
        EXPECT_EQ(market.game.numSugar, 3.5);
        for (int y = 18; y <= 22; ++y) {
            EXPECT_EQ(market.bench.text(0, y, 46), panelInner + std::string(13, ' ')) << "row " << y;
            EXPECT_TRUE(market.bench.allFg(1, y, 1, fBRIGHT_GREEN)) << "row " << y;
        }
    }
}

// Costs are worked out wide: beyond the cash, even beyond 32 bits, is refused, never wrapped.
TEST(Purchases, AMillionDollarsCannotBuyBeyondTheCash) {
    MarketFixture market({"2147483647", "1000000", "67108864", "0", "0"});
    market.game.name = "Zed";
    market.game.totalCash = 100000000;
    market.game.costLemons = 64;  // 2^26 lemons cost exactly 2^32 cents, 0 if it wrapped
    market.game.costSugar = 100;
    market.buy();
    EXPECT_EQ(market.game.buySugar, 1000000);
    EXPECT_EQ(market.game.numSugar, 1000002.5);
    EXPECT_EQ(market.game.buyLemons, 0);
    EXPECT_EQ(market.game.numLemons, 5);
    EXPECT_EQ(market.game.totalCash, 0);
    EXPECT_EQ(cells(market.screenAtRead(1), 46, 19, 26), "2147483647 bags of sugar. ");
    EXPECT_EQ(cells(market.screenAtRead(3), 46, 18, 16), "You can't afford");
    EXPECT_EQ(cells(market.screenAtRead(3), 46, 19, 26), "67108864 Lemons.          ");
    EXPECT_EQ(market.bench.text(32, 5, 10), "1000002.50");
    EXPECT_EQ(market.bench.text(32, 6, 14), "$0.00" + std::string(9, ' '));  // was 1000000.00
}

// Cash beyond an int pays for a cost beyond an int to the cent, and is one cent short below it.
TEST(Purchases, CashBeyondAnIntPaysCostsBeyondAnInt) {
    const struct {
        std::int64_t cash;
        bool bought;
        std::int64_t cashLeft;
        const char* cashCell;
    } table[] = {
        {5000000000LL, true, 705032704, "$7050327.04   "},  // was 50000000.00
        {4294967296LL, true, 0, "$0.00         "},          // was 42949672.96
        {4294967295LL, false, 4294967295LL, "$42949672.95  "},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.cash);
        MarketFixture market({"0", "67108864", "0", "0"});
        market.game.totalCash = row.cash;
        market.game.costLemons = 64;  // 2^26 lemons cost 2^32 cents
        market.buy();
        EXPECT_EQ(market.game.numLemons, row.bought ? 67108869 : 5);
        EXPECT_EQ(market.game.totalCash, row.cashLeft);
        EXPECT_EQ(market.bench.text(32, 6, 14), row.cashCell);
    }
}

// Under the free name the most an int can hold of each costs nothing, and the capacity stops
// at the largest int.
TEST(Purchases, FreeGroceriesBuyTheMostAnIntCanHold) {
    MarketFixture market({"2147483647 2147483647 2147483647"});
    market.game.name = "FREESHELF";
    market.game.costSugar = market.game.costLemons = market.game.costWater = 0;
    market.game.numLemons = market.game.numWater = market.game.numSugar = 2147483647.0;
    market.game.totalCash = 1500;
    market.buy();
    EXPECT_EQ(market.game.totalCash, 1500);
    EXPECT_EQ(market.game.numLemons, 4294967294.0);
    EXPECT_EQ(market.game.maxGlasses, INT_MAX);
    EXPECT_EQ(market.bench.text(32, 3, 14), "4294967294.00 ");
    EXPECT_EQ(market.bench.text(32, 6, 7), "$15.00 ");
    EXPECT_EQ(market.bench.text(32, 7, 11), "2147483647 ");
}

// A name of wide characters, cut to 26 columns, ends before the panel's bar, and the purchases
// write their values into the board's rows.
TEST(Purchases, AWideNameStaysWithinThePanel) {
    std::string wide;
    for (int k = 0; k < 40; ++k) wide += "\xE3\x81\x82";
    MarketFixture market({wide, "1", "1", "1"});
    bool checked = false;
    market.checkAtRead(1, [&](const Bench& screen) {
        checked = true;
        EXPECT_EQ(screen.text(0, 20, 33), " |    " + wide.substr(0, 39) + "|");
        EXPECT_EQ(screen.text(32, 20, 1), "|");
        EXPECT_EQ(screen.text(0, 21, 33), panelInner);
    });
    market.status = market.bench.run([&] {
        askName(market.game);
        market.drawMarket();
        setCoord(0, 0);
        buyGroceries(market.game);
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(market.game.name, wide.substr(0, 39));
    EXPECT_EQ(market.bench.text(32, 5, 4), "3.50");
    EXPECT_EQ(market.bench.text(32, 3, 4), "6.00");
    EXPECT_EQ(market.bench.text(32, 4, 4), "6.00");
}

/*** The glass price ***/

TEST(GlassPrice, WipesTheRightHandColumnAndAsksInIt) {
    MarketFixture market({"12", "0", "0", "0", "150"});
    market.game.totalCash = 100;
    market.game.costLemons = 14;  // a market warning to wipe
    market.status = market.bench.run([&] {
        market.drawMarket();
        setCoord(45, 5);
        std::cout << "<";
        setCoord(74, 5);
        std::cout << ">";
        setCoord(46, 25);
        std::cout << "below";
        buyGroceries(market.game);
        askGlassPrice(market.game);
    });
    EXPECT_EQ(market.status, -1);
    EXPECT_EQ(market.game.price, 150);
    // The panel is empty at the price prompt.
    for (int y = 18; y <= 22; ++y) EXPECT_EQ(cells(market.screenAtRead(4), 0, y, 34), panelInner + " ");
    for (int y = 0; y < 25; ++y) {
        SCOPED_TRACE(y);
        std::string expected(28, ' ');
        if (y == 0) expected.replace(0, 22, "please enter the price");
        if (y == 1) expected.replace(0, 22, "of each glass in cents");
        if (y == 3) expected.replace(0, 3, "150");
        EXPECT_EQ(market.bench.text(46, y, 28), expected);
    }
    EXPECT_EQ(market.bench.text(45, 5, 1), "<");
    EXPECT_EQ(market.bench.text(74, 5, 1), ">");
    EXPECT_EQ(market.bench.text(46, 25, 5), "below");
    EXPECT_TRUE(market.bench.allFg(46, 0, 22, fYELLOW));
    EXPECT_TRUE(market.bench.allFg(46, 1, 22, fYELLOW));
    EXPECT_TRUE(market.bench.allFg(46, 3, 3, fBRIGHT_TEAL));
    EXPECT_EQ(foregroundColor, fBRIGHT_WHITE);
    // The board and the store stay as the purchases left them.
    EXPECT_EQ(market.bench.text(0, 12, 34), "|         GROCERY STORE          |");
}

TEST(GlassPrice, AcceptsTenToThreeHundredCents) {
    const struct {
        std::vector<std::string> typed;
        int price;
        bool error;
        int reads;
        const char* field;  // what the price field shows at the end
    } table[] = {
        {{"10"}, 10, false, 1, "10"},
        {{"300"}, 300, false, 1, "300"},
        {{"9", "10"}, 10, true, 2, "10"},
        {{"301", "300"}, 300, true, 2, "300"},
        {{"0", "-20", "45"}, 45, true, 3, "45"},
        {{"abc 150", "20"}, 20, true, 2, "20"},            // the rest of a bad line is thrown away
        {{"2147483648 150", "60"}, 60, true, 2, "60"},     // beyond an int fails like a word
        {{"9 11"}, 11, true, 1, ""},                       // a rejected number keeps the rest of the line
        {{std::string(27, '0') + "9", "45"}, 45, true, 2, "45"},  // wiped to column 73
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.typed.front());
        std::vector<std::string> typed = {"0 0 0"};
        typed.insert(typed.end(), row.typed.begin(), row.typed.end());
        MarketFixture market(typed);
        market.buyAndPrice();
        EXPECT_EQ(market.status, -1);
        EXPECT_EQ(market.game.price, row.price);
        EXPECT_EQ(market.bench.count(BenchEvent::Read), 1 + row.reads);
        std::string expectedError = row.error ? "Please enter a reasonable price." : std::string(32, ' ');
        EXPECT_EQ(market.bench.text(46, 4, 32), expectedError);
        if (row.error) {
            EXPECT_TRUE(market.bench.allFg(46, 4, 32, fBRIGHT_RED));
        }
        // No failure line anywhere: the price has none.
        EXPECT_FALSE(market.bench.contains("Please enter a Valid number"));
        std::string entry = row.field;
        EXPECT_EQ(market.bench.text(46, 3, 28), entry + std::string(28 - entry.size(), ' '));
    }
}

/*** Typing stays in its field ***/

// Keys that leave no answer (empty Enters, a burst of Escapes, a line taken back with Ctrl-U)
// and answers too long for their field leave the screen exactly as the plain answers do: on
// the board, in the panel and at the price, on a terminal of 27 rows as of 30.
TEST(Purchases, TypingLeavesNothingOutsideItsField) {
    struct FieldCase {
        std::string what;
        std::vector<std::string> typed;
        std::vector<std::string> plain;  // the same answers typed plainly
        int rows;
    };
    const std::string letters44 = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQR";
    std::vector<FieldCase> table = {
        {"an empty Enter at the price", {"0 0 0", "", "xyz", "50"}, {"0 0 0", "xyz", "50"}, 30},
        {"44 letters at the price", {"0 0 0", letters44, "50"}, {"0 0 0", "A", "50"}, 30},
        {"20 digits taken back with Ctrl-U in the purchase box", {"12345678901234567890\x15" "0 0 0", "50"},
         {"0 0 0", "50"}, 30},
        {"a burst of Escapes at the sugar question", {std::string(5000, '\x1b'), "0 0 0", "50"}, {"0 0 0", "50"}, 27},
        {"Tabs between the amounts", {"0\t0\t0", "50"}, {"0 0 0", "50"}, 30},
    };
    for (int rows : {27, 30}) {
        for (int enters : {2, 6, 9}) {
            std::vector<std::string> typed(static_cast<std::size_t>(enters), "");
            typed.insert(typed.end(), {"0 0 0", "50"});
            table.push_back({std::to_string(enters) + " empty Enters at the sugar question", typed, {"0 0 0", "50"}, rows});
        }
    }
    for (const FieldCase& row : table) {
        SCOPED_TRACE(row.what + " on " + std::to_string(row.rows) + " rows");
        MarketFixture noisy(row.typed);
        MarketFixture plain(row.plain);
        for (MarketFixture* market : {&noisy, &plain}) {
            market->bench.resize(row.rows, Bench::screenColumns);
            market->bench.terminalRows = row.rows;
            market->buyAndPrice();
            EXPECT_EQ(market->status, -1);
        }
        EXPECT_EQ(screenDifference(noisy.bench, plain.bench), "");
        EXPECT_EQ(noisy.game.price, 50);
    }
}

}  // namespace
