// A clear's replay starts where the game stood before the first action it keeps: Red's moves, reveals by
// range, by line of sight and while moving, flips and hidden states are all taken back out of the new
// header, so that Blue, the visitor and the gamemaster watch Red's turn from the pieces as they stood, each
// shown only what he could see then, and the replay ends where the game is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/main/main_form.h"
#include "game/pieces/rules/flip_units.h"
#include "game/pieces/rules/unit_table.h"
#include "game/play/board_moves.h"
#include "game/players/rules/player_table.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/playback_notices.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/demo_window.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/played_back.h"
#include "tests/support/sight.h"

namespace kvrgame::test {
namespace clear_starts_case {

using kvr_test::piece_named;

using sight::blue;
using sight::gamemaster;
using sight::red;
using sight::visitor;
using wfc::testing::Form;
using wfc::testing::Script;

unit_info_struct& piece(int p) {
  return unit_info[static_cast<std::size_t>(p)];
}
int cell(int col, int row) {
  return row * map_cols + col;
}

// The pieces as the replay's header holds them.
std::vector<piece_state> header_pieces() {
  std::vector<piece_state> out;
  const int records = replay_pair_at(0);
  for (int i = 0; i + 1 < records; ++i)
    out.push_back({replay_pair_at(2 + 5 * i), replay_pair_at(4 + 5 * i),
                   replay_array[static_cast<std::size_t>(6 + 5 * i)]});
  return out;
}

// What a watcher is shown of the pieces on the board: each he sees, where, how well and by which symbol.
std::vector<std::string> drawn_for(int viewer) {
  const sight::Sight s = sight::sight_of(viewer);
  std::vector<std::string> out;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = piece(p);
    if ((u.flags & unit_in_pool) || !on_board(u.location) || s.level[static_cast<std::size_t>(p)] == 0)
      continue;
    out.push_back(std::to_string(p) + " at " + std::to_string(u.location) + ": level " +
                  std::to_string(s.level[static_cast<std::size_t>(p)]) + ", symbol " +
                  std::to_string(s.symbol[static_cast<std::size_t>(p)]));
  }
  return out;
}

// A watcher's Show All: what he is shown of the pieces as the replay starts, and every line it tells him.
struct Watched {
  std::vector<std::string> start, lines;
};

class AClearStartsWhereTheGameStood : public DemoWindow {
 public:
  // The demo with Blue's first turn in the replay, read with the game as Red opens it.
  AClearStartsWhereTheGameStood() { parts = kvr_demo::DemoParts{.deck = false, .first_turn = true}; }
  void SetUp() override {}

  // Red's sitting opened; `gun_at` moves his hidden gun's start (a copy of the game that differs only in
  // what Blue cannot see), the replay's header with it.
  void open_as_red(int gun_at = -1) {
    ASSERT_NO_FATAL_FAILURE(reopen_as(red));
    stood_drawn.clear();
    gun = piece_named("Red 2. Art");
    ASSERT_GE(gun, 0);
    ASSERT_EQ(piece(gun).hidden, 2);
    if (gun_at >= 0) {
      piece(gun).location = gun_at;
      replay_put_pair(4 + 5 * gun, gun_at);
      rebuild_hex_piece_counts();
      game_changed = 0;
    }
    stood = live_pieces();
    for (int w : {blue, visitor, gamemaster}) stood_drawn.push_back(drawn_for(w));
  }

  // Game > Log-In as Another Player (the visitor by the log-on's Visitor button).
  void switch_to(int player) { switch_player(script, player); }

  // One piece moved along `path` from where it stands, each location clicked in turn and OK, as the
  // board's Move does: each step looks for what the piece reveals, and for whether the enemy finds it.
  static void move_along(int p, const std::vector<int>& path) {
    moving_piece_list[0] = p;
    moving_piece_list[1] = -1;
    move_path[0] = end_location;
    ASSERT_TRUE(add_move_step(piece(p).location));
    for (int location : path) ASSERT_TRUE(add_move_step(location));
    commit_move();
    ASSERT_EQ(piece(p).location, path.back());
  }

  // Red's hidden gun beside Blue's armour, which his turn drove up to the Red line.
  void gun_beside_blue() {
    const int armour = piece_named("Blue 3. Arm");
    ASSERT_GE(armour, 0);
    ASSERT_EQ(piece(armour).location, cell(18, 12));
    ASSERT_NO_FATAL_FAILURE(move_along(gun, {cell(19, 15), cell(18, 13)}));
  }
  void range_reveal() { window().pick_menu(1117); }
  void los_reveal() { window().pick_menu(1118); }

