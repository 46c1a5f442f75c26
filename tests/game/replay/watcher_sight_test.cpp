// What Red's replay shows Blue on the demo: Red records as he plays, Blue logs on through the menu and
// watches Replay > Show All, stopping after each action. Every text and mark of the playback shows Red's
// pieces only as far as Blue may see them: a piece out of his sight leaves no trace, a hidden piece moved
// beside an open one stays hidden, and a piece Red hides is named and drawn as Blue sees it afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/set_replay_delay_form.h"
#include "game/view/board_geometry.h"
#include "game/view/location_names.h"
#include "game/view/scrolling.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/demo_window.h"
#include "tests/support/main_fixture.h"
#include "tests/support/sight.h"

namespace kvrgame::test {
namespace {

using Lines = std::vector<std::string>;
using wfc::testing::Form;

constexpr int blue_player = 1, red_player = 2;

// One action as Blue saw it in the pause window: its description and what the board was drawing then.
struct seen_step {
  std::string title;
  Lines lines;
  std::vector<int> marked;  // moving_piece_list
  int path_start = 0;       // move_path[0]
};

class WatcherSight : public DemoWindow {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(open_demo({}, red_player, "red")); }

  static unit_info_struct& piece(int p) { return unit_info[static_cast<std::size_t>(p)]; }
  static class_struct& class_of(int p) { return class_array[static_cast<std::size_t>(piece(p).class_index)]; }

  // The demo's pieces on the board of one class, and their count at a location.
  static std::vector<int> on_board_of(const char* class_name) {
    std::vector<int> out;
    for (int p = 0; p < unit_count; ++p)
      if (piece(p).location >= 0 && piece(p).location < hex_count && !(piece(p).flags & unit_in_pool) &&
          std::string(class_of(p).name) == class_name)
        out.push_back(p);
    return out;
  }
  static int pieces_at(int location) {
    int n = 0;
    for (int p = 0; p < unit_count; ++p)
      if (piece(p).location == location && !(piece(p).flags & unit_in_pool)) ++n;
    return n;
  }
  static int in_pool_of(const char* class_name) {
    for (int p = 0; p < unit_count; ++p)
      if ((piece(p).flags & unit_in_pool) && std::string(class_of(p).name) == class_name) return p;
    return -1;
  }
  // A class of Red's whose hidden pieces Blue may not see at all.
  static void out_of_sight(const char* class_name) {
    for (std::size_t k = 0; k + 1 < class_array.size(); ++k)
      if (std::string(class_array[k].name) == class_name) class_array[k].hidden_symbol = no_symbol;
  }

  // The pixels of a location's cell in the view image, where the view shows it now.
  static std::vector<gdi::Color> cell_pixels(int location) {
    hex_cell_origin(location);
    const int w = hex_width_by_zoom[zoom_level];
    std::vector<gdi::Color> out;
    for (int y = std::max(hex_pixel_y, 0); y < std::min(hex_pixel_y + w, map_view_bitmap.height()); ++y)
      for (int x = std::max(hex_pixel_x, 0); x < std::min(hex_pixel_x + w, map_view_bitmap.width()); ++x)
        out.push_back(map_view_bitmap.pixel(x, y));
    return out;
  }

  void log_on_as_blue() {
    log_in_as(script, blue_player, "blue");
    window().pick_menu(1079);
    ASSERT_EQ(logged_on_player, blue_player);
  }

  // Replay > Show All from the first action, stopping after each; `at_pause` looks at the board while the
  // pause window is open, `at_summary` while a combat's summary is.
  std::vector<seen_step> show_all(const std::function<void()>& at_pause = {},
                                  const std::function<void()>& at_summary = {}, bool blink = false) {
    std::vector<seen_step> steps;
    control_replay_form* player = nullptr;
    script.on_open("ID_set_replay_delay_form", [blink](Form& f) {
      f.check("blink", blink);
      f.click("stop_button");
      f.click("ok_button");
    });
    script.on_open("ID_control_replay_form", [&](Form& f) {
      player = dynamic_cast<control_replay_form*>(&f.form());
      for (int i = 0; i < 2000 && f.is_open(); ++i) script.advance(10);
      EXPECT_FALSE(f.is_open());
    });
    script.on_every_open("ID_replay_paused_form", [&](Form& f) {
      if (player && !player->descriptions.empty()) {
        const replay_description& d = player->descriptions.back();
        seen_step s{d.title, d.lines, {}, move_path[0]};
        for (int i = 0; i < max_moving_pieces && moving_piece_list[i] != -1; ++i)
          s.marked.push_back(moving_piece_list[i]);
        steps.push_back(s);
      }
      if (at_pause) at_pause();
      if (player) blinks = player->blinks;
      f.click("cb_1");
    });
    script.on_every_open("ID_combat_summary_form", [&](Form& f) {
      if (at_summary) at_summary();
      f.click("cb_1");
    });
    script.answer_box(wfc::id_no, "Further Actions");
    window().pick_menu(1028);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    return steps;
  }

