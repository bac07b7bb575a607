// The command line: --seed, the challenge's --days, --goal and --difficulty, --screen-reader,
// --help and --version, and a clear refusal of anything else.
// Handled by main() before the console starts, so none of it touches the terminal's modes or
// colours.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// What the command line asks of the game.
struct CommandLine {
    std::optional<std::uint32_t> seed;     // --seed N: the game of that number
    bool screenReader = false;             // --screen-reader: plain lines
    // The challenge: answers the game types itself at the days, goal and difficulty questions of
    // every game, each exactly as it will be typed.
    std::optional<std::string> days;
    std::optional<std::string> goal;
    std::optional<std::string> difficulty;
    std::optional<std::string> ledger;     // --ledger FILE: each day's row appended to FILE
};

// Looks at the arguments (argv[1] to argv[argc - 1]). Returns -1 when the game should start,
// with what they ask for in `line`. Otherwise prints what was asked for, or an error and the
// usage, and returns the status to exit with: 0 for --help and --version, 2 for anything else,
// 1 when the text could not be written.
int handleOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err, CommandLine& line);
