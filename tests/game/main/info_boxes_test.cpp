// The information boxes as the player sees them: the pointer moved over the demo's board through the main
// window fills the location box and the piece box, for the owner of the pieces and for others; moving
// within a location changes nothing, leaving the board empties both. The cycle step writes its own box.
#include "game/view/info_boxes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/cycle_units.h"
#include "game/main/find_location_form.h"
#include "game/main/hover_info.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/view/board_geometry.h"
#include "game/view/location_names.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "platform/wfc/paint_area.h"
#include "tests/support/demo_window.h"
#include "tests/support/main_fixture.h"
#include "tests/support/recent_demo.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

class InfoBoxes : public test::DemoWindow {
 protected:
  // A location in view holding a piece of Red's.
  int red_location() {
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location < 0 || u.location >= hex_count || (u.flags & unit_in_pool)) continue;
      if (class_at(u.class_index)->owner != 2) continue;
      auto [x, y] = point_of(u.location);
      if (x < map_view_width - 40 && y < map_view_height - 40) return u.location;
    }
    return -1;
  }
  // Three of Red's pieces gathered at the location: one INFO Hidden, one HIDDEN, one a face-down card.
  std::vector<int> gather_red(int location) {
    std::vector<int> reds;
    for (int p = 0; p < unit_count && reds.size() < 3; ++p) {
      unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location < 0 || u.location >= hex_count || (u.flags & unit_in_pool)) continue;
      if (class_at(u.class_index)->owner != 2) continue;
      --hex_piece_count[static_cast<std::size_t>(u.location)];
      ++hex_piece_count[static_cast<std::size_t>(location)];
      u.location = location;
      reds.push_back(p);
    }
    // Any other piece there stays out of the way.
    for (int p = 0; p < unit_count; ++p) {
      unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location == location && std::find(reds.begin(), reds.end(), p) == reds.end()) {
        u.location = location + 1;
        --hex_piece_count[static_cast<std::size_t>(location)];
        ++hex_piece_count[static_cast<std::size_t>(location + 1)];
      }
    }
    unit_info[static_cast<std::size_t>(reds[0])].hidden = 1;
    unit_info[static_cast<std::size_t>(reds[1])].hidden = 2;
    unit_info_struct& card = unit_info[static_cast<std::size_t>(reds[2])];
    card.value_types[0] = card_value_type;
    card.hidden = 1;
    return reds;
  }
  void hover(int x, int y) { window().mouse_move("mapscreen_frame", x, y); }

  static gdi::Color palette(int n) { return palette_color(n); }
  // Whether any pixel of the rectangle (left, top, right, bottom) has the palette colour.
  static bool has_color(const gdi::Bitmap& b, int left, int top, int right, int bottom, int color) {
    const gdi::Color c = palette(color);
    for (int y = std::max(0, top); y < std::min(b.height(), bottom); ++y)
      for (int x = std::max(0, left); x < std::min(b.width(), right); ++x)
        if (b.pixel(x, y) == c) return true;
    return false;
  }
  struct Row {
    bool name, klass, piece_values, class_values;
  };
  // Which cells of a piece line hold text (colour 48).
  static Row row_cells(const gdi::Bitmap& b, int row) {
    const int y = 16 + 13 * row;
    const int* c = piece_box_columns;
    return {has_color(b, c[0] + 33, y, c[1] - 2, y + 11, 48), has_color(b, c[1], y, c[2] - 8, y + 11, 48),
            has_color(b, c[2], y, c[3] - 8, y + 11, 48), has_color(b, c[3], y, b.width() - 1, y + 11, 48)};
  }
  void save_screen(const char* name) {
    wfc::process_pending();
    EXPECT_TRUE(form->screenshot((kvr_test::output_dir() / name).string()));
  }

  Script script;
};

