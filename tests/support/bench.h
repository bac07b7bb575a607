// The test bench: runs game code in-process on a recording console. Typed lines come from a
// script, one line each time the game waits for keys, and go through the game's own keyboard,
// which echoes them within the answer's field; sleeps, pauses and clears are
// recorded instead of performed; the output is rendered by a real terminal emulator
// (libvterm) into an 80x30 screen that tests read cell by cell.
#pragma once

#include "support/virtual_screen.h"
#include "terminal/transcript/transcript.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Something the game did at a blocking point, in order.
struct BenchEvent {
    enum Kind { Sleep, Pause, Clear, Read, KeyPressed };
    Kind kind;
    int milliseconds;                 // for Sleep
    std::vector<std::string> screen;  // the 30 rows as they stood just before it
};

// Marks input given as raw bytes, lines split at '\n' (the fuzzer's way in).
struct RawBytes {};
// Marks input that comes through a pipe rather than a keyboard: the bytes as they are, with no
// key editing and no echo.
struct Piped {};

class Bench : public VirtualScreen {
public:
    static constexpr int screenColumns = 80;
    static constexpr int screenRows30 = 30;

    // Each string is one typed line, without its Enter.
    explicit Bench(std::vector<std::string> typedLines = {});
    // Raw bytes as they come; without rendering, output is counted but not drawn (faster).
    Bench(RawBytes, const std::string& bytes, bool renderScreen = true);
    Bench(Piped, std::string bytes);
    ~Bench();
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;
    Bench(Bench&&) = delete;

    // Runs game code on this bench. Returns the exit status when the code ended the program
    // (endProgram, end of input), -1 when it returned normally, -2 when the sleep budget ran out.
    int run(const std::function<void()>& code);

    // The screen as the player sees it is read through VirtualScreen (row, text, fg, bg,
    // cursorX, cursorY).

    std::vector<BenchEvent> events;
    std::vector<int> sleeps() const;    // the milliseconds of every sleep, in order
    int count(BenchEvent::Kind kind) const;
    std::string output;                 // every byte the game sent, escape sequences included
    int frames = 0;                     // how many times output was sent (one write each)
    std::vector<TranscriptEntry> transcript;  // what a player who cannot see was told, wait by wait
    std::size_t linesLeft() const { return lines.size() - nextLine; }

    // When the sleeps add up to more than this, the run ends as if the player had walked away
    // (run() returns -2); negative for no limit.
    long long sleepBudgetMs = -1;
    long long sleptMs = 0;

    // The rows the game is told its terminal has; 0 stands for output that is not a terminal.
    int terminalRows = screenRows30;

    // The sleep (counted from 0 over those a key may end) during which a key is pressed; -1 for
    // none. That sleep is recorded as KeyPressed.
    int keyAtSleep = -1;

    // Called at every blocking point before it is recorded, with the screen still showing.
    std::function<void(const Bench&, const BenchEvent&)> onEvent;

private:
    void install();
    void feed(const std::string& bytes);
    void record(BenchEvent::Kind kind, int milliseconds);
    bool typeLine(std::string& keys);

    std::vector<std::string> lines;
    std::vector<bool> lineEnds;  // whether each line ended with an Enter
    std::size_t nextLine = 0;
    int keySleeps = 0;           // sleeps so far that a key may end
    bool render;
    bool piped = false;
    std::string pipedBytes;      // what the pipe has not handed over yet

    friend struct BenchHooks;
};
