// The real program's command line and the environment it honours: --help, --version, a wrong
// argument, and a terminal that cannot place the cursor.

#include "support/journey.h"
#include "support/pty_session.h"

#include <gtest/gtest.h>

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

const std::string usageFirstLine = "Usage: sweetsipcorner [-h | --help | --version]\n";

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
    const ArgumentCase table[] = {
        {{"--version"}, 0, std::string("sweetsipcorner ") + SWEETSIP_VERSION + "\nLicense: MIT\n", ""},
        {{"--version", "--help"}, 0, "usage", ""},
        {{"-h"}, 0, "usage", ""},
        {{"-hh"}, 2, "", "sweetsipcorner: unknown option '-hh'"},
        {{"--helps"}, 2, "", "sweetsipcorner: unknown option '--helps'"},
        {{"play"}, 2, "", "sweetsipcorner: unexpected argument 'play'"},
        {{""}, 2, "", "sweetsipcorner: unexpected argument ''"},
        {{"--help", "-"}, 2, "", "sweetsipcorner: unknown option '-'"},
        // Control characters are not sent back to the terminal, and the error stays one line.
        {{"\x1b[2J\nx"}, 2, "", "sweetsipcorner: unexpected argument '?[2J?x'"},
    };
    for (const ArgumentCase& row : table) {
        SCOPED_TRACE(row.arguments[0]);
        Finished run = runBinary(row.arguments);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.out, row.out == "usage" ? usage : row.out);
        EXPECT_EQ(run.err, row.errorLine.empty() ? "" : row.errorLine + "\n" + usage);
    }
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
