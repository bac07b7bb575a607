// Floods of keys typed into the real program in a pseudo-terminal: a megabyte of keys that make
// no answer, in one burst, leaves the game answering at once and no larger than it is without.
// Run under the sanitizers too, where any report ends the program and fails the test.

#include "support/journey.h"
#include "support/pty_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

namespace {

constexpr std::size_t megabyte = 1 << 20;
const std::string rulesQuestion = "Would you like to hear the rules?";
const std::string firstRules = "Well then here we go:";

std::string repeated(const std::string& unit) {
    std::string all;
    all.reserve(megabyte + unit.size());
    while (all.size() < megabyte) all += unit;
    return all;
}

// Any byte but those the terminal or the game turn into an ending, a stop, an answer or a
// redraw: Ctrl-C, Ctrl-D, Ctrl-L, Enter, Ctrl-Q and Ctrl-S, Ctrl-Z, Ctrl-\.
std::string seededMixture() {
    std::mt19937 generator(20261216);
    std::string all;
    all.reserve(megabyte);
    const std::string kept = "\x03\x04\x0a\x0c\x0d\x11\x13\x1a\x1c";
    while (all.size() < megabyte) {
        char byte = static_cast<char>(generator() & 0xff);
        if (kept.find(byte) == std::string::npos) all += byte;
    }
    return all;
}

// Answers the rules question with yes after the keys; the rules must show within the time.
long answerAfter(PtySession& game, const std::string& burst, long& milliseconds) {
    EXPECT_TRUE(game.waitFor(rulesQuestion));
    game.type(burst);
    auto end = std::chrono::steady_clock::now();
    game.type("\x15yes\r");  // Ctrl-U: whatever the burst left on the line goes
    EXPECT_TRUE(game.waitFor(firstRules, 20000));
    milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - end).count();
    long peak = game.peakMemoryKb();
    game.signal(SIGTERM);
    EXPECT_TRUE(game.waitForExit());
    EXPECT_EQ(game.endingSignal(), SIGTERM) << "the game ended before it was told to";
    return peak;
}

TEST(KeyFlood, AMegabyteOfKeysInOneBurstIsTakenAtOnce) {
    long ordinaryMs = 0;
    PtySession ordinary({SWEETSIP_BINARY});
    long ordinaryPeak = answerAfter(ordinary, "", ordinaryMs);
    ASSERT_GT(ordinaryPeak, 0);
    const struct {
        const char* what;
        std::string burst;
    } table[] = {
        {"Escapes", repeated("\x1b")},
        {"Alt with a key", repeated("\x1b" "a")},
        {"ESC [ with no final byte", repeated("\x1b[")},
        {"bytes that are no UTF-8", repeated("\xff\xc3\xe2\x82")},
        {"a seeded mixture", seededMixture()},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        PtySession game({SWEETSIP_BINARY});
        long milliseconds = 0;
        long peak = answerAfter(game, row.burst, milliseconds);
        EXPECT_LT(milliseconds, 2000);
        EXPECT_LT(peak, ordinaryPeak * 3 / 2) << "an ordinary game peaks at " << ordinaryPeak << " KiB";
        EXPECT_EQ(game.row(0), padded(rulesQuestion + " yes"));
        EXPECT_EQ(game.row(1), padded(firstRules));
    }
}

}  // namespace
