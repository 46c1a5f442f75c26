// Replay > Show All on the demo, from the menu, on the virtual clock: each shown action's caption and
// description, Stop during a pause, the pause window's Quit, and the real game given back afterwards; and the
// Undo button with its preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/flip_units.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "game/replay/replay_settings.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/demo_window.h"
#include "tests/support/game_state.h"
#include "tests/support/main_fixture.h"
#include "tests/support/recent_demo.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

struct game_state : kvr_test::real_game_state {
  int pieces_end;
  static game_state now() { return {kvr_test::real_game_state::now(), unit_count}; }
  bool operator==(const game_state&) const = default;
};

// What the player window showed, step by step.
struct shown_step {
  std::string caption;
  std::string title;
  std::vector<std::string> lines;
};

class ShowAll : public test::DemoWindow {
 protected:
  // Pieces of the logged-on player's on the board that he sees, each alone at its location.
  std::vector<int> own_pieces() {
    std::vector<int> out;
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      const class_struct* c = class_at(u.class_index);
      if (u.location < 0 || u.location >= hex_count || (u.flags & unit_in_pool) || !c ||
          c->owner != logged_on_player || unit_visibility(p) != 3 || u.location % map_cols + 3 >= map_cols)
        continue;
      out.push_back(p);
    }
    return out;
  }
  int own_pool_piece(int pool) {
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if ((u.flags & unit_in_pool) && u.location == pool) return p;
    }
    return -1;
  }

  // Settings: no pause (or `delay`), no blink, from the first action.
  void settings(int delay, const char* shot = nullptr) {
    script.on_open("ID_set_replay_delay_form", [delay, shot](wfc::testing::Form& f) {
      if (shot) {
        EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / shot).string()));
      }
      f.check("blink", false);
      if (delay == 0)
        f.click("no_delay_button");
      else if (delay == 20)
        f.click("stop_button");
      else
        f.slide("slider", delay);
      f.click("ok_button");
    });
  }
  // Runs the player window on the virtual clock, noting each new description with the caption shown then;
  // `during` may act on the window after each step of the clock.
  void watch(std::vector<shown_step>& steps,
             std::function<void(wfc::testing::Form&, control_replay_form&)> during = nullptr) {
    script.on_open("ID_control_replay_form", [this, &steps, during](wfc::testing::Form& f) {
      auto* w = dynamic_cast<control_replay_form*>(&f.form());
      ASSERT_NE(w, nullptr);
      for (int i = 0; i < 2000 && f.is_open(); ++i) {
        script.advance(10);
        while (steps.size() < w->descriptions.size()) {
          const replay_description& d = w->descriptions[steps.size()];
          steps.push_back({w->captions[steps.size()], d.title, d.lines});
        }
        if (during && f.is_open()) during(f, *w);
      }
      EXPECT_FALSE(f.is_open());
    });
  }

  Script script;
};

