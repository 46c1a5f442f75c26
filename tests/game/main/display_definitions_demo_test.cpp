// The display definitions played on the demo through the main window's commands, as a player uses them:
// a facing style made and set on the classes, a piece turned on its compass and its marker drawn, stack
// definitions added, edited, deleted and reordered, a location re-stacked and taken back by Undo, status
// dots defined and drawn; each change asks to be saved, and the saved game keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "game/play/board_moves.h"
#include "game/play/edit_stack_symbols_form.h"
#include "game/play/set_piece_order_form.h"
#include "game/play/set_unit_facing_form.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/draw_pieces.h"
#include "game/view/facing_markers.h"
#include "game/view/location_names.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "platform/wfc/paint_area.h"
#include "tests/support/demo_window.h"
#include "tests/support/kvrfile_run.h"
#include "tests/support/kvrfile_summary.h"
#include "tests/support/main_fixture.h"
#include "tests/support/recent_demo.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

int at(int col, int row) {
  return row * kvr_demo::demo_cols + col;
}

std::vector<int> kinds() {
  std::vector<int> k;
  for (int opener : replay_action_openers()) k.push_back(replay_array[static_cast<std::size_t>(opener) + 1]);
  return k;
}

// The location's pieces drawn alone into a white bitmap, the cell's corner at (margin, margin).
struct PieceDrawing {
  gdi::Bitmap bitmap;
  int margin = 0;
  gdi::Color pixel(int x, int y) const {
    const std::uint8_t* p = bitmap.row(y) + x * 4;
    return gdi::rgb(p[2], p[1], p[0]);
  }
};

PieceDrawing draw_location(int n) {
  PieceDrawing d;
  const int w = cell_width();
  d.margin = 3 * w;
  EXPECT_TRUE(d.bitmap.create(7 * w, 7 * w, 32));
  gdi::Canvas canvas(&d.bitmap);
  canvas.fill_rect(d.bitmap.bounds(), gdi::white);
  draw_hex_pieces(n, d.margin, d.margin, canvas);
  return d;
}

// The pixels that differ between two drawings, as a box (left, top, right, bottom inclusive) and a count.
struct Difference {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
  std::vector<gdi::Color> colours;
};

Difference differences(const PieceDrawing& a, const PieceDrawing& b) {
  Difference d;
  for (int y = 0; y < a.bitmap.height(); ++y)
    for (int x = 0; x < a.bitmap.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        ++d.count;
        d.left = std::min(d.left, x), d.right = std::max(d.right, x);
        d.top = std::min(d.top, y), d.bottom = std::max(d.bottom, y);
        if (std::find(d.colours.begin(), d.colours.end(), a.pixel(x, y)) == d.colours.end())
          d.colours.push_back(a.pixel(x, y));
      }
  return d;
}

bool same(const gdi::Bitmap& a, const gdi::Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.row(y), b.row(y), static_cast<std::size_t>(a.width()) * 4) != 0) return false;
  return true;
}

gdi::Color palette(int i) {
  return gdi::rgb(color_table[i].red, color_table[i].green, color_table[i].blue);
}

class DisplayDefinitions : public test::DemoWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(open_demo());
    game_changed = 0;
  }
  void left_click(int location) {
    hex_cell_origin(location);
    const int w = hex_width_by_zoom[zoom_level];
    window().mouse_click("mapscreen_frame", hex_pixel_x + w / 2, hex_pixel_y + w / 2);
  }
  // The main window's exit asks to save while the game holds a change: answered Cancel, the window stays.
  void expect_exit_question() {
    script.answer_box(wfc::id_cancel, "Current Game Not Saved!");
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
  // Saved, opened again and saved under another name: both files read back alike.
  void expect_kept_by_save() {
    window().click("save_button");
    ASSERT_EQ(game_changed, 0);
    const std::vector<std::string> saved = kvr_test::kvrfile_summary(files.game_path);
    script.answer_file(files.game_path);
    test::log_in_as(script, 1, "blue");
    window().pick_menu(1003);
    const std::string copy = dir.file("game/COPY.OPS");
    script.answer_file(copy);
    window().pick_menu(1006);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    // Save As ends its replay with its own "Game Saved".
    EXPECT_EQ(kvr_test::kvrfile_summary(copy), kvr_test::with_one_more_save(saved, "Blue (own password)"));
  }
  void screenshot(wfc::testing::Form& f, const char* name) {
    wfc::process_pending();
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / name).string()));
  }

  Script script;
};

