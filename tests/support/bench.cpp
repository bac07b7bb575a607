#include "support/bench.h"

#include "terminal/console_io.h"
#include "terminal/keyboard.h"
#include "terminal/sequences.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Thrown by the bench's exit so that a test gets control back when the game ends the program.
struct BenchExit {
    int status;
};

Bench* current = nullptr;

// The game reads NO_COLOR when a console is installed. Screens under test are drawn in colour
// whatever the shell that runs the tests has set; a test that wants NO_COLOR sets it itself.
[[maybe_unused]] const int coloursWhateverTheShellSets = unsetenv("NO_COLOR");

}  // namespace

struct BenchHooks {
    static void write(const char* bytes, std::size_t count) {
        current->frames++;
        current->output.append(bytes, count);
        // The terminal driver turns each line feed into carriage return and line feed.
        std::string translated;
        translated.reserve(count + 16);
        for (std::size_t k = 0; k < count; ++k) {
            if (bytes[k] == '\n') translated += '\r';
            translated += bytes[k];
        }
        current->feed(translated);
    }
    static long read(char* buffer, std::size_t capacity) {
        if (!current->piped) return readTypedLine(buffer, capacity);
        current->record(BenchEvent::Read, 0);
        std::size_t count = std::min(capacity, current->pipedBytes.size());
        std::memcpy(buffer, current->pipedBytes.data(), count);
        current->pipedBytes.erase(0, count);
        return static_cast<long>(count);
    }
    static void waitKey() {
        flushOutput();
        current->record(BenchEvent::Pause, 0);
    }
    static void sleep(int milliseconds) {
        current->record(BenchEvent::Sleep, milliseconds);
        current->sleptMs += milliseconds;
        if (current->sleepBudgetMs >= 0 && current->sleptMs > current->sleepBudgetMs) throw BenchExit{-2};
    }
    // A sleep that the n-th of them (counted from 0) finds a key pressed in, when the test asks.
    static bool sleepUntilKey(int milliseconds) {
        if (current->keyAtSleep == current->keySleeps++) {
            current->record(BenchEvent::KeyPressed, 0);
            return true;
        }
        sleep(milliseconds);
        return false;
    }

    // The keyboard's port: the script's lines are typed one at a time, each when the game waits
    // for keys, and the field is drawn on the screen as a terminal would show it.
    static bool waitForKeys(int timeoutMs) {
        if (timeoutMs >= 0) return false;  // a line's keys come whole: nothing more is on the way
        current->record(BenchEvent::Read, 0);
        return true;
    }
    static bool readKeys(std::string& keys) { return current->typeLine(keys); }
    static void dropTypedKeys() {}
    static void cursor(int& column, int& row) {
        column = current->render ? current->cursorX() : 0;
        row = current->render ? current->cursorY() : 0;
    }
    static int columns() { return current->columns; }
    static void drawAt(int column, int row, const std::string& text, int cursorColumn) {
        std::string drawn = textAt(column, row, text, cursorColumn);
        current->output += drawn;
        current->feed(drawn);
    }
    static void endLine() {
        current->output += '\n';
        current->feed("\r\n");
    }
    static void nothing() {}
    static void cleared() { current->record(BenchEvent::Clear, 0); }
    static void exit(int status) { throw BenchExit{status}; }
    static int rows() { return current->terminalRows; }
    static void told(const TranscriptEntry& entry) { current->transcript.push_back(entry); }
};

Bench::Bench(std::vector<std::string> typedLines)
    : VirtualScreen(screenRows30, screenColumns), lines(std::move(typedLines)), lineEnds(lines.size(), true), render(true) {
    install();
}

Bench::Bench(RawBytes, const std::string& bytes, bool renderScreen)
    : VirtualScreen(screenRows30, screenColumns), render(renderScreen) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        lines.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
        lineEnds.push_back(end != std::string::npos);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    install();
}

Bench::Bench(Piped, std::string bytes)
    : VirtualScreen(screenRows30, screenColumns), render(true), piped(true), pipedBytes(std::move(bytes)) {
    install();
}

void Bench::install() {
    current = this;
    installConsoleIo(ConsoleIo{BenchHooks::write, BenchHooks::read, BenchHooks::waitKey, BenchHooks::sleep,
                               BenchHooks::cleared, BenchHooks::exit, true, BenchHooks::rows,
                               BenchHooks::sleepUntilKey, BenchHooks::nothing});
    installKeyboard(KeyboardPort{BenchHooks::waitForKeys, BenchHooks::readKeys, BenchHooks::dropTypedKeys,
                                 BenchHooks::cursor, BenchHooks::columns, BenchHooks::drawAt, BenchHooks::endLine,
                                 BenchHooks::nothing, BenchHooks::nothing, BenchHooks::sleep});
    setTranscriptListener(BenchHooks::told);
}

Bench::~Bench() {
    if (current == this) current = nullptr;
}

int Bench::run(const std::function<void()>& code) {
    if (current != this) install();  // another bench ran since: the console is this one's again
    int status = -1;
    routeStandardStreams(true);
    try {
        code();
        flushOutput();
    } catch (const BenchExit& exit) {
        status = exit.status;
    }
    routeStandardStreams(false);
    return status;
}

void Bench::feed(const std::string& bytes) {
    if (render) VirtualScreen::feed(bytes);
}

void Bench::record(BenchEvent::Kind kind, int milliseconds) {
    BenchEvent event{kind, milliseconds, render ? screenRows() : std::vector<std::string>{}};
    if (onEvent) {
        // The test's own output (failure messages) must not land on the game's screen.
        routeStandardStreams(false);
        onEvent(*this, event);
        routeStandardStreams(true);
    }
    events.push_back(std::move(event));
}

bool Bench::typeLine(std::string& keys) {
    if (nextLine >= lines.size()) return false;
    keys += lines[nextLine];
    if (lineEnds[nextLine]) keys += '\r';
    ++nextLine;
    return true;
}

std::vector<int> Bench::sleeps() const {
    std::vector<int> all;
    for (const BenchEvent& event : events) {
        if (event.kind == BenchEvent::Sleep) all.push_back(event.milliseconds);
    }
    return all;
}

int Bench::count(BenchEvent::Kind kind) const {
    int total = 0;
    for (const BenchEvent& event : events) total += event.kind == kind ? 1 : 0;
    return total;
}
