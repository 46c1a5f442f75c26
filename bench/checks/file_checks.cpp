/*
 * Turns the game's global tables after a load into comparable text rows, compares two boards field
 * by field, and checks that a board encodes back to a file's exact bytes. hex_of and name_of
 * render raw fields for the rows. list_difference compares record vectors through their
 * operator==. The rows read unit_info, class_array, player_array and replay_array, so they show
 * whatever the last load left there.
 */
#include "bench/checks/file_checks.h"

#include <cstdio>
#include <cstring>

#include "bench/checks/differences.h"
#include "game/data/files/board_file.h"
#include "game/data/model/game_model.h"
#include "game/players/rules/player_table.h"
#include "game/replay/record/replay_stream.h"

namespace kvr_bench {

using namespace kvrgame;

namespace {

// Gives lowercase hex, two digits per byte in memory order: bytes 0x1A, 0x05 give "1a05", and n =
// 0 gives "".
std::string hex_of(const void* p, std::size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string t;
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) {
    t += digits[b[i] >> 4];
    t += digits[b[i] & 15];
  }
  return t;
}

// strnlen keeps the read within the field's n bytes even when the name fills the field with no
// terminator.
std::string name_of(const char* name, std::size_t n) {
  return "\"" + std::string(name, strnlen(name, n)) + "\"";
}

// Record needs operator==. The message names the record by its position from 1 but does not show
// its contents.
template <class Record>
std::string list_difference(const std::vector<Record>& a, const std::vector<Record>& b,
                            const std::string& what) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (!(a[i] == b[i])) return what + ": record " + std::to_string(i + 1) + " differs from the plain run's";
  if (a.size() != b.size())
    return what + ": " + std::to_string(a.size()) + " records where the plain run gives " +
           std::to_string(b.size());
  return {};
}

}  // namespace

std::vector<std::string> game_table_rows() {
  std::vector<std::string> rows;
  for (int i = 0; i < unit_count; ++i) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    // The hex of values and the hex of value_types are joined with no separator between them.
    rows.push_back("piece " + std::to_string(i) + ": " + name_of(u.name, sizeof u.name) + ", class " +
                   std::to_string(u.class_index) + ", at " + std::to_string(u.location) + ", values " +
                   hex_of(u.values, sizeof u.values) + hex_of(u.value_types, sizeof u.value_types) +
                   ", hidden " + std::to_string(u.hidden) + ", deck " + std::to_string(u.home_deck) +
                   ", flags " + std::to_string(u.flags) + ", facing " + std::to_string(u.facing));
  }
  for (std::size_t c = 0; c < class_array.size(); ++c) {
    const class_struct& k = class_array[c];
    // The class list ends at the first class_end_symbol; any entries after it are not listed.
    if (k.symbol == class_end_symbol) break;
    rows.push_back("class " + std::to_string(c) + ": " + name_of(k.name, sizeof k.name) + ", symbol " +
                   std::to_string(k.symbol) + ", values " + hex_of(k.values, sizeof k.values) +
                   hex_of(k.value_types, sizeof k.value_types) + ", owner " + std::to_string(k.owner) +
                   ", hidden symbol " + std::to_string(k.hidden_symbol) + ", facing " +
                   std::to_string(k.facing_style));
  }
  for (std::size_t p = 0; p < player_array.size(); ++p) {
    const player_struct& pl = player_array[p];
    rows.push_back("player " + std::to_string(p) + ": " + name_of(pl.name, sizeof pl.name) + ", flags " +
                   std::to_string(pl.flags) + ", range " + std::to_string(pl.reveal_range) + ", symbol " +
                   std::to_string(pl.default_hidden_symbol));
  }
  // The length gets its own row, so a change in length shows even when the chunks that are present
  // match. A length of 2500 gives chunks starting at bytes 0, 1000 and 2000, the last holding 500
  // bytes; a length of 0 gives only this row.
  const int length = replay_stream_length();
  rows.push_back("replay of " + std::to_string(length) + " bytes");
  for (int at = 0; at < length; at += 1000)
    rows.push_back("replay from byte " + std::to_string(at) + ": " +
                   hex_of(replay_array.get() + at, static_cast<std::size_t>(std::min(1000, length - at))));
  return rows;
}

std::string board_difference(const Board& a, const Board& b, const std::string& what) {
  // Checking the sizes first lets the loop index both arrays with the same bound.
  if (a.hex_array.size() != b.hex_array.size())
    return what + ": " + std::to_string(a.hex_array.size()) + " locations where the plain run gives " +
           std::to_string(b.hex_array.size());
  for (std::size_t i = 0; i < a.hex_array.size(); ++i) {
    const hex_struct &x = a.hex_array[i], &y = b.hex_array[i];
    // Per location, only the two terrain symbols and the elevation are compared.
    if (x.primary_symbol != y.primary_symbol || x.secondary_symbol != y.secondary_symbol ||
        x.elevation != y.elevation)
      return what + ": location " + std::to_string(i) + " holds terrain " + std::to_string(x.primary_symbol) +
             "/" + std::to_string(x.secondary_symbol) + " at " + std::to_string(x.elevation) +
             " where the plain run gives " + std::to_string(y.primary_symbol) + "/" +
             std::to_string(y.secondary_symbol) + " at " + std::to_string(y.elevation);
  }
  // The lists are compared in this fixed order, and once one differs, the later ones are not
  // examined.
  std::string d = list_difference(a.placename_array, b.placename_array, what + ", place names");
  if (d.empty()) d = list_difference(a.hexside_array, b.hexside_array, what + ", hexsides");
  if (d.empty()) d = list_difference(a.hexline_type_array, b.hexline_type_array, what + ", line types");
  if (d.empty()) d = list_difference(a.hex_attribute_array, b.hex_attribute_array, what + ", attributes");
  if (d.empty()) d = list_difference(a.mapsheet_array, b.mapsheet_array, what + ", map sheets");
  if (d.empty()) d = list_difference(a.hexline_array, b.hexline_array, what + ", hex lines");
  return d;
}

std::string check_board_rewrites_to(const Board& b, const std::vector<std::uint8_t>& file,
                                    const std::string& what) {
  // The board is encoded afresh under the name "FIXTURE" and compared byte for byte with `file`;
  // the new encoding is the timed side of the message.
  return bytes_difference(encode_board(b, "FIXTURE"), file, what + " written again");
}

}  // namespace kvr_bench
