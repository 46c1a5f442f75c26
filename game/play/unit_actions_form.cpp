#include "game/play/unit_actions_form.h"

#include <string>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/play/board_moves.h"
#include "game/play/set_piece_order_form.h"
#include "game/play/set_unit_facing_form.h"
#include "game/players/rules/visibility.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"

namespace kvrgame {

namespace {
enum : int {
  id_ok = 1,
  id_piece_list = 101,
  id_move_button = 105,
  id_attack_button,
  id_defend_button,
  id_sort_button,
};
}  // namespace

const wfc::DialogTemplate ID_unitactions{
    "ID_unitactions",
    "Select Pieces For Action",
    {0, 0, 260, 212},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_piece_list, "piece_list", wfc::list_box, {8, 8, 244, 140}, "", wfc::extended_select},
     {id_move_button, "move_button", wfc::push_button, {8, 156, 58, 20}, "Move", {}},
     {id_attack_button, "attack_button", wfc::push_button, {70, 156, 58, 20}, "Attack", {}},
     {id_defend_button, "defend_button", wfc::push_button, {132, 156, 58, 20}, "Defend", {}},
     {id_ok, "ok", wfc::push_button, {194, 156, 58, 20}, "OK", wfc::default_button},
     {id_sort_button, "sort_button", wfc::push_button, {8, 182, 58, 20}, "Sort", {}}}};

unitactions::unitactions()
    : wfc::Form(ID_unitactions, wfc::FormKind::modal),
      piece_list(*this, id_piece_list),
      move_button(*this, id_move_button),
      attack_button(*this, id_attack_button),
      defend_button(*this, id_defend_button),
      ok(*this, id_ok),
      sort_button(*this, id_sort_button) {
  bind(wfc::ev::create, [this](wfc::Event& e) { return on_create(e); });
  move_button.bind(wfc::ev::click, [this](wfc::Event& e) { return on_move(e); });
  attack_button.bind(wfc::ev::click, [this](wfc::Event&) { return on_combat('A'); });
  defend_button.bind(wfc::ev::click, [this](wfc::Event&) { return on_combat('D'); });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_ok);
    return true;
  });
  // A piece's row stands for its Facing cell until the form shows its columns.
  piece_list.bind(wfc::ev::double_click, [this](wfc::Event& e) { return on_facing(e); });
  sort_button.bind(wfc::ev::click, [this](wfc::Event& e) { return on_sort(e); });
}

bool unitactions::on_create(wfc::Event&) {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  fill_piece_list();
  // A move under way takes no new action here; a combat selection takes only more attackers and defenders.
  if (click_mode == 2) {
    move_button.hide();
    attack_button.hide();
    defend_button.hide();
  } else if (click_mode == 3) {
    move_button.hide();
  }
  return false;
}

void unitactions::marked_pieces(int* out, int limit) const {
  int n = 0;
  for (int row : piece_list.selected_indices()) {
    if (n >= limit) break;
    out[n++] = static_cast<int>(piece_list.item_data(row));
  }
  out[n] = -1;
}

void unitactions::fill_piece_list() {
  piece_list.clear();
  int rows = 0;
  if (selected_hex >= 0 && selected_hex < hex_count)
    for (int p = 0; p < unit_count && rows < max_hex_pieces; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location != selected_hex || (u.flags & unit_in_pool) != 0 || unit_visibility(p) == 0) continue;
      // A piece the player sees only as its hidden symbol is listed without its name.
      const std::string text = unit_visibility(p) >= 2 ? std::string(u.name) : std::string("Hidden Piece");
      const int row = piece_list.add(wfc::WString(text));
      piece_list.set_item_data(row, p);
      piece_list.set_selected(row, true);
      ++rows;
    }
}

bool unitactions::on_facing(wfc::Event& e) {
  const int row = static_cast<int>(e.param1);
  if (row < 0 || row >= piece_list.count()) return true;
  const int piece = static_cast<int>(piece_list.item_data(row));
  run_set_unit_facing_form(piece, this);
  return true;
}

bool unitactions::on_sort(wfc::Event&) {
  run_set_piece_order_form(parent());
  fill_piece_list();
  return true;
}

bool unitactions::on_move(wfc::Event&) {
  marked_pieces(moving_piece_list, max_move_button_pieces);
  close(id_move_button);
  if (moving_piece_list[0] != -1) {
    click_mode = 2;
    move_path[0] = end_location;
    redraw_hex(selected_hex);
  }
  return true;
}

bool unitactions::on_combat(char side) {
  static int picked[max_moving_pieces];
  marked_pieces(picked, max_moving_pieces - 1);
  close(side == 'A' ? id_attack_button : id_defend_button);
  combat_step_at(selected_hex, side, picked);
  return true;
}

void run_unitactions(wfc::Form* parent) {
  unitactions form;
  form.create(parent);
}

}  // namespace kvrgame