  // Replay > Clear Replay, or Game > Next Turn / Set Turn with the clear ticked.
  void clear_replay() {
    script.on_open("ID_advance_turn_form", [](Form& f) { f.click("ok"); });
    window().pick_menu(1030);
  }
  void next_turn() {
    script.on_open("ID_advance_turn_form", [](Form& f) { f.check("clear_replay", true).click("ok"); });
    window().pick_menu(1032);
  }
  // File > Save, and the game opened again with Red logged on.
  void save_and_reopen() {
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0);
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(red));
  }

  // Replay > Show All without a pause, as the logged-on player watches it; No to the question after it.
  Watched watch() {
    Watched w;
    script.on_open("ID_set_replay_delay_form",
                   [](Form& f) { f.click("no_delay_button").check("blink", false).click("ok_button"); });
    script.on_every_open("ID_comment_text_form", [](Form& f) { f.click("cb_1"); });
    // A reveal is shown with the pause window, whatever the pace.
    script.on_every_open("ID_replay_paused_form", [](Form& f) { f.click("cb_1"); });
    script.on_open("ID_control_replay_form", [this, &w](Form& f) {
      w.start = drawn_for(logged_on_player);
      auto* player = dynamic_cast<control_replay_form*>(&f.form());
      for (int i = 0; i < 4000 && f.is_open(); ++i) script.advance(10);
      EXPECT_FALSE(f.is_open());
      if (!player) return;
      for (const replay_description& d : player->descriptions) {
        std::string line = d.title;
        for (const std::string& l : d.lines) line += " / " + l;
        w.lines.push_back(line);
      }
    });
    script.answer_box(wfc::id_no, "Further Actions");
    window().pick_menu(1028);
    script.on_every_open("ID_comment_text_form", nullptr);
    script.on_every_open("ID_replay_paused_form", nullptr);
    return w;
  }

  // After the clear: the header holds every piece where and as it stood, the replay ends on the game, and
  // each watcher's show starts with what he was shown of the game as it stood.
  void expect_starts_where_the_game_stood() {
    EXPECT_EQ(header_pieces(), stood);
    EXPECT_EQ(played_back(), live_pieces());
    const int watchers[] = {blue, visitor, gamemaster};
    for (std::size_t k = 0; k < std::size(watchers); ++k) {
      SCOPED_TRACE("watched by " + std::string(watchers[k] < 0 ? "the visitor" : player_name(watchers[k])));
      ASSERT_NO_FATAL_FAILURE(switch_to(watchers[k]));
      const Watched w = watch();
      EXPECT_EQ(w.start, stood_drawn[k]);
      EXPECT_FALSE(w.lines.empty());
    }
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }

  Script script;
  int gun = -1;
  std::vector<piece_state> stood;
  std::vector<std::vector<std::string>> stood_drawn;
};

struct Turn {
  const char* name;
  std::function<void(AClearStartsWhereTheGameStood&)> play;
};

// Red's turns, each cleared by Clear Replay and by Next Turn, in the same sitting and after the game was
// saved and opened again; then watched by Blue, the visitor and the gamemaster.
TEST_F(AClearStartsWhereTheGameStood, ForEveryKindOfChangeTheClearTakesBack) {
  using T = AClearStartsWhereTheGameStood;
  const Turn turns[] = {
      // The case as it was found.
      {"Red's hidden gun beside Blue's armour, then the range auto-reveal",
       [](T& t) {
         ASSERT_NO_FATAL_FAILURE(t.gun_beside_blue());
         t.range_reveal();
       }},
      {"the same with the line-of-sight auto-reveal",
       [](T& t) {
         ASSERT_NO_FATAL_FAILURE(t.gun_beside_blue());
         t.los_reveal();
       }},
      {"moves that reveal and are found on the way, a flip, hidden states changed, both auto-reveals",
       [](T& t) {
         auto_reveal_moving_range = 1;
         // Red's hidden infantry comes up beside Blue's hidden infantry: each finds the other.
         const int red_inf = piece_named("Red 6. Inf"), blue_inf = piece_named("Blue 6. Inf");
         ASSERT_GE(red_inf, 0);
         ASSERT_GE(blue_inf, 0);
         ASSERT_EQ(piece(red_inf).hidden, 2);
         ASSERT_EQ(piece(blue_inf).hidden, 2);
         ASSERT_NO_FATAL_FAILURE(move_along(red_inf, {cell(14, 17), cell(9, 17)}));
         EXPECT_EQ(piece(blue_inf).hidden, 0);
         EXPECT_EQ(piece(red_inf).hidden, 0);
         auto_reveal_moving_range = 0;
         const int armour = piece_named("Red 1. Arm");
         ASSERT_GE(armour, 0);
         ASSERT_TRUE(flip_unit(armour));
         const int open_inf = piece_named("Red 1. Inf");
         ASSERT_EQ(piece(open_inf).hidden, 0);
         piece(open_inf).hidden = 2;
         replay_record_hidden_change(red, open_inf, 0, 2);
         ASSERT_NO_FATAL_FAILURE(t.gun_beside_blue());
         t.range_reveal();
         piece(open_inf).hidden = 1;
         replay_record_hidden_change(red, open_inf, 2, 1);
         t.los_reveal();
       }},
  };
  struct Clear {
    const char* name;
    void (T::*clear)();
    bool reopened;
  };
  const Clear clears[] = {{"Clear Replay", &T::clear_replay, false},
                          {"Next Turn", &T::next_turn, false},
                          {"Clear Replay after reopening", &T::clear_replay, true},
                          {"Next Turn after reopening", &T::next_turn, true}};
  for (const Turn& turn : turns) {
    for (const Clear& clear : clears) {
      SCOPED_TRACE(std::string(turn.name) + ", cleared by " + clear.name);
      ASSERT_NO_FATAL_FAILURE(open_as_red());
      const std::size_t read_with_the_game = replay_action_openers().size();
      ASSERT_GT(read_with_the_game, 0u);
      ASSERT_NO_FATAL_FAILURE(turn.play(*this));
      const std::vector<int> kinds = sight::replay_kinds();
      ASSERT_NE(std::find(kinds.begin(), kinds.end(), replay_kind_move), kinds.end());
      const std::vector<piece_state> now = live_pieces();
      if (clear.reopened) {
        ASSERT_NO_FATAL_FAILURE(save_and_reopen());
      }
      (this->*clear.clear)();
      // Blue's turn went with the clear; Red's own stayed, his save's mark with them.
      std::vector<int> reds(kinds.begin() + static_cast<std::ptrdiff_t>(read_with_the_game), kinds.end());
      if (clear.reopened) reds.push_back(replay_kind_game_saved);
      EXPECT_EQ(sight::replay_kinds(), reds);
      EXPECT_EQ(live_pieces(), now);
      ASSERT_NO_FATAL_FAILURE(expect_starts_where_the_game_stood());
    }
  }
}

