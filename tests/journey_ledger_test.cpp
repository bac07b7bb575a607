// --ledger with the real program: what it refuses before the title, a run appended to a ledger
// kept for the term, every finished day kept through Ctrl-C, and a ledger's answers piped back
// in playing the same games.

#include "game/ledger.h"
#include "support/journey.h"
#include "support/pty_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Finished {
    int status;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

// A scratch folder of the test's own, removed afterwards.
class LedgerJourney : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/ledger-journey-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }

    // Runs the real program with the input piped in and its output and errors in files.
    Finished run(const std::vector<std::string>& arguments, const std::string& input = "") {
        writeFile(folder / "input", input);
        pid_t child = fork();
        if (child == 0) {
            int in = open((folder / "input").c_str(), O_RDONLY);
            int out = open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int err = open((folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(in, STDIN_FILENO);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            std::vector<char*> argv{strdup(SWEETSIP_BINARY)};
            for (const std::string& argument : arguments) argv.push_back(strdup(argument.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readFile(folder / "out"),
                readFile(folder / "err")};
    }

    fs::path folder;
};

// Two one-day games of seed 42: a closed day, the paper route, play again, then Mom.
const std::string twoGames =
    "no\nTester\n1\n5\neasy\nyes\nno\n5\n1 2 3\n\n2.5\n30\nyes\n1\n7\n#$%!\nno\n1\n0 0 0\n300\nno\n";

// The records of a ledger: fields split at commas outside quotes, quotes kept.
std::vector<std::string> records(const std::string& ledger) {
    std::vector<std::string> found;
    std::string record;
    bool quoted = false;
    for (std::size_t at = ledgerHeader.size(); at < ledger.size(); ++at) {
        if (ledger[at] == '"') quoted = !quoted;
        if (!quoted && ledger.compare(at, 2, "\r\n") == 0) {
            found.push_back(record);
            record.clear();
            ++at;
        } else {
            record += ledger[at];
        }
    }
    EXPECT_TRUE(record.empty()) << "a row without its line end: " << record;
    return found;
}

// The last field of a record, its quotes taken off.
std::string lastField(const std::string& record) {
    std::string field;
    bool quoted = false;
    for (std::size_t at = 0; at < record.size(); ++at) {
        char c = record[at];
        if (c == '"' && quoted && at + 1 < record.size() && record[at + 1] == '"') {
            field += c;
            ++at;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            field.clear();
        } else {
            field += c;
        }
    }
    return field;
}

TEST_F(LedgerJourney, RefusesBeforeTheTitleWhatItCannotKeepALedgerIn) {
    const std::string notALedger = "name,score\r\nJo,12\r\n";
    writeFile(folder / "scores.csv", notALedger);
    writeFile(folder / "header-only.csv", "run,game,seed\r\n");  // no byte-order mark, other columns
    fs::create_directory(folder / "locked");
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        std::string file;
        std::string reason;
    } cases[] = {
        {"scores.csv", "it is not a ledger of this game"},
        {"header-only.csv", "it is not a ledger of this game"},
        {"missing/ledger.csv", "No such file or directory"},
        {"locked", "Is a directory"},
    };
    if (geteuid() != 0) cases[3] = {"locked/ledger.csv", "Permission denied"};  // root writes anywhere
    for (const Case& c : cases) {
        Finished finished = run({"--seed", "42", "--ledger", (folder / c.file).string()}, twoGames);
        EXPECT_EQ(finished.status, 2) << c.file;
        EXPECT_EQ(finished.out, "") << c.file;  // nothing of the game: no title
        EXPECT_NE(finished.err.find("sweetsipcorner: cannot keep the ledger in '" + (folder / c.file).string() + "': " + c.reason),
                  std::string::npos)
            << finished.err;
    }
    EXPECT_EQ(readFile(folder / "scores.csv"), notALedger);
    EXPECT_EQ(readFile(folder / "header-only.csv"), "run,game,seed\r\n");
    EXPECT_FALSE(fs::exists(folder / "missing"));
    Finished bare = run({"--ledger"});
    EXPECT_EQ(bare.status, 2);
    EXPECT_NE(bare.err.find("option '--ledger' needs the name of a file"), std::string::npos) << bare.err;
}

TEST_F(LedgerJourney, CreatesALedgerThenAppendsEachRunNumberedOneMore) {
    fs::path ledger = folder / "term.csv";
    writeFile(folder / "empty.csv", "");
    for (const fs::path& file : {ledger, folder / "empty.csv"}) {
        ASSERT_EQ(run({"--seed", "42", "--ledger", file.string()}, twoGames).status, 0);
        std::string written = readFile(file);
        ASSERT_TRUE(written.starts_with(ledgerHeader));
        std::vector<std::string> rows = records(written);
        ASSERT_EQ(rows.size(), 3u);  // the closed day, day 1, and the replayed game's day 1
        EXPECT_TRUE(rows[0].starts_with("1,1,42,Tester,Easy,1,5,1,")) << rows[0];
        EXPECT_TRUE(rows[2].starts_with("1,2,42,Tester,None,1,7,1,")) << rows[2];
    }
    // A ledger ending in a row cut short (the machine went off as it was written, inside a
    // quoted field) gets its field closed and the next run on rows of their own; a ledger whose
    // last run is 9 gets run 10.
    std::string kept = readFile(ledger) + "9,1,42,Tester,Easy,1,5,1,sunny,open,Work,\"cut";
    writeFile(ledger, kept);
    ASSERT_EQ(run({"--ledger", ledger.string(), "--screen-reader"}, twoGames).status, 0);
    std::string written = readFile(ledger);
    ASSERT_TRUE(written.starts_with(kept));
    std::vector<std::string> rows = records(written);
    ASSERT_EQ(rows.size(), 3u + 1u + 3u);
    EXPECT_TRUE(rows[3].ends_with("Work,\"cut\"")) << rows[3];
    EXPECT_TRUE(rows[4].starts_with("10,1,,Tester,Easy,1,5,1,")) << rows[4];  // unseeded
    EXPECT_TRUE(rows[6].starts_with("10,2,,Tester,None,1,7,1,")) << rows[6];
}

TEST_F(LedgerJourney, PipedBackTheAnswersPlayTheSameGames) {
    struct Case {
        std::vector<std::string> challenge;  // answers the game types itself, recorded as typed
        std::string input;
    } cases[] = {
        {{}, twoGames},
        {{"--days", "2", "--goal", "5", "--difficulty", "easy"}, "no\nTester\nno\n1\n0 0 0\n30\nno\n2\n0 0 0\n30\nno\n"},
    };
    for (const Case& c : cases) {
        fs::path first = folder / "first.csv";
        fs::path again = folder / "again.csv";
        fs::remove(first);
        fs::remove(again);
        std::vector<std::string> arguments{"--seed", "42", "--ledger", first.string()};
        arguments.insert(arguments.end(), c.challenge.begin(), c.challenge.end());
        ASSERT_EQ(run(arguments, c.input).status, 0);
        // Every row's answers, a line each, quotes and the guard taken off.
        std::string answers;
        for (const std::string& row : records(readFile(first))) {
            std::string field = lastField(row);
            if (field.starts_with('\'')) field.erase(0, 1);
            answers += field + "\n";
        }
        // The empty line is kept; the challenge's answers are kept where they were typed.
        const char* kept = c.challenge.empty() ? "\n\n2.5\n" : "no\nTester\n2\n5\neasy\n";
        EXPECT_NE(answers.find(kept), std::string::npos) << answers;
        ASSERT_EQ(run({"--seed", "42", "--ledger", again.string()}, answers).status, 0);
        EXPECT_EQ(readFile(again), readFile(first));
    }
}

TEST_F(LedgerJourney, EveryFinishedDayIsKeptThroughCtrlC) {
    fs::path ledger = folder / "ledger.csv";
    PtySession game({SWEETSIP_BINARY, "--seed", "42", "--ledger", ledger.string()});
    startGame(game, "Tester", "3", "5", "easy");
    answer(game, "close the stand for today?", "no\n");
    answer(game, "5. Work", "1\n");
    answer(game, "Press any key", " ");
    answer(game, "How many bags of", "0 0 0\n");
    answer(game, "please enter the price", "30\n");
    answer(game, "RELATIONSHIP DISASTERS", " ");
    answer(game, "Your total income for the day:", " ");
    answer(game, "close the stand for today?", "no\n");
    answer(game, "5. Work", "");
    game.signal(SIGINT);
    ASSERT_TRUE(game.waitForExit());
    std::vector<std::string> rows = records(readFile(ledger));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].starts_with("1,1,42,Tester,Easy,3,5,1,")) << rows[0];
    EXPECT_EQ(lastField(rows[0]), "no\nTester\n3\n5\neasy\nno\n1\n0 0 0\n30");
}

}  // namespace