TEST_F(InfoBoxes, ThePointerFillsBothBoxesAsFarAsThePlayerMaySee) {
  const int red = red_location();
  ASSERT_GE(red, 0);
  const std::vector<int> reds = gather_red(red);
  ASSERT_EQ(reds.size(), 3u);
  ASSERT_EQ(unit_visibility(reds[0]), 2);
  ASSERT_EQ(unit_visibility(reds[1]), 1);
  ASSERT_EQ(unit_visibility(reds[2]), 1);

  auto [x, y] = point_of(red);
  hover(x, y);
  ASSERT_EQ(last_hover_hex, red);
  EXPECT_EQ(hex_piece_list[0], reds[0]);
  EXPECT_EQ(hex_piece_list[1], reds[1]);
  EXPECT_EQ(hex_piece_list[2], reds[2]);
  EXPECT_EQ(hex_piece_list[3], -1);

  // The location box: the name, the terrain, borders sunken in their colours.
  const gdi::Bitmap hex_box = gdi::paint_area_pixels(form->hex_info_box);
  const int hw = hex_box.width(), hh = hex_box.height();
  ASSERT_GT(hw, 40);
  EXPECT_EQ(hex_box.pixel(0, 0), palette(33));
  EXPECT_EQ(hex_box.pixel(hw - 1, hh - 1), palette(14));
  EXPECT_EQ(hex_box.pixel(hw - 4, hh - 4), palette(255));
  EXPECT_TRUE(has_color(hex_box, 0, 2, hw, 14, 6));    // the location's name
  EXPECT_TRUE(has_color(hex_box, 6, 16, hw, 28, 11));  // its terrain
  // The demo's map sheets name the location: Red's stack stands on sheet B.
  EXPECT_EQ(hex_location_text(red).substr(0, 2), "B ");
  EXPECT_EQ(hex_location_text(red).size(), 6u);
  EXPECT_FALSE(terrain_text(red).empty());

  // The piece box, for Blue: the INFO Hidden piece as "Unknown Piece" with its class and class values,
  // the HIDDEN piece and the card by a class-column text alone; the count line above them.
  const gdi::Bitmap blue_box = gdi::paint_area_pixels(form->unit_info_box);
  EXPECT_EQ(blue_box.pixel(blue_box.width() - 4, blue_box.height() - 4), palette(220));
  EXPECT_TRUE(has_color(blue_box, 6, 1, 200, 13, 49));
  EXPECT_TRUE(has_color(blue_box, piece_box_columns[1], 2, piece_box_columns[2], 14, 8));
  const Row info = row_cells(blue_box, 0), hidden = row_cells(blue_box, 1), card = row_cells(blue_box, 2);
  EXPECT_TRUE(info.name && info.klass && info.class_values);
  EXPECT_FALSE(info.piece_values);
  EXPECT_TRUE(hidden.klass);
  EXPECT_FALSE(hidden.name || hidden.piece_values || hidden.class_values);
  EXPECT_TRUE(card.klass);
  EXPECT_FALSE(card.name || card.piece_values || card.class_values);
  // The flag letters: h and H in colour 7, and every line's M.
  EXPECT_TRUE(has_color(blue_box, piece_box_columns[0] + 18, 16, piece_box_columns[0] + 27, 27, 7));
  EXPECT_TRUE(has_color(blue_box, piece_box_columns[0] + 18, 29, piece_box_columns[0] + 27, 40, 7));
  EXPECT_TRUE(has_color(blue_box, piece_box_columns[0], 42, piece_box_columns[0] + 8, 53, 15));
  save_screen("main_form_info_boxes.png");

  // Moving within the location changes nothing.
  hover(x + 1, y + 1);
  EXPECT_EQ(last_hover_hex, red);
  EXPECT_TRUE(gdi::paint_area_pixels(form->unit_info_box).pixel(6, 6) == blue_box.pixel(6, 6));

  // The visitor sees as Blue does; the owner sees the INFO Hidden piece's own name and values, and the
  // card still face down.
  logged_on_player = -1;
  last_hover_hex = end_location;
  hover(x, y);
  const Row visitor = row_cells(gdi::paint_area_pixels(form->unit_info_box), 0);
  EXPECT_TRUE(visitor.name && visitor.class_values);
  EXPECT_FALSE(visitor.piece_values);
  logged_on_player = 2;
  last_hover_hex = end_location;
  hover(x, y);
  const gdi::Bitmap red_box = gdi::paint_area_pixels(form->unit_info_box);
  const Row own = row_cells(red_box, 0), own_hidden = row_cells(red_box, 1), own_card = row_cells(red_box, 2);
  EXPECT_TRUE(own.name && own.klass && own.piece_values && own.class_values);
  EXPECT_TRUE(own_hidden.name && own_hidden.piece_values);
  EXPECT_FALSE(own_card.name || own_card.piece_values);

  // Off the board both boxes are empty in their own colours, borders kept.
  hex_cell_origin((map_rows - 1) * map_cols);
  hover(5, hex_pixel_y + 2 * hex_width_by_zoom[zoom_level]);
  EXPECT_NE(last_hover_hex, red);
  const gdi::Bitmap empty_units = gdi::paint_area_pixels(form->unit_info_box);
  const gdi::Bitmap empty_hex = gdi::paint_area_pixels(form->hex_info_box);
  EXPECT_FALSE(has_color(empty_units, 1, 1, empty_units.width() - 1, empty_units.height() - 1, 48));
  EXPECT_FALSE(has_color(empty_hex, 1, 1, empty_hex.width() - 1, empty_hex.height() - 1, 6));
  EXPECT_EQ(empty_units.pixel(10, 10), palette(220));
  EXPECT_EQ(empty_hex.pixel(10, 10), palette(255));
  EXPECT_EQ(empty_hex.pixel(0, 0), palette(33));
}

