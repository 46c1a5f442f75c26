#pragma once

// What each viewer gets of every piece, for the tables that hold that no command lets a player take sight of
// another's pieces: the demo's players and the roles a command is tried in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/board_geometry.h"
#include "game/view/view_state.h"

namespace kvrgame::test::sight {

inline constexpr int gamemaster = 0, blue = 1, red = 2, visitor = -1;

struct Role {
  const char* name;
  int player;
};
inline constexpr Role roles[] = {
    {"owner", blue}, {"opponent", red}, {"visitor", visitor}, {"gamemaster", gamemaster}};

// One viewer's look at every piece: its visibility level, the symbol drawn for it and its class's owner.
struct Sight {
  std::vector<int> level, symbol, owner;
};

inline Sight sight_of(int viewer) {
  const int keep = logged_on_player;
  logged_on_player = viewer;
  Sight s;
  for (int p = 0; p < unit_count; ++p) {
    s.level.push_back(unit_visibility(p));
    s.symbol.push_back(unit_display_symbol(p));
    const class_struct* k = class_at(unit_info[static_cast<std::size_t>(p)].class_index);
    s.owner.push_back(k ? k->owner : -1);
  }
  logged_on_player = keep;
  return s;
}

struct Compare {
  // The owners whose pieces the command may show: the viewer's own, and those of the player who ran it.
  std::vector<int> may_show;
  // A command that adds pieces has them judged by its own checks; the others keep the table's size.
  bool pieces_added = false;
};

// Every piece that was there before is seen no better by the viewer: no higher level, and no other symbol
// for a piece he did not see fully.
inline void expect_no_more_seen(const Sight& before, const Sight& after, const std::string& who,
                                const Compare& compare = {}) {
  if (compare.pieces_added) {
    ASSERT_LE(before.level.size(), after.level.size());
  } else {
    ASSERT_EQ(before.level.size(), after.level.size());
  }
  for (std::size_t p = 0; p < before.level.size(); ++p) {
    bool shown = false;
    for (int owner : compare.may_show) shown = shown || before.owner[p] == owner;
    if (shown) continue;
    EXPECT_LE(after.level[p], before.level[p]) << who << " sees piece " << p << " better";
    if (before.level[p] < 3 && after.level[p] >= 1) {
      EXPECT_EQ(after.symbol[p], before.symbol[p]) << who << " sees another symbol for piece " << p;
    }
  }
}

// The kind of every action the replay holds, in order.
inline std::vector<int> replay_kinds() {
  std::vector<int> k;
  for (int opener : replay_action_openers()) k.push_back(replay_array[static_cast<std::size_t>(opener) + 1]);
  return k;
}

// The first location in the view, clear of its edges, that holds no piece; -1 when there is none.
inline int free_location_in_view() {
  for (int n = 0; n < hex_count; ++n) {
    hex_cell_origin(n);
    if (hex_pixel_x < 0 || hex_pixel_y < 0 || hex_pixel_x >= map_view_width - 60 ||
        hex_pixel_y >= map_view_height - 60)
      continue;
    bool empty = true;
    for (int p = 0; p < unit_count && empty; ++p)
      if (unit_info[static_cast<std::size_t>(p)].location == n) empty = false;
    if (empty) return n;
  }
  return -1;
}

// The first pieces on the board of a class, `count` of them, moved to `here` in table order.
inline std::vector<int> bring(int here, int cls, int count, std::uint8_t hidden) {
  std::vector<int> out;
  for (int p = 0; p < unit_count && static_cast<int>(out.size()) < count; ++p) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.class_index != cls || (u.flags & unit_in_pool) || u.location >= hex_count || u.location == here)
      continue;
    u.location = here;
    u.flags = 0;
    u.hidden = hidden;
    out.push_back(p);
  }
  rebuild_hex_piece_counts();
  return out;
}

// New pieces (class, hidden state) placed as one group on a location, recorded as the placement command
// records them.
inline void place_group(int location, const std::vector<std::pair<int, int>>& pieces) {
  ASSERT_GE(location, 0);
  std::vector<placement_count> entries;
  for (auto [cls, hidden] : pieces) {
    auto e = std::find_if(entries.begin(), entries.end(),
                          [c = cls](const placement_count& x) { return x.class_index == c; });
    if (e == entries.end())
      entries.push_back({1, cls});
    else
      ++e->count;
  }
  bool first = true;
  for (auto [cls, hidden] : pieces) {
    const int p = add_unit();
    ASSERT_GE(p, 0);
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    u.class_index = cls;
    u.hidden = static_cast<std::uint8_t>(hidden);
    if (first) replay_record_multi_placed(location, p, entries);
    first = false;
    u.location = location;
    ++hex_piece_count[static_cast<std::size_t>(location)];
    replay_record_unit_placed(p, cls, 0, 0, location);
  }
  replay_settle();
}

}  // namespace kvrgame::test::sight
