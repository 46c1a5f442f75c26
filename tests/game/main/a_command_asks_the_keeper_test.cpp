// A command asks the keeper of everything it changes, not only of what it names: deleting or giving away a
// class, giving a piece another class, deleting a pool and importing from another game are refused while
// anything they would remove, change or create that the player sees is another's, and the refusal names
// whose; trimming the board is the game's change, whose agreement covers what stands on the trimmed edges.
// Where the command is allowed, each piece and definition it removes in passing is recorded, and its keeper
// sees it go when he watches the replay. Each case runs through the menu item or button a user takes, on a
// staged copy of the demo.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/forms/info_page_form.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/printouts/print_lists.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/demo_window.h"
#include "tests/support/main_fixture.h"
#include "tests/support/sight.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace keeper_of_all_case {

using wfc::testing::Form;
using namespace sight;

constexpr int blue_infantry = 0, blue_artillery = 2, red_infantry = 3, red_armour = 4;
constexpr int blue_pool = 0, red_pool = 1;

template <class Record>
std::vector<std::uint8_t> bytes_of(const GameTable<Record>& t) {
  std::vector<std::uint8_t> b(t.size() * sizeof(Record));
  if (!b.empty()) std::memcpy(b.data(), t.get(), b.size());
  return b;
}

// The tables a refused command must leave as they were.
struct Tables {
  std::vector<std::uint8_t> classes, pieces, pools, flips, stacks, players;
  int replay_length = 0;
  int cols = 0;
  bool operator==(const Tables&) const = default;
};
Tables tables_now() {
  return {bytes_of(class_array), bytes_of(unit_info),    bytes_of(pool_array),   bytes_of(flip_def_array),
          bytes_of(stack_array), bytes_of(player_array), replay_stream_length(), map_cols};
}

// The text comments of the replay, in order.
std::vector<std::string> comments() {
  std::vector<std::string> out;
  for (int opener : replay_action_openers()) {
    if (replay_array[static_cast<std::size_t>(opener) + 1] != replay_kind_comment) continue;
    const int size = replay_pair_at(opener + 4);
    out.emplace_back(reinterpret_cast<const char*>(replay_array.get()) + opener + 6,
                     static_cast<std::size_t>(size));
  }
  return out;
}
int count_of(int kind) {
  int n = 0;
  for (int k : replay_kinds()) n += k == kind ? 1 : 0;
  return n;
}

class KeeperOfAllItChanges : public DemoWindow {
 public:
  using DemoWindow::left_click;
  using DemoWindow::right_click;
  using DemoWindow::window;

  void SetUp() override {}

