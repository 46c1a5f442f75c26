#include "game/data/files/auto_save.h"

#include <utility>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/players/rules/player_table.h"

namespace kvrgame {

namespace {

game_writer writer;
std::function<bool()> blocker;
bool running = false;

}  // namespace

int autosave_period_ms(int minutes) {
  return minutes > 0 ? minutes * 60000 : 0;
}

std::string autosave_path_for(const std::string& game_path) {
  wfc::WFilePath p(game_path);
  p.set_name(p.name() + "-AUTOSAVE");
  p.set_extension(".OPS");
  return p.path();
}

bool game_is_loaded() {
  return player_array && unit_info && !hex_array.empty();
}

void set_autosave_writer(game_writer w) {
  writer = std::move(w);
}
void set_autosave_blocker(std::function<bool()> b) {
  blocker = std::move(b);
}
bool autosave_running() {
  return running;
}

autosave_outcome autosave_game() {
  if (!game_is_loaded()) return autosave_outcome::no_game;
  if (game_file_path.name().empty()) return autosave_outcome::no_file_name;
  if (running || (blocker && blocker()) || !writer) return autosave_outcome::busy;

  running = true;
  wfc::WFilePath kept = game_file_path;
  std::uint8_t changed = game_changed;
  game_file_path.set_name(kept.name() + "-AUTOSAVE");
  bool ok = writer();
  game_file_path = kept;
  game_changed = changed;
  running = false;
  return ok ? autosave_outcome::written : autosave_outcome::failed;
}

}  // namespace kvrgame