TEST_F(InfoBoxes, TheStartLayoutShowsAStackAndTheLocationsLinesAndSides) {
  // The window at the program's first size.
  form->resize(default_main_window_width, 440);
  wfc::process_pending();
  // Locations in view: one on a road (a hex line), one on the river (hexsides).
  auto in_view = [&](bool (*wanted)(int)) {
    for (int l = 0; l < hex_count; ++l) {
      auto [x, y] = point_of(l);
      if (x > 0 && y > 0 && x < map_view_width - 20 && y < map_view_height - 20 && wanted(l)) return l;
    }
    return -1;
  };
  const int road = in_view([](int l) { return !hexlines_text(l).empty(); });
  const int river = in_view([](int l) { return hexlines_text(l).empty() && !hexsides_text(l).empty(); });
  ASSERT_GE(road, 0);
  ASSERT_GE(river, 0);

  // Five of Blue's pieces gathered on the road: every one's line lies whole in the piece box, its name,
  // class and values written.
  int gathered = 0;
  for (int p = 0; p < unit_count && gathered < 5; ++p) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.location < 0 || u.location >= hex_count || (u.flags & unit_in_pool)) continue;
    if (class_at(u.class_index)->owner != 1 || u.hidden != 0) continue;
    --hex_piece_count[static_cast<std::size_t>(u.location)];
    ++hex_piece_count[static_cast<std::size_t>(road)];
    u.location = road;
    ++gathered;
  }
  ASSERT_EQ(gathered, 5);
  auto [x, y] = point_of(road);
  hover(x, y);
  ASSERT_EQ(last_hover_hex, road);
  const gdi::Bitmap units = gdi::paint_area_pixels(form->unit_info_box);
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    EXPECT_LE(16 + 13 * row + 12, units.height() - 1);
    const Row r = row_cells(units, row);
    EXPECT_TRUE(r.name && r.klass && r.class_values);
  }
  save_screen("main_form_start_size.png");

  // The location box's last line (colour 0) lies whole inside it: the road's hex lines, the river's sides.
  for (int here : {road, river}) {
    SCOPED_TRACE(here);
    last_hover_hex = end_location;
    auto [hx, hy] = point_of(here);
    hover(hx, hy);
    const gdi::Bitmap hex = gdi::paint_area_pixels(form->hex_info_box);
    int line = 1;  // the terrain's line is always there
    for (const std::string& t :
         {place_name_text(here), secondary_terrain_text(here), hex_attributes_text(here)})
      line += t.empty() ? 0 : 1;
    const int line_y = 16 + 11 * line;
    EXPECT_LE(line_y + 13, hex.height() - 1);
    EXPECT_TRUE(has_color(hex, 6, line_y, hex.width() - 1, line_y + 11, 0));
  }

  // Making the window smaller never makes the boxes smaller than they started.
  const wfc::Rect hex0 = form->hex_info_box.rect();
  for (auto [w, h] : {std::pair{560, 300}, std::pair{1200, 900}, std::pair{600, 350}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    form->resize(w, h);
    wfc::process_pending();
    EXPECT_GE(form->hex_info_box.rect().height, hex0.height);
    EXPECT_GE(form->hex_info_box.rect().width, hex0.width);
    EXPECT_EQ(form->unit_info_box.rect().height, form->hex_info_box.rect().height);
  }
}