  // The demo opened anew with `player` logged on, staged as the findings found it: one of Red's infantry
  // lies in Blue's pool, Blue keeps a flip definition into Red Infantry and a stack definition that needs
  // it, and one of Blue's guns was taken off the board into Red's pool (recorded as that removal is). The
  // history starts from the staged game, with the removal into Red's pool in it.
  void open_staged(int player, bool with_gamemaster = true) {
    ASSERT_NO_FATAL_FAILURE(reopen_as(player, [] { rmb_mode = 0; }));
    if (!with_gamemaster) player_array[0].flags = 0;
    ask_place_from_pools = auto_place_from_pool = ask_remove_to_pool = auto_remove_to_pool = 0;
    red_in_blue_pool = -1;
    blue_in_red_pool = -1;
    for (int p = 0; p < unit_count; ++p) {
      unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (red_in_blue_pool < 0 && u.class_index == red_infantry && (u.flags & unit_in_pool)) {
        u.location = blue_pool;
        ++pool_array[blue_pool].count;
        --pool_array[red_pool].count;
        red_in_blue_pool = p;
      }
    }
    ASSERT_GE(red_in_blue_pool, 0);
    ASSERT_TRUE(flip_def_array.resize(2, 4));
    flip_def_array[2] = {blue_infantry, red_infantry};
    flip_def_array[3] = {flip_end_class, 0};
    ASSERT_TRUE(stack_array.resize(1, 3));
    stack_array[1] = stack_struct{stack_array[0].symbol, red_infantry, {2, 2, 2}, blue};
    stack_array[2].symbol = stack_end_symbol;
    ASSERT_TRUE(replay_start_new());
    for (int p = 0; p < unit_count && blue_in_red_pool < 0; ++p) {
      unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.class_index != blue_artillery || (u.flags & unit_in_pool) || u.hidden != 0) continue;
      const int kept = logged_on_player;
      logged_on_player = red;
      replay_record_unit_removed(p, u.location, 1, red_pool);
      logged_on_player = kept;
      --hex_piece_count[static_cast<std::size_t>(u.location)];
      u.location = red_pool;
      u.flags = unit_in_pool;
      ++pool_array[red_pool].count;
      blue_in_red_pool = p;
    }
    ASSERT_GE(blue_in_red_pool, 0);
    game_changed = 0;
  }

  // Edit > Classes, the class chosen by name, its form driven by `driver`. A deletion that goes through
  // opens the chooser again: `then_done` closes it.
  void in_class_form(const char* name, const std::function<void(Form&)>& driver, bool then_done = false) {
    script->on_open("ID_get_unit_class", [name](Form& f) {
      f.type("textb_1", name);
      f.click("select_button");
    });
    script->on_open("ID_new_class_form", driver);
    if (then_done) script->on_open("ID_get_unit_class", [](Form& f) { f.click("cancel_button"); });
    window().pick_menu(1017);
  }
  // Edit > Pools, `line` chosen and deleted.
  void delete_pool(int line) {
    script->on_open("ID_edit_pool_form", [line](Form& f) {
      f.select("pool_list", line).click("delete_pool_button");
      f.click("cancel");
    });
    window().pick_menu(1018);
  }

  // Game > Log-In as Another Player as `player`, then Replay > Show All without a pause: what each shown
  // action said, and the text of each comment.
  struct Watched {
    std::vector<replay_description> shown;
    std::vector<std::string> comments;
  };
  Watched watch_as(int player) {
    log_in_as(*script, player, demo_password(player));
    window().pick_menu(1079);
    EXPECT_EQ(logged_on_player, player);
    return watch();
  }
  // Replay > Show All without a pause, as whoever is logged on.
  Watched watch() {
    Watched w;
    script->on_open("ID_set_replay_delay_form",
                    [](Form& f) { f.click("no_delay_button").check("blink", false).click("ok_button"); });
    script->on_every_open("ID_comment_text_form", [&w](Form& f) {
      w.comments.push_back(f.text("rtb_1"));
      f.click("cb_1");
    });
    script->on_open("ID_control_replay_form", [&](Form& f) {
      auto* player_form = dynamic_cast<control_replay_form*>(&f.form());
      for (int i = 0; i < 4000 && f.is_open(); ++i) {
        script->advance(10);
        if (player_form) w.shown = player_form->descriptions;
      }
      EXPECT_FALSE(f.is_open());
    });
    script->answer_box(wfc::id_no, "Further Actions");
    window().pick_menu(1028);
    return w;
  }
  // Whether the watcher was shown a piece named `piece` leave the pool the last line names.
  static bool shows_leaving(const Watched& w, const std::string& piece, const std::string& pool) {
    for (const replay_description& d : w.shown)
      if (d.title == " Piece Removed From Pool " && d.lines.size() == 2 && d.lines[0].rfind(piece, 0) == 0 &&
          d.lines[1] == "From pool:  " + pool)
        return true;
    return false;
  }

  // The refusal box of `caption`, answered; its text is kept.
  void refusal(const char* caption) { script->answer_box(wfc::id_ok, caption); }
  std::string last_box_text() const { return script->boxes().empty() ? "" : script->boxes().back().text; }

  std::optional<wfc::testing::Script> script;
  int red_in_blue_pool = -1, blue_in_red_pool = -1, here = -1;
};

// One case: who runs it (a game with a gamemaster, or without one), what the command does, and whether
// it is refused. A refused case leaves every table and the replay as they were and names the keeper in its
// box; an allowed one checks its own records.
struct Case {
  const char* name;
  int player;
  bool with_gamemaster;
  const char* refused_with;  // the refusal box's caption, or null when the command is done
  const char* names;         // what the refusal names
  std::function<void(KeeperOfAllItChanges&)> stage;
  std::function<void(KeeperOfAllItChanges&)> run;
  std::function<void(KeeperOfAllItChanges&)> expect_done = {};
};

