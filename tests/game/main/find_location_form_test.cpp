// Finding a place on the board: by a place name, by a piece, or by a location typed in a map sheet's own
// numbering. The lists as the player sees them, the format line of a sheet, and GO! through the find button
// and the key F on the demo.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/main/find_location_form.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "game/players/rules/player_table.h"
#include "game/view/board_geometry.h"
#include "game/view/location_names.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/demo_window.h"
#include "tests/support/main_fixture.h"
#include "tests/support/recent_demo.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

void set_name(char* dst, std::size_t n, const char* text) {
  std::memset(dst, 0, n);
  std::memcpy(dst, text, std::min(n, std::strlen(text)));
}

placename_struct place(int hex, const char* text) {
  placename_struct p;
  p.hex = hex;
  set_name(p.text, sizeof p.text, text);
  return p;
}

// A square board of 10 x 10 without sheets, player 0 "Blue" using hidden pieces, and player 1 "Red".
class FindMapLoc : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    current_board = Board{};
    test::make_small_game({"Blue", "Red"}, 100);
    grid_type = 3;
    map_cols = 10;
    map_rows = 10;
    player_array[0].flags = 1;
    logged_on_player = -1;
  }
  void TearDown() override {
    reset_program_state();
    current_board = Board{};
  }
  int piece(int cls, int at, const char* name, int hidden = 0) {
    const int p = test::add_test_piece(cls, at);
    set_name(unit_info[static_cast<std::size_t>(p)].name, 26, name);
    unit_info[static_cast<std::size_t>(p)].hidden = static_cast<std::uint8_t>(hidden);
    return p;
  }
  int blue_class(const char* name, int hidden_symbol = 0) {
    const int k = test::add_test_class(name);
    class_array[static_cast<std::size_t>(k)].owner = 0;
    class_array[static_cast<std::size_t>(k)].hidden_symbol = hidden_symbol;
    return k;
  }
  // Opens the form as the find button does and runs `drive` in it.
  void run(const std::function<void(wfc::testing::Form&, find_map_loc_form&)>& drive) {
    Script& s = script;
    s.on_open("ID_find_map_loc_form", [&](wfc::testing::Form& f) {
      drive(f, dynamic_cast<find_map_loc_form&>(f.form()));
      if (f.is_open()) f.click("cancel");
    });
    find_location_result = end_location;
    EXPECT_TRUE(find_map_loc_form_create(nullptr));
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  Script script;
};

// The entries, class first and name first, for the visitor and for the owner: names only of pieces seen in
// full, "No ID" for a piece without a name, nothing for pieces seen as a hidden symbol or not at all, in
// pools or removed.
TEST_F(FindMapLoc, EntriesByLayoutAndVisibility) {
  const int inf = blue_class("Infantry");
  const int ghost = blue_class("Scouts", 30001);
  piece(inf, 12, "1st Bn");                  // visible to all
  piece(inf, 13, "");                        // no name
  piece(inf, 14, "Hidden Bn", 1);            // INFO hidden: visitor sees the symbol only
  piece(inf, 15, "Masked", 2);               // HIDDEN: the visitor sees the hidden symbol
  piece(ghost, 16, "Ghost", 2);              // HIDDEN with "No Symbol": the visitor sees nothing
  const int pooled = piece(inf, 0, "Pooled");
  unit_info[static_cast<std::size_t>(pooled)].flags = unit_in_pool;
  piece(inf, unit_free_location, "Removed");

  struct Row {
    int viewer;
    bool class_first;
    std::vector<std::string> texts;
  };
  const std::vector<Row> rows = {
      {-1, true, {"Infantry (1st Bn)  12", "Infantry (No ID)  13", "Infantry (Unknown Piece)  14"}},
      {-1, false, {"1st Bn (Infantry)  12", "No ID (Infantry)  13", "Unknown Piece (Infantry)  14"}},
      {0,
       true,
       {"Infantry (1st Bn)  12", "Infantry (No ID)  13", "Infantry (Hidden Bn)  14", "Infantry (Masked)  15",
        "Scouts (Ghost)  16"}},
      {0,
       false,
       {"1st Bn (Infantry)  12", "No ID (Infantry)  13", "Hidden Bn (Infantry)  14", "Masked (Infantry)  15",
        "Ghost (Scouts)  16"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.viewer) + (r.class_first ? " class first" : " name first"));
    logged_on_player = r.viewer;
    find_piece_lists l = build_find_piece_lists(r.class_first);
    std::vector<std::string> texts;
    for (const ustruct& e : l.in_order) texts.push_back(e.text);
    EXPECT_EQ(texts, r.texts);
    ASSERT_EQ(l.sorted.size(), l.in_order.size());
  }
}

