// The command line of the game. Without arguments, or with a seed, a challenge and
// --screen-reader, it plays; --help and --version only print.

#include "options.h"

#include "console/text_width.h"
#include "game/game.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr char programName[] = "sweetsipcorner";

// At most 24 lines of fewer than 80 columns, so it fits the smallest terminal whole.
constexpr char usageText[] =
    "Usage: sweetsipcorner [OPTION]...\n"
    "\n"
    "A lemonade-stand business game for the text terminal. Choose how many days to\n"
    "run the stand and how much money to hold at the end; each day read the\n"
    "forecast, do a family chore, buy sugar, lemons and water, price a glass and\n"
    "watch the takings count up. Reach the goal by the last day to win. Type each\n"
    "answer and press Enter; several may share a line. Only yes, Yes, ya, Ya, ye\n"
    "and Ye mean yes. A glass is priced in cents, 10 to 300. The game needs a\n"
    "terminal of 80x27 that can place the cursor; a non-empty NO_COLOR drops colour.\n"
    "\n"
    "Options:\n"
    "  --seed N          N, 0 to 4294967295, fixes the weather, events and market\n"
    "                    draws for everyone; prices follow each player's cash\n"
    "  --days D          answer the days question with D, 1 to 2147483647\n"
    "  --goal G          answer the goal question with G dollars, at least 1\n"
    "  --difficulty WORD answer the difficulty question with WORD: Easy, Medium,\n"
    "                    Hard, Expert, or any other for a random starting cash\n"
    "  --ledger FILE     add each day's figures and answers to FILE, a CSV ledger\n"
    "  --screen-reader   plain lines for a screen reader or a braille display\n"
    "  -h, --help        show this text and exit\n"
    "  --version         show the name, version and licence and exit\n"
    "\n"
    "The manual page sweetsipcorner(6) tells the whole game.\n";

constexpr char seedOption[] = "--seed";
constexpr char ledgerOption[] = "--ledger";

// A seed is written in decimal digits only, 0 to 4294967295: no sign, no blanks, nothing after.
bool readSeed(const char* text, std::uint32_t& seed) {
    if (text == nullptr || *text == '\0') return false;
    std::uint64_t value = 0;
    for (const char* digit = text; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(*digit - '0');
        if (value > UINT32_MAX) return false;
    }
    seed = static_cast<std::uint32_t>(value);
    return true;
}

// A missing or wrong value: the error names the option, what it takes and what was given.
int refuseValue(std::FILE* err, const char* option, const char* needs, const char* value) {
    // Shown as typed but for controls and bytes that are not UTF-8 ('?'): the error stays one
    // plain line that cannot act on the terminal.
    std::string given = value == nullptr ? "" : ", not '" + printableText(value) + "'";
    std::fprintf(err, "%s: option '%s' needs %s%s\n%s", programName, option, needs, given.c_str(), usageText);
    return 2;
}

// The challenge's options: each value one whole answer its question takes, as if typed alone.
struct ChallengeOption {
    const char* name;
    const char* needs;
    bool (*takes)(const std::string& text);
    std::optional<std::string> CommandLine::*field;
};

constexpr ChallengeOption challengeOptions[] = {
    {"--days", "a whole number of days from 1 to 2147483647", takesDaysAnswer, &CommandLine::days},
    {"--goal", "an amount of dollars of at least 1, such as 50 or 12.5", takesGoalAnswer, &CommandLine::goal},
    {"--difficulty", "one word: Easy, Medium, Hard, Expert or any other", takesDifficultyAnswer,
     &CommandLine::difficulty},
};

const ChallengeOption* challengeOption(const char* argument) {
    for (const ChallengeOption& option : challengeOptions) {
        if (std::strcmp(argument, option.name) == 0) return &option;
    }
    return nullptr;
}

// Ends a printing run: 0 when everything reached the stream, else 1 with a word on err.
int finish(std::FILE* out, std::FILE* err, int status) {
    if (std::fflush(out) == 0 && std::ferror(out) == 0) return status;
    std::fprintf(err, "%s: could not write the output\n", programName);
    return 1;
}

}  // namespace

int handleOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err, CommandLine& line) {
    bool help = false;
    bool version = false;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--help") == 0 || std::strcmp(argv[k], "-h") == 0) {
            help = true;
        } else if (std::strcmp(argv[k], seedOption) == 0) {
            const char* value = k + 1 < argc ? argv[++k] : nullptr;
            std::uint32_t number = 0;
            if (!readSeed(value, number)) return refuseValue(err, seedOption, "a number from 0 to 4294967295", value);
            line.seed = number;
        } else if (const ChallengeOption* option = challengeOption(argv[k]); option != nullptr) {
            const char* value = k + 1 < argc ? argv[++k] : nullptr;
            if (value == nullptr || !option->takes(value)) return refuseValue(err, option->name, option->needs, value);
            line.*option->field = value;
        } else if (std::strcmp(argv[k], ledgerOption) == 0) {
            const char* value = k + 1 < argc ? argv[++k] : nullptr;
            if (value == nullptr || *value == '\0') return refuseValue(err, ledgerOption, "the name of a file", value);
            line.ledger = value;
        } else if (std::strcmp(argv[k], "--screen-reader") == 0) {
            line.screenReader = true;
        } else if (std::strcmp(argv[k], "--version") == 0) {
            version = true;
        } else {
            const char* what = argv[k][0] == '-' ? "unknown option" : "unexpected argument";
            std::fprintf(err, "%s: %s '%s'\n%s", programName, what, printableText(argv[k]).c_str(), usageText);
            return 2;
        }
    }
    if (!help && !version) return -1;
    if (help) {
        std::fputs(usageText, out);
    } else {
        std::fprintf(out, "%s %s\nLicense: MIT\n", programName, SWEETSIP_VERSION);
    }
    return finish(out, err, 0);
}
