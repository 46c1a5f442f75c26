#include "game/pools/place_units.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/get_units_to_place_form.h"
#include "game/pools/new_units_from_pool_form.h"
#include "game/pools/place_from_pools.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/form.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/paint_area.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

namespace {

constexpr std::uint8_t player_hides_placed = 2;
// The main window's piece information box.
constexpr int unit_info_box_id = 124;

// Pieces of a class are made only by the class's keeper or the gamemaster: a group holding another player's
// class is refused whole, with a box.
bool group_refused() {
  for (const placement_entry& e : placement_list)
    if (!may_change(Thing::class_of(e.class_index)))
      return !may_change_or_refuse(Thing::class_of(e.class_index), "Place Pieces");
  return false;
}

// Pieces of a class that no one player owns are the game's: in a game without a gamemaster every other
// player agrees to the group once it is chosen, the classes named, and the game records it.
bool games_pieces_refused() {
  if (logged_on_gamemaster() || game_being_set_up()) return false;
  std::string classes;
  for (const placement_entry& e : placement_list) {
    const class_struct* k = class_at(e.class_index);
    if (!k || e.quantity <= 0 || keeper_of(Thing::class_of(e.class_index)) != kept_by_the_game) continue;
    const std::string name = "\"" + std::string(k->name, strnlen(k->name, 25)) + "\"";
    if (classes.find(name) == std::string::npos) classes += (classes.empty() ? "" : ", ") + name;
  }
  if (classes.empty()) return false;
  return !keep_game_change("Place Pieces", "Pieces of the class " + classes + " made", {});
}

// The group chosen in the placement dialog, or none. A player who may make pieces of no class is told so
// before the dialog opens, rather than after he has chosen a group he cannot make.
void run_placement_dialog() {
  placement_list.clear();
  if (!may_make_some_pieces()) {
    wfc::message_box("Place Pieces", no_pieces_refusal(), wfc::Icon::exclamation);
    return;
  }
  {
    get_units_to_place_form dialog;
    dialog.create(services().main_window());
  }
  if (group_refused() || games_pieces_refused()) placement_list.clear();
}

// Makes the pieces of the placement list at the location, recording those that go on the board.
void placement_loop(int location, int into_pool) {
  if (group_refused()) return;
  int n = 0;
  while (n < max_hex_pieces && hex_piece_list[n] != -1) ++n;
  std::vector<placement_count> summary;
  for (const placement_entry& e : placement_list)
    summary.push_back({e.quantity < 0 ? 0 : e.quantity, e.class_index});
  bool first = true;
  const std::vector<placement_entry> entries = placement_list;
  for (const placement_entry& e : entries) {
    const class_struct* k = class_at(e.class_index);
    if (!k) continue;
    const bool card = k->value_types[0] == card_value_type;
    for (int made = 0; made < e.quantity; ++made) {
      int piece = -1;
      if (auto_edit_new_pieces && !card) {
        dialog_param = -1;
        dialog_param2 = e.class_index;
        services().edit_unit_data_form();
        piece = dialog_param;
        if (!piece_at(piece)) continue;
      } else {
        piece = add_unit();
        if (piece < 0) break;
        unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
        u.class_index = e.class_index;
        u.hidden = static_cast<std::uint8_t>(hidden_when_placed(e.class_index));
        if (card) u.value_types[0] = card_value_type;
      }
      // The group's summary names the first piece really made; the recorder settles its count from the
      // placements that follow it. A piece placed on the board joins the records every replay holds as the
      // first record names it: `piece` follows it.
      if (first && into_pool == 0) {
        piece = replay_record_multi_placed(location, piece, summary);
        first = false;
      }
      unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
      u.location = location;
      if (into_pool) {
        u.flags |= unit_in_pool;
        if (pool_exists(location)) ++pool_array[static_cast<std::size_t>(location)].count;
        continue;
      }
      if (static_cast<std::size_t>(location) < hex_piece_count.size())
        ++hex_piece_count[static_cast<std::size_t>(location)];
      const int class_index = u.class_index;
      piece = replay_record_unit_placed(piece, class_index, 0, 0, location);
      if (n < max_hex_pieces - 1) {
        hex_piece_list[n] = piece;
        hex_piece_list[++n] = -1;
      }
    }
  }
  replay_settle();
  game_changed = 1;
}

}  // namespace

int hidden_when_placed(int class_index) {
  const class_struct* k = class_at(class_index);
  if (!k || !player_array || k->owner >= player_count()) return 0;
  return (player_array[k->owner].flags & player_hides_placed) ? 2 : 0;
}

bool add_units_at(int location, int into_pool) {
  bool result = false;
  bool done = false;
  if (auto_place_from_pool) {
    if (pool_array && pool_array[0].count != pool_end_count) {
      result = place_units_from_pools(location);
      done = true;
    } else {
      info_box(
          "No Force Pools Defined",
          "Your placement default is set to 'From Force Pools', but \n\r no pools have been defined yet.  "
          "If you place \n\rpieces, they will be created from scratch.");
    }
  } else if (into_pool == 0 && ask_place_from_pools) {
    new_units_from_pool_form question;
    question.create(services().main_window());
    if (place_from_pool_answer == 1) {
      result = place_units_from_pools(location);
      done = true;
    }
  }
  if (!done) {
    place_into_pool = static_cast<std::uint8_t>(into_pool);
    place_location = location;
    run_placement_dialog();
    if (!placement_list.empty()) {
      placement_loop(location, into_pool);
      result = true;
    }
  }
  placement_list.clear();
  return result;
}

bool create_units_at(int location, int into_pool, int reuse) {
  if (reuse == 0) {
    place_location = location;
    place_into_pool = static_cast<std::uint8_t>(into_pool);
    run_placement_dialog();
  }
  if (placement_list.empty()) return false;
  placement_loop(location, into_pool);
  return true;
}

bool begin_group_placement() {
  place_location = 63000;
  show_placement_prompt(1);
  dialog_param = place_class_index;
  run_placement_dialog();
  if (wfc::Form* main = services().main_window())
    if (auto* box = dynamic_cast<wfc::PaintArea*>(main->attached_control(unit_info_box_id)))
      box->fill(wfc::rgb(255, 255, 225));
  return true;
}

void show_placement_prompt(int kind) {
  wfc::Form* main = services().main_window();
  auto* box = main ? dynamic_cast<wfc::PaintArea*>(main->attached_control(unit_info_box_id)) : nullptr;
  if (box) {
    const wfc::Rect r = box->rect();
    gdi::Bitmap image;
    if (r.width > 0 && r.height > 0 && image.create(r.width, r.height, 32)) {
      gdi::Canvas canvas(&image);
      canvas.fill_rect(gdi::Rect{0, 0, r.width, r.height},
                       kind == 1 ? gdi::rgb(0, 0, 128) : gdi::rgb(128, 0, 0));
      canvas.set_font("10.MS Sans Serif.Bold");
      canvas.set_text_color(gdi::rgb(255, 255, 0));
      canvas.set_bk_mode(gdi::BkMode::transparent);
      gdi::Rect inside{2, 2, r.width - 2, r.height - 2};
      canvas.draw_text(kind == 1
                           ? "\n\rSelect a group of pieces to place, \n\ror CANCEL if done."
                           : "Select another location to place the same group of pieces,\n\ror click OK "
                             "to pick a new group or when Done.",
                       inside, gdi::dt_center | gdi::dt_wordbreak);
      gdi::copy_to_paint_area(image, gdi::Rect{0, 0, r.width, r.height}, *box, 0, 0);
    }
  }
  if (kind == 2) wfc::pause(1000);
}

}  // namespace kvrgame
