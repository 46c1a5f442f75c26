#include "game/data/files/auto_save.h"

#include "game/data/files/game_file.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/program_services.h"
#include "game/players/rules/player_table.h"
#include "platform/wfc/form.h"

namespace kvrgame {

namespace {

bool running = false;

// A save waits while a modal dialog is open: the user may be in the middle of changing the game.
bool modal_dialog_open() {
  for (wfc::Form* f : wfc::open_forms())
    if (f->kind() == wfc::FormKind::modal) return true;
  return false;
}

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

bool autosave_running() {
  return running;
}

autosave_outcome autosave_game() {
  if (!game_is_loaded()) return autosave_outcome::no_game;
  if (game_file_path.name().empty()) return autosave_outcome::no_file_name;
  if (running || modal_dialog_open()) return autosave_outcome::busy;
  if (!services().save_refusal().empty()) return autosave_outcome::visitor;

  running = true;
  wfc::WFilePath kept = game_file_path;
  std::uint8_t changed = game_changed;
  game_file_path.set_name(kept.name() + "-AUTOSAVE");
  bool ok = write_game_file();
  game_file_path = kept;
  game_changed = changed;
  running = false;
  return ok ? autosave_outcome::written : autosave_outcome::failed;
}

}  // namespace kvrgame
