// What the terminal build shows, as JSON, for the browser tests to hold the page's terminal to.
//
//   expected_screens game SEED ROWS [LINE...]
//     plays the seeded game on the test bench, one typed line (an answer) per argument, and
//     gives the screen at every wait for a key: each read of an answer and each pause. A key
//     is pressed once the first count-up has begun, and cuts it short.
//   expected_screens transcript SEED ROWS [LINE...]
//     plays the same game and gives what the page's log is told at every wait and at the end:
//     {"text" (the entry's lines joined by line feeds), "question" (the question or pause waited
//     at, "" at the end)}.
//   expected_screens keys PROGRAM ROWS [KEYS...]
//     runs the real program in a pseudo-terminal; once it asks whether to hear the rules, types
//     each argument as raw key bytes and gives the screen once the program has settled.
//
// A screen is {"kind", "rows" (every cell's text), "fg" and "bg" (the game's colour numbers
// cell by cell, -1 for the terminal's default), "cursor" [column, row]}; in a game, "sleeps"
// lists the milliseconds of each sleep since the wait before, and "keyInCountUp" tells whether
// the key that cut the count-up short was pressed meanwhile.

#include "colors.h"
#include "game/game.h"
#include "support/bench.h"
#include "support/pty_session.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch < 0x20 || ch == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", ch);
            out += escaped;
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out + '"';
}

template <class Cell>
std::string grid(int rows, int columns, Cell cell) {
    std::string out = "[";
    for (int y = 0; y < rows; ++y) {
        out += y == 0 ? "[" : ",[";
        for (int x = 0; x < columns; ++x) {
            if (x > 0) out += ',';
            out += std::to_string(cell(x, y));
        }
        out += ']';
    }
    return out + ']';
}

std::string screenJson(const char* kind, const VirtualScreen& screen, int rows) {
    std::string out = "{\"kind\":" + quoted(kind) + ",\"rows\":[";
    for (int y = 0; y < rows; ++y) {
        if (y > 0) out += ',';
        out += quoted(screen.row(y));
    }
    out += "],\"fg\":" + grid(rows, screen.columns, [&](int x, int y) { return screen.fg(x, y); });
    out += ",\"bg\":" + grid(rows, screen.columns, [&](int x, int y) { return screen.bg(x, y); });
    out += ",\"cursor\":[" + std::to_string(screen.cursorX()) + "," + std::to_string(screen.cursorY()) + "]}";
    return out;
}

void printList(const std::vector<std::string>& screens) {
    std::string out = "[";
    for (std::size_t k = 0; k < screens.size(); ++k) {
        if (k > 0) out += ",\n";
        out += screens[k];
    }
    std::printf("%s]\n", out.c_str());
}

std::vector<std::string> transcriptJson(const std::vector<TranscriptEntry>& transcript) {
    std::vector<std::string> entries;
    for (const TranscriptEntry& entry : transcript) {
        std::string text;
        for (const std::string& line : entry.lines) text += (text.empty() ? "" : "\n") + line;
        entries.push_back("{\"text\":" + quoted(text) + ",\"question\":" + quoted(entry.question) + "}");
    }
    return entries;
}

// Gives the screens at the game's waits, or (transcript) the entries told at them.
int playGame(unsigned seed, int rows, std::vector<std::string> lines, bool transcript) {
    std::vector<std::string> screens;
    std::string sleeps;         // the sleeps since the last wait
    bool keyPressed = false;    // and whether a key cut the count-up short meanwhile
    Bench bench(std::move(lines));
    bench.terminalRows = rows;
    bench.keyAtSleep = 0;  // the player presses a key once the first count-up has begun
    bench.onEvent = [&](const Bench& shown, const BenchEvent& event) {
        if (event.kind == BenchEvent::Sleep) {
            if (!sleeps.empty()) sleeps += ',';
            sleeps += std::to_string(event.milliseconds);
        }
        if (event.kind == BenchEvent::KeyPressed) keyPressed = true;
        if (event.kind != BenchEvent::Read && event.kind != BenchEvent::Pause) return;
        std::string screen = screenJson(event.kind == BenchEvent::Read ? "read" : "pause", shown, rows);
        screen.pop_back();
        screens.push_back(screen + ",\"sleeps\":[" + sleeps + "],\"keyInCountUp\":" + (keyPressed ? "true}" : "false}"));
        sleeps.clear();
        keyPressed = false;
    };
    GameState game;
    game.seed = seed;  // as ?seed= gives it
    bench.run([&] { endProgram(runProgram(game, seed)); });  // to its end, as the program plays it
    if (transcript) printList(transcriptJson(bench.transcript));
    else printList(screens);
    return 0;
}

int typeKeys(const std::string& program, int rows, const std::vector<std::string>& keys) {
    std::vector<std::string> screens;
    PtySession session({program}, {}, rows, 80);
    if (!session.waitFor("Would you like to hear the rules?")) return 1;
    session.settle();
    for (const std::string& typed : keys) {
        session.type(typed);
        session.settle(300);
        screens.push_back(screenJson("keys", session, rows));
    }
    printList(screens);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: expected_screens game|transcript SEED ROWS [LINE...] | keys PROGRAM ROWS [KEYS...]\n", stderr);
        return 2;
    }
    std::string mode = argv[1];
    int rows = std::atoi(argv[3]);
    std::vector<std::string> rest(argv + 4, argv + argc);
    unsigned seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    if (mode == "game" || mode == "transcript") return playGame(seed, rows, rest, mode == "transcript");
    return typeKeys(argv[2], rows, rest);
}
