/*
 * Appends two kinds of replay record that the game model's operations produce: the removal of a
 * piece and a change of stacking order. Each writer reserves its record with replay_append under
 * its kind code, then fills fixed offsets of replay_array with bytes, two-byte pairs and names. A
 * negative offset from the append means nothing is written.
 */
#include "game/replay/replay_actions.h"

#include "game/data/game_model.h"
#include "game/replay/replay_stream.h"

namespace kvrgame {

void replay_record_unit_removed(int piece, std::int32_t former_location, int choice, int pool) {
  const auto& units = unit_info;
  const auto& classes = class_array;
  // An out-of-range piece records nothing at all.
  if (piece < 0 || static_cast<std::size_t>(piece) >= units.size()) return;
  const unit_info_struct& u = units[static_cast<std::size_t>(piece)];
  // A piece whose class index names no class still records its removal, with no class name or symbol.
  static const char no_name[1] = {0};
  const char* class_name = no_name;
  std::int32_t symbol = 0;
  if (u.class_index >= 0 && static_cast<std::size_t>(u.class_index) < classes.size()) {
    const class_struct& c = classes[static_cast<std::size_t>(u.class_index)];
    class_name = c.name;
    symbol = c.symbol;
  }
  // The 12 fixed bytes are the hidden byte, four pairs (piece, class, symbol, former location),
  // the choice byte and the pool pair; the two names follow at offset 12.
  int size = 12 + replay_name_size(u.name) + replay_name_size(class_name);
  std::int32_t at = replay_append(size, replay_kind_unit_removed);
  if (at < 0) return;
  auto byte_at = [&](int offset) -> std::uint8_t& {
    return replay_array[static_cast<std::size_t>(at + offset)];
  };
  byte_at(0) = u.hidden;
  replay_put_pair(at + 1, piece);
  replay_put_pair(at + 3, u.class_index);
  replay_put_pair(at + 5, symbol);
  replay_put_pair(at + 7, former_location);
  byte_at(9) = static_cast<std::uint8_t>(choice);
  replay_put_pair(at + 10, pool);
  int names = at + 12;
  // replay_put_name returns the bytes it wrote, which places the class name directly after the
  // piece's name.
  names += replay_put_name(names, u.name);
  replay_put_name(names, class_name);
}

void replay_record_stack_order(int from, int to) {
  // Four bytes: the `from` pair at offset 0 and the `to` pair at offset 2.
  std::int32_t at = replay_append(4, replay_kind_stack_order);
  if (at < 0) return;
  replay_put_pair(at, from);
  replay_put_pair(at + 2, to);
}

}  // namespace kvrgame
