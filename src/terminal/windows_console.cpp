// The console layer on the Windows console. This is the only file that calls the console
// API; the game sees just the functions of colors.h, exactly as on a POSIX terminal.
//
// Text goes through std::cout and printf, both into the C stdout stream, which is fully
// buffered. Colour changes and cursor moves act on the console at once, so whatever text is
// still buffered is written out before each of them, and before every blocking point (a read,
// a pause, a sleep, the end). std::cin is tied to std::cout, so a read sends the prompt first.
//
// When standard input is a console, the console's own line input is off: its key events are
// turned into the bytes a terminal sends and go through the same keyboard as on a POSIX
// terminal (keyboard.cpp), which edits and echoes each answer within its field. Input from a
// pipe or a file is read as it comes, by the C library.

#include "colors.h"
#include "terminal/console_io.h"
#include "terminal/keyboard.h"
#include "terminal/terminal.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

/*** Output ***/

namespace {

char outputBuffer[1 << 16];

}  // namespace

// Writes out everything std::cout and printf hold, so the console call that follows acts
// after the text that was written before it.
void flushOutput() {
    std::cout.flush();
    std::fflush(stdout);
}

namespace {

// A player who sets NO_COLOR to anything but the empty string gets no colours at all: every
// cell keeps the colours the console had when the game started.
bool colours = true;

bool noColourWanted() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && value[0] != '\0';
}

WORD savedAttribute = 0;  // the colours the console had before the game started

WORD currentAttribute() { return colours ? static_cast<WORD>(foregroundColor | backgroundColor) : savedAttribute; }

/*** The console as found, and as left ***/

HANDLE hInput = nullptr;
bool keyboard = false;          // stdin is a console: keys are read and echoed here
bool haveSavedAttribute = false;
bool haveFoundInputMode = false;
DWORD foundInputMode = 0;       // the input modes before the game, for the shell
UINT foundOutputCodePage = 0;   // the output code page before the game; 0 while unchanged

// The console's line input and echo give way to the game's keyboard; Ctrl-C stays a signal
// (processed input) and escape sequences stay off, so keys arrive as key events. Answers are
// typed in UTF-8, so the console takes the game's output as UTF-8 while it runs: a name shown
// later takes the cells the game counted for it.
void enterKeyboardModes(DWORD mode) {
    foundInputMode = mode;
    haveFoundInputMode = true;
    DWORD off = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;
    SetConsoleMode(hInput, (mode | ENABLE_PROCESSED_INPUT) & ~off);
    if (!haveSavedAttribute) return;  // the output is not a console
    UINT codePage = GetConsoleOutputCP();
    if (codePage == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
    foundOutputCodePage = codePage;
}

// The colours, input modes and code page the console had before the game, on every way out.
void restoreConsole() {
    if (haveSavedAttribute) SetConsoleTextAttribute(hOutput, savedAttribute);
    if (haveFoundInputMode) SetConsoleMode(hInput, foundInputMode);
    if (foundOutputCodePage != 0) SetConsoleOutputCP(foundOutputCodePage);
}

// Ctrl-C and Ctrl-Break end the game the way a signal does elsewhere: the console is restored
// and the status is 128 plus the signal number. The handler runs on a thread of its own while
// the game may hold the stdout lock, so it ends the process without any clean-up of the C
// library.
BOOL WINAPI onConsoleControl(DWORD event) {
    int signalNumber = 0;
    if (event == CTRL_C_EVENT) signalNumber = SIGINT;
    if (event == CTRL_BREAK_EVENT) signalNumber = SIGBREAK;
    if (signalNumber == 0) return FALSE;  // closing the window: the system ends the game
    restoreConsole();
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(128 + signalNumber));
    return TRUE;
}

/*** Key events as a terminal's bytes ***/

constexpr WCHAR ctrlD = 0x04;
constexpr WCHAR ctrlZ = 0x1a;
constexpr WCHAR escape = 0x1b;
constexpr WCHAR del = 0x7f;

