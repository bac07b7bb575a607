// Typing an answer: which bytes make one key, and what each key does to the line and to what
// the player sees.

#include "terminal/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Types the bytes as the keyboard sends them; `shown` is the echo with every erase applied.
struct Typed {
    std::string line;
    std::string shown;
    LineEdit::Kind last = LineEdit::Nothing;  // what the last key did
};

Typed type(std::string_view bytes) {
    LineEditor editor;
    Typed typed;
    std::vector<std::string> echoes;
    while (!bytes.empty()) {
        std::size_t length = keyLength(bytes, true);
        LineEdit edit = editLine(editor, bytes.substr(0, length));
        bytes.remove_prefix(length);
        if (edit.kind == LineEdit::Echo) echoes.push_back(edit.echo);
        if (edit.kind == LineEdit::Erase) echoes.resize(echoes.size() - edit.erased);
        typed.last = edit.kind;
        if (edit.kind == LineEdit::Enter || edit.kind == LineEdit::EndOfInput) break;
    }
    typed.line = editor.line;
    for (const std::string& echo : echoes) typed.shown += echo;
    return typed;
}

TEST(LineEditor, KeysEditTheLineAndItsEcho) {
    const struct {
        const char* what;
        std::string bytes;
        std::string line;
        std::string shown;
        LineEdit::Kind last;
    } table[] = {
        {"plain answer and Enter", "yes\r", "yes", "yes", LineEdit::Enter},
        {"line feed is Enter too", "50\n", "50", "50", LineEdit::Enter},
        {"arrows and Home/End are ignored", "J\x1b[Do\x1b[C\x1bOH\x1b[F\x1b[1;5D\r", "Jo", "Jo", LineEdit::Enter},
        {"function keys are ignored", "\x1b[15~A\x1bOPn\x1b[24~n\r", "Ann", "Ann", LineEdit::Enter},
        {"what follows a bare ESC O is typed", "ab\x1bO\x7f\x1bO\xc3\xa9\r", "a\xc3\xa9", "a\xc3\xa9", LineEdit::Enter},
        {"paste markers are ignored, the pasted text kept", "\x1b[200~50\x1b[201~\r", "50", "50", LineEdit::Enter},
        {"Backspace (DEL) takes the last character", "Jox\x7f\r", "Jo", "Jo", LineEdit::Enter},
        {"Backspace (Ctrl-H) too", "Jox\x08\r", "Jo", "Jo", LineEdit::Enter},
        {"Backspace on an empty line does nothing", "\x7f\x7f" "a\r", "a", "a", LineEdit::Enter},
        {"Backspace takes a UTF-8 character whole", "Zo\xc3\xab\x7f\r", "Zo", "Zo", LineEdit::Enter},
        {"Ctrl-U takes the whole line", "wrong\x15right\r", "right", "right", LineEdit::Enter},
        {"Ctrl-W takes the last word", "50 yes\x17no\r", "50 no", "50 no", LineEdit::Enter},
        {"a UTF-8 character is echoed whole", "Zo\xc3\xab\r", "Zo\xc3\xab", "Zo\xc3\xab", LineEdit::Enter},
        {"a four-byte character too", "\xf0\x9f\x8d\x8b\r", "\xf0\x9f\x8d\x8b", "\xf0\x9f\x8d\x8b", LineEdit::Enter},
        {"a stray byte is kept and shown as ?", "a\xff" "b\r", "a\xff" "b", "a?b", LineEdit::Enter},
        {"a cut-off character is kept and shown as ?", "a\xc3" "b\r", "a\xc3" "b", "a?b", LineEdit::Enter},
        {"an overlong form is no character", "\xc0\xaf\r", "\xc0\xaf", "??", LineEdit::Enter},
        {"a surrogate is no character", "\xed\xa0\x80\r", "\xed\xa0\x80", "???", LineEdit::Enter},
        {"control characters are ignored", "a\x01\x02" "b\x1f\r", "ab", "ab", LineEdit::Enter},
        {"Tab is a blank between words", "3\t50\r", "3 50", "3 50", LineEdit::Enter},
        {"C1 control characters are ignored", "a\xc2\x9b" "b\r", "ab", "ab", LineEdit::Enter},
        {"Alt with a key is ignored", "\x1bxok\r", "ok", "ok", LineEdit::Enter},
        {"Alt with a character of several bytes is ignored whole", "\x1b\xc3\xa9ok\r", "ok", "ok", LineEdit::Enter},
        {"Escape before an arrow: both ignored", "\x1b\x1b[Dok\r", "ok", "ok", LineEdit::Enter},
        {"Escape before Enter: the Enter counts", "ok\x1b\r", "ok", "ok", LineEdit::Enter},
        {"Escape before Backspace: the Backspace counts", "okx\x1b\x08\r", "ok", "ok", LineEdit::Enter},
        {"an answer keeps its first 4096 bytes", std::string(5000, '7') + "\r", std::string(4096, '7'),
         std::string(4096, '7'), LineEdit::Enter},
        {"a full answer takes characters again once edited", std::string(4097, '7') + "\x7f" "8\r",
         std::string(4095, '7') + "8", std::string(4095, '7') + "8", LineEdit::Enter},
        {"Ctrl-D on an empty line ends the input", "\x04", "", "", LineEdit::EndOfInput},
        {"Ctrl-D after text does nothing", "ab\x04", "ab", "ab", LineEdit::Nothing},
        {"Ctrl-L asks for the screen again", "ab\x0c", "ab", "ab", LineEdit::Redraw},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        Typed typed = type(row.bytes);
        EXPECT_EQ(typed.line, row.line);
        EXPECT_EQ(typed.shown, row.shown);
        EXPECT_EQ(typed.last, row.last);
    }
}

