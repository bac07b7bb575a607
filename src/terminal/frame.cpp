// The frame: the console functions of colors.h over any machine (the real terminal, or the
// tests' recording bench). Output from std::cout and printf is gathered in one frame buffer and
// sent with a single write at each blocking point (a read, a pause, a sleep, the end), so the
// player always sees whole frames and nothing flickers. Colours and cursor moves become escape
// sequences here; what happens to the frame after that belongs to the machine.

#include "colors.h"
#include "terminal/terminal.h"
#include "terminal/console_io.h"
#include "terminal/screen_model.h"
#include "terminal/sequences.h"
#include "terminal/transcript/transcript.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

#include <sys/types.h>


namespace {

ConsoleIo io;

/*** Output: one frame buffer for std::cout and printf ***/

std::string pending;

void emit(const std::string& text) { pending += text; }

// The game's own text, into the frame and the transcript.
void writeText(const char* text, std::size_t count) {
    pending.append(text, count);
    transcribeText(text, count);
}

// std::cout writes straight into the frame. A flush of the stream (std::endl) does not send
// anything by itself: frames leave only at blocking points.
class FrameBuf : public std::streambuf {
protected:
    int_type overflow(int_type ch) override {
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            char text = traits_type::to_char_type(ch);
            writeText(&text, 1);
        }
        return traits_type::not_eof(ch);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        writeText(text, static_cast<std::size_t>(count));
        return count;
    }
    int sync() override { return 0; }
};

// printf writes to stdout; stdout is pointed at the same frame, unbuffered, so the two streams
// keep the order in which they were written.
ssize_t writeToFrame(void*, const char* bytes, std::size_t count) {
    writeText(bytes, count);
    return static_cast<ssize_t>(count);
}

/*** Input: typed lines, with the frame sent before every wait ***/

class LineBuf : public std::streambuf {
protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        // The rest of a line handed over in pieces is no new wait: the player has answered.
        if (!midLine) transcribeWait(TranscriptEntry::Question);
        flushOutput();
        long count = io.read(buffer, sizeof buffer);
        if (count <= 0) return traits_type::eof();
        setg(buffer, buffer, buffer + count);
        midLine = buffer[count - 1] != '\n';
        return traits_type::to_int_type(*gptr());
    }

public:
    void discard() {
        setg(buffer, buffer, buffer);
        midLine = false;
    }

private:
    char buffer[4096];
    bool midLine = false;  // the last piece read did not end its line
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
bool colours = true;

bool noColourWanted() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && value[0] != '\0';
}

}  // namespace

void applyAttribute() {
    if (!colours) return;
    int attribute = foregroundColor | backgroundColor;
    if (attribute == sentAttribute) return;
    sentAttribute = attribute;
    int fg = foregroundColor & 0x0F;
    int bg = (backgroundColor >> 4) & 0x0F;
    emit(coloursOf(sgrForeground[fg], sgrForeground[bg] + 10));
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
#ifndef __EMSCRIPTEN__  // there stdout cannot be assigned: the browser's backend hands printf's text to std::cout
        stdout = frameFile;
#endif
        ownCout = std::cout.rdbuf(&frameBuf);
        ownCin = std::cin.rdbuf(&lineBuf);
    } else {
#ifndef __EMSCRIPTEN__
        stdout = ownStdout;
#endif
        std::cout.rdbuf(ownCout);
        std::cin.rdbuf(ownCin);
        ownStdout = nullptr;
    }
}

void installConsoleIo(const ConsoleIo& machine) {
    io = machine;
    pending.clear();
    sentAttribute = -1;
    colours = !noColourWanted();
    lineBuf.discard();
    std::cin.clear();
    startTranscript();
    hOutput = &io;
    cWritten = 0;
    fSuccess = 0;
    coord = COORD{0, 0};
    coord2 = COORD{0, 0};
    foregroundColor = 0;
    backgroundColor = 0;
    chFillChar = 0;
}

bool coloursShown() { return colours; }

const char* leavingSequence() { return colours ? leaveInColour : leaveWithoutColour; }

void flushOutput() {
    if (pending.empty()) return;
    io.write(pending.data(), pending.size());
    pending.clear();
}

void endProgram(int status) {
    // Default colours and a visible cursor for the shell, sent with the last frame.
    emit(leavingSequence());
    transcribeWait(TranscriptEntry::End);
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
    emit(eraseScreen);  // in the colours just made current; the cursor stays put
    transcribeClear(false);
    cWritten = 16000;
    fSuccess = 1;
}

void setCoord(int x, int y) {
    coord2 = COORD{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    int column = coord2.X < 0 ? 0 : coord2.X;
    int row = coord2.Y < 0 ? 0 : coord2.Y;
    emit(cursorTo(column, row));
    transcribeMove(column, row);
}

void saveCursor() {
    emit(saveCursorAndPen);
    transcribeSaveCursor();
}

// The terminal puts back the colour it saved with the position; the colour in force is sent
// again, so what follows is written in it.
void restoreCursor() {
    emit(restoreCursorAndPen);
    transcribeRestoreCursor();
    sentAttribute = -1;
    applyAttribute();
}

void clearScreen() {
    emit(std::string(eraseScreen) + cursorHome);
    transcribeClear(true);
    if (io.cleared != nullptr) io.cleared();
}

void waitForKey() {
    emit(pauseRequest);
    transcribeWait(TranscriptEntry::Pause);
    if (io.keyboard) {
        io.waitKey();  // sends the request itself, once keys typed before it are gone
    } else {
        flushOutput();
    }
    emit("\n");
    transcribeText("\n", 1);
}

void sleepMs(int milliseconds) {
    flushOutput();
    io.sleep(milliseconds);
}

bool sleepUnlessKeyPressed(int milliseconds) {
    flushOutput();
    if (io.sleepUntilKey != nullptr) return io.sleepUntilKey(milliseconds);
    io.sleep(milliseconds);
    return false;
}

void forgetTypedKeys() {
    if (io.dropKeys != nullptr) io.dropKeys();
}

int getConsoleRows() { return io.rows != nullptr ? io.rows() : 0; }