// The case as it was found, by the pieces: Blue's show does not draw Red's hidden gun where it stood, nor
// Red's open pieces as hidden symbols; and on a copy of the game whose gun stood elsewhere out of Blue's
// sight, Blue is shown the same throughout.
TEST_F(AClearStartsWhereTheGameStood, BluesShowHoldsNothingOfWhatHeCouldNotSee) {
  std::vector<Watched> shown;
  for (int gun_at : {-1, cell(24, 19)}) {
    SCOPED_TRACE(gun_at < 0 ? "the demo" : "the gun stood elsewhere");
    ASSERT_NO_FATAL_FAILURE(open_as_red(gun_at));
    const sight::Sight before = sight::sight_of(blue);
    ASSERT_EQ(before.level[static_cast<std::size_t>(gun)], 0);
    ASSERT_NO_FATAL_FAILURE(gun_beside_blue());
    range_reveal();
    // Blue's armour found the gun; Red's pieces that no Blue piece finds went hidden with the reveal.
    EXPECT_EQ(piece(gun).hidden, 0);
    std::vector<int> reds_open;
    for (int p = 0; p < unit_count; ++p)
      if (before.owner[static_cast<std::size_t>(p)] == red &&
          stood[static_cast<std::size_t>(p)].hidden == 0 && !(piece(p).flags & unit_in_pool) &&
          on_board(piece(p).location))
        reds_open.push_back(p);
    ASSERT_FALSE(reds_open.empty());
    EXPECT_TRUE(std::any_of(reds_open.begin(), reds_open.end(), [](int p) { return piece(p).hidden != 0; }));
    clear_replay();
    ASSERT_NO_FATAL_FAILURE(save_and_reopen());
    ASSERT_NO_FATAL_FAILURE(switch_to(blue));
    const Watched w = watch();
    const std::string gun_prefix = std::to_string(gun) + " at ";
    for (const std::string& d : w.start) EXPECT_NE(d.rfind(gun_prefix, 0), 0u) << "the gun is drawn: " << d;
    for (int p : reds_open) {
      const std::string open =
          std::to_string(p) + " at " + std::to_string(stood[static_cast<std::size_t>(p)].place) + ": level 3";
      EXPECT_TRUE(std::any_of(w.start.begin(), w.start.end(),
                              [&](const std::string& d) { return d.rfind(open, 0) == 0; }))
          << "Red's open piece " << p << " is not drawn as it stood";
    }
    EXPECT_EQ(w.start, stood_drawn[0]);
    EXPECT_EQ(played_back(), live_pieces());
    shown.push_back(w);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].start, shown[1].start);
  EXPECT_EQ(shown[0].lines, shown[1].lines);
}

}  // namespace clear_starts_case
}  // namespace kvrgame::test
