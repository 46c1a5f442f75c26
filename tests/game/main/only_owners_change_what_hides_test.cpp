// What hides a piece is changed only by its owner or the gamemaster: each command that changes a class's
// owner or hidden symbol, an alliance, a hidden state, a flip or the drawing order, run on the demo through
// its real menu, popup or form as Blue (who owns the hidden pieces), as Red (his opponent), as the visitor
// and as the gamemaster. After each, what Red and the visitor see of pieces they do not own is checked
// through the visibility rules: a refused command must leave them seeing no more than before.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/sounds.h"
#include "game/main/program_state.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/board_geometry.h"
#include "game/view/view_state.h"
#include "platform/testing/media_recorder.h"
#include "tests/support/demo_window.h"
#include "tests/support/sight.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;

using namespace sight;
constexpr int blue_infantry = 0, blue_armour = 1;

// The table's commands reach the fixture through a reference, so what they use is public.
class OnlyOwnersChangeWhatHides : public DemoWindow {
 public:
  using DemoWindow::left_click;
  using DemoWindow::right_click;
  using DemoWindow::window;

  void SetUp() override {}

  // The demo opened anew with `player` logged on (-1 the visitor), Blue's pieces all hidden, and a free
  // location in view for the case to use.
  void open_as(int player) {
    ASSERT_NO_FATAL_FAILURE(reopen_as(player, [] { rmb_mode = 0; }));
    for (int p = 0; p < unit_count; ++p)
      if (owner_of(p) == blue) unit_info[static_cast<std::size_t>(p)].hidden = 2;
    here = free_location_in_view();
    ASSERT_GE(here, 0);
    sound_on = 1;
    dir.touch("game-sounds/flip.wav");
  }

  static int owner_of(int p) {
    const class_struct* k = class_at(unit_info[static_cast<std::size_t>(p)].class_index);
    return k ? k->owner : -1;
  }
  static std::vector<int> pieces_at(int n) {
    std::vector<int> out;
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location == n && !(u.flags & unit_in_pool)) out.push_back(p);
    }
    return out;
  }
  std::vector<int> bring(int cls, int count, std::uint8_t hidden) { return sight::bring(here, cls, count, hidden); }
  void pick_class(const char* name) {
    script.on_open("ID_get_unit_class", [name](Form& f) {
      f.type("textb_1", name);
      f.click("select_button");
    });
  }
  // The class editor's OK; when the editor stays open (its save was refused) it is cancelled.
  static void ok_or_cancel(Form& f) {
    f.click("ok_button");
    if (f.is_open()) f.click("cancel_button");
  }
  // A refused command's box: answered, and named in the result.
  void refusal(const char* caption) { script.answer_box(wfc::id_ok, caption); }

  wfc::testing::Script script;
  media::testing::MediaRecorder recorder;
  int here = -1;
  std::vector<int> mine;
};

void no_preparation(OnlyOwnersChangeWhatHides&) {}

void define_infantry_flip() {
  flip_def_array.allocate(2);
  flip_def_array[0] = flip_def_struct{blue_infantry, blue_armour};
  flip_def_array[1] = flip_def_struct{flip_end_class, 0};
}

// One command of the table: `prepare` sets up its pieces (they go into `mine`); `run` queues the answers the
// role's run needs (a refusal's box only when `refused`), runs the command and says whether it changed what
// hides Blue's pieces.
struct Command {
  const char* name;
  // Expected for owner, opponent, visitor, gamemaster: true when the command is done.
  bool done[4];
  std::function<void(OnlyOwnersChangeWhatHides&)> prepare;
  std::function<bool(OnlyOwnersChangeWhatHides&, bool refused)> run;
};

