#pragma once
// One pseudo-random generator for the whole program, the same on every machine for a given seed, so that
// a seeded run repeats its dice, shuffles and picks exactly.

#include <cstdint>

namespace kvrgame {

void seed_random(std::uint32_t seed);
// Seeds once at start-up from a non-deterministic source mixed with the time.
void seed_random_at_startup();
// 0 when n <= 0 (no number is drawn), else the next number modulo n.
std::int32_t random_below(std::int32_t n);

}  // namespace kvrgame
