#pragma once
// A small game in the model's globals and a scratch program folder, for the main window's tests.

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "game/data/files/new_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/player_table.h"
#include "platform/shell/program_folder.h"

namespace kvrgame::test {

// A fresh folder for one test, set as the program folder while it lives.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) {
    path_ = std::filesystem::temp_directory_path() / ("kvr-main-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    wfc::set_program_folder(folder());
  }
  ~ScratchFolder() {
    wfc::set_program_folder("");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string folder() const { return path_.string() + "/"; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  void touch(const std::string& name) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::FILE* f = std::fopen(file(name).c_str(), "wb");
    if (f) std::fclose(f);
  }

 private:
  std::filesystem::path path_;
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

}  // namespace kvrgame::test
