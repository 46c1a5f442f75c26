// Undo on the demo game through the window's Undo button and its U key: only the player who made the last
// action, or the gamemaster, takes it back; anyone else is told that it is another player's and learns
// nothing more. After every kind of undo the board and the information boxes are those of the game saved
// and opened again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/main/cycle_units.h"
#include "game/main/main_form.h"
#include "game/main/play_commands.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/flip_units.h"
#include "game/pieces/rules/unit_table.h"
#include "game/play/board_moves.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/info_boxes.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/board_steps.h"
#include "tests/support/demo_window.h"
#include "demo/demo_game.h"
#include "tests/support/game_state.h"
#include "tests/support/main_fixture.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/replay_makers.h"
#include "tests/support/test_output.h"
#include "tests/support/watcher_games.h"

namespace kvrgame::test {
namespace {

using kvr_test::piece_named;

using wfc::testing::Script;

constexpr int undo_gamemaster = 0, undo_blue = 1, undo_red = 2, undo_visitor = -1;

// The piece table, a free record (a piece taken out of the game, or a slot a new piece may take) alike
// whatever it held; the free records and the end record at its end do not count, so a table grown by a
// placement that was taken back is the table it was.
struct undo_pieces {
  std::vector<std::vector<unsigned char>> records;
  static undo_pieces take() {
    undo_pieces t;
    for (std::size_t p = 0; p < unit_info.size(); ++p) {
      const unit_info_struct& u = unit_info[p];
      const auto* b = reinterpret_cast<const unsigned char*>(&u);
      const bool free = u.location == unit_free_location || u.location == unit_end_location;
      t.records.push_back(free ? std::vector<unsigned char>{} : std::vector<unsigned char>(b, b + sizeof u));
    }
    while (!t.records.empty() && t.records.back().empty()) t.records.pop_back();
    return t;
  }
  bool operator==(const undo_pieces&) const = default;
};

// The game as undo must leave it or give it back: the tables, the counts and the replay's bytes.
struct undo_game_now {
  kvr_test::real_game_state tables;
  undo_pieces pieces;
  std::vector<std::uint8_t> stream;
  static undo_game_now take() {
    undo_game_now g{kvr_test::real_game_state::now(), undo_pieces::take(), {}};
    g.tables.changed = 0;  // an undo marks the game changed, as the action did
    g.tables.pieces.clear();
    for (int i = 0; i <= replay_stream_length(); ++i)
      g.stream.push_back(replay_array[static_cast<std::size_t>(i)]);
    return g;
  }
  bool operator==(const undo_game_now&) const = default;
};

// One kind of action Blue makes: `prepare` sets the stage (not part of the action), `act` makes and records
// it and returns the locations it concerns.
struct undo_action_case {
  const char* name;
  std::function<void()> prepare;
  std::function<std::vector<int>()> act;
  // The first box Undo shows its maker: the question, or the stack order's own.
  int answer = wfc::id_no;
};

class UndoRights : public DemoWindow {
 protected:
  // Blue's first turn is in the replay, as the demo is shipped: its last action, Blue's infantry taken from
  // his pool to A 1313, is on record without the name of the player who made it.
  UndoRights() { parts.first_turn = true; }

