#include "game/players/rules/player_table.h"

#include <cstring>

#include "game/players/rules/visibility.h"
#include "platform/base/wstring.h"

namespace kvrgame {

GameTable<player_struct> player_array;
int logged_on_player = -2;
std::uint8_t logged_on = 0;

std::string player_name(int player) {
  constexpr int visitor_player_byte = 255;
  if (player < 0 || !player_array) return "Unknown";
  if (player == visitor_player_byte) return "Visitor";
  if (player >= player_count()) return "Unknown";
  const player_struct& p = player_array[static_cast<std::size_t>(player)];
  return std::string(p.name, strnlen(p.name, sizeof p.name));
}

namespace {

bool is_blank(unsigned char c) {
  return c == ' ' || c == 0xA0 || (c >= 0x09 && c <= 0x0D);
}

// What no reader sees: the soft hyphen, the control bytes, and the five bytes the code page leaves
// unassigned.
bool is_invisible(unsigned char c) {
  return c == 0xAD || c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// In the programs' fonts a capital I and a small l are the same stroke; with letter case folded, every I
// and L is one letter.
unsigned char reads_alike(unsigned char upper) {
  return upper == 'L' ? 'I' : upper;
}

}  // namespace

std::string player_name_key(const std::string& name) {
  std::string key;
  bool blank_before = false;
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (is_blank(c)) {
      blank_before = !key.empty();
      continue;
    }
    if (is_invisible(c)) continue;
    if (blank_before) key += ' ';
    blank_before = false;
    key += static_cast<char>(reads_alike(wfc::cp1252_upper(c)));
  }
  return key;
}

bool same_player_name(const std::string& a, const std::string& b) {
  return player_name_key(a) == player_name_key(b);
}

int player_named(const std::string& name, int except) {
  const int n = player_count();
  for (int i = 0; i < n; ++i)
    if (i != except && same_player_name(player_name(i), name)) return i;
  return -1;
}

void reset_player_table() {
  player_array.release();
  logged_on_player = -2;
  logged_on = 0;
}

}  // namespace kvrgame