// The character a key event types, as a UTF-16 unit; 0 for none. Enter, Backspace and Escape
// send what a terminal sends for them, whatever the console puts in the event; Ctrl-Z ends
// the input as Ctrl-D does on a terminal. A character composed with Alt and the number pad
// comes with the release of Alt.
WCHAR typedUnit(const INPUT_RECORD& record) {
    if (record.EventType != KEY_EVENT) return 0;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    WCHAR unit = key.uChar.UnicodeChar;
    if (!key.bKeyDown) return key.wVirtualKeyCode == VK_MENU ? unit : 0;
    if (key.wVirtualKeyCode == VK_RETURN) return '\r';
    if (key.wVirtualKeyCode == VK_BACK) return del;
    if (key.wVirtualKeyCode == VK_ESCAPE) return escape;
    return unit == ctrlZ ? ctrlD : unit;
}

// The escape sequence a terminal sends for a key without a character; null for a key that
// sends nothing (Shift, Ctrl, Alt and the lock keys). The keyboard ignores them in an answer,
// but they count as the key a pause waits for.
const char* keySequence(const INPUT_RECORD& record) {
    if (record.EventType != KEY_EVENT) return nullptr;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    if (!key.bKeyDown || key.uChar.UnicodeChar != 0) return nullptr;
    struct Sequence {
        WORD virtualKey;
        const char* bytes;
    };
    static constexpr Sequence sequences[] = {
        {VK_UP, "\x1b[A"},     {VK_DOWN, "\x1b[B"},   {VK_RIGHT, "\x1b[C"},  {VK_LEFT, "\x1b[D"},
        {VK_HOME, "\x1b[H"},   {VK_END, "\x1b[F"},    {VK_INSERT, "\x1b[2~"}, {VK_DELETE, "\x1b[3~"},
        {VK_PRIOR, "\x1b[5~"}, {VK_NEXT, "\x1b[6~"},  {VK_F1, "\x1bOP"},     {VK_F2, "\x1bOQ"},
        {VK_F3, "\x1bOR"},     {VK_F4, "\x1bOS"},     {VK_F5, "\x1b[15~"},   {VK_F6, "\x1b[17~"},
        {VK_F7, "\x1b[18~"},   {VK_F8, "\x1b[19~"},   {VK_F9, "\x1b[20~"},   {VK_F10, "\x1b[21~"},
        {VK_F11, "\x1b[23~"},  {VK_F12, "\x1b[24~"},
    };
    for (const Sequence& sequence : sequences) {
        if (sequence.virtualKey == key.wVirtualKeyCode) return sequence.bytes;
    }
    return nullptr;
}

// Whether an event gives the keyboard anything; the others are dropped unread.
bool typesSomething(const INPUT_RECORD& record) { return typedUnit(record) != 0 || keySequence(record) != nullptr; }