  static unit_info_struct& piece(int p) { return unit_info[static_cast<std::size_t>(p)]; }
  static int owner_of(int p) { return class_at(piece(p).class_index)->owner; }
  // Blue's pieces on the board, and a free location beside the first one.
  static std::vector<int> blue_on_board() {
    std::vector<int> out;
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = piece(p);
      if (u.location >= 0 && u.location < hex_count && !(u.flags & unit_in_pool) &&
          owner_of(p) == undo_blue && u.value_types[0] != card_value_type)
        out.push_back(p);
    }
    return out;
  }
  static int empty_near(int location) {
    for (int n = location + 1; n < hex_count; ++n)
      if (hex_piece_count[static_cast<std::size_t>(n)] == 0 && n / map_cols == location / map_cols) return n;
    for (int n = location - 1; n >= 0; --n)
      if (hex_piece_count[static_cast<std::size_t>(n)] == 0) return n;
    return -1;
  }
  static int blue_class(const char* name) {
    for (int c = 0; c < class_count(); ++c)
      if (std::strncmp(class_array[static_cast<std::size_t>(c)].name, name, 25) == 0) return c;
    return -1;
  }
  static int class_count() {
    int n = 0;
    while (static_cast<std::size_t>(n) < class_array.size() &&
           class_array[static_cast<std::size_t>(n)].symbol != 30000)
      ++n;
    return n;
  }
  // A new piece of the class at the location, as the placement commands make one.
  static int made_piece(int klass, int location) {
    const int p = add_unit();
    unit_info_struct& u = piece(p);
    u.class_index = klass;
    std::snprintf(u.name, sizeof u.name, "Blue New %d", p);
    u.location = location;
    ++hex_piece_count[static_cast<std::size_t>(location)];
    return p;
  }
  static void set_value(int index, char letter, int n, int value) {
    std::uint8_t* values =
        letter == 'U' ? piece(index).values[n] : class_array[static_cast<std::size_t>(index)].values[n];
    std::uint8_t* types =
        letter == 'U' ? piece(index).value_types : class_array[static_cast<std::size_t>(index)].value_types;
    std::uint8_t old[4], now[4] = {0, 0, 0, static_cast<std::uint8_t>(value)};
    std::memcpy(old, values, 4);
    const int old_type = types[n];
    std::memcpy(values, now, 4);
    types[n] = 1;
    replay_record_value_change(letter, n, old, old_type, now, 1, index);
  }

