// The plain lines of --screen-reader, the part every platform shares: answers taken from what
// the input hands over (a terminal's lines, keys typed at a pause, a pipe's blocks) and echoed as
// printable text, on a fake input and an output kept in memory.

#include "terminal/plain/plain_lines.h"
#include "terminal/transcript/transcript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

// What the input hands over, one piece per read; an empty piece (or none left) ends it.
std::deque<std::string> pieces;
std::vector<std::size_t> readsAsked;  // the capacity of each read
std::string keysAfterPauseKey;        // what the keyboard sends behind the pause's key

long readPiece(char* buffer, std::size_t capacity) {
    readsAsked.push_back(capacity);
    if (pieces.empty()) return 0;
    std::string& piece = pieces.front();
    std::size_t count = std::min(capacity, piece.size());
    piece.copy(buffer, count);
    piece.erase(0, count);
    if (piece.empty()) pieces.pop_front();
    return static_cast<long>(count);
}

void pressKey() {
    if (!keysAfterPauseKey.empty()) keepTypedKeys(keysAfterPauseKey);
}

class PlainLines : public ::testing::Test {
protected:
    // `keyboard`: a player at a terminal; `terminalEchoes`: the output is that terminal, which
    // echoes what is typed at its lines.
    void start(bool keyboard, bool terminalEchoes, std::deque<std::string> input) {
        pieces = std::move(input);
        readsAsked.clear();
        keysAfterPauseKey.clear();
        output = open_memstream(&bytes, &size);
        startPlainLines(output, keyboard, !terminalEchoes, PlainLinesPort{readPiece, pressKey, nullptr});
        startTranscript();
        ask("Q?");
    }
    void TearDown() override { finish(); }
    void finish() {
        setTranscriptListener(nullptr);
        if (output != nullptr) std::fclose(output);
        std::free(bytes);
        output = nullptr;
        bytes = nullptr;
    }
    void ask(const char* question) {  // on a screen of its own
        transcribeClear(true);
        transcribeText(question, std::char_traits<char>::length(question));
        transcribeWait(TranscriptEntry::Question);
    }
    // The next answer as the console's reads get it, piece after piece, up to its newline.
    std::string answer() {
        std::string whole;
        char buffer[4096];
        while (whole.empty() || whole.back() != '\n') {
            long count = readPlainAnswer(buffer, sizeof buffer);
            if (count <= 0) break;
            whole.append(buffer, static_cast<std::size_t>(count));
        }
        return whole;
    }
    std::string printed() {
        std::fflush(output);
        return std::string(bytes, size);
    }

    std::FILE* output = nullptr;
    char* bytes = nullptr;
    std::size_t size = 0;
};

// Every blank a read of a word skips makes a blank line: the question is asked again, and the
// blank never becomes an answer.
TEST_F(PlainLines, ALineOfBlanksAsksAgain) {
    for (const char* blank : {" ", "\t", "\v", "\f", "\r ", " \f\v\t "}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        start(false, false, {std::string(blank) + "\nno\n"});
        EXPECT_EQ(answer(), "no\n");
        EXPECT_EQ(printed(), "Q? " + std::string(std::string(blank).size(), ' ') + "\nQ? no\n");
        finish();
    }
    start(true, true, {"\f\n", "\v\n", "yes\n"});  // Ctrl-L and Ctrl-K at a terminal's line
    EXPECT_EQ(answer(), "yes\n");
    EXPECT_EQ(printed(), "Q? Q? Q? ");
}

// A question of several rows (a menu) is asked again whole, not only its last row; the text
// before it in the entry is not.
TEST_F(PlainLines, ABlankLineAsksAMenuAgainWhole) {
    start(false, false, {"no\n\neasy\n"});
    EXPECT_EQ(answer(), "no\n");
    transcribeClear(true);
    const char menu[] = "WELCOME\n\nPick one.\nEasy: 15$.\nHard: 8$.";
    transcribeText(menu, sizeof menu - 1);
    transcribeWait(TranscriptEntry::Question);
    EXPECT_EQ(answer(), "easy\n");
    EXPECT_EQ(printed(), "Q? no\nWELCOME\nPick one.\nEasy: 15$.\nHard: 8$. \n"
                         "Pick one.\nEasy: 15$.\nHard: 8$. easy\n");
}

// What is echoed shows as the player's name does: control characters, escape sequences and
// bytes that are not UTF-8 as '?', the rest as typed.
TEST_F(PlainLines, EchoesPrintableTextOnly) {
    const struct {
        std::string typed;
        std::string shown;
    } table[] = {
        {"no\x1b]0;PWNED\x07\x1b[2J\x1b[31m", "no?]0;PWNED??[2J?[31m"},
        {"Ann\xff", "Ann?"},
        {"C1\xc2\x9b" "31m", "C1?31m"},
        {"a\tb\rc", "a b c"},
        {"Zo\xc3\xab", "Zo\xc3\xab"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.shown);
        start(false, false, {row.typed + "\n"});
        EXPECT_EQ(answer(), row.typed + "\n");  // the game gets the answer as it came
        EXPECT_EQ(printed(), "Q? " + row.shown + "\n");
        finish();
    }
}

