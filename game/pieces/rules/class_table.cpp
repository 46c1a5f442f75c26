#include "game/pieces/rules/class_table.h"

#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/what_a_change_touches.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {
namespace {

bool is_ordinary_class(const class_struct& c) {
  return c.symbol != class_free_symbol && c.symbol != class_end_symbol && c.value_types[0] != card_value_type;
}

void make_class_end(std::size_t i) {
  class_struct& c = class_array[i];
  std::memset(&c, 0, sizeof c);
  c.symbol = class_end_symbol;
}

// Deletes every record for which `doomed` holds, up to the end record: the later records, the end record
// included, move down, and the places they leave hold copies of the end record.
template <class Record, class IsEnd, class Doomed>
void delete_definitions(GameTable<Record>& table, IsEnd is_end, Doomed doomed) {
  if (!table) return;
  std::size_t n = table.size();
  std::size_t end = 0;
  while (end < n && !is_end(table[end])) ++end;
  if (end == n) return;  // a table without its end record is left alone
  std::size_t kept = 0;
  for (std::size_t i = 0; i < end; ++i)
    if (!doomed(table[i])) {
      if (kept != i) table[kept] = table[i];
      ++kept;
    }
  for (std::size_t i = kept; i <= end; ++i) table[i] = table[end];
}

}  // namespace

void init_class_slot(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= class_array.size()) return;
  class_struct& c = class_array[static_cast<std::size_t>(n)];
  std::memset(c.values, 0, sizeof c.values);
  std::memset(c.value_types, 0, sizeof c.value_types);
  c.name[0] = 0;
  c.owner = 0;
  c.hidden_symbol = player_default_symbol;
  c.facing_style = 0;
  c.symbol = class_free_symbol;
  if (n == 0) return;

  // A new class starts as a copy of the last ordinary class, so that a run of similar classes is quick to
  // make.
  const int m = new_class_model();
  if (m >= 0) {
    const class_struct& model = class_array[static_cast<std::size_t>(m)];
    std::memcpy(c.values, model.values, sizeof c.values);
    std::memcpy(c.value_types, model.value_types, sizeof c.value_types);
    std::memcpy(c.name, model.name, 25);
    c.name[25] = 0;
    c.symbol = model.symbol;
    c.owner = model.owner;
    c.facing_style = model.facing_style;
  }
}

int new_class_model() {
  if (!class_array) return -1;
  for (std::size_t i = class_end_index(); i > 0; --i)
    if (is_ordinary_class(class_array[i - 1])) return static_cast<int>(i - 1);
  return -1;
}

int add_class() {
  if (!class_array) {
    if (!class_array.allocate(2)) {
      error_box("FATAL Memory allocation error", "Can not allocate array for new class.");
      return -1;
    }
    init_class_slot(0);
    make_class_end(1);
    return 0;
  }

  // A new class goes to the table's end, never into the slot of a deleted class: the replay's records, its
  // header and the pieces still name that slot, and a new class there would be taken for the deleted one by
  // whatever reads them (a record of a hidden piece of the deleted class judged by the new class's owner and
  // hidden symbol, which need not hide it). Only a table that has no room left at its end takes its first
  // free slot, as the piece table does.
  const std::size_t i = std::min(class_end_index(), class_array.size());
  // i is the end record's index (or the table's size when its end record is missing: it then gets one).
  if (i >= static_cast<std::size_t>(max_classes)) {
    const auto& classes = class_array;
    for (std::size_t f = 0; f < std::min(i, classes.size()); ++f)
      if (classes[f].symbol == class_free_symbol) return static_cast<int>(f);
    info_box("Limit Error", "The maximum 30000 classes have already been defined.");
    return -1;
  }
  if (!class_array.resize(i + 1, i + 2)) {
    error_box("Memory allocation error", "Can not allocate temp array for new class.");
    return -1;
  }
  make_class_end(i + 1);
  init_class_slot(static_cast<int>(i));
  // The next search for the end record starts here.
  class_array.search_ended_at(i);
  game_changed = 1;
  return static_cast<int>(i);
}