  // Every kind of action undo takes back, each made by Blue as the game's commands make it.
  std::vector<undo_action_case> blues_actions() {
    const int infantry = blue_class("Blue Infantry");
    std::vector<undo_action_case> cases;
    cases.push_back({"movement", {}, [] {
                       const int p = blue_on_board()[0];
                       const int from = piece(p).location, to = empty_near(from);
                       kvr_test::move_one_step(p, from, to);
                       return std::vector<int>{from, to};
                     }});
    cases.push_back({"combat", {}, [] {
                       const int attacker = blue_on_board()[0], defender = piece_named("Red 1. Inf");
                       const int attackers[] = {attacker, -1}, defenders[] = {defender, -1};
                       replay_record_combat(attackers, defenders);
                       piece(attacker).flags |= unit_attacked;
                       piece(defender).flags |= unit_defended;
                       return std::vector<int>{piece(attacker).location, piece(defender).location};
                     }});
    cases.push_back({"a piece taken from a pool", {}, [] {
                       int p = -1;
                       for (int q = 0; q < unit_count && p < 0; ++q)
                         if ((piece(q).flags & unit_in_pool) && piece(q).location == 0) p = q;
                       const int to = empty_near(blue_on_board()[0]);
                       piece(p).location = to;
                       piece(p).flags &= static_cast<std::uint8_t>(~unit_in_pool);
                       ++hex_piece_count[static_cast<std::size_t>(to)];
                       --pool_array[0].count;
                       replay_record_unit_placed(p, piece(p).class_index, 1, 0, to);
                       return std::vector<int>{to};
                     }});
    cases.push_back({"a piece made on the board", {}, [infantry] {
                       const int to = empty_near(blue_on_board()[0]);
                       const int p = made_piece(infantry, to);
                       replay_record_unit_placed(p, infantry, 0, 0, to);
                       return std::vector<int>{to};
                     }});
    cases.push_back({"a group of pieces", {}, [infantry] {
                       const int to = empty_near(blue_on_board()[0]);
                       std::vector<int> made;
                       for (int i = 0; i < 3; ++i) made.push_back(made_piece(infantry, to));
                       // Each new piece joins the records every replay holds as it is first named.
                       made[0] = replay_record_multi_placed(to, made[0], {{3, infantry}});
                       for (int p : made) replay_record_unit_placed(p, infantry, 0, 0, to);
                       return std::vector<int>{to};
                     }});
    cases.push_back({"a piece removed from the game", {}, [this] {
                       const int p = blue_on_board()[0];
                       const int from = piece(p).location;
                       script.on_open("ID_remove_unit_to_form", [](wfc::testing::Form& f) {
                         f.click("remove_button");
                         f.click("cb_2");
                       });
                       remove_unit_from_map(p);
                       return std::vector<int>{from};
                     }});
    cases.push_back({"a piece removed into a pool", {}, [this] {
                       const int p = blue_on_board()[0];
                       const int from = piece(p).location;
                       script.on_open("ID_remove_unit_to_form", [](wfc::testing::Form& f) {
                         f.click("place_to_pool_button");
                         f.select("pool_list", 0);
                         f.click("cb_2");
                       });
                       remove_unit_from_map(p);
                       EXPECT_TRUE(piece(p).flags & unit_in_pool);
                       return std::vector<int>{from, 0};
                     }});
    cases.push_back({"a flip", {}, [] {
                       const int p = piece_named("Blue 3. Arm");
                       EXPECT_TRUE(flip_unit(p));
                       return std::vector<int>{piece(p).location};
                     }});
    cases.push_back({"a piece value", {}, [] {
                       const int p = blue_on_board()[0];
                       set_value(p, 'U', 0, 9);
                       return std::vector<int>{piece(p).location};
                     }});
    cases.push_back({"a class value", {}, [infantry] {
                       set_value(infantry, 'C', 1, 7);
                       return std::vector<int>{piece(blue_on_board()[0]).location};
                     }});
    cases.push_back({"a comment", {}, [] {
                       replay_record_comment(comment_text_kind, "Hold the bridge");
                       return std::vector<int>{};
                     }});
    cases.push_back({"a class deleted",
                     [this, infantry] {
                       // A class of Blue's own with no pieces, made before the action.
                       spare_class = add_class();
                       class_struct& k = class_array[static_cast<std::size_t>(spare_class)];
                       k = class_array[static_cast<std::size_t>(infantry)];
                       std::snprintf(k.name, sizeof k.name, "Blue Spare");
                       script.answer_box(wfc::id_ok, "Confirm Class Deletion");
                     },
                     [this] {
                       delete_class(spare_class);
                       return std::vector<int>{};
                     }});
    cases.push_back({"a stack order",
                     [infantry] {
                       // A second piece beside Blue's first, so that the location has an order to change.
                       made_piece(infantry, piece(blue_on_board()[0]).location);
                     },
                     [] {
                       const int location = piece(blue_on_board()[0]).location;
                       std::vector<int> here;
                       for (int p = 0; p < unit_count; ++p)
                         if (piece(p).location == location && !(piece(p).flags & unit_in_pool))
                           here.push_back(p);
                       move_unit_in_array(here.back(), here.front(), true);
                       return std::vector<int>{location};
                     },
                     wfc::id_ok});
    return cases;
  }

  void log_on(int player) {
    logged_on_player = player;
    logged_on = 1;
  }
  // The Undo command by the tool button, or by the U key.
  void undo(bool by_key) {
    update_tool_buttons(*form);
    if (by_key)
      window().key('U', 0, "redraw_button");
    else
      window().click("undo_button");
  }

