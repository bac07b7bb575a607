// The browser tab (owner of the page's terminal, an xterm.js Terminal the page hands over as
// Module.terminal): the machine the console functions run on when the game is built to
// WebAssembly. Frames go to the terminal in one write each; keys come from its onData into a
// bounded queue and through the same keyboard as on a real terminal (keyboard.cpp, over the
// port installed here). A wait (for keys, or a sleep) gives the tab back to the browser until
// it is over: ASYNCIFY unwinds the C++ stack and rewinds it when the promise resolves, so the
// game's code blocks where it always did.
//
// The page may hand over, as Module.replayKeys, the keys a game of the same number took before
// (a reload): they are played again at the start, the game's sleeps skipped, to the wait the
// player left. Module.keysTaken grows as the game takes keys, for the page to keep.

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
    Module.keysTaken = "";
    Module.replayKeys = Module.replayKeys || "";
    Module.replayed = "";  // the replayed keys handed to the game and not yet read by it
    Module.replaying = Module.replayKeys.length > 0;
    Module.replayStarted = performance.now();
    Module.keySubscription = term.onData(data => {
        Module.typedKeys = (Module.typedKeys + data).slice(0, mostKeys);
        if (Module.keysArrived) Module.keysArrived();
    });
});

// The page and its tests read Module.firstFrameDrawn (performance.now() once the first frame is
// on the screen), Module.replayStarted and Module.replayEnded (when the replay began and ended),
// Module.keyWaits (how many times the game has waited for a key with nothing typed ahead) and
// Module.waitingForKeys (it is waiting so now).
//
// A replay never gives the tab back to the browser: its frames are parsed at once (xterm.js's
// writeSync, where it has one), so the terminal knows its cursor without a wait, and the
// browser draws the terminal once, at the wait the replay ends at.
EM_JS(void, jsWrite, (const char* bytes, std::size_t count), {
    const term = Module.terminal;
    const drawn = () => {
        if (Module.firstFrameDrawn === undefined) Module.firstFrameDrawn = performance.now();
    };
    if (Module.replaying && term._core && term._core.writeSync) {
        if (count > 0) term._core.writeSync(HEAPU8.slice(bytes, bytes + count));
        drawn();
    } else {
        term.write(HEAPU8.slice(bytes, bytes + count), drawn);
    }
});

// While the game is replayed, the keys of a wait: at a wait for a key, the next replayed key at a
// pause and the next replayed line (to its Enter) at a question; a wait against the clock ends at
// once (a count-up runs to its end, on the same sales as one a key cut short). Keys typed
// meanwhile wait in the queue. 1: keys to read; 0: none, the time is up; -1: no replay (any
// more: it ends at the first wait for a key with no replayed key left, the one the player left).
EM_JS(int, jsReplayedKeys, (int timeoutMs, int atPause), {
    if (!Module.replaying) return -1;
    if (Module.replayed.length > 0) return 1;
    if (timeoutMs >= 0) return 0;
    const rest = Module.replayKeys;
    if (rest.length > 0) {
        let enter = 0;  // (Enter is 13, the end of input 4: EM_JS spoils escapes)
        while (enter < rest.length - 1 && rest.charCodeAt(enter) != 13 && rest.charCodeAt(enter) != 4) enter++;
        const end = atPause ? String.fromCodePoint(rest.codePointAt(0)).length : enter + 1;
        Module.replayed = rest.slice(0, end);
        Module.replayKeys = rest.slice(end);
        return 1;
    }
    Module.replaying = false;
    Module.replayEnded = performance.now();
    return -1;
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

// Moves queued keys (the replayed ones while the game is replayed) into the buffer as UTF-8, as
// many as fit whole; returns the bytes.
EM_JS(int, jsTakeKeys, (char* buffer, int capacity), {
    const queue = Module.replaying ? "replayed" : "typedKeys";
    const keys = Module[queue];
    let count = Math.min(keys.length, Math.floor((capacity - 1) / 3));
    if (count < keys.length && (keys.charCodeAt(count - 1) & 0xFC00) == 0xD800) count--;  // a pair stays whole
    Module[queue] = keys.slice(count);
    return stringToUTF8(keys.slice(0, count), buffer, capacity);
});

// Keys typed during a replay are kept for the wait it ends at.
EM_JS(void, jsDropKeys, (), {
    if (Module.replaying) Module.replayed = "";
    else Module.typedKeys = "";
});

EM_JS(bool, jsReplaying, (), { return Module.replaying; });

// The game took these keys: the page is told all it has taken so far (Module.onKeysTaken).
EM_JS(void, jsKeysTaken, (const char* keys), {
    Module.keysTaken += UTF8ToString(keys);
    if (Module.onKeysTaken) Module.onKeysTaken(Module.keysTaken);
});

// The cursor as the terminal has it once everything written so far is drawn: row * 65536 + column.
EM_ASYNC_JS(int, jsCursor, (), {
    await new Promise(resolve => Module.terminal.write("", resolve));
    const buffer = Module.terminal.buffer.active;
    return buffer.cursorY * 65536 + buffer.cursorX;
});

// The same, without a wait, where everything written is parsed already (a replay's frames);
// -1 elsewhere.
EM_JS(int, jsCursorNow, (), {
    const term = Module.terminal;
    if (!Module.replaying || !term._core || !term._core.writeSync) return -1;
    return term.buffer.active.cursorY * 65536 + term.buffer.active.cursorX;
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

void sleepFor(int milliseconds) {
    if (jsReplaying()) return;
    emscripten_sleep(static_cast<unsigned>(milliseconds < 0 ? 0 : milliseconds));
}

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

/*** The keys the game took ***/

// What the game takes is kept as the keys that give it again: each answer's line with its Enter
// ("\x04" where the input ended instead), and a blank for the key that ended each pause. A key
// that cut a count-up short is not kept, nor an answer the game gave itself (answerAsTyped),
// which it gives again.
bool atPause = false;
bool withinLine = false;  // a long line is handed over in pieces
bool givenLine = false;

long readLine(char* buffer, std::size_t capacity) {
    if (!withinLine) givenLine = answerGivenNext();
    long count = readTypedLine(buffer, capacity);
    withinLine = count > 0 && buffer[count - 1] != '\n';
    if (!givenLine) {
        std::string keys = count > 0 ? std::string(buffer, static_cast<std::size_t>(count)) : "\x04";
        if (keys.back() == '\n') keys.back() = '\r';
        jsKeysTaken(keys.c_str());
    }
    return count;
}

void waitForPause() {
    atPause = true;
    waitForKeyPress();
    atPause = false;
    jsKeysTaken(" ");
}

/*** The keyboard's port: keys from the page's queue, the field's echo sent before each wait ***/

std::string echo;  // the field's drawing, not yet sent

void sendEcho() {
    if (echo.empty()) return;
    jsWrite(echo.data(), echo.size());
    echo.clear();
}

bool waitForKeys(int timeoutMs) {
    sendEcho();
    int replayed = jsReplayedKeys(timeoutMs, atPause);
    if (replayed >= 0) return replayed != 0;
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
    int place = jsCursorNow();
    if (place < 0) place = jsCursor();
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
    installConsoleIo(ConsoleIo{writeFrame, readLine, waitForPause, sleepFor, nullptr, exitProgram, true,
                               terminalRows, waitForKeyWithin, dropKeysTypedSoFar});
    setTranscriptListener(tellPage);
    setAnswerListener(tellAnswer);
    routeStandardStreams(true);
}
