#include "game/players/rules/player_table.h"

#include <cstring>

#include "game/players/rules/visibility.h"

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

// The name as a reader of a list of names tells it from another: without the blanks at either end, in
// capitals.
std::string name_key(const std::string& name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::string key = name.substr(first, name.find_last_not_of(' ') - first + 1);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

}  // namespace

bool same_player_name(const std::string& a, const std::string& b) {
  return name_key(a) == name_key(b);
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
