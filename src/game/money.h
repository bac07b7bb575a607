// How amounts of money are written, and the goal in whole cents. Cash is counted in whole
// cents; the goal is held in dollars as the player typed it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Whole cents as dollars, as the stream writes a number but never in exponent form and never
// short of a cent: 1234567 as 12345.67, 100000000 as 1000000, 750 as 7.5, 100 as 1, 0 as 0.
std::string centsText(std::int64_t cents);

// The goal as the shortest decimal that reads back as it, without exponent form: 1500000,
// 1234.5678, 12.5. From 10^15 dollars up, in the stream's default form.
std::string goalText(double dollars);

// The goal read as the decimal the player typed, times 100, rounded up to a whole cent: 1.01
// needs 101 cents, 10.005 needs 1001. None when that is more than the cash can ever hold.
std::optional<std::int64_t> goalInCents(double dollars);