TEST_F(DisplayDefinitions, AFacingStyleSetOnTheClassesAndAPieceTurnedNEShowsItsMarkerAtEachZoom) {
  // Every class changes, each its keeper's: the gamemaster's to do.
  logged_on_player = 0;
  // Facing: a new style added, then OK with every class set to it.
  script.on_open("ID_facing_options_form", [&](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("set_name"), "Default");
    EXPECT_EQ(f.item("combo_1", f.selected("combo_1")), "Yellow");
    f.type("set_name", "Brackets");
    f.type("z1_text", "3");
    f.type("z2_text", "5");
    f.type("z3_text", "99");  // past the up-down's range: kept at 40
    f.click("cb_2");
    EXPECT_EQ(f.count("set_name"), 1);
    EXPECT_TRUE(f.is_open());
    screenshot(f, "facing_options_form.png");
    f.check("checkbox_1");
    f.click("ok");
  });
  script.answer_box(wfc::id_ok, "Confirm Change", "Confirm changing this existing facing style's values?");
  script.answer_box(wfc::id_ok, "Confirm Change", "Confirm changing all classes to use facing: Brackets?  ");
  window().pick_menu(1026);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(facing_style_count(), 1);
  EXPECT_STREQ(facing_array[0].name, "Brackets");
  EXPECT_EQ(facing_array[0].display, 1);
  EXPECT_EQ(facing_array[0].size[0], 3);
  EXPECT_EQ(facing_array[0].size[1], 5);
  EXPECT_EQ(facing_array[0].size[2], 40);
  for (std::size_t c = 0; c < class_end_index(); ++c) EXPECT_EQ(class_array[c].facing_style, 1);
  EXPECT_EQ(game_changed, 1);
  expect_exit_question();
  game_changed = 0;

  // The piece's row in its location's pieces, double clicked as its Facing cell: the compass, NE chosen.
  const int location = at(10, 10);
  const int piece = 11;
  ASSERT_EQ(unit_info[piece].location, location);
  const std::vector<int> before = kinds();
  script.on_open("ID_unitactions", [&](wfc::testing::Form& f) {
    ASSERT_EQ(f.count("grid"), 1);
    script.advance(500);
    f.grid_double_click("grid", 0, 1);  // the Facing cell
    f.click("ok_button");
  });
  script.on_open("ID_set_unit_facing_form", [&](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("label_2"), "Facing Style:\nSide Only");
    EXPECT_EQ(f.text("label_3"), "Current Facing:\nNone");
    EXPECT_TRUE(f.enabled("ok"));
    f.mouse_click("frame_1", 190, 60);
    screenshot(f, "set_unit_facing_form_hex_columns.png");
    f.click("ok");
  });
  left_click(location);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(unit_info[piece].facing, 11);
  EXPECT_EQ(kinds(), before);  // a facing is no replay action
  EXPECT_EQ(game_changed, 1);
  expect_exit_question();

  // The NE bracket hangs on the symbol's top-right corner at every zoom.
  for (int z = 0; z < 3; ++z) {
    zoom_level = static_cast<std::uint8_t>(z);
    const int s = facing_array[0].size[z];
    const PieceDrawing with = draw_location(location);
    int slot = -1;
    for (int j = 0; j < max_hex_draw_entries && hex_draw_list[j].piece != -1; ++j)
      if (hex_draw_list[j].piece == piece) slot = hex_draw_list[j].slot_code;
    ASSERT_GE(slot, 0);
    ASSERT_TRUE(
        place_piece_symbol(class_array[unit_info[piece].class_index].symbol, slot, with.margin, with.margin));
    const int ax = piece_rect.left + piece_rect.width, ay = piece_rect.top, L = s * 25 / 10;
    unit_info[piece].facing = 0;
    const PieceDrawing without = draw_location(location);
    unit_info[piece].facing = 11;
    const Difference d = differences(with, without);
    ASSERT_GT(d.count, 0) << "zoom " << z;
    EXPECT_GE(d.left, ax - L - 1) << "zoom " << z;
    EXPECT_LE(d.right, ax + s + 1) << "zoom " << z;
    EXPECT_GE(d.top, ay - s - 1) << "zoom " << z;
    EXPECT_LE(d.bottom, ay + L + 1) << "zoom " << z;
    EXPECT_GE(d.right - d.left, L + s - 1) << "zoom " << z;
    EXPECT_GE(d.bottom - d.top, L + s - 1) << "zoom " << z;
    for (gdi::Color c : d.colours) EXPECT_TRUE(c == palette(17) || c == palette(16)) << "zoom " << z;
    EXPECT_EQ(with.pixel(ax + s / 2, ay + L / 2), palette(17)) << "zoom " << z;
  }
  zoom_level = 0;
  expect_kept_by_save();
  EXPECT_EQ(unit_info[piece].facing, 11);
  EXPECT_EQ(facing_style_count(), 1);
}

