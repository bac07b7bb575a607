// Feeds arbitrary bytes to the whole game as the keyboard. Whatever is typed, the game must
// end at the end of the input without a crash, a hang or a sanitizer report.
//
// The first byte picks the random seed, so the rolls (weather, events, prices) vary too.

#include "game/game.h"
#include "support/bench.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Sleeps are recorded, not slept. A day's count-up lasts at most 30.5 s, but a long game on a
// long input can still add up to days; a player would have left long before: the run stops
// once the game has slept longer than this.
constexpr long long sleepBudgetMs = 24LL * 60 * 60 * 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    unsigned seed = data[0];
    std::string typed(reinterpret_cast<const char*>(data) + 1, size - 1);
    Bench bench(RawBytes{}, typed, false);
    bench.sleepBudgetMs = sleepBudgetMs;
    GameState game;
    bench.run([&] { runProgram(game, seed); });
    return 0;
}
