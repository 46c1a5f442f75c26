// The location box's texts on a small board of squares: place name, terrain with elevations, attributes,
// hex lines named once each, and hexsides from the location's own records and from those its neighbours
// keep for the sides they share with it.
#include "game/view/info_boxes.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/program_state.h"

namespace {

using namespace kvrgame;

class LocationBoxTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    current_board = Board{};
    grid_type = 3;
    map_cols = 5;
    map_rows = 5;
    hex_count = 25;
    hex_array.assign(25, hex_struct{});
    const char* terrain[] = {"Clear", "Woods", "Hill", ""};
    hex_sym_dat.assign(4, symbol_struct{});
    for (int i = 0; i < 4; ++i) std::strcpy(hex_sym_dat[static_cast<std::size_t>(i)].name, terrain[i]);
    terrain_sym_count = 4;
    const char* lines[] = {"River", "Road", "Wall"};
    hexline_type_array.assign(4, hexline_type_struct{});
    for (int i = 0; i < 3; ++i) {
      std::strcpy(hexline_type_array[static_cast<std::size_t>(i)].name, lines[i]);
      hexline_type_array[static_cast<std::size_t>(i)].pen_style = 1;
    }
    reset_los_values();
  }
  void TearDown() override {
    current_board = Board{};
    reset_program_state();
  }
  static constexpr int here = 2 + 2 * 5;
};

TEST_F(LocationBoxTexts, EachLineFromItsList) {
  hex_struct& h = hex_array[here];
  h.primary_symbol = 1;
  h.secondary_symbol = 2;
  h.elevation = 5;
  h.feature_flags = 1 | 2 | 4 | (2 << 3);
  placename_struct p;
  p.hex = here;
  p.symbol = 2;
  std::strcpy(p.text, "Ashford");
  placename_array = {p, placename_struct{}};
  hex_attribute_array = {{here, 0}, {here, 9}, {here, 0}, hex_attr_struct{}};
  hexline_array = {{here, 1, 0, 0}, {here, 1, 0, 0}, {here, 7, 0, 0}, {here + 1, 2, 0, 0}, hexline_struct{}};
  // Its own record names River; the square to the right keeps a Wall on the shared side and a Road on
  // another; the one below repeats the River on the shared side.
  hexside_array = {{here, 0, 1}, {here + 1, 2, 64}, {here + 1, 1, 128}, {here + 5, 0, 128}, hexside_struct{}};

  EXPECT_EQ(place_name_text(here), "Ashford (Hill)");
  EXPECT_EQ(terrain_text(here), "Woods");
  EXPECT_EQ(secondary_terrain_text(here), "Hill");
  EXPECT_EQ(hex_attributes_text(here), "Clear, Clear");
  EXPECT_EQ(hexlines_text(here), "Road");
  EXPECT_EQ(hexsides_text(here), "River, Wall");

  // Elevations in use: the stored one, or the terrain's when the game takes it from there.
  use_elevations = 1;
  los_vals_array[1].base_elevation = 40;
  los_vals_array[2].height = 3;
  EXPECT_EQ(terrain_text(here), "Woods (Elev:5)");
  EXPECT_EQ(secondary_terrain_text(here), "Hill  (Elev+3)");
  use_terrain_elevations = 1;
  EXPECT_EQ(terrain_text(here), "Woods (Elev:40)");
  // An unnamed terrain keeps its elevation; a symbol outside the set names nothing.
  h.primary_symbol = 3;
  EXPECT_EQ(hex_elevation(here), 0);
  EXPECT_EQ(terrain_text(here), " (Elev:0)");
  h.secondary_symbol = 4;
  EXPECT_EQ(secondary_terrain_text(here), "");
  // Without the flags nothing of the location's own lists is read; its neighbours' hexsides still are.
  h.feature_flags = 0;
  hexside_array[0].line_type = 1;
  EXPECT_EQ(place_name_text(here), "");
  EXPECT_EQ(hex_attributes_text(here), "");
  EXPECT_EQ(hexlines_text(here), "");
  EXPECT_EQ(hexsides_text(here), "River, Wall");  // the side below first, then the right one
}

// Listing pieces: a location none may see keeps only the end mark; one without pieces leaves the list.
TEST_F(LocationBoxTexts, ThePieceListOfALocation) {
  hex_piece_count.assign(25, 0);
  hex_piece_list[0] = 7;
  hex_piece_list[1] = -1;
  show_hex_pieces_info(here);
  EXPECT_EQ(hex_piece_list[0], 7);
  hex_piece_count[here] = 1;
  show_hex_pieces_info(here);  // counted, but no piece there the player sees
  EXPECT_EQ(hex_piece_list[0], -1);
}

}  // namespace
