// The ledger: what each student did, one CSV row for every day that dawned, written as the day
// ends. The same bytes in every edition: the terminal appends them to a file (--ledger), the
// page is handed them. A spreadsheet opens it as it is, and the rows' answers, fed back to the
// game with the same seed, play the same games again.
#pragma once

#include "game/game_state.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// The first line of a ledger: the UTF-8 byte-order mark (spreadsheets need it to read names
// such as "Zoë"), the header and the line end.
extern const std::string ledgerHeader;

// Where the ledger's bytes go: the header, where the ledger is new, then each row whole.
using LedgerSink = void (*)(const std::string& bytes);

// From now on the rows of this run (1 for a new ledger) go to sink, the header first when
// `newLedger`. Every line the game reads from now on is kept for the row it belongs to.
void startLedger(LedgerSink sink, int run, bool newLedger);
// No ledger any more: nothing is kept or written.
void stopLedger();

// What the game loop tells the ledger, in the order it happens.
void ledgerGameStarts();                    // a game begins: the first of the run, or one more
void ledgerDayDawns(const GameState& game);  // the day's number and rolls are set
enum class DayEnd {
    closed,     // the stand was closed for the day
    sold,       // the takings are in
    lostStand,  // a parent closed the stand for good
};
void ledgerDayEnds(const GameState& game, DayEnd end);

// Fields as the ledger writes them. Text is written as the terminal shows it, with an
// apostrophe before what a spreadsheet would run as a formula, and quoted where it holds a
// comma, a quote or a line end.
std::string ledgerText(std::string_view text);
// Whole cents as dollars: "3.94", "0.50", "-12.00".
std::string ledgerMoney(std::int64_t cents);
// The goal as the shortest decimal that reads back as it: "5", "12.5", "1.5e+20".
std::string ledgerGoal(double dollars);
// An answer line as the ledger keeps it: shown as the terminal shows it, blanks where the game
// reads a blank (a tab, a carriage return), so fed back it reads the same.
std::string ledgerAnswer(std::string_view line);

// The ledger of --ledger FILE at the terminal: a file that does not exist or is empty gets the
// header; an existing ledger gets this run appended, numbered one more than its last. Anything
// else is refused: the error names the file and the reason, and the result is 2 (the exit
// status); 0 when the rows go there from now on. (Not in the browser build.)
int openLedgerFile(const char* path, std::FILE* err);
// The page's ledger, always on in the browser build: the header and each row are handed to the
// page's Module.ledgerRow(text), when it has one.
void startPageLedger();