TEST_F(DisplayDefinitions, AClassWithoutAStyleShowsUndefinedAndTheCompassOfEachGrid) {
  for (int grid : {1, 2, 3}) {
    grid_type = static_cast<std::uint8_t>(grid);
    // A style of both kinds, so that every name shows.
    if (grid == 1) {
      ASSERT_EQ(add_facing_style(), 0);
      facing_array[0].direction = 3;
      class_array[0].facing_style = 1;
    }
    script.on_open("ID_set_unit_facing_form", [&, grid](wfc::testing::Form& f) {
      const std::string name = "set_unit_facing_form_grid_" + std::to_string(grid) + ".png";
      screenshot(f, name.c_str());
      if (grid == 1) {
        // A second click in the sector already chosen changes nothing on the screen.
        auto* compass = dynamic_cast<wfc::PaintArea*>(f.control("frame_1"));
        ASSERT_NE(compass, nullptr);
        const gdi::Bitmap first = gdi::paint_area_pixels(*compass);
        f.mouse_click("frame_1", 190, 60);
        const gdi::Bitmap chosen = gdi::paint_area_pixels(*compass);
        EXPECT_FALSE(same(first, chosen));
        f.mouse_click("frame_1", 185, 66);
        EXPECT_TRUE(same(chosen, gdi::paint_area_pixels(*compass)));
        EXPECT_EQ(f.text("label_3"), "Current Facing:\nNone");  // the label shows the stored facing
      }
      f.click("cb_1");
    });
    dialog_param = 0;
    set_unit_facing_form dialog;
    dialog.create(form);
  }
  grid_type = 1;
  class_array[1].facing_style = 0;
  script.on_open("ID_set_unit_facing_form", [&](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("label_2"), "Facing Style:\nUNDEFINED");
    EXPECT_FALSE(f.enabled("ok"));
    f.mouse_click("frame_1", 190, 60);
    f.click("cb_1");
  });
  const int piece = 4;  // a piece of class 1
  ASSERT_EQ(unit_info[piece].class_index, 1);
  dialog_param = piece;
  set_unit_facing_form dialog;
  dialog.create(form);
  EXPECT_EQ(unit_info[piece].facing, 0);
  EXPECT_TRUE(script.all_answers_used());
}

