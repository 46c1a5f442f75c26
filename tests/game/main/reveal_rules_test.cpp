// The rules that find hidden pieces are the game's: a player's search/reveal range, the reveal switches of
// the Advanced menu, "Use Elevations", the line-of-sight characteristics and the terrains' line-of-sight
// values are changed by the gamemaster only, and every change is recorded; so are the info pages, the
// game's shared texts;
// the combat reveal is recorded as a change of hidden state that no undo takes back; any player runs an
// auto-reveal, the visitor neither runs one nor flips a switch. Each command is run on the demo through its
// real menu item, dialog or form as Blue (who owns the hidden pieces), as Red (his opponent), as the visitor
// and as the gamemaster. After each, what Red and the visitor see of pieces they do not own is checked
// through the visibility rules: a refused command leaves them seeing no more than before.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/files/info_page.h"
#include "game/data/forms/info_page_form.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/main/program_state.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/rules/los_engine.h"
#include "game/play/rules/auto_reveal.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/board_geometry.h"
#include "game/view/view_state.h"
#include "platform/base/file_stream.h"
#include "platform/wfc/application.h"
#include "tests/support/demo_window.h"
#include "tests/support/sight.h"

namespace kvrgame::test {
namespace reveal_rules_case {

using wfc::testing::Form;

using namespace sight;
constexpr int blue_infantry_class = 0;

// The text of the text comment that opens at `opener`.
std::string comment_text_at(int opener) {
  const int length = replay_pair_at(opener + 4);
  return std::string(reinterpret_cast<const char*>(replay_array.get()) + opener + 6,
                     static_cast<std::size_t>(length));
}

std::vector<std::uint8_t> hidden_states() {
  std::vector<std::uint8_t> h;
  for (int p = 0; p < unit_count; ++p) h.push_back(unit_info[static_cast<std::size_t>(p)].hidden);
  return h;
}

class RevealRules : public DemoWindow {
 public:
  using DemoWindow::form;
  using DemoWindow::left_click;
  using DemoWindow::window;

  void SetUp() override {}

  // The demo opened anew with `player` logged on (-1 the visitor), and a free location in view for the
  // case to use.
  void open_as(int player) {
    ASSERT_NO_FATAL_FAILURE(reopen_as(player, [] { rmb_mode = 0; }));
    show_combat_instructions = 0;
    here = free_location_in_view();
    ASSERT_GE(here, 0);
  }
  std::vector<int> bring(int cls, int count, std::uint8_t hidden) { return sight::bring(here, cls, count, hidden); }
  // Whether the menu bar, as it drops down now, offers the item.
  bool offered(int id) {
    form->Mainmenu.raise(wfc::ev::menu_init);
    return form->Mainmenu.enabled(id);
  }
  // The comment recorded after `actions` actions, as the one action recorded since; empty when there is
  // none or another.
  static std::string recorded_comment(std::size_t actions) {
    const std::vector<int> openers = replay_action_openers();
    if (openers.size() != actions + 1) return {};
    const int opener = openers.back();
    if (replay_array[static_cast<std::size_t>(opener) + 1] != replay_kind_comment) return {};
    return comment_text_at(opener);
  }
  void refusal(const std::string& caption) { script.answer_box(wfc::id_ok, caption); }

