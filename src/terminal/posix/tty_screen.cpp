// The real terminal's size and its whole screen (owner of the size notice): the game's screen
// drawn again from the model after a resize, a continue or Ctrl-L; on a terminal too small for
// it, the notice until it is large enough or the player plays on; and, at the end, the line the
// shell's prompt starts on.

#include "terminal/posix/signal_pipe.h"
#include "terminal/posix/tty.h"

#include "terminal/console_io.h"
#include "terminal/screen_model.h"
#include "terminal/sequences.h"

#include <algorithm>
#include <string>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tty {

std::string keysAtNotice;

namespace {

bool noticeDismissed = false;  // Enter at the notice: play on at this size
bool noticeShown = false;      // the notice, not the game's screen, is on the terminal

// Two short lines: one long line, wrapped by the terminal, would cut words in two.
std::string notice(Size size) {
    return std::string(leavingSequence()) + cursorHome + eraseScreen + "This terminal is " +
           std::to_string(size.columns) + "x" + std::to_string(size.rows) + "; the game needs " +
           std::to_string(gameColumns) + "x" + std::to_string(gameRows) + ".\nEnlarge it, or press Enter to play on.";
}

// The most keys kept from the notice for the answer, as many as an answer holds.
constexpr std::size_t mostKeysAtNotice = 4096;

// Waits out the size notice: until a key (Enter plays on) or a signal; the caller measures again.
// The keys typed meanwhile are kept, but for the Enter.
void waitAtNotice() {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
    if (poll(fds, 2, -1) <= 0) return;
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        char keys[256];
        ssize_t got = ::read(STDIN_FILENO, keys, sizeof keys);
        std::string typed(keys, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        std::size_t enter = typed.find_first_of("\r\n");
        if (enter != std::string::npos) typed.erase(enter, 1);
        keysAtNotice += typed.substr(0, mostKeysAtNotice - std::min(mostKeysAtNotice, keysAtNotice.size()));
        if (got <= 0 || enter != std::string::npos) noticeDismissed = true;  // a keyboard that has gone cannot answer
    }
}

}  // namespace

Size measureTerminal() {
    winsize size{};
    if (!screen || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
    return Size{size.ws_col, size.ws_row};
}

bool largeEnough(Size size) {
    bool unknown = size.columns == 0 || size.rows == 0;
    return unknown || (size.columns >= gameColumns && size.rows >= gameRows);
}

void showGameScreen() {
    for (;;) {
        resized = false;  // whatever the size now, it is the one drawn for
        Size size = measureTerminal();
        if (largeEnough(size)) noticeDismissed = false;
        if (largeEnough(size) || noticeDismissed || !keyboard) {
            fitScreenModel(size.columns, size.rows);
            std::string whole = drawScreenModel(size.columns, size.rows, coloursShown());
            writeOut(whole.data(), whole.size());
            noticeShown = false;
            return;
        }
        std::string text = notice(size);
        writeOut(text.data(), text.size());
        noticeShown = true;
        waitAtNotice();
        takeSignals();
    }
}

// The cursor goes to the start of the row below the lowest row holding anything (on the last
// row, the terminal scrolls one line).
std::string endOfLastLine() {
    if (!screen) return "";
    if (noticeShown) return "\n";
    int lowest = lowestDrawnRow();
    int rows = measureTerminal().rows;
    if (rows > 0) lowest = std::min(lowest, rows - 1);
    ScreenPlace cursor = screenCursor();
    if (lowest < 0) return cursor.column > 0 ? "\n" : "";
    if (cursor.row == lowest + 1 && cursor.column == 0) return "";
    return (cursor.row == lowest ? "" : cursorTo(0, lowest)) + "\n";
}

bool answerSignals() {
    if (leaving) return false;
    takeSignals();
    if (!resized || !screen) return false;
    showGameScreen();
    return true;
}

}  // namespace tty