// A key may arrive in pieces: nothing is taken until it is whole, unless no more is coming.
TEST(LineEditor, KeyLengthWaitsForTheRestOfAKey) {
    const struct {
        std::string bytes;
        std::size_t waiting;   // with more bytes perhaps on the way
        std::size_t complete;  // with nothing more coming
    } table[] = {
        {"a", 1, 1},
        {"\x1b", 0, 1},
        {"\x1b[", 0, 2},
        {"\x1b[1;5", 0, 5},
        {"\x1b[A", 3, 3},
        {"\x1bO", 0, 2},
        {"\x1bOP", 3, 3},
        {"\x1b\xc3", 0, 2},
        {"\x1b\xc3\xa9", 3, 3},
        {"\x1b\x1b[", 1, 1},
        {"\x1b\x1b[A", 1, 1},
        {"\x1b\r", 1, 1},
        {"\x1bO\r", 2, 2},
        // ESC O ends at a final byte only: anything else is a key of its own after it.
        {"\x1bO~", 3, 3},
        {"\x1bO@", 3, 3},
        {"\x1bO\xc3\xa9", 2, 2},
        {"\x1bO\x7f", 2, 2},
        {"\x1bO5", 2, 2},
        {"\x1bO ", 2, 2},
        {"\x1bO\x1b", 2, 2},
        {"\x1b[" + std::string(40, '1'), 32, 32},
        {"\x1b[" + std::string(29, '1'), 0, 31},
        {"\xc3", 0, 1},
        {"\xe2\x82", 0, 1},
        {"\xe2\x82\xac", 3, 3},
        {"\xc3" "a", 1, 1},
        {"\x80", 1, 1},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::PrintToString(row.bytes));
        EXPECT_EQ(keyLength(row.bytes, false), row.waiting);
        EXPECT_EQ(keyLength(row.bytes, true), row.complete);
    }
}

// A flood of keys (held Escape, a paste of sequences or of bytes that are no characters) is split
// key by key, each byte looked at a bounded number of times, and the Enter after it counts. A
// sequence cut off at its longest leaves the rest as typed text, never more than an answer holds.
TEST(LineEditor, FloodsOfKeysAreSplitOneKeyAtATime) {
    const std::size_t flood = 1 << 20;
    auto repeat = [&](const std::string& unit) {
        std::string all;
        all.reserve(flood + unit.size());
        while (all.size() < flood) all += unit;
        return all;
    };
    const struct {
        const char* what;
        std::string bytes;
        std::string line;
    } table[] = {
        {"Escapes", repeat("\x1b"), ""},
        {"Alt with a key", repeat("\x1b" "a"), ""},
        {"ESC [ with no final byte", repeat("\x1b["), ""},
        {"bytes that are no characters", repeat("\xff"), std::string(longestAnswer, '\xff')},
        {"parameters without end", "\x1b[" + repeat("1;"), repeat("1;").substr(0, longestAnswer)},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        Typed typed = type(row.bytes + "\r");
        EXPECT_EQ(typed.last, LineEdit::Enter);
        EXPECT_EQ(typed.line.size(), row.line.size());
        EXPECT_TRUE(typed.line == row.line);
    }
}

}  // namespace