  Script script;
  int spare_class = -1;
};

// Each kind of Blue's actions: Red and the visitor are refused with a box that names nothing of it, and
// nothing changes; Blue and the gamemaster take it back, by the button and by the key, leaving the game as
// it was before the action.
TEST_F(UndoRights, OnlyTheActorUndoes) {
  const std::string refusal =
      "The last action is another player's.\n\rOnly the player who made it, or the gamemaster, can undo it.";
  for (undo_action_case& c : blues_actions()) {
    SCOPED_TRACE(c.name);
    for (int undoer : {undo_blue, undo_gamemaster}) {
      log_on(undo_blue);
      if (c.prepare) c.prepare();
      const undo_game_now before = undo_game_now::take();
      const std::vector<int> where = c.act();
      const undo_game_now made = undo_game_now::take();
      ASSERT_FALSE(made == before);
      for (int other : {undo_red, undo_visitor}) {
        log_on(other);
        const std::size_t boxes = script.boxes().size();
        script.answer_box(wfc::id_ok, "Undo Last Action", refusal);
        undo(other == undo_red);
        EXPECT_EQ(script.boxes().size(), boxes + 1);
        EXPECT_TRUE(undo_game_now::take() == made) << other;
      }
      log_on(undoer);
      script.answer_box(c.answer, "Last Action Information");
      undo(undoer == undo_gamemaster);
      EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
      EXPECT_TRUE(undo_game_now::take() == before) << undoer;
    }
  }
  // The demo's file names who made its shipped turn: Red is refused as for any action of Blue's, and Blue
  // takes his own turn back after the game was opened again, as in the sitting he made it.
  const std::string add_piece =
      "The last action was an Add Piece command.\n\rDo you want to view this action before undoing "
      "it?\n\r\n\r(Select Yes to view the action first;  No to Undo now;  \n\ror Cancel to abort Undo)";
  const undo_game_now shipped = undo_game_now::take();
  log_on(undo_red);
  script.answer_box(wfc::id_ok, "Undo Last Action", refusal);
  undo(false);
  EXPECT_TRUE(undo_game_now::take() == shipped);
  log_on(undo_blue);
  script.answer_box(wfc::id_no, "Last Action Information", add_piece);
  undo(true);
  EXPECT_FALSE(undo_game_now::take() == shipped);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();

  // A game saved without knowing the makers of its actions names no player for them: Blue may not take his
  // shipped turn back, the gamemaster may.
  ASSERT_NO_FATAL_FAILURE(
      reopen_as(undo_blue, [this] { ASSERT_TRUE(kvr_test::forget_replay_makers(files.game_path)); }));
  script.answer_box(
      wfc::id_ok, "Undo Last Action",
      "The last action was made before the game was opened, and the game does not record who made "
      "it.\n\rOnly the gamemaster can undo it.");
  const undo_game_now unnamed = undo_game_now::take();
  undo(false);
  EXPECT_TRUE(undo_game_now::take() == unnamed);
  log_on(undo_gamemaster);
  script.answer_box(wfc::id_no, "Last Action Information", add_piece);
  undo(true);
  EXPECT_FALSE(undo_game_now::take() == unnamed);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// A change of the game's rules stays on record as long as the rule stays changed: nobody undoes its comment,
// the gamemaster who made it included, and in a game without a gamemaster the player who made it neither.
TEST_F(UndoRights, ARuleChangeStaysOnRecord) {
  for (bool with_gamemaster : {true, false}) {
    SCOPED_TRACE(with_gamemaster ? "the gamemaster's change" : "Red's change, Blue agreeing");
    ASSERT_NO_FATAL_FAILURE(reopen_as(with_gamemaster ? undo_gamemaster : undo_red));
    if (!with_gamemaster) {
      player_array[undo_gamemaster].flags = 0;
      script.on_open("ID_password_form", [](wfc::testing::Form& f) {
        f.type("textbox", kvr_demo::blue_password);
        f.click("ok_button");
      });
    }
    window().pick_menu(1121);
    ASSERT_EQ(combat_reveal, 1);
    const int comment = replay_last_action();
    ASSERT_TRUE(replay_action_is_rule_change(comment));
    const undo_game_now changed = undo_game_now::take();
    // Another player is told only that it is not his; the one who made it that a rule's change stays.
    const int other = with_gamemaster ? undo_red : undo_blue;
    log_on(other);
    script.answer_box(wfc::id_ok, "Undo Last Action");
    undo(false);
    log_on(with_gamemaster ? undo_gamemaster : undo_red);
    script.answer_box(wfc::id_ok, "Last Action Changed a Rule",
                      "Changes of the game's rules can not be undone or erased from the replay.");
    undo(true);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_TRUE(undo_game_now::take() == changed);
    EXPECT_EQ(replay_last_action(), comment);
    EXPECT_EQ(combat_reveal, 1);
  }
}

// Every command that clears the replay clears the turn that was watched (what was read with the game) and
// what the other players did since, never what the player who clears it did himself since the game was
// opened: his actions stay, in their order, for the others to watch. The gamemaster clears everything; the
// visitor clears nothing in a game with players.
TEST_F(UndoRights, AClearOfTheReplayKeepsWhatTheClearerDid) {
  struct ClearCommand {
    const char* name;
    std::function<void(bool refused)> run;
  };
  const std::vector<ClearCommand> commands = {
      {"Replay > Clear Replay",
       [this](bool refused) {
         script.on_open("ID_advance_turn_form", [](wfc::testing::Form& f) { f.click("ok"); });
         if (refused) script.answer_box(wfc::id_ok, "Advance Turn / Clear Replay Options");
         window().pick_menu(1030);
       }},
      {"Game > Next Turn / Set Turn",
       [this](bool refused) {
         script.on_open("ID_advance_turn_form", [](wfc::testing::Form& f) { f.click("ok"); });
         if (refused) script.answer_box(wfc::id_ok, "Advance Turn / Clear Replay Options");
         window().pick_menu(1032);
       }},
      {"Replay > Show All, Yes to the further actions",
       [this](bool refused) {
         // Nothing is shown (the start point at the end), and the turn is cleared after it.
         script.on_open("ID_set_replay_delay_form", [](wfc::testing::Form& f) {
           f.slide("portion_slide", 100);
           f.click("ok_button");
         });
         script.answer_box(wfc::id_yes, "Further Actions");
         script.on_open("ID_advance_turn_form", [](wfc::testing::Form& f) { f.click("ok"); });
         if (refused) script.answer_box(wfc::id_ok, "Advance Turn / Clear Replay Options");
         window().pick_menu(1028);
       }},
  };
  struct Clearer {
    const char* name;
    int player;
    bool gamemaster_in_game;
  };
  const Clearer clearers[] = {{"Red", undo_red, true},
                              {"the visitor", undo_visitor, true},
                              {"the gamemaster", undo_gamemaster, true},
                              {"Red, in a game without a gamemaster", undo_red, false}};
  for (const ClearCommand& c : commands)
    for (const Clearer& who : clearers) {
      SCOPED_TRACE(std::string(c.name) + " by " + who.name);
      // Blue's turn came with the game; since it was opened Blue has left a note and Red has run the search
      // by line of sight and said so.
      ASSERT_NO_FATAL_FAILURE(reopen_as(undo_red));
      if (!who.gamemaster_in_game) player_array[undo_gamemaster].flags = 0;
      ASSERT_EQ(replay_action_openers().size(), 4u);
      log_on(undo_blue);
      replay_record_comment(comment_text_kind, "Blue was here");
      log_on(undo_red);
      window().pick_menu(1118);
      replay_record_comment(comment_text_kind, "Red looked");
      const std::vector<int> kinds_before = [] {
        std::vector<int> k;
        for (int o : replay_action_openers()) k.push_back(replay_array[static_cast<std::size_t>(o) + 1]);
        return k;
      }();
      ASSERT_EQ(kinds_before.size(), 7u);
      const std::vector<std::uint8_t> red_actions = [] {
        std::vector<std::uint8_t> bytes;
        for (int o : replay_action_openers())
          if (replay_action_recorder(o) == undo_red)
            bytes.insert(bytes.end(), replay_array.get() + o, replay_array.get() + replay_action_end(o));
        return bytes;
      }();
      ASSERT_FALSE(red_actions.empty());
      const undo_game_now before = undo_game_now::take();

      log_on(who.player);
      const bool refused = who.player == undo_visitor;
      c.run(refused);
      EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
      if (refused) {
        EXPECT_TRUE(undo_game_now::take() == before);
        continue;
      }
      const std::vector<int> openers = replay_action_openers();
      if (who.player == undo_gamemaster) {
        EXPECT_TRUE(openers.empty());
        continue;
      }
      // Red's search and his note, as he made them, and still his to undo.
      std::vector<std::uint8_t> kept;
      for (int o : openers) {
        EXPECT_EQ(replay_action_recorder(o), undo_red);
        kept.insert(kept.end(), replay_array.get() + o, replay_array.get() + replay_action_end(o));
      }
      EXPECT_EQ(kept, red_actions);
      EXPECT_EQ(replay_pair_at(replay_header_end() - 2), game_turn);
      script.answer_box(wfc::id_no, "Last Action Information");
      undo(false);
      EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
      EXPECT_EQ(replay_action_openers().size(), 1u);
    }
}

// What the window shows: the board as drawn after Redraw, and both information boxes over each location.
struct undo_shown {
  gdi::Bitmap view;
  std::vector<std::vector<std::string>> boxes;
};

class UndoneGame : public UndoRights {
 protected:
  undo_shown look(const std::vector<int>& locations, bool redraw = true) {
    if (redraw) window().click("redraw_button");
    wfc::process_pending();
    undo_shown s{map_view_bitmap.clone(), {}};
    // The pointer moves as the player's would: over a location the boxes already show, nothing is filled
    // again.
    for (int n : locations) {
      if (n < 0 || n >= hex_count) continue;
      auto [x, y] = point_of(n);
      window().mouse_move("mapscreen_frame", x, y);
      s.boxes.push_back(unit_info_texts);
      s.boxes.push_back(hex_info_texts);
    }
    return s;
  }
  // The pointer over the first of the locations, the boxes filled for it.
  void point_at(const std::vector<int>& locations) {
    if (locations.empty() || locations[0] < 0 || locations[0] >= hex_count) return;
    auto [x, y] = point_of(locations[0]);
    window().mouse_move("mapscreen_frame", x, y);
  }
  // Saved and opened again as `player`: the same view, drawn from the file alone.
  undo_shown as_opened_again(int player, const std::vector<int>& locations) {
    EXPECT_TRUE(save_button_click(*form));
    reopen_saved_as(player);
    return look(locations);
  }
};

TEST_F(UndoneGame, AnUndoneGameDrawsAsItOpens) {
  // The demo's last action, Blue's infantry out of his pool onto A 1313, taken back by the gamemaster.
  reopen_as(undo_gamemaster, [] {});
  const int placed = replay_last_action();
  ASSERT_EQ(replay_array[static_cast<std::size_t>(placed) + 1], replay_kind_unit_placed);
  const std::vector<int> a1313 = {replay_pair_at(placed + 9)};
  point_at(a1313);
  // The player was cycling through his pieces, the placed one among them: a game opened fresh is not.
  cycle_list[0] = replay_pair_at(placed + 3);
  cycle_list[1] = -1;
  cycle_position = 0;
  form->gen_1.show();
  script.answer_box(wfc::id_no, "Last Action Information");
  undo(false);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(cycle_position, -1);
  EXPECT_EQ(cycle_list[0], -1);
  EXPECT_FALSE(window().visible("gen_1"));
  {
    const undo_shown undone = look(a1313);
    const undo_shown opened = as_opened_again(undo_gamemaster, a1313);
    EXPECT_TRUE(undone.view.same_pixels(opened.view));
    EXPECT_EQ(undone.boxes, opened.boxes);
  }
  // Every kind Blue takes back, each on the game as saved and opened after the one before.
  reopen_saved_as(undo_blue);
  for (undo_action_case& c : blues_actions()) {
    SCOPED_TRACE(c.name);
    if (c.prepare) c.prepare();
    const std::vector<int> where = c.act();
    // The player points at what he did, and takes it back with the key.
    point_at(where);
    script.answer_box(c.answer, "Last Action Information");
    undo(true);
    ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
    const gdi::Bitmap as_left = map_view_bitmap.clone();
    const undo_shown undone = look(where);
    const undo_shown opened = as_opened_again(undo_blue, where);
    EXPECT_TRUE(as_left.same_pixels(opened.view));
    EXPECT_TRUE(undone.view.same_pixels(opened.view));
    EXPECT_EQ(undone.boxes, opened.boxes);
  }
}

// Undo gives back the marks the pieces bore before the action it takes back, after a re-stack as before
// one: a re-stack moves pieces within the table, and the actions before it named them where they stood then.
// On the demo, Red's armour (Red 1. Arm and Red 4. Arm) stands at B 0711; Red sorts it (Sort, Save New
// Order) between an action of Red 1. Arm's and the action he takes back.
class UndoMarks : public WatcherViews {
 protected:
  // Each piece's moved, attacked and defended marks, by its name.
  static std::map<std::string, int> marks() {
    std::map<std::string, int> out;
    for (int p = 0; p < unit_count; ++p)
      if (live(p) && !is_card_piece(p))
        out[name_of(p)] = piece(p).flags & (unit_moved | unit_attacked | unit_defended);
    return out;
  }
  void undo() {
    wfc::testing::Script s;
    s.answer_box(wfc::id_no, "Last Action Information");
    update_tool_buttons(*form);
    window().click("undo_button");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
};

TEST_F(UndoMarks, AreThoseBeforeTheActionAfterARestack) {
  using T = WatcherViews;
  struct Case {
    const char* name;
    std::function<void(T&)> stage, before, taken_back;
  };
  // Blue's infantry beside the armour, shown to Red by its class.
  const auto blue_beside = [](T& t) {
    stage_hidden("Blue 6. Inf", t.beside);
    piece(named("Blue 6. Inf")).hidden = 1;
  };
  const Case cases[] = {
      {"Red 1. Arm attacks, the armour is sorted, Red 4. Arm attacks the same piece and is taken back",
       blue_beside, [](T& t) { ASSERT_NO_FATAL_FAILURE(t.attack_with({named("Red 1. Arm")}, t.beside)); },
       [](T& t) { ASSERT_NO_FATAL_FAILURE(t.attack_with({named("Red 4. Arm")}, t.beside)); }},
      {"Red 1. Arm moves out and back, the armour is sorted, Red 1. Arm moves again and is taken back",
       {},
       [](T& t) {
         ASSERT_NO_FATAL_FAILURE(t.move_piece(named("Red 1. Arm"), {t.beside, t.here}));
       },
       [](T& t) { ASSERT_NO_FATAL_FAILURE(t.move_piece(named("Red 1. Arm"), {t.beside})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(start([&c](T& t) {
      piece(named("Red 4. Arm")).location = t.here;
      if (c.stage) c.stage(t);
    }));
    ASSERT_NO_FATAL_FAILURE(c.before(*this));
    ASSERT_NO_FATAL_FAILURE(sort_at(here, {named("Red 4. Arm"), named("Red 1. Arm")}));
    const std::map<std::string, int> before = marks();
    ASSERT_NO_FATAL_FAILURE(c.taken_back(*this));
    ASSERT_NO_FATAL_FAILURE(undo());
    EXPECT_EQ(marks(), before);
    ASSERT_NO_FATAL_FAILURE(hand_over(red));
    EXPECT_EQ(marks(), before) << "saved and opened again";
  }
}

}  // namespace
}  // namespace kvrgame::test
