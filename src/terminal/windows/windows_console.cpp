// The console layer on the Windows console. This is the only file that calls the console
// API; the game sees just the functions of colors.h, exactly as on a POSIX terminal.
//
// Text goes through std::cout and printf, both into the C stdout stream, which is fully
// buffered. Colour changes and cursor moves act on the console at once, so whatever text is
// still buffered is written out before each of them, and before every blocking point (a read,
// a pause, a sleep, the end). std::cin is tied to std::cout, so a read sends the prompt first.
//
// When standard input is a console, the console's own line input is off and its key events go
// through the game's keyboard (windows_keyboard.cpp). Input from a pipe or a file is read as it
// comes, as bytes.
//
// Every console function tells the transcript what it does, as on a terminal; with
// --screen-reader (windows_plain.cpp) that is all it does, and the console is left alone.

#include "colors.h"
#include "terminal/console_io.h"
#include "terminal/keyboard.h"
#include "terminal/plain/plain_lines.h"
#include "terminal/terminal.h"
#include "terminal/transcript/transcript.h"
#include "terminal/windows/windows_console.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

HANDLE hInput = nullptr;
bool plainLines = false;

/*** Output ***/

namespace {

char outputBuffer[1 << 16];

}  // namespace

// Writes out everything std::cout and printf hold, so the console call that follows acts
// after the text that was written before it.
void flushOutput() {
    std::cout.flush();
    std::fflush(stdout);
    if (plainLines) takePrintedText();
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

bool keyboard = false;          // stdin is a console: keys are read and echoed here
bool haveSavedAttribute = false;
bool haveFoundInputMode = false;
DWORD foundInputMode = 0;       // the input modes before the game, for the shell
UINT foundOutputCodePage = 0;   // the output code page before the game; 0 while unchanged

// The console's line input and echo give way to the game's keyboard, or are both on for the
// plain lines; Ctrl-C stays a signal (processed input) and escape sequences stay off, so keys
// arrive as key events. Answers are typed in UTF-8, so the console takes the game's output as
// UTF-8 while it runs: a name shown later takes the cells the game counted for it.
void enterInputModes(DWORD mode, bool lineEditing) {
    foundInputMode = mode;
    haveFoundInputMode = true;
    DWORD lineModes = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
    mode = (mode | ENABLE_PROCESSED_INPUT) & ~ENABLE_VIRTUAL_TERMINAL_INPUT;
    SetConsoleMode(hInput, lineEditing ? mode | lineModes : mode & ~lineModes);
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
    if (!colours || plainLines) return;
    flushOutput();
    SetConsoleTextAttribute(hOutput, currentAttribute());
}

/*** The console layer's own set-up ***/

bool takeConsole(bool lineEditing) {
    hOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    hInput = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    keyboard = GetConsoleMode(hInput, &mode) != 0;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(hOutput, &info)) {
        savedAttribute = info.wAttributes;
        haveSavedAttribute = true;
    }
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
    if (keyboard) {
        enterInputModes(mode, lineEditing);
    } else {
        // A pipe or a file is read as its bytes: in the C library's text mode a Ctrl-Z byte would
        // end it there, where elsewhere it is a character like any other. Its CR LF line ends are
        // taken as LF where its lines are read (takePipedLine).
        _setmode(_fileno(stdin), _O_BINARY);
    }
    return keyboard;
}

// The C runtime keeps descriptors 0 to 2 for the standard streams whether or not the game was
// started with them: a file opened gets a number of its own.
void holdStandardDescriptors() {}

void startConsole() {
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    takeConsole(false);
    colours = !noColourWanted() || !haveSavedAttribute;  // without the console's own colours, the game's
    if (keyboard) installConsoleKeyboard();
    else installPipedLines();
    checkConsoleSize();
}

void endConsole(int status) {
    restoreConsole();
    std::exit(status);
}

void endProgram(int status) {
    flushOutput();
    transcribeWait(TranscriptEntry::End);
    if (plainLines) leavePlainLines();
    endConsole(status);
}
/*** The console functions the game draws with ***/

void initScreen(WORD fg, WORD bg) {
    flushOutput();
    coord = COORD{0, 0};
    chFillChar = ' ';
    foregroundColor = fg;
    backgroundColor = bg;
    transcribeClear(false);
    if (plainLines) return;
    fSuccess = FillConsoleOutputCharacterA(hOutput, chFillChar, 16000, coord, &cWritten);
    fSuccess = FillConsoleOutputAttribute(hOutput, currentAttribute(), 16000, coord, &cWritten);
    SetConsoleTextAttribute(hOutput, currentAttribute());
}

void setCoord(int x, int y) {
    flushOutput();
    coord2 = COORD{static_cast<SHORT>(x), static_cast<SHORT>(y)};
    transcribeMove(std::max<int>(coord2.X, 0), std::max<int>(coord2.Y, 0));
    if (plainLines) return;
    SetConsoleCursorPosition(GetStdHandle(STD_OUTPUT_HANDLE), coord2);
}

namespace {
COORD savedCursor = {0, 0};  // where restoreCursor() puts the cursor
}  // namespace

void saveCursor() {
    flushOutput();
    transcribeSaveCursor();
    if (plainLines) return;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(hOutput, &info)) savedCursor = info.dwCursorPosition;
}

void restoreCursor() {
    flushOutput();
    transcribeRestoreCursor();
    if (plainLines) return;
    SetConsoleCursorPosition(hOutput, savedCursor);
}

// Blanks every cell of the screen buffer in the current colours and homes the cursor, all in
// this process.
void clearScreen() {
    flushOutput();
    transcribeClear(true);
    if (plainLines) return;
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
// The plain lines print the request with the pause's entry, as the transcript tells it.
void waitForKey() {
    if (plainLines) {
        flushOutput();
        transcribeWait(TranscriptEntry::Pause);
        if (keyboard) waitPlainKey();
        std::cout << '\n';
        return;
    }
    std::cout << pauseRequest;
    if (keyboard) {
        waitForKeyPress();  // sends the request itself, once keys typed before it are gone
    } else {
        flushOutput();
    }
    std::cout << '\n';
}

// The plain lines do not sleep: nothing is shown meanwhile, and the player need not wait.
void sleepMs(int milliseconds) {
    flushOutput();
    if (plainLines) return;
    Sleep(static_cast<DWORD>(std::max(milliseconds, 0)));
}

// A key pressed during the wait ends it and is used up; without a console, an ordinary sleep.
bool sleepUnlessKeyPressed(int milliseconds) {
    flushOutput();
    if (keyboard && !plainLines) return waitForKeyWithin(milliseconds);
    sleepMs(milliseconds);
    return false;
}

// Only keys pressed from now on may end the sleep that follows.
void forgetTypedKeys() {
    if (keyboard && !plainLines) dropKeysTypedSoFar();
}

// The rows of the console window (not of its scroll-back buffer); 0 when the output is
// redirected to a file or a pipe, and for the plain lines, which scroll as they come.
int getConsoleRows() {
    if (plainLines) return 0;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(hOutput, &info)) return 0;
    return info.srWindow.Bottom - info.srWindow.Top + 1;
}