// The two halves of a character outside the basic plane, which the console sends one by one.
bool isHighSurrogate(WCHAR unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(WCHAR unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

WCHAR highSurrogate = 0;  // the first half of a character outside the basic plane, until the second

// The keyboard splits and edits UTF-8, as a terminal sends it.
std::string utf8(const WCHAR* units, int count) {
    char bytes[8];
    int length = WideCharToMultiByte(CP_UTF8, 0, units, count, bytes, sizeof bytes, nullptr, nullptr);
    return std::string(bytes, static_cast<std::size_t>(std::max(length, 0)));
}

// Appends what a key event types, once for each time the key repeated. A character outside
// the basic plane comes as two events, and is appended whole with the second; a half without
// the other is dropped.
void appendTyped(std::string& keys, const INPUT_RECORD& record) {
    if (!typesSomething(record)) return;
    std::string bytes;
    WCHAR unit = typedUnit(record);
    if (const char* sequence = keySequence(record)) {
        bytes = sequence;
    } else if (isHighSurrogate(unit)) {
        highSurrogate = unit;
        return;
    } else if (isLowSurrogate(unit)) {
        const WCHAR pair[2] = {highSurrogate, unit};
        if (highSurrogate != 0) bytes = utf8(pair, 2);
    } else {
        bytes = utf8(&unit, 1);
    }
    highSurrogate = 0;
    for (WORD repeat = std::max<WORD>(record.Event.KeyEvent.wRepeatCount, 1); repeat > 0; --repeat) keys += bytes;
}

/*** The keyboard's port: key events from the console input, the field drawn on the console ***/

// The screens need 80 columns and 27 rows.
constexpr int neededColumns = 80;
constexpr int neededRows = 27;

constexpr DWORD recordsAtOnce = 128;

// Waits for a key event that types something; releases, lone modifiers, focus and mouse events
// are taken off the input and dropped, so they never wake a read that would find nothing.
bool waitForKeys(int timeoutMs) {
    flushOutput();
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(timeoutMs, 0));
    for (;;) {
        INPUT_RECORD records[recordsAtOnce];
        DWORD got = 0;
        if (!PeekConsoleInputW(hInput, records, recordsAtOnce, &got)) return true;  // the read finds the input gone
        DWORD idle = 0;
        while (idle < got && !typesSomething(records[idle])) ++idle;
        if (idle < got) return true;
        if (idle > 0) {
            ReadConsoleInputW(hInput, records, idle, &got);
            continue;
        }
        ULONGLONG now = GetTickCount64();
        if (timeoutMs >= 0 && now >= deadline) return false;
        DWORD wait = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(deadline - now);
        DWORD woken = WaitForSingleObject(hInput, wait);
        if (woken == WAIT_TIMEOUT) return false;
        if (woken != WAIT_OBJECT_0) return true;  // the read finds the input gone
    }
}

// Takes the key events there are, without waiting; false once the console input is gone.
bool readKeys(std::string& keys) {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(hInput, &waiting)) return false;
    if (waiting == 0) return true;
    INPUT_RECORD records[recordsAtOnce];
    DWORD got = 0;
    if (!ReadConsoleInputW(hInput, records, std::min(waiting, recordsAtOnce), &got)) return false;
    for (DWORD k = 0; k < got; ++k) appendTyped(keys, records[k]);
    return true;
}

// Keys typed before a pause or the count-up must not end it.
void dropTypedKeys() {
    FlushConsoleInputBuffer(hInput);
    highSurrogate = 0;
}

// Where the cursor stands, once what was written before has reached the console.
void cursorCell(int& column, int& row) {
    flushOutput();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    column = 0;
    row = 0;
    if (!GetConsoleScreenBufferInfo(hOutput, &info)) return;
    column = info.dwCursorPosition.X;
    row = info.dwCursorPosition.Y;
}

// Lines wrap at the width of the buffer, not of the window.
int bufferColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(hOutput, &info)) return neededColumns;
    return info.dwSize.X;
}

// The console takes its cells as COORD.
COORD cell(int column, int row) { return COORD{static_cast<SHORT>(column), static_cast<SHORT>(row)}; }

// The field's text at its cell, in the colour in force, once the game's text before it is out.
// It goes to the console as UTF-16, so each character takes the cells the keyboard counted for
// it whatever the C library makes of UTF-8; with the output elsewhere, nothing is echoed.
void drawAt(int column, int row, const std::string& text, int cursorColumn) {
    flushOutput();
    SetConsoleCursorPosition(hOutput, cell(column, row));
    int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L' ');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    DWORD written = 0;
    WriteConsoleW(hOutput, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    SetConsoleCursorPosition(hOutput, cell(cursorColumn, row));
}

// Enter after an answer ends its line through stdout, as the game's own text ends its lines.
void endLine() { std::fputs("\n", stdout); }

// The console keeps its own cells: Ctrl-L has nothing to draw again but the field.
void redrawField() { flushOutput(); }

/*** Typed lines for std::cin ***/

// Hands std::cin the answers the keyboard has edited, a line at a time.
class TypedLines : public std::streambuf {
protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        long count = readTypedLine(buffer, sizeof buffer);
        if (count <= 0) return traits_type::eof();
        setg(buffer, buffer, buffer + count);
        return traits_type::to_int_type(*gptr());
    }

private:
    char buffer[4096];
};

TypedLines typedLines;

/*** Console size ***/

