// The console layer on a POSIX terminal. This is the only file that knows about escape
// sequences, termios and signals; the game sees just the functions of colors.h.
//
// Output from std::cout and printf is gathered in one frame buffer and sent with a single
// write at each blocking point (a read, a pause, a sleep, the end), so the player always sees
// whole frames and nothing flickers.

#include "colors.h"
#include "terminal/terminal.h"
#include "terminal/console_io.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>


namespace {

ConsoleIo io;

/*** Output: one frame buffer for std::cout and printf ***/

std::string pending;

void emit(const std::string& text) { pending += text; }

// std::cout writes straight into the frame. A flush of the stream (std::endl) does not send
// anything by itself: frames leave only at blocking points.
class FrameBuf : public std::streambuf {
protected:
    int_type overflow(int_type ch) override {
        if (!traits_type::eq_int_type(ch, traits_type::eof())) pending += traits_type::to_char_type(ch);
        return traits_type::not_eof(ch);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending.append(text, static_cast<std::size_t>(count));
        return count;
    }
    int sync() override { return 0; }
};

// printf writes to stdout; stdout is pointed at the same frame, unbuffered, so the two streams
// keep the order in which they were written.
ssize_t writeToFrame(void*, const char* bytes, std::size_t count) {
    pending.append(bytes, count);
    return static_cast<ssize_t>(count);
}

/*** Input: typed lines, with the frame sent before every wait ***/

class LineBuf : public std::streambuf {
protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        flushOutput();
        long count = io.read(buffer, sizeof buffer);
        if (count <= 0) return traits_type::eof();
        setg(buffer, buffer, buffer + count);
        return traits_type::to_int_type(*gptr());
    }

public:
    void discard() { setg(buffer, buffer, buffer); }

private:
    char buffer[4096];
};

FrameBuf frameBuf;
LineBuf lineBuf;
FILE* frameFile = nullptr;

/*** Colours and cursor as escape sequences ***/

// SGR numbers of the 16 console colours, by attribute value (bit 0 blue, 1 green, 2 red,
// 3 bright).
constexpr int sgrForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};

// The attribute the terminal was last told, so the same colour is not sent twice in a row;
// -1 while the terminal's colours are unknown.
int sentAttribute = -1;

// A player who sets NO_COLOR to anything but the empty string gets no colour sequences at all:
// the screens are drawn in the terminal's own colours. Read when the console is installed.
volatile sig_atomic_t colours = 1;

bool noColourWanted() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && value[0] != '\0';
}

/*** The real terminal ***/

termios savedTermios;
bool haveSavedTermios = false;
constexpr char resetSequence[] = "\x1b[0m\x1b[?25h";
// What is left of it without colours: the colours were never changed.
constexpr char showCursorSequence[] = "\x1b[?25h";

// The sequence that leaves the terminal as the shell expects it. Async-signal-safe.
void writeReset() {
    const char* sequence = colours ? resetSequence : showCursorSequence;
    std::size_t length = colours ? sizeof resetSequence - 1 : sizeof showCursorSequence - 1;
    ssize_t ignored = ::write(STDOUT_FILENO, sequence, length);
    (void)ignored;
}

// Puts the terminal's modes back as they were found. Async-signal-safe.
void restoreModes() {
    if (haveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
}

// A signal may come in the middle of a frame: the reset goes out on its own, then the modes.
void onSignal(int signalNumber) {
    writeReset();
    restoreModes();
    _exit(128 + signalNumber);
}

void writeTerminal(const char* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t written = ::write(STDOUT_FILENO, bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

long readTerminal(char* buffer, std::size_t capacity) {
    for (;;) {
        ssize_t got = ::read(STDIN_FILENO, buffer, capacity);
        if (got >= 0 || errno != EINTR) return got < 0 ? 0 : static_cast<long>(got);
    }
}

// Reads one byte, or gives up after about a tenth of a second (VTIME is set by the caller).
bool readByte(unsigned char& byte) {
    for (;;) {
        ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got == 1) return true;
        if (got < 0 && errno == EINTR) continue;
        return false;
    }
}

// After the first byte of a key, takes the rest of it: an escape sequence (arrow and function
// keys) or the continuation bytes of a UTF-8 character.
void consumeRestOfKey(unsigned char first) {
    unsigned char byte = 0;
    if (first == 0x1b) {
        if (!readByte(byte)) return;  // a lone Escape
        if (byte == 'O') {
            readByte(byte);
        } else if (byte == '[') {
            while (readByte(byte) && !(byte >= 0x40 && byte <= 0x7e)) {
            }
        }
        return;
    }
    int continuation = first >= 0xf0 ? 3 : first >= 0xe0 ? 2 : first >= 0xc0 ? 1 : 0;
    while (continuation-- > 0 && readByte(byte)) {
    }
}

// The modes of a pause in progress. While the game is stopped (Ctrl-Z) the shell puts its own
// modes back, so they are set again when the game continues.
termios keyModes;
volatile sig_atomic_t waitingForKey = 0;

void setKeyModes(const termios& modes) {
    keyModes = modes;
    waitingForKey = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &keyModes);
}

void onContinue(int) {
    if (waitingForKey) tcsetattr(STDIN_FILENO, TCSANOW, &keyModes);
}

void waitKeyTerminal() {
    termios cooked;
    if (tcgetattr(STDIN_FILENO, &cooked) != 0) return;
    termios raw = cooked;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));  // ISIG stays: Ctrl-C still interrupts
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    setKeyModes(raw);
    unsigned char first = 0;
    if (readByte(first)) {
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 1;
        setKeyModes(raw);
        consumeRestOfKey(first);
    }
    waitingForKey = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &cooked);
}

