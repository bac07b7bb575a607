// The real program's command line and the environment it honours: --help, --version, --seed, a
// challenge's --days, --goal and --difficulty, a wrong argument, and a terminal that cannot place
// the cursor.

#include "game/random.h"
#include "support/journey.h"
#include "support/pty_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Finished {
    int status;       // exit status, or 128 + the signal that ended it
    std::string out;  // everything written to standard output
    std::string err;  // everything written to standard error
};

// Runs the real program with empty input and with its output and errors in pipes, or its
// output into the file at outputPath when one is given.
Finished runBinary(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                   const char* outputPath = nullptr) {
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {-1, "", ""};
    pid_t child = fork();
    if (child == 0) {
        int input = open("/dev/null", O_RDONLY);
        int output = outputPath != nullptr ? open(outputPath, O_WRONLY) : outPipe[1];
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        for (const std::string& entry : environment) putenv(strdup(entry.c_str()));
        std::vector<char*> argv{strdup(SWEETSIP_BINARY)};
        for (const std::string& argument : arguments) argv.push_back(strdup(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    Finished result{-1, "", ""};
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* texts[2] = {&result.out, &result.err};
    int openPipes = 2;
    while (openPipes > 0 && poll(fds, 2, 20000) > 0) {
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            char buffer[4096];
            ssize_t got = read(fds[k].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[k]->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(fds[k].fd);
                fds[k].fd = -1;
                --openPipes;
            }
        }
    }
    int raw = 0;
    if (openPipes > 0) kill(child, SIGKILL);
    waitpid(child, &raw, 0);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return result;
}

const std::string usageFirstLine = "Usage: sweetsipcorner [OPTION]...\n";

// The usage fits the smallest terminal whole and is plain text: no more than 24 lines of at
// most 80 columns, nothing but printable characters.
TEST(CommandLine, HelpIsAShortPlainUsageOnStandardOutput) {
    Finished help = runBinary({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    ASSERT_EQ(help.out.rfind(usageFirstLine, 0), 0u);
    std::istringstream lines(help.out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_LE(line.size(), 80u) << line;
        for (char ch : line) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << line;
    }
    EXPECT_LE(count, 24);
    EXPECT_EQ(help.out.back(), '\n');
}

struct ArgumentCase {
    std::vector<std::string> arguments;
    int status;
    std::string out;        // "usage" for the usage text
    std::string errorLine;  // the first line on standard error, followed by the usage; "" for none
};

TEST(CommandLine, OptionsPrintAndExitAndAnythingElseIsRefused) {
    const std::string usage = runBinary({"--help"}).out;
    const std::string seedNeeds = "sweetsipcorner: option '--seed' needs a number from 0 to 4294967295";
    const std::string version = std::string("sweetsipcorner ") + SWEETSIP_VERSION + "\nLicense: MIT\n";
    const std::string daysNeed = "sweetsipcorner: option '--days' needs a whole number of days from 1 to 2147483647";
    const std::string goalNeeds = "sweetsipcorner: option '--goal' needs an amount of dollars of at least 1, such as 50 or 12.5";
    const std::string difficultyNeeds =
        "sweetsipcorner: option '--difficulty' needs one word: Easy, Medium, Hard, Expert or any other";
    const ArgumentCase table[] = {
        {{"--version"}, 0, version, ""},
        {{"--version", "--help"}, 0, "usage", ""},
        {{"-h"}, 0, "usage", ""},
        {{"-hh"}, 2, "", "sweetsipcorner: unknown option '-hh'"},
        {{"--helps"}, 2, "", "sweetsipcorner: unknown option '--helps'"},
        {{"play"}, 2, "", "sweetsipcorner: unexpected argument 'play'"},
        {{""}, 2, "", "sweetsipcorner: unexpected argument ''"},
        {{"--help", "-"}, 2, "", "sweetsipcorner: unknown option '-'"},
        // Control characters are not sent back to the terminal, and the error stays one line.
        {{"\x1b[2J\nx"}, 2, "", "sweetsipcorner: unexpected argument '?[2J?x'"},
        // The 8-bit controls (U+009B starts an escape sequence, U+009D a link) and bytes that
        // are not UTF-8 are shown as '?' too; other characters as typed.
        {{"--seed", "x\xc2\x9b" "2J\xc2\x9bHFAKE"}, 2, "", seedNeeds + ", not 'x?2J?HFAKE'"},
        {{"-\xc2\x9d" "8;;http://x\xc2\x9c\xc2\x80\xc2\x9f\xc2\xa0"}, 2, "",
         "sweetsipcorner: unknown option '-?8;;http://x???\xc2\xa0'"},
        {{"\xff\xc2\xe2\x82\xed\xa0\x80\xc0\xaf\xc3\xa9"}, 2, "", "sweetsipcorner: unexpected argument '?????????\xc3\xa9'"},
        // A seed is taken with the printing options; a wrong one is refused even with them.
        {{"--seed", "4294967295", "--version"}, 0, version, ""},
        {{"--seed", "0", "--help"}, 0, "usage", ""},
        {{"--seed"}, 2, "", seedNeeds},
        {{"--help", "--seed", "x"}, 2, "", seedNeeds + ", not 'x'"},
        {{"--seed", "-1"}, 2, "", seedNeeds + ", not '-1'"},
        {{"--seed", "+5"}, 2, "", seedNeeds + ", not '+5'"},
        {{"--seed", " 5"}, 2, "", seedNeeds + ", not ' 5'"},
        {{"--seed", "5x"}, 2, "", seedNeeds + ", not '5x'"},
        {{"--seed", ""}, 2, "", seedNeeds + ", not ''"},
        {{"--seed", "4294967296"}, 2, "", seedNeeds + ", not '4294967296'"},
        {{"--seed", "18446744073709551621"}, 2, "", seedNeeds + ", not '18446744073709551621'"},
        {{"--seed=5"}, 2, "", "sweetsipcorner: unknown option '--seed=5'"},
        // A challenge's value is one whole answer its question takes, as if typed alone on its
        // line; it is checked with the printing options too.
        {{"--days", "7", "--goal", "12.5", "--difficulty", "Zo\xc3\xab", "--help"}, 0, "usage", ""},
        {{"--days", "+7", "--goal", "1e2", "--difficulty", "#$%!", "--version"}, 0, version, ""},
        {{"--days", "2147483647", "--goal", "1", "--difficulty", std::string(4096, 'x'), "--version"}, 0, version, ""},
        {{"--days"}, 2, "", daysNeed},
        {{"--help", "--days", "2.5"}, 2, "", daysNeed + ", not '2.5'"},  // ".5" would answer the goal
        {{"--days", "0"}, 2, "", daysNeed + ", not '0'"},
        {{"--days", "2147483648"}, 2, "", daysNeed + ", not '2147483648'"},
        {{"--days", "7 "}, 2, "", daysNeed + ", not '7 '"},
        {{"--days", "7\n8"}, 2, "", daysNeed + ", not '7?8'"},
        {{"--days", "0x10"}, 2, "", daysNeed + ", not '0x10'"},
        {{"--days", ""}, 2, "", daysNeed + ", not ''"},
        {{"--days=7"}, 2, "", "sweetsipcorner: unknown option '--days=7'"},
        {{"--goal"}, 2, "", goalNeeds},
        {{"--goal", "0.99"}, 2, "", goalNeeds + ", not '0.99'"},
        {{"--goal", "$50"}, 2, "", goalNeeds + ", not '$50'"},
        {{"--goal", "50$"}, 2, "", goalNeeds + ", not '50$'"},
        {{"--goal", "1e400"}, 2, "", goalNeeds + ", not '1e400'"},
        {{"--goal", "inf"}, 2, "", goalNeeds + ", not 'inf'"},
        {{"--goal", "5 0"}, 2, "", goalNeeds + ", not '5 0'"},
        {{"--difficulty"}, 2, "", difficultyNeeds},
        {{"--difficulty", ""}, 2, "", difficultyNeeds + ", not ''"},
        {{"--difficulty", "very hard"}, 2, "", difficultyNeeds + ", not 'very hard'"},
        {{"--difficulty", "\x1b[2J"}, 2, "", difficultyNeeds + ", not '?[2J'"},
        {{"--difficulty", std::string(4097, 'x')}, 2, "", difficultyNeeds + ", not '" + std::string(4097, 'x') + "'"},
        {{"--screen-reader", "--help"}, 0, "usage", ""},
        {{"--screen-reader=yes"}, 2, "", "sweetsipcorner: unknown option '--screen-reader=yes'"},
    };
    for (const ArgumentCase& row : table) {
        SCOPED_TRACE(row.arguments[0] + (row.arguments.size() > 1 ? " " + row.arguments[1] : ""));
        Finished run = runBinary(row.arguments);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.out, row.out == "usage" ? usage : row.out);
        EXPECT_EQ(run.err, row.errorLine.empty() ? "" : row.errorLine + "\n" + usage);
    }
}

// The seed given is the game's: the day's board shows the random starting cash, the seed's first
// draw.
TEST(CommandLine, SeedPlaysTheGameOfThatSeed) {
    constexpr std::uint32_t seed = 4294967295u;
    seedRandom(seed);
    int cents = nextRandom() % 1000 + 400;
    char cash[16];
    std::snprintf(cash, sizeof cash, "$%d.%02d ", cents / 100, cents % 100);

    PtySession game({SWEETSIP_BINARY, "--seed", std::to_string(seed)});
    ASSERT_NO_FATAL_FAILURE(startGame(game, "Tess", "1", "1", "random"));
    answer(game, "Would you like to close the stand for today?", "no\n");
    answer(game, "5. Work", "1\n");
    answer(game, "Press any key to continue", " ");
    ASSERT_TRUE(game.waitFor("sugar would you like"));
    EXPECT_EQ(game.text(32, 6, static_cast<int>(std::strlen(cash))), cash);
}

// Help that cannot be written is not reported as success.
TEST(CommandLine, HelpToAFullDeviceFails) {
    Finished run = runBinary({"--help"}, {}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "sweetsipcorner: could not write the output\n");
}

// On a terminal without cursor movement the game says why in one line and leaves the terminal
// untouched; output into a file or pipe is played as usual.
TEST(CommandLine, DumbTerminalIsRefusedInOneLine) {
    PtySession game({SWEETSIP_BINARY}, {"TERM=dumb"});
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(game.exitStatus(), 1);
    EXPECT_EQ(game.transcript(), "sweetsipcorner: needs a terminal that can place the cursor (TERM is dumb)\r\n");

    Finished recorded = runBinary({}, {"TERM=dumb"});
    EXPECT_EQ(recorded.status, 0);
    EXPECT_NE(recorded.out.find("Would you like to hear the rules?"), std::string::npos);
}

}  // namespace