TEST_F(InfoBoxes, TheCycleStepWritesTheCyclingBox) {
  script.on_open("ID_cycle_units_form", [](wfc::testing::Form& f) { f.select("unit_list", 0).click("ok"); });
  script.on_open("ID_additional_instruction_form", [](wfc::testing::Form& f) { f.click("cb_1"); });
  window().click("cycle_button");
  ASSERT_TRUE(script.all_answers_used());
  ASSERT_EQ(cycle_position, 0);
  const gdi::Bitmap box = gdi::paint_area_pixels(form->unit_info_box);
  EXPECT_EQ(box.pixel(4, box.height() - 4), gdi::rgb(0, 0, 128));
  bool white = false;
  for (int yy = 2; yy < 34 && !white; ++yy)
    for (int xx = 0; xx < box.width() && !white; ++xx) white = box.pixel(xx, yy) == gdi::white;
  EXPECT_TRUE(white);
  save_screen("main_form_cycling_box.png");
  window().click("gen_3");
}

TEST(InfoBoxTexts, CountLines) {
  EXPECT_EQ(piece_count_line(1, 0), "(1 Piece)");
  EXPECT_EQ(piece_count_line(2, 3), "(2 Pieces  +  3 Cards)");
  EXPECT_EQ(piece_count_line(0, 1), "(1 Card)");
  EXPECT_EQ(piece_count_line(1, 1), "(1 Piece  +  1 Card)");
  EXPECT_EQ(piece_count_line(0, 0), "");
}

// A location typed in a map sheet's own numbering finds its location; a name of no location is refused
// and the form stays open.
TEST(FindLocation, ASheetLocationTypedForTheChosenSheet) {
  reset_program_state();
  current_board = Board{};
  grid_type = 3;
  map_cols = 10;
  map_rows = 10;
  hex_count = 100;
  hex_array.assign(100, hex_struct{});
  mapsheet_struct west, east;
  west.style = 1 | 2 | 4 | 8 | 0x10 | 0x20;
  west.last_col = 4, west.last_row = 9;
  west.first_col_label = west.first_row_label = 1;
  west.col_chars = west.row_chars = 2;
  std::strcpy(west.sheet_name, "W");
  east = west;
  east.first_col = 5, east.last_col = 9;
  std::strcpy(east.sheet_name, "E");
  mapsheet_array = {west, east, mapsheet_struct{}};
  map_uses_mapsheets = 1;
  EXPECT_EQ(hex_location_text(5 + 2 * 10), "E 0103");
  Script script;
  script.on_open("ID_find_map_loc_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.count("mapsheet_cb"), 2);
    f.select("mapsheet_cb", 1).type("hex_text", "0199").click("go");
    EXPECT_TRUE(f.is_open());
    f.type("hex_text", "0103").click("go");
  });
  script.answer_box(wfc::id_ok, "Location Not Found!");
  find_location_result = end_location;
  find_map_loc_form dialog;
  dialog.create(nullptr);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(find_location_result, 5 + 2 * 10);
  reset_program_state();
  current_board = Board{};
}

}  // namespace
}  // namespace kvrgame