// Every kind of piece and card action recorded on the demo, watched from the menu with no pause: one
// action per step, each described, and the real game the same afterwards.
TEST_F(ShowAll, EveryActionIsShownInTurnAndTheRealGameComesBack) {
  const std::vector<int> mine = own_pieces();
  ASSERT_GE(mine.size(), 3u);
  const int p1 = mine[0], p2 = mine[1], p3 = mine[2];
  const int l1 = unit_info[static_cast<std::size_t>(p1)].location;
  const int l2 = unit_info[static_cast<std::size_t>(p2)].location;
  const int c1 = unit_info[static_cast<std::size_t>(p1)].class_index;
  const int c3 = unit_info[static_cast<std::size_t>(p3)].class_index;
  const int pooled = own_pool_piece(0);
  ASSERT_GE(pooled, 0);
  // A deck of one card, beside the demo's pools.
  const int deck = add_pool_slot();
  ASSERT_GE(deck, 0);
  pool_struct& d = pool_array[static_cast<std::size_t>(deck)];
  std::memcpy(d.name, "Events", 6);
  d.type = pool_type_deck;
  const int card = add_unit();
  ASSERT_GE(card, 0);
  unit_info[static_cast<std::size_t>(card)].location = deck;
  unit_info[static_cast<std::size_t>(card)].flags = unit_in_pool;
  d.count = 1;
  ASSERT_TRUE(replay_start_new());

  const int path[] = {l1, l1 + 1, l1 + 2, 63000};
  const int movers[] = {p1, -1};
  replay_record_move(0, movers, path);
  replay_record_unit_placed(pooled, unit_info[static_cast<std::size_t>(pooled)].class_index, 1, 0, l1 + 1);
  replay_record_unit_removed(p2, l2, 1, 0);
  replay_record_class_change(p1, c1, c3);
  replay_record_class_change(p3, c3, c1);
  const std::uint8_t v300[4] = {0, 0, 1, 44}, v1000[4] = {0, 0, 3, 232};
  replay_record_value_change('U', 0, v300, 1, v1000, 1, p1);
  replay_record_deck_card_played(deck, card, l1 + 2, 1);
  replay_record_stack_order(p1, p2);
  ASSERT_EQ(replay_action_openers().size(), 8u);
  game_changed = 0;
  const game_state before = game_state::now();
  std::vector<std::int32_t> symbols;
  for (std::size_t i = 0; i < class_array.size(); ++i) symbols.push_back(class_array[i].symbol);

  settings(0, "replay_settings.png");
  std::vector<shown_step> steps;
  watch(steps);
  script.answer_box(wfc::id_no, "Further Actions");
  window().pick_menu(1028);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();

  const std::string to = hex_location_text(l1 + 2);
  const std::vector<std::string> titles = {"Movement Replay",
                                           " Piece Added To Board ",
                                           " Piece Removed From Board ",
                                           " Piece Flipped or Class Changed ",
                                           " Piece Flipped or Class Changed ",
                                           "",
                                           "Card Played From Deck"};
  ASSERT_EQ(steps.size(), titles.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].caption, " Replay Action: " + std::to_string(i + 1));
    if (i != 5) {
      EXPECT_EQ(steps[i].title, titles[i]);
    }
  }
  EXPECT_EQ(steps[0].lines[0], "1 piece moving from  [" + hex_location_text(l1) + "]  to  [" + to + "]");
  EXPECT_EQ(steps[0].lines[1], "( 3 moves )");
  EXPECT_EQ(steps[2].lines[1], "To pool:  Blue Reinforcements");
  EXPECT_EQ(steps[5].lines[1], "FROM:  300  (Numeric)");
  EXPECT_EQ(steps[6].lines[1], "Card Played to:  " + to);
  // Played face up, the card shows its face to every watcher: the line names it.
  const class_struct& face =
      class_array[static_cast<std::size_t>(unit_info[static_cast<std::size_t>(card)].class_index)];
  EXPECT_EQ(steps[6].lines[2],
            "Card was placed face-up:  " + std::string(face.name, strnlen(face.name, sizeof face.name)));

  EXPECT_TRUE(game_state::now() == before);
  for (std::size_t i = 0; i < class_array.size(); ++i) EXPECT_EQ(class_array[i].symbol, symbols[i]);
  EXPECT_EQ(replay_action_openers().size(), 8u);
  EXPECT_TRUE(form->undo_button.enabled());
}

