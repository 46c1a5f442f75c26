// What hides a piece is changed only by its owner or the gamemaster: each command that changes a class's
// owner or hidden symbol, an alliance, a hidden state, a flip or the drawing order, run on the demo through
// its real menu, popup or form as Blue (who owns the hidden pieces), as Red (his opponent), as the visitor
// and as the gamemaster. After each, what Red and the visitor see of pieces they do not own is checked
// through the visibility rules: a refused command must leave them seeing no more than before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/data/model/sounds.h"
#include "game/main/program_state.h"
#include "game/pieces/rules/flip_units.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/board_moves.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "game/view/board_geometry.h"
#include "game/view/facing_markers.h"
#include "game/view/view_state.h"
#include "platform/testing/caption_fit.h"
#include "platform/testing/media_recorder.h"
#include "tests/support/demo_window.h"
#include "tests/support/sight.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;

using namespace sight;
constexpr int blue_infantry = 0, blue_armour = 1;

// The table's commands reach the fixture through a reference, so what they use is public.
class OnlyOwnersChangeWhatHides : public DemoWindow {
 public:
  using DemoWindow::demo_password;
  using DemoWindow::dir;
  using DemoWindow::left_click;
  using DemoWindow::parts;
  using DemoWindow::reopen_as;
  using DemoWindow::right_click;
  using DemoWindow::window;
  main_form& main() { return *form; }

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
    // Placements make pieces from scratch and removals take pieces out of the game, without questions; the
    // first-time hints would only stand between the steps.
    ask_place_from_pools = auto_place_from_pool = ask_remove_to_pool = auto_remove_to_pool = 0;
    show_combat_instructions = show_cycle_instructions = show_move_instructions = 0;
  }

  // The line of a list or drop-down list that starts with `text`; -1 when none does.
  static int line_starting(Form& f, const char* list, const std::string& text) {
    for (int i = 0; i < f.count(list); ++i)
      if (f.item(list, i).rfind(text, 0) == 0) return i;
    return -1;
  }
  // The pieces' form of `here`, once its half second has passed: `driver` acts in it, OK closes it.
  void in_pieces_form(const std::function<void(Form&)>& driver) {
    script.on_open("ID_unitactions", [this, driver](Form& f) {
      script.advance(500);
      driver(f);
      if (f.is_open()) f.click("ok_button");
    });
    left_click(here);
  }
  // The piece editor of the first row of `here`'s pieces' form, opened by a double click on its name.
  void in_piece_editor(const std::function<void(Form&)>& driver) {
    in_pieces_form([this, driver](Form& f) {
      script.on_open("ID_edit_unit_data_form", [driver](Form& e) {
        driver(e);
        if (e.is_open()) e.click("cancel_button");
      });
      f.grid_click("grid", 0, 1);
      f.grid_double_click("grid", 0, 1);
    });
  }
  // A location next to `here` with nothing on it.
  int next_to_here() const {
    for (int n : {here + 1, here - 1, here + map_cols, here - map_cols})
      if (n >= 0 && n < hex_count && pieces_at(n).empty()) return n;
    return -1;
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

// Whether the item was enabled in the last popup menu shown.
bool popup_item_enabled(const wfc::testing::Script& script, int id) {
  if (script.popups().empty()) return false;
  for (const auto& item : script.popups().back().items)
    if (item.id == id) return item.enabled;
  return false;
}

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
      // Giving a class away makes its pieces another's: not even its owner does that, only the gamemaster.
      {"Edit > Classes: Owning Player set to Red",
       {false, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         t.pick_class("Blue Infantry");
         t.script.on_open("ID_new_class_form", [](Form& f) {
           f.select("player_list", red);
           ok_or_cancel(f);
         });
         if (refused) t.refusal("Edit Class");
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
         if (refused) t.refusal("Edit Class");
         t.window().pick_menu(1017);
         return class_array[blue_infantry].hidden_symbol == shown;
       }},
      {"Pieces' form: double click on Class Values, Owning Player set to Red",
       {false, false, false, true},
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
         if (refused) t.refusal("Edit Class");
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
         t.recorder.clear();
         // The item is offered only to those who may flip a piece there.
         t.script.answer_popup(refused ? 0 : 10003);
         t.right_click(t.here);
         EXPECT_EQ(popup_item_enabled(t.script, 10003), !refused);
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
       [](T& t, bool refused) {
         const std::vector<int> mine = t.mine;
         t.pick_class("Blue Infantry");
         if (refused) t.refusal("Put Class on Top in Hexes");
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

// What the commands of the tables below may change, record by record, and how long the record of the game is:
// a refused command leaves all of it as it was.
struct Model {
  std::vector<std::string> classes, pieces, flips, stacks, names;
  std::size_t actions = 0;
  bool operator==(const Model&) const = default;
};

template <class T>
std::string bytes_of(const T& v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

Model model_now() {
  Model m;
  for (std::size_t c = 0; c < class_end_index(); ++c) {
    const class_struct& k = class_array[c];
    m.classes.push_back(std::to_string(k.symbol) + "|" + k.name + "|" + bytes_of(k.values) +
                        bytes_of(k.value_types) + "|" + std::to_string(k.owner) + "|" +
                        std::to_string(k.hidden_symbol) + "|" + std::to_string(k.facing_style));
  }
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    m.pieces.push_back(std::string(u.name) + "|" + std::to_string(u.class_index) + "|" + bytes_of(u.values) +
                       bytes_of(u.value_types) + "|" + std::to_string(u.hidden) + "|" +
                       std::to_string(u.location) + "|" + std::to_string(u.flags) + "|" +
                       std::to_string(u.facing));
  }
  for (std::size_t i = 0; flip_def_array && i < flip_def_array.size(); ++i) {
    m.flips.push_back(std::to_string(flip_def_array[i].parent_class) + ">" +
                      std::to_string(flip_def_array[i].flip_class));
    if (flip_def_array[i].parent_class == flip_end_class) break;
  }
  for (std::size_t i = 0; stack_array && i < stack_array.size() && stack_array[i].symbol != stack_end_symbol;
       ++i)
    m.stacks.push_back(std::to_string(stack_array[i].symbol) + "|" +
                       std::to_string(stack_array[i].required_class) + "|" +
                       std::to_string(stack_array[i].owner));
  for (int n = 0; n < value_count; ++n) {
    m.names.emplace_back(class_value_names[n], value_name_size);
    m.names.emplace_back(piece_value_names[n], value_name_size);
  }
  m.actions = replay_kinds().size();
  return m;
}

// Runs a table of commands in every role, as the table above does: a refused command leaves every record
// of the game and the record of what was done as they were; a command done is recorded as the row says.
void run_keeper_table(OnlyOwnersChangeWhatHides& t, const std::vector<Command>& table) {
  for (const Command& command : table)
    for (int r = 0; r < 4; ++r) {
      const Role& role = roles[r];
      SCOPED_TRACE(std::string(command.name) + ", as the " + role.name);
      ASSERT_NO_FATAL_FAILURE(t.open_as(role.player));
      t.mine.clear();
      command.prepare(t);
      const Model before = model_now();
      const bool expected = command.done[r];
      const bool done = command.run(t, !expected);
      EXPECT_EQ(done, expected) << (done ? "done" : "refused");
      EXPECT_TRUE(t.script.all_answers_used()) << t.script.unused_answers();
      if (!expected) {
        EXPECT_TRUE(model_now() == before) << "a refused command changed the game";
      }
    }
}

// The replay's kinds added since `from` (an index into replay_kinds()).
std::vector<int> kinds_since(std::size_t from) {
  const std::vector<int> k = replay_kinds();
  return std::vector<int>(k.begin() + static_cast<std::ptrdiff_t>(std::min(from, k.size())), k.end());
}

constexpr int blue_artillery = 2, red_infantry = 3;

// A class named `name` made for `owner` in the editor the command `open` gives, or null when none was made.
// The Visitor is refused before the editor opens: he makes no class in a game with players.
const class_struct* make_class(OnlyOwnersChangeWhatHides& t, bool refused, const char* name, int owner,
                               const std::function<void(OnlyOwnersChangeWhatHides&)>& open) {
  if (logged_on_player < 0) {
    t.refusal("New Class");
  } else {
    t.script.on_open("ID_new_class_form", [name, owner](Form& f) {
      f.type("namebox", name);
      f.select("player_list", owner);
      f.click("ok_button");
      f.click("cancel_button");
    });
    if (refused)
      t.refusal("Edit Class");
    else
      t.script.answer_box(wfc::id_ok, "Class Saved OK");
  }
  open(t);
  for (std::size_t c = 0; c < class_end_index(); ++c)
    if (std::string(class_array[c].name) == name) return &class_array[c];
  return nullptr;
}

// Every player's classes and pieces are his own (finding 5): another player's class is renamed, revalued,
// redrawn, given a flip or made into pieces only by its keeper or the gamemaster; a class is made only for an
// owner the player may make things for; another's piece is renamed or deleted only by its keeper, while the
// values of a piece seen fully are play that any player may change, recorded for the keeper.
TEST_F(OnlyOwnersChangeWhatHides, EveryPlayersClassesAndPiecesAreHisOwn) {
  using T = OnlyOwnersChangeWhatHides;
  const std::vector<Command> table = {
      {"Edit > Classes: Blue Infantry renamed and its Attack cut to 1",
       {true, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         const std::size_t from = replay_kinds().size();
         t.pick_class("Blue Infantry");
         t.script.on_open("ID_new_class_form", [](Form& f) {
           f.type("namebox", "Blue Militia");
           f.type("text1", "1");
           ok_or_cancel(f);
         });
         if (refused) t.refusal("Edit Class");
         t.window().pick_menu(1017);
         const bool done = std::string(class_array[blue_infantry].name) == "Blue Militia";
         // The value change is recorded for every player to see; the new name is not a value.
         if (done) {
           EXPECT_EQ(kinds_since(from), std::vector<int>{replay_kind_value_change});
         }
         return done;
       }},
      {"Build menu > Edit Class: Blue Infantry drawn with Blue Armour's symbol",
       {true, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         const int armour_symbol = class_array[blue_armour].symbol;
         t.pick_class("Blue Infantry");
         t.script.on_open("ID_new_class_form", [armour_symbol](Form& f) {
           f.select("symbox", armour_symbol);
           ok_or_cancel(f);
         });
         if (refused) t.refusal("Edit Class");
         t.main().hammer_menu.choose(10000);
         return class_array[blue_infantry].symbol == armour_symbol;
       }},
      {"Edit > Flip Definitions: Blue Armour flips to Red Infantry",
       {true, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         t.script.on_open("ID_edit_flip_def", [](Form& f) {
           f.select("parent_box", line_starting(f, "parent_box", "Blue Armour"));
           f.select("flip_box", line_starting(f, "flip_box", "Red Infantry"));
           f.click("save_button");
           if (f.is_open()) f.click("cancel_button");
         });
         // Blue Armour already flips to Blue Infantry: the keeper is asked whether to replace it.
         if (refused)
           t.refusal("Edit Auto-Flip Definitions");
         else
           t.script.answer_box(wfc::id_yes, "Flip Definition Exists!");
         t.window().pick_menu(1019);
         return flip_class_for(blue_armour) == red_infantry;
       }},
      {"Right button > Add Pieces: a Blue Infantry made at the location",
       {true, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         const std::size_t from = replay_kinds().size();
         // The Visitor, who makes pieces of no class, is refused before the class list opens.
         if (logged_on_player >= 0)
           t.script.on_open("ID_get_units_to_place_form", [](Form& f) {
             f.double_click("lb_1", line_starting(f, "lb_1", "Blue Infantry"));
           });
         if (refused) t.refusal("Place Pieces");
         t.script.answer_popup(10002);
         t.right_click(t.here);
         const std::vector<int> placed = pieces_at(t.here);
         const bool done = placed.size() == 1 &&
                           unit_info[static_cast<std::size_t>(placed[0])].class_index == blue_infantry;
         if (done) {
           EXPECT_EQ(kinds_since(from), std::vector<int>{replay_kind_unit_placed});
         }
         return done;
       }},
      {"New > Pieces: a Blue Artillery placed by a click on the board",
       {true, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         const std::size_t from = replay_kinds().size();
         // The double click puts the class on the group's list; OK takes the group. The Visitor is refused
         // before the list opens.
         if (logged_on_player >= 0)
           t.script.on_open("ID_get_units_to_place_form", [](Form& f) {
             f.double_click("lb_1", line_starting(f, "lb_1", "Blue Artillery"));
             f.click("ok_button");
           });
         if (refused) t.refusal("Place Pieces");
         t.window().pick_menu(1024);
         if (click_mode == 4) {
           t.left_click(t.here);
           // OK ends the group and asks for the next one: none.
           t.script.on_open("ID_get_units_to_place_form", [](Form& f) { f.click("cancel_button"); });
           t.window().click("ok_button");
         }
         EXPECT_EQ(click_mode, 0);
         const std::vector<int> placed = pieces_at(t.here);
         const bool done = placed.size() == 1 &&
                           unit_info[static_cast<std::size_t>(placed[0])].class_index == blue_artillery;
         if (done) {
           EXPECT_EQ(kinds_since(from), std::vector<int>{replay_kind_unit_placed});
         }
         return done;
       }},
      {"New > Class: a class made for Blue",
       {true, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         const class_struct* made =
             make_class(t, refused, "Blue Scouts", blue, [](T& w) { w.window().pick_menu(1023); });
         return made && made->owner == blue;
       }},
      {"Build menu > Add Class: a class for himself",
       {true, true, false, true},
       no_preparation,
       [](T& t, bool refused) {
         return make_class(t, refused, "Own Scouts", logged_on_player,
                           [](T& w) { w.main().hammer_menu.choose(10004); }) != nullptr;
       }},
      {"Piece editor: a Blue piece renamed",
       {true, false, false, true},
       // NOT Hidden: every player and the Visitor see it fully and may open its editor.
       [](T& t) { t.mine = t.bring(blue_infantry, 1, 0); },
       [](T& t, bool refused) {
         const int piece = t.mine[0];
         if (refused) t.refusal("Edit Piece Values");
         t.in_piece_editor([](Form& e) {
           e.type("namebox", "Renamed");
           e.click("ok_button");
         });
         return std::string(unit_info[static_cast<std::size_t>(piece)].name) == "Renamed";
       }},
      {"Piece editor: a Blue piece's first value set to 7",
       {true, true, false, true},
       [](T& t) { t.mine = t.bring(blue_infantry, 1, 0); },
       [](T& t, bool refused) {
         const int piece = t.mine[0];
         const std::size_t from = replay_kinds().size();
         if (refused) t.refusal("Edit Piece Values");
         t.in_piece_editor([](Form& e) {
           e.type("text1", "7");
           e.click("ok_button");
         });
         const bool done = unit_info[static_cast<std::size_t>(piece)].values[0][3] == 7;
         // Recorded, so that Blue sees in the replay what became of his piece.
         if (done) {
           EXPECT_EQ(kinds_since(from), std::vector<int>{replay_kind_value_change});
         }
         return done;
       }},
      {"Piece editor: Delete a Blue piece",
       {true, false, false, true},
       [](T& t) { t.mine = t.bring(blue_infantry, 1, 0); },
       [](T& t, bool refused) {
         const int piece = t.mine[0];
         const std::size_t from = replay_kinds().size();
         if (refused) t.refusal("Delete Piece");
         t.in_piece_editor([](Form& e) { e.click("delete_button"); });
         const bool done = unit_info[static_cast<std::size_t>(piece)].location == unit_free_location;
         if (done) {
           EXPECT_EQ(kinds_since(from), std::vector<int>{replay_kind_unit_removed});
         }
         return done;
       }},
      {"Advanced > Import Class Data: Append a class owned by Blue",
       {true, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         const std::string path = t.dir.folder() + "scouts.txt";
         std::ofstream(path, std::ios::binary) << "Scouts:0:0::0::0::0::0::0::0::0::1:30000:0\n";
         t.script.answer_file(path);
         t.script.on_open("ID_import_form", [](Form& f) {
           f.click("new_file");
           f.type("textb_2", ":");
           f.click("ok");
           if (f.is_open()) f.click("cancel");
         });
         if (refused)
           t.refusal("Import Refused");
         else
           t.script.answer_box(wfc::id_ok, "Import Completed.");
         t.window().pick_menu(1113);
         for (std::size_t c = 0; c < class_end_index(); ++c)
           if (std::string(class_array[c].name) == "Scouts") return class_array[c].owner == blue;
         return false;
       }},
      {"Edit > Stack Symbols: Blue's default stack",
       {true, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         t.script.on_open("ID_edit_stack_symbols_form", [](Form& f) {
           f.select("stackbox", 0);
           f.check("no_type_box");
           f.select("playerbox", blue + 1);
           f.click("save");
           f.click("cancel");
         });
         if (refused) t.refusal("Stack Definitions");
         t.window().pick_menu(1020);
         for (std::size_t i = 0; stack_array && i < stack_array.size(); ++i) {
           if (stack_array[i].symbol == stack_end_symbol) break;
           if (stack_array[i].owner == blue) return true;
         }
         return false;
       }},
  };
  run_keeper_table(*this, table);
}

// The Visitor plays with nothing in a game with players, whichever way he tries (finding 6), so that no move
// of his sets off a reveal; a player plays with the pieces he sees, Blue's infantry shown to Red only by its
// hidden symbol included, and each play is recorded.
TEST_F(OnlyOwnersChangeWhatHides, TheVisitorPlaysWithNothingAndAPlayerWithWhatHeSees) {
  using T = OnlyOwnersChangeWhatHides;
  // Blue's infantry at the location, HIDDEN; the moving rule that shows hidden pieces in range is on, with
  // a Blue gun hidden next to where the moves go.
  auto blue_infantry_here = [](T& t) {
    t.mine = t.bring(blue_infantry, 1, 2);
    auto_reveal_moving_range = 1;
    // A combat is recorded without its summary and dice, which have tests of their own.
    combat_class_value_mask = combat_piece_value_mask = 0;
    combat_flags = 0;
  };
  const std::vector<Command> table = {
      {"Pieces' form: Move, a click beside, OK",
       {true, true, false, true},
       blue_infantry_here,
       [](T& t, bool) {
         const int to = t.next_to_here();
         const std::size_t from = replay_kinds().size();
         t.in_pieces_form([](Form& f) {
           if (f.visible("move_button")) f.click("move_button");
         });
         if (click_mode == 2) {
           t.left_click(to);
           t.window().click("ok_button");
         }
         const bool done = unit_info[static_cast<std::size_t>(t.mine[0])].location == to;
         if (done) {
           EXPECT_EQ(kinds_since(from).front(), replay_kind_move);
         }
         return done;
       }},
      {"Pieces' form: Attack, OK",
       {true, true, false, true},
       blue_infantry_here,
       [](T& t, bool) {
         const std::size_t from = replay_kinds().size();
         t.in_pieces_form([](Form& f) {
           if (f.visible("attack_button")) f.click("attack_button");
         });
         if (click_mode == 3) t.window().click("ok_button");
         const bool done = (unit_info[static_cast<std::size_t>(t.mine[0])].flags & unit_attacked) != 0;
         if (done) {
           EXPECT_EQ(kinds_since(from), std::vector<int>{replay_kind_combat});
         }
         return done;
       }},
      {"Pieces' form: Remove",
       {true, true, false, true},
       blue_infantry_here,
       [](T& t, bool) {
         const std::size_t from = replay_kinds().size();
         t.in_pieces_form([](Form& f) {
           if (f.visible("remove_unit_button")) f.click("remove_unit_button");
         });
         const bool done = unit_info[static_cast<std::size_t>(t.mine[0])].location == unit_free_location;
         if (done) {
           EXPECT_EQ(kinds_since(from), std::vector<int>{replay_kind_unit_removed});
         }
         return done;
       }},
      {"Right button > Move All Pieces, a click beside, OK",
       {true, true, false, true},
       blue_infantry_here,
       [](T& t, bool refused) {
         const int to = t.next_to_here();
         // The item is offered only to those who may play with a piece there.
         t.script.answer_popup(refused ? 0 : 10000);
         t.right_click(t.here);
         EXPECT_EQ(popup_item_enabled(t.script, 10000), !refused);
         if (click_mode == 2) {
           t.left_click(to);
           t.window().click("ok_button");
         }
         return unit_info[static_cast<std::size_t>(t.mine[0])].location == to;
       }},
      {"Right button set to Move Pieces: a right click, a click beside, OK",
       {true, true, false, true},
       blue_infantry_here,
       [](T& t, bool refused) {
         const int to = t.next_to_here();
         rmb_mode = 1;
         if (refused) t.refusal("Move All Pieces");
         t.right_click(t.here);
         if (click_mode == 2) {
           t.left_click(to);
           t.window().click("ok_button");
         }
         return unit_info[static_cast<std::size_t>(t.mine[0])].location == to;
       }},
      {"Right button > Remove All Pieces",
       {true, true, false, true},
       blue_infantry_here,
       [](T& t, bool refused) {
         t.script.answer_popup(refused ? 0 : 10001);
         t.right_click(t.here);
         EXPECT_EQ(popup_item_enabled(t.script, 10001), !refused);
         return unit_info[static_cast<std::size_t>(t.mine[0])].location == unit_free_location;
       }},
  };
  run_keeper_table(*this, table);
}

// The drawing order at a location is play with the pieces the player sees; the board's size is the game's,
// the gamemaster's (what the game shows every player alike has its own table below).
TEST_F(OnlyOwnersChangeWhatHides, TheDrawingOrderIsPlayAndTheBoardIsTheGames) {
  using T = OnlyOwnersChangeWhatHides;
  const std::vector<Command> table = {
      {"Pieces' form > Sort: the location's order saved",
       {true, true, false, true},
       // INFO Hidden: every player sees both rows.
       [](T& t) { t.mine = t.bring(blue_infantry, 2, 1); },
       [](T& t, bool refused) {
         const std::size_t from = replay_kinds().size();
         t.script.on_open("ID_set_piece_order_form", [](Form& g) {
           g.double_click("oldlist", 1);
           g.click("ok");
           if (g.is_open()) g.click("cancel");
         });
         if (refused) t.refusal("Set Piece Order");
         t.in_pieces_form([](Form& f) { f.click("sort_button"); });
         // The re-stack is one action.
         return kinds_since(from) == std::vector<int>(1, replay_kind_stack_order);
       }},
      {"Advanced > Resize Board/Playing Area: two rows added at the top",
       {false, false, false, true},
       no_preparation,
       [](T& t, bool refused) {
         const int rows = map_rows;
         t.script.answer_box(wfc::id_ok, "Utility Warning");
         t.script.on_open("ID_adjust_map_size_form", [](Form& f) {
           f.spin("updown_1", 1);
           f.click("ok_button");
           if (f.is_open()) f.click("cb_2");
         });
         if (refused) t.refusal("Adjust Board/Playing Area Size");
         t.window().pick_menu(1115);
         return map_rows == rows + 2;
       }},
  };
  run_keeper_table(*this, table);
}

// What the game stores and shows every player alike is the game's: the value names, the combat summary's
// values, a turn set to any but the next or named, the turn names, the facing styles, the status dots, the
// stack definitions for all players, the classes no one player owns (the card classes among them), what a
// deck no one player owns holds, whom it is known to and its name, the board's size. Each command is run
// through its menu, form or window in a game with a gamemaster (as Red, the Visitor and the gamemaster), in
// one without (as Red with every other player agreeing by his password, the box naming the change; as Red
// when one of them withholds his; as the Visitor) and in a game being set up (no player's piece in it: as
// the Visitor). Where the rule lets it the change is made and recorded; else the game and its record stay as
// they were. Play (the turn moved on by one, a card drawn) stays every player's, recorded.
enum class Setting { with_gamemaster, others_agree, one_withholds, being_set_up };

struct SharedCommand {
  const char* name;
  bool play;
  // Part of what the agreement box names.
  const char* named;
  // Runs the command, its windows driven through `s`; true when the change was made.
  std::function<bool(OnlyOwnersChangeWhatHides&, wfc::testing::Script& s)> run;
  // The change makes something a player's: the Visitor makes nothing of a player's, a game being set up or
  // not.
  bool makes_a_players = false;
};

// What the commands below may change, beside the tables model_now() takes.
std::string shared_now() {
  std::string s;
  for (const std::string& part : model_now().classes) s += part + "\n";
  for (const std::string& part : model_now().pieces) s += part + "\n";
  for (const std::string& part : model_now().stacks) s += part + "\n";
  for (const std::string& part : model_now().names) s += part + "\n";
  s += std::to_string(combat_class_value_mask) + " " + std::to_string(combat_piece_value_mask) + "\n";
  s += std::to_string(game_turn) + "\n";
  for (std::size_t t = 0; turn_name_array && t < turn_name_array.size(); ++t) {
    s += std::string(turn_name_array[t].name, sizeof turn_name_array[t].name);
    if (turn_name_array[t].name[0] == 0) break;
  }
  s += "\n" + std::to_string(facing_style_count()) + "\n";
  for (const status_dot_struct& d : status_dot_defs)
    s += bytes_of(d.kind) + bytes_of(d.threshold) + bytes_of(d.position);
  for (int p = 0; p < pool_end_index(); ++p)
    if (pool_exists(p))
      s += pool_name(p) + "|" + std::to_string(pool_array[static_cast<std::size_t>(p)].owner) + "\n";
  s += std::to_string(map_cols) + "x" + std::to_string(map_rows);
  return s;
}

int count_of(bool (*is)(int)) {
  const std::vector<int> openers = replay_action_openers();
  return static_cast<int>(std::count_if(openers.begin(), openers.end(), is));
}

int class_named(const std::string& name) {
  for (std::size_t c = 0; c < class_end_index(); ++c)
    if (class_array[c].symbol != class_free_symbol && std::string(class_array[c].name) == name)
      return static_cast<int>(c);
  return -1;
}

// The class chooser of Edit > Classes, its cards shown when `card` says, picks the class `name`; the
// editor that opens is driven by `edit`.
void edit_class(OnlyOwnersChangeWhatHides& t, wfc::testing::Script& s, const std::string& name, bool card,
                const std::function<void(Form&)>& edit) {
  s.on_open("ID_get_unit_class", [name, card](Form& f) {
    if (card && !f.checked("show_cards")) f.click("show_cards");
    const int line = OnlyOwnersChangeWhatHides::line_starting(f, "lb_1", name);
    ASSERT_GE(line, 0) << name;
    f.select("lb_1", line);
    f.click("select_button");
  });
  s.on_open("ID_new_class_form", [edit](Form& f) {
    edit(f);
    if (f.is_open()) f.click("cancel_button");
  });
  t.window().pick_menu(1017);
}

// The deck's window, opened from Cards > Decks.
deck_form* open_the_deck(OnlyOwnersChangeWhatHides& t, wfc::testing::Script& s) {
  s.on_open("ID_card_deck_form", [](Form& f) { f.double_click("decklist", 0); });
  t.window().pick_menu(1131);
  s.deliver_posted();
  return deck_forms[0];
}

void run_shared_table(OnlyOwnersChangeWhatHides& t, const std::vector<SharedCommand>& table) {
  struct Run {
    Setting setting;
    int player;
    const char* name;
  };
  const Run runs[] = {
      {Setting::with_gamemaster, red, "Red, with a gamemaster"},
      {Setting::with_gamemaster, visitor, "the Visitor, with a gamemaster"},
      {Setting::with_gamemaster, gamemaster, "the gamemaster"},
      {Setting::others_agree, red, "Red, without a gamemaster, the others agreeing"},
      {Setting::one_withholds, red, "Red, without a gamemaster, one withholding his password"},
      {Setting::others_agree, visitor, "the Visitor, without a gamemaster"},
      {Setting::being_set_up, visitor, "the Visitor, in a game being set up"}};
  for (const SharedCommand& command : table)
    for (const Run& run : runs) {
      SCOPED_TRACE(std::string(command.name) + ", as " + run.name);
      t.parts.deck = true;
      ASSERT_NO_FATAL_FAILURE(t.reopen_as(run.player, [] { rmb_mode = 0; }));
      t.here = free_location_in_view();
      ask_place_from_pools = auto_place_from_pool = ask_remove_to_pool = auto_remove_to_pool = 0;
      if (run.setting != Setting::with_gamemaster)
        player_array[gamemaster].flags &= static_cast<std::uint8_t>(~player_is_gamemaster);
      if (run.setting == Setting::being_set_up) {
        for (int p = 0; p < unit_count; ++p) {
          const class_struct* k = class_at(unit_info[static_cast<std::size_t>(p)].class_index);
          if (k && k->owner < owner_all_players)
            unit_info[static_cast<std::size_t>(p)].location = unit_free_location;
        }
        rebuild_hex_piece_counts();
        ASSERT_TRUE(game_being_set_up());
      }
      const std::string before = shared_now();
      const int actions = static_cast<int>(replay_action_openers().size());
      const int rule_changes = count_of(replay_action_is_rule_change);
      const int lasting = count_of(replay_action_is_lasting_record);

      wfc::testing::Script s;
      s.answer_unqueued([](const wfc::BoxRecord& b) {
        return b.buttons == wfc::Buttons::yes_no || b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_yes
                                                                                             : wfc::id_ok;
      });
      // The agreement: each other player's password, or the first one asked withholds his.
      std::vector<std::string> asked;
      s.on_every_open("ID_password_form", [&asked, &run](Form& f) {
        const std::string caption = f.caption();
        const std::string whose = caption.substr(caption.find(": ") + 2);
        asked.push_back(whose + ": " + f.text("label_1"));
        // The box that names the change shows it whole.
        EXPECT_EQ(wfc::testing::cut_captions(f.form()), std::vector<std::string>{});
        f.screenshot((kvr_test::output_dir() / "password_form_agreement.png").string());
        int player = -1;
        for (int p = 0; p < player_count(); ++p)
          if (player_name(p) == whose) player = p;
        if (run.setting == Setting::one_withholds && asked.size() == 1) {
          f.click("cancel_button");
          return;
        }
        f.type("textbox", OnlyOwnersChangeWhatHides::demo_password(player));
        f.click("ok_button");
      });
      const bool done = command.run(t, s);
      bool expected = false;
      switch (run.setting) {
        case Setting::with_gamemaster:
          expected = run.player == gamemaster || (command.play && run.player != visitor);
          break;
        case Setting::others_agree:
          expected = run.player != visitor;
          break;
        case Setting::one_withholds:
          expected = command.play;
          break;
        case Setting::being_set_up:
          expected = !(command.makes_a_players && run.player == visitor);
          break;
      }
      EXPECT_EQ(done, expected) << (done ? "done" : "refused");
      if (done) {
        // On record: a rule change for what is the game's, a record of the play otherwise.
        if (command.play)
          EXPECT_TRUE(static_cast<int>(replay_action_openers().size()) > actions ||
                      count_of(replay_action_is_lasting_record) > lasting);
        else
          EXPECT_GT(count_of(replay_action_is_rule_change), rule_changes);
      } else {
        EXPECT_EQ(shared_now(), before) << "a refused command changed the game";
        EXPECT_EQ(static_cast<int>(replay_action_openers().size()), actions)
            << "a refused command was recorded";
      }
      // Without a gamemaster every other player is asked, the box naming the change; nobody otherwise.
      if (run.setting == Setting::others_agree && run.player != visitor && !command.play) {
        EXPECT_EQ(static_cast<int>(asked.size()), player_count() - 1);
        for (const std::string& a : asked) EXPECT_NE(a.find(command.named), std::string::npos) << a;
      } else if (run.setting != Setting::one_withholds) {
        EXPECT_TRUE(asked.empty()) << asked.front();
      }
      close_card_windows();
    }
}

TEST_F(OnlyOwnersChangeWhatHides, SharedSettingsAreTheGames) {
  using T = OnlyOwnersChangeWhatHides;
  using S = wfc::testing::Script;
  const std::vector<SharedCommand> table = {
      {"Edit > Classes, Cards ticked: Heavy Rain given to the player", false, "Class \"Heavy Rain\" owned by",
       [](T& t, S& s) {
         const int k = class_named("Heavy Rain");
         edit_class(t, s, "Heavy Rain", true, [](Form& f) {
           f.select("player_list", logged_on_player >= 0 ? logged_on_player : 1);
           f.click("ok_button");
         });
         return class_array[static_cast<std::size_t>(k)].owner != owner_all_players;
       },
       true},
      {"Edit > Classes, Cards ticked: the Card Back deleted", false, "Class \"Card Back\" deleted",
       [](T& t, S& s) {
         const int k = class_named("Card Back");
         // After a deletion the editor goes on to another class through the chooser: left.
         edit_class(t, s, "Card Back", true, [&s](Form& f) {
           s.on_open("ID_get_unit_class", [](Form& c) { c.click("cancel_button"); });
           f.click("delete_button");
         });
         return class_array[static_cast<std::size_t>(k)].symbol == class_free_symbol;
       }},
      {"Edit > Classes: value name 1 renamed in Red Infantry's editor", false,
       "Class Value 1 named \"Strength\"",
       [](T& t, S& s) {
         edit_class(t, s, "Red Infantry", false, [](Form& f) {
           f.type("name1", "Strength");
           f.click("ok_button");
         });
         return std::string(class_value_names[0], strnlen(class_value_names[0], value_name_size)) ==
                "Strength";
       }},
      {"Advanced > Import Class Data: a class for all players", false, "for all players imported",
       [](T& t, S& s) {
         const std::string path = t.dir.folder() + "scouts.txt";
         std::ofstream(path, std::ios::binary) << "Scouts:0:0::0::0::0::0::0::0::0::200:30000:0\n";
         s.answer_file(path);
         s.on_open("ID_import_form", [](Form& f) {
           f.click("new_file");
           f.type("textb_2", ":");
           f.click("ok");
           if (f.is_open()) f.click("cancel");
         });
         t.window().pick_menu(1113);
         return class_named("Scouts") >= 0;
       }},
  };
  run_shared_table(*this, table);
}

TEST_F(OnlyOwnersChangeWhatHides, SharedSettingsAreTheGamesTurnsAndDisplay) {
  using T = OnlyOwnersChangeWhatHides;
  using S = wfc::testing::Script;
  const std::vector<SharedCommand> table = {
      {"Game > Combat: Set Summary Values: Movement added", false, "Combat Summary Values set to",
       [](T& t, S& s) {
         const std::uint8_t before = combat_class_value_mask;
         s.on_open("ID_set_combat_sum_vals_form", [](Form& f) {
           f.click("c3");
           f.click("ok_button");
         });
         t.window().pick_menu(1075);
         return combat_class_value_mask != before;
       }},
      {"Game > Next Turn / Set Turn: turn 9, the replay kept", false, "Turn set to 9",
       [](T& t, S& s) {
         s.on_open("ID_advance_turn_form", [](Form& f) {
           f.check("clear_replay", false);
           f.type("textb_1", "9");
           f.click("ok");
           // A refused turn leaves the window open with it.
           if (f.is_open()) f.click("cancel");
         });
         t.window().pick_menu(1032);
         return game_turn == 9;
       }},
      {"Game > Next Turn / Set Turn: the next turn named Dusk", false, "named \"Dusk\"",
       [](T& t, S& s) {
         const int next = game_turn + 1;
         s.on_open("ID_advance_turn_form", [](Form& f) {
           f.spin("updown_1", +1);
           f.type("textb_2", "Dusk");
           f.click("ok");
           if (f.is_open()) f.click("cancel");
         });
         t.window().pick_menu(1032);
         return turn_name(next).bytes() == "Dusk";
       }},
      {"Game > Next Turn / Set Turn: the turn moved on by one, the replay kept", true, "",
       [](T& t, S& s) {
         const int next = game_turn + 1;
         s.on_open("ID_advance_turn_form", [](Form& f) {
           f.check("clear_replay", false);
           f.spin("updown_1", +1);
           f.click("ok");
         });
         t.window().pick_menu(1032);
         return game_turn == next;
       }},
      {"Game > Edit Turn Names: turn 7 named Dusk", false, "turn 7 named \"Dusk\"",
       [](T& t, S& s) {
         s.on_open("ID_edit_turn_names_form", [](Form& d) {
           auto* grid = dynamic_cast<wfc::Grid*>(d.control("grid_1"));
           ASSERT_NE(grid, nullptr);
           grid->set_cell(7, 0, wfc::WString("Dusk"));
           d.click("ok");
         });
         t.window().pick_menu(1033);
         return turn_name(7).bytes() == "Dusk";
       }},
      {"Facing: a style added", false, "Facing style \"Brackets\" added",
       [](T& t, S& s) {
         const int styles = facing_style_count();
         s.on_open("ID_facing_options_form", [](Form& f) {
           f.type("set_name", "Brackets");
           f.click("cb_2");
           f.click("cb_4");
         });
         t.window().pick_menu(1026);
         return facing_style_count() > styles;
       }},
      {"Game > Map/Board Display Options > Piece Status Dots: a threshold set", false, "Status Dot #2 set to",
       [](T& t, S& s) {
         const int before = status_dot_defs[1].threshold;
         s.on_open("ID_StatusDotsForm", [before](Form& f) {
           f.type("textb_20", std::to_string(before == 9 ? 8 : 9));
           f.click("cb_1");
         });
         t.window().pick_menu(1065);
         return status_dot_defs[1].threshold != before;
       }},
      {"Edit > Stack Symbols: a definition for all players", false,
       "Stack definitions for all players set to",
       [](T& t, S& s) {
         const int before = static_cast<int>(model_now().stacks.size());
         s.on_open("ID_edit_stack_symbols_form", [](Form& f) {
           f.select("stackbox", 1);
           f.check("no_type_box");
           f.select("playerbox", 0);
           f.click("save");
           f.click("cancel");
         });
         t.window().pick_menu(1020);
         return static_cast<int>(model_now().stacks.size()) > before;
       }},
  };
  run_shared_table(*this, table);
}

TEST_F(OnlyOwnersChangeWhatHides, SharedSettingsAreTheGamesDecksAndBoard) {
  using T = OnlyOwnersChangeWhatHides;
  using S = wfc::testing::Script;
  const std::vector<SharedCommand> table = {
      {"Cards > Decks: DELETE CARDS of the deck hidden to all", false, "cards deleted",
       [](T& t, S& s) {
         deck_form* d = open_the_deck(t, s);
         EXPECT_NE(d, nullptr);
         if (!d) return false;
         const int deck = d->pool_index;
         d->delete_cards.raise(wfc::ev::click);
         return cards_of_pool(deck).empty();
       }},
      {"Cards > Decks: ADD NEW CARDS known to the player only", false, "cards added, known to",
       [](T& t, S& s) {
         deck_form* d = open_the_deck(t, s);
         EXPECT_NE(d, nullptr);
         if (!d) return false;
         const int deck = d->pool_index;
         s.on_open("ID_set_num_cards_to_add_form", [](Form& f) {
           f.check(logged_on_player >= 0 ? "known_to_player" : "known_to_all");
           f.click("mainok");
           if (f.is_open()) f.click("cancel");
         });
         d->add_new_cards.raise(wfc::ev::click);
         return pool_array[static_cast<std::size_t>(deck)].owner != owner_hidden_to_all;
       }},
      {"Cards > Decks: RENAME DECK", false, "renamed \"Omens\"",
       [](T& t, S& s) {
         deck_form* d = open_the_deck(t, s);
         EXPECT_NE(d, nullptr);
         if (!d) return false;
         const int deck = d->pool_index;
         s.on_open("ID_edit_text_form", [](Form& f) {
           f.type("textbox", "Omens");
           f.click("ok_button");
         });
         d->rename_this_deck.raise(wfc::ev::click);
         return pool_name(deck) == "Omens";
       }},
      {"Cards > Decks: TOP CARD played on the board", true, "",
       [](T& t, S& s) {
         deck_form* d = open_the_deck(t, s);
         EXPECT_NE(d, nullptr);
         if (!d) return false;
         d->play_top_card.raise(wfc::ev::click);
         s.deliver_posted();
         if (click_mode != 10) return false;
         t.left_click(t.here);
         s.deliver_posted();
         for (int p = 0; p < unit_count; ++p)
           if (is_card_piece(p) && unit_info[static_cast<std::size_t>(p)].location == t.here) return true;
         return false;
       }},
      {"Advanced > Resize Board/Playing Area: two rows added at the top", false, "Board Size set to",
       [](T& t, S& s) {
         const int rows = map_rows;
         s.on_open("ID_adjust_map_size_form", [](Form& f) {
           f.spin("updown_1", 1);
           f.click("ok_button");
           if (f.is_open()) f.click("cb_2");
         });
         t.window().pick_menu(1115);
         return map_rows == rows + 2;
       }},
  };
  run_shared_table(*this, table);
}

// A piece's facing is its keeper's: no record tells a facing, so only the piece's keeper and the gamemaster
// turn it, through the Facing cell of the pieces' form; another player who sees the piece fully is told so,
// and the Visitor too.
TEST_F(OnlyOwnersChangeWhatHides, APiecesFacingIsItsKeepers) {
  for (int r = 0; r < 4; ++r) {
    const Role& role = roles[r];
    SCOPED_TRACE(role.name);
    ASSERT_NO_FATAL_FAILURE(open_as(role.player));
    // A style with a marker for Blue's infantry, and a Blue infantry every player sees fully.
    const int n = add_facing_style();
    ASSERT_GE(n, 0);
    facing_array[static_cast<std::size_t>(n)] = facing_struct{"Bars", 1, 1, 17, 16, {4, 4, 4}};
    class_array[blue_infantry].facing_style = static_cast<std::uint8_t>(n + 1);
    const int piece = bring(blue_infantry, 1, 0)[0];
    const std::uint8_t facing = unit_info[static_cast<std::size_t>(piece)].facing;
    const std::size_t actions = replay_kinds().size();
    const bool keeps = role.player == blue || role.player == gamemaster;
    // Another is told before the compass opens.
    if (!keeps) refusal("Set Piece Facing");
    if (keeps)
      script.on_open("ID_set_unit_facing_form", [](Form& f) {
        const wfc::Rect r = f.control("frame_1")->rect();
        f.mouse_click("frame_1", r.width / 2, r.height / 8);
        f.click("ok");
      });
    // The grid's second column is Facing, shown while a class has a facing style.
    in_pieces_form([](Form& f) {
      ASSERT_EQ(static_cast<wfc::Grid*>(f.control("grid"))->header(1).bytes(), "Facing");
      f.grid_click("grid", 0, 1);
      f.grid_double_click("grid", 0, 1);
    });
    EXPECT_EQ(unit_info[static_cast<std::size_t>(piece)].facing != facing, keeps);
    EXPECT_EQ(replay_kinds().size(), actions) << "no record tells a facing";
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
}

}  // namespace
}  // namespace kvrgame::test
