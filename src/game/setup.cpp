// Everything asked before the first day: the rules and the name once per run, then at every
// game the number of days, the money goal, the starting cash and the name codes.

#include "colors.h"
#include "console/prompts.h"
#include "game/game.h"

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <iostream>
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

/*** The player's name ***/

// The status board writes the name and "'s inventory: " (14 characters) on one row; this many
// characters keep that row within 80 columns, so the board's fixed cells stay in place.
constexpr std::size_t maxNameCharacters = 66;

// Bytes of the UTF-8 character that starts at text[at]. A byte that starts no well-formed
// character is a character of its own, as a terminal shows it.
std::size_t characterLength(const std::string& text, std::size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0) length = 2;
    if ((lead & 0xF0) == 0xE0) length = 3;
    if ((lead & 0xF8) == 0xF0) length = 4;
    if (at + length > text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

// Cuts a name after its first maxNameCharacters characters, never inside one.
void limitNameLength(std::string& name) {
    std::size_t at = 0;
    for (std::size_t count = 0; at < name.size() && count < maxNameCharacters; ++count) {
        at += characterLength(name, at);
    }
    name.resize(at);
}

// The name is printed back on the board and the results. A control character in it (an escape,
// say) would act on the terminal instead of showing, so each one shows as '?'.
void replaceControlCharacters(std::string& name) {
    std::string shown;
    for (std::size_t at = 0; at < name.size();) {
        std::size_t length = characterLength(name, at);
        auto lead = static_cast<unsigned char>(name[at]);
        bool c0 = length == 1 && (lead < 0x20 || lead == 0x7F);
        bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(name[at + 1]) < 0xA0;
        shown += c0 || c1 ? std::string("?") : name.substr(at, length);
        at += length;
    }
    name = shown;
}

/*** Days and goal ***/

constexpr const char* daysQuestion = "How many days would you like to run the stand for? ";
constexpr const char* goalQuestion = "How much money would you like to make? ";
constexpr const char* badNumber = "Please enter a Valid number.";

constexpr int lastColumn = 79;  // the days and the goal are typed in the rest of their row

// Where the answers are typed: right after the questions, which follow the name in the first
// game and start the cleared screen of a replayed one.
struct SetupCells {
    NumberPrompt days;
    NumberPrompt goal;
};

constexpr SetupCells firstGameCells{{badNumber, atCursor, {51, 1}, lastColumn, {0, 2}, true},
                                    {badNumber, atCursor, {40, 2}, lastColumn, {0, 3}, true}};
constexpr SetupCells replayedGameCells{{badNumber, atCursor, {51, 0}, lastColumn, {0, 1}, true},
                                       {badNumber, atCursor, {40, 1}, lastColumn, {0, 2}, true}};
constexpr double minimumGoal = 1;  // dollars

// A replayed game is one after a play-again answer; the first game has none yet.
const SetupCells& setupCells(const GameState& game) {
    return game.answer.empty() ? firstGameCells : replayedGameCells;
}

void askDays(GameState& game) {
    setForegroundColor(fBRIGHT_WHITE);
    std::cout << daysQuestion;
    setForegroundColor(fBRIGHT_TEAL);
    readNumber(game.maxDays, setupCells(game).days, 1, INT_MAX);
}

void askGoal(GameState& game) {
    setForegroundColor(fBRIGHT_WHITE);
    std::cout << goalQuestion;
    setForegroundColor(fBRIGHT_TEAL);
    std::cout << '$';
    const NumberPrompt& prompt = setupCells(game).goal;
    // The row below holds the error of the rejected entry; the difficulty menu starts there.
    if (readNumber(game.incomeGoal, prompt, minimumGoal)) blankRowsKeepingCursor(prompt.field.y + 1, 1);
}

/*** Starting cash ***/

constexpr int randomCashRange = 1000;  // the random starting cash is 400 to 1399 cents
constexpr int randomCashLow = 400;

struct Difficulty {
    const char* word;
    int cents;
};

// Compared whole and case-sensitively; any other word keeps the random starting cash.
constexpr Difficulty difficulties[] = {
    {"Easy", 1500},   {"easy", 1500},   {"Medium", 1000}, {"medium", 1000},
    {"Hard", 800},    {"hard", 800},    {"Expert", 400},  {"expert", 400},
};

constexpr const char* difficultyMenu =
    "Easy: starting cash 15$.\n"
    "Medium: starting cash 10$.\n"
    "Hard: starting cash 8$.\n"
    "Expert: starting cash 4$.\n"
    "None: enter random symbols for a random amount of money.\n";

void askDifficulty(GameState& game) {
    std::string question = "\nPlease enter the name of a given difficulty " + game.name + ".\n" + difficultyMenu;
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
    if (isYesWord(game.rules)) {
        for (const char* line : rulesLines) std::cout << line;
        waitForKey();
    }
    clearScreen();
}

void askName(GameState& game) {
    askWord("Please enter a name: ", game.name);
    limitNameLength(game.name);
    replaceControlCharacters(game.name);
}

void setupGame(GameState& game) {
    askDays(game);
    askGoal(game);
    // Rolled in every game, whatever difficulty follows, so the random sequence never depends
    // on the word typed.
    game.totalCash = std::rand() % randomCashRange + randomCashLow;
    askDifficulty(game);
    applyNameCodes(game);
    clearScreen();
}
