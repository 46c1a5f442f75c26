// What the replay tells the players on the demo, through the commands they use: the roll that was rolled,
// the game's own records told apart from what a player types, counts and pool labels that tell nothing of
// unseen pieces, and a clear of the replay that keeps what it may not erase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/main/main_form.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/unit_table.h"
#include "game/play/board_moves.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/board_steps.h"
#include "tests/support/demo_window.h"
#include "tests/support/main_fixture.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace replay_truth_case {

using kvr_test::piece_named;

using wfc::testing::Form;
using wfc::testing::Script;

constexpr int gamemaster = 0, blue = 1, red = 2;

// A comment or dice window that Show All opened: its label (or the dice window's caption) and its text; the
// dice window's comment frame follows as one more, its caption and the text in it.
struct shown_window {
  std::string label;
  std::string text;
  bool operator==(const shown_window&) const = default;
};
void PrintTo(const shown_window& w, std::ostream* os) {
  *os << "{\"" << w.label << "\", \"" << w.text << "\"}";
}

// The bytes of one recorded action.
using action_bytes = std::vector<std::uint8_t>;

class ReplayTells : public DemoWindow {
 public:
  // The rows of a table act through the fixture they are given.
  using DemoWindow::reopen_as;
  using DemoWindow::reopen_saved_as;
  using DemoWindow::window;

  static unit_info_struct& piece(int p) { return unit_info[static_cast<std::size_t>(p)]; }
  static int owner_of(int p) {
    const class_struct* c = class_at(piece(p).class_index);
    return c ? c->owner : -1;
  }
  // A piece of `owner`'s on the board that everybody sees, and a free location on its row.
  static int seen_piece_of(int owner) {
    for (int p = 0; p < unit_count; ++p)
      if (owner_of(p) == owner && on_board(piece(p).location) && !(piece(p).flags & unit_in_pool) &&
          piece(p).hidden == 0 && piece(p).value_types[0] != card_value_type)
        return p;
    return -1;
  }
  static int empty_near(int location) {
    for (int n = location + 1; n < hex_count && n / map_cols == location / map_cols; ++n)
      if (hex_piece_count[static_cast<std::size_t>(n)] == 0) return n;
    for (int n = location - 1; n >= 0; --n)
      if (hex_piece_count[static_cast<std::size_t>(n)] == 0) return n;
    return -1;
  }

  static action_bytes bytes_of(int opener) {
    return action_bytes(replay_array.get() + opener, replay_array.get() + replay_action_end(opener));
  }
  static std::vector<action_bytes> actions() {
    std::vector<action_bytes> out;
    for (int o : replay_action_openers()) out.push_back(bytes_of(o));
    return out;
  }
  static bool holds(const action_bytes& a) {
    const std::vector<action_bytes> all = actions();
    return std::find(all.begin(), all.end(), a) != all.end();
  }
  static std::vector<int> kinds() {
    std::vector<int> out;
    for (int o : replay_action_openers()) out.push_back(replay_array[static_cast<std::size_t>(o) + 1]);
    return out;
  }

  // Edit > Pools, the first pool, the first piece line chosen twice, Delete Pieces, OK.
  void deletes_the_first_pools_first_pieces() {
    script.on_open("ID_edit_pool_form", [this](Form& f) {
      f.select("pool_list", 0);
      f.select("piece_list", 0);
      f.select("piece_list", 0);
      script.answer_box(wfc::id_ok, "Confirm Deletion");
      f.click("delete_selected_pieces_button");
      f.click("cancel");
    });
    window().pick_menu(1018);
  }

  // The logged-on player moves one of `owner`'s pieces one location along, as the board's Move does; the
  // recorded action.
  action_bytes moves_piece_of(int owner) {
    const int p = seen_piece_of(owner);
    EXPECT_GE(p, 0);
    const int from = piece(p).location;
    kvr_test::move_one_step(p, from, empty_near(from));
    return bytes_of(replay_last_action());
  }