  wfc::testing::Script script;
  int blinks = 0;  // the player's blinks by the last pause
};

// A piece Blue may not see at all: its combat marks no location, and its move and its removal into Red's
// pool are neither shown nor counted. Its placement from Red's pool, whose lists show Blue such a piece, is
// told without its location or pool.
TEST_F(WatcherSight, APieceOutOfSightLeavesNoTraceInTheReplay) {
  out_of_sight("Red Armour");
  const int hidden = on_board_of("Red Armour")[0];
  const int blue = on_board_of("Blue Infantry")[0];
  const int pooled = in_pool_of("Red Armour");
  ASSERT_GE(pooled, 0);
  piece(hidden).hidden = 2;
  const int from = piece(hidden).location;
  ASSERT_TRUE(replay_start_new());

  // Red's turn: an attack, a move, the piece taken off into Red's pool and another placed hidden from it.
  combat_class_value_mask = 1;
  const int attackers[] = {hidden, -1}, defenders[] = {blue, -1};
  replay_record_combat(attackers, defenders);
  const int path[] = {from, from + 1, from + 2, 63000};
  const int movers[] = {hidden, -1};
  replay_record_move(0, movers, path);
  replay_record_unit_removed(hidden, from + 2, 1, 1);
  piece(pooled).hidden = 2;
  replay_record_unit_placed(pooled, piece(pooled).class_index, 1, 1, from + 1);

  ASSERT_NO_FATAL_FAILURE(log_on_as_blue());
  ASSERT_EQ(unit_visibility(hidden), 0);
  // The combat and the placement.
  EXPECT_EQ(replay_actions_from(replay_header_end()), 2);
  int summaries = 0;
  const std::vector<seen_step> steps = show_all({}, [&] {
    ++summaries;
    EXPECT_EQ(attacker_list[0], -1);
    ASSERT_EQ(defender_list[0], blue);
    EXPECT_EQ(defender_list[1], -1);
    EXPECT_EQ(moving_piece_list[0], blue);
    EXPECT_EQ(moving_piece_list[1], -1);
  });
  EXPECT_EQ(summaries, 1);

  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].title, "Hidden Pieces Added");
  EXPECT_EQ(steps[0].lines, Lines{"Pieces and location not shown."});
  EXPECT_TRUE(steps[0].marked.empty());
  EXPECT_EQ(steps[0].path_start, 63000);
}

// Red places one piece, then a group of two, each where Blue may not see them: neither is shown to Blue at
// all, alone or in a group (no step tells him that hidden pieces came, nor blinks, nor takes the view to
// where they stand). A group with an open piece is told as before, of the open piece alone.
TEST_F(WatcherSight, PlacementsOutOfSightAreNotShown) {
  out_of_sight("Red Armour");
  const int armour = piece(on_board_of("Red Armour")[0]).class_index;
  const int infantry = piece(on_board_of("Red Infantry")[0]).class_index;
  int free_location = -1, open_location = -1;
  for (int n = hex_count - 1; n >= 0 && open_location < 0; --n)
    if (pieces_at(n) == 0) (free_location < 0 ? free_location : open_location) = n;
  ASSERT_GE(open_location, 0);
  ASSERT_TRUE(replay_start_new());
  ASSERT_NO_FATAL_FAILURE(sight::place_group(free_location, {{armour, 2}}));
  ASSERT_NO_FATAL_FAILURE(sight::place_group(free_location, {{armour, 2}, {armour, 2}}));
  ASSERT_NO_FATAL_FAILURE(sight::place_group(open_location, {{armour, 2}, {infantry, 0}}));
  // One piece alone is recorded as a single placement, as the placing commands record it.
  EXPECT_EQ(sight::replay_kinds(),
            (std::vector<int>{replay_kind_unit_placed, replay_kind_multi_placed, replay_kind_unit_placed,
                              replay_kind_unit_placed, replay_kind_multi_placed, replay_kind_unit_placed,
                              replay_kind_unit_placed}));

  ASSERT_NO_FATAL_FAILURE(log_on_as_blue());
  const std::vector<seen_step> steps = show_all({}, {}, true);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].title, "Player:  Red Adds Multiple Units");
  EXPECT_EQ(steps[0].lines, (Lines{"1 Total Pieces Placed In Hex.", "1 x Red Infantry"}));
  // The open piece's location is the only one that blinks.
  EXPECT_EQ(blinks, 1);
}

