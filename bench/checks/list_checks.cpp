/*
 * Rebuilds, from the global game tables, the lines the game's list boxes, grids and dialogs should
 * show, and compares them with what a form listed. listed_lines and grid_rows read a form's
 * controls into strings. The plain_* functions work out the expected lines straight from
 * unit_info, class_array, player_array and the visibility functions. Each check_* passes both
 * sides to rows_difference, which names the first line that differs. plain_sight_sums changes
 * logged_on_player for each viewer and puts it back afterwards.
 */
#include "bench/checks/list_checks.h"

#include <algorithm>
#include <cstring>

#include "bench/checks/differences.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/tables/value_texts.h"
#include "game/play/board_moves.h"
#include "game/play/unit_actions_form.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/pool_lines.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/view/location_names.h"
#include "platform/wfc/controls.h"

namespace kvr_bench {

using namespace kvrgame;

namespace {

std::string text_of(const char* bytes, std::size_t room) {
  return std::string(bytes, strnlen(bytes, room));
}

// Only ASCII capitals are lowered and other bytes stay as they are. It serves as the sort key, so
// sorting ignores case for A to Z only.
std::string folded(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string joined(const std::vector<std::string>& cells) {
  std::string row;
  // Cells are joined with " | ": {"a","b","c"} gives "a | b | c", and no cells gives "".
  for (std::size_t c = 0; c < cells.size(); ++c) row += (c ? " | " : "") + cells[c];
  return row;
}

// A class whose symbol is a piece symbol of the loaded set: the pickers list it.
bool piece_class(std::size_t c) {
  return class_array[c].symbol >= 0 && class_array[c].symbol < unit_sym_count;
}

}  // namespace

std::vector<std::string> listed_lines(const wfc::testing::Form& f, const char* box) {
  std::vector<std::string> lines;
  const int n = f.count(box);
  // A negative count reserves nothing, and the loop then adds no lines.
  lines.reserve(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) lines.push_back(f.item(box, i));
  return lines;
}

std::vector<std::string> grid_rows(const wfc::testing::Form& f, const char* grid) {
  std::vector<std::string> rows;
  // A missing control, or one that is not a Grid, gives no rows.
  const auto* g = dynamic_cast<const wfc::Grid*>(f.control(grid));
  if (!g) return rows;
  for (int r = 0; r < g->rows(); ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < g->columns(); ++c) cells.push_back(g->cell(r, c).bytes());
    rows.push_back(joined(cells));
  }
  return rows;
}

std::vector<std::string> plain_find_entries(bool class_first) {
  struct Entry {
    std::string key, text;
  };
  std::vector<Entry> entries;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    // Pieces off the board (location outside 0 to hex_count) and pieces in a pool are left out.
    if (u.location < 0 || u.location >= hex_count || (u.flags & unit_in_pool)) continue;
    const int sight = unit_visibility(p);
    // Visibility below 2 is left out. At 2 the name shows as "Unknown Piece", and at 3 as the real
    // name, or "No ID" when it is empty.
    if (sight < 2) continue;
    std::string name = text_of(u.name, sizeof u.name);
    if (sight < 3)
      name = "Unknown Piece";
    else if (name.empty())
      name = "No ID";
    const class_struct* k = class_at(u.class_index);
    const std::string cls = k ? text_of(k->name, sizeof k->name) : std::string();
    const std::string where = hex_location_text(u.location);
    // Two spaces come before the location. Name "Alpha", class "Tank" and location "0101" give
    // "Tank (Alpha)  0101" when class_first is set, else "Alpha (Tank)  0101".
    std::string text = class_first ? cls + " (" + name + ")  " + where : name + " (" + cls + ")  " + where;
    entries.push_back({folded(text), std::move(text)});
  }
  // The sort is stable on the folded key, so lines that differ only in case keep the order of
  // their pieces.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  std::vector<std::string> out;
  for (Entry& e : entries) out.push_back(std::move(e.text));
  return out;
}

std::string check_find_entries(const std::vector<std::string>& listed, bool class_first) {
  return rows_difference(listed, plain_find_entries(class_first), "the find dialog's piece box");
}

std::vector<std::string> plain_piece_form_rows(bool with_facing) {
  std::vector<std::string> rows;
  // With no valid selected location there are no rows.
  if (selected_hex < 0 || selected_hex >= hex_count) return rows;
  // Every row's first cell is the single character of value 187.
  const std::string mark(1, static_cast<char>(187));
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.location != selected_hex || (u.flags & unit_in_pool)) continue;
    const int v = unit_visibility(p);
    // At visibility 1 the row shows "Unknown", "Unknown/Hidden" and empty value cells. At 2 the
    // class name and class values appear, and at 3 the facing, name, flags and piece values appear
    // too.
    if (v == 0) continue;
    const class_struct* k = class_at(u.class_index);
    std::vector<std::string> cells{mark};
    if (with_facing) cells.push_back(v == 3 ? facing_text(u.facing) : "");
    cells.push_back(v == 3 ? text_of(u.name, sizeof u.name) : "Unknown");
    cells.push_back(v >= 2 && k ? text_of(k->name, sizeof k->name) : "Unknown/Hidden");
    // A piece not seen fully shows no moved or combat mark: the pieces shown alike to him share none.
    cells.push_back(state_letters(v == 3 ? u.flags : std::uint8_t{0}, u.hidden));
    cells.push_back(v == 3 ? unit_values_text(p) : "");
    cells.push_back(v >= 2 && k ? class_values_text(u.class_index) : "");
    const int owner = k ? k->owner : owner_no_player;
    // An owner below both player_count() and 255 is named, and any other owner, including a
    // missing class's owner_no_player, shows "All".
    cells.push_back(owner < std::min(player_count(), 255) ? player_name(owner) : "All");
    rows.push_back(joined(cells));
  }
  return rows;
}