// Keys typed behind a pause's key answer what comes next; the terminal did not echo them, so
// they are echoed here, a line typed only in part before the rest is typed at the question.
TEST_F(PlainLines, KeysBehindThePauseKeyAnswerNext) {
    start(true, true, {"3\n"});
    keysAfterPauseKey = "2\nAnn\n";
    waitPlainKey();
    ask("Days?");
    EXPECT_EQ(answer(), "2\n");
    ask("Name?");
    EXPECT_EQ(answer(), "Ann\n");
    ask("Goal?");
    EXPECT_EQ(answer(), "3\n");  // from the terminal, which echoed it itself
    EXPECT_EQ(printed(), "Q? Press any key to continue . . .\nDays? 2\nName? Ann\nGoal? ");
    finish();

    start(true, true, {"5\n"});
    keysAfterPauseKey = "\x1b[A2";
    waitPlainKey();
    ask("Days?");
    EXPECT_EQ(answer(), "25\n");
    EXPECT_EQ(printed(), "Q? Press any key to continue . . .\nDays? 2");
}

// Keys behind the pause's key are edited as the line editor edits typed keys: what the editing
// keys take off never reaches the answer or the echo.
TEST_F(PlainLines, KeysBehindThePauseKeyAreEdited) {
    const struct {
        std::string kept;
        std::vector<std::string> answers;
        std::string shown;
    } table[] = {
        {"1\x7f" "2\n", {"2\n"}, "2"},
        {"12\x7f\x7f" "5\n", {"5\n"}, "5"},
        {"12\b3\n", {"13\n"}, "13"},
        {"Bob Ann\x17Sue\n", {"Bob Sue\n"}, "Bob Sue"},
        {"Bob\x15" "Ann\n", {"Ann\n"}, "Ann"},
        {"\x1b[D\x1b[C7\x1bOP\n", {"7\n"}, "7"},
        {"4\t2\r9\n", {"4 2\n", "9\n"}, "4 2"},
        {"3\n\x04", {"3\n", ""}, "3"},  // Ctrl-D on an empty line: the input ends after the 3
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::PrintToString(row.kept));
        start(true, true, {});
        keysAfterPauseKey = row.kept;
        waitPlainKey();
        for (const std::string& expected : row.answers) {
            ask("A?");
            EXPECT_EQ(answer(), expected);
        }
        EXPECT_NE(printed().find("\nA? " + row.shown + "\n"), std::string::npos) << printed();
        finish();
    }
}

// A pipe is read in blocks, and a line keeps its first 4096 bytes, as a typed answer does: what
// follows them on the line is dropped, however much it is.
TEST_F(PlainLines, APipeIsReadInBlocksAndALineKeptToAnAnswersLength) {
    std::string flood(3 * 4096 + 100, 'A');
    start(false, false, {std::string(4096, ' ') + "7" + flood + "\n3\n"});
    EXPECT_EQ(answer(), "3\n");  // the 7 was beyond the line's first 4096 bytes: a blank line
    EXPECT_LE(readsAsked.size(), 6u);
    for (std::size_t capacity : readsAsked) EXPECT_GE(capacity, 4096u);

    finish();
    start(false, false, {flood + "\n"});
    EXPECT_EQ(answer(), std::string(4096, 'A') + "\n");
}

// CR LF ends a piped line as LF does (a file written on Windows): the CR is neither echoed nor
// part of the answer, wherever the pipe's blocks split the two.
TEST_F(PlainLines, CrLfEndsAPipedLine) {
    start(false, false, {"no\r\nAnn\r", "\n"});
    EXPECT_EQ(answer(), "no\n");
    ask("Name?");
    EXPECT_EQ(answer(), "Ann\n");
    EXPECT_EQ(printed(), "Q? no\nName? Ann\n");
}

// The end of the input ends the question's line: what the game prints next starts a line of its
// own.
TEST_F(PlainLines, TheEndOfInputEndsTheLine) {
    for (bool keyboard : {false, true}) {
        start(keyboard, keyboard, {});
        EXPECT_EQ(answer(), "");
        EXPECT_TRUE(plainAtLineStart());
        EXPECT_EQ(printed(), "Q? \n");
        finish();
    }
    start(true, true, {"ab"});  // Ctrl-D after typing: the terminal's echo has no newline
    EXPECT_EQ(answer(), "ab");
    EXPECT_EQ(printed(), "Q? \n");
}

}  // namespace
