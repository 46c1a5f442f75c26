#pragma once
// Everything a watcher (a player, the gamemaster or the Visitor) is shown of the open game, as one text,
// taken through the program's own windows as he reaches them: the pieces' form and the piece box of each
// location, the pools' lists, cycling through the pieces, the piece totals, the printed piece lists, the
// replay as he plays it and the piece editor's first values for a new piece of his. Two games that differ
// only in what he was not shown must give him the same text. Beside it, the drivers of the play the tests
// stage through the same windows: new pieces into a pool, a placing from a pool, a move, a removal, a
// deletion in a pool, a class deletion and the move of a piece to the top of its stack. Test programs that
// use it link the demo writer (demo/CMakeLists.txt).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/data/forms/status_line.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/data/model/record_moves.h"
#include "game/main/cycle_units.h"
#include "game/main/main_form.h"
#include "game/pieces/rules/keepers.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/unit_actions_form.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/get_units_to_place_form.h"
#include "game/pools/pool_lines.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_pieces.h"
#include "game/view/info_boxes.h"
#include "game/view/location_names.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/controls.h"
#include "tests/support/demo_window.h"
#include "tests/support/shown_texts.h"
#include "tests/support/write_targets.h"

namespace kvrgame::test {

// The lines of a text.
inline std::vector<std::string> text_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A text shown on several lines as one line of a view, its line breaks marked.
inline std::string one_line(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool breaks = text[i] == '\n' || text[i] == '\r';
    if (!breaks) {
      out += text[i];
    } else if (i == 0 || (text[i - 1] != '\n' && text[i - 1] != '\r')) {
      out += " / ";
    }
  }
  return out;
}

// Where two texts first differ, with a few lines of each from there, for a failure message; empty when they
// are the same.
inline std::string first_difference(const std::string& a, const std::string& b, const std::string& a_name,
                                    const std::string& b_name, std::size_t shown = 4) {
  if (a == b) return {};
  const std::vector<std::string> x = text_lines(a), y = text_lines(b);
  std::size_t i = 0;
  while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
  std::string out = "first difference at line " + std::to_string(i + 1) + "\n";
  for (const auto& [name, lines] : {std::pair{a_name, &x}, std::pair{b_name, &y}}) {
    out += "  " + name + ":\n";
    for (std::size_t k = i; k < i + shown && k < lines->size(); ++k) out += "    " + (*lines)[k] + "\n";
    if (i >= lines->size()) out += "    (ends here)\n";
  }
  return out;
}

class WatcherWindow : public DemoWindow {
 public:
  // Each game is opened by the test that plays it.
  void SetUp() override {}

  static constexpr int gamemaster = 0, blue = 1, red = 2, visitor = -1;

