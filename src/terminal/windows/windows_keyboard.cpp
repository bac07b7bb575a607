// The keyboard on the Windows console (owner of the console's key events): each event turned
// into the bytes a terminal sends for it, so that it goes through the same keyboard as on a
// POSIX terminal (keyboard.cpp), which edits and echoes each answer within its field; and
// std::cin handed the answers it has edited.

#include "colors.h"
#include "terminal/console_io.h"
#include "terminal/keyboard.h"
#include "terminal/line_editor.h"
#include "terminal/windows/windows_console.h"

#include <io.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

namespace {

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

/*** Lines for std::cin ***/

// Hands std::cin the lines a reader gives, a line at a time: the answers the keyboard has
// edited, or the lines of a pipe or a file.
class LinesFor : public std::streambuf {
public:
    explicit LinesFor(long (*reader)(char*, std::size_t)) : readLine(reader) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        long count = readLine(buffer, sizeof buffer);
        if (count <= 0) return traits_type::eof();
        setg(buffer, buffer, buffer + count);
        return traits_type::to_int_type(*gptr());
    }

private:
    long (*readLine)(char*, std::size_t);
    char buffer[4096];
};

LinesFor typedLines(readTypedLine);

/*** Lines of a pipe or a file for std::cin ***/

// Read in blocks, each line kept to an answer's length as a typed one is and handed over whole,
// as on a POSIX terminal: the same lines reach the game, and the ledger hears each. A line the
// game gives itself is taken first.
::PipedLines piped;
std::string pipedLine;  // the line being handed over
bool pipeEnded = false;

long readPipedLine(char* buffer, std::size_t capacity) {
    if (pipedLine.empty() && takeGivenAnswer(pipedLine)) pipedLine += '\n';
    char block[4096];
    while (pipedLine.empty()) {
        pipedLine = takePipedLine(piped, pipeEnded);
        if (!pipedLine.empty() || pipeEnded) break;
        int got = _read(0, block, sizeof block);
        if (got > 0) {
            addPipedBytes(piped, block, static_cast<std::size_t>(got));
        } else {
            pipeEnded = true;
        }
    }
    return handOver(pipedLine, buffer, capacity);
}

LinesFor pipedAnswers(readPipedLine);

}  // namespace

void installPipedLines() { std::cin.rdbuf(&pipedAnswers); }

void installConsoleKeyboard() {
    installKeyboard(KeyboardPort{waitForKeys, readKeys, dropTypedKeys, cursorCell, bufferColumns, drawAt, endLine,
                                 flushOutput, redrawField, sleepMs});
    std::cin.rdbuf(&typedLines);
}
