// The ledger's rows: the day's figures gathered from the game's record as each day ends, the
// lines the game read since the row before, and the CSV that spreadsheets read (RFC 4180:
// commas, quotes doubled inside quoted fields, CRLF line ends).

#include "game/ledger.h"

#include "console/text_width.h"
#include "day/day.h"
#include "game/game.h"
#include "numeric/portable.h"
#include "terminal/line_editor.h"

#include <cmath>
#include <iterator>
#include <vector>

const std::string ledgerHeader =
    "\xEF\xBB\xBF"
    "run,game,seed,name,difficulty,days,goal,day,weather,stand,chore,event,sugar_price,water_price,lemon_price,"
    "sugar_bought,water_bought,lemons_bought,glass_price,glasses_sold,income,start_cash,cash,answers\r\n";

namespace {

/*** The ledger of this run ***/

LedgerSink sink = nullptr;
int run = 0;
int gameNumber = 0;           // the run's games so far; the one being played
int dawnDay = 0;              // the day's number as it dawned (a closed day takes it back)
std::int64_t startCash = 0;   // cents held as the day dawned
std::vector<std::string> answers;  // the lines read since the last row

void keepAnswer(const std::string& line) { answers.push_back(ledgerAnswer(line)); }

/*** Fields ***/

constexpr std::int64_t centsPerDollar = 100;

// A field a spreadsheet would take for a formula begins with one of these; an apostrophe
// before it keeps it text, and one before an apostrophe keeps the guard unambiguous.
bool looksLikeFormula(std::string_view text) {
    return !text.empty() && std::string_view("=+-@\t\r'").find(text.front()) != std::string_view::npos;
}

std::string wholeNumber(long long number) { return std::to_string(number); }

// Stock bought is counted in whole units and written, as money is, with two decimals.
std::string amountBought(int amount) { return std::to_string(amount) + ".00"; }

const char* weatherWord(int weather) {
    switch (weatherOf(weather)) {
        case Weather::blizzard: return "blizzard";
        case Weather::cloudy: return "cloudy";
        case Weather::rainy: return "rainy";
        case Weather::sunny: return "sunny";
        case Weather::hot: break;
    }
    return "hot";
}

std::string joinedAnswers() {
    std::string joined;
    for (std::size_t k = 0; k < answers.size(); ++k) {
        if (k > 0) joined += '\n';
        joined += answers[k];
    }
    return joined;
}

/*** Rows ***/

std::string row(const GameState& game, DayEnd end) {
    bool open = end != DayEnd::closed;
    bool sold = end == DayEnd::sold;
    std::string event = eventWords(game.event);
    if (end == DayEnd::lostStand) {
        event += ' ';
        event += disasterWords(game);
    }
    const std::string fields[] = {
        wholeNumber(run),
        wholeNumber(gameNumber),
        game.seed ? wholeNumber(*game.seed) : "",
        ledgerText(printableText(game.name)),
        ledgerText(difficultyLevel(game.dif)),
        wholeNumber(game.maxDays),
        ledgerGoal(game.incomeGoal),
        wholeNumber(dawnDay),
        ledgerText(weatherWord(game.weather)),
        open ? "open" : "closed",
        open ? ledgerText(choreWords(game.relationship)) : "",
        open ? ledgerText(event) : "",
        open ? ledgerMoney(game.costSugar) : "",
        open ? ledgerMoney(game.costWater) : "",
        open ? ledgerMoney(game.costLemons) : "",
        open ? amountBought(game.buySugar) : "",
        open ? amountBought(game.buyWater) : "",
        open ? amountBought(game.buyLemons) : "",
        open ? ledgerMoney(game.price) : "",
        sold ? wholeNumber(game.numSales) : "",
        sold ? ledgerMoney(game.income) : "",
        ledgerMoney(startCash),
        ledgerMoney(game.totalCash),
        ledgerText(joinedAnswers()),
    };
    std::string line;
    for (const std::string& field : fields) {
        if (&field != fields) line += ',';
        line += field;
    }
    line += "\r\n";
    return line;
}

}  // namespace

/*** Fields ***/

std::string ledgerText(std::string_view text) {
    std::string guarded = looksLikeFormula(text) ? "'" : "";
    guarded += text;
    if (guarded.find_first_of(",\"\r\n") == std::string::npos) return guarded;
    std::string quoted = "\"";
    for (char character : guarded) {
        if (character == '"') quoted += '"';  // a quote inside is doubled
        quoted += character;
    }
    quoted += '"';
    return quoted;
}

std::string ledgerMoney(std::int64_t cents) {
    // The magnitude in unsigned arithmetic, so the most negative amount has one too.
    std::uint64_t magnitude = static_cast<std::uint64_t>(cents);
    if (cents < 0) magnitude = 0 - magnitude;
    auto rest = static_cast<unsigned>(magnitude % centsPerDollar);
    std::string text = cents < 0 ? "-" : "";
    text += std::to_string(magnitude / centsPerDollar);
    text += '.';
    text += static_cast<char>('0' + rest / 10);
    text += static_cast<char>('0' + rest % 10);
    return text;
}

std::string ledgerGoal(double dollars) {
    // Plain digits while they are few; from 10^15 on the exponent form is the shorter.
    constexpr double exponentFormFrom = 1e15;
    bool fixed = std::fabs(dollars) < exponentFormFrom;
    char buffer[64];
    auto [end, error] = portable::shortestText(std::begin(buffer), std::end(buffer), dollars,
                                               fixed ? portable::Form::fixed : portable::Form::scientific);
    return error == std::errc() ? std::string(buffer, end) : "";
}

std::string ledgerAnswer(std::string_view line) {
    std::string blanked(line);
    for (char& character : blanked) {
        if (character == '\t' || character == '\r' || character == '\v' || character == '\f') character = ' ';
    }
    return printableText(blanked);
}

/*** The run ***/

void startLedger(LedgerSink to, int runNumber, bool newLedger) {
    sink = to;
    run = runNumber;
    gameNumber = 0;
    answers.clear();
    setLineListener(keepAnswer);
    if (newLedger) sink(ledgerHeader);
}

void stopLedger() {
    sink = nullptr;
    answers.clear();
    setLineListener(nullptr);
}

void ledgerGameStarts() { ++gameNumber; }

void ledgerDayDawns(const GameState& game) {
    dawnDay = game.day;
    startCash = game.totalCash;
}

void ledgerDayEnds(const GameState& game, DayEnd end) {
    if (sink == nullptr) return;
    std::string bytes = row(game, end);
    answers.clear();
    sink(bytes);
}
