#include "game/data/model/game_model.h"

#include <algorithm>
#include <cstring>

#include "game/data/model/game_settings.h"
#include "game/data/model/record_moves.h"
#include "game/data/model/symbol_tables.h"

namespace kvrgame {

TableAllocationHook table_allocation_hook = nullptr;

GameTable<class_struct> class_array;
GameTable<unit_info_struct> unit_info;
int unit_count = 0;
GameTable<stack_struct> stack_array;
GameTable<facing_struct> facing_array;
GameTable<los_vals_struct> los_vals_array;
status_dot_struct status_dot_defs[status_dot_count] = {};
char class_value_names[value_count][value_name_size] = {};
char piece_value_names[value_count][value_name_size] = {};
unit_info_struct unit_swap_slots[2] = {};
std::uint8_t game_changed = 0;

const unit_info_struct* piece_at(int p) {
  return unit_info.record_at(p, static_cast<std::size_t>(std::max(unit_count, 0)));
}

void move_unit_record(int from, int to) {
  // Both ends must name a piece: a bad `from` would copy a record from outside the table.
  const int pieces = std::min(unit_count, static_cast<int>(unit_info.size()));
  if (to < 0 || to >= pieces || from < 0 || from >= pieces || to == from) return;
  unit_info_struct& moved = unit_swap_slots[0];
  moved = unit_info[static_cast<std::size_t>(from)];
  moved.name[25] = 0;
  // The records between close up by one place in a single move: re-stacking a location moves each of its
  // pieces past the rest of a table that may hold 32,000.
  const int low = std::min(from, to), high = std::max(from, to);
  unit_info_struct* block = &unit_info[static_cast<std::size_t>(low)];
  const std::size_t bytes = static_cast<std::size_t>(high - low) * sizeof(unit_info_struct);
  if (to > from)
    std::memmove(block, block + 1, bytes);
  else
    std::memmove(block + 1, block, bytes);
  unit_info[static_cast<std::size_t>(to)] = moved;
  // Every list that names pieces by their place follows them, so that a selection made before the move
  // still names the pieces the player chose.
  records_moved(record_table::pieces, [from, to](int i) { return place_after_move(i, from, to); });
  game_changed = 1;
}

const class_struct* class_at(int c) {
  return class_array.record_at(c);
}

std::size_t class_end_index() {
  return class_array.end_index([](const class_struct& c) { return c.symbol == class_end_symbol; });
}

void reset_game_model() {
  class_array.release();
  unit_info.release();
  unit_count = 0;
  stack_array.release();
  facing_array.release();
  los_vals_array.release();
  for (auto& dot : status_dot_defs) dot = status_dot_struct{};
  std::memset(class_value_names, 0, sizeof class_value_names);
  std::memset(piece_value_names, 0, sizeof piece_value_names);
  for (auto& slot : unit_swap_slots) slot = unit_info_struct{};
  game_changed = 0;
}

bool reset_los_values() {
  reset_los_settings();

  // Without memory the table is emptied rather than left at another set's length: the line-of-sight code
  // indexes it by terrain symbol.
  std::size_t terrains = terrain_sym_count > 0 ? static_cast<std::size_t>(terrain_sym_count) : 0;
  if (!los_vals_array.allocate(terrains)) {
    los_vals_array.release();
    return false;
  }
  for (std::size_t i = 0; i < terrains; ++i) {
    los_vals_struct& v = los_vals_array[i];
    v.spot_percent = 30;
    v.target_percent = 60;
  }
  return true;
}

}  // namespace kvrgame