void sleepTerminal(int milliseconds) {
    timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

int terminalRows() {
    winsize size{};
    if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_row;
}

void exitTerminal(int status) {
    restoreModes();
    std::exit(status);
}

// A terminal that cannot place the cursor (TERM=dumb, as in an editor's shell buffer) cannot
// show a single screen of the game: say so in one line and leave before touching it. Output
// that is not a terminal is a recording, and is written as usual.
void refuseDumbTerminal() {
    const char* term = std::getenv("TERM");
    if (term == nullptr || std::strcmp(term, "dumb") != 0 || !isatty(STDOUT_FILENO)) return;
    std::fputs("sweetsipcorner: needs a terminal that can place the cursor (TERM is dumb)\n", stderr);
    std::exit(1);
}

constexpr int neededColumns = 74;
constexpr int neededRows = 27;

// The screens need 74 columns and 27 rows. On a smaller terminal, say so and give the player
// the chance to enlarge the window before the title.
void checkTerminalSize() {
    winsize size{};
    if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return;
    if (size.ws_col == 0 || size.ws_row == 0) return;
    if (size.ws_col >= neededColumns && size.ws_row >= neededRows) return;
    emit("This terminal is " + std::to_string(size.ws_col) + "x" + std::to_string(size.ws_row) +
         "; the game needs " + std::to_string(neededColumns) + "x" + std::to_string(neededRows) +
         ". Enlarge it and press a key.");
    flushOutput();
    if (io.keyboard) io.waitKey();
    emit("\n");
}

}  // namespace

void applyAttribute() {
    if (!colours) return;
    int attribute = foregroundColor | backgroundColor;
    if (attribute == sentAttribute) return;
    sentAttribute = attribute;
    int fg = foregroundColor & 0x0F;
    int bg = (backgroundColor >> 4) & 0x0F;
    int bgCode = sgrForeground[bg] + 10;
    emit("\x1b[" + std::to_string(sgrForeground[fg]) + ';' + std::to_string(bgCode) + 'm');
}

/*** The console layer's own set-up ***/

void routeStandardStreams(bool toConsole) {
    static FILE* ownStdout = nullptr;
    static std::streambuf* ownCout = nullptr;
    static std::streambuf* ownCin = nullptr;
    if (toConsole == (ownStdout != nullptr)) return;
    if (toConsole) {
        if (frameFile == nullptr) {
            frameFile = fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, writeToFrame, nullptr, nullptr});
            setvbuf(frameFile, nullptr, _IONBF, 0);
        }
        fflush(stdout);
        ownStdout = stdout;
        stdout = frameFile;
        ownCout = std::cout.rdbuf(&frameBuf);
        ownCin = std::cin.rdbuf(&lineBuf);
    } else {
        stdout = ownStdout;
        std::cout.rdbuf(ownCout);
        std::cin.rdbuf(ownCin);
        ownStdout = nullptr;
    }
}

void installConsoleIo(const ConsoleIo& machine) {
    io = machine;
    pending.clear();
    sentAttribute = -1;
    colours = noColourWanted() ? 0 : 1;
    lineBuf.discard();
    std::cin.clear();
    hOutput = &io;
    cWritten = 0;
    fSuccess = 0;
    coord = COORD{0, 0};
    coord2 = COORD{0, 0};
    foregroundColor = 0;
    backgroundColor = 0;
    chFillChar = 0;
}

void flushOutput() {
    if (pending.empty()) return;
    io.write(pending.data(), pending.size());
    pending.clear();
}

void startConsole() {
    refuseDumbTerminal();
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &savedTermios) == 0) haveSavedTermios = true;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaction(signalNumber, &action, nullptr);
    action.sa_handler = onContinue;
    sigaction(SIGCONT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    installConsoleIo(ConsoleIo{writeTerminal, readTerminal, waitKeyTerminal, sleepTerminal, nullptr, exitTerminal,
                               isatty(STDIN_FILENO) != 0, terminalRows});
    routeStandardStreams(true);
    checkTerminalSize();
}

void endProgram(int status) {
    // Default colours and a visible cursor for the shell, sent with the last frame.
    emit(colours ? resetSequence : showCursorSequence);
    flushOutput();
    io.exit(status);
    std::abort();  // a machine's exit must not return
}

/*** The console functions the game draws with ***/

void initScreen(WORD fg, WORD bg) {
    coord = COORD{0, 0};
    chFillChar = ' ';
    foregroundColor = fg;
    backgroundColor = bg;
    applyAttribute();
    emit("\x1b[2J");  // blanks every cell in the current colours; the cursor stays put
    cWritten = 16000;
    fSuccess = 1;
}

void setCoord(int x, int y) {
    coord2 = COORD{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    int column = coord2.X < 0 ? 0 : coord2.X;
    int row = coord2.Y < 0 ? 0 : coord2.Y;
    emit("\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H');
}

void saveCursor() { emit("\x1b" "7"); }

// The terminal puts back the colour it saved with the position; the colour in force is sent
// again, so what follows is written in it.
void restoreCursor() {
    emit("\x1b" "8");
    sentAttribute = -1;
    applyAttribute();
}

void clearScreen() {
    emit("\x1b[2J\x1b[H");
    if (io.cleared != nullptr) io.cleared();
}

void waitForKey() {
    emit("Press any key to continue . . .");
    flushOutput();
    if (io.keyboard) io.waitKey();
    emit("\n");
}

void sleepMs(int milliseconds) {
    flushOutput();
    io.sleep(milliseconds);
}

int getConsoleRows() { return io.rows != nullptr ? io.rows() : 0; }
