// Plain lines (owner of the output of --screen-reader): the machine the console functions run on
// for a player with a screen reader or a braille display. The frames the console functions build
// are not sent at all; at each wait the transcript's entry is printed instead, line after line,
// with no cursor addressing, no colour and no escape sequence. The question ends the last line
// and the answer is typed after it, edited and echoed by the terminal's own line editing, so a
// screen reader follows it as it follows a shell; a pause goes on at any key. Any terminal, of
// any size, does (TERM=dumb too), and so do a pipe or a file.

#include "colors.h"
#include "terminal/console_io.h"
#include "terminal/transcript/transcript.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::FILE* out = nullptr;  // the real standard output, kept before the frame takes stdout over
bool atLineStart = true;   // nothing printed yet on the line the output is at
std::string questionLine;  // the last line of the question waited at, as printed

/*** The terminal's modes: its own line editing, but for the key of a pause ***/

bool keyboard = false;     // standard input is a terminal
bool echoAnswers = false;  // answers are printed here: no terminal echoes them into the output
termios shellModes;
volatile std::sig_atomic_t modesChanged = 0;

void restoreModes() {
    if (modesChanged != 0) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
    modesChanged = 0;
}

// A signal that ends the game during a pause leaves the terminal's line editing as it found it.
void onEndingSignal(int signalNumber) {
    restoreModes();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

/*** Output ***/

void print(const std::string& text) {
    if (text.empty()) return;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
    atLineStart = text.back() == '\n';
}

// The entry's lines. The question's line keeps the cursor, a blank after it, for the answer (none
// after a "$": the amount follows it). A pause's request waits for the keys typed before it to go.
void printEntry(const TranscriptEntry& entry) {
    std::vector<std::string> lines = entry.lines;
    if (entry.wait == TranscriptEntry::Pause && keyboard) lines.pop_back();
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    if (entry.wait == TranscriptEntry::Question && !text.empty()) {
        text.pop_back();
        if (text.back() != '$') text += ' ';
        questionLine = text.substr(text.rfind('\n') + 1);
    }
    print(text);
}

/*** The machine under the console functions ***/

void discardFrame(const char*, std::size_t) {}

void noSleep(int) {}  // nothing is shown while the game sleeps: the player need not wait

int noRows() { return 0; }  // lines scroll as they come: no page is cut short for the screen

// One line from the terminal (edited and echoed by it) or from a pipe; echoed here as a terminal
// would when no terminal echoes it into the output. Empty when the input has ended.
std::string readOneLine(std::size_t capacity) {
    std::string line;
    char buffer[4096];
    while (line.size() < capacity && (line.empty() || line.back() != '\n')) {
        std::size_t room = keyboard ? std::min(sizeof buffer, capacity - line.size()) : 1;
        ssize_t got = ::read(STDIN_FILENO, buffer, room);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        line.append(buffer, static_cast<std::size_t>(got));
        if (keyboard) break;
    }
    if (echoAnswers && !line.empty()) print(line.back() == '\n' ? line : line + "\n");
    if (!echoAnswers && !line.empty() && line.back() == '\n') atLineStart = true;  // the terminal's echo ended it
    return line;
}

// One answer. A line of blanks answers nothing: the question is asked again, as on the screen,
// where the field stays blank and waits.
long readAnswer(char* buffer, std::size_t capacity) {
    std::string line = readOneLine(capacity);
    while (!line.empty() && line.back() == '\n' && line.find_first_not_of(" \t\r\n") == std::string::npos) {
        print(questionLine);
        line = readOneLine(capacity);
    }
    std::string answer = line;
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    if (!line.empty()) transcribeAnswer(answer);
    line.copy(buffer, line.size());
    return static_cast<long>(line.size());
}

// Any key, pressed after the request was printed, then the request's line ends.
void waitForAnyKey() {
    termios keyModes = shellModes;
    keyModes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    keyModes.c_cc[VMIN] = 1;
    keyModes.c_cc[VTIME] = 0;
    modesChanged = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &keyModes);
    tcflush(STDIN_FILENO, TCIFLUSH);
    print(pauseRequest);
    char key[64];
    while (::read(STDIN_FILENO, key, sizeof key) < 0 && errno == EINTR) {
    }
    pollfd rest{STDIN_FILENO, POLLIN, 0};  // the rest of a key that sends several bytes (an arrow)
    while (poll(&rest, 1, 50) > 0 && ::read(STDIN_FILENO, key, sizeof key) > 0) {
    }
    restoreModes();
    print("\n");
}

void exitProgram(int status) {
    if (!atLineStart) print("\n");  // the shell's prompt starts on a line of its own
    routeStandardStreams(false);
    std::exit(status);
}

}  // namespace

void startPlainConsole() {
    out = stdout;
    keyboard = isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &shellModes) == 0;
    echoAnswers = !keyboard || isatty(STDOUT_FILENO) == 0;
    // Signals ignored when the game started (as nohup has them) stay ignored.
    for (int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
        struct sigaction found {};
        sigaction(signalNumber, nullptr, &found);
        if (keyboard && found.sa_handler != SIG_IGN) std::signal(signalNumber, onEndingSignal);
    }
    installConsoleIo(ConsoleIo{discardFrame, readAnswer, waitForAnyKey, noSleep, nullptr, exitProgram, keyboard, noRows,
                               nullptr, nullptr});
    setTranscriptListener(printEntry);
    routeStandardStreams(true);
}