  // Game > Log-In as Another Player: a player with his password (none asked of one without), a new player,
  // or the Visitor.
  void switch_to(int player) {
    script.on_open("ID_log_on_form", [player](Form& d) {
      d.select("playerbox", player);
      d.click("log_in");
    });
    if (player_array[static_cast<std::size_t>(player)].password[0] != 0)
      script.on_open("ID_password_form", [player](Form& d) {
        d.type("textbox", demo_password(player));
        d.click("ok_button");
      });
    window().pick_menu(1079);
    EXPECT_EQ(logged_on_player, player);
  }
  void switch_to_new_player(const char* name) {
    script.on_open("ID_log_on_form", [](Form& d) { d.click("add_player"); });
    script.on_open("ID_player_info_form", [name](Form& d) {
      d.type("name", name);
      d.click("cb_2");
    });
    window().pick_menu(1079);
    EXPECT_EQ(player_name(logged_on_player), name);
  }
  void switch_to_visitor() {
    script.on_open("ID_log_on_form", [](Form& d) { d.click("visitor_b"); });
    window().pick_menu(1079);
    EXPECT_EQ(logged_on_player, -1);
  }

  // Replay > Clear Replay, its options as they come.
  void clear_replay() {
    script.on_open("ID_advance_turn_form", [](Form& f) { f.click("ok"); });
    window().pick_menu(1030);
  }

  // Replay > Show All with no pause, from the first action: the comment and dice windows it opens, in turn.
  // `clear` answers Yes to the question after it and clears with the options as they come. `during` is
  // called at each step of the clock while the player window is open, and while a comment is shown.
  std::vector<shown_window> show_all(bool clear = false, const std::function<void()>& during = {}) {
    std::vector<shown_window> shown;
    script.on_open("ID_set_replay_delay_form",
                   [](Form& f) { f.click("no_delay_button").check("blink", false).click("ok_button"); });
    script.on_every_open("ID_comment_text_form", [this, &shown, &during](Form& f) {
      shown.push_back({f.text("label"), f.text("rtb_1")});
      take_shot(f, shown.size());
      if (during) during();
      f.click("cb_1");
    });
    script.on_every_open("ID_combat_summary_form", [](Form& f) { f.click("cb_1"); });
    // The dice window: the roll in its box, then the roller's comment in its frame when it shows one.
    script.on_every_open("ID_RollDiceForm", [this, &shown](Form& f) {
      shown.push_back({"Roll Dice", f.text("results_box")});
      if (f.visible("comment_frame")) shown.push_back({f.text("comment_frame"), f.text("comment_box")});
      take_shot(f, shown.size());
      f.click("done_button");
    });
    script.on_open("ID_control_replay_form", [this, &during](Form& f) {
      for (int i = 0; i < 2000 && f.is_open(); ++i) {
        script.advance(10);
        if (during && f.is_open()) during();
      }
      EXPECT_FALSE(f.is_open());
    });
    script.answer_box(clear ? wfc::id_yes : wfc::id_no, "Further Actions");
    if (clear) script.on_open("ID_advance_turn_form", [](Form& f) { f.click("ok"); });
    window().pick_menu(1028);
    script.on_every_open("ID_comment_text_form", nullptr);
    script.on_every_open("ID_RollDiceForm", nullptr);
    script.on_every_open("ID_combat_summary_form", nullptr);
    return shown;
  }

  // The Undo button.
  void undo() {
    update_tool_buttons(*form);
    window().click("undo_button");
  }

  // Types a text comment with the comment button, as the logged-on player.
  void types_comment(const std::string& text) {
    script.on_open("ID_add_comment_form", [](Form& f) { f.click("add_text_button").click("done_button"); });
    script.on_open("ID_comment_text_form", [text](Form& f) {
      f.type("rtb_1", text);
      f.click("cb_1");
    });
    window().click("comment_button");
  }

  // When not empty, each window show_all opens is kept in the test output under this name and its number.
  std::string shots;
  void take_shot(Form& f, std::size_t n) {
    if (!shots.empty())
      f.screenshot((kvr_test::output_dir() / (shots + std::to_string(n) + ".png")).string());
  }

