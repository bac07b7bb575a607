// Everything asked before the first day: the rules and the name once per run, then at every
// game the number of days, the money goal, the starting cash and the name codes.

#include "colors.h"
#include "console/prompts.h"
#include "console/text_width.h"
#include "game/game.h"
#include "game/random.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstddef>
#include <iostream>
#include <optional>
#include <string>

namespace {

/*** The rules ***/

constexpr const char* rulesLines[] = {
    "Well then here we go:\n",
    "Sweetsipcorner is a game in which you win by getting \n\n",
    "enough money. You have to earn an amount of money set by you in a \n\n",
    "time frame allocated by you. You win the game if you achieve \n\n",
    "this in time.\n\n\n",
    "This game has a few special factors. One of them is random events.\n\n",
    "During this time a special event will take place such as. \n\n",
    "earning money or losing lemons.\n\n",
    "Another important thing is weather. This will affect your sales.\n\n",
    "A good thing to know is that you can close the stand once per game if\n\n",
    "the weather is really crappy for selling lemonade\n\n",
    "To make a glass of lemonade, you will need to use 1/20 bag of sugar.\n\n",
    "1/2 lemon and 1/4 cup of water\n\n\n",
    "This game contains relationships with other members of your family\n\n",
    "Each family starts with a reputation with you of 5 and drops down by 1\n\n",
    "Each day if you neglect them. If you do what that family member wants you \n\n",
    "to do, you relationship increases and if it gets really high, they may help you\n\n",
    "If a relationship with one of your parents gets too low, they will close your\n\n",
    "Stand and you lose the game\n\n\n\n",
};

// The rules begin on the row below the question.
constexpr int rulesFirstRow = 1;

int lineBreaks(const char* text) { return static_cast<int>(std::count(text, text + std::strlen(text), '\n')); }

// On a terminal the rules go a page at a time, so none scrolls away unread: a line that would
// take the cursor below the last row begins the next page, after a pause and a clear. Written
// to a file or a pipe they are one page.
void showRules() {
    int rows = getConsoleRows();
    int row = rulesFirstRow;
    bool pageHasRules = false;
    for (const char* line : rulesLines) {
        int breaks = lineBreaks(line);
        if (rows > 0 && pageHasRules && row + breaks > rows - 1) {
            waitForKey();
            clearScreen();
            row = 0;
        }
        std::cout << line;
        row += breaks;
        pageHasRules = true;
    }
    waitForKey();
}

/*** The player's name ***/

// The name is written in the purchase panel from column 6, before the panel's bar in column
// 32, and on the status board's name line; this many columns keep it within both.
constexpr int maxNameColumns = 26;

// The name as it may be shown: controls and bytes that are not UTF-8 show as '?' (they would
// act on the terminal, or show as it pleases). Then it keeps its first columns, never splitting
// a character: one that would pass the last column is left out whole, and so is everything
// after it.
std::string shownName(const std::string& typed) {
    std::string printable = printableText(typed);
    int columns = 0;
    std::size_t at = 0;
    while (at < printable.size()) {
        DecodedCharacter character = decodeUtf8(printable, at);
        int width = characterWidth(character.codePoint);
        if (columns + width > maxNameColumns) break;
        columns += width;
        at += character.length;
    }
    return printable.substr(0, at);
}

/*** Days and goal ***/

constexpr const char* daysQuestion = "How many days would you like to run the stand for? ";
constexpr const char* goalQuestion = "How much money would you like to make? ";
constexpr const char* badNumber = "Please enter a Valid number.";

// Where the answers are typed, each in the rest of its row: right after the questions, which
// follow the name in the first game and start the cleared screen of a replayed one.
struct SetupCells {
    NumberPrompt days;
    NumberPrompt goal;
};

constexpr SetupCells firstGameCells{{badNumber, atCursor, {51, 1}, lastScreenColumn, {0, 2}, true},
                                    {badNumber, atCursor, {40, 2}, lastScreenColumn, {0, 3}, true}};
constexpr SetupCells replayedGameCells{{badNumber, atCursor, {51, 0}, lastScreenColumn, {0, 1}, true},
                                       {badNumber, atCursor, {40, 1}, lastScreenColumn, {0, 2}, true}};
constexpr double minimumGoal = 1;  // dollars

// A replayed game is one after a play-again answer; the first game has none yet.
const SetupCells& setupCells(const GameState& game) {
    return game.answer.empty() ? firstGameCells : replayedGameCells;
}

// Each question starts its field's row. The player's Enter after the answer before leaves the
// cursor there; an answer taken from the rest of a line, with no Enter of its own, does not.
void askQuestion(const char* question, const NumberPrompt& prompt) {
    setCoord(0, prompt.field.y);
    setForegroundColor(fBRIGHT_WHITE);
    std::cout << question;
    setForegroundColor(fBRIGHT_TEAL);
}

constexpr int fewestDays = 1;
constexpr int mostDays = INT_MAX;

// A challenge's answer is typed by the game at its question, as the player would type it.
void typeGiven(const std::optional<std::string>& given) {
    if (given) answerAsTyped(*given);
}

void askDays(GameState& game) {
    const NumberPrompt& prompt = setupCells(game).days;
    askQuestion(daysQuestion, prompt);
    typeGiven(game.daysGiven);
    // A rejected entry too long for its row runs on into the rows below, and its error and
    // failure lines land there with it; once the days are accepted both rows are blank again.
    if (readNumber(game.maxDays, prompt, fewestDays, mostDays)) blankRowsKeepingCursor(prompt.field.y + 1, 2);
}

void askGoal(GameState& game) {
    const NumberPrompt& prompt = setupCells(game).goal;
    askQuestion(goalQuestion, prompt);
    std::cout << '$';
    typeGiven(game.goalGiven);
    // The row below holds the error of the rejected entry; the difficulty menu starts there.
    if (readNumber(game.incomeGoal, prompt, minimumGoal)) blankRowsKeepingCursor(prompt.field.y + 1, 1);
}

/*** Starting cash ***/

constexpr int randomCashRange = 1000;  // the random starting cash is 400 to 1399 cents
constexpr int randomCashLow = 400;

struct Difficulty {
    const char* word;
    const char* level;  // the level the word names
    int cents;
};

// Compared whole and case-sensitively; any other word keeps the random starting cash.
constexpr Difficulty difficulties[] = {
    {"Easy", "Easy", 1500},     {"easy", "Easy", 1500},   {"Medium", "Medium", 1000}, {"medium", "Medium", 1000},
    {"Hard", "Hard", 800},      {"hard", "Hard", 800},    {"Expert", "Expert", 400},  {"expert", "Expert", 400},
};
constexpr const char* randomLevel = "None";

constexpr const char* difficultyMenu =
    "Easy: starting cash 15$.\n"
    "Medium: starting cash 10$.\n"
    "Hard: starting cash 8$.\n"
    "Expert: starting cash 4$.\n"
    "None: enter random symbols for a random amount of money.\n";

void askDifficulty(GameState& game) {
    std::string question = "\nPlease enter the name of a given difficulty " + game.name + ".\n" + difficultyMenu;
    typeGiven(game.difficultyGiven);
    askWord(question.c_str(), game.dif);
    for (const Difficulty& difficulty : difficulties) {
        if (game.dif == difficulty.word) game.totalCash = difficulty.cents;
    }
}

/*** Name codes ***/

constexpr int zedCash = 100000000;              // one million dollars, in cents
constexpr double playHardStock = 10000;         // lemons, water and bags of sugar each
constexpr int kinfolkScore = 1000000;           // mom, dad and little brother each

void applyNameCodes(GameState& game) {
    if (game.name == "Zed") game.totalCash = zedCash;
    if (game.name == "PLAYHARD!") {
        game.numLemons = playHardStock;
        game.numWater = playHardStock;
        game.numSugar = playHardStock;
    }
    if (game.name == "KINFOLKER") {
        game.mom = kinfolkScore;
        game.dad = kinfolkScore;
        game.brother = kinfolkScore;
    }
}

}  // namespace

void askRules(GameState& game) {
    askWord("Would you like to hear the rules? ", game.rules);
    if (isYesWord(game.rules)) showRules();
    clearScreen();
}

void askName(GameState& game) {
    askWord("Please enter a name: ", game.name);
    game.name = shownName(game.name);
}

bool takesDaysAnswer(const std::string& text) { return isWholeNumberAnswer(text, fewestDays, mostDays); }

bool takesGoalAnswer(const std::string& text) { return isWholeNumberAnswer(text, minimumGoal); }

// Any word answers: one that names no difficulty keeps the random starting cash.
bool takesDifficultyAnswer(const std::string& text) { return isOneWordAnswer(text); }

const char* difficultyLevel(const std::string& word) {
    for (const Difficulty& difficulty : difficulties) {
        if (word == difficulty.word) return difficulty.level;
    }
    return randomLevel;
}

void setupGame(GameState& game) {
    askDays(game);
    askGoal(game);
    // Rolled in every game, whatever difficulty follows, so the random sequence never depends
    // on the word typed.
    game.totalCash = nextPlayerRandom() % randomCashRange + randomCashLow;
    askDifficulty(game);
    applyNameCodes(game);
    clearScreen();
}
