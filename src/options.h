// The command line: --seed, --screen-reader, --help and --version, and a clear refusal of
// anything else.
// Handled by main() before the console starts, so none of it touches the terminal's modes or
// colours.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

// Looks at the arguments (argv[1] to argv[argc - 1]). Returns -1 when the game should start:
// there are none, or only --seed N, which puts N in seed, and --screen-reader, which sets
// screenReader. Otherwise prints what was asked for,
// or an error and the usage, and returns the status to exit with: 0 for --help and --version,
// 2 for anything else, 1 when the text could not be written.
int handleOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err,
                  std::optional<std::uint32_t>& seed, bool& screenReader);
