// The game's one random generator. Every roll (weather, event, prices, starting cash, the paper
// route, the day's sales) comes from it, so one seed plays the same game on every platform. It
// gives, seed for seed, the numbers of glibc's srand() and rand(): on Linux a game played
// before the game had its own generator is played again draw for draw.
#pragma once

#include <cstdint>

// Starts the sequence for a seed; 0 starts the same sequence as 1. Before any seeding the
// generator stands as if seeded with 1.
void seedRandom(std::uint32_t seed);
// The next number of the sequence, 0 to 2147483647.
int nextRandom();