int add_class_keeping(ClassSlotBefore& before) {
  before = {};
  before.changed = game_changed;
  const std::size_t end = class_array ? class_end_index() : 0;
  before.table.keep(class_array, end);
  before.slot = add_class();
  // A reused free slot comes back untouched: what it holds is what it held.
  if (before.slot >= 0 && static_cast<std::size_t>(before.slot) != end)
    before.table.keep_record(class_array, static_cast<std::size_t>(before.slot));
  return before.slot;
}

void take_back_class_slot(const ClassSlotBefore& before) {
  if (before.slot < 0 || !class_array || static_cast<std::size_t>(before.slot) >= class_array.size()) return;
  before.table.put_back(class_array);
  game_changed = before.changed;
}

int grow_class_array_to(int n) {
  if (n < 0 || n >= max_classes) return 0;
  std::size_t e = class_array ? class_end_index() : 0;
  auto wanted = static_cast<std::size_t>(n);
  if (class_array && e > wanted) return 1;
  if (!class_array.resize(e + 1, wanted + 2)) return 0;
  for (std::size_t i = e; i <= wanted; ++i) {
    class_array[i].symbol = class_free_symbol;
    class_array[i].name[0] = 0;
  }
  make_class_end(wanted + 1);
  return 2;
}

bool class_has_pieces(int k) {
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.class_index == k && u.location != unit_free_location) return true;
  }
  return false;
}

int delete_class(int k) {
  if (k < 0 || static_cast<std::size_t>(k) >= class_array.size()) return 0;
  if (class_array[static_cast<std::size_t>(k)].symbol == class_end_symbol) return 0;

  const auto& units = unit_info;
  std::size_t pieces = 0;
  while (pieces < units.size() && units[pieces].location != unit_end_location) ++pieces;
  // The box counts only the pieces the player may see: whether hidden ones are there at all is not his to
  // learn.
  int affected = 0;
  const PieceSight sight;
  for (std::size_t i = 0; i < pieces; ++i)
    if (units[i].class_index == k && sight.where_it_lies(static_cast<int>(i)) > 0) ++affected;

  const class_struct& doomed = class_array[static_cast<std::size_t>(k)];
  std::string text = "Please confirm that the class:  ";
  text.append(doomed.name, strnlen(doomed.name, 25));
  text += "  should be deleted.";
  text +=
      "\n\r\n\rIf this class is deleted, all pieces of this class will be immediately \n\rremoved from the "
      "game.  (";
  text += std::to_string(affected);
  text += affected == 1 ? " piece affected)" : " pieces affected)";
  text += "\n\r\n\rAs long as no further classes are defined, and the game is NOT SAVED, ";
  text += "\n\rthe UNDO command may be used to restore the class.  However, pieces removed ";
  text += "\n\rby this operation are gone for good - UNDO will not return them to the game. ";
  text += "\n\rUNDO will also not restore any flip or stack definitions deleted because they  ";
  text += "\n\rwere linked to this class.";
  text += "\n\r\n\rClick OK to remove the class, or Cancel to abort the operation ";
  if (wfc::message_box("Confirm Class Deletion", text, wfc::Icon::exclamation, wfc::Buttons::ok_cancel) !=
      wfc::id_ok)
    return 0;

  // Every piece, card and definition that goes with the class is told to its keeper, before it goes.
  record_removed_in_passing(what_a_change_touches({PlannedChange::delete_class, k}),
                            "the class " + std::string(doomed.name, strnlen(doomed.name, 25)));

  const auto& pools = pool_array;
  for (std::size_t i = 0; i < pieces; ++i) {
    if (units[i].class_index != k) continue;
    unit_info_struct& u = unit_info[i];
    if (u.flags & unit_in_pool) {
      // A pool's count never goes below 0, and the markers of end and free records stay as they are.
      if (u.location >= 0 && static_cast<std::size_t>(u.location) < pools.size()) {
        std::int32_t count = pools[static_cast<std::size_t>(u.location)].count;
        if (count > 0 && count < pool_end_count)
          pool_array[static_cast<std::size_t>(u.location)].count = count - 1;
      }
    } else if (u.location >= 0 && u.location < hex_count &&
               static_cast<std::size_t>(u.location) < hex_piece_count.size()) {
      auto& here = hex_piece_count[static_cast<std::size_t>(u.location)];
      if (here > 0) --here;
    }
    u.location = unit_free_location;
  }

  delete_definitions(
      stack_array, [](const stack_struct& s) { return s.symbol == stack_end_symbol; },
      [k](const stack_struct& s) { return s.required_class == k; });
  delete_definitions(
      flip_def_array, [](const flip_def_struct& f) { return f.parent_class == flip_end_class; },
      [k](const flip_def_struct& f) { return f.parent_class == k || f.flip_class == k; });

  std::int32_t former_symbol = class_array[static_cast<std::size_t>(k)].symbol;
  class_array[static_cast<std::size_t>(k)].symbol = class_free_symbol;

  replay_record_class_deleted(k, former_symbol);

  services().redraw_board();
  game_changed = 1;
  return 1;
}