// The list in table order gives the pieces the player sees fully first and those shown by their class after
// them, by their entries, wherever they stand in the table: a piece's place there (a new one's at the end)
// would tell which hidden piece it is.
TEST_F(FindMapLoc, PiecesShownByTheirClassFollowThoseSeenFully) {
  const int inf = blue_class("Infantry");
  piece(inf, 14, "Hidden Bn", 1);
  piece(inf, 12, "1st Bn");
  piece(inf, 13, "2nd Bn");
  piece(inf, 11, "Other Bn", 1);
  logged_on_player = -1;
  std::vector<std::string> texts;
  for (const ustruct& e : build_find_piece_lists(false).in_order) texts.push_back(e.text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"1st Bn (Infantry)  12", "2nd Bn (Infantry)  13",
                                      "Unknown Piece (Infantry)  11", "Unknown Piece (Infantry)  14"}));
}

// The sorted list: entry k stands for line k of the sorted list box and of the piece box; toggling the sort
// twice brings back both lists and the chosen entry; letter case does not split equal texts.
TEST_F(FindMapLoc, SortedEntriesStandForTheirLinesAndToggleBack) {
  const int a = blue_class("artillery");
  const int b = blue_class("Armour");
  const int c = blue_class("ARMOUR");
  piece(b, 5, "Z");
  piece(a, 6, "Y");
  piece(c, 7, "Z");
  piece(b, 8, "A");
  set_name(unit_info[3].name, 26, "A");
  placename_array = {place(40, "Mill"), place(20, "abbey"), place(30, "Bridge"), placename_struct{}};
  find_sort_alphabetically = 1;
  find_piece_text = "armour (z";
  run([](wfc::testing::Form& f, find_map_loc_form& form) {
    ASSERT_EQ(form.find_pieces_sorted.size(), 4u);
    for (int k = 0; k < 4; ++k) {
      const std::string line = form.ulb_s.item(k).bytes();
      EXPECT_EQ(form.find_pieces_sorted[static_cast<std::size_t>(k)].text, line);
      EXPECT_EQ(f.item("unit_cb", k), line);
      EXPECT_EQ(unit_info[static_cast<std::size_t>(form.find_pieces_sorted[static_cast<std::size_t>(k)].piece)]
                    .location,
                std::stoi(line.substr(line.rfind(' ') + 1)));
    }
    EXPECT_EQ(f.item("unit_cb", 0), "Armour (A)  8");
    EXPECT_EQ(f.item("unit_cb", 3), "artillery (Y)  6");
    // The remembered text begins an entry: the first it begins is chosen.
    EXPECT_EQ(f.selected("unit_cb"), 1);
    EXPECT_EQ(find_piece_text, "Armour (Z)  5");
    EXPECT_EQ(f.item("name_cb", 0), "abbey");
    f.select("name_cb", 1);
    const std::vector<std::string> pieces = {f.item("unit_cb", 0), f.item("unit_cb", 1), f.item("unit_cb", 2),
                                             f.item("unit_cb", 3)};
    f.click("alphacheck");
    EXPECT_EQ(find_sort_alphabetically, 0);
    EXPECT_EQ(f.item("unit_cb", 0), "Armour (Z)  5");
    EXPECT_EQ(f.item("name_cb", 0), "Mill");
    EXPECT_EQ(f.count("name_cb"), 3);
    f.click("alphacheck");
    EXPECT_EQ(find_sort_alphabetically, 1);
    EXPECT_EQ(f.count("name_cb"), 3);
    EXPECT_EQ(form.clb_s.count(), 3);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(f.item("unit_cb", k), pieces[static_cast<std::size_t>(k)]);
    EXPECT_EQ(f.text("unit_cb"), "Armour (Z)  5");
    EXPECT_EQ(f.text("name_cb"), "Bridge");
    // Name first: the entries change and the first is chosen.
    f.click("class_first");
    EXPECT_EQ(f.item("unit_cb", 0), "A (Armour)  8");
    EXPECT_EQ(f.selected("unit_cb"), 0);
  });
}

