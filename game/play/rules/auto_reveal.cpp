#include "game/play/rules/auto_reveal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/data/forms/progress_bar.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/keepers.h"
#include "game/play/rules/los_engine.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/view/draw_board.h"
#include "game/view/pieces_by_location.h"
#include "platform/wfc/form.h"

namespace kvrgame {

int reveal_board_redraws = 0;
int reveal_location_redraws = 0;

namespace {

// The eye heights the reveals look with: ground level at both ends, the heights every game opens with. The
// heights of the line-of-sight check dialog are the checking player's own, for his checks only: were they
// the reveals' too, any player could raise them and then run a reveal that finds every hidden enemy piece.
constexpr int reveal_spotter_agl = 0, reveal_target_agl = 0;

// The owner byte of the piece's class; -1 for a piece whose class is missing, which takes no part.
int owner_of(const unit_info_struct& u) {
  const int c = u.class_index;
  if (c < 0 || static_cast<std::size_t>(c) >= class_array.size()) return -1;
  return class_array[static_cast<std::size_t>(c)].owner;
}

bool is_player(int owner) {
  return owner >= 0 && owner < owner_all_players && owner < player_count();
}

// A reveal range exists only for a player of the table: a class of no player has none.
int reveal_range_of(int owner) {
  if (!is_player(owner)) return -1;
  return player_array[static_cast<std::size_t>(owner)].reveal_range;
}

bool allied(int target_owner, int spotter_owner) {
  return is_player(target_owner) && players_allied(target_owner, spotter_owner);
}

// The visitor only watches: a search run while he is logged on would rewrite every side's hidden states.
bool reveal_run_by_visitor() {
  return !logged_on_as_player();
}

int records() {
  if (!unit_info) return 0;
  return std::min<int>(unit_count, static_cast<int>(unit_info.size()));
}

// On the board, outside the pools, no card, of a known class.
bool on_board_piece(const unit_info_struct& u) {
  return u.location >= 0 && u.location < hex_count && (u.flags & unit_in_pool) == 0 &&
         u.value_types[0] != card_value_type && owner_of(u) >= 0;
}

struct Box {
  int first_col, last_col, first_row, last_row, col, row;
  bool cut;
};

Box reveal_box(int location, int range) {
  const int cols = std::max(1, map_cols);
  Box b{};
  b.col = location % cols;
  b.row = location / cols;
  b.first_col = std::max(0, b.col - range);
  b.last_col = std::min(map_cols - 1, b.col + range);
  b.first_row = std::max(0, b.row - range);
  b.last_row = std::min(map_rows - 1, b.row + range);
  b.cut = range > 0;
  return b;
}

bool in_box(const Box& b, int location) {
  const int cols = std::max(1, map_cols);
  const int c = location % cols, r = location / cols;
  if (c < b.first_col || c > b.last_col || r < b.first_row || r > b.last_row) return false;
  return !b.cut ||
         reveal_corner_test(b.first_col, b.last_col, b.first_row, b.last_row, c, r, b.col, b.row) != 0;
}

// Hides every on-board piece of a player; returns the number of on-board pieces outside cards and pools.
int hide_players_pieces() {
  int counted = 0;
  for (int p = 0; p < records(); ++p) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (!on_board_piece(u)) continue;
    ++counted;
    if (owner_of(u) < owner_all_players) u.hidden = 2;
  }
  return counted;
}

// The locations a reveal changed, drawn again afterwards: one by one up to the list's room, else the
// whole board.
struct RedrawList {
  std::vector<int> locations;
  bool overflow = false;
  void add(int location) {
    if (overflow) return;
    if (std::find(locations.begin(), locations.end(), location) != locations.end()) return;
    if (static_cast<int>(locations.size()) >= max_reveal_redraws) {
      overflow = true;
      return;
    }
    locations.push_back(location);
  }
  void draw() {
    if (overflow) {
      ++reveal_board_redraws;
      redraw_board();
    } else {
      for (int n : locations) redraw_hex(n);
      reveal_location_redraws += static_cast<int>(locations.size());
    }
    locations.clear();
    overflow = false;
  }
};

// A target of a moving piece or of the range search: an enemy (neither all players nor the spotter's
// owner) standing hidden on the board.
bool hidden_enemy(const unit_info_struct& t, int spotter_owner) {
  const int o = owner_of(t);
  return on_board_piece(t) && t.hidden != 0 && o != owner_all_players && o != spotter_owner;
}

void record_reveals(int mover_owner, const std::vector<int>& pieces) {
  if (pieces.empty()) return;
  std::vector<std::uint8_t> owners;
  owners.reserve(pieces.size());
  for (int p : pieces)
    owners.push_back(static_cast<std::uint8_t>(owner_of(unit_info[static_cast<std::size_t>(p)])));
  replay_record_move_reveal(replay_kind_move_reveal, mover_owner, static_cast<int>(pieces.size()),
                            owners.data(), pieces.data());
}

}  // namespace