TEST_F(KeeperOfAllItChanges, ACommandAsksTheKeeperOfAllItChanges) {
  using T = KeeperOfAllItChanges;
  auto nothing = [](T&) {};
  auto delete_red_infantry = [](T& t) {
    t.in_class_form("Red Infantry", [&t](Form& f) {
      f.click("delete_button");
      if (f.is_open()) f.click("cancel_button");
    });
  };
  auto give_red_infantry = [](int owner_line) {
    return [owner_line](T& t) {
      t.in_class_form("Red Infantry", [owner_line](Form& f) {
        f.select("player_list", owner_line);
        f.click("ok_button");
        if (f.is_open()) f.click("cancel_button");
      });
    };
  };
  const std::vector<Case> cases = {
      {"Edit > Classes: Red deletes Red Infantry, one of whose pieces lies in Blue's pool", red, true,
       "Class Deletion Refused", "Blue's pool \"Blue Reinforcements\"", nothing, delete_red_infantry},
      {"Edit > Classes: Red deletes it once his piece left Blue's pool: Blue's flip definition needs it", red,
       true, "Class Deletion Refused", "Blue's flip definition of \"Blue Infantry\" needs it",
       [](T& t) {
         unit_info[static_cast<std::size_t>(t.red_in_blue_pool)].location = red_pool;
         ++pool_array[red_pool].count;
         --pool_array[blue_pool].count;
       },
       delete_red_infantry},
      {"Edit > Classes: the gamemaster deletes Red Infantry", gamemaster, true, nullptr, nullptr, nothing,
       [](T& t) {
         t.script->answer_box(wfc::id_ok, "Confirm Class Deletion");
         t.in_class_form(
             "Red Infantry", [](Form& f) { f.click("delete_button"); }, true);
       },
       [](T& t) {
         // Each of its seven pieces leaves on record, the definitions that needed it in one record; Blue
         // sees his pool's piece leave when he watches.
         EXPECT_EQ(count_of(replay_kind_unit_removed), 1 + 7);
         EXPECT_EQ(count_of(replay_kind_class_deleted), 1);
         const std::vector<std::string> said = comments();
         ASSERT_FALSE(said.empty());
         EXPECT_EQ(
             said.back(),
             "Definitions deleted with the class Red Infantry: Red's flip definition of \"Red Armour\" to "
             "\"Red Infantry\", Blue's flip definition of \"Blue Infantry\" to \"Red Infantry\", Blue's "
             "stack definition.");
         EXPECT_EQ(flip_def_array[0].parent_class, 1);
         EXPECT_EQ(flip_def_array[1].parent_class, flip_end_class);
         EXPECT_EQ(stack_array[1].symbol, stack_end_symbol);
         EXPECT_EQ(pool_array[blue_pool].count, 2);
         const T::Watched w = t.watch_as(blue);
         EXPECT_TRUE(T::shows_leaving(w, "Red 7. Inf Red Infantry", "Blue Reinforcements"));
         EXPECT_EQ(w.comments.size(), 1u);
       }},
      {"Edit > Classes: Red deletes Red Armour, which touches only his own", red, true, nullptr, nullptr,
       nothing,
       [](T& t) {
         t.script->answer_box(wfc::id_ok, "Confirm Class Deletion");
         t.in_class_form(
             "Red Armour", [](Form& f) { f.click("delete_button"); }, true);
       },
       [](T&) {
         EXPECT_EQ(class_array[red_armour].symbol, class_free_symbol);
         EXPECT_EQ(count_of(replay_kind_unit_removed), 1 + 5);
         ASSERT_FALSE(comments().empty());
         EXPECT_EQ(
             comments().back(),
             "Definitions deleted with the class Red Armour: Red's flip definition of \"Red Armour\" to "
             "\"Red Infantry\".");
       }},
      {"Edit > Classes: Red gives Red Infantry to Blue", red, true, "Edit Class", "it would become Blue's",
       nothing, give_red_infantry(blue)},
      {"Edit > Classes: Red gives Red Infantry to the gamemaster", red, true, "Edit Class",
       "it would become Gamemaster's", nothing, give_red_infantry(gamemaster)},
      {"Edit > Classes: Red gives Red Infantry to All Players", red, true, "Edit Class",
       "a class open to all players is the game's", nothing, give_red_infantry(3)},
      {"Edit > Classes: the gamemaster gives Red Infantry to Blue", gamemaster, true, nullptr, nullptr,
       nothing, give_red_infantry(blue), [](T&) { EXPECT_EQ(class_array[red_infantry].owner, blue); }},
      {"Pieces' form, piece editor: Red's infantry given Blue Artillery's class", red, true,
       "Edit Piece Values", "the piece would become Blue's",
       [](T& t) {
         t.here = free_location_in_view();
         ASSERT_GE(t.here, 0);
         ASSERT_EQ(bring(t.here, red_infantry, 1, 0).size(), 1u);
       },
       [](T& t) {
         t.script->on_open("ID_unitactions", [&t](Form& f) {
           t.script->advance(500);
           t.script->on_open("ID_edit_unit_data_form", [](Form& e) {
             e.select_text("classbox", "Blue Artillery");
             e.click("ok_button");
             if (e.is_open()) e.click("cancel_button");
           });
           f.grid_click("grid", 0, 1);
           f.grid_double_click("grid", 0, 1);
           if (f.is_open()) f.click("ok_button");
         });
         t.left_click(t.here);
       }},
      {"Pieces' form, Flip: Red's infantry by his own definition into Blue Artillery", red, true,
       "Flip Pieces", "the piece would become Blue's",
       [](T& t) {
         t.here = free_location_in_view();
         ASSERT_GE(t.here, 0);
         ASSERT_EQ(bring(t.here, red_infantry, 1, 0).size(), 1u);
         ASSERT_TRUE(flip_def_array.resize(4, 5));
         flip_def_array[4] = flip_def_array[3];
         flip_def_array[3] = {red_infantry, blue_artillery};
       },
       [](T& t) {
         t.script->on_open("ID_unitactions", [&t](Form& f) {
           t.script->advance(500);
           f.grid_click("grid", 0, 1);
           f.click("flip_button");
           if (f.is_open()) f.click("ok_button");
         });
         t.left_click(t.here);
       }},
      {"Edit > Pools: Red deletes his pool while it holds Blue's gun", red, true, "Delete Pool",
       "a piece of Blue's in the pool \"Red Reinforcements\"", nothing,
       [](T& t) { t.delete_pool(red_pool); }},
      {"Edit > Pools: the gamemaster deletes Red's pool with Blue's gun in it", gamemaster, true, nullptr,
       nullptr, nothing,
       [](T& t) {
         t.script->answer_box(wfc::id_yes, "Pool is not Empty!");
         t.delete_pool(red_pool);
       },
       [](T& t) {
         EXPECT_EQ(pool_end_index(), 1);
         EXPECT_EQ(unit_info[static_cast<std::size_t>(t.blue_in_red_pool)].location, unit_free_location);
         // Blue saw his gun go into Red's pool; he now sees it leave it, not only the pool's deletion, and
         // the pool named as it was: its deletion's record keeps its name.
         EXPECT_EQ(count_of(replay_kind_unit_removed), 1 + 3);
         EXPECT_EQ(replay_kinds().back(), replay_kind_pool_deleted);
         EXPECT_TRUE(T::shows_leaving(t.watch_as(blue), "Blue 1. Art Blue Artillery", "Red Reinforcements"));
       }},
      {"Advanced > Import Class/Unit Data: a copy whose Red piece lies in Blue's pool", red, true, nullptr,
       nullptr, nothing,
       [](T& t) {
         // The source: the staged game as it stands, Red's infantry in Blue's pool.
         const std::string source =
             (std::filesystem::path(game_file_path.path()).parent_path() / "COPY.OPS").string();
         const wfc::WFilePath kept = game_file_path;
         game_file_path = wfc::WFilePath(source);
         ASSERT_TRUE(write_game_file());
         game_file_path = kept;
         t.script->answer_file(source);
         // Blue's classes and pieces stay behind, and so does the piece bound for Blue's pool.
         t.script->answer_box(wfc::id_ok, "Pieces Not Imported");
         t.script->answer_box(wfc::id_ok, "Pieces Not Imported");
         t.script->on_every_open("ID_generic_list_display_form", [](Form& f) { f.click("cb_1"); });
         t.script->on_open("ID_import_from_another_game_form", [](Form& f) { f.click("ok"); });
         t.window().pick_menu(1114);
       },
       [](T& t) {
         EXPECT_NE(t.script->boxes().back().text.find("would go into another player's pool"),
                   std::string::npos)
             << t.script->boxes().back().text;
         EXPECT_EQ(pool_array[blue_pool].count, 3);
         int in_blue_pool = 0, placed_on_board = 0;
         for (int p = 0; p < unit_count; ++p) {
           const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
           if ((u.flags & unit_in_pool) && u.location == blue_pool) ++in_blue_pool;
         }
         EXPECT_EQ(in_blue_pool, 3);
         placed_on_board = count_of(replay_kind_unit_placed);
         EXPECT_EQ(placed_on_board, 12);
         ASSERT_FALSE(comments().empty());
         EXPECT_EQ(
             comments().back(),
             "Imported from another game: 3 classes, pieces placed on the board, pieces put into the pool "
             "Red Reinforcements.");
       }},
      {"Advanced > Resize Board, no gamemaster: Red trims the left edge, where Blue's gun stands", red, false,
       "Adjust Board/Playing Area Size", "every other player must agree",
       // The others' agreement to the new size covers what stands on the trimmed edges: the refusal for
       // lack of it names no piece, so it tells nobody whether one stands there.
       [](T& t) {
         player_array[blue].flags = 0;
         t.script->answer_box(wfc::id_ok, "Utility Warning");
         t.script->on_every_open("ID_password_form", [](Form& f) { f.click("cancel_button"); });
       },
       [](T& t) {
         t.script->on_open("ID_adjust_map_size_form", [](Form& f) {
           f.check("optb_4").spin("updown_2", 1).spin("updown_2", 1);
           f.click("ok_button");
           if (f.is_open()) f.click("cb_2");
         });
         t.window().pick_menu(1115);
       }},
      {"Advanced > Resize Board: the gamemaster trims the right edge, where Red's pieces stand", gamemaster,
       true, nullptr, nullptr, nothing,
       [](T& t) {
         t.script->answer_box(wfc::id_ok, "Utility Warning");
         t.script->on_open("ID_adjust_map_size_form", [](Form& f) {
           f.check("optb_8").spin("updown_4", 1).spin("updown_4", 1).spin("updown_4", 1);
           f.click("ok_button");
         });
         t.window().pick_menu(1115);
       },
       [](T&) {
         EXPECT_EQ(map_cols, kvr_demo::demo_cols - 6);
         EXPECT_EQ(comments(), (std::vector<std::string>{
                                   "Rule changed: Board Size set to 24 x 20.",
                                   "Pieces deleted from the game: on the board's trimmed edges (Red's)."}));
       }},
      {"Advanced > Resize Board: the gamemaster trims the left edge, where only Blue's hidden gun stands",
       gamemaster, true, nullptr, nullptr, nothing,
       // One record tells every player: it names no keeper of a piece hidden from any of them.
       [](T& t) {
         t.script->answer_box(wfc::id_ok, "Utility Warning");
         t.script->on_open("ID_adjust_map_size_form", [](Form& f) {
           f.check("optb_4").spin("updown_2", 1).spin("updown_2", 1);
           f.click("ok_button");
         });
         t.window().pick_menu(1115);
       },
       [](T&) {
         EXPECT_EQ(map_cols, kvr_demo::demo_cols - 4);
         EXPECT_EQ(comments(), (std::vector<std::string>{"Rule changed: Board Size set to 26 x 20."}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script.reset();
    ASSERT_NO_FATAL_FAILURE(open_staged(c.player, c.with_gamemaster));
    script.emplace();
    if (c.stage) c.stage(*this);
    if (c.refused_with) refusal(c.refused_with);
    const Tables before = tables_now();
    c.run(*this);
    EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
    if (c.refused_with) {
      EXPECT_NE(last_box_text().find(c.names), std::string::npos) << last_box_text();
      EXPECT_TRUE(tables_now() == before) << "a refused command changed the game";
    } else if (c.expect_done) {
      c.expect_done(*this);
    }
  }
}

// A gift of a piece into another's pool is open play by either route, the board's removal into a pool and
// the pool editor's transfer, with or without a gamemaster; each piece given is recorded by itself, and its
// new keeper sees it come. Taking the piece out of where it lay stays its keeper's: the Visitor gives
// nothing.
TEST_F(KeeperOfAllItChanges, AGiftIntoAnothersPoolIsOneRuleForBothRoutes) {
  struct Gift {
    const char* name;
    int player;
    bool with_gamemaster;
    bool board;  // the board's removal into a pool, else the pool editor's transfer
  };
  const Gift gifts[] = {
      {"board: Red removes his infantry into Blue's pool", red, true, true},
      {"pool editor: Red transfers his pool's pieces into Blue's pool", red, true, false},
      {"board, no gamemaster: Red removes his infantry into Blue's pool", red, false, true},
      {"pool editor, no gamemaster: Red transfers into Blue's pool", red, false, false},
  };
  for (const Gift& g : gifts) {
    SCOPED_TRACE(g.name);
    script.reset();
    ASSERT_NO_FATAL_FAILURE(open_staged(g.player, g.with_gamemaster));
    script.emplace();
    const int blue_count = pool_array[blue_pool].count;
    std::vector<int> given;
    if (g.board) {
      int p = -1;
      for (int q = 0; q < unit_count && p < 0; ++q) {
        const unit_info_struct& u = unit_info[static_cast<std::size_t>(q)];
        if (u.class_index == red_infantry && !(u.flags & unit_in_pool) && on_board(u.location)) p = q;
      }
      ASSERT_GE(p, 0);
      given.push_back(p);
      ask_remove_to_pool = 1;
      script->on_open("ID_remove_unit_to_form", [](Form& f) {
        f.click("place_to_pool_button");
        f.select("pool_list", blue_pool);
        f.click("cb_2");
      });
      remove_unit_from_map(p);
      ask_remove_to_pool = 0;
    } else {
      for (int q = 0; q < unit_count; ++q) {
        const unit_info_struct& u = unit_info[static_cast<std::size_t>(q)];
        if ((u.flags & unit_in_pool) && u.location == red_pool) given.push_back(q);
      }
      ASSERT_FALSE(given.empty());
      script->on_open("ID_edit_pool_form", [](Form& f) {
        f.select("pool_list", red_pool).click("select_all_button").click("transfer_button");
        f.select("pool_list", blue_pool).click("cancel");
      });
      window().pick_menu(1018);
    }
    EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
    for (const wfc::BoxRecord& b : script->boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    for (int p : given) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      EXPECT_TRUE((u.flags & unit_in_pool) && u.location == blue_pool) << p;
    }
    EXPECT_EQ(pool_array[blue_pool].count, blue_count + static_cast<int>(given.size()));
    // Each piece given is recorded by itself, into the pool it went to, and Blue sees each come.
    EXPECT_EQ(count_of(replay_kind_unit_removed), 1 + static_cast<int>(given.size()));
    const std::vector<int> openers = replay_action_openers();
    ASSERT_GE(openers.size(), given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
      const int at = openers[openers.size() - given.size() + i];
      EXPECT_EQ(replay_action_gave_from_pool(at), !g.board);
      EXPECT_EQ(replay_pair_at(at + 3), given[i]);
      EXPECT_EQ(replay_pair_at(at + 12), blue_pool);
    }
    if (!g.board) {
      std::vector<std::string> came;
      for (const replay_description& d : watch_as(blue).shown)
        // The pool a piece left is named where the history knows it: not for one that lay there before it.
        if (d.title == " Piece Given To Pool " && d.lines.size() == 3 &&
            (d.lines[1] == "From pool:  Red Reinforcements" || d.lines[1] == "From a pool") &&
            d.lines[2] == "To pool:  Blue Reinforcements")
          came.push_back(d.lines[0]);
      std::vector<std::string> names;
      for (int p : given) {
        const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
        names.push_back(std::string(u.name) + " " + class_at(u.class_index)->name);
      }
      EXPECT_EQ(came, names);
    }
  }
  // The Visitor takes nothing out of a pool: the transfer is not offered him, and nothing changes.
  script.reset();
  ASSERT_NO_FATAL_FAILURE(open_staged(-1));
  script.emplace();
  const Tables before = tables_now();
  script->on_open("ID_edit_pool_form", [](Form& f) {
    f.select("pool_list", red_pool).click("select_all_button");
    EXPECT_FALSE(f.enabled("transfer_button"));
    f.click("cancel");
  });
  window().pick_menu(1018);
  EXPECT_TRUE(tables_now() == before);
}

// The pool editor's gift, saved and played back as each watcher: each piece is shown as far as the watcher
// was shown it where it lay (as the commands judge him: a hidden piece by its hidden state, its symbol with
// its owner named included), the pools named only to one who saw it there at all. Red gives his armour
// hidden by its symbol, his gun hidden out of sight, and Blue's gun he saw fully.
TEST_F(KeeperOfAllItChanges, AGiftIsPlayedBackToEachWatcherAsHeSeesEachPiece) {
  ASSERT_NO_FATAL_FAILURE(open_staged(red));
  script.emplace();
  int armour = -1, gun = -1;
  for (int p = 0; p < unit_count; ++p) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (!(u.flags & unit_in_pool) || u.location != red_pool) continue;
    if (u.class_index == red_armour) armour = p;
    if (u.class_index == red_armour + 1) gun = p;
  }
  ASSERT_TRUE(armour >= 0 && gun >= 0);
  unit_info[static_cast<std::size_t>(armour)].hidden = 2;
  unit_info[static_cast<std::size_t>(gun)].hidden = 2;
  script->on_open("ID_edit_pool_form", [](Form& f) {
    f.select("pool_list", red_pool).click("select_all_button").click("transfer_button");
    f.select("pool_list", blue_pool).click("cancel");
  });
  window().pick_menu(1018);
  window().pick_menu(1005);
  ASSERT_EQ(game_changed, 0);
  auto named = [](int p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    return std::string(u.name) + " " + class_at(u.class_index)->name;
  };
  const std::string blues_gun = named(blue_in_red_pool), reds_armour = named(armour), reds_gun = named(gun);
  const std::string to = "To pool:  Blue Reinforcements";
  auto seen = [](const std::string& who, const std::string& from) { return who + " / " + from; };
  const std::string from_red = "From pool:  Red Reinforcements";
  struct Watcher {
    const char* name;
    int player;
  };
  const Watcher watchers[] = {
      {"Red", red}, {"Blue", blue}, {"the Visitor", visitor}, {"the gamemaster", gamemaster}};
  for (const Watcher& w : watchers) {
    SCOPED_TRACE(w.name);
    script.reset();
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(w.player));
    script.emplace();
    const Watched watched = watch();
    std::vector<std::string> gifts;
    for (const replay_description& d : watched.shown) {
      if (d.title != " Piece Given To Pool ") continue;
      std::string line;
      for (const std::string& l : d.lines) line += (line.empty() ? "" : " / ") + l;
      gifts.push_back(line);
    }
    // Each record names the pool its piece left. A piece the watcher was shown nothing of, in the pool it
    // left or the one it went into, is one he is not told of at all; one he was shown by its symbol he is
    // told of as such.
    const bool sees_reds = w.player == red || w.player == gamemaster;
    const std::string by_its_symbol = "Hidden/Unknown Piece ID Unknown Class";
    std::vector<std::string> expected = {
        seen(blues_gun, from_red) + " / " + to,
        seen(sees_reds ? reds_armour : by_its_symbol, from_red) + " / " + to,
    };
    if (sees_reds) expected.push_back(seen(reds_gun, from_red) + " / " + to);
    std::vector<std::string> sorted_gifts = gifts, sorted_expected = expected;
    std::sort(sorted_gifts.begin(), sorted_gifts.end());
    std::sort(sorted_expected.begin(), sorted_expected.end());
    EXPECT_EQ(sorted_gifts, sorted_expected);
  }
}

// The demo with its deck: one card in Blue's hand, one Blue played face down near Ashford.
class KeeperOfAllItChangesWithCards : public KeeperOfAllItChanges {
 public:
  KeeperOfAllItChangesWithCards() { parts.deck = true; }

  // The demo opened anew with `player` logged on, in a game with or without a gamemaster.
  void open_as(int player, bool with_gamemaster = true) {
    script.reset();
    ASSERT_NO_FATAL_FAILURE(reopen_as(player, [] { rmb_mode = 0; }));
    if (!with_gamemaster) player_array[0].flags = 0;
    script.emplace();
  }
  static int face_down_card() {
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.value_types[0] == card_value_type && !(u.flags & unit_in_pool) && on_board(u.location) &&
          u.hidden)
        return p;
    }
    return -1;
  }
  // Every password asked is given, the player's own; how often each player was asked, by the caption.
  std::map<std::string, int> asked;
  void give_every_password() {
    script->on_every_open("ID_password_form", [this](Form& f) {
      ++asked[f.caption()];
      for (int p = 0; p < 3; ++p)
        if (f.caption() == "Password Verification: " + player_name(p)) f.type("textbox", demo_password(p));
      f.click("ok_button");
    });
  }
  std::string last_comment_by(int& player) {
    const std::vector<int> openers = replay_action_openers();
    for (auto it = openers.rbegin(); it != openers.rend(); ++it) {
      if (replay_array[static_cast<std::size_t>(*it) + 1] != replay_kind_comment) continue;
      player = replay_array[static_cast<std::size_t>(*it) + 2];
      // The game's own record names no player in the stream; who made it is known for this sitting.
      if (player == game_record_player_byte) player = replay_action_recorder(*it);
      return std::string(reinterpret_cast<const char*>(replay_array.get()) + *it + 6,
                         static_cast<std::size_t>(replay_pair_at(*it + 4)));
    }
    player = -1;
    return {};
  }
};