// GO! by place name leads to the first of two places with the same name; by piece to the piece's location.
TEST_F(FindMapLoc, GoByPlaceNameAndByPiece) {
  placename_array = {place(20, "Ford"), place(33, "Ford"), place(50, "Hill"), placename_struct{}};
  const int inf = blue_class("Infantry");
  piece(inf, 77, "Guard");
  run([](wfc::testing::Form& f, find_map_loc_form&) {
    EXPECT_EQ(f.count("name_cb"), 3);
    f.select("name_cb", 1).click("go");
  });
  EXPECT_EQ(find_location_result, 20);
  EXPECT_EQ(find_kind, 0);
  run([](wfc::testing::Form& f, find_map_loc_form&) {
    EXPECT_TRUE(f.checked("city_b"));
    f.select("unit_cb", 0);
    EXPECT_TRUE(f.checked("unit_b"));
    f.click("go");
  });
  EXPECT_EQ(find_location_result, 77);
  EXPECT_EQ(find_kind, 1);
  // A typed place name chooses the entry it names.
  run([](wfc::testing::Form& f, find_map_loc_form&) {
    f.type("name_cb", "hill");
    EXPECT_TRUE(f.checked("city_b"));
    f.click("go");
  });
  EXPECT_EQ(find_location_result, 50);
}