int reveal_corner_test(int first_col, int last_col, int first_row, int last_row, int col, int row,
                       int spotter_col, int spotter_row) {
  auto is = [&](int c, int r) { return col == c && row == r; };
  switch (grid_type) {
    case 1:
      if (spotter_col % 2 != 0) return !(is(first_col, first_row) || is(last_col, first_row));
      return !(is(first_col, last_row) || is(last_col, last_row));
    case 2:
      if (spotter_row % 2 != 0) return !(is(first_col, first_row) || is(first_col, last_row));
      return !(is(last_col, first_row) || is(last_col, last_row));
    default:
      return 1;
  }
}

void run_range_auto_reveal() {
  if (reveal_run_by_visitor()) return;
  const int counted = hide_players_pieces();
  if (counted == 0) return;
  prog_bar progress;
  const bool shown = prog_bar_create(progress, nullptr);
  if (shown) {
    progress.set_caption("Auto-Reveal Progress");
    progress.label_1->set_text("Revealing on-board pieces, please wait...");
    progress.bar->set_range(0, counted + 7);
    progress.bar->set_position(0);
  }
  // The pieces by location, so that each spotter looks only at the locations of its box.
  std::vector<int> first(static_cast<std::size_t>(std::max(0, hex_count)), -1);
  std::vector<int> next(static_cast<std::size_t>(records()), -1);
  for (int p = records() - 1; p >= 0; --p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (!on_board_piece(u)) continue;
    next[static_cast<std::size_t>(p)] = first[static_cast<std::size_t>(u.location)];
    first[static_cast<std::size_t>(u.location)] = p;
  }
  const int cols = std::max(1, map_cols);
  for (int s = 0; s < records(); ++s) {
    if (shown && s % 64 == 0) progress.bar->set_position(s);
    const unit_info_struct& spotter = unit_info[static_cast<std::size_t>(s)];
    if (!on_board_piece(spotter)) continue;
    const int o = owner_of(spotter);
    const int range = reveal_range_of(o);
    if (range < 0) continue;
    const Box b = reveal_box(spotter.location, range);
    for (int r = b.first_row; r <= b.last_row; ++r)
      for (int c = b.first_col; c <= b.last_col; ++c) {
        if (b.cut &&
            !reveal_corner_test(b.first_col, b.last_col, b.first_row, b.last_row, c, r, b.col, b.row))
          continue;
        for (int t = first[static_cast<std::size_t>(r * cols + c)]; t >= 0;
             t = next[static_cast<std::size_t>(t)]) {
          unit_info_struct& target = unit_info[static_cast<std::size_t>(t)];
          const int to = owner_of(target);
          if (t == s || to >= owner_all_players || to == o || target.hidden == 0 || allied(to, o)) continue;
          target.hidden = 0;
        }
      }
  }
  if (shown) progress.close();
  replay_record_range_reveal();
  redraw_board();
}

void run_los_auto_reveal() {
  if (reveal_run_by_visitor()) return;
  hide_players_pieces();
  const int total = records();
  prog_bar progress;
  const bool shown = prog_bar_create(progress, wfc::foreground_form());
  if (shown) {
    progress.label_1->set_text("Checking LOS between all pieces, please wait...");
    progress.bar->set_range(0, total);
    progress.bar->set_position(0);
  }
  // The hidden targets, narrowed as they are revealed.
  std::vector<int> targets;
  for (int t = 0; t < total; ++t) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(t)];
    if (on_board_piece(u) && u.hidden == 2 && owner_of(u) != owner_all_players) targets.push_back(t);
  }
  for (int s = 0; s < total && !targets.empty(); ++s) {
    if (shown && s % 16 == 0) progress.bar->set_position(s);
    const unit_info_struct& spotter = unit_info[static_cast<std::size_t>(s)];
    if (!on_board_piece(spotter)) continue;
    const int o = owner_of(spotter);
    if (o == owner_all_players) continue;
    std::size_t kept = 0;
    for (int t : targets) {
      unit_info_struct& target = unit_info[static_cast<std::size_t>(t)];
      if (owner_of(target) != o &&
          los_test(spotter.location, target.location, reveal_spotter_agl, reveal_target_agl, 0, 0) != -1) {
        target.hidden = 0;
        continue;
      }
      targets[kept++] = t;
    }
    targets.resize(kept);
  }
  replay_record_los_reveal();
  if (shown) progress.close();
  los_spotter_hex = los_target_hex = -1;
  redraw_board();
}

