// The console layer on the Windows console. This is the only file that calls the console
// API; the game sees just the functions of colors.h, exactly as on a POSIX terminal.
//
// Text goes through std::cout and printf, both into the C stdout stream, which is fully
// buffered. Colour changes and cursor moves act on the console at once, so whatever text is
// still buffered is written out before each of them, and before every blocking point (a read,
// a pause, a sleep, the end). std::cin is tied to std::cout, so a read sends the prompt first.

#include "colors.h"
#include "terminal/terminal.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>


namespace {

/*** Output ***/

char outputBuffer[1 << 16];

// Writes out everything std::cout and printf hold, so the console call that follows acts
// after the text that was written before it.
void sendOutput() {
    std::cout.flush();
    std::fflush(stdout);
}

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
bool keyboard = false;          // stdin is a console: a pause has a key to wait for
bool haveSavedAttribute = false;

void restoreConsole() {
    if (haveSavedAttribute) SetConsoleTextAttribute(hOutput, savedAttribute);
}

// Ctrl-C and Ctrl-Break end the game the way a signal does elsewhere: the console gets its
// colours back and the status is 128 plus the signal number. The handler runs on a thread of
// its own while the game may hold the stdout lock, so it ends the process without any clean-up
// of the C library.
BOOL WINAPI onConsoleControl(DWORD event) {
    int signalNumber = 0;
    if (event == CTRL_C_EVENT) signalNumber = SIGINT;
    if (event == CTRL_BREAK_EVENT) signalNumber = SIGBREAK;
    if (signalNumber == 0) return FALSE;  // closing the window: the system ends the game
    restoreConsole();
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(128 + signalNumber));
    return TRUE;
}

/*** Keys ***/

// Modifier and lock keys alone do not count as the key a pause waits for.
bool isKeyPress(const INPUT_RECORD& record) {
    if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return false;
    switch (record.Event.KeyEvent.wVirtualKeyCode) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
        return false;
    default:
        return true;
    }
}

bool isHighSurrogate(WCHAR ch) { return ch >= 0xD800 && ch <= 0xDBFF; }

// Takes one key press off the console input, a key pressed after the pause was shown: keys
// typed before it (during a sleep, or a line not yet read) are dropped, so they neither skip
// the pause nor answer a later prompt. The rest of a line the game has already read stays with
// the C library's input and still answers the prompts that follow. A character outside the
// basic plane arrives as two key records; both are taken, so no half of it is left for the
// next line read. Key releases that follow are ignored by line reads and stay where they are.
void waitKeyConsole() {
    FlushConsoleInputBuffer(hInput);
    INPUT_RECORD record{};
    DWORD got = 0;
    do {
        if (!ReadConsoleInputW(hInput, &record, 1, &got) || got == 0) return;
    } while (!isKeyPress(record));
    if (!isHighSurrogate(record.Event.KeyEvent.uChar.UnicodeChar)) return;
    do {
        if (!ReadConsoleInputW(hInput, &record, 1, &got) || got == 0) return;
    } while (!isKeyPress(record));
}

/*** Console size ***/

constexpr int neededColumns = 80;
constexpr int neededRows = 27;

// The screens need 80 columns and 27 rows. In a smaller console window, say so and give the
// player the chance to enlarge it before the title.
void checkConsoleSize() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(hOutput, &info)) return;
    int columns = info.dwSize.X;  // lines wrap at the width of the buffer
    int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (columns >= neededColumns && rows >= neededRows) return;
    std::cout << "This console is " << columns << 'x' << rows << "; the game needs " << neededColumns << 'x'
              << neededRows << ". Enlarge it and press a key.";
    sendOutput();
    if (keyboard) waitKeyConsole();
    std::cout << '\n';
}

}  // namespace

void applyAttribute() {
    if (!colours) return;
    sendOutput();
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
    checkConsoleSize();
}

void endProgram(int status) {
    sendOutput();
    restoreConsole();
    std::exit(status);
}

/*** The console functions the game draws with ***/

void initScreen(WORD fg, WORD bg) {
    sendOutput();
    coord = COORD{0, 0};
    chFillChar = ' ';
    fSuccess = FillConsoleOutputCharacterA(hOutput, chFillChar, 16000, coord, &cWritten);
    foregroundColor = fg;
    backgroundColor = bg;
    fSuccess = FillConsoleOutputAttribute(hOutput, currentAttribute(), 16000, coord, &cWritten);
    SetConsoleTextAttribute(hOutput, currentAttribute());
}

void setCoord(int x, int y) {
    sendOutput();
    coord2 = COORD{static_cast<SHORT>(x), static_cast<SHORT>(y)};
    SetConsoleCursorPosition(GetStdHandle(STD_OUTPUT_HANDLE), coord2);
}

namespace {
COORD savedCursor = {0, 0};  // where restoreCursor() puts the cursor
}  // namespace

void saveCursor() {
    sendOutput();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(hOutput, &info)) savedCursor = info.dwCursorPosition;
}

void restoreCursor() {
    sendOutput();
    SetConsoleCursorPosition(hOutput, savedCursor);
}

// Blanks every cell of the screen buffer in the current colours and homes the cursor, all in
// this process.
void clearScreen() {
    sendOutput();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(hOutput, &info)) return;
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    COORD home = {0, 0};
    DWORD written = 0;
    FillConsoleOutputCharacterA(hOutput, ' ', cells, home, &written);
    FillConsoleOutputAttribute(hOutput, info.wAttributes, cells, home, &written);
    SetConsoleCursorPosition(hOutput, home);
}

void waitForKey() {
    std::cout << "Press any key to continue . . .";
    sendOutput();
    if (keyboard) waitKeyConsole();
    std::cout << '\n';
}

void sleepMs(int milliseconds) {
    sendOutput();
    Sleep(static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds));
}

// A key pressed during the wait ends it and is used up; releases and lone modifier keys do not
// count, and are dropped with the rest.
bool sleepUnlessKeyPressed(int milliseconds) {
    sendOutput();
    if (!keyboard) {
        Sleep(static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds));
        return false;
    }
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds < 0 ? 0 : milliseconds);
    for (;;) {
        ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        if (WaitForSingleObject(hInput, static_cast<DWORD>(deadline - now)) != WAIT_OBJECT_0) return false;
        INPUT_RECORD record{};
        DWORD got = 0;
        if (!ReadConsoleInputW(hInput, &record, 1, &got) || got == 0) return false;
        if (isKeyPress(record)) return true;
    }
}

void forgetTypedKeys() {
    if (keyboard) FlushConsoleInputBuffer(hInput);
}

// The console's own line input echoes the answer; it is not bounded to a field here.
void setAnswerFieldEnd(int) {}

// The rows of the console window (not of its scroll-back buffer); 0 when the output is
// redirected to a file or a pipe.
int getConsoleRows() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(hOutput, &info)) return 0;
    return info.srWindow.Bottom - info.srWindow.Top + 1;
}
