// The browser tab (owner of the page's terminal, an xterm.js Terminal the page hands over as
// Module.terminal): the machine the console functions run on when the game is built to
// WebAssembly. Frames go to the terminal in one write each; keys come from its onData into a
// bounded queue and through the same keyboard as on a real terminal (keyboard.cpp, over the
// port installed here). A wait (for keys, or a sleep) gives the tab back to the browser until
// it is over: ASYNCIFY unwinds the C++ stack and rewinds it when the promise resolves, so the
// game's code blocks where it always did.

#include "colors.h"
#include "terminal/console_io.h"
#include "terminal/keyboard.h"
#include "terminal/sequences.h"
#include "terminal/transcript/transcript.h"

#include <cstdio>
#include <iostream>
#include <string>

#include <emscripten.h>

namespace {

/*** The page's side ***/

// Keys typed and not yet read, at most this many UTF-16 units: the rest of a larger burst is
// dropped, as a terminal's input queue drops what it cannot hold.
constexpr int mostQueuedKeys = 65536;

// Subscribes to the terminal's keys and lets line feeds start their line as a terminal driver's
// output processing does. From now on what printf writes goes into the frame
// (browser_library.js).
EM_JS(void, jsStart, (int mostKeys), {
    const term = Module.terminal;
    term.options.convertEol = true;
    Module.printfToFrame = true;
    Module.typedKeys = "";
    Module.keysArrived = null;
    Module.keySubscription = term.onData(data => {
        Module.typedKeys = (Module.typedKeys + data).slice(0, mostKeys);
        if (Module.keysArrived) Module.keysArrived();
    });
});

// The page and its tests read Module.firstFrameDrawn (performance.now() once the first frame is
// on the screen), Module.keyWaits (how many times the game has waited for a key with nothing
// typed ahead) and Module.waitingForKeys (it is waiting so now).
EM_JS(void, jsWrite, (const char* bytes, std::size_t count), {
    Module.terminal.write(HEAPU8.slice(bytes, bytes + count), () => {
        if (Module.firstFrameDrawn === undefined) Module.firstFrameDrawn = performance.now();
    });
});

// Resolves once keys are queued, or after timeoutMs (negative: no limit).
EM_ASYNC_JS(int, jsWaitForKeys, (int timeoutMs), {
    if (Module.typedKeys.length == 0) {
        if (timeoutMs < 0) Module.keyWaits = (Module.keyWaits || 0) + 1;
        Module.waitingForKeys = timeoutMs < 0;
        await new Promise(resolve => {
            Module.keysArrived = resolve;
            if (timeoutMs >= 0) setTimeout(resolve, timeoutMs);
        });
        Module.keysArrived = null;
        Module.waitingForKeys = false;
    }
    return Module.typedKeys.length > 0;
});

// Moves queued keys into the buffer as UTF-8, as many as fit whole; returns the bytes.
EM_JS(int, jsTakeKeys, (char* buffer, int capacity), {
    const keys = Module.typedKeys;
    let count = Math.min(keys.length, Math.floor((capacity - 1) / 3));
    if (count < keys.length && (keys.charCodeAt(count - 1) & 0xFC00) == 0xD800) count--;  // a pair stays whole
    Module.typedKeys = keys.slice(count);
    return stringToUTF8(keys.slice(0, count), buffer, capacity);
});

EM_JS(void, jsDropKeys, (), { Module.typedKeys = ""; });

// The cursor as the terminal has it once everything written so far is drawn: row * 65536 + column.
EM_ASYNC_JS(int, jsCursor, (), {
    await new Promise(resolve => Module.terminal.write("", resolve));
    const buffer = Module.terminal.buffer.active;
    return buffer.cursorY * 65536 + buffer.cursorX;
});

// Hands the page what the game has shown since its last wait, for players who cannot see the
// terminal: the entry's lines joined by line feeds, the question or pause last, the question
// or pause alone ("" at the end of a game), and the kind of wait ("question", "pause" or "end"),
// if the page asks for them with Module.onTranscript.
EM_JS(void, jsTranscript, (const char* entry, const char* question, const char* kind), {
    if (Module.onTranscript) Module.onTranscript(UTF8ToString(entry), UTF8ToString(question), UTF8ToString(kind));
});

// Hands the page each answer the game takes, as the game shows typed text, for the log to show
// it after its question as the terminal does (Module.onAnswer).
EM_JS(void, jsAnswer, (const char* answer), {
    if (Module.onAnswer) Module.onAnswer(UTF8ToString(answer));
});

EM_JS(int, jsRows, (), { return Module.terminal.rows; });
EM_JS(int, jsColumns, (), { return Module.terminal.cols; });

// The end of a game: the keys go back to the page, which is told the status as at the end of
// main, and the game waits for good. Nothing holds on to it then, so the page's next game
// leaves it to the garbage collector. (Exiting from code resumed by ASYNCIFY would throw the
// runtime's exit to the page as an uncaught error.)
EM_ASYNC_JS(void, jsEnd, (int status), {
    Module.keySubscription.dispose();
    if (Module.onExit) Module.onExit(status);
    await new Promise(() => {});
});

/*** The machine under the console functions ***/

void writeFrame(const char* bytes, std::size_t count) { jsWrite(bytes, count); }

void sleepFor(int milliseconds) { emscripten_sleep(static_cast<unsigned>(milliseconds < 0 ? 0 : milliseconds)); }

int terminalRows() { return jsRows(); }

// The last screen stays up; the page offers a fresh game.
void exitProgram(int status) { jsEnd(status); }

void tellPage(const TranscriptEntry& entry) {
    std::string lines;
    for (const std::string& line : entry.lines) lines += (lines.empty() ? "" : "\n") + line;
    const char* kind = entry.wait == TranscriptEntry::Question ? "question"
                       : entry.wait == TranscriptEntry::Pause  ? "pause"
                                                               : "end";
    jsTranscript(lines.c_str(), entry.question.c_str(), kind);
}

void tellAnswer(const std::string& answer) { jsAnswer(answer.c_str()); }

/*** The keyboard's port: keys from the page's queue, the field's echo sent before each wait ***/

std::string echo;  // the field's drawing, not yet sent

void sendEcho() {
    if (echo.empty()) return;
    jsWrite(echo.data(), echo.size());
    echo.clear();
}

bool waitForKeys(int timeoutMs) {
    sendEcho();
    return jsWaitForKeys(timeoutMs) != 0;
}

bool readKeys(std::string& keys) {
    char buffer[4096];
    int count = jsTakeKeys(buffer, static_cast<int>(sizeof buffer));
    keys.append(buffer, static_cast<std::size_t>(count));
    return true;  // a page's keyboard never ends
}

void cursorCell(int& column, int& row) {
    sendEcho();
    int place = jsCursor();
    column = place % 65536;
    row = place / 65536;
}

void drawAt(int column, int row, const std::string& text, int cursorColumn) {
    echo += textAt(column, row, text, cursorColumn);
}

void endLine() { echo += '\n'; }

// The page's terminal keeps its whole screen through a resize: Ctrl-L has nothing to restore.
void redrawScreen() { sendEcho(); }

}  // namespace

// What printf wrote, sent on with std::cout's text so the two keep their order.
extern "C" EMSCRIPTEN_KEEPALIVE void sweetsipPrinted(const char* bytes, int count) {
    std::cout.write(bytes, count);
}

void startConsole() {
    jsStart(mostQueuedKeys);
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // each printf reaches the frame at once, in order
    installKeyboard(KeyboardPort{waitForKeys, readKeys, jsDropKeys, cursorCell, jsColumns, drawAt, endLine, sendEcho,
                                 redrawScreen, sleepFor});
    installConsoleIo(ConsoleIo{writeFrame, readTypedLine, waitForKeyPress, sleepFor, nullptr, exitProgram, true,
                               terminalRows, waitForKeyWithin, dropKeysTypedSoFar});
    setTranscriptListener(tellPage);
    setAnswerListener(tellAnswer);
    routeStandardStreams(true);
}