// In a console window smaller than the screens need, say so and give the player the chance to
// enlarge it before the title.
void checkConsoleSize() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(hOutput, &info)) return;
    int columns = info.dwSize.X;  // lines wrap at the width of the buffer
    int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (columns >= neededColumns && rows >= neededRows) return;
    std::cout << "This console is " << columns << 'x' << rows << "; the game needs " << neededColumns << 'x'
              << neededRows << ". Enlarge it and press a key.";
    flushOutput();
    if (keyboard) waitForKeyPress();
    std::cout << '\n';
}

}  // namespace

void applyAttribute() {
    if (!colours) return;
    flushOutput();
    SetConsoleTextAttribute(hOutput, currentAttribute());
}

/*** The console layer's own set-up ***/

void startConsole() {
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    hOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    hInput = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    keyboard = GetConsoleMode(hInput, &mode) != 0;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(hOutput, &info)) {
        savedAttribute = info.wAttributes;
        haveSavedAttribute = true;
    }
    colours = !noColourWanted() || !haveSavedAttribute;  // without the console's own colours, the game's
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
    if (keyboard) {
        enterKeyboardModes(mode);
        installKeyboard(KeyboardPort{waitForKeys, readKeys, dropTypedKeys, cursorCell, bufferColumns, drawAt, endLine,
                                     flushOutput, redrawField, sleepMs});
        std::cin.rdbuf(&typedLines);
    }
    checkConsoleSize();
}

void endProgram(int status) {
    flushOutput();
    restoreConsole();
    std::exit(status);
}
/*** The console functions the game draws with ***/

void initScreen(WORD fg, WORD bg) {
    flushOutput();
    coord = COORD{0, 0};
    chFillChar = ' ';
    fSuccess = FillConsoleOutputCharacterA(hOutput, chFillChar, 16000, coord, &cWritten);
    foregroundColor = fg;
    backgroundColor = bg;
    fSuccess = FillConsoleOutputAttribute(hOutput, currentAttribute(), 16000, coord, &cWritten);
    SetConsoleTextAttribute(hOutput, currentAttribute());
}

void setCoord(int x, int y) {
    flushOutput();
    coord2 = COORD{static_cast<SHORT>(x), static_cast<SHORT>(y)};
    SetConsoleCursorPosition(GetStdHandle(STD_OUTPUT_HANDLE), coord2);
}

namespace {
COORD savedCursor = {0, 0};  // where restoreCursor() puts the cursor
}  // namespace

void saveCursor() {
    flushOutput();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(hOutput, &info)) savedCursor = info.dwCursorPosition;
}

void restoreCursor() {
    flushOutput();
    SetConsoleCursorPosition(hOutput, savedCursor);
}

// Blanks every cell of the screen buffer in the current colours and homes the cursor, all in
// this process.
void clearScreen() {
    flushOutput();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(hOutput, &info)) return;
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    COORD home = {0, 0};
    DWORD written = 0;
    FillConsoleOutputCharacterA(hOutput, ' ', cells, home, &written);
    FillConsoleOutputAttribute(hOutput, info.wAttributes, cells, home, &written);
    SetConsoleCursorPosition(hOutput, home);
}

// Only a key pressed after the request appears goes on; without a console there is none to wait for.
void waitForKey() {
    std::cout << "Press any key to continue . . .";
    if (keyboard) {
        waitForKeyPress();  // sends the request itself, once keys typed before it are gone
    } else {
        flushOutput();
    }
    std::cout << '\n';
}

void sleepMs(int milliseconds) {
    flushOutput();
    Sleep(static_cast<DWORD>(std::max(milliseconds, 0)));
}

// A key pressed during the wait ends it and is used up; without a console, an ordinary sleep.
bool sleepUnlessKeyPressed(int milliseconds) {
    flushOutput();
    if (keyboard) return waitForKeyWithin(milliseconds);
    sleepMs(milliseconds);
    return false;
}

// Only keys pressed from now on may end the sleep that follows.
void forgetTypedKeys() {
    if (keyboard) dropKeysTypedSoFar();
}

// The rows of the console window (not of its scroll-back buffer); 0 when the output is
// redirected to a file or a pipe.
int getConsoleRows() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(hOutput, &info)) return 0;
    return info.srWindow.Bottom - info.srWindow.Top + 1;
}