// Stop during a pause of 3 s closes the window at once, after the one action shown.
TEST_F(ShowAll, StopDuringAPauseEndsAtOnce) {
  const std::vector<int> mine = own_pieces();
  ASSERT_GE(mine.size(), 1u);
  ASSERT_TRUE(replay_start_new());
  const int l = unit_info[static_cast<std::size_t>(mine[0])].location;
  const int path[] = {l, l + 1, l + 2, 63000};
  const int movers[] = {mine[0], -1};
  replay_record_move(0, movers, path);
  for (int i = 0; i < 2; ++i) replay_record_game_saved();
  const game_state before = game_state::now();
  settings(15);
  std::vector<shown_step> steps;
  long long stopped_at = -1;
  script.on_open("ID_control_replay_form", [&](wfc::testing::Form& f) {
    auto* w = dynamic_cast<control_replay_form*>(&f.form());
    for (int i = 0; i < 100 && w->descriptions.empty() && f.is_open(); ++i) script.advance(10);
    ASSERT_EQ(w->descriptions.size(), 1u);
    ASSERT_EQ(w->next_interval, 3000);
    ASSERT_TRUE(w->timer.running());
    script.deliver_posted();
    wfc::process_pending();
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "replay_player_window.png").string()));
    EXPECT_TRUE(form->screenshot((kvr_test::output_dir() / "replay_shown_move.png").string()));
    stopped_at = script.now();
    f.click("pictbttn_1");
    EXPECT_FALSE(f.is_open());
  });
  script.answer_box(wfc::id_no, "Further Actions");
  window().pick_menu(1028);
  EXPECT_GE(stopped_at, 0);
  EXPECT_EQ(replay_quit, 1);
  EXPECT_TRUE(game_state::now() == before);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// The turn routine the help tells: the opponent's turn (Blue's first, in the demo) watched with Show All,
// "STOP after each move" chosen in Replay Settings (which opens with no delay, as it comes), each action
// waiting in "Replay Info" until OK; Yes to the question after it, and in "Advance Turn / Clear Replay
// Options" the boxes as they come and the turn moved on by one arrow click. The watched turn is cleared and
// the new turn set, so the replay then holds only what this player does.
TEST_F(ShowAll, TheHelpsTurnRoutineClearsTheWatchedTurnAndMovesTheTurnOn) {
  parts.first_turn = true;
  ASSERT_NO_FATAL_FAILURE(reopen_as(2));
  ASSERT_EQ(replay_action_openers().size(), 4u);
  const int turn = game_turn;
  script.on_open("ID_set_replay_delay_form", [](wfc::testing::Form& f) {
    EXPECT_TRUE(f.checked("no_delay_button"));
    f.click("stop_button");
    f.click("ok_button");
  });
  std::vector<std::string> waited;
  script.on_every_open("ID_replay_paused_form", [&waited](wfc::testing::Form& f) {
    waited.push_back(f.caption());
    f.click("cb_1");
  });
  std::vector<shown_step> steps;
  watch(steps);
  // Blue's attack shows its combat summary, which the watcher closes.
  script.on_every_open("ID_combat_summary_form", [](wfc::testing::Form& f) { f.click("cb_1"); });
  script.answer_box(wfc::id_yes, "Further Actions");
  script.on_open("ID_advance_turn_form", [turn](wfc::testing::Form& f) {
    EXPECT_TRUE(f.checked("clear_replay"));
    EXPECT_TRUE(f.checked("clear_move_flags"));
    EXPECT_TRUE(f.checked("clear_combat_flags"));
    EXPECT_EQ(f.text("textb_1"), std::to_string(turn));
    f.spin("updown_1", +1).click("ok");
  });
  window().pick_menu(1028);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_FALSE(steps.empty());
  // Blue's two moves and his placement each waited for the watcher in "Replay Info"; his attack waited in its
  // combat summary.
  EXPECT_EQ(waited, (std::vector<std::string>{"Action: 1", "Action: 2", "Action: 4"}));
  EXPECT_EQ(std::count(script.opened_forms().begin(), script.opened_forms().end(), "ID_combat_summary_form"), 1);
  EXPECT_EQ(replay_delay, 20);
  EXPECT_EQ(game_turn, turn + 1);
  EXPECT_TRUE(replay_action_openers().empty());
}