// The small refusals say why, and name whose: each through the command a user takes.
TEST_F(KeeperOfAllItChangesWithCards, TheSmallRefusalsSayWhy) {
  using T = KeeperOfAllItChangesWithCards;
  struct Row {
    const char* name;
    int player;
    bool with_gamemaster;
    std::function<void(T&)> run;
  };
  const std::vector<Row> rows = {
      {"Right button > Remove All Pieces where only the card Blue played face down lies, as Red", red, true,
       [](T& t) {
         const int card = face_down_card();
         ASSERT_GE(card, 0);
         const int here = free_location_in_view();
         unit_info[static_cast<std::size_t>(card)].location = here;
         rebuild_hex_piece_counts();
         t.script->answer_box(wfc::id_ok, "Remove All Pieces",
                              "This card belongs to Blue: only Blue or the gamemaster can change it.");
         t.script->answer_popup(10001);
         t.right_click(here);
         EXPECT_EQ(unit_info[static_cast<std::size_t>(card)].location, here);
       }},
      {"Info-Pages > 0: Edit More, as Red", red, true,
       [](T& t) {
         t.window().pick_menu(1093);
         info_page* w = info_page_forms[0];
         ASSERT_NE(w, nullptr);
         t.script->answer_box(
             wfc::id_ok, "Info-Pages",
             "The Info-Pages are the game's shared texts: only the gamemaster can change them.");
         Form(*w).click("b1");
       }},
      {"Info-Pages > 0 without a gamemaster: Edit More, then OK, asks each other player once", red, false,
       [](T& t) {
         t.give_every_password();
         t.window().pick_menu(1093);
         info_page* w = info_page_forms[0];
         ASSERT_NE(w, nullptr);
         Form page(*w);
         page.click("b1");
         page.type("textbox", "Agreed rules.");
         page.click("ok");
         EXPECT_FALSE(t.asked.empty());
         for (const auto& [caption, times] : t.asked) EXPECT_EQ(times, 1) << caption;
         int by = -1;
         EXPECT_EQ(t.last_comment_by(by), "Rule changed: Info-Page 0 (Demo Rules) saved.");
       }},
      {"Advanced > Set Player Alliances without a gamemaster: Red allies two others", red, false,
       [](T& t) {
         t.script->answer_box(
             wfc::id_ok, "Set Player Alliances",
             "An alliance is part of both players' records: only Gamemaster or Blue can make or "
             "end it.");
         t.script->on_open("ID_allies_form", [](Form& f) {
           f.select("player_list", gamemaster);
           f.double_click("avail_list", 0);
           f.click("cb_4");
         });
         t.window().pick_menu(1129);
         EXPECT_FALSE(players_allied(gamemaster, blue));
       }},
      {"The pieces' form, as the Visitor", visitor, true,
       [](T& t) {
         const int here = free_location_in_view();
         ASSERT_EQ(bring(here, red_infantry, 2, 0).size(), 2u);
         t.script->on_open("ID_unitactions", [&t](Form& f) {
           t.script->advance(500);
           f.grid_click("grid", 0, 1);
           // Nothing to press, and the form says why.
           EXPECT_EQ(f.text("label_1"), "The Visitor only looks on.");
           EXPECT_EQ(f.text("label_2"), "Log on as a player to act on pieces.");
           for (const char* b : {"add_unit_button", "move_button", "attack_button", "defend_button",
                                 "remove_unit_button", "flip_button"})
             EXPECT_FALSE(f.visible(b)) << b;
           EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "unit_actions_form_visitor.png").string()));
           f.click("ok_button");
         });
         t.left_click(here);
       }},
      {"Edit > Classes with Cards ticked, and the Classes printout: a card class names its deck's cards",
       gamemaster, true,
       [](T& t) {
         t.script->on_open("ID_get_unit_class", [](Form& f) {
           f.check("show_cards");
           f.type("textb_1", "Ambush");
           f.click("select_button");
         });
         t.script->on_open("ID_new_class_form", [](Form& f) {
           EXPECT_EQ(f.count("symbox"), 5);
           EXPECT_EQ(f.item("symbox", 0), "Card Back");
           EXPECT_EQ(f.text("symbox"), "Ambush");
           EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "new_class_form_card_class.png").string()));
           f.click("cancel_button");
         });
         t.window().pick_menu(1017);
         bool listed = false;
         for (const list_record& r : class_list_records())
           if (r.a_bold == "Ambush  ") {
             listed = true;
             EXPECT_EQ(r.b.rfind("Symbol: Ambush  ", 0), 0u) << r.b;
           }
         EXPECT_TRUE(listed);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_NO_FATAL_FAILURE(open_as(r.player, r.with_gamemaster));
    r.run(*this);
    EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
  }
}