namespace {

// The pieces on the board near a location, in table order, from one pass over the piece table: those
// within `reach` columns and rows (the largest reveal range), and those a line of sight from or to the
// location may reach (every piece on the board without a maximum range).
void pieces_near(int location, int reach, bool with_sight, std::vector<int>& near, std::vector<int>& sight) {
  near.clear();
  sight.clear();
  const int cols = std::max(1, map_cols);
  const int c = location % cols, r = location / cols;
  const bool unlimited = los_max_range <= 0;
  int sight_cols = 0, sight_rows = 0;
  if (!unlimited) {
    // Compressed columns or rows lie closer together, so the range reaches more of them.
    const bool squeezed = sym_set_flag1 != 0;
    const long long units = static_cast<long long>(los_max_range) * 100;
    sight_cols =
        static_cast<int>(std::min<long long>(units / (squeezed && grid_type == 1 ? 80 : 100) + 2, cols));
    sight_rows = static_cast<int>(
        std::min<long long>(units / (squeezed && grid_type == 2 ? 80 : 100) + 2, cols + map_rows));
  }
  const int box_cols = std::max(reach, with_sight ? sight_cols : 0);
  const int box_rows = std::max(reach, with_sight ? sight_rows : 0);
  auto take = [&](int p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (!on_board_piece(u)) return;
    const int dc = std::abs(u.location % cols - c), dr = std::abs(u.location / cols - r);
    if (dc <= reach && dr <= reach) near.push_back(p);
    if (with_sight && (unlimited || (dc <= sight_cols && dr <= sight_rows))) sight.push_back(p);
  };
  if ((unlimited && with_sight) ||
      static_cast<long long>(2 * box_cols + 1) * (2 * box_rows + 1) >= hex_count) {
    for (int p = 0; p < records(); ++p) take(p);
    return;
  }
  // A box smaller than the board: its locations' pieces, as the view keeps them by location.
  for (int y = std::max(0, r - box_rows); y <= std::min(map_rows - 1, r + box_rows); ++y)
    for (int x = std::max(0, c - box_cols); x <= std::min(map_cols - 1, c + box_cols); ++x) {
      const int n = y * cols + x;
      for (int p : pieces_at(n))
        if (unit_info[static_cast<std::size_t>(p)].location == n) take(p);
    }
  std::sort(near.begin(), near.end());
  std::sort(sight.begin(), sight.end());
}

int largest_reveal_range() {
  int largest = 0;
  for (int i = 0; i < player_count(); ++i)
    largest = std::max<int>(largest, player_array[static_cast<std::size_t>(i)].reveal_range);
  return largest;
}

constexpr std::uint8_t not_tested = 2;

// The pieces of one move step enter one location together: within a step the pieces by location, the
// pieces around the location and the outcome of each line of sight to and from them are found once.
// Reveals change only hidden states, which every use reads afresh.
struct RevealBatch {
  bool open = false;
  int around_location = -1;
  std::vector<int> range_pieces, sight_pieces;
  // Per piece of sight_pieces: the test from the location to it and from it to the location; 2 not yet
  // tested, else 1 in sight, 0 not.
  std::vector<std::uint8_t> sight_to, sight_from;
  // Per location of the board, in a search of many lines: the test from the location to it, which the
  // pieces there share.
  std::vector<std::uint8_t> sight_to_location;
  // Per owner of a piece that already entered the location in this step: whether an enemy's reveal box
  // and an enemy's line of sight reach the location. The owner's targets there were all searched by that
  // piece, so a later piece of the same owner finds nothing new and needs only these answers.
  struct OwnerDone {
    int owner;
    std::uint8_t range_found, sight_found;  // not_tested, or 1 found, 0 not
  };
  std::vector<OwnerDone> done;
  // The bound on the board's ground levels for the step's lines of sight, taken at the first of them.
  LosGroundRange ground;
  bool ground_taken = false;
  // The locations the step's reveals changed, drawn when the batch ends: the location entered is drawn
  // once however many hidden pieces entering it were found.
  RedrawList changed;
} batch;

// The bound on the ground levels, taken once for all the lines of sight of one search: most lines over
// rough ground are settled by their first stretch, and only the others are walked in full. Taking it is a
// pass over the board, which pays only for a search of many lines (a line costs a few dozen locations).
struct SightTests {
  LosGroundRange* ground;
  bool* taken;
  bool many;
  int sees(int from, int to) {
    if (!many) return los_test(from, to, reveal_spotter_agl, reveal_target_agl, 0, 0) != -1 ? 1 : 0;
    if (!*taken) {
      *ground = los_ground_range();
      *taken = true;
    }
    if (los_surely_blocked(from, to, reveal_spotter_agl, reveal_target_agl, *ground)) return 0;
    return los_test(from, to, reveal_spotter_agl, reveal_target_agl, 0, 0) != -1 ? 1 : 0;
  }
};

int cached_los(SightTests& tests, std::vector<std::uint8_t>& cache, std::size_t k, int from, int to) {
  if (cache[k] == not_tested) cache[k] = static_cast<std::uint8_t>(tests.sees(from, to));
  return cache[k];
}

}  // namespace