  static unit_info_struct& piece(int p) { return unit_info[static_cast<std::size_t>(p)]; }
  static std::string name_of(int p) {
    return std::string(piece(p).name, strnlen(piece(p).name, sizeof piece(p).name));
  }
  static bool live(int p) {
    const std::int32_t at = piece(p).location;
    return at != unit_free_location && at != unit_end_location;
  }
  // The piece of class `cls` made in play, which has no name: -1 when there is none (a failure when there are
  // more).
  static int unnamed(int cls) {
    int found = -1;
    for (int p = 0; p < unit_count; ++p) {
      if (!live(p) || piece(p).class_index != cls || piece(p).name[0] != 0) continue;
      EXPECT_LT(found, 0) << "two new pieces of class " << cls;
      found = p;
    }
    return found;
  }
  // The board locations holding pieces.
  static std::vector<int> locations_with_pieces() {
    std::vector<int> out;
    for (int p = 0; p < unit_count; ++p)
      if (live(p) && !(piece(p).flags & unit_in_pool) && on_board(piece(p).location))
        out.push_back(piece(p).location);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

  // The settings every sitting of these tests plays with: no question where a piece comes from or goes to,
  // the right button doing what the left does, and no first-time hints between the steps.
  static void quiet_settings() {
    rmb_mode = 0;
    ask_place_from_pools = auto_place_from_pool = ask_remove_to_pool = auto_remove_to_pool = 0;
    show_combat_instructions = show_cycle_instructions = show_move_instructions = 0;
  }
  // The demo written anew and opened by `player`.
  void open_fresh_demo_as(int player) {
    ASSERT_NO_FATAL_FAILURE(reopen_as(player, quiet_settings));
    quiet_settings();
  }
  // Game > Log-In as Another Player.
  void log_on(int player) {
    wfc::testing::Script s;
    ASSERT_NO_FATAL_FAILURE(switch_player(s, player));
  }
  // File > Save.
  void save() {
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0) << "the save did not go through";
  }
  // The game saved and opened by `player`, as the players hand it on.
  void hand_over(int player) {
    ASSERT_NO_FATAL_FAILURE(save());
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(player));
    quiet_settings();
  }

  // Edit > Pools, Add New Pieces: one piece of the class whose line starts with `class_name`, into `pool`.
  // Returns the new piece.
  int add_new_piece(int pool, const std::string& class_name) {
    std::vector<bool> was_live;
    for (int p = 0; p < unit_count; ++p) was_live.push_back(live(p));
    wfc::testing::Script s;
    s.on_open("ID_edit_pool_form", [pool](wfc::testing::Form& f) {
      f.select("pool_list", pool);
      f.click("add_new_pieces_button");
      f.click("cancel");
    });
    s.on_open("ID_get_units_to_place_form",
              [class_name](wfc::testing::Form& f) { pick_class(f, class_name, false); });
    window().pick_menu(1018);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    for (int p = 0; p < unit_count; ++p)
      if (live(p) &&
          (static_cast<std::size_t>(p) >= was_live.size() || !was_live[static_cast<std::size_t>(p)]))
        return p;
    ADD_FAILURE() << "Add New Pieces made no " << class_name;
    return -1;
  }
  // The placing dialog: one piece of the class whose line starts with `class_name`, the piece editor opened
  // for it when `edit`.
  static void pick_class(wfc::testing::Form& f, const std::string& class_name, bool edit) {
    int row = -1;
    for (int i = 0; i < f.count("lb_1") && row < 0; ++i)
      if (f.item("lb_1", i).rfind(class_name + "   (", 0) == 0) row = i;
    ASSERT_GE(row, 0) << class_name;
    f.check("auto_edit_checkbox", edit);
    f.select("lb_1", row).type("qty_to_place_box", "1").click("add_to_list_button").click("ok_button");
  }

  // The row of the pool editor's list that shows piece `p` of `pool`: the pieces of the acting player, which
  // he sees fully, are listed in table order among themselves.
  static int pool_row(wfc::testing::Form& f, int pool, int p) {
    std::vector<int> alike;
    const std::string line = pool_piece_line(p);
    for (int q = 0; q < unit_count; ++q)
      if (pool_holds(pool, q) && pool_piece_line(q) == line) alike.push_back(q);
    const auto k = std::find(alike.begin(), alike.end(), p) - alike.begin();
    int seen = 0;
    for (int row = 0; row < f.count("piece_list"); ++row)
      if (f.item("piece_list", row) == line && seen++ == k) return row;
    ADD_FAILURE() << "no row of the pool's list shows " << line;
    return -1;
  }
  // Edit > Pools, piece `p` picked from its pool and Place Now; the click on `location` places it.
  // A piece no replay holds yet joins the records they hold as it is placed: `p` follows it.
  void place_from_pool(int& p, int location) {
    const int pool = piece(p).location;
    const std::int32_t klass = piece(p).class_index;
    std::vector<int> there;
    for (int q = 0; q < unit_count; ++q)
      if (piece(q).location == location && !(piece(q).flags & unit_in_pool)) there.push_back(q);
    wfc::testing::Script s;
    s.on_open("ID_edit_pool_form", [pool, p](wfc::testing::Form& f) {
      f.select("pool_list", pool);
      f.select("piece_list", pool_row(f, pool, p));
      f.click("ok_button");
    });
    window().pick_menu(1018);
    ASSERT_EQ(click_mode, 6);
    s.on_open("ID_edit_pool_form", [](wfc::testing::Form& f) { f.click("cancel"); });
    ASSERT_NO_FATAL_FAILURE(left_click(location));
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    for (int q = 0; q < unit_count; ++q)
      if (piece(q).location == location && !(piece(q).flags & unit_in_pool) &&
          piece(q).class_index == klass && std::find(there.begin(), there.end(), q) == there.end())
        p = q;
    ASSERT_FALSE(piece(p).flags & unit_in_pool);
    ASSERT_EQ(piece(p).location, location);
  }
  // Edit > Pools: piece `p` picked from its pool and Delete Pieces, confirmed.
  void delete_from_pool(int p) {
    const int pool = piece(p).location;
    const auto live_count = [] {
      int n = 0;
      for (int q = 0; q < unit_count; ++q) n += live(q) ? 1 : 0;
      return n;
    };
    const int before = live_count();
    wfc::testing::Script s;
    s.on_open("ID_edit_pool_form", [pool, p](wfc::testing::Form& f) {
      f.select("pool_list", pool);
      f.select("piece_list", pool_row(f, pool, p));
      f.click("delete_selected_pieces_button");
      f.click("cancel");
    });
    s.answer_box(wfc::id_ok, "Confirm Deletion");
    window().pick_menu(1018);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    // A piece no replay holds yet joins the records they hold as its deletion is recorded: it is counted
    // gone rather than looked for where it lay.
    ASSERT_EQ(live_count(), before - 1);
  }
  // Edit > Classes: the class named `name` deleted, confirmed.
  void delete_class(const std::string& name) {
    wfc::testing::Script s;
    s.on_open("ID_get_unit_class", [name](wfc::testing::Form& f) {
      f.type("textb_1", name);
      f.click("select_button");
    });
    s.on_open("ID_new_class_form", [](wfc::testing::Form& f) {
      f.click("delete_button");
      if (f.is_open()) f.click("cancel_button");
    });
    s.answer_box(wfc::id_ok, "Confirm Class Deletion");
    // A deletion that goes through opens the chooser again.
    s.on_open("ID_get_unit_class", [](wfc::testing::Form& f) { f.click("cancel_button"); });
    window().pick_menu(1017);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }

  // The pieces' form's row of piece `p`, which the acting player sees: among pieces whose rows read alike,
  // the one that stands where `p` stands among them in the table.
  static int grid_row(wfc::testing::Form& f, int p) {
    const auto* g = static_cast<const wfc::Grid*>(f.control("grid"));
    const bool facing = facing_column_shown != 0;
    const std::vector<std::string> cells = piece_row_cells(piece_as_shown(p), facing);
    std::vector<int> alike;
    for (int q = 0; q < unit_count; ++q)
      if (live(q) && !(piece(q).flags & unit_in_pool) && piece(q).location == piece(p).location &&
          unit_visibility(q) > 0 && piece_row_cells(piece_as_shown(q), facing) == cells)
        alike.push_back(q);
    const auto k = std::find(alike.begin(), alike.end(), p) - alike.begin();
    int seen = 0;
    for (int row = 0; row < g->rows(); ++row) {
      std::vector<std::string> shown;
      for (int c = 1; c < g->columns(); ++c) shown.push_back(g->cell(row, c).bytes());
      if (shown == cells && seen++ == k) return row;
    }
    ADD_FAILURE() << "no row of the pieces' form shows piece " << p;
    return -1;
  }
  // The pieces' form at piece `p`'s location: its row alone marked and `button` pressed.
  void act_on(int p, const char* button) {
    wfc::testing::Script s;
    s.on_open("ID_unitactions", [&s, p, button](wfc::testing::Form& f) {
      s.advance(500);
      f.grid_click("grid", grid_row(f, p), 1);
      f.click(button);
    });
    ASSERT_NO_FATAL_FAILURE(left_click(piece(p).location));
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // Piece `p` moved alone along `path` (each step a neighbour of the one before), and OK.
  void move_piece(int p, const std::vector<int>& path) {
    ASSERT_NO_FATAL_FAILURE(act_on(p, "move_button"));
    ASSERT_EQ(click_mode, 2);
    for (int step : path) ASSERT_NO_FATAL_FAILURE(left_click(step));
    window().click("ok_button");
    ASSERT_EQ(piece(p).location, path.back());
  }
  // Piece `p` taken off the board out of the game.
  void remove_from_game(int p) {
    ASSERT_NO_FATAL_FAILURE(act_on(p, "remove_unit_button"));
    ASSERT_FALSE(live(p));
  }
  // The pieces' form at `location`: Move to Top of Stack on piece `p`.
  void move_to_top(int location, int p) {
    wfc::testing::Script s;
    ASSERT_NO_FATAL_FAILURE(put_on_top(s, location, p));
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }

  // ---- Hidden states, on-top marks and combats, staged as their players make them ----

  // The pieces' form at piece `p`'s location: from its row's menu "Not Hidden" (`state` 0), "Unit Info
  // Hidden" (1) or "Piece Fully Hidden" (2).
  void set_hidden_state(int p, int state) {
    wfc::testing::Script s;
    s.on_open("ID_unitactions", [&s, p, state](wfc::testing::Form& f) {
      s.advance(500);
      s.answer_popup(10000 + state);
      f.grid_right_click("grid", grid_row(f, p), 1);
      f.click("ok_button");
    });
    ASSERT_NO_FATAL_FAILURE(left_click(piece(p).location));
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(piece(p).hidden, state);
  }
  // Game > Map/Board Display Options > Put Class on Top in Hexes, the class named `name` chosen.
  void put_class_on_top(const std::string& name) {
    wfc::testing::Script s;
    s.on_open("ID_get_unit_class", [name](wfc::testing::Form& f) {
      f.type("textb_1", name);
      f.click("select_button");
    });
    window().pick_menu(1063);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // The combat's steps through the pieces' forms, the scripted answers in `s`: at `from` All and Attack, at
  // `at` All and Defend.
  void combat_steps(wfc::testing::Script& s, int from, int at) {
    for (const auto& [where, button] : {std::pair{from, "attack_button"}, std::pair{at, "defend_button"}}) {
      s.on_open("ID_unitactions", [&s, button = button](wfc::testing::Form& f) {
        s.advance(500);
        f.click("sel_all_button");
        f.click(button);
      });
      ASSERT_NO_FATAL_FAILURE(left_click(where));
    }
    ASSERT_EQ(click_mode, 3);
  }
  // An attack from `from` on `at` (All, Attack, All, Defend), committed with the green OK; its summary
  // closed, and no roll of the dice after it.
  void attack(int from, int at) {
    const std::uint8_t flags = combat_flags;
    combat_flags &= static_cast<std::uint8_t>(~2);
    wfc::testing::Script s;
    ASSERT_NO_FATAL_FAILURE(combat_steps(s, from, at));
    s.on_open("ID_combat_summary_form", [](wfc::testing::Form& f) { f.click("cb_1"); });
    window().click("ok_button");
    combat_flags = flags;
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(click_mode, 0);
  }
  // The pieces' form's Sort ("Sorting Pieces") as `where` lines, when the form shows the button: the caption
  // and both lists, then Cancel.
  static void read_sort_window(wfc::testing::Script& s, std::vector<std::string>& out,
                               const std::string& where, wfc::testing::Form& f) {
    if (!f.visible("sort_button")) {
      out.push_back(where + " sort | (no Sort button)");
      return;
    }
    s.on_open("ID_set_piece_order_form", [&out, where](wfc::testing::Form& g) {
      out.push_back(where + " sort | " + g.caption());
      for (const char* list : {"oldlist", "newlist"})
        for (int row = 0; row < g.count(list); ++row)
          out.push_back(where + " sort " + list + " | " + g.item(list, row));
      g.click("cancel");
    });
    f.click("sort_button");
  }
  // The combat information as `view` lines: the summary's two lines and rows, and Show Pieces' attacking and
  // defending pieces. Answers the summary that opens next, and every one when `every`.
  static void read_combat_information(wfc::testing::Script& s, std::vector<std::string>& out,
                                      const std::string& view, bool every) {
    // Each row of a list view, all its cells.
    const auto rows = [&out](wfc::testing::Form& f, const char* list, const std::string& line) {
      const auto* l = static_cast<const wfc::ListView*>(f.control(list));
      for (int row = 0; row < l->row_count(); ++row) {
        std::string cells = line + " |";
        for (int c = 0; c < l->column_count(); ++c) cells += " " + l->cell(row, c).bytes() + " |";
        out.push_back(cells);
      }
    };
    const auto summary = [&out, rows, view](wfc::testing::Form& f) {
      out.push_back(view + " | " + f.text("a_text") + " | " + f.text("d_text"));
      rows(f, "list", view + " sums");
      f.click("cb_2");
      f.click("cb_1");
    };
    const auto pieces = [rows, view](wfc::testing::Form& f) {
      rows(f, "a_list", view + " attacking");
      rows(f, "d_list", view + " defending");
      f.click("cb_1");
    };
    if (every) {
      s.on_every_open("ID_combat_summary_form", summary);
      s.on_every_open("ID_show_combat_units_form", pieces);
    } else {
      s.on_open("ID_combat_summary_form", summary);
      s.on_open("ID_show_combat_units_form", pieces);
    }
  }

  // Printouts > Pieces written to a text file, `where` ("all_locs", "in_pool", "on_board", or "moved",
  // "not_moved", "combat", "no_combat") chosen. A choice that picks no piece is told in a box and asked
  // again for: No, and nothing is printed.
  std::string printed(const std::string& where) {
    const std::string path = dir.folder() + "list " + where + ".txt";
    wfc::testing::Script s;
    s.on_open("ID_print_pieces_options_form", [where](wfc::testing::Form& f) { f.click(where).click("ok"); });
    wfc::testing::PrintAnswer a;
    a.print_to_file = true;
    s.answer_print(a).answer_file(path);
    s.answer_unqueued([](const wfc::BoxRecord& b) {
      EXPECT_EQ(b.caption, "No Pieces Meet Criteria") << b.text;
      return wfc::id_no;
    });
    window().pick_menu(1108);
    if (!s.boxes().empty()) return {};
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    const std::string text = kvr_test::file_bytes(path);
    std::filesystem::remove(path);
    return text;
  }

  // The views watcher_views reads; a test leaves out what it does not look at.
  struct ViewParts {
    bool cycling = true, totals = true, replay = true;
    // Printouts > Pieces in pools only, on the board only, and with each choice of movement and combat (the
    // list of all locations is always read).
    bool printed_parts = true;
    // The class of his the piece editor's new piece is made of; none: no piece editor.
    std::string new_piece_class;
    // The Sort window, the stacks as drawn, Find's list of pieces, and a combat at each location he may
    // attack.
    bool sorting = true, drawn = true, finding = true, combats = true;
  };

  // What the logged-on watcher is shown, each line led by the window or box that showed it:
  // - for each of `locations`, the piece box under the board with the pointer over it (one line: its texts,
  //   then each piece line's flag letters set), and the rows of the pieces' form its left click opens, every
  //   cell (letters and marks), with the lists of the form's Sort window ("Sorting Pieces"), cancelled; where
  //   cards lie, the cards' menu the click opens instead, and its prompt, which names the top card;
  // - for each of `locations`, its stack as the board draws it in each form of Symbols Per Hex (one, centred,
  //   four per location, each with and without the stack overlaid), from the top: each symbol and its slot,
  //   and the cell's pixels;
  // - the list of pieces of the Find button's "Find a Piece:", in the table's order and sorted;
  // - the pools' lines of Edit > Pools and the list of every pool as he picks it;
  // - the list of Cycle Through On-Map Pieces, and the box of each step of the cycle to its start again;
  // - Printouts > Total Pieces On-Board, for all players and on the board only;
  // - Printouts > Pieces, all locations, in pools only, on the board only, moved, not moved, attacked or
  //   defended, and neither;
  // - Replay > Show All: the settings' count of actions, and each step's caption, title and lines, with the
  //   combat information of each combat it shows;
  // - the piece editor of a new piece of `parts.new_piece_class` (a class of his) made into his first pool
  //   with Add New Pieces, then cancelled: the first values the editor gives it. This view changes the
  //   table (the cancelled piece's slot is freed), so only the combats below are read after it;
  // - for each of `locations` holding pieces not his beside one holding pieces of his, his attack on it from
  //   there (All, Attack, All, Defend, the green OK): the combat information and its Show Pieces. The
  //   combats change the game and come last.
  // Every box shown on the way is a line of its own, where it came.
  void watcher_views(const std::vector<int>& locations, const ViewParts& parts, std::string& text) {
    std::vector<std::string> out;
    wfc::testing::Script s;
    std::size_t boxes_told = 0;
    const auto note_boxes = [&] {
      for (; boxes_told < s.boxes().size(); ++boxes_told)
        out.push_back("box | " + one_line(s.boxes()[boxes_told].caption + ": " + s.boxes()[boxes_told].text));
    };
    const auto note_window = [&out](const std::string& view, wfc::testing::Form& f) {
      for (const ShownText& t : shown_texts_of(static_cast<const QWidget*>(f.form().native())))
        out.push_back(view + " | " + one_line(t.where + ": " + t.text));
    };
    // A question gets the answer that commits to least: nothing a watcher looks at may change the game.
    s.answer_unqueued([](const wfc::BoxRecord& b) {
      return b.buttons == wfc::Buttons::yes_no || b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_no
                                                                                           : wfc::id_ok;
    });
    // The replay's progress window comes and goes by itself; any other window no view expects is told and
    // closed.
    s.on_every_open("ID_prog_bar", [](wfc::testing::Form&) {});
    s.on_any_open([&out](wfc::testing::Form& f) {
      out.push_back("window " + f.resource() + " | " + f.caption());
      if (f.is_open()) f.press_escape();
      if (f.is_open()) f.close();
    });

    // The locations: the box with the pointer over each, and the pieces' form of its left click.
    window().mouse_move("mapscreen_frame", map_view_width - 1, map_view_height - 1);
    for (int n : locations) {
      const std::string where = "location " + hex_location_text(n);
      auto [x, y] = point_of(n);
      window().mouse_move("mapscreen_frame", x, y);
      std::string box = where + " box |";
      for (const std::string& t : unit_info_texts) box += " " + one_line(t) + " |";
      // The flag letters each piece line shows set.
      for (const std::string& m : unit_info_marks) box += " [" + m + "]";
      out.push_back(box);
      // A click on a location where cards lie opens the cards' menu, which he reads and closes.
      bool cards_there = false;
      for (int p = 0; p < unit_count && !cards_there; ++p)
        cards_there =
            live(p) && is_card_piece(p) && !(piece(p).flags & unit_in_pool) && piece(p).location == n;
      if (cards_there) {
        const std::size_t popups = s.popups().size();
        s.answer_popup(0);
        ASSERT_NO_FATAL_FAILURE(left_click(n));
        for (std::size_t i = popups; i < s.popups().size(); ++i) {
          std::string line = where + " cards' menu |";
          for (const wfc::PopupRecord::Item& item : s.popups()[i].items)
            line += " " + item.text + (item.enabled ? "" : " (off)") + " |";
          out.push_back(line);
        }
        // The prompt the menu showed names the card its commands act on.
        out.push_back(where + " cards' menu prompt | " +
                      status_line_for_mode(status::card_menu, form->clicked_card).texts[0].bytes());
        note_boxes();
        continue;
      }
      bool opened = false;
      s.on_open("ID_unitactions", [&s, &out, &opened, &parts, where](wfc::testing::Form& f) {
        opened = true;
        const auto* g = static_cast<const wfc::Grid*>(f.control("grid"));
        for (int row = 0; row < g->rows(); ++row) {
          std::string line = where + " window |";
          for (int c = 1; c < g->columns(); ++c) line += " " + g->cell(row, c).bytes() + " |";
          out.push_back(line);
        }
        if (parts.sorting) read_sort_window(s, out, where, f);
        f.click("ok_button");
      });
      ASSERT_NO_FATAL_FAILURE(left_click(n));
      if (!opened) out.push_back(where + " window | (not opened)");
      note_boxes();
    }

    // ---- Each location's stack as the board draws it ----
    if (parts.drawn) {
      // Each of the six forms Symbols Per Hex sets, at the zoom level shown; the game's own put back after.
      const int z = view_zoom();
      const std::uint8_t kept = stack_display_by_zoom[z];
      gdi::Canvas cell;
      ASSERT_TRUE(cell.create(cell_width(), cell_width(), 24));
      for (const std::uint8_t form : {1, 101, 200, 201, 4, 104}) {
        stack_display_by_zoom[z] = form;
        for (int n : locations) {
          cell.fill_rect(gdi::Rect{0, 0, cell.width(), cell.height()}, gdi::white);
          draw_hex_pieces(n, 0, 0, cell);
          std::string line = "location " + hex_location_text(n) + " drawn " + std::to_string(form) + " |";
          int f = 0;
          while (f < max_hex_draw_entries && hex_draw_list[f].piece != -1) ++f;
          for (int j = f - 1; j >= 0; --j)
            line += " " + std::to_string(hex_draw_list[j].symbol) + "@" +
                    std::to_string(hex_draw_list[j].slot_code);
          // The pixels tell what the list does not: the stack symbol, the dots, the cards.
          std::uint64_t hash = 1469598103934665603ull;
          const gdi::Bitmap& b = *cell.bitmap();
          for (std::size_t i = 0; i < b.size_bytes(); ++i) hash = (hash ^ b.data()[i]) * 1099511628211ull;
          out.push_back(line + " | pixels " + std::to_string(hash));
        }
      }
      stack_display_by_zoom[z] = kept;
    }

    // ---- Find's list of pieces, in both its orders ----
    if (parts.finding) {
      s.on_open("ID_find_map_loc_form", [&out](wfc::testing::Form& f) {
        for (int turn = 0; turn < 2; ++turn) {
          const std::string list = f.checked("alphacheck") ? "find sorted | " : "find | ";
          for (int row = 0; row < f.count("unit_cb"); ++row) out.push_back(list + f.item("unit_cb", row));
          f.click("alphacheck");
        }
        f.click("cancel");
      });
      window().click("goto_button");
      note_boxes();
    }

    // The pools.
    s.on_open("ID_edit_pool_form", [&out](wfc::testing::Form& f) {
      for (int line = 0; line < f.count("pool_list"); ++line)
        out.push_back("pools | " + f.item("pool_list", line));
      for (int line = 0; line < f.count("pool_list"); ++line) {
        f.select("pool_list", line);
        if (!f.visible("piece_list")) continue;
        for (int row = 0; row < f.count("piece_list"); ++row)
          out.push_back("pool " + std::to_string(line) + " | " + f.item("piece_list", row));
      }
      f.click("cancel");
    });
    window().pick_menu(1018);
    note_boxes();

    // Cycling: its list, then each step's box until the list has come round.
    if (parts.cycling && !(window().visible("cycle_button") && window().enabled("cycle_button"))) {
      out.push_back("cycle | (no cycle button)");
    } else if (parts.cycling) {
      int listed = 0;
      s.on_open("ID_cycle_units_form", [&out, &listed](wfc::testing::Form& f) {
        listed = f.count("unit_list");
        for (int row = 0; row < listed; ++row) out.push_back("cycle list | " + f.item("unit_list", row));
        f.click("ok");
      });
      window().click("cycle_button");
      const auto note_step = [&out] {
        std::string line = "cycle step |";
        for (const std::string& t : unit_info_texts) line += " " + one_line(t) + " |";
        out.push_back(line);
      };
      if (cycle_position >= 0) {
        note_step();
        for (int i = 0; i < listed && window().visible("gen_2"); ++i) {
          window().click("gen_2");
          note_step();
        }
        if (window().visible("gen_3")) window().click("gen_3");
      }
      note_boxes();
    }

    // The totals.
    if (parts.totals) {
      s.on_open("ID_TotalOfUnitsOnMap", [&out](wfc::testing::Form& f) {
        for (int i = 0; i < f.count("lb_1"); ++i) out.push_back("totals | " + f.item("lb_1", i));
        f.click("checkbox_2");
        for (int i = 0; i < f.count("lb_1"); ++i) out.push_back("totals on board | " + f.item("lb_1", i));
        f.click("OK");
      });
      window().pick_menu(1111);
      note_boxes();
    }

    // The printed lists.
    for (const std::string where :
         {"all_locs", "in_pool", "on_board", "moved", "not_moved", "combat", "no_combat"}) {
      if (where != "all_locs" && !parts.printed_parts) continue;
      for (const std::string& line : text_lines(printed(where)))
        out.push_back("printed " + where + " | " + line);
      note_boxes();
    }

    // The replay as he plays it.
    if (parts.replay) {
      s.on_open("ID_set_replay_delay_form", [&out](wfc::testing::Form& f) {
        out.push_back("replay settings | " + one_line(f.text("label_12")));
        f.click("no_delay_button").check("blink", false).click("ok_button");
      });
      s.on_every_open("ID_comment_text_form", [&note_window](wfc::testing::Form& f) {
        note_window("replay comment", f);
        f.click("cb_1");
      });
      read_combat_information(s, out, "replay combat", true);
      s.on_open("ID_control_replay_form", [&out, &s](wfc::testing::Form& f) {
        auto* player = dynamic_cast<control_replay_form*>(&f.form());
        for (int i = 0; i < 4000 && f.is_open(); ++i) s.advance(10);
        EXPECT_FALSE(f.is_open()) << "the show did not end";
        if (!player) return;
        for (std::size_t i = 0; i < player->descriptions.size(); ++i) {
          const replay_description& d = player->descriptions[i];
          std::string line = "replay | " + (i < player->captions.size() ? player->captions[i] : "") + " | " +
                             one_line(d.title);
          for (const std::string& l : d.lines) line += " / " + one_line(l);
          out.push_back(line);
        }
      });
      window().pick_menu(1028);
      note_boxes();
    }

    // The piece editor of a new piece of his.
    int own_pool = -1;
    for (int pool = 0; pool < pool_end_index() && own_pool < 0; ++pool)
      if (is_force_pool(pool) && pool_array[static_cast<std::size_t>(pool)].owner == logged_on_player)
        own_pool = pool;
    if (!parts.new_piece_class.empty() && own_pool >= 0) {
      s.on_open("ID_edit_pool_form", [own_pool](wfc::testing::Form& f) {
        f.select("pool_list", own_pool);
        f.click("add_new_pieces_button");
        f.click("cancel");
      });
      s.on_open("ID_get_units_to_place_form",
                [&parts](wfc::testing::Form& f) { pick_class(f, parts.new_piece_class, true); });
      s.on_open("ID_edit_unit_data_form", [&note_window](wfc::testing::Form& f) {
        note_window("piece editor", f);
        f.click("cancel_button");
      });
      window().pick_menu(1018);
      auto_edit_new_pieces = 0;
      note_boxes();
    }
    // ---- His attack on each location where he may attack: committed and recorded, so it comes after every
    // other view, on the game as he opened it, which is not saved ----
    if (parts.combats && logged_on_as_player()) {
      const int me = logged_on_player;
      // Whether n holds a piece he is shown that is his (`his`), or not his.
      const auto holds = [me](int n, bool his) {
        for (int p = 0; p < unit_count; ++p) {
          const class_struct* k = class_at(piece(p).class_index);
          if (live(p) && piece(p).location == n && !(piece(p).flags & unit_in_pool) &&
              unit_visibility(p) != 0 && k && (k->owner == me) == his)
            return true;
        }
        return false;
      };
      // No roll of the dice after a combat: a roll is chance, and recorded.
      const std::uint8_t flags = combat_flags;
      combat_flags &= static_cast<std::uint8_t>(~2);
      for (int n : locations) {
        if (!holds(n, false)) continue;
        int from = -1;
        for (int direction : {1, 2, 3, 4, 6, 7, 8, 9}) {
          const int m = neighbour_hex(n, direction);
          if (from < 0 && on_board(m) && m != n && holds(m, true)) from = m;
        }
        if (from < 0) continue;
        ASSERT_NO_FATAL_FAILURE(combat_steps(s, from, n));
        read_combat_information(
            s, out, "location " + hex_location_text(n) + " combat from " + hex_location_text(from), false);
        window().click("ok_button");
        note_boxes();
      }
      combat_flags = flags;
    }
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();

    text.clear();
    for (const std::string& line : out) text += line + "\n";
  }

  // ---- Transfer Pieces (the pool editor's gift of a piece from one pool into another's).
  // Edit > Pools: piece `p` picked from its pool and given by Transfer Pieces into pool `to`. A piece no
  // replay holds yet joins the records they hold as the gift names it: `p` follows it.
  void transfer_piece(int& p, int to) {
    const int pool = piece(p).location;
    int followed = p;
    const follow_records follows(record_table::pieces,
                                 [&followed](const record_map& where) { followed = where(followed); });
    wfc::testing::Script s;
    s.on_open("ID_edit_pool_form", [pool, p, to](wfc::testing::Form& f) {
      f.select("pool_list", pool);
      f.select("piece_list", pool_row(f, pool, p));
      ASSERT_TRUE(f.enabled("transfer_button"));
      f.click("transfer_button");
      f.select("pool_list", to);
      f.click("cancel");
    });
    window().pick_menu(1018);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    p = followed;
    ASSERT_TRUE(pool_holds(to, p)) << "the piece was not given";
  }
  // ---- End of Transfer Pieces.

  // ---- The play of every kind of record, each through the window its player uses: the rows of the tables
  // of record kinds (a flip and a class change, a value, a hidden state in the piece editor, pieces made on
  // the spot, an attack by chosen pieces, a removal into a pool, a random pick, a pool deleted or moved, an
  // auto-reveal, and the cards) ----

  // The pieces' form at piece `p`'s location, through `s`: its row alone marked and Flip.
  void click_flip(wfc::testing::Script& s, int p) {
    s.on_open("ID_unitactions", [&s, p](wfc::testing::Form& f) {
      s.advance(500);
      f.grid_click("grid", grid_row(f, p), 1);
      f.click("flip_button");
      if (f.is_open()) f.click("ok_button");
    });
    ASSERT_NO_FATAL_FAILURE(left_click(piece(p).location));
  }
  // The same form's Flip, with no other question.
  void flip(int p) {
    wfc::testing::Script s;
    ASSERT_NO_FATAL_FAILURE(click_flip(s, p));
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // The same Flip on a piece whose class has no flip: No to a flip for good, and its class changed once into
  // the class named `name`.
  void change_class(int p, const std::string& name) {
    const class_struct* k = class_at(piece(p).class_index);
    ASSERT_NE(k, nullptr);
    wfc::testing::Script s;
    s.answer_box(wfc::id_no, std::string(k->name, strnlen(k->name, sizeof k->name)));
    s.on_open("ID_get_unit_class", [name](wfc::testing::Form& f) {
      f.type("textb_1", name);
      f.click("select_button");
    });
    ASSERT_NO_FATAL_FAILURE(click_flip(s, p));
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    const class_struct* now = class_at(piece(p).class_index);
    ASSERT_NE(now, nullptr);
    ASSERT_EQ(std::string(now->name, strnlen(now->name, sizeof now->name)), name);
  }
  // The pieces' form at `location`, Add: the pieces of each (class, quantity) of `group` made there, in
  // one placement.
  void add_group_at(int location, const std::vector<std::pair<std::string, int>>& group) {
    const int before = unit_count;
    int made = 0;
    for (const auto& entry : group) made += entry.second;
    wfc::testing::Script s;
    s.on_open("ID_unitactions", [&s](wfc::testing::Form& f) {
      s.advance(500);
      f.click("add_unit_button");
      if (f.is_open()) f.click("ok_button");
    });
    s.on_open("ID_get_units_to_place_form", [group](wfc::testing::Form& f) {
      f.check("auto_edit_checkbox", false);
      for (const auto& [class_name, quantity] : group) {
        int row = -1;
        for (int i = 0; i < f.count("lb_1") && row < 0; ++i)
          if (f.item("lb_1", i).rfind(class_name + "   (", 0) == 0) row = i;
        ASSERT_GE(row, 0) << class_name;
        f.select("lb_1", row).type("qty_to_place_box", std::to_string(quantity));
        f.click("add_to_list_button");
      }
      f.click("ok_button");
    });
    ASSERT_NO_FATAL_FAILURE(left_click(location));
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(unit_count, before + made);
  }
  void add_at(int location, const std::string& class_name, int quantity) {
    ASSERT_NO_FATAL_FAILURE(add_group_at(location, {{class_name, quantity}}));
  }
  // An attack by the pieces `attackers` alone, which stand together, on every piece at `at` (All, Defend),
  // committed with the green OK; its summary closed, and no roll of the dice after it.
  void attack_with(const std::vector<int>& attackers, int at) {
    ASSERT_FALSE(attackers.empty());
    const std::uint8_t flags = combat_flags;
    combat_flags &= static_cast<std::uint8_t>(~2);
    wfc::testing::Script s;
    s.on_open("ID_unitactions", [&s, attackers](wfc::testing::Form& f) {
      s.advance(500);
      for (int p : attackers) f.grid_click("grid", grid_row(f, p), 1);
      f.click("attack_button");
    });
    ASSERT_NO_FATAL_FAILURE(left_click(piece(attackers.front()).location));
    s.on_open("ID_unitactions", [&s](wfc::testing::Form& f) {
      s.advance(500);
      f.click("sel_all_button");
      f.click("defend_button");
    });
    ASSERT_NO_FATAL_FAILURE(left_click(at));
    ASSERT_EQ(click_mode, 3);
    s.on_open("ID_combat_summary_form", [](wfc::testing::Form& f) { f.click("cb_1"); });
    window().click("ok_button");
    combat_flags = flags;
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(click_mode, 0);
  }
  // The piece editor of piece `p` (a double click on its row in the pieces' form, or Edit Piece Info on it
  // in its pool): its value of slot `slot` typed as `value`, its hidden state stepped on `hidden_steps`
  // times (a click on the editor's hidden label), and OK, the warnings of a hidden state changed answered.
  void edit_piece(int p, int slot, const std::string& value, int hidden_steps = 0) {
    wfc::testing::Script s;
    const int was_hidden = piece(p).hidden;
    s.on_open("ID_edit_unit_data_form", [slot, value, hidden_steps](wfc::testing::Form& f) {
      if (!value.empty()) f.type("text" + std::to_string(slot + 1), value);
      for (int i = 0; i < hidden_steps; ++i) f.click("label_9");
      f.click("ok_button");
    });
    if ((was_hidden + hidden_steps) % 3 != was_hidden) {
      s.answer_box(wfc::id_ok, "Special Condition Warning");
      s.answer_box(wfc::id_yes, "Show Previous Message Again?");
    }
    if (piece(p).flags & unit_in_pool) {
      const int pool = piece(p).location;
      s.on_open("ID_edit_pool_form", [pool, p](wfc::testing::Form& f) {
        f.select("pool_list", pool);
        f.select("piece_list", pool_row(f, pool, p));
        f.click("edit_piece_info_button");
        f.click("cancel");
      });
      window().pick_menu(1018);
    } else {
      s.on_open("ID_unitactions", [&s, p](wfc::testing::Form& f) {
        s.advance(500);
        const int row = grid_row(f, p);
        f.grid_click("grid", row, 1);
        f.grid_double_click("grid", row, 1);
        f.click("ok_button");
      });
      ASSERT_NO_FATAL_FAILURE(left_click(piece(p).location));
    }
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // Piece `p` taken off the board into force pool `pool` (Remove, and the pool chosen in Remove From Board
  // Options).
  void remove_to_pool(int p, int pool) {
    const std::uint8_t asks = ask_remove_to_pool;
    ask_remove_to_pool = 1;
    wfc::testing::Script s;
    s.on_open("ID_remove_unit_to_form", [pool](wfc::testing::Form& f) {
      f.select("pool_list", pool);
      f.click("cb_2");
    });
    ASSERT_NO_FATAL_FAILURE(act_on(p, "remove_unit_button"));
    ask_remove_to_pool = asks;
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_TRUE((piece(p).flags & unit_in_pool) && piece(p).location == pool);
  }
  // Edit > Pools, `pool` picked, Random Pick and Place Now; the click on `location` places the piece picked,
  // which is returned.
  int random_pick_placed(int pool, int location) {
    std::vector<int> there;
    for (int q = 0; q < unit_count; ++q)
      if (live(q) && piece(q).location == location && !(piece(q).flags & unit_in_pool)) there.push_back(q);
    wfc::testing::Script s;
    s.on_open("ID_edit_pool_form", [pool](wfc::testing::Form& f) {
      f.select("pool_list", pool);
      f.click("random_button");
      f.click("ok_button");
    });
    window().pick_menu(1018);
    EXPECT_EQ(click_mode, 6);
    s.on_open("ID_edit_pool_form", [](wfc::testing::Form& f) { f.click("cancel"); });
    left_click(location);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    for (int q = 0; q < unit_count; ++q)
      if (live(q) && piece(q).location == location && !(piece(q).flags & unit_in_pool) &&
          std::find(there.begin(), there.end(), q) == there.end())
        return q;
    ADD_FAILURE() << "Random Pick placed nothing";
    return -1;
  }
  // Edit > Pools: Delete Pool on `pool`, asked whether to delete it with the pieces he sees in it when
  // `holds_seen`.
  void delete_pool(int pool, bool holds_seen) {
    const int pools = pool_end_index();
    wfc::testing::Script s;
    if (holds_seen) s.answer_box(wfc::id_yes, "Pool is not Empty!");
    s.on_open("ID_edit_pool_form", [pool](wfc::testing::Form& f) {
      f.select("pool_list", pool).click("delete_pool_button");
      f.click("cancel");
    });
    window().pick_menu(1018);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(pool_end_index(), pools - 1);
  }
  // Edit > Pools, Set Display Order: the pool listed at `line` moved one place up.
  void move_pool_up(int line) {
    wfc::testing::Script s;
    s.on_open("ID_edit_pool_form", [&s, line](wfc::testing::Form& f) {
      s.on_open("ID_reorder_pools_form", [line](wfc::testing::Form& r) {
        r.select("symlist", line);
        r.mouse_click("move_up_button", 5, 5);
        r.click("done_button");
      });
      f.click("cb_1");
      f.click("cancel");
    });
    window().pick_menu(1018);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // Advanced > Run (Range) Auto-Reveal Now, or Run (LOS) Auto-Reveal Now.
  void auto_reveal(bool by_line_of_sight) {
    wfc::testing::Script s;
    s.on_every_open("ID_prog_bar", [](wfc::testing::Form&) {});
    const std::size_t length = static_cast<std::size_t>(replay_stream_length());
    window().pick_menu(by_line_of_sight ? 1118 : 1117);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_GT(static_cast<std::size_t>(replay_stream_length()), length) << "no reveal was recorded";
  }
  // The pieces' form at `location`, Sort: the pieces of `placed` double-clicked in turn into the new order,
  // and Save New Order.
  void sort_at(int location, const std::vector<int>& placed) {
    wfc::testing::Script s;
    ASSERT_NO_FATAL_FAILURE(sort_stack(s, location, placed));
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // ---- Cards ----
  // Cards > Decks: the window of the deck listed first.
  void open_first_deck(wfc::testing::Script& s) {
    s.on_open("ID_card_deck_form", [](wfc::testing::Form& f) { f.double_click("decklist", 0); });
    window().pick_menu(1131);
    ASSERT_NE(deck_forms[0], nullptr);
  }
  // Cards > Hand: the window of the hand listed first.
  void open_first_hand(wfc::testing::Script& s) {
    s.on_open("ID_hands_form", [](wfc::testing::Form& f) { f.double_click("handlist", 0); });
    window().pick_menu(1132);
    ASSERT_NE(hand_forms[0], nullptr);
  }
  // The first deck's TOP CARD played face down by a click on `location`; the card played is returned.
  int play_top_card(int location) {
    wfc::testing::Script s;
    EXPECT_NO_FATAL_FAILURE(open_first_deck(s));
    if (!deck_forms[0]) return -1;
    wfc::testing::Form deck(*deck_forms[0]);
    if (deck.checked("faceup")) deck.check("faceup", false);
    deck.click("play_top_card");
    s.deliver_posted();
    EXPECT_EQ(click_mode, 10);
    const int card = card_pile_index;
    left_click(location);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    return card;
  }
  // The first deck's SHUFFLE.
  void shuffle_first_deck() {
    wfc::testing::Script s;
    ASSERT_NO_FATAL_FAILURE(open_first_deck(s));
    wfc::testing::Form(*deck_forms[0]).click("shuffle");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // The first deck's DEAL: one card to each hand.
  void deal_one_card() {
    wfc::testing::Script s;
    ASSERT_NO_FATAL_FAILURE(open_first_deck(s));
    s.on_open("ID_deal_cards_form", [](wfc::testing::Form& f) {
      f.type("num_text", "1");
      f.click("ok");
    });
    wfc::testing::Form(*deck_forms[0]).click("deal");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // The first hand's card listed at `line` played face down by a click on `location`.
  void play_from_hand(int line, int location) {
    wfc::testing::Script s;
    ASSERT_NO_FATAL_FAILURE(open_first_hand(s));
    wfc::testing::Form hand(*hand_forms[0]);
    if (hand.checked("faceup")) hand.check("faceup", false);
    hand.select("cardlist", line);
    hand.click("play_card_to_board");
    s.deliver_posted();
    ASSERT_EQ(click_mode, 11);
    left_click(location);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // The first hand's FROM DECK: the card the deck lists at `line` taken into the hand.
  void take_from_deck(int line) {
    wfc::testing::Script s;
    ASSERT_NO_FATAL_FAILURE(open_first_hand(s));
    const std::size_t held = cards_of_pool(hand_forms[0]->pool_index).size();
    s.on_open("ID_generic_list_form", [line](wfc::testing::Form& f) { f.double_click("lb", line); });
    wfc::testing::Form(*hand_forms[0]).click("take_card_from_deck");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(cards_of_pool(hand_forms[0]->pool_index).size(), held + 1);
  }
  // The first hand's TO DECK: its card listed at `line` returned to the deck.
  void return_to_deck(int line) {
    wfc::testing::Script s;
    ASSERT_NO_FATAL_FAILURE(open_first_hand(s));
    const std::size_t held = cards_of_pool(hand_forms[0]->pool_index).size();
    wfc::testing::Form hand(*hand_forms[0]);
    hand.select("cardlist", line);
    hand.click("return_card_to_deck");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(cards_of_pool(hand_forms[0]->pool_index).size(), held - 1);
  }
  // The cards' menu of a click on `location`: item `id`, its boxes answered OK.
  void card_menu_item(int location, int id, const std::vector<std::string>& boxes = {}) {
    wfc::testing::Script s;
    for (const std::string& caption : boxes) s.answer_box(wfc::id_ok, caption);
    s.answer_popup(id);
    left_click(location);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // ---- End of the play of every kind of record.

  // ---- The rest of ordinary play: classes made and edited, alliances, Undo and Clear Replay. A question
  // that comes gets the answer that goes on (No to Undo's offer to show the action first), so that a
  // command the acting player may not give ends in its refusal and changes nothing.
  static void answer_to_go_on(wfc::testing::Script& s) {
    s.answer_unqueued([](const wfc::BoxRecord& b) {
      return b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_no
             : b.buttons == wfc::Buttons::yes_no      ? wfc::id_yes
                                                      : wfc::id_ok;
    });
  }
  // Game > Log-In as Another Player with `password` (a player the demo does not have).
  void log_on_with(int player, const std::string& password) {
    wfc::testing::Script s;
    log_in_as(s, player, password);
    window().pick_menu(1079);
    ASSERT_EQ(logged_on_player, player);
  }
  // New > Class: a class named `name` for `owner`, saved.
  void make_class(const std::string& name, int owner) {
    wfc::testing::Script s;
    answer_to_go_on(s);
    s.on_open("ID_new_class_form", [name, owner](wfc::testing::Form& f) {
      f.type("namebox", name);
      f.select("player_list", owner);
      f.click("ok_button");
      if (f.is_open()) f.click("cancel_button");
    });
    window().pick_menu(1023);
  }
  // Edit > Classes: the hidden symbol of the class named `name` set to symbol `symbol`, or to "No Symbol"
  // (no_symbol), and OK.
  void set_class_hidden_symbol(const std::string& name, std::int32_t symbol) {
    wfc::testing::Script s;
    answer_to_go_on(s);
    s.on_open("ID_get_unit_class", [name](wfc::testing::Form& f) {
      f.type("textb_1", name);
      f.click("select_button");
    });
    s.on_open("ID_new_class_form", [symbol](wfc::testing::Form& f) {
      int entry = symbol;
      if (symbol == no_symbol)
        for (int i = 0; i < f.count("hidden_sym_list"); ++i)
          if (f.item("hidden_sym_list", i) == "No Symbol") entry = i;
      f.select("hidden_sym_list", entry);
      f.click("ok_button");
      if (f.is_open()) f.click("cancel_button");
    });
    s.on_every_open("ID_get_unit_class", [](wfc::testing::Form& f) { f.click("cancel_button"); });
    window().pick_menu(1017);
  }
  // Edit > Classes: the class named `name` deleted, confirmed; a refusal is answered and changes nothing.
  void delete_class_if_allowed(const std::string& name) {
    wfc::testing::Script s;
    answer_to_go_on(s);
    s.on_open("ID_get_unit_class", [name](wfc::testing::Form& f) {
      f.type("textb_1", name);
      f.click("select_button");
    });
    s.on_open("ID_new_class_form", [](wfc::testing::Form& f) {
      f.click("delete_button");
      if (f.is_open()) f.click("cancel_button");
    });
    s.on_every_open("ID_get_unit_class", [](wfc::testing::Form& f) { f.click("cancel_button"); });
    window().pick_menu(1017);
  }
  // Advanced > Set Player Alliances: players `a` and `b` allied, or their alliance ended, and Done.
  void set_alliance(int a, int b, bool allied) {
    wfc::testing::Script s;
    answer_to_go_on(s);
    s.on_open("ID_allies_form", [a, b, allied](wfc::testing::Form& f) {
      f.select("player_list", a);
      const char* list = allied ? "avail_list" : "allies_list";
      for (int i = 0; i < f.count(list); ++i)
        if (f.item(list, i) == player_name(b)) {
          f.double_click(list, i);
          break;
        }
      f.click("cb_4");
    });
    window().pick_menu(1129);
  }
  // The Undo button.
  void undo_last() {
    wfc::testing::Script s;
    answer_to_go_on(s);
    update_tool_buttons(*form);
    window().click("undo_button");
  }
  // Replay > Clear Replay, its options as they come.
  void clear_replay() {
    wfc::testing::Script s;
    answer_to_go_on(s);
    s.on_open("ID_advance_turn_form", [](wfc::testing::Form& f) { f.click("ok"); });
    window().pick_menu(1030);
  }

  // The pieces `watcher` keeps (the gamemaster: every piece), each named once where he is shown it: in the
  // pieces' form of its location, in the list of its pool, and in the printed list of all locations.
  void expect_his_pieces_named_once(int watcher, const std::string& views) {
    std::map<std::string, int> want, got;
    const bool facing = facing_column_shown != 0;
    for (int p = 0; p < unit_count; ++p) {
      const class_struct* k = class_at(piece(p).class_index);
      if (!live(p) || !k || (watcher != gamemaster && k->owner != watcher)) continue;
      const unit_info_struct& u = piece(p);
      if (u.flags & unit_in_pool) {
        ++want["pool " + std::to_string(u.location) + " | " + pool_piece_line(p)];
      } else if (on_board(u.location)) {
        std::string line = "location " + hex_location_text(u.location) + " window |";
        for (const std::string& c : piece_row_cells(shown_as(p, 3), facing)) line += " " + c + " |";
        ++want[line];
      }
      ++want["printed all_locs | " + name_of(p) + "  " +
             std::string(k->name, strnlen(k->name, sizeof k->name)) + "  (" + player_name(k->owner) + ")"];
    }
    ASSERT_FALSE(want.empty());
    for (const std::string& line : text_lines(views))
      if (want.count(line)) ++got[line];
    for (const auto& [line, count] : want)
      EXPECT_EQ(got[line], count) << "shown to player " << watcher << ": " << line;
  }
};

}  // namespace kvrgame::test
