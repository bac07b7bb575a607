// Plain lines on the Windows console (owner of the standard streams during --screen-reader): the
// lines themselves are plain_lines.cpp's. The console functions (windows_console.cpp) leave the
// console alone and only tell the transcript; the game's text goes there too, std::cout's
// directly and printf's through a pipe that stands in for standard output until it is taken at
// the next console function. The answer is typed with the console's own line input and echo, as
// at the command prompt, so a screen reader follows it as it follows the shell; a pause takes one
// key without them. Output and input may each be a console, a file or a pipe.

#include "colors.h"
#include "terminal/line_editor.h"
#include "terminal/plain/plain_lines.h"
#include "terminal/transcript/transcript.h"
#include "terminal/windows/windows_console.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

namespace {

/*** The game's text, into the transcript; the lines out ***/

HANDLE printedText = nullptr;  // the pipe's end printf's text is read back from; null without one
std::streambuf* ownCout = nullptr;  // the standard streams' own buffers, for the flush at exit
std::streambuf* ownCin = nullptr;
std::FILE* lines = nullptr;  // where the lines go

// Once the lines can no longer be written (the pipe's reader has closed it), nobody follows the
// game: it ends, the console as it was found, with status 1 as on a terminal that has gone.
void endIfOutputGone() {
    if (!std::ferror(lines)) return;
    std::cout.rdbuf(ownCout);
    std::cin.rdbuf(ownCin);
    endConsole(1);
}

// std::cout's text, after what printf wrote before it.
class TranscribedText : public std::streambuf {
protected:
    int_type overflow(int_type ch) override {
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            char text = traits_type::to_char_type(ch);
            tell(&text, 1);
        }
        return traits_type::not_eof(ch);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        tell(text, static_cast<std::size_t>(count));
        return count;
    }

private:
    static void tell(const char* text, std::size_t count) {
        takePrintedText();
        transcribeText(text, count);
    }
};

// printf writes to standard output, unbuffered, into a pipe read back here. What one printf
// writes is a figure or a label: far less than the pipe holds, so a write never waits.
void routePrintf() {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, 1 << 16)) return;
    int printed = _open_osfhandle(reinterpret_cast<std::intptr_t>(writeEnd), _O_BINARY);
    if (printed < 0) {
        CloseHandle(readEnd);
        CloseHandle(writeEnd);
        return;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (_dup2(printed, 1) == 0) {
        printedText = readEnd;
    } else {
        CloseHandle(readEnd);
    }
    _close(printed);  // standard output holds a handle of its own
}

/*** Input: the console's own line editing, or a pipe or a file ***/

bool keyboard = false;   // standard input is a console
bool inputEnded = false;  // Ctrl-Z was typed
std::string typedLine;   // what the console handed over and has not been read yet, in UTF-8

// One line typed at the console, edited and echoed by it, in UTF-8 and ended by "\n"; empty once
// the input has ended. Ctrl-Z ends the input, as it does for the command prompt: what was typed
// before it on its line is the last answer.
std::string readConsoleLine() {
    std::wstring line;
    while (line.empty() || line.back() != L'\n') {
        WCHAR units[1024];
        DWORD got = 0;
        if (!ReadConsoleW(hInput, units, 1024, &got, nullptr) || got == 0) break;
        line.append(units, got);
    }
    std::size_t end = line.find(L'\x1a');
    if (end != std::wstring::npos) {
        line.erase(end);
        inputEnded = true;
    } else if (line.size() >= 2 && line.compare(line.size() - 2, 2, L"\r\n") == 0) {
        line.replace(line.size() - 2, 2, L"\n");
    }
    if (line.empty()) return "";
    int size = static_cast<int>(line.size());
    std::string text(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, line.data(), size, nullptr, 0, nullptr, nullptr)), ' ');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), size, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    return text;
}

// A console hands over a line at a time; a pipe or a file what it holds, its line ends as "\n".
long readInput(char* buffer, std::size_t capacity) {
    if (!keyboard) {
        int got = _read(0, buffer, static_cast<unsigned>(std::min<std::size_t>(capacity, INT_MAX)));
        return std::max(got, 0);
    }
    if (typedLine.empty() && !inputEnded) typedLine = readConsoleLine();
    return handOver(typedLine, buffer, capacity);
}

// A key that types, moves or acts: alone, Shift, Ctrl, Alt, the Windows keys and the lock keys
// send nothing, as on a terminal.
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

// One key, without the console's line input and echo; keys typed before the request are dropped.
// Ctrl-C stays a signal.
void waitForOneKey() {
    DWORD mode = 0;
    GetConsoleMode(hInput, &mode);
    SetConsoleMode(hInput, mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
    FlushConsoleInputBuffer(hInput);
    typedLine.clear();
    INPUT_RECORD record{};
    DWORD got = 0;
    while (ReadConsoleInputW(hInput, &record, 1, &got) && got == 1 && !isKeyPress(record)) {
    }
    SetConsoleMode(hInput, mode);
}

// std::cin's answers: the question told first.
class PlainAnswers : public std::streambuf {
protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        takePrintedText();
        // The rest of a line handed over in pieces is no new wait: the player has answered.
        if (!midLine) transcribeWait(TranscriptEntry::Question);
        long count = readPlainAnswer(buffer, sizeof buffer);
        if (count <= 0) return traits_type::eof();
        setg(buffer, buffer, buffer + count);
        midLine = buffer[count - 1] != '\n';
        return traits_type::to_int_type(*gptr());
    }

private:
    char buffer[4096];
    bool midLine = false;  // the last piece read did not end its line
};

TranscribedText transcribedText;
PlainAnswers plainAnswers;

}  // namespace

// Called at every console function and every piece of text: where the game also learns that its
// lines can no longer be written.
void takePrintedText() {
    endIfOutputGone();
    std::fflush(stdout);
    DWORD waiting = 0;
    while (printedText != nullptr && PeekNamedPipe(printedText, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
        char bytes[4096];
        DWORD got = 0;
        if (!ReadFile(printedText, bytes, std::min<DWORD>(waiting, sizeof bytes), &got, nullptr) || got == 0) return;
        transcribeText(bytes, got);
    }
}

void leavePlainLines() {
    endPlainLine();  // the shell's prompt starts on a line of its own
    std::cout.rdbuf(ownCout);
    std::cin.rdbuf(ownCin);
}

// The lines go to standard output as it was before printf's text was turned into the pipe, in
// the C library's text mode, so their ends are Windows' own ("\r\n").
void startPlainConsole() {
    plainLines = true;
    keyboard = takeConsole(true);
    DWORD mode = 0;
    bool consoleOutput = GetConsoleMode(hOutput, &mode) != 0;
    int output = _dup(1);
    lines = output >= 0 ? _fdopen(output, "w") : nullptr;
    if (lines != nullptr) {
        routePrintf();
        hOutput = reinterpret_cast<HANDLE>(_get_osfhandle(output));  // standard output's own handle went with it
    } else {
        lines = stdout;
    }
    startTranscript();
    startPlainLines(lines, keyboard, !keyboard || !consoleOutput, PlainLinesPort{readInput, waitForOneKey, nullptr});
    ownCout = std::cout.rdbuf(&transcribedText);
    ownCin = std::cin.rdbuf(&plainAnswers);
}
