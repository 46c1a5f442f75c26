/*
 * Keeps one 32-bit state for the whole program. Seeding sets it, and each draw steps it once and
 * then reduces it to the range asked for.
 */
#include "game/data/model/random.h"

#include <chrono>
#include <random>

namespace kvrgame {
namespace {

std::uint32_t next_state = 1;

// The C standard's reference generator: values 0..32767.
int next_random() {
  // Unsigned arithmetic wraps modulo 2^32, so the state can never overflow.
  next_state = next_state * 1103515245u + 12345u;
  // Keeps bits 16 to 30 of the new state. From seed 1 the state becomes 1103527590, and 1103527590
  // / 65536 = 16838, which the % leaves as 16838.
  return static_cast<int>((next_state / 65536u) % 32768u);
}

}  // namespace

void seed_random(std::uint32_t seed) { next_state = seed; }

void seed_random_at_startup() {
  std::random_device rd;
  auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  seed_random(rd() ^ static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(now >> 32));
}

std::int32_t random_below(std::int32_t n) {
  if (n <= 0) return 0;
  return next_random() % n;
}

}  // namespace kvrgame
