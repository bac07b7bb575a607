// The command line of the game. Without arguments it plays; the two options only print.

#include "options.h"

#include <cstring>
#include <string>

namespace {

constexpr char programName[] = "sweetsipcorner";

// At most 24 lines of fewer than 80 columns, so it fits the smallest terminal whole.
constexpr char usageText[] =
    "Usage: sweetsipcorner [-h | --help | --version]\n"
    "\n"
    "A lemonade-stand business game for the text terminal. Choose how many days to\n"
    "run the stand and how much money to hold at the end; each day read the\n"
    "forecast, do a family chore, buy sugar, lemons and water, price a glass and\n"
    "watch the takings count up. Reach the goal by the last day to win.\n"
    "\n"
    "Type each answer and press Enter; several answers may share a line. Only yes,\n"
    "Yes, ya, Ya, ye and Ye mean yes. The price of a glass is in cents, 10 to 300.\n"
    "\n"
    "The game needs a terminal of 80 columns and 27 rows that can place the\n"
    "cursor. Set NO_COLOR to a non-empty value to play without colours.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this text and exit\n"
    "  --version      show the name, version and licence and exit\n"
    "\n"
    "The manual page sweetsipcorner(6) tells the whole game.\n";

// An argument is shown back in the error line as typed, except that control characters (an
// escape sequence, a line break) are shown as '?': the error stays one plain line.
std::string printable(const char* argument) {
    std::string shown = argument;
    for (char& ch : shown) {
        auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7f) ch = '?';
    }
    return shown;
}

// Ends a printing run: 0 when everything reached the stream, else 1 with a word on err.
int finish(std::FILE* out, std::FILE* err, int status) {
    if (std::fflush(out) == 0 && std::ferror(out) == 0) return status;
    std::fprintf(err, "%s: could not write the output\n", programName);
    return 1;
}

}  // namespace

int handleOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    if (argc <= 1) return -1;
    bool help = false;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--help") == 0 || std::strcmp(argv[k], "-h") == 0) {
            help = true;
        } else if (std::strcmp(argv[k], "--version") != 0) {
            const char* what = argv[k][0] == '-' ? "unknown option" : "unexpected argument";
            std::fprintf(err, "%s: %s '%s'\n%s", programName, what, printable(argv[k]).c_str(), usageText);
            return 2;
        }
    }
    if (help) {
        std::fputs(usageText, out);
    } else {
        std::fprintf(out, "%s %s\nLicense: MIT\n", programName, SWEETSIP_VERSION);
    }
    return finish(out, err, 0);
}
