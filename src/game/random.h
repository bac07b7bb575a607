// The game's random generator. It gives, seed for seed, the numbers of glibc's srand() and
// rand(): on Linux a game played before the game had its own generator is played again draw for
// draw. Its numbers are the same on every platform, so one seed plays the same game everywhere.
//
// A game without a seed draws every roll (weather, event, prices, starting cash, the paper
// route, the day's sales) from one sequence. A game with a seed draws from two: the world's
// (weather, event, prices, sales), started afresh every day that dawns, and the player's
// (starting cash, the paper route), so what one player chooses never moves another player's
// world.
#pragma once

#include <cstdint>

// Starts the one sequence for a seed, for the world's and the player's draws alike; 0 starts
// the same sequence as 1. Before any seeding the generator stands as if seeded with 1.
void seedRandom(std::uint32_t seed);
// Starts the world's sequence alone, leaving the player's where it stands.
void seedWorldRandom(std::uint32_t seed);
// The seed of the world of the dawn-th day to dawn in a game of this seed (dawn 1 is the first
// day; a closed day counts, so closing the stand means waiting for the next day's world). The
// dawn's number is mixed by MurmurHash3's 32-bit finaliser, so no two seeds share two days in
// a row.
std::uint32_t dawnSeed(std::uint32_t seed, int dawn);
// Gives the player's draws a sequence of their own, started for this seed, until the next
// seedRandom.
void seedPlayerRandom(std::uint32_t seed);
// The world's next number, 0 to 2147483647.
int nextRandom();
// The player's next number, 0 to 2147483647: from the world's sequence unless the player's has
// its own.
int nextPlayerRandom();