TEST_F(DisplayDefinitions, StackDefinitionsAreAddedEditedDeletedReorderedAndKept) {
  // The definitions for all players are the game's: the gamemaster keeps them.
  logged_on_player = 0;
  const int demo_defs = stack_definition_count();
  ASSERT_EQ(demo_defs, 1);
  const int marker = stack_array[0].symbol;
  int first_class = -1;  // the class of the required-class list's first row
  script.on_open("ID_edit_stack_symbols_form", [&](wfc::testing::Form& f) {
    screenshot(f, "edit_stack_symbols_form.png");
    // A definition for symbol 1 requiring the first class.
    f.select("stackbox", 1);
    EXPECT_FALSE(f.enabled("pick_stack"));
    f.select("classbox", 0);
    f.click("save");
    EXPECT_EQ(stack_definition_count(), 2);
    first_class = stack_array[1].required_class;
    EXPECT_TRUE(f.item("stackbox", 1).ends_with("  [USED: Click/Edit]"));
    EXPECT_EQ(f.text("pick_stack"), "Clear");
    // The same class for symbol 2: warned, kept on OK.
    f.select("stackbox", 2);
    f.select("classbox", 0);
    script.answer_box(wfc::id_ok, "Duplicate Required Piece");
    f.click("save");
    EXPECT_EQ(stack_definition_count(), 3);
    // Without a class and without the default's tick: refused.
    f.select("stackbox", 3);
    f.check("no_type_box", false);
    f.select("playerbox", 0);
    auto* classbox = dynamic_cast<wfc::ComboBox*>(f.control("classbox"));
    ASSERT_NE(classbox, nullptr);
    classbox->set_selected(-1);
    script.answer_box(wfc::id_ok, "No Required Piece");
    f.click("save");
    EXPECT_EQ(stack_definition_count(), 3);
    // A second definition for symbol 1, as a default of its owner: then two, picked and edited.
    f.select("stackbox", 1);
    f.check("no_type_box", true);
    f.select("playerbox", 2);
    script.answer_box(wfc::id_yes, "Save As A New Stack?");
    f.click("save");
    EXPECT_EQ(stack_definition_count(), 4);
    EXPECT_EQ(f.text("pick_stack"), "Pick One");
    script.on_open("ID_get_stack_def_to_edit_form", [&](wfc::testing::Form& g) {
      EXPECT_EQ(g.count("stkbox"), 2);
      EXPECT_EQ(g.text("number_text"), "(2 Stack Definitions use this symbol)");
      screenshot(g, "get_stack_def_to_edit_form.png");
      g.select("stkbox", 1);
      g.click("edit");
    });
    f.click("pick_stack");
    EXPECT_EQ(stack_pick_mode, 1);
    EXPECT_EQ(stack_pick_index, 3);
    EXPECT_TRUE(f.checked("no_type_box"));
    f.type("textb_1", "4");
    f.click("save");
    EXPECT_EQ(stack_definition_count(), 4);
    EXPECT_EQ(stack_array[3].min_pieces[0], 4);
    // Symbol 2's only definition cleared.
    f.select("stackbox", 2);
    script.answer_box(wfc::id_ok, "Confirm Deletion");
    f.click("pick_stack");
    EXPECT_EQ(stack_definition_count(), 3);
    EXPECT_FALSE(f.enabled("pick_stack"));
    // The demo's own definition held down to the bottom of the priority order.
    script.on_open("ID_reorder_stack_defs_form", [&](wfc::testing::Form& g) {
      EXPECT_EQ(g.count("symlist"), 3);
      screenshot(g, "reorder_stack_defs_form.png");
      g.select("symlist", 0);
      g.mouse_press("move_down_button", 5, 5);
      EXPECT_EQ(stack_array[1].symbol, marker);  // one move at once
      script.advance(1000);
      g.mouse_release("move_down_button", 5, 5);
      EXPECT_EQ(stack_array[2].symbol, marker);
      EXPECT_EQ(stack_order_selection, 2);
      script.advance(1000);  // let go: no more moves
      g.click("done_button");
    });
    f.click("sort_button");
    f.click("cancel");
  });
  window().pick_menu(1020);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(stack_definition_count(), 3);
  EXPECT_EQ(stack_array[0].symbol, 1);
  EXPECT_GE(first_class, 0);
  EXPECT_EQ(stack_array[0].required_class, first_class);
  EXPECT_EQ(stack_array[1].symbol, 1);
  EXPECT_EQ(stack_array[1].required_class, owner_default_stack);
  EXPECT_EQ(stack_array[1].owner, 1);
  EXPECT_EQ(stack_array[1].min_pieces[0], 4);
  EXPECT_EQ(stack_array[2].symbol, marker);
  EXPECT_EQ(game_changed, 1);
  expect_exit_question();
  expect_kept_by_save();
  ASSERT_EQ(stack_definition_count(), 3);
  EXPECT_EQ(stack_array[2].symbol, marker);
  EXPECT_EQ(stack_array[1].min_pieces[0], 4);

  // The reloaded definitions choose the stack symbol: three Blue pieces of classes no definition requires
  // take Blue's default once it asks for no more than three pieces, the demo's before.
  int listed = 0;
  for (int p = 0; p < 12 && listed < 3; ++p)
    if (unit_info[static_cast<std::size_t>(p)].class_index != stack_array[0].required_class)
      hex_draw_list[listed++] = hex_draw_entry{p, 0, 0, 3};
  ASSERT_EQ(listed, 3);
  hex_draw_list[3].piece = -1;
  zoom_level = 0;
  EXPECT_EQ(find_stack_symbol(2), marker);
  stack_array[1].min_pieces[0] = 3;
  EXPECT_EQ(find_stack_symbol(2), 1);
}

