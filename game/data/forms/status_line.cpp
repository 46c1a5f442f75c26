#include "game/data/forms/status_line.h"

#include <cstring>
#include <string>

#include "game/data/files/auto_save.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/card_decks.h"
#include "game/replay/record/turns.h"
#include "platform/base/system_path.h"

namespace kvrgame {

namespace {

// The three panes of normal play: the mode and player, the game, the turn. The first is as wide as the
// visitor's text needs in the status bar's font.
constexpr int normal_pane_0_width = 185;
constexpr int normal_pane_1_width = 450 - 175;

// A fixed-size name field: up to the first 0 byte, or the whole field when it has none.
std::string field_text(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

bool player_exists(int index) {
  if (index < 0 || !player_array) return false;
  for (std::size_t i = 0; i < player_array.size(); ++i) {
    if (player_array[i].name[0] == 0) return false;  // the end record
    if (static_cast<int>(i) == index) return true;
  }
  return false;
}

wfc::WString listed_player_name(int index) {
  if (!player_exists(index)) return "Unknown";
  const player_struct& p = player_array[static_cast<std::size_t>(index)];
  return field_text(p.name, sizeof p.name);
}

}  // namespace

wfc::WString status_player_text() {
  if (logged_on_player == -1) return "(Visitor/No Player)";
  return wfc::WString("(") + listed_player_name(logged_on_player) + ")";
}

wfc::WString status_card_name(int card) {
  const unit_info_struct* u = piece_at(card);
  const class_struct* c = u ? class_at(u->class_index) : nullptr;
  if (!c || c->symbol == class_end_symbol) return {};
  // A card face down to the viewer goes by its deck's back, or by nothing when the deck has none.
  if (unit_visibility(card) < 2) {
    int deck = c->value_types[1];
    c = deck < max_decks ? class_at(card_back_class[deck]) : nullptr;
    if (!c || c->symbol == class_end_symbol) return {};
  }
  return field_text(c->name, sizeof c->name);
}

status_line_panes status_line_for_mode(int mode, int card) {
  status_line_panes out;
  wfc::WString text;
  switch (mode) {
    case status::no_game:
      text = "No game loaded.  Click on the folder button or 'File' from the main menu.";
      break;
    case status::normal:
      text = wfc::WString("Normal Mode  ") + status_player_text();
      break;
    case status::log_in:
      text = "Log-In as an existing player, a new player, or a 'visitor'.";
      break;
    case status::zoom_in:
      text = "Zoom IN: Click on map location to center new view.";
      break;
    case status::moving:
      text = wfc::WString("Moving Pieces: ") + status_player_text() +
             "  Click on the next hex/location in path, or the OK button when done.";
      break;
    case status::combat:
      text = "Select Pieces For Combat - click on hex/location, or OK button when done.";
      break;
    case status::pool_placing:
      text = wfc::WString("Placing Pieces From Pool: ") + status_player_text() +
             "  click on hex/location to place Pieces";
      break;
    case status::placing:
      text = wfc::WString("Placing Pieces: ") + status_player_text() +
             "  click on hex/location to place current 'stack', or OK button if done.";
      break;
    case status::los_spotter:
      text = wfc::WString("LOS check: ") + status_player_text() +
             "  click on spotting location, or OK button if done.";
      break;
    case status::los_target:
      text = wfc::WString("LOS check: ") + status_player_text() +
             "  click on target location, or OK button if done.";
      break;
    case status::new_game:
      text = "Setting up a new game.  Select the map to use, then create players, classes, and pieces.";
      break;
    case status::deck_card:
      text = wfc::WString("Placing Card From Deck -> Click anywhere on the board to place the ") +
             status_card_name(card);
      break;
    case status::hand_card:
      text = wfc::WString("Placing Card From Hand -> Click anywhere on the board to place the ") +
             status_card_name(card);
      break;
    case status::card_menu:
      text = wfc::WString("Select the action for the top card (") + status_card_name(card) + ")";
      break;
    default:
      break;
  }
  if (mode == status::normal) {
    out.widths = {normal_pane_0_width, normal_pane_1_width, -1};
    // A game read from its auto-save copy says so, with the copy's time, until it is saved.
    std::string game = "Game:  " + wfc::shown_path(game_file_path.name());
    if (opened_from_autosave_copy()) game += "  (auto-save of " + autosave_copy_time_text() + ")";
    out.texts = {text, wfc::WString(game),
                 wfc::WString("Turn:  ") + std::to_string(game_turn) + "  " + turn_name(game_turn)};
  } else {
    out.widths = {-1};
    out.texts = {text};
  }
  return out;
}

}  // namespace kvrgame
