#pragma once
// The players of the game; a record whose name is empty ends the table.

#include <cstdint>
#include <string>

#include "game/data/model/game_table.h"

namespace kvrgame {

// The options of a player's flags byte.
constexpr std::uint8_t player_uses_hidden = 1, player_hides_when_placed = 2, player_pool_always_hidden = 4,
                       player_is_gamemaster = 8;

struct player_struct {
  char name[25];      // no terminator when 25 long
  char password[20];  // kept in capitals
  std::uint8_t saved_zoom;
  std::int32_t saved_view_hex;
  std::int32_t default_hidden_symbol;  // 30000 and above are markers
  std::uint8_t reveal_range;
  char picture[50];
  // 1 uses hidden pieces, 2 pieces hidden when placed, 4 pool pieces always hidden, 8 gamemaster.
  std::uint8_t flags;
  std::uint8_t replay_pause;
};

extern GameTable<player_struct> player_array;

// The logged-in player's index; -1 the visitor, -2 nobody.
extern int logged_on_player;
// 1 while a player or the visitor is logged on.
extern std::uint8_t logged_on;

// "Visitor" for 255 (the visitor's player byte), "Unknown" for anything that names no player, else the
// player's name.
std::string player_name(int player);

// A name as a reader tells it from another: in capitals, without what he cannot see (a soft hyphen, a
// control byte), every run of blanks (tabs and no-break spaces among them) one space, none at either end,
// and I and L one letter, as a capital I and a small l look the same.
// Empty for a name that shows as none.
std::string player_name_key(const std::string& name);
// Whether two names are one player's name as the people who pick a player from a list of names see them.
// No two players of a game share a name.
bool same_player_name(const std::string& a, const std::string& b);
// The first player other than `except` whose name is `name` as same_player_name compares; -1 when none.
int player_named(const std::string& name, int except = -1);

// No players and nobody logged on, as the program starts.
void reset_player_table();

}  // namespace kvrgame
