// An additive lagged Fibonacci generator: each word is the sum, modulo 2^32, of the words 31
// and 3 places before it, and each number drawn is such a word without its lowest bit. The
// first 31 words come from the seed by the Lehmer recurrence x' = 16807 x mod (2^31 - 1); the
// first 310 sums after them are thrown away, so that the seed's pattern has mixed in.

#include "game/random.h"

#include <array>
#include <cstdint>

namespace {

constexpr int longLag = 31;
constexpr int shortLag = 3;
constexpr std::int64_t lehmerMultiplier = 16807;
constexpr std::int64_t lehmerModulus = 2147483647;  // 2^31 - 1
constexpr int discarded = 310;

// The last 31 words, as a ring: the slot at `next` holds the word 31 places back, which the
// next word takes the place of.
struct Ring {
    std::array<std::uint32_t, longLag> words{};
    int next = 0;
};

constexpr std::uint32_t nextWord(Ring& ring) {
    int back3 = (ring.next + longLag - shortLag) % longLag;
    std::uint32_t word = ring.words[ring.next] + ring.words[back3];
    ring.words[ring.next] = word;
    ring.next = (ring.next + 1) % longLag;
    return word;
}

constexpr Ring seededRing(std::uint32_t seed) {
    Ring ring;
    // The seed is read as a signed 32-bit word, as the recurrence has always read it: seeds
    // from 2^31 on start from a negative word.
    std::int64_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    ring.words[0] = static_cast<std::uint32_t>(word);
    for (int k = 1; k < longLag; ++k) {
        word = lehmerMultiplier * word % lehmerModulus;
        if (word < 0) word += lehmerModulus;
        ring.words[k] = static_cast<std::uint32_t>(word);
    }
    // Words 31 to 33 repeat words 0 to 2, which already stand in their slots; word 34 comes
    // next, in slot 34 mod 31.
    ring.next = (longLag + shortLag) % longLag;
    for (int k = 0; k < discarded; ++k) nextWord(ring);
    return ring;
}

// Unseeded, the generator plays the sequence of seed 1.
Ring world = seededRing(1);
// The player's own sequence, drawn from only while playerHasOwn is set.
Ring player = seededRing(1);
bool playerHasOwn = false;

int numberOf(Ring& ring) { return static_cast<int>(nextWord(ring) >> 1); }

}  // namespace

void seedRandom(std::uint32_t seed) {
    world = seededRing(seed);
    playerHasOwn = false;
}

void seedWorldRandom(std::uint32_t seed) { world = seededRing(seed); }

std::uint32_t dawnSeed(std::uint32_t seed, int dawn) {
    constexpr std::uint32_t goldenStep = 2654435761u;  // 2^32 divided by the golden ratio
    std::uint32_t mixed = static_cast<std::uint32_t>(dawn) * goldenStep;
    mixed ^= mixed >> 16;
    mixed *= 0x85ebca6bu;
    mixed ^= mixed >> 13;
    mixed *= 0xc2b2ae35u;
    mixed ^= mixed >> 16;
    return seed ^ mixed;
}

void seedPlayerRandom(std::uint32_t seed) {
    player = seededRing(seed);
    playerHasOwn = true;
}

int nextRandom() { return numberOf(world); }

int nextPlayerRandom() { return numberOf(playerHasOwn ? player : world); }