std::string check_piece_form_rows(const std::vector<std::string>& rows, bool with_facing) {
  return rows_difference(rows, plain_piece_form_rows(with_facing), "the pieces' form");
}

std::vector<std::string> plain_class_names() {
  std::vector<std::string> names;
  const std::size_t n = class_end_index();
  for (std::size_t c = 0; c < n; ++c) {
    if (!piece_class(c)) continue;
    const std::string name = text_of(class_array[c].name, sizeof class_array[c].name);
    names.push_back(name.empty() ? "Not Named" : name);
  }
  // Byte order, unsigned bytes; equal names keep the order of their classes.
  std::stable_sort(names.begin(), names.end());
  return names;
}

std::string check_class_names(const std::vector<std::string>& listed) {
  return rows_difference(listed, plain_class_names(), "the class name list");
}

std::vector<std::string> plain_chooser_lines() {
  struct Line {
    std::string key, text;
  };
  std::vector<Line> lines;
  const std::size_t n = class_end_index();
  const int players = player_count();
  for (std::size_t c = 0; c < n; ++c) {
    const class_struct& k = class_array[c];
    // Card-valued classes and classes with class_free_symbol are left out along with non-piece
    // classes.
    if (!piece_class(c) || k.value_types[0] == card_value_type || k.symbol == class_free_symbol) continue;
    std::string text = text_of(k.name, sizeof k.name);
    // Owner 200 adds "  All Players", an owner below the player count adds that player's name, and
    // owner equal to the count adds "Unknown". Any other owner adds nothing.
    if (k.owner == 200)
      text += "  All Players";
    else if (k.owner <= players)
      text +=
          "  " + (k.owner < players ? text_of(player_array[k.owner].name, sizeof player_array[k.owner].name)
                                    : std::string("Unknown"));
    // Three spaces come before the class values, which are set in parentheses.
    text += "   (" + class_values_text(static_cast<int>(c)) + ")";
    lines.push_back({folded(text), std::move(text)});
  }
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.key < b.key; });
  std::vector<std::string> out;
  for (Line& l : lines) out.push_back(std::move(l.text));
  return out;
}

std::string check_chooser_lines(const std::vector<std::string>& listed) {
  return rows_difference(listed, plain_chooser_lines(), "the class chooser");
}

PoolPickLists plain_pool_pick(int pool, int picked_piece) {
  PoolPickLists l;
  // The picked list always holds exactly one line, the picked piece's own.
  l.picked.push_back(picked_piece_line(picked_piece));
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    // A pool piece must carry unit_in_pool and lie at `pool`, and it cannot be the picked piece
    // itself.
    if (p == picked_piece || !(u.flags & unit_in_pool) || u.location != pool) continue;
    // A piece whose where_it_lies gives 0 is not listed.
    if (PieceSight().where_it_lies(p) == 0) continue;
    l.pool_pieces.push_back(pool_piece_line(p));
  }
  return l;
}

std::string check_pool_pick(const PoolPickLists& listed, int pool, int picked_piece) {
  const PoolPickLists plain = plain_pool_pick(pool, picked_piece);
  // Both lists are compared, and a difference in the picked list is reported ahead of one in the
  // pool's pieces.
  return first_of(rows_difference(listed.picked, plain.picked, "the pick list"),
                  rows_difference(listed.pool_pieces, plain.pool_pieces, "the pool's pieces"));
}

std::vector<int> plain_sight_sums(int players, bool pool) {
  std::vector<int> sums;
  // logged_on_player is global and the visibility functions depend on it, so it is saved here and
  // restored once the sums are done.
  const int was = logged_on_player;
  for (int viewer = 0; viewer < players; ++viewer) {
    logged_on_player = viewer;
    int sum = 0;
    for (int p = 0; p < unit_count; ++p) sum += pool ? pool_unit_visibility(p) : unit_visibility(p);
    sums.push_back(sum);
  }
  logged_on_player = was;
  return sums;
}

std::string check_sight_sums(const std::vector<int>& sums, bool pool) {
  // The plain sums are worked out for as many players as `sums` holds, so both vectors have the
  // same length; players are numbered from 1 in the message.
  const std::vector<int> plain = plain_sight_sums(static_cast<int>(sums.size()), pool);
  for (std::size_t i = 0; i < sums.size(); ++i)
    if (sums[i] != plain[i])
      return "what player " + std::to_string(i + 1) + " may see of the pieces adds up to " +
             std::to_string(sums[i]) + " where asking piece by piece gives " + std::to_string(plain[i]);
  return {};
}

}  // namespace kvr_bench
