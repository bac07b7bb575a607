#include "support/bench.h"

#include "terminal/console_io.h"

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
    static long read(char* buffer, std::size_t capacity) { return current->readLine(buffer, capacity); }
    static void waitKey() {
        flushOutput();
        current->record(BenchEvent::Pause, 0);
    }
    static void sleep(int milliseconds) {
        current->record(BenchEvent::Sleep, milliseconds);
        current->sleptMs += milliseconds;
        if (current->sleepBudgetMs >= 0 && current->sleptMs > current->sleepBudgetMs) throw BenchExit{-2};
    }
    static void cleared() { current->record(BenchEvent::Clear, 0); }
    static void exit(int status) { throw BenchExit{status}; }
    static int rows() { return current->terminalRows; }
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

void Bench::install() {
    current = this;
    installConsoleIo(ConsoleIo{BenchHooks::write, BenchHooks::read, BenchHooks::waitKey, BenchHooks::sleep,
                               BenchHooks::cleared, BenchHooks::exit, true, BenchHooks::rows});
}

Bench::~Bench() {
    if (current == this) current = nullptr;
}

int Bench::run(const std::function<void()>& code) {
    current = this;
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

long Bench::readLine(char* buffer, std::size_t capacity) {
    if (partial.empty()) {
        record(BenchEvent::Read, 0);
        if (nextLine >= lines.size()) return 0;
        partial = lines[nextLine];
        // Cooked mode echoes the typed line in the current colour; Enter goes to the next row.
        feed(partial);
        if (lineEnds[nextLine]) {
            partial += '\n';
            feed("\r\n");
        }
        ++nextLine;
        if (partial.empty()) return readLine(buffer, capacity);  // a line without an Enter, empty
    }
    std::size_t count = std::min(capacity, partial.size());
    std::memcpy(buffer, partial.data(), count);
    partial.erase(0, count);
    return static_cast<long>(count);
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
