#include "game/players/rules/passwords.h"

#include <cstdint>

#include "game/data/model/random.h"
#include "game/players/rules/player_table.h"

namespace kvrgame {
namespace {

constexpr int password_size = 20;

// Fixed for good: a game saved by one build must give back its passwords in every other.
constexpr std::int32_t scramble_tables[3][password_size] = {
    {37, -113, 71, 5, -29, 94, 120, -66, 13, 88, -101, 42, 59, -7, 116, -83, 24, 67, -49, 102},
    {-91, 18, 63, -124, 77, 9, -38, 111, 52, -15, 86, -70, 31, 125, -56, 4, 99, -27, 46, -108},
    {68, -3, -97, 35, 119, -61, 22, 80, -118, 57, 11, -44, 93, -86, 28, 107, -12, 74, -53, 39}};

// Fillers stand where the password has ended. They lie below the blank, the first character a player can
// type, so that blanks, digits and punctuation in a password survive, and a filler reads back as the end.
constexpr int filler_first = 1;
constexpr int filler_count = 30;
constexpr int first_typed_char = 32;

const std::int32_t* table_for(int key) {
  int t = key % 3;
  if (t < 0) t = 0;
  return scramble_tables[t];
}

}  // namespace

void scramble_password_bytes(char* password, int key) {
  const std::int32_t* t = table_for(key);
  bool ended = false;
  for (int i = 0; i < password_size; ++i) {
    int b = static_cast<std::uint8_t>(password[i]);
    if (b == 0) ended = true;
    if (ended) {
      // Whatever an older, longer password left behind the end stays out of the file.
      b = filler_first + random_below(filler_count);
    } else if (b >= 'a' && b <= 'z') {
      b -= 'a' - 'A';
    }
    int stored = (b % 2 != 0) ? b + t[i] : b - t[i];
    password[i] = static_cast<char>(static_cast<std::uint8_t>(stored & 0xFF));
  }
}

void unscramble_password_bytes(char* password, int key) {
  const std::int32_t* t = table_for(key);
  bool ended = false;
  for (int i = 0; i < password_size; ++i) {
    int v = static_cast<std::uint8_t>(password[i]);
    // The parity of v - t[i] is the parity of the plain byte (the low byte's wrap adds a multiple of 256),
    // which tells which way it was shifted.
    int d = v - t[i];
    int b = ((d % 2) != 0) ? (v - t[i]) & 0xFF : (v + t[i]) & 0xFF;
    if (b < first_typed_char) ended = true;
    password[i] = ended ? 0 : static_cast<char>(b);
  }
}

void scramble_player_password(int n, int key) {
  if (n < 0 || !player_array || static_cast<std::size_t>(n) >= player_array.size()) return;
  scramble_password_bytes(player_array[static_cast<std::size_t>(n)].password, key);
}

void unscramble_player_password(int n, int key) {
  if (n < 0 || !player_array || static_cast<std::size_t>(n) >= player_array.size()) return;
  unscramble_password_bytes(player_array[static_cast<std::size_t>(n)].password, key);
}

}  // namespace kvrgame