// A move records only the lowest hidden state of its pieces. A hidden piece moved beside an open one stays
// hidden in the replay: drawn as its hidden symbol when its class has one, else neither marked nor counted.
TEST_F(WatcherSight, AHiddenPieceMovedBesideAnOpenOneStaysHidden) {
  struct row {
    const char* class_name;
    bool has_hidden_symbol;
  };
  const row rows[] = {{"Red Armour", true}, {"Red Infantry", false}};
  struct mover_pair {
    int open, hidden, from;
  };
  std::vector<mover_pair> pairs;
  for (const row& r : rows) {
    if (!r.has_hidden_symbol) out_of_sight(r.class_name);
    const std::vector<int> pieces = on_board_of(r.class_name);
    ASSERT_GE(pieces.size(), 2u);
    pairs.push_back({pieces[0], pieces[1], piece(pieces[0]).location});
    piece(pieces[1]).hidden = 2;
  }
  ASSERT_TRUE(replay_start_new());
  for (const mover_pair& m : pairs) {
    const int path[] = {m.from, m.from + 1, m.from + 2, 63000};
    const int movers[] = {m.open, m.hidden, -1};
    replay_record_move(0, movers, path);
    ASSERT_EQ(replay_array[static_cast<std::size_t>(replay_last_action()) + 2], 0);  // the lowest state
  }

  ASSERT_NO_FATAL_FAILURE(log_on_as_blue());
  std::vector<int> seen_as;
  const std::vector<seen_step> steps = show_all([&] {
    if (seen_as.size() >= pairs.size()) return;
    const mover_pair& m = pairs[seen_as.size()];
    EXPECT_EQ(piece(m.hidden).hidden, 2);
    seen_as.push_back(unit_visibility(m.hidden));
  });

  ASSERT_EQ(steps.size(), 2u);
  ASSERT_EQ(seen_as.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(rows[i].class_name);
    const mover_pair& m = pairs[i];
    const std::string where =
        "  [" + hex_location_text(m.from) + "]  to  [" + hex_location_text(m.from + 2) + "]";
    EXPECT_EQ(steps[i].title, "Movement Replay");
    if (rows[i].has_hidden_symbol) {
      EXPECT_EQ(seen_as[i], 1);
      EXPECT_EQ(steps[i].lines[0], "2 pieces moving from" + where);
      EXPECT_EQ(steps[i].marked, (std::vector<int>{m.open, m.hidden}));
    } else {
      EXPECT_EQ(seen_as[i], 0);
      EXPECT_EQ(steps[i].lines[0], "1 piece moving from" + where);
      EXPECT_EQ(steps[i].marked, std::vector<int>{m.open});
    }
  }
}

// Red hides an infantry piece (its class has a hidden symbol) from its row's menu and saves. Blue's replay
// tells that Red hid a piece without naming it, and draws its location as Blue's own board shows it now:
// under the hidden symbol.
TEST_F(WatcherSight, AHiddenChangeIsToldAndDrawnAsTheWatcherSeesThePieceAfterwards) {
  int infantry = -1;
  for (int p : on_board_of("Red Infantry"))
    if (pieces_at(piece(p).location) == 1 && piece(p).hidden == 0) infantry = p;
  ASSERT_GE(infantry, 0);
  const int at = piece(infantry).location;
  scroll_hex_into_view(at);
  ASSERT_TRUE(replay_start_new());
  script.on_open("ID_unitactions", [&](Form& f) {
    script.advance(500);
    script.answer_popup(10002);  // Piece Fully Hidden
    f.grid_right_click("grid", 0, 1);
    if (f.is_open()) f.click("ok_button");
  });
  left_click(at);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(piece(infantry).hidden, 2);
  window().pick_menu(1005);
  ASSERT_EQ(game_changed, 0);

  ASSERT_NO_FATAL_FAILURE(log_on_as_blue());
  ASSERT_EQ(unit_visibility(infantry), 1);
  scroll_hex_into_view(at);
  std::vector<gdi::Color> during;
  const std::vector<seen_step> steps = show_all([&] {
    if (during.empty()) during = cell_pixels(at);
  });
  const std::vector<gdi::Color> blues_board = cell_pixels(at);

  ASSERT_EQ(steps.size(), 2u);  // the change, then the save
  EXPECT_EQ(steps[0].title, "Piece Hidden Status Changed");
  EXPECT_EQ(steps[0].lines, (Lines{"Player: Red changed a piece out of sight", "From: NOT Hidden  To:  HIDDEN."}));
  const int w = hex_width_by_zoom[zoom_level];
  ASSERT_EQ(blues_board.size(), static_cast<std::size_t>(w * w));  // the whole cell in view
  EXPECT_TRUE(during == blues_board);
}

}  // namespace
}  // namespace kvrgame::test