// "Find a Piece:" remembered while no piece is listed: GO! finds nothing and says so; the form stays open.
TEST_F(FindMapLoc, GoWithNoPieceChosenIsNotFound) {
  find_kind = 1;
  Script& s = script;
  s.answer_box(wfc::id_ok, "Location Not Found!", "The location you entered could not be found!\n\rPlease try again.");
  run([](wfc::testing::Form& f, find_map_loc_form&) {
    EXPECT_EQ(f.item("unit_cb", 0), "None defined");
    EXPECT_FALSE(f.enabled("unit_cb"));
    EXPECT_EQ(f.selected("unit_cb"), -1);
    // The remembered kind's button comes back on, as set-up selects it last.
    EXPECT_TRUE(f.checked("unit_b"));
    f.click("go");
    EXPECT_TRUE(f.is_open());
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(find_location_result, end_location);
  ASSERT_EQ(s.boxes().size(), 1u);
  EXPECT_EQ(s.boxes()[0].icon, wfc::Icon::error);
}

mapsheet_struct sheet(const char* name, int style, int first_col, int first_row, int last_col, int last_row,
                      int col_chars, int row_chars, int first_col_label = 1, int first_row_label = 1) {
  mapsheet_struct m;
  set_name(m.sheet_name, sizeof m.sheet_name, name);
  m.style = static_cast<std::uint8_t>(style | 1);
  m.first_col = first_col, m.first_row = first_row, m.last_col = last_col, m.last_row = last_row;
  m.col_chars = static_cast<std::uint8_t>(col_chars), m.row_chars = static_cast<std::uint8_t>(row_chars);
  m.first_col_label = first_col_label, m.first_row_label = first_row_label;
  return m;
}

// The format line: numeric 3 + 3 with columns first, letters, rows first; the range names the sheet's real
// last location (its last row and column are its own).
TEST_F(FindMapLoc, TheFormatLineOfASheet) {
  map_cols = 15;
  hex_count = 150;
  hex_array.assign(150, hex_struct{});
  map_uses_mapsheets = 1;
  const int up = 0x10 | 0x20;
  mapsheet_array = {sheet("North", 2 | 4 | 8 | up, 0, 0, 4, 9, 3, 3), sheet("B", 4 | 8 | up, 5, 0, 9, 9, 2, 2),
                    sheet("C", 2 | 8 | up, 10, 0, 14, 9, 1, 2, 0), mapsheet_struct{}};
  struct Row {
    int sheet;
    std::string line;
  };
  const std::vector<Row> rows = {
      {0, "Style: [xxxyyy]   Format: [nnnnnn]   Range: (001001 - 005010)"},
      {1, "Style: [yyxx]   Format: [nnnn]   Range: (0101 - 1005)"},
      {2, "Style: [xyy]   Format: [ann]   Range: (A01 - E10)"},
      {3, ""},
      {7, ""},
      {-1, ""},
  };
  for (const Row& r : rows) EXPECT_EQ(sheet_number_format(r.sheet), r.line) << r.sheet;
  map_uses_mapsheets = 0;
  EXPECT_EQ(sheet_number_format(0), "");
}

// A sheet remembered from a board with more sheets selects none: an empty format line, and a typed location
// is not found. A location text of the wrong length is not found either; the right one is.
TEST_F(FindMapLoc, SheetLocationsAndARememberedSheetTheBoardLacks) {
  map_uses_mapsheets = 1;
  mapsheet_array = {sheet("W", 2 | 4 | 8 | 0x30, 0, 0, 4, 9, 2, 2), sheet("E", 2 | 4 | 8 | 0x30, 5, 0, 9, 9, 2, 2),
                    mapsheet_struct{}};
  find_sheet_index = 5;
  find_kind = 2;
  Script& s = script;
  s.answer_box(wfc::id_ok, "Location Not Found!");
  s.answer_box(wfc::id_ok, "Location Not Found!");
  run([](wfc::testing::Form& f, find_map_loc_form&) {
    EXPECT_EQ(f.selected("mapsheet_cb"), -1);
    EXPECT_EQ(f.text("range_text"), "");
    f.type("hex_text", "0103").click("go");
    f.select("mapsheet_cb", 1);
    EXPECT_EQ(f.text("range_text"), "Style: [xxyy]   Format: [nnnn]   Range: (0101 - 0510)");
    f.type("hex_text", "103").click("go");
    f.type("hex_text", "0103").click("go");
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(find_location_result, 5 + 2 * 10);
  EXPECT_EQ(find_sheet_index, 1);
  EXPECT_EQ(find_location_text, "0103");
}

// Without sheets a location is its number; Cancel keeps the typed text and the sort box, not the kind.
TEST_F(FindMapLoc, PlainNumbersAndWhatCancelRemembers) {
  run([](wfc::testing::Form& f, find_map_loc_form&) {
    EXPECT_EQ(f.count("mapsheet_cb"), 0);
    EXPECT_EQ(f.text("range_text"), "");
    f.type("hex_text", "42").click("alphacheck").click("cancel");
  });
  EXPECT_EQ(find_location_result, end_location);
  EXPECT_EQ(find_location_text, "42");
  EXPECT_EQ(find_sort_alphabetically, 0);
  EXPECT_EQ(find_kind, 0);
  run([](wfc::testing::Form& f, find_map_loc_form&) {
    EXPECT_TRUE(f.checked("city_b"));
    EXPECT_EQ(f.text("hex_text"), "42");
    EXPECT_FALSE(f.checked("alphacheck"));
    EXPECT_TRUE(f.checked("class_first"));
    f.type("hex_text", "42").click("go");
  });
  EXPECT_EQ(find_location_result, 42);
  EXPECT_EQ(find_kind, 2);
}

using FindMapLocDemo = test::DemoWindow;

// On the demo: the key F, a place name, GO!: the view scrolls there and the place is flashed three times on
// the virtual clock.
TEST_F(FindMapLocDemo, KeyFAPlaceNameAndGo) {
  wfc::testing::Form window(*form);
  window.click("zoom_in_button").mouse_click("mapscreen_frame", 10, 10);
  window.click("zoom_in_button").mouse_click("mapscreen_frame", 10, 10);
  ASSERT_EQ(zoom_level, 2);
  const int river_wend = 18 * kvr_demo::demo_cols + 14;
  hex_cell_origin(river_wend);
  ASSERT_TRUE(hex_pixel_x >= map_view_width || hex_pixel_y >= map_view_height);
  Script s;
  s.on_open("ID_find_map_loc_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.count("name_cb"), 6);
    EXPECT_GT(f.count("unit_cb"), 0);
    // The chosen entry shows whole, however long.
    EXPECT_EQ(f.text("unit_cb"), f.item("unit_cb", f.selected("unit_cb")));
    EXPECT_GT(f.text("unit_cb").size(), 25u);
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "find_map_loc_form.png").string()));
    f.select_text("name_cb", "River Wend").click("go");
  });
  const long long paused = s.paused_ms();
  window.key('F', 0, "redraw_button");
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(find_location_result, river_wend);
  hex_cell_origin(river_wend);
  EXPECT_GE(hex_pixel_x, 0);
  EXPECT_LT(hex_pixel_x, map_view_width);
  EXPECT_GE(hex_pixel_y, 0);
  EXPECT_LT(hex_pixel_y, map_view_height);
  EXPECT_EQ(s.paused_ms() - paused, 3 * 2 * 200);
}

}  // namespace
}  // namespace kvrgame