void delete_definitions_of_missing_classes() {
  const auto end = static_cast<std::int32_t>(class_end_index());
  // 30000 in a stack's class is the owner's default stack, not a class.
  auto missing = [end](std::int32_t k) { return k >= end && k < class_end_symbol; };
  delete_definitions(
      stack_array, [](const stack_struct& s) { return s.symbol == stack_end_symbol; },
      [&](const stack_struct& s) { return missing(s.required_class); });
  delete_definitions(
      flip_def_array, [](const flip_def_struct& f) { return f.parent_class == flip_end_class; },
      [&](const flip_def_struct& f) { return missing(f.parent_class) || missing(f.flip_class); });
}

void edit_class_data(int n) {
  dialog_param = n;
  services().new_class_form();
  game_changed = 1;
}

void put_class_on_top() {
  services().get_unit_class();
  if (dialog_param == -1) return;
  const int chosen = dialog_param;
  // The on-top flag is its piece's keeper's: another player's class is put on top by its keeper.
  if (!may_change_or_refuse(Thing::class_of(chosen), "Put Class on Top in Hexes")) return;

  // One pass over the pieces in table order, keeping per location what the rule needs. Only pieces the
  // player sees fully and keeps take part: the drawing order must not tell which hidden piece is of the
  // class, and another player's pieces keep their flags.
  const auto& units = unit_info;
  std::vector<bool> holds_chosen(static_cast<std::size_t>(hex_count > 0 ? hex_count : 0));
  std::vector<int> last_lost(holds_chosen.size(), -1);
  const PieceSight sight;
  for (std::size_t i = 0; i < units.size() && units[i].location != unit_end_location; ++i) {
    const unit_info_struct& u = units[i];
    if (u.flags & unit_in_pool) continue;
    if (u.location < 0 || static_cast<std::size_t>(u.location) >= holds_chosen.size()) continue;
    if (sight.unit(static_cast<int>(i)) != 3 || !may_change(Thing::piece_of(static_cast<int>(i)))) continue;
    auto h = static_cast<std::size_t>(u.location);
    if (h >= hex_piece_count.size() || hex_piece_count[h] == 0) continue;
    if (u.class_index == chosen) {
      unit_info[i].flags |= unit_on_top;
      holds_chosen[h] = true;
    } else if (u.flags & unit_on_top) {
      unit_info[i].flags &= static_cast<std::uint8_t>(~unit_on_top);
      last_lost[h] = static_cast<int>(i);
    }
  }
  for (std::size_t h = 0; h < holds_chosen.size(); ++h)
    if (!holds_chosen[h] && last_lost[h] >= 0)
      unit_info[static_cast<std::size_t>(last_lost[h])].flags |= unit_on_top;

  services().redraw_board();
  game_changed = 1;
}

}  // namespace kvrgame