TEST_F(OnlyOwnersChangeWhatHides, OnlyOwnersChangeWhatHides) {
  using T = OnlyOwnersChangeWhatHides;
  const std::vector<Command> table = {
      {"Edit > Classes: Owning Player set to Red",
       {true, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         t.pick_class("Blue Infantry");
         t.script.on_open("ID_new_class_form", [](Form& f) {
           f.select("player_list", red);
           ok_or_cancel(f);
         });
         if (refused) t.refusal("Class Owner");
         t.window().pick_menu(1017);
         return class_array[blue_infantry].owner == red;
       }},
      {"Edit > Classes: Hidden Symbol set to the display symbol",
       {true, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         const int shown = class_array[blue_infantry].symbol;
         t.pick_class("Blue Infantry");
         t.script.on_open("ID_new_class_form", [shown](Form& f) {
           f.select("hidden_sym_list", shown);
           ok_or_cancel(f);
         });
         if (refused) t.refusal("Class Owner");
         t.window().pick_menu(1017);
         return class_array[blue_infantry].hidden_symbol == shown;
       }},
      {"Pieces' form: double click on Class Values, Owning Player set to Red",
       {true, false, false, true},
       // INFO Hidden: everybody sees the class and its values, so the cell answers the double click.
       [](T& t) { t.mine = t.bring(blue_infantry, 1, 1); },
       [](T& t, bool refused) {
         t.script.on_open("ID_unitactions", [&t](Form& f) {
           t.script.advance(500);
           auto* g = static_cast<wfc::Grid*>(f.control("grid"));
           int values = -1;
           for (int c = 0; c < g->columns(); ++c)
             if (g->header(c).bytes() == "Class Values") values = c;
           ASSERT_GE(values, 0);
           t.script.on_open("ID_new_class_form", [](Form& e) {
             e.select("player_list", red);
             ok_or_cancel(e);
           });
           f.grid_click("grid", 0, values);
           f.grid_double_click("grid", 0, values);
           f.click("ok_button");
         });
         if (refused) t.refusal("Class Owner");
         t.left_click(t.here);
         return class_array[blue_infantry].owner == red;
       }},
      {"Edit > Classes: Delete a class that has pieces",
       {true, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         int pieces = 0;
         for (int p = 0; p < unit_count; ++p)
           if (unit_info[static_cast<std::size_t>(p)].class_index == blue_infantry) ++pieces;
         t.pick_class("Blue Infantry");
         t.script.on_open("ID_new_class_form", [](Form& f) {
           f.click("delete_button");
           if (f.is_open()) f.click("cancel_button");
         });
         if (refused) {
           t.refusal("Class Deletion Refused");
         } else {
           t.script.answer_box(wfc::id_ok, "Confirm Class Deletion");
           // The editor goes on to another class through the chooser: left.
           t.script.on_open("ID_get_unit_class", [](Form& f) { f.click("cancel_button"); });
         }
         t.window().pick_menu(1017);
         if (!refused) {
           const std::string text = t.script.boxes().back().text;
           EXPECT_NE(text.find("(" + std::to_string(pieces) + " pieces affected)"), std::string::npos)
               << text;
         }
         return class_array[blue_infantry].symbol == class_free_symbol;
       }},
      {"Advanced > Set Player Alliances: Blue and Red allied",
       {true, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         const int me = logged_on_player;
         t.script.on_open("ID_allies_form", [](Form& f) {
           f.select("player_list", blue);
           ASSERT_EQ(f.item("avail_list", 1), "Red");
           f.double_click("avail_list", 1);
           f.click("cb_4");
         });
         if (me == blue) {
           // Red agrees with his password.
           t.script.on_open("ID_password_form", [](Form& f) {
             f.type("textbox", "red");
             f.click("ok_button");
           });
         } else if (me == red) {
           // Blue is not there to agree.
           t.script.on_open("ID_password_form", [](Form& f) { f.click("cancel_button"); });
         } else if (refused) {
           t.refusal("Set Player Alliances");
         }
         const std::size_t actions = replay_kinds().size();
         t.window().pick_menu(1129);
         const bool allied = players_allied(blue, red);
         EXPECT_EQ(replay_kinds().size(), actions + (allied ? 1 : 0)) << "a change is recorded, nothing else";
         if (allied) {
           EXPECT_EQ(replay_kinds().back(), replay_kind_comment);
         }
         return allied;
       }},
      {"Advanced > Hide All But Top Pieces",
       {true, false, false, true},
       [](T& t) { t.mine = t.bring(blue_infantry, 2, 2); },
       [](T& t, bool refused) {
         const std::vector<int> mine = t.mine;
         if (refused && logged_on_player == visitor) t.refusal("Hide All But Top Pieces");
         std::vector<std::uint8_t> before;
         for (int p = 0; p < unit_count; ++p) before.push_back(unit_info[static_cast<std::size_t>(p)].hidden);
         const std::size_t actions = replay_kinds().size();
         t.window().pick_menu(1122);
         int changed = 0, blue_changed = 0;
         for (int p = 0; p < unit_count; ++p)
           if (unit_info[static_cast<std::size_t>(p)].hidden != before[static_cast<std::size_t>(p)]) {
             ++changed;
             if (owner_of(p) == blue) ++blue_changed;
           }
         // Every change is recorded as a change of hidden state.
         const std::vector<int> kinds = replay_kinds();
         EXPECT_EQ(kinds.size(), actions + static_cast<std::size_t>(changed));
         for (std::size_t i = actions; i < kinds.size(); ++i) EXPECT_EQ(kinds[i], replay_kind_hidden_change);
         return blue_changed > 0 && unit_info[static_cast<std::size_t>(mine[0])].hidden == 0;
       }},
      {"Right button > Flip All Pieces",
       {true, false, false, true},
       [](T& t) {
         define_infantry_flip();
         t.mine = t.bring(blue_infantry, 2, 2);
       },
       [](T& t, bool refused) {
         const std::vector<int> mine = t.mine;
         if (refused) t.refusal("Flip All Pieces");
         t.recorder.clear();
         t.script.answer_popup(10003);
         t.right_click(t.here);
         const bool flipped = unit_info[static_cast<std::size_t>(mine[0])].class_index == blue_armour;
         EXPECT_EQ(flipped, unit_info[static_cast<std::size_t>(mine[1])].class_index == blue_armour);
         // One sound for the lot, none when nothing flipped: the sounds never count pieces.
         EXPECT_EQ(t.recorder.sounds().size(), flipped ? 1u : 0u);
         return flipped;
       }},
      {"Pieces' form: Flip",
       {true, false, false, true},
       // INFO Hidden: everybody sees the rows and their classes.
       [](T& t) {
         define_infantry_flip();
         t.mine = t.bring(blue_infantry, 2, 1);
       },
       [](T& t, bool) {
         const std::vector<int> mine = t.mine;
         t.script.on_open("ID_unitactions", [&t](Form& f) {
           t.script.advance(500);
           // The button is offered only to those whose pieces these are.
           if (f.visible("flip_button")) f.click("flip_button");
           if (f.is_open()) f.click("ok_button");
         });
         t.left_click(t.here);
         return unit_info[static_cast<std::size_t>(mine[0])].class_index == blue_armour &&
                unit_info[static_cast<std::size_t>(mine[1])].class_index == blue_armour;
       }},
      {"Piece editor: Class set to Blue Armour",
       {true, false, false, true},
       // NOT Hidden: everybody sees the piece fully and may open its editor.
       [](T& t) { t.mine = t.bring(blue_infantry, 1, 0); },
       [](T& t, bool refused) {
         const std::vector<int> mine = t.mine;
         t.script.on_open("ID_unitactions", [&t](Form& f) {
           t.script.advance(500);
           t.script.on_open("ID_edit_unit_data_form", [](Form& e) {
             e.select_text("classbox", "Blue Armour");
             e.click("ok_button");
             if (e.is_open()) e.click("cancel_button");
           });
           f.grid_click("grid", 0, 1);
           f.grid_double_click("grid", 0, 1);
           if (f.is_open()) f.click("ok_button");
         });
         if (refused) t.refusal("Edit Piece Values");
         t.left_click(t.here);
         return unit_info[static_cast<std::size_t>(mine[0])].class_index == blue_armour;
       }},
      {"Game > Put Class on Top in Hexes",
       {true, false, false, true},
       [](T& t) {
         const std::vector<int> theirs = t.bring(3, 1, 0);  // a Red Infantry, NOT Hidden, on top
         unit_info[static_cast<std::size_t>(theirs[0])].flags |= unit_on_top;
         t.mine = t.bring(blue_infantry, 1, 2);
       },
       [](T& t, bool) {
         const std::vector<int> mine = t.mine;
         t.pick_class("Blue Infantry");
         t.window().pick_menu(1063);
         return (unit_info[static_cast<std::size_t>(mine[0])].flags & unit_on_top) != 0;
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
      if (!expected) {
        // Refused: neither the opponent nor the visitor sees more of what he does not own, but for the
        // demo's hidden pieces of Red's that Red himself may show.
        expect_no_more_seen(red_before, sight_of(red), "Red", {{red, role.player}});
        expect_no_more_seen(visitor_before, sight_of(visitor), "the visitor", {{visitor, role.player}});
      }
    }
}

// Advanced > Import Class Data with "Replace" rewrites the owner and hidden symbol of every class that has
// pieces: only the gamemaster, or a player who owns every piece, may; Append stays open to all.
TEST_F(OnlyOwnersChangeWhatHides, ReplacingTheClassListIsRefusedToAPlayerWhoDoesNotOwnEveryPiece) {
  for (int player : {blue, red}) {
    SCOPED_TRACE(player);
    ASSERT_NO_FATAL_FAILURE(open_as(player));
    const std::string path = dir.folder() + "classes.txt";
    std::ofstream(path, std::ios::binary) << "Mine:200:0::0::0::0::0::0::0::0::0:30000:0\n";
    const std::size_t classes = class_end_index();
    const std::uint8_t owner = class_array[blue_infantry].owner;
    script.answer_file(path);
    script.answer_box(wfc::id_ok, "Import Refused");
    script.on_open("ID_import_form", [](Form& f) {
      f.click("new_file");
      f.type("textb_2", ":");
      f.check("replace");
      f.click("ok");
      ASSERT_TRUE(f.is_open());
      f.click("cancel");
    });
    window().pick_menu(1113);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_EQ(class_end_index(), classes);
    EXPECT_EQ(class_array[blue_infantry].owner, owner);
  }
}

}  // namespace
}  // namespace kvrgame::test