  wfc::testing::Script script;
  int here = -1;
  std::vector<int> mine;
};

// One command of the table: `prepare` sets up what it needs; `run` queues the answers the role's run needs
// (a refusal's box only when `refused`), runs the command, checks what it recorded and says whether it was
// done.
struct Command {
  const char* name;
  // Expected for owner, opponent, visitor, gamemaster: true when the command is done.
  bool done[4];
  // Whether Red and the visitor see no more even after the command was done: true for a command that only
  // applies the rules as they stood.
  bool sight_kept_when_done;
  std::function<void(RevealRules&)> prepare;
  std::function<bool(RevealRules&, bool refused)> run;
};

void nothing_to_prepare(RevealRules&) {}

// One of the Advanced menu's switches through its item: done when it switched, and then recorded as one
// comment naming it and its new value.
bool flip_switch(RevealRules& t, bool refused, int item, std::uint8_t& setting, const std::string& name) {
  const std::uint8_t was = setting;
  if (refused) t.refusal(name);
  const std::size_t actions = replay_kinds().size();
  t.window().pick_menu(item);
  const bool switched = setting != was;
  if (switched) {
    EXPECT_EQ(t.recorded_comment(actions),
              "Rule changed: " + name + " set to " + (setting ? "ON" : "OFF") + ".");
  } else {
    EXPECT_EQ(replay_kinds().size(), actions) << name << ": a refusal records nothing";
  }
  return switched;
}

// The bytes of a file; empty when it cannot be read.
std::vector<std::uint8_t> file_bytes(const std::string& path) {
  wfc::ByteReader in;
  return in.open(path) ? in.bytes() : std::vector<std::uint8_t>{};
}

// A rules dialog's OK: done when the dialog closed, and then each change recorded as the comments listed;
// refused when the keeper's box came and the dialog stayed open, which Cancel then closes with nothing
// written and nothing recorded.
bool rules_dialog_ok(RevealRules& t, bool refused, const char* form, const char* caption,
                     const std::function<void(Form&)>& edit, const std::vector<std::string>& told, int item) {
  bool closed = false;
  t.script.on_open(form, [&](Form& f) {
    edit(f);
    f.click("ok");
    closed = !f.is_open();
    if (!closed) f.click("cancel");
  });
  if (refused) t.refusal(caption);
  const std::size_t actions = replay_kinds().size();
  t.window().pick_menu(item);
  if (!closed) {
    EXPECT_EQ(replay_kinds().size(), actions) << "a refusal records nothing";
    return false;
  }
  const std::vector<int> openers = replay_action_openers();
  EXPECT_EQ(openers.size(), actions + told.size());
  for (std::size_t i = 0; i < told.size() && actions + i < openers.size(); ++i) {
    EXPECT_TRUE(replay_action_is_rule_change(openers[actions + i]));
    EXPECT_EQ(comment_text_at(openers[actions + i]), told[i]);
  }
  return true;
}

TEST_F(RevealRules, NoPlayerTakesSightOfAnother) {
  using T = RevealRules;
  const std::vector<Command> table = {
      {"Edit > Players > Red > Search/Reveal Range raised to 50",
       {false, false, false, true},
       false,
       nothing_to_prepare,
       [](T& t, bool refused) {
         t.script.on_open("ID_select_player_form", [](Form& f) {
           f.select("playerbox", red);
           f.click("cb_1");
           f.click("cancel");
         });
         // Red's record is Red's and the gamemaster's: Blue and the visitor are refused it before the form
         // opens, Red his own range (a rule of the game). The gamemaster saves it without Red's password.
         if (!refused || logged_on_player == red)
           t.script.on_open("ID_player_info_form", [](Form& f) {
             f.type("rangetext", "50");
             f.click("cb_2");
             if (!f.is_open()) return;
             // Refused: the range is put back and the dialog stays open for the other changes.
             EXPECT_EQ(f.text("rangetext"), "2");
             f.click("cb_3");
           });
         if (refused) t.refusal(logged_on_player == red ? "Search/Reveal Range" : "Player Information");
         const std::size_t actions = replay_kinds().size();
         t.window().pick_menu(1016);
         const bool raised = player_array[static_cast<std::size_t>(red)].reveal_range == 50;
         if (raised) {
           EXPECT_EQ(t.recorded_comment(actions), "Rule changed: Search/Reveal Range of Red set to 50.");
         } else {
           EXPECT_EQ(player_array[static_cast<std::size_t>(red)].reveal_range, 2);
           EXPECT_EQ(replay_kinds().size(), actions);
         }
         // The search by range then finds what the ranges allow: with Red's range refused, nothing of Blue's.
         if (logged_on_player >= 0) t.window().pick_menu(1117);
         return raised;
       }},
      {"Advanced > Run (Range) Auto-Reveal Now",
       {true, true, false, true},
       // The demo's ranges of 2 find none of Blue's hidden pieces: running the search shows Red nothing.
       true,
       nothing_to_prepare,
       [](T& t, bool refused) {
         const std::size_t actions = replay_kinds().size();
         const std::vector<std::uint8_t> before = hidden_states();
         if (refused) {
           // The visitor is not offered the item, and the search does nothing while he is logged on.
           EXPECT_FALSE(t.offered(1117));
           EXPECT_FALSE(t.form->Mainmenu.choose(1117));
           run_range_auto_reveal();
           EXPECT_EQ(hidden_states(), before);
         } else {
           EXPECT_TRUE(t.offered(1117));
           t.window().pick_menu(1117);
         }
         const std::vector<int> kinds = replay_kinds();
         const bool ran = kinds.size() == actions + 1 && kinds.back() == replay_kind_range_reveal;
         if (!ran) {
           EXPECT_EQ(kinds.size(), actions);
         }
         return ran;
       }},
      {"Advanced > Run (LOS) Auto-Reveal Now",
       {true, true, false, true},
       false,
       nothing_to_prepare,
       [](T& t, bool refused) {
         const std::size_t actions = replay_kinds().size();
         const std::vector<std::uint8_t> before = hidden_states();
         if (refused) {
           EXPECT_FALSE(t.offered(1118));
           EXPECT_FALSE(t.form->Mainmenu.choose(1118));
           run_los_auto_reveal();
           EXPECT_EQ(hidden_states(), before);
         } else {
           EXPECT_TRUE(t.offered(1118));
           t.window().pick_menu(1118);
         }
         const std::vector<int> kinds = replay_kinds();
         const bool ran = kinds.size() == actions + 1 && kinds.back() == replay_kind_los_reveal;
         if (!ran) {
           EXPECT_EQ(kinds.size(), actions);
         }
         return ran;
       }},
      {"Advanced > the reveal switches and Use Elevations",
       {false, false, false, true},
       false,
       nothing_to_prepare,
       [](T& t, bool refused) {
         const bool moving_range =
             flip_switch(t, refused, 1119, auto_reveal_moving_range, "Auto-Reveal When Moving (Range)");
         const bool moving_sight =
             flip_switch(t, refused, 1120, auto_reveal_moving_los, "Auto-Reveal When Moving (LOS)");
         const bool combat = flip_switch(t, refused, 1121, combat_reveal, "Reveal Pieces During Combat");
         const bool elevations = flip_switch(t, refused, 1124, use_elevations, "Use Elevations");
         EXPECT_TRUE(moving_range == moving_sight && moving_sight == combat && combat == elevations);
         // The items show the switches as they now stand.
         t.form->Mainmenu.raise(wfc::ev::menu_init);
         EXPECT_EQ(t.form->Mainmenu.checked(1121), combat_reveal != 0);
         EXPECT_EQ(t.form->Mainmenu.checked(1124), use_elevations != 0);
         return moving_range && combat;
       }},
      {"Advanced > LOS: Set Terrain Values, OK with Use Elevations off",
       {false, false, false, true},
       false,
       [](T&) { use_elevations = 0; },
       [](T& t, bool refused) {
         t.script.on_open("ID_los_terrain_vals_form", [](Form& f) {
           f.click("ok");
           // Refused: nothing written, the dialog stays open with its edits.
           if (f.is_open()) f.click("cancel");
         });
         if (refused) t.refusal("Set Terrain LOS Values");
         const std::size_t actions = replay_kinds().size();
         t.window().pick_menu(1125);
         if (use_elevations) {
           EXPECT_EQ(t.recorded_comment(actions), "Rule changed: Use Elevations set to ON.");
         } else {
           EXPECT_EQ(replay_kinds().size(), actions);
         }
         return use_elevations == 1;
       }},
      {"Advanced > LOS: Set Characteristics: nothing short of 9999 points blocks a line of sight",
       {false, false, false, true},
       false,
       nothing_to_prepare,
       [](T& t, bool refused) {
         const bool done = rules_dialog_ok(
             t, refused, "ID_los_settings_form", "Set LOS Characteristics",
             [](Form& f) { f.type("points_to_block_text", "9999"); },
             {"Rule changed: Points Required to Block the LOS set to 9999."}, 1126);
         EXPECT_EQ(los_points_to_block, done ? 9999 : 100);
         // The search by line of sight then finds what the rules allow.
         if (logged_on_player >= 0) t.window().pick_menu(1118);
         return done;
       }},
      {"Advanced > LOS: Set Characteristics: OK with nothing changed",
       // Looking at the rules changes none of them: nobody is refused and nothing is recorded.
       {true, true, true, true},
       true,
       nothing_to_prepare,
       [](T& t, bool) { return rules_dialog_ok(t, false, "ID_los_settings_form", "", [](Form&) {}, {}, 1126); }},
      {"Advanced > LOS: Set Terrain Values: woods block nothing",
       {false, false, false, true},
       false,
       nothing_to_prepare,
       [](T& t, bool refused) {
         const bool done = rules_dialog_ok(
             t, refused, "ID_los_terrain_vals_form", "Set Terrain LOS Values",
             [](Form& f) {
               f.select("terrain_box", 1);
               EXPECT_EQ(f.text("terrain_box"), "Woods");
               f.type("blockpts_text", "0");
             },
             {"Rule changed: LOS Block Points of Woods set to 0."}, 1125);
         EXPECT_EQ(los_vals_array[1].block_points, done ? 0 : 50);
         if (logged_on_player >= 0) t.window().pick_menu(1118);
         return done;
       }},
      {"Info-Pages > 0: Demo Rules rewritten (Edit More, OK)",
       {false, false, false, true},
       true,
       nothing_to_prepare,
       [](T& t, bool refused) {
         const std::string file = ip_array[0].page_file.path();
         const std::vector<std::uint8_t> before = file_bytes(file);
         EXPECT_FALSE(before.empty());
         const std::size_t actions = replay_kinds().size();
         t.window().pick_menu(1093);
         info_page* w = info_page_forms[0];
         EXPECT_NE(w, nullptr);
         if (!w) return false;
         Form page(*w);
         if (refused) t.refusal("Info-Pages");
         page.click("b1");
         if (refused) {
           // The reader stays in the view layout; the edit reached another way writes no file either.
           EXPECT_EQ(w->layout(), 2);
           t.refusal("Info-Pages");
           w->textbox.set_text("Red wins.");
           w->b2.raise(wfc::ev::click);
           EXPECT_EQ(file_bytes(file), before);
           EXPECT_EQ(replay_kinds().size(), actions);
           return false;
         }
         page.type("textbox", "Gamemaster's rules.");
         page.click("ok");
         EXPECT_NE(file_bytes(file), before);
         EXPECT_EQ(t.recorded_comment(actions), "Rule changed: Info-Page 0 (Demo Rules) saved.");
         return true;
       }},
      {"Info-Pages > 1: a new page written, then deleted",
       {false, false, false, true},
       true,
       nothing_to_prepare,
       [](T& t, bool refused) {
         const std::size_t actions = replay_kinds().size();
         if (refused) t.refusal("Info-Pages");
         t.window().pick_menu(1094);
         info_page* w = info_page_forms[1];
         if (refused) {
           EXPECT_EQ(w, nullptr);
           EXPECT_EQ(replay_kinds().size(), actions);
           return w != nullptr;
         }
         EXPECT_NE(w, nullptr);
         if (!w) return false;
         Form page(*w);
         page.type("pagename", "Orders");
         page.type("textbox", "Hold the bridge.");
         page.click("ok");
         const std::string file = ip_array[1].page_file.path();
         EXPECT_FALSE(file_bytes(file).empty());
         EXPECT_EQ(t.recorded_comment(actions), "Rule changed: Info-Page 1 (Orders) saved.");
         t.window().pick_menu(1094);
         if (w->layout() == 2) page.click("b1");
         t.script.answer_box(wfc::id_ok, "Confirm Deletion!");
         page.click("del_page");
         EXPECT_TRUE(file_bytes(file).empty());
         EXPECT_EQ(t.recorded_comment(actions + 1), "Rule changed: Info-Page 1 (Orders) deleted.");
         return true;
       }},
      {"Pieces' form: Defend on Blue's hidden stack with Reveal Pieces During Combat on, then Undo",
       // The switch is the game's rule: a player's Defend applies it to any side; the visitor only watches.
       {true, true, false, true},
       false,
       [](T& t) {
         combat_reveal = 1;
         t.mine = t.bring(blue_infantry_class, 2, 2);
       },
       [](T& t, bool) {
         const std::vector<int> mine = t.mine;
         const std::size_t actions = replay_kinds().size();
         // The Visitor plays with nothing in a game with players: Defend is not offered to him.
         const bool plays = logged_on_player != visitor;
         t.script.on_open("ID_unitactions", [&t, plays](Form& f) {
           t.script.advance(500);
           ASSERT_EQ(f.visible("defend_button"), plays);
           f.click(plays ? "defend_button" : "ok_button");
         });
         t.left_click(t.here);
         auto revealed = [&mine] {
           for (int p : mine)
             if (unit_info[static_cast<std::size_t>(p)].hidden != 0) return false;
           return true;
         };
         if (!plays) {
           EXPECT_EQ(click_mode, 0);
           EXPECT_EQ(replay_kinds().size(), actions);
           return revealed();
         }
         EXPECT_EQ(click_mode, 3);
         const bool done = revealed();
         // Each piece shown is recorded as a change of hidden state by the player who defended.
         auto recorded = [&] {
           std::vector<int> shown;
           const std::vector<int> openers = replay_action_openers();
           for (std::size_t i = actions; i < openers.size(); ++i) {
             const int at = openers[i];
             EXPECT_EQ(replay_array[static_cast<std::size_t>(at) + 1], replay_kind_hidden_change);
             EXPECT_EQ(replay_array[static_cast<std::size_t>(at) + 2], logged_on_player);
             EXPECT_EQ(replay_array[static_cast<std::size_t>(at) + 5], 2);
             EXPECT_EQ(replay_array[static_cast<std::size_t>(at) + 6], 0);
             shown.push_back(replay_pair_at(at + 3));
           }
           return shown;
         };
         EXPECT_EQ(recorded(), done ? mine : std::vector<int>{});
         // Undo takes the step back, and with it the selection: the pieces stay shown and the record stays.
         t.window().click("undo_button");
         EXPECT_EQ(click_mode, 0);
         EXPECT_EQ(revealed(), done);
         EXPECT_EQ(recorded(), done ? mine : std::vector<int>{});
         if (done) {
           // Nor does the undo of the last action take a reveal back.
           t.script.answer_box(wfc::id_ok, "Last Action Revealed Hidden Pieces");
           t.window().click("undo_button");
           EXPECT_TRUE(revealed());
           EXPECT_EQ(recorded(), mine);
         }
         return done;
       }},
  };

  for (const Command& command : table)
    for (int r = 0; r < 4; ++r) {
      const Role& role = roles[r];
      SCOPED_TRACE(std::string(command.name) + ", as the " + role.name);
      ASSERT_NO_FATAL_FAILURE(open_as(role.player));
      mine.clear();
      command.prepare(*this);
      const Sight red_before = sight_of(red), visitor_before = sight_of(visitor);
      const bool expected = command.done[r];
      const bool done = command.run(*this, !expected);
      EXPECT_EQ(done, expected) << (done ? "done" : "refused");
      EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
      if (!expected || command.sight_kept_when_done) {
        expect_no_more_seen(red_before, sight_of(red), "Red", {{red}});
        expect_no_more_seen(visitor_before, sight_of(visitor), "the visitor", {{visitor}});
      }
    }
}

// In a game without a gamemaster a player changes a rule with the password of every other player who uses
// hidden pieces, as a new ally agrees to an alliance; without it nothing changes.
TEST_F(RevealRules, WithoutAGamemasterEveryOtherPlayerWhoHidesAgrees) {
  ASSERT_NO_FATAL_FAILURE(open_as(red));
  player_array[static_cast<std::size_t>(gamemaster)].flags = 0;
  std::size_t actions = replay_kinds().size();
  // Blue agrees.
  script.on_open("ID_password_form", [](Form& f) {
    f.type("textbox", kvr_demo::blue_password);
    f.click("ok_button");
  });
  window().pick_menu(1121);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(combat_reveal, 1);
  EXPECT_EQ(recorded_comment(actions), "Rule changed: Reveal Pieces During Combat set to ON.");

  // Blue is not there to agree: Red's own range stays.
  actions = replay_kinds().size();
  script.on_open("ID_select_player_form", [](Form& f) {
    f.select("playerbox", red);
    f.click("cb_1");
    f.click("cancel");
  });
  script.on_open("ID_player_info_form", [](Form& f) {
    f.type("rangetext", "50");
    f.click("cb_2");
    ASSERT_TRUE(f.is_open());
    f.click("cb_3");
  });
  script.on_open("ID_password_form", [](Form& f) { f.click("cancel_button"); });
  refusal("Search/Reveal Range");
  window().pick_menu(1016);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(player_array[static_cast<std::size_t>(red)].reveal_range, 2);
  EXPECT_EQ(replay_kinds().size(), actions);

  // The line-of-sight values likewise: Blue, asked by his name in a box that names the change and its new
  // value, agrees to the characteristics and not to the terrain values.
  actions = replay_kinds().size();
  script.on_open("ID_password_form", [](Form& f) {
    EXPECT_EQ(f.caption(), "Password Verification: Blue");
    EXPECT_NE(f.text("label_1").find("Points Required to Block the LOS set to 150"), std::string::npos)
        << f.text("label_1");
    f.type("textbox", kvr_demo::blue_password);
    f.click("ok_button");
  });
  EXPECT_TRUE(rules_dialog_ok(*this, false, "ID_los_settings_form", "", [](Form& f) {
    f.type("points_to_block_text", "150");
  }, {"Rule changed: Points Required to Block the LOS set to 150."}, 1126));
  EXPECT_EQ(los_points_to_block, 150);
  script.on_open("ID_password_form", [](Form& f) { f.click("cancel_button"); });
  EXPECT_FALSE(rules_dialog_ok(*this, true, "ID_los_terrain_vals_form", "Set Terrain LOS Values", [](Form& f) {
    f.select("terrain_box", 1);
    f.type("blockpts_text", "0");
  }, {}, 1125));
  EXPECT_EQ(los_vals_array[1].block_points, 50);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// The demo as shipped, Blue's first turn in its replay: a run of the search by line of sight, by either
// side, shows neither side anything the other keeps hidden; the gun and the infantry each side hides stand
// out of every enemy piece's sight. And the README's line-of-sight walk holds: from Ashford a line beyond
// Kingswood is blocked, one to the open plain in the east is clear.
class ShippedDemo : public RevealRules {
 protected:
  ShippedDemo() { parts = kvr_demo::DemoParts{}; }
};

TEST_F(ShippedDemo, ARunByLineOfSightShowsNoHiddenPiece) {
  for (int runner : {red, blue}) {
    SCOPED_TRACE(runner == red ? "Red runs it" : "Blue runs it");
    ASSERT_NO_FATAL_FAILURE(open_as(runner));
    std::vector<int> hidden;
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.hidden == 2 && u.value_types[0] != card_value_type && !(u.flags & unit_in_pool)) hidden.push_back(p);
    }
    ASSERT_EQ(hidden.size(), 4u);
    const Sight red_before = sight_of(red), blue_before = sight_of(blue);
    const std::size_t actions = replay_kinds().size();
    window().pick_menu(1118);
    ASSERT_EQ(replay_kinds().size(), actions + 1);
    EXPECT_EQ(replay_kinds().back(), replay_kind_los_reveal);
    for (int p : hidden) EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].hidden, 2) << p;
    expect_no_more_seen(red_before, sight_of(red), "Red", {{red}});
    expect_no_more_seen(blue_before, sight_of(blue), "Blue", {{blue}});
  }
  int ashford = -1;
  for (const placename_struct& n : placename_array)
    if (std::string(n.text, strnlen(n.text, sizeof n.text)) == "Ashford") ashford = n.hex;
  ASSERT_GE(ashford, 0);
  const int beyond_kingswood = 5 * map_cols + 2, eastern_plain = 9 * map_cols + 15;
  EXPECT_EQ(los_test(ashford, beyond_kingswood, 0, 0, 0, 0), -1);
  EXPECT_EQ(los_past_max_range, 0);
  EXPECT_NE(los_test(ashford, eastern_plain, 0, 0, 0, 0), -1);
}

}  // namespace reveal_rules_case
}  // namespace kvrgame::test