// Players come and go on record, in a game without a gamemaster: a player added is recorded by whoever adds
// him (by himself when he logs on as a new player); any player deletes a record that owns nothing, with its
// own password when it has one, and the deletion is recorded while the replay keeps what every player did,
// under the players' new numbers. A player who still owns something (a class, a card played face down)
// stays.
TEST_F(KeeperOfAllItChangesWithCards, PlayersComeAndGoOnRecord) {
  ASSERT_NO_FATAL_FAILURE(open_as(red, false));
  give_every_password();
  // Blue's word in the history, before anybody comes or goes.
  {
    const int kept = logged_on_player;
    logged_on_player = blue;
    replay_record_comment(comment_text_kind, "Blue holds the ford.");
    logged_on_player = kept;
  }
  auto delete_player = [this](int line) {
    script->on_open("ID_select_player_form", [line](Form& f) {
      f.select("playerbox", line);
      f.click("delete_player");
      f.click("cancel");
    });
    window().pick_menu(1016);
  };
  int by = -1;

  // New > Player: Scout, without a password.
  script->on_open("ID_player_info_form", [](Form& f) {
    f.type("name", "Scout");
    f.click("cb_2");
  });
  window().pick_menu(1022);
  ASSERT_EQ(player_count(), 4);
  EXPECT_EQ(last_comment_by(by), "Player added: Scout.");
  EXPECT_EQ(by, red);

  // Red deletes the record he added: it owns nothing and asks no password.
  script->answer_box(wfc::id_ok, "Confirm Player Deletion");
  delete_player(3);
  ASSERT_EQ(player_count(), 3);
  EXPECT_EQ(last_comment_by(by), "Player deleted: Scout.");
  EXPECT_TRUE(asked.empty());

  // Blue owns classes; the Gamemaster's record, a card he played face down: neither goes.
  script->answer_box(wfc::id_ok, "Piece Class Condition Found");
  delete_player(blue);
  const int card = face_down_card();
  ASSERT_GE(card, 0);
  unit_info[static_cast<std::size_t>(card)].value_types[1] = gamemaster;
  script->answer_box(wfc::id_ok, "Card Condition Found");
  delete_player(gamemaster);
  EXPECT_EQ(player_count(), 3);
  unit_info[static_cast<std::size_t>(card)].value_types[1] = blue;

  // The Gamemaster's record owns nothing: it goes once its password is given. Blue's word keeps its
  // writer, under his new number, and Red tells of the deletion under his.
  script->answer_box(wfc::id_ok, "Confirm Player Deletion");
  delete_player(gamemaster);
  ASSERT_EQ(player_count(), 2);
  EXPECT_EQ(asked["Password Verification: Gamemaster"], 1);
  EXPECT_EQ(logged_on_player, 1);
  EXPECT_EQ(last_comment_by(by), "Player deleted: Gamemaster.");
  EXPECT_EQ(by, 1);
  bool blue_kept = false;
  for (int opener : replay_action_openers())
    if (replay_array[static_cast<std::size_t>(opener) + 1] == replay_kind_comment &&
        std::string(reinterpret_cast<const char*>(replay_array.get()) + opener + 6, 20) ==
            "Blue holds the ford.") {
      blue_kept = true;
      EXPECT_EQ(player_name(replay_array[static_cast<std::size_t>(opener) + 2]), "Blue");
    }
  EXPECT_TRUE(blue_kept);
  EXPECT_EQ(keeper_of(Thing::card_of(card)), 0);

  // Game > Log-In as Another Player, as a new player: he tells of his own coming.
  script->on_open("ID_log_on_form", [](Form& f) { f.click("add_player"); });
  script->on_open("ID_player_info_form", [](Form& f) {
    f.type("name", "Newcomer");
    f.click("cb_2");
  });
  window().pick_menu(1079);
  ASSERT_EQ(player_count(), 3);
  EXPECT_EQ(logged_on_player, 2);
  EXPECT_EQ(last_comment_by(by), "Player added: Newcomer.");
  EXPECT_EQ(by, 2);
  EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
}

}  // namespace keeper_of_all_case
}  // namespace kvrgame::test