// Replay Settings left by Cancel, its close box or Escape: nothing is played and the replay is not offered
// for clearing.
TEST_F(ShowAll, LeavingTheSettingsWithoutStartReplaysNothing) {
  ASSERT_TRUE(replay_start_new());
  replay_record_game_saved();
  replay_record_game_saved();
  const std::function<void(wfc::testing::Form&)> ways[] = {
      [](wfc::testing::Form& f) { f.click("cancel_button"); },
      [](wfc::testing::Form& f) { f.close(); },
      [](wfc::testing::Form& f) { f.press_escape(); },
  };
  for (std::size_t i = 0; i < std::size(ways); ++i) {
    SCOPED_TRACE(i);
    Script run;
    run.on_open("ID_set_replay_delay_form", [&ways, i](wfc::testing::Form& f) {
      f.click("no_delay_button");
      ways[i](f);
      EXPECT_FALSE(f.is_open());
    });
    window().pick_menu(1028);
    EXPECT_TRUE(run.all_answers_used());
    EXPECT_EQ(std::count(run.opened_forms().begin(), run.opened_forms().end(), "ID_control_replay_form"), 0);
    EXPECT_TRUE(run.boxes().empty());
    EXPECT_EQ(replay_action_openers().size(), 2u);
  }
}

// With the stop after each action the pause window opens; its Quit ends the replay after that action.
TEST_F(ShowAll, QuitInThePauseWindowEndsAfterTheAction) {
  ASSERT_TRUE(replay_start_new());
  replay_record_game_saved();
  replay_record_game_saved();
  settings(20);
  std::string caption;
  script.on_open("ID_replay_paused_form", [&](wfc::testing::Form& f) {
    caption = f.caption();
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "replay_info.png").string()));
    f.click("cb_2");
  });
  std::vector<shown_step> steps;
  watch(steps);
  script.answer_box(wfc::id_no, "Further Actions");
  window().pick_menu(1028);
  EXPECT_EQ(caption, "Action: 1");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].lines, (std::vector<std::string>{"Game Saved", "The Game was Saved to File"}));
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// The Undo button previews a move on request and takes it back: the piece where it started.
TEST_F(ShowAll, TheUndoButtonPreviewsAndTakesBackAMove) {
  const std::vector<int> mine = own_pieces();
  ASSERT_GE(mine.size(), 1u);
  const int p = mine[0];
  // Watching rebuilds the piece table: the piece is looked up again after the preview.
  auto u = [p]() -> unit_info_struct& { return unit_info[static_cast<std::size_t>(p)]; };
  const int from = u().location;
  const int path[] = {from, from + 1, 63000};
  const int movers[] = {p, -1};
  replay_record_move(0, movers, path);
  const std::int32_t before_from = hex_piece_count[static_cast<std::size_t>(from)];
  --hex_piece_count[static_cast<std::size_t>(from)];
  ++hex_piece_count[static_cast<std::size_t>(from + 1)];
  u().location = from + 1;
  u().flags |= unit_moved;
  update_tool_buttons(*form);
  const long long paused = script.paused_ms();
  script.answer_box(wfc::id_yes, "Last Action Information");
  script.answer_box(wfc::id_yes, "Undo Last Action");
  window().click("undo_button");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_GE(script.paused_ms() - paused, 18 * 200);
  EXPECT_EQ(u().location, from);
  EXPECT_FALSE(u().flags & unit_moved);
  EXPECT_EQ(hex_piece_count[static_cast<std::size_t>(from)], before_from);
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(game_changed, 1);
}

// A flip of a piece that lies in a force pool is recorded with the pool's number where a board piece has its
// location. No command of the program flips a pooled piece on record (the pools' Edit Piece Info changes a
// class unrecorded), but a game from elsewhere may hold such a flip: it is recorded here as the flip commands
// record one. Red's armour in his pool (the pool numbered 1, which is also a location of the board) flips to
// infantry, once seen by all and once hidden. Its undo previews it and takes it back; saved, the game is
// watched with Show All by Red and by Blue: the piece never stands on the board, the text names the pool to
// whoever may list the piece there and no location to anybody, and the game afterwards is as before.
class PlaybackOfAFlip : public ShowAll {
 protected:
  static unit_info_struct& piece(int p) { return unit_info[static_cast<std::size_t>(p)]; }
  static std::string name_of_class(int c) {
    const class_struct* k = class_at(c);
    return k ? std::string(k->name, strnlen(k->name, sizeof k->name)) : std::string();
  }
  // The piece lies in its pool, and nothing stands on the location of the pool's number that did not before.
  static void in_its_pool(int p, int pool_location, std::int32_t pieces_at_one) {
    EXPECT_TRUE(piece(p).flags & unit_in_pool);
    EXPECT_EQ(piece(p).location, pool_location);
    EXPECT_EQ(hex_piece_count[1], pieces_at_one);
  }
};