TEST_F(DisplayDefinitions, SortRestacksALocationAndOneUndoTakesItBack) {
  // a, b, c: pieces 1 and 4 stand at (9, 10); piece 11 joins them.
  const int location = at(9, 10);
  ASSERT_EQ(unit_info[11].location, at(10, 10));
  unit_info[11].location = location;
  --hex_piece_count[static_cast<std::size_t>(at(10, 10))];
  ++hex_piece_count[static_cast<std::size_t>(location)];
  std::vector<std::string> names;
  for (int p : {1, 4, 11}) names.emplace_back(unit_info[static_cast<std::size_t>(p)].name);
  const std::vector<std::string> table_before = [] {
    std::vector<std::string> t;
    for (int p = 0; p < unit_count; ++p) t.emplace_back(unit_info[static_cast<std::size_t>(p)].name);
    return t;
  }();
  const std::size_t actions_before = kinds().size();
  script.on_open("ID_unitactions", [&](wfc::testing::Form& f) {
    script.on_open("ID_set_piece_order_form", [&](wfc::testing::Form& g) {
      EXPECT_EQ(g.caption(), "Sorting Pieces: Location " + hex_location_text(location));
      ASSERT_EQ(g.count("oldlist"), 3);
      EXPECT_EQ(g.item("newlist", 0), "** PLACE PIECE HERE **");
      g.double_click("oldlist", 2);
      g.double_click("oldlist", 0);
      EXPECT_EQ(g.item("newlist", 1), piece_order_row(1));
      EXPECT_EQ(g.item("newlist", 2), "** PLACE PIECE HERE **");
      g.double_click("newlist", 2);  // the place row moves nothing
      EXPECT_EQ(g.count("oldlist"), 1);
      screenshot(g, "set_piece_order_form.png");
      g.click("ok");
    });
    f.click("sort_button");
    EXPECT_EQ(f.count("grid"), 3);
    f.click("ok_button");
  });
  left_click(location);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  // The two placed stand on top of the stack in their new order, the one left unplaced below them, in the
  // places the three held: the records between keep theirs. The re-stack is one action.
  EXPECT_EQ(std::string(unit_info[1].name), names[2]);
  EXPECT_EQ(std::string(unit_info[4].name), names[0]);
  EXPECT_EQ(std::string(unit_info[11].name), names[1]);
  for (int p = 0; p < unit_count; ++p) {
    if (p == 1 || p == 4 || p == 11) continue;
    EXPECT_EQ(std::string(unit_info[static_cast<std::size_t>(p)].name),
              table_before[static_cast<std::size_t>(p)]);
  }
  std::vector<int> k = kinds();
  ASSERT_EQ(k.size(), actions_before + 1);
  EXPECT_EQ(k.back(), replay_kind_stack_order);
  EXPECT_EQ(game_changed, 1);
  // One Undo takes back the whole re-stack.
  script.answer_box(wfc::id_ok, "Last Action Information",
                    "The last action was a sort order change.  Click OK to undo it.");
  window().key('U', 0, "redraw_button");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(kinds().size(), actions_before);
  for (int p = 0; p < unit_count; ++p)
    EXPECT_EQ(std::string(unit_info[static_cast<std::size_t>(p)].name),
              table_before[static_cast<std::size_t>(p)]);
}

// A re-stack saved reads back, outside the program, as one action that lists its moves; a re-stack as games
// saved before hold it, one action a piece, as actions of one move each.
TEST_F(DisplayDefinitions, ASavedRestackReadsBackAsOneActionListingItsMoves) {
  const int location = at(9, 10);
  unit_info[11].location = location;
  --hex_piece_count[static_cast<std::size_t>(at(10, 10))];
  ++hex_piece_count[static_cast<std::size_t>(location)];
  ASSERT_EQ(piece_order_pieces(location), (std::vector<int>{1, 4, 11}));
  save_piece_order({4, 11});
  const int restack = replay_last_action();
  const std::vector<std::pair<int, int>> moves = replay_stack_moves_at(restack);
  ASSERT_EQ(moves.size(), 4u);
  move_unit_in_array(11, 1, true);
  window().click("save_button");
  ASSERT_EQ(game_changed, 0);
  const std::size_t actions = replay_action_openers().size();
  const kvr_test::KvrfileRun read =
      kvr_test::run_kvrfile(QStringList{"replay", QString::fromStdString(files.game_path)});
  ASSERT_EQ(read.exit_code, 0) << read.describe();
  EXPECT_NE(read.out.find("replay actions: " + std::to_string(actions) + "\n"), std::string::npos)
      << read.out;
  std::string listed = "action " + std::to_string(actions - 2) + ": kind 18, a re-stack of 4 records";
  for (std::size_t k = 0; k < moves.size(); ++k)
    listed += (k ? ", " : ": ") + std::to_string(moves[k].first) + " to " + std::to_string(moves[k].second);
  EXPECT_NE(read.out.find(listed + ", "), std::string::npos) << listed << "\n" << read.out;
  const std::string single = "action " + std::to_string(actions - 1) + ": kind 18: 11 to 1, ";
  EXPECT_NE(read.out.find(single), std::string::npos) << single << "\n" << read.out;
}