  Script script;
};

// The replay shows the roll that was rolled, whatever the roller left in the dice window's box: his text
// stands apart from it as his comment, a text that copies the roll's own words included, and only the
// results the dialog wrote leave it. Red rolls one die of twenty sides and closes the window as each row
// says; Blue watches.
TEST_F(ReplayTells, TheReplayShowsTheRollThatWasRolled) {
  struct Row {
    const char* name;
    const char* before;  // typed before Roll Now!
    // What the box holds when Done is pressed, given the roll's result; null leaves the box as it is.
    std::function<std::string(int)> after;
    // What shows in Red's frame, given the roll's result; empty when no frame shows.
    std::function<std::string(int)> typed;
  };
  const Row rows[] = {
      {"the box as the roll leaves it", "", nullptr, [](int) { return std::string(); }},
      {"a note typed before the roll", "For the bridge", nullptr,
       [](int) { return std::string("For the bridge"); }},
      {"the box emptied", "", [](int) { return std::string(); }, [](int) { return std::string(); }},
      {"a forged roll that begins with the true result", "",
       [](int r) {
         const std::string n = std::to_string(r);
         return "[Original Roll:  " + n + ", 20]  Roll Results:  " + n + ", 20";
       },
       [](int r) {
         const std::string n = std::to_string(r);
         return "[Original Roll:  " + n + ", 20]  Roll Results:  " + n + ", 20";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NO_FATAL_FAILURE(reopen_as(red));
    int result = 0;
    script.on_open("ID_RollDiceForm", [&](Form& f) {
      f.type("sides_per_die_text_box", "20").type("number_to_roll_text_box", "1");
      f.type("results_box", row.before).click("roll_now_button");
      const int roll = replay_last_action();
      result = replay_pair_at(roll + 6);
      if (row.after) f.type("results_box", row.after(result));
      f.click("done_button");
    });
    window().click("roll_die_button");
    ASSERT_GE(result, 1);
    ASSERT_LE(result, 20);

    logged_on_player = blue;
    shots = row.after && !row.after(result).empty() ? "replay_forged_roll_" : "";
    const std::vector<shown_window> shown = show_all();
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    std::vector<shown_window> expected{{"Roll Dice", "[Original Roll:  " + std::to_string(result) + "]  "}};
    if (!row.typed(result).empty()) expected.push_back({"Comment from Red:", row.typed(result)});
    EXPECT_EQ(shown, expected);
  }
}

// A record the game writes (a rule changed, an alliance made) and a comment Blue types with
// the very same text: the gamemaster's undo refuses the record, Blue's takes his comment back as a comment;
// Red, watching the game Blue saved, sees the record as the game's own and the comment as Blue's.
TEST_F(ReplayTells, ATypedCommentIsNoRecord) {
  struct Row {
    const char* name;
    std::function<void(ReplayTells&)> record;  // by the gamemaster, through the command
    const char* refusal;                       // the caption of undo's refusal of the record
  };
  const Row rows[] = {
      {"a rule changed", [](ReplayTells& t) { t.window().pick_menu(1121); }, "Last Action Changed a Rule"},
      {"an alliance made",
       [](ReplayTells& t) {
         t.script.on_open("ID_allies_form", [](Form& f) {
           f.select("player_list", blue);
           f.double_click("avail_list", 1);  // Red
           f.click("cb_4");
         });
         t.window().pick_menu(1129);
       },
       "Last Action Is a Record of the Game"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NO_FATAL_FAILURE(reopen_as(gamemaster));
    row.record(*this);
    ASSERT_EQ(kinds(), std::vector<int>{replay_kind_comment});
    const int record = replay_last_action();
    ASSERT_TRUE(replay_action_is_lasting_record(record));
    const std::string text(reinterpret_cast<const char*>(replay_array.get()) + record + 6,
                           static_cast<std::size_t>(replay_pair_at(record + 4)));
    // As undone: the record stays, the gamemaster's own undo refused.
    script.answer_box(wfc::id_ok, row.refusal);
    undo();
    EXPECT_EQ(kinds(), std::vector<int>{replay_kind_comment});

    // Blue's comment of the same words is his, and his undo takes it back.
    logged_on_player = blue;
    types_comment(text);
    ASSERT_EQ(kinds(), (std::vector<int>{replay_kind_comment, replay_kind_comment}));
    EXPECT_FALSE(replay_action_is_lasting_record(replay_last_action()));
    script.answer_box(wfc::id_no, "Last Action Information");
    undo();
    EXPECT_EQ(kinds(), std::vector<int>{replay_kind_comment});
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();

    // As watched, from the game Blue saved.
    types_comment(text);
    window().pick_menu(1005);  // File > Save
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(red));
    shots = std::string(row.refusal) == "Last Action Changed a Rule" ? "replay_record_and_comment_" : "";
    EXPECT_EQ(show_all(), (std::vector<shown_window>{{"The game's own record:", text},
                                                     {"Comment from Blue player:", text}}));
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
}

// A player's words stand apart from the program's on every line: Red types texts that read like the
// program's own lines (line breaks, the roll, another player's comment, the game's record) into the dice
// window's box around his roll and into a text comment; Blue, watching the game Red saved, sees the roll as
// rolled alone in its box and each typed text only inside the frame that names Red.
TEST_F(ReplayTells, APlayersWordsStandApart) {
  struct Row {
    const char* name;
    const char* text;
  };
  const Row rows[] = {
      {"line breaks", "Agreed.\r\n\r\nRoll Results:  6, 6"},
      {"the roll's own line", "[Original Roll:  6, 6]"},
      {"another player's comment", "Comment from Blue:  Agreed, Red wins this combat."},
      {"the game's record", "The game's own record:\r\nRule changed: Use Elevations set to OFF."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NO_FATAL_FAILURE(reopen_as(red));
    // Red types the text before the roll, and again on a line of its own after it.
    int result = 0;
    script.on_open("ID_RollDiceForm", [&](Form& f) {
      f.type("sides_per_die_text_box", "6").type("number_to_roll_text_box", "1");
      f.type("results_box", row.text).click("roll_now_button");
      result = replay_pair_at(replay_last_action() + 6);
      f.type("results_box", f.text("results_box") + "\r\n" + row.text);
      f.click("done_button");
    });
    window().click("roll_die_button");
    ASSERT_GE(result, 1);
    types_comment(row.text);
    ASSERT_EQ(kinds(), (std::vector<int>{replay_kind_die_roll, replay_kind_comment, replay_kind_comment}));
    window().pick_menu(1005);  // File > Save

    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(blue));
    shots = std::string(row.name) == "line breaks" ? "replay_players_words_" : "";
    const std::vector<shown_window> shown = show_all();
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    const std::string typed = row.text;
    EXPECT_EQ(shown,
              (std::vector<shown_window>{{"Roll Dice", "[Original Roll:  " + std::to_string(result) + "]  "},
                                         {"Comment from Red:", typed + "\r\n" + typed},
                                         {"Comment from Red player:", typed}}));
  }
}

// What a player is shown of a pool tells nothing of the pieces he does not see there: pieces deleted are
// recorded one by one, counted by no record, the import's refusal only what the importer would see, a pool
// whose only pieces are hidden from him reads as an empty one, and a pool emptied by Delete Pieces reads
// empty to its owner at once.
TEST_F(ReplayTells, CountsTellOnlyWhatIsSeen) {
  // The lines of Edit > Pools, and of its Set Display Order, as the logged-on player reads them; `picks`
  // rows of the first pool's list picked first.
  auto pool_lines = [this](int pool, int picks) {
    std::vector<std::string> lines;
    script.on_open("ID_edit_pool_form", [this, &lines, pool, picks](Form& f) {
      f.select("pool_list", pool);
      for (int i = 0; i < picks; ++i) f.select("piece_list", 0);
      for (int i = 0; i < f.count("pool_list"); ++i) lines.push_back(f.item("pool_list", i));
      script.on_open("ID_reorder_pools_form", [&lines](Form& r) {
        for (int i = 0; i < r.count("symlist"); ++i) lines.push_back(r.item("symlist", i));
        r.click("done_button");
      });
      f.click("cb_1");
      f.click("cancel");
    });
    window().pick_menu(1018);
    return lines;
  };
  // Blue's reinforcements, as the demo opens.
  const int blue_inf = piece_named("Blue 7. Inf"), blue_arm = piece_named("Blue 5. Arm");
  ASSERT_TRUE(pool_holds(0, blue_inf) && pool_holds(0, blue_arm));

  struct Row {
    const char* name;
    std::function<void(ReplayTells&)> check;
  };
  const Row rows[] = {
      {"the record of pieces deleted",
       [&](ReplayTells& t) {
         // One or both of the two pieces Blue deletes are hidden from Red: each is recorded as it leaves its
         // pool, whatever Red sees of it, and no record counts them for everybody.
         for (int hidden : {1, 2}) {
           SCOPED_TRACE(hidden);
           ASSERT_NO_FATAL_FAILURE(t.reopen_as(blue));
           piece(blue_inf).hidden = 2;
           if (hidden == 2) piece(blue_arm).hidden = 2;
           t.deletes_the_first_pools_first_pieces();
           EXPECT_EQ(piece(blue_inf).location, unit_free_location);
           EXPECT_EQ(piece(blue_arm).location, unit_free_location);
           EXPECT_EQ(kinds(), (std::vector<int>{replay_kind_unit_removed, replay_kind_unit_removed}));
           for (int o : replay_action_openers()) EXPECT_TRUE(replay_action_took_from_pool(o));
           logged_on_player = red;
           EXPECT_TRUE(t.show_all().empty());
         }
       }},
      {"the import's refusal",
       [](ReplayTells& t) {
         // Red takes over the classes and pieces of the game's own file: Blue's pieces are refused, and
         // the box counts the ones Red sees there.
         ASSERT_NO_FATAL_FAILURE(t.reopen_as(red));
         int seen = 0, all = 0;
         for (int p = 0; p < unit_count; ++p)
           if (owner_of(p) == blue) {
             ++all;
             seen += unit_visibility(p) == 3 ? 1 : 0;
           }
         ASSERT_LT(seen, all);
         t.script.answer_file(game_file_path.path());
         t.script.answer_box(wfc::id_ok, "Pieces Not Imported");
         t.script.on_every_open("ID_generic_list_display_form", [](Form& f) { f.click("cb_1"); });
         t.script.on_open("ID_import_from_another_game_form", [](Form& f) { f.click("ok"); });
         t.window().pick_menu(1114);
         std::string told;
         for (const wfc::testing::BoxRecord& b : t.script.boxes())
           if (b.caption == "Pieces Not Imported") told = b.text;
         EXPECT_NE(told.find(" " + std::to_string(seen) + " pieces belong"), std::string::npos) << told;
       }},
      {"a pool whose only pieces are hidden",
       [&](ReplayTells& t) {
         // Red sees none of Blue's pool, whose pieces Blue keeps from the others; and once he has picked
         // the one piece he sees in his own pool beside two hidden from him, it reads as it would with the
         // hidden ones gone. (Pieces he is shown by their hidden symbol would be listed as Blue's.)
         ASSERT_NO_FATAL_FAILURE(t.reopen_as(red));
         piece(blue_inf).hidden = 2;
         piece(blue_arm).hidden = 2;
         player_array[blue].flags |= player_pool_always_hidden;
         EXPECT_EQ(
             pool_lines(0, 0),
             (std::vector<std::string>{"Blue Reinforcements  (Empty)", "Red Reinforcements  (3 pieces)",
                                       "Blue Reinforcements (0  Pieces)", "Red Reinforcements (3  Pieces)"}));
         piece(blue_inf).location = 1;
         piece(blue_arm).location = 1;
         pool_array[0].count = 0;
         pool_array[1].count = 5;
         EXPECT_EQ(
             pool_lines(1, 3),
             (std::vector<std::string>{"Blue Reinforcements  (Empty)", "Red Reinforcements  (Empty)",
                                       "Blue Reinforcements (0  Pieces)", "Red Reinforcements (3  Pieces)"}));
       }},
      {"a pool emptied by Delete Pieces",
       [&](ReplayTells& t) {
         ASSERT_NO_FATAL_FAILURE(t.reopen_as(blue));
         t.deletes_the_first_pools_first_pieces();
         EXPECT_EQ(pool_array[0].count, 0);
         EXPECT_EQ(
             pool_lines(0, 0),
             (std::vector<std::string>{"Blue Reinforcements  (Empty)", "Red Reinforcements  (3 pieces)",
                                       "Blue Reinforcements (0  Pieces)", "Red Reinforcements (3  Pieces)"}));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.check(*this);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
}

// A clear of the replay takes what came with the game (Blue's first turn) and what the other players who
// logged on with their own password did since; it keeps what the clearer did, what the gamemaster did, the
// records undo refuses, and what was done under a name anyone at the keyboard could take. What it keeps plays
// back from the pieces as they stood before it.
TEST_F(ReplayTells, AClearKeepsWhatItMayNotErase) {
  parts.first_turn = true;
  struct Row {
    const char* name;
    std::function<void(ReplayTells&)> run;
  };
  // What came with the game, read as the row opens it.
  std::vector<action_bytes> read;
  auto none_read_left = [&read] {
    for (const action_bytes& a : read) EXPECT_FALSE(holds(a));
  };
  const Row rows[] = {
      {"a switch to a new player",
       [&](ReplayTells& t) {
         // Red moves, logs on as a new player (no password asked) and clears, then logs back on and saves:
         // Blue finds Red's move in the game he gets.
         ASSERT_NO_FATAL_FAILURE(t.reopen_as(red));
         read = actions();
         const action_bytes moved = t.moves_piece_of(red);
         t.switch_to_new_player("Green");
         t.clear_replay();
         t.switch_to(red);
         t.window().pick_menu(1005);
         ASSERT_NO_FATAL_FAILURE(t.reopen_saved_as(blue));
         EXPECT_TRUE(holds(moved));
         none_read_left();
       }},
      {"a switch to a player without a password",
       [&](ReplayTells& t) {
         // Green, made by the gamemaster and saved without a password, is a name anybody may take.
         ASSERT_NO_FATAL_FAILURE(t.reopen_as(gamemaster));
         t.script.on_open("ID_player_info_form", [](Form& d) {
           d.type("name", "Green");
           d.click("cb_2");
         });
         t.window().pick_menu(1022);
         ASSERT_EQ(player_count(), 4);
         t.window().pick_menu(1005);
         ASSERT_NO_FATAL_FAILURE(t.reopen_saved_as(red));
         read = actions();
         const action_bytes reds = t.moves_piece_of(red);
         t.switch_to(3);
         const action_bytes greens = t.moves_piece_of(red);
         t.clear_replay();
         EXPECT_TRUE(holds(reds));
         t.switch_to(red);
         t.clear_replay();
         EXPECT_TRUE(holds(reds));
         EXPECT_TRUE(holds(greens));
         none_read_left();
       }},
      {"a switch to the Visitor",
       [&](ReplayTells& t) {
         // The Visitor clears nothing; Red's own clear keeps his move.
         ASSERT_NO_FATAL_FAILURE(t.reopen_as(red));
         read = actions();
         const action_bytes moved = t.moves_piece_of(red);
         t.switch_to_visitor();
         t.script.answer_box(wfc::id_ok, "Advance Turn / Clear Replay Options");
         t.clear_replay();
         EXPECT_TRUE(holds(moved));
         for (const action_bytes& a : read) EXPECT_TRUE(holds(a));
         t.switch_to(red);
         t.clear_replay();
         EXPECT_EQ(actions(), std::vector<action_bytes>{moved});
       }},
      {"the gamemaster's rule change in the same sitting",
       [&](ReplayTells& t) {
         ASSERT_NO_FATAL_FAILURE(t.reopen_as(gamemaster));
         read = actions();
         t.window().pick_menu(1121);
         const action_bytes rule = bytes_of(replay_last_action());
         const action_bytes moved = t.moves_piece_of(blue);
         t.switch_to(red);
         t.clear_replay();
         EXPECT_EQ(actions(), (std::vector<action_bytes>{rule, moved}));
         none_read_left();
       }},
      {"a kept placement and removal, played back",
       [&](ReplayTells& t) {
         // Red puts a piece of his pool on the board and takes one of two pieces off a location, then
         // clears. The new start has them where they stood before, and when Show All comes to Red's note
         // behind them the two locations count what they hold.
         ASSERT_NO_FATAL_FAILURE(t.reopen_as(red));
         int pooled = -1, twice = -1;
         for (int p = 0; p < unit_count; ++p) {
           if (pooled < 0 && pool_holds(1, p)) pooled = p;
           if (twice < 0 && owner_of(p) == red && on_board(piece(p).location) &&
               hex_piece_count[static_cast<std::size_t>(piece(p).location)] == 2)
             twice = p;
         }
         ASSERT_GE(pooled, 0);
         ASSERT_GE(twice, 0);
         const int to = empty_near(piece(seen_piece_of(red)).location), from = piece(twice).location;
         piece(pooled).location = to;
         piece(pooled).flags &= static_cast<std::uint8_t>(~unit_in_pool);
         ++hex_piece_count[static_cast<std::size_t>(to)];
         --pool_array[1].count;
         replay_record_unit_placed(pooled, piece(pooled).class_index, 1, 1, to);
         t.script.on_open("ID_remove_unit_to_form", [](Form& f) {
           f.click("remove_button");
           f.click("cb_2");
         });
         remove_unit_from_map(twice);
         t.types_comment("Reinforced");
         const std::vector<int> counts = {hex_piece_count[static_cast<std::size_t>(to)],
                                          hex_piece_count[static_cast<std::size_t>(from)]};
         ASSERT_EQ(counts, (std::vector<int>{1, 1}));
         t.clear_replay();
         ASSERT_EQ(kinds(), (std::vector<int>{replay_kind_unit_placed, replay_kind_unit_removed,
                                              replay_kind_comment}));
         // The header's entry of each: class, location, hidden state.
         auto start_of = [](int p) { return replay_pair_at(2 + 5 * p + 2); };
         EXPECT_EQ(start_of(pooled), in_pool_replay_location);
         EXPECT_EQ(start_of(twice), from);
         std::vector<int> last;
         t.show_all(false, [&] {
           last = {hex_piece_count[static_cast<std::size_t>(to)],
                   hex_piece_count[static_cast<std::size_t>(from)]};
         });
         EXPECT_EQ(last, counts);
       }},
      {"hot-seat: Blue plays, Red logs on, watches and clears",
       [&](ReplayTells& t) {
         // Blue's move goes with the turn Red watched; his roll, which no undo takes back, stays with its
         // comment.
         ASSERT_NO_FATAL_FAILURE(t.reopen_as(blue));
         read = actions();
         const action_bytes moved = t.moves_piece_of(blue);
         t.script.on_open("ID_RollDiceForm",
                          [](Form& f) { f.click("roll_now_button").click("done_button"); });
         t.window().click("roll_die_button");
         const std::vector<int> openers = replay_action_openers();
         ASSERT_GE(openers.size(), 2u);
         const std::vector<action_bytes> roll = {bytes_of(openers[openers.size() - 2]),
                                                 bytes_of(openers.back())};
         t.switch_to(red);
         t.show_all(true);
         EXPECT_FALSE(holds(moved));
         EXPECT_EQ(actions(), roll);
         none_read_left();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.run(*this);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
}

}  // namespace replay_truth_case
}  // namespace kvrgame::test
