// The family: the morning menu with its chores, gifts and paper route, and the check after the
// day's events that ends the game when a parent has been neglected too long.

#include "day/day.h"

#include "colors.h"
#include "console/prompts.h"
#include "game/money.h"
#include "game/random.h"

#include <cstdint>
#include <iostream>
#include <string>

namespace {

/*** The menu ***/

// The menu leaves the cursor at (0, 8), where the choice is typed.
// The choice is typed in the rest of its row.
constexpr NumberPrompt choicePrompt{"Please enter a Valid number.", atCursor, {0, 8}, lastScreenColumn, {0, 9}, true};
// Where a rejected choice leaves its error and failure lines, and the chore's text goes.
constexpr int messageRow = 9;
constexpr int messageRows = 2;
constexpr int firstChoice = 1;
constexpr int lastChoice = 5;

// The menu's lines: who a chore is for and their score, and what the chore is.
struct MenuLine {
    const char* who;
    int GameState::*score;  // null for a line without one
    const char* chore;
};

constexpr MenuLine menuLines[] = {
    {"Mom", &GameState::mom, "Go to school."},
    {"Dad", &GameState::dad, "mow the lawn."},
    {"Little brother", &GameState::brother, "play games with him."},
    {"Promote your stand", nullptr, nullptr},
    {"Work", nullptr, nullptr},
};

void drawMenu(const GameState& game) {
    std::cout << "RELATIONSHIPS\n"
              << "=============\n"
              << "Please enter the number with one of the options to improve relationships:\n";
    int number = firstChoice;
    for (const MenuLine& line : menuLines) {
        std::cout << number++ << ". " << line.who;
        if (line.score != nullptr) std::cout << " = " << game.*line.score << ": " << line.chore;
        std::cout << "\n";
    }
}

/*** The chores ***/

// Who a reward test looks at.
enum class Rewarder { none, mom, dad, brother };

// One chore: what is said, how the three scores move, and the reward a high score brings.
// Scores change first; the reward test is made on the changed score.
struct Chore {
    const char* firstText;
    int momChange;
    int dadChange;
    int brotherChange;
    Rewarder rewarder;
    const char* rewardText1;
    const char* rewardText2;
    int giftCents;
};

constexpr int rewardAbove = 11;  // a score of 12 or more brings the reward

constexpr Chore chores[] = {
    {"You go to school and work hard.\n", 5, -1, -1, Rewarder::mom,
     "\nAnd during school you pass your test.", "\nMom is proud and gives you 10$\n", 1000},
    {"You mow the Lawn\n", -1, 5, -1, Rewarder::dad,
     "\nAnd he is so happy he gives you your allowance.\n", "\nDad gives you 10$\n", 1000},
    {"You play games with you brother\n", -1, -1, 5, Rewarder::brother,
     "\nAnd he is so happy he gets his friends to come to your stand.\n", "\nIncreased sales for today.\n", 0},
    {"\nSales increased for today.\n", -1, -1, -1, Rewarder::none, nullptr, nullptr, 0},
};

int rewarderScore(const GameState& game, Rewarder rewarder) {
    switch (rewarder) {
        case Rewarder::mom: return game.mom;
        case Rewarder::dad: return game.dad;
        case Rewarder::brother: return game.brother;
        case Rewarder::none: break;
    }
    return 0;
}

void doChore(GameState& game, const Chore& chore) {
    std::cout << chore.firstText;
    game.mom += chore.momChange;
    game.dad += chore.dadChange;
    game.brother += chore.brotherChange;
    if (chore.rewarder == Rewarder::none || rewarderScore(game, chore.rewarder) <= rewardAbove) return;
    std::cout << chore.rewardText1 << chore.rewardText2;
    addCash(game, chore.giftCents);
}

// The job: a random day's pay of 100 to 499 cents, and the whole family feels left out.
void workPaperRoute(GameState& game) {
    std::cout << "You make some money on your paper route.\n";
    game.work = nextPlayerRandom() % 400 + 100;
    addCash(game, static_cast<std::int64_t>(game.work));
    std::cout << "Total cash earned: $" << centsText(static_cast<std::int64_t>(game.work)) << std::endl;
    game.mom -= 1;
    game.dad -= 1;
    game.brother -= 1;
}

/*** Disasters ***/

// A parent below zero closes the stand for good. Mom is asked first, so only her words show
// when both have had enough.
struct Disaster {
    const char* reason;
    const char* verdict;
};

constexpr Disaster momDisaster{"You neglected your studies.\n", "Mom closes your stand for today forever.\n"};
constexpr Disaster dadDisaster{"You don't help your dad at all.\n", "Dad closes your stand forever.\n"};

constexpr const char* lostStand = "You lose\n";

void loseStand(const Disaster& disaster) {
    std::cout << disaster.reason << disaster.verdict << lostStand;
    waitForKey();
}

}  // namespace

std::string choreWords(int choice) {
    if (choice < firstChoice || choice > lastChoice) return "";
    const MenuLine& line = menuLines[choice - firstChoice];
    return line.chore == nullptr ? line.who : std::string(line.who) + ": " + line.chore;
}

std::string disasterWords(const GameState& game) {
    const Disaster* disaster = game.mom < 0 ? &momDisaster : game.dad < 0 ? &dadDisaster : nullptr;
    if (disaster == nullptr) return "";
    return linesJoined(std::string(disaster->reason) + disaster->verdict + lostStand);
}

void runRelationships(GameState& game) {
    drawMenu(game);
    setForegroundColor(fBRIGHT_TEAL);
    if (readNumber(game.relationship, choicePrompt, firstChoice, lastChoice)) {
        blankRowsKeepingCursor(messageRow, messageRows);
    }

    if (game.relationship == lastChoice) {
        workPaperRoute(game);
    } else {
        doChore(game, chores[game.relationship - firstChoice]);
    }
    waitForKey();
    clearScreen();
}

bool checkDisasters(GameState& game) {
    std::cout << "\n\nRELATIONSHIP DISASTERS\n"
              << "======================\n";
    if (game.mom < 0) {
        loseStand(momDisaster);
        return true;
    }
    if (game.dad < 0) {
        loseStand(dadDisaster);
        return true;
    }
    return false;
}