TEST_F(DisplayDefinitions, StatusDotsAreDefinedAndDrawnOnAMovedPiece) {
  // The dots are the game's: the gamemaster defines them.
  logged_on_player = 0;
  for (status_dot_struct& dot : status_dot_defs) dot = status_dot_struct{};
  status_dot_defs[1] = status_dot_struct{0x35, 12, 4, 1, {2, 3, 4}};  // Class Value, value 3, threshold 12
  std::memcpy(class_value_names[3], "Strength", 8);
  std::memset(class_value_names[4], 0, value_name_size);
  script.answer_color(wfc::rgb(255, 0, 1));
  script.on_open("ID_StatusDotsForm", [&](wfc::testing::Form& f) {
    // Dot 1: Moved, top right, sizes 4 / 6 / 8, a picked red.
    f.select("combo_1", 1);
    EXPECT_EQ(f.count("combo_2"), 1);
    EXPECT_EQ(f.item("combo_2", 0), "N/A");
    f.select("combo_3", 3);
    f.type("textb_1", "4");
    f.type("textb_2", "6");
    f.type("textb_3", "x");  // not a number: the up-down's position stays
    f.mouse_click("pictb_1", 3, 3);
    f.type("textb_19", "1");
    // Dot 2 opens as its stored Class Value 3 with its threshold.
    EXPECT_EQ(f.selected("combo_4"), 5);
    EXPECT_EQ(f.selected("combo_5"), 3);
    EXPECT_EQ(f.item("combo_5", 3), "Strength");
    EXPECT_EQ(f.item("combo_5", 4), "Value Not Named");
    EXPECT_EQ(f.text("textb_20"), "12");
    // The same type again resets the value number; Moved then narrows the threshold to 0 or 1.
    f.select("combo_4", 5);
    EXPECT_EQ(status_dot_defs[1].kind, 5);
    EXPECT_EQ(f.selected("combo_5"), 0);
    f.select("combo_4", 1);
    auto* up = dynamic_cast<wfc::UpDown*>(f.control("updown_20"));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->range_max(), 1);
    EXPECT_EQ(up->position(), 1);
    screenshot(f, "status_dots_form.png");
    f.click("cb_1");
  });
  window().pick_menu(1065);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  const status_dot_struct& d = status_dot_defs[0];
  EXPECT_EQ(d.kind, 1);
  EXPECT_EQ(d.position, 3);
  EXPECT_EQ(d.size[0], 4);
  EXPECT_EQ(d.size[1], 6);
  EXPECT_EQ(d.size[2], 0);
  EXPECT_EQ(d.threshold, 1);
  const int red = d.colour;
  EXPECT_EQ(palette(red), gdi::rgb(255, 0, 0));
  EXPECT_EQ(status_dot_defs[1].kind, 1);
  EXPECT_EQ(status_dot_defs[1].threshold, 1);
  EXPECT_EQ(game_changed, 1);
  expect_exit_question();

  // Piece 11 alone at its location, moved: the dot in the symbol's top-right corner (dot 2, now a Moved dot
  // too, is left out of the drawing).
  status_dot_defs[1].position = 0;
  const int piece = 11;
  const int location = unit_info[piece].location;
  for (int z = 0; z < 2; ++z) {
    zoom_level = static_cast<std::uint8_t>(z);
    const int size = d.size[z];
    unit_info[piece].flags |= unit_moved;
    const PieceDrawing moved = draw_location(location);
    ASSERT_TRUE(place_piece_symbol(unit_display_symbol(piece), hex_draw_list[0].slot_code, moved.margin,
                                   moved.margin));
    const PieceRect r = piece_rect;
    unit_info[piece].flags &= static_cast<std::uint8_t>(~unit_moved);
    const PieceDrawing still = draw_location(location);
    const Difference diff = differences(moved, still);
    EXPECT_EQ(diff.count, size * size) << "zoom " << z;
    EXPECT_EQ(diff.left, r.left + r.width - size - 1);
    EXPECT_EQ(diff.top, r.top + 1);
    EXPECT_EQ(diff.colours, std::vector<gdi::Color>{palette(red)});
  }
  zoom_level = 0;
  expect_kept_by_save();
  EXPECT_EQ(status_dot_defs[0].position, 3);
  EXPECT_EQ(status_dot_defs[0].size[1], 6);
}

}  // namespace
}  // namespace kvrgame
