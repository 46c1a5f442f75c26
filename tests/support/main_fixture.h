#pragma once
// A small game in the model's globals and the test's program folder, for the main window's tests.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "game/data/files/new_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/player_table.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"

namespace kvrgame::test {

// The program folder where the window reads and writes its lists, sounds and help. Each test has a fresh
// empty one of its own (the test main points KVR_HOME at a temporary folder for every test).
class ProgramFolder {
 public:
  std::string folder() const { return wfc::program_folder(); }
  std::string file(const std::string& name) const { return folder() + name; }
  void touch(const std::string& name) const {
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    std::ofstream(file(name), std::ios::binary);
  }
};

// An empty game with the named players, a board of `hexes` locations and no pieces.
inline void make_small_game(std::initializer_list<const char*> players, int hexes = 12) {
  new_empty_game();
  player_array.allocate(players.size() + 1);
  std::size_t i = 0;
  for (const char* name : players)
    std::memcpy(player_array[i++].name, name, strnlen(name, sizeof player_array[0].name));
  map_cols = hexes;
  map_rows = 1;
  hex_count = hexes;
  hex_array.assign(static_cast<std::size_t>(hexes), hex_struct{});
  hex_piece_count.assign(static_cast<std::size_t>(hexes), 0);
}

inline void clear_small_game() {
  free_game_data();
  free_map_data();
  logged_on_player = -2;
}

// Appends a class and returns its index.
inline int add_test_class(const char* name, bool card = false) {
  int k = add_class();
  class_struct& c = class_array[static_cast<std::size_t>(k)];
  c.symbol = 0;
  std::memset(c.name, 0, sizeof c.name);
  std::memcpy(c.name, name, strnlen(name, sizeof c.name - 1));
  std::memset(c.value_types, 0, sizeof c.value_types);
  if (card) c.value_types[0] = card_value_type;
  return k;
}

// Appends a piece of class `k` at `location` and returns its index.
inline int add_test_piece(int k, int location, bool card = false, bool in_pool = false) {
  int n = add_unit();
  unit_info_struct& u = unit_info[static_cast<std::size_t>(n)];
  u.class_index = k;
  u.location = location;
  u.value_types[0] = card ? card_value_type : 0;
  u.flags = in_pool ? unit_in_pool : 0;
  return n;
}

// Answers the log-on that opening a game with players asks: `player` chosen in the list, `typed` as the
// password.
inline void log_in_as(wfc::testing::Script& s, int player, const std::string& typed) {
  s.on_open("ID_log_on_form", [player](wfc::testing::Form& d) {
    d.select("playerbox", player);
    d.click("log_in");
  });
  s.on_open("ID_password_form", [typed](wfc::testing::Form& d) {
    d.type("textbox", typed);
    d.click("ok_button");
  });
}

}  // namespace kvrgame::test