TEST_F(PlaybackOfAFlip, APieceFlippedInItsPoolStaysThere) {
  constexpr int blue = 1, red = 2, reds_pool = 1;
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden" : "seen by all");
    ASSERT_NO_FATAL_FAILURE(reopen_as(red));
    int p = -1;
    for (int q = 0; q < unit_count && p < 0; ++q)
      if ((piece(q).flags & unit_in_pool) && piece(q).location == reds_pool &&
          flip_class_for(piece(q).class_index) >= 0)
        p = q;
    ASSERT_GE(p, 0);
    const int armour = piece(p).class_index, infantry = flip_class_for(armour);
    const std::string name(piece(p).name, strnlen(piece(p).name, sizeof piece(p).name));
    piece(p).hidden = hidden ? 2 : 0;
    ASSERT_TRUE(replay_start_new());
    const std::int32_t at_one = hex_piece_count[1];

    // The flip, and its undo with the preview first.
    ASSERT_TRUE(flip_unit(p));
    ASSERT_EQ(replay_array[static_cast<std::size_t>(replay_last_action()) + 1], replay_kind_class_change);
    ASSERT_EQ(replay_pair_at(replay_last_action() + 13), reds_pool);
    update_tool_buttons(*form);
    script.answer_box(wfc::id_yes, "Last Action Information");
    script.answer_box(wfc::id_yes, "Undo Last Action");
    window().click("undo_button");
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_EQ(piece(p).class_index, armour);
    in_its_pool(p, reds_pool, at_one);
    EXPECT_TRUE(replay_action_openers().empty());
    EXPECT_EQ(click_mode, 0);

    ASSERT_TRUE(flip_unit(p));
    window().pick_menu(1005);  // File > Save
    for (const int watcher : {red, blue}) {
      SCOPED_TRACE(watcher == red ? "Red" : "Blue");
      ASSERT_NO_FATAL_FAILURE(reopen_saved_as(watcher));
      ASSERT_EQ(piece(p).class_index, infantry);
      const game_state before = game_state::now();
      settings(0);
      std::vector<shown_step> steps;
      // During the show the replay's own table holds the pieces; the header keeps no pool's number.
      watch(steps, [&](wfc::testing::Form&, control_replay_form&) {
        ASSERT_LT(static_cast<std::size_t>(p), unit_info.size());
        in_its_pool(p, in_pool_replay_location, at_one);
        for (int i = 0; i < replay_redraw_size && replay_redraw_list[i] != 63000; ++i)
          EXPECT_NE(replay_redraw_list[i], 1);
      });
      script.answer_box(wfc::id_no, "Further Actions");
      window().pick_menu(1028);
      EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
      ASSERT_EQ(steps.size(), 2u);
      EXPECT_EQ(steps[0].title, " Piece Flipped or Class Changed ");
      const std::vector<std::string> told =
          hidden && watcher == blue
              ? std::vector<std::string>{"Hidden/Unknown Piece"}
              : std::vector<std::string>{
                    name, "Changed from:  " + name_of_class(armour) + "  To:  " + name_of_class(infantry),
                    "In pool:  Red Reinforcements"};
      EXPECT_EQ(steps[0].lines, told);
      EXPECT_EQ(steps[1].lines, (std::vector<std::string>{"Game Saved", "The Game was Saved to File"}));
      EXPECT_TRUE(game_state::now() == before);
      in_its_pool(p, reds_pool, at_one);
      EXPECT_EQ(piece(p).class_index, infantry);
    }
  }
}

}  // namespace
}  // namespace kvrgame