void begin_reveal_batch() {
  batch.around_location = -1;
  batch.range_pieces.clear();
  batch.sight_pieces.clear();
  batch.changed = RedrawList{};
  batch.open = true;
}

void end_reveal_batch() {
  batch.open = false;
  batch.around_location = -1;
  batch.changed.draw();
}

int reveal_when_moving(int piece, int location, int redraw) {
  if (auto_reveal_moving_range == 0 && auto_reveal_moving_los == 0) return 0;
  if (piece < 0 || piece >= records()) return 0;
  unit_info_struct& mover = unit_info[static_cast<std::size_t>(piece)];
  if (mover.value_types[0] == card_value_type) return 0;
  const int o = owner_of(mover);
  if (o < 0 || o == owner_all_players) return 0;
  if (location < 0 || location >= hex_count) return 0;

  std::vector<int> own_range, own_sight;
  if (!batch.open || batch.around_location != location) {
    pieces_near(location, largest_reveal_range(), auto_reveal_moving_los != 0, own_range, own_sight);
    if (batch.open) {
      batch.range_pieces = std::move(own_range);
      batch.sight_pieces = std::move(own_sight);
      batch.around_location = location;
      batch.sight_to.assign(batch.sight_pieces.size(), not_tested);
      batch.sight_from.assign(batch.sight_pieces.size(), not_tested);
      batch.done.clear();
      batch.ground_taken = false;
      batch.sight_to_location.clear();
    }
  }
  const std::vector<int>& near = batch.open ? batch.range_pieces : own_range;
  const std::vector<int>& in_sight = batch.open ? batch.sight_pieces : own_sight;
  LosGroundRange own_ground;
  bool own_ground_taken = false;
  const bool many_lines = static_cast<long long>(in_sight.size()) * 32 > hex_count;
  SightTests sight_tests = batch.open ? SightTests{&batch.ground, &batch.ground_taken, many_lines}
                                      : SightTests{&own_ground, &own_ground_taken, many_lines};
  std::vector<std::uint8_t> own_to, own_from;
  if (!batch.open) {
    own_to.assign(own_sight.size(), not_tested);
    own_from.assign(own_sight.size(), not_tested);
  }
  std::vector<std::uint8_t>& sight_to = batch.open ? batch.sight_to : own_to;
  std::vector<std::uint8_t> own_to_location;
  std::vector<std::uint8_t>& to_location = batch.open ? batch.sight_to_location : own_to_location;
  // Whether the location sees the k-th piece of in_sight, at `to`.
  auto sees_piece = [&](std::size_t k, int to) {
    if (sight_to[k] == not_tested && many_lines) {
      if (to_location.empty()) to_location.assign(static_cast<std::size_t>(hex_count), not_tested);
      std::uint8_t& shared = to_location[static_cast<std::size_t>(to)];
      if (shared == not_tested) shared = static_cast<std::uint8_t>(sight_tests.sees(location, to));
      sight_to[k] = shared;
    }
    return cached_los(sight_tests, sight_to, k, location, to);
  };
  std::vector<std::uint8_t>& sight_from = batch.open ? batch.sight_from : own_from;

  // A piece of an owner that already entered the location in this step: that piece searched the owner's
  // targets there, so only whether the enemy finds this one is left.
  RevealBatch::OwnerDone local{o, not_tested, not_tested};
  RevealBatch::OwnerDone* done = &local;
  bool searched = false;
  if (batch.open) {
    for (RevealBatch::OwnerDone& d : batch.done)
      if (d.owner == o) {
        done = &d;
        searched = true;
      }
    if (!searched) {
      batch.done.push_back(local);
      done = &batch.done.back();
    }
  }

  // Whether an enemy's reveal box holds the location.
  auto enemy_box_reaches = [&]() {
    for (int j : near) {
      const unit_info_struct& spotter = unit_info[static_cast<std::size_t>(j)];
      if (j == piece) continue;
      const int o2 = owner_of(spotter);
      if (o2 == owner_all_players || o2 == o || allied(o2, o)) continue;
      const int range = reveal_range_of(o2);
      if (range >= 0 && in_box(reveal_box(spotter.location, range), location)) return true;
    }
    return false;
  };
  // Whether an enemy sees the location.
  auto enemy_sees = [&]() {
    for (std::size_t k = 0; k < in_sight.size(); ++k) {
      const int j = in_sight[k];
      const unit_info_struct& spotter = unit_info[static_cast<std::size_t>(j)];
      if (j == piece) continue;
      const int o2 = owner_of(spotter);
      if (o2 == owner_all_players || o2 == o || allied(o2, o)) continue;
      if (cached_los(sight_tests, sight_from, k, spotter.location, location)) return true;
    }
    return false;
  };

  int count = 0;
  // What this piece's reveals changed: drawn as it returns, or with the step's batch when it ends.
  RedrawList own_changed;
  RedrawList& changed = batch.open ? batch.changed : own_changed;
  std::vector<int> revealed;
  auto reveal = [&](int t) {
    unit_info_struct& target = unit_info[static_cast<std::size_t>(t)];
    target.hidden = 0;
    revealed.push_back(t);
    if (redraw) changed.add(target.location);
  };
  // The pieces one test revealed are counted and recorded together.
  auto finish_test = [&]() {
    count += static_cast<int>(revealed.size());
    record_reveals(o, revealed);
  };
  // A hidden mover is revealed when the enemy finds it; `found` keeps the answer for the owner's next piece
  // in the same step.
  auto reveal_mover_if_found = [&](std::uint8_t& found, auto enemy_finds) {
    if (mover.hidden == 0) return;
    if (found == not_tested) found = enemy_finds() ? 1 : 0;
    if (found == 1) {
      mover.hidden = 0;
      if (redraw) changed.add(location);
    }
  };

  if (auto_reveal_moving_range) {
    const int range = reveal_range_of(o);
    if (range >= 0 && !searched) {
      const Box b = reveal_box(location, range);
      for (int t : near) {
        const unit_info_struct& target = unit_info[static_cast<std::size_t>(t)];
        if (t == piece || !hidden_enemy(target, o) || allied(owner_of(target), o) ||
            !in_box(b, target.location))
          continue;
        reveal(t);
      }
      finish_test();
    }
    reveal_mover_if_found(done->range_found, enemy_box_reaches);
  }

  if (auto_reveal_moving_los) {
    revealed.clear();
    for (std::size_t k = 0; k < in_sight.size() && !searched; ++k) {
      const int t = in_sight[k];
      const unit_info_struct& target = unit_info[static_cast<std::size_t>(t)];
      if (t == piece || !hidden_enemy(target, o) || allied(owner_of(target), o)) continue;
      if (!sees_piece(k, target.location)) continue;
      reveal(t);
    }
    finish_test();
    reveal_mover_if_found(done->sight_found, enemy_sees);
    los_spotter_hex = los_target_hex = -1;
  }
  if (redraw && !batch.open) own_changed.draw();
  return count;
}

}  // namespace kvrgame
