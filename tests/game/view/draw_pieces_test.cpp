// Stack display modes and slot codes, stack symbols, status dots, combat marks and what bad indices do.
#include "game/view/draw_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/files/symbol_set.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/view/board_geometry.h"
#include "game/view/facing_markers.h"
#include "game/view/view_state.h"
#include "tests/game/view/view_fixture.h"

namespace {

using namespace kvrgame;

// Squares of 40 pixels (zoom 1 of the test set), pieces of 24, one location drawn on a canvas.
struct Stage {
  gdi::Canvas canvas;
  Stage() {
    view_test::install_set(false);
    view_test::install_board(3, 10, 10);
    view_test::reset_view(400, 400);
    view_test::reset_game(5, 0);
    zoom_level = 1;
    canvas.create(400, 400, 24);
  }
  std::vector<int> codes() const {
    std::vector<int> c;
    for (int j = 0; hex_draw_list[j].piece != -1; ++j) c.push_back(hex_draw_list[j].slot_code);
    return c;
  }
};

TEST(StackDisplay, FourPerLocationSlotCodes) {
  Stage s;
  stack_display_by_zoom[1] = 4;
  for (int i = 0; i < 3; ++i) view_test::add_piece(i, 11);
  draw_hex_pieces(11, 40, 40, s.canvas);
  EXPECT_EQ(s.codes(), (std::vector<int>{13, 23, 33}));
  view_test::reset_game(5, 0);
  for (int i = 0; i < 2; ++i) view_test::add_piece(i, 11);
  draw_hex_pieces(11, 40, 40, s.canvas);
  EXPECT_EQ(s.codes(), (std::vector<int>{12, 22}));
  view_test::reset_game(5, 0);
  for (int i = 0; i < 6; ++i) view_test::add_piece(i % 4, 11);
  draw_hex_pieces(11, 40, 40, s.canvas);
  EXPECT_EQ(s.codes(), (std::vector<int>{14, 24, 34, 44, 14, 24}));
  // With a stack that applies: the top three in three quadrants, the stack symbol for the rest.
  view_test::set_stacks({stack_struct{4, owner_default_stack, {3, 3, 3}, 0}});
  draw_hex_pieces(11, 40, 40, s.canvas);
  EXPECT_EQ(s.codes(), (std::vector<int>{4, 4, 4, 3, 2, 1}));
  EXPECT_EQ(s.canvas.pixel(40 + 20 + 8, 40 + 20 + 8), view_test::piece_colour(4));
}

TEST(StackDisplay, OnePieceModeWithAndWithoutAStack) {
  Stage s;
  for (int i = 0; i < 3; ++i) view_test::add_piece(i, 11);
  view_test::set_stacks({stack_struct{4, owner_default_stack, {3, 3, 3}, 0}});
  draw_hex_pieces(11, 40, 40, s.canvas);
  EXPECT_EQ(s.canvas.pixel(60, 60), view_test::piece_colour(4));  // only the stack symbol
  view_test::set_stacks({stack_struct{4, owner_default_stack, {4, 4, 4}, 0}});
  draw_hex_pieces(11, 40, 40, s.canvas);
  EXPECT_EQ(s.canvas.pixel(60, 60), view_test::piece_colour(0));  // the first in the table on top
  // Overlaid: every piece, then the stack symbol over them.
  stack_display_by_zoom[1] = 101;
  view_test::set_stacks({stack_struct{4, owner_default_stack, {3, 3, 3}, 0}});
  draw_hex_pieces(11, 40, 40, s.canvas);
  EXPECT_EQ(s.codes(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(s.canvas.pixel(60, 60), view_test::piece_colour(4));
}

TEST(StackDisplay, OnTopPiecesAreDrawnLast) {
  Stage s;
  view_test::add_piece(0, 11, unit_on_top);
  view_test::add_piece(1, 11);
  draw_hex_pieces(11, 40, 40, s.canvas);
  EXPECT_EQ(hex_draw_list[1].piece, 0);
  EXPECT_EQ(s.canvas.pixel(60, 60), view_test::piece_colour(0));
}

TEST(StackDisplay, AValueNoMenuGivesDrawsNothing) {
  Stage s;
  view_test::add_piece(0, 11);
  stack_display_by_zoom[1] = 7;
  draw_hex_pieces(11, 40, 40, s.canvas);
  EXPECT_EQ(hex_draw_list[0].piece, -1);
  EXPECT_EQ(s.canvas.pixel(60, 60), gdi::black);
}

// The display mode of the saved game is not the layout the drawing uses at the zoom level: drawing with
// a layout of another slot count leaves it, and the next save writes what was loaded.
TEST(StackDisplay, DrawingLeavesTheSavedDisplayModeAsLoaded) {
  Stage s;
  for (int i = 0; i < 3; ++i) view_test::add_piece(i, 11);
  struct Case {
    std::uint8_t drawn;
    std::uint8_t loaded;
  } cases[] = {{4, 1}, {104, 1}, {1, 4}, {200, 4}, {101, 4}, {201, 4}};
  for (const auto& c : cases) {
    stack_display_mode = c.loaded;
    stack_display_by_zoom[1] = c.drawn;
    draw_hex_pieces(11, 40, 40, s.canvas);
    ASSERT_NE(hex_draw_list[0].piece, -1) << int{c.drawn};
    EXPECT_EQ(stack_display_mode, c.loaded) << int{c.drawn};
    std::vector<std::size_t> ends;
    std::vector<std::uint8_t> saved = encode_game_file(&ends);
    ASSERT_GT(ends.size(), 9u);
    EXPECT_EQ(saved[ends[9]], c.loaded) << int{c.drawn};  // the first byte of "FAST ZOOM"
  }
  stack_display_mode = 1;
}

TEST(StackSymbol, ClassOwnerAndAllPlayersRulesInOrder) {
  Stage s;
  view_test::add_piece(1, 11);
  view_test::add_piece(2, 11);
  view_test::add_piece(3, 11);
  draw_hex_pieces(11, 40, 40, s.canvas);  // the list: pieces 2, 1, 0 (classes 3, 2, 1)
  struct Case {
    std::vector<stack_struct> defs;
    int k;
    int expected;
  } cases[] = {
      {{{7, owner_default_stack, {1, 1, 1}, 200}, {8, 2, {1, 1, 1}, 0}}, 2, 8},  // a class of the run first
      {{{8, 1, {1, 1, 1}, 0}}, 1, -1},  // class 1 is not in a run of 2
      {{{8, 2, {1, 1, 1}, 5}}, 2, -1},  // the owner must match
      {{{9, owner_default_stack, {1, 1, 1}, 200}, {7, owner_default_stack, {1, 1, 1}, 0}}, 2, 7},
      {{{9, owner_default_stack, {1, 1, 1}, 200}}, 2, 9},
      {{{9, owner_default_stack, {4, 4, 4}, 200}}, 2, -1},  // needs 4 pieces
  };
  for (const auto& c : cases) {
    view_test::set_stacks(c.defs);
    EXPECT_EQ(find_stack_symbol(c.k), c.expected);
  }
}

// Two players, Red (0) using hidden pieces and Blue (1); Blue looks on.
void red_hides_from_blue() {
  player_array.allocate(3);
  std::strcpy(player_array[0].name, "Red");
  std::strcpy(player_array[1].name, "Blue");
  player_array[0].flags = 1;
  logged_on_player = 1;
}

// Red's classes 0 and 1 both hide under symbol 2. A stack of each, drawn for Blue, gets the stack symbol
// the hidden symbol and the owner call for: a definition that asks for class 0 applies only where the
// class is seen (its owner, or a piece whose values alone are hidden), so the two stacks cannot be told
// apart by it.
TEST(StackSymbol, PiecesUnderTheirHiddenSymbolAreStackedByWhatTheViewerSees) {
  Stage s;
  red_hides_from_blue();
  class_array[0].hidden_symbol = class_array[1].hidden_symbol = 2;
  for (int location : {11, 12})
    for (int i = 0; i < 2; ++i) view_test::add_piece(location == 11 ? 0 : 1, location);
  view_test::set_stacks(
      {stack_struct{3, 0, {2, 2, 2}, 0}, stack_struct{4, owner_default_stack, {2, 2, 2}, 0}});
  struct Case {
    int viewer;
    std::uint8_t hidden;
    int stack_at_11, stack_at_12;
  } cases[] = {
      {1, 2, 4, 4},  // Blue sees two alike stacks of hidden pieces
      {1, 1, 3, 4},  // values hidden only: the classes are seen
      {0, 2, 3, 4},  // Red sees its own classes
      {-1, 2, 4, 4},
  };
  for (const Case& c : cases) {
    logged_on_player = c.viewer;
    for (int p = 0; p < unit_count; ++p) unit_info[static_cast<std::size_t>(p)].hidden = c.hidden;
    draw_hex_pieces(11, 40, 40, s.canvas);
    EXPECT_EQ(s.canvas.pixel(60, 60), view_test::piece_colour(c.stack_at_11))
        << c.viewer << " " << int{c.hidden};
    EXPECT_EQ(find_stack_symbol(1), c.stack_at_11) << c.viewer << " " << int{c.hidden};
    draw_hex_pieces(12, 80, 40, s.canvas);
    EXPECT_EQ(s.canvas.pixel(100, 60), view_test::piece_colour(c.stack_at_12))
        << c.viewer << " " << int{c.hidden};
  }
}

// A facing marker tells that the class faces and where: Blue sees it on Red's pieces only where it sees
// them fully, never on one drawn under its hidden symbol or one whose values are hidden.
TEST(Visibility, FacingMarkersOnlyOnPiecesSeenFully) {
  Stage s;
  red_hides_from_blue();
  draw_facing_marker = draw_piece_facing_marker;
  class_array[0].hidden_symbol = 2;
  facing_array.allocate(2);
  facing_array[0] = facing_struct{"Style", 1, 1, 17, 16, {6, 6, 6}};
  class_array[0].facing_style = 1;
  const int p = view_test::add_piece(0, 11);
  struct Case {
    int viewer;
    std::uint8_t hidden;
    bool marker;
  } cases[] = {{1, 0, true}, {1, 1, false}, {1, 2, false}, {-1, 2, false}, {0, 2, true}};
  for (const Case& c : cases) {
    logged_on_player = c.viewer;
    unit_info[static_cast<std::size_t>(p)].hidden = c.hidden;
    gdi::Canvas plain, faced;
    plain.create(200, 200, 24);
    faced.create(200, 200, 24);
    unit_info[static_cast<std::size_t>(p)].facing = 0;
    draw_hex_pieces(11, 40, 40, plain);
    unit_info[static_cast<std::size_t>(p)].facing = 1;  // north: a bar above the symbol
    draw_hex_pieces(11, 40, 40, faced);
    EXPECT_EQ(!view_test::same_pixels(*plain.bitmap(), *faced.bitmap()), c.marker)
        << c.viewer << " " << int{c.hidden};
    EXPECT_EQ(faced.pixel(60, 40 + 8 - 3) == palette_color(17), c.marker) << c.viewer << " " << int{c.hidden};
  }
}

TEST(PiecePlacement, SlotCodesInTheCell) {
  Stage s;
  struct Case {
    int code, x, y;
  } cases[] = {{0, 8, 8},  {1, 0, 0},  {2, 16, 0},  {3, 0, 16},  {4, 16, 16},
               {11, 8, 8}, {12, 0, 8}, {22, 16, 8}, {33, 8, 16}, {200, 8, 8}};
  for (const auto& c : cases) {
    ASSERT_TRUE(place_piece_symbol(0, c.code, 100, 200)) << c.code;
    EXPECT_EQ(piece_rect.left, 100 + c.x) << c.code;
    EXPECT_EQ(piece_rect.top, 200 + c.y) << c.code;
    EXPECT_EQ(piece_rect.width, 24);
  }
  EXPECT_FALSE(place_piece_symbol(0, 5, 0, 0));
  EXPECT_FALSE(place_piece_symbol(view_test::piece_symbol_count, 0, 0, 0));
  EXPECT_FALSE(place_piece_symbol(30001, 0, 0, 0));
}

TEST(StatusDots, PlaceAndCondition) {
  Stage s;
  piece_rect = PieceRect{0, 0, 40, 40};
  gdi::Point corner;
  ASSERT_TRUE(status_dot_corner(9, 6, corner));
  EXPECT_EQ(corner, (gdi::Point{33, 33}));
  ASSERT_TRUE(status_dot_corner(5, 6, corner));
  EXPECT_EQ(corner, (gdi::Point{17, 17}));
  EXPECT_FALSE(status_dot_corner(10, 6, corner));

  int p = view_test::add_piece(0, 11);
  status_dot_defs[0] = status_dot_struct{1, 0, 12, 9, {0, 6, 6}};
  EXPECT_TRUE(status_dot_shown(0, piece_as_shown(p)));  // "Moved" of threshold 0: while not moved
  unit_info[p].flags |= unit_moved;
  EXPECT_FALSE(status_dot_shown(0, piece_as_shown(p)));
  // A value dot naming value 9 (there are eight) is never shown.
  status_dot_defs[1] = status_dot_struct{static_cast<std::uint8_t>(6 | (9 << 4)), 0, 12, 9, {6, 6, 6}};
  EXPECT_FALSE(status_dot_shown(1, piece_as_shown(p)));
  unit_info[p].value_types[2] = 1;
  unit_info[p].values[2][3] = 5;
  status_dot_defs[1] = status_dot_struct{static_cast<std::uint8_t>(6 | (2 << 4)), 5, 12, 9, {6, 6, 6}};
  EXPECT_TRUE(status_dot_shown(1, piece_as_shown(p)));
  status_dot_defs[1].threshold = 6;
  EXPECT_FALSE(status_dot_shown(1, piece_as_shown(p)));
}

TEST(CombatMarks, SmallCellsGetASquareLargeOnesALetteredBox) {
  Stage s;
  int p = view_test::add_piece(0, 11);
  attacker_list[0] = p;
  attacker_list[1] = -1;
  hex_width_by_zoom[1] = 20;
  s.canvas.fill_rect(gdi::Rect{0, 0, 400, 400}, gdi::black);
  draw_attacker_marker(11, s.canvas);
  gdi::Point c = location_position(11);
  EXPECT_EQ(s.canvas.pixel(c.x + 5, c.y + 5), palette_color(12));
  EXPECT_EQ(s.canvas.pixel(c.x + 14, c.y + 14), palette_color(12));
  EXPECT_EQ(s.canvas.pixel(c.x + 15, c.y + 15), gdi::black);
  hex_width_by_zoom[1] = 30;
  s.canvas.fill_rect(gdi::Rect{0, 0, 400, 400}, gdi::black);
  draw_attacker_marker(11, s.canvas);
  c = location_position(11);
  EXPECT_EQ(s.canvas.pixel(c.x + 3, c.y + 3), palette_color(17));  // the outline
  EXPECT_EQ(s.canvas.pixel(c.x + 26, c.y + 26), palette_color(17));
  EXPECT_EQ(s.canvas.pixel(c.x + 27, c.y + 27), gdi::black);
}

TEST(BadIndices, DrawNothing) {
  Stage s;
  s.canvas.fill_rect(gdi::Rect{0, 0, 400, 400}, gdi::black);
  unit_sym_dat[0].value = 99;  // a mask the set does not have
  int p = view_test::add_piece(0, 11);
  unit_info[p].class_index = 0;
  draw_hex_pieces(11, 40, 40, s.canvas);
  EXPECT_EQ(s.canvas.pixel(60, 60), gdi::black);
  unit_info[p].class_index = 4000;  // no such class
  draw_hex_pieces(11, 40, 40, s.canvas);
  EXPECT_EQ(hex_draw_list[0].piece, -1);
  // A card of deck 25 (there are 20) draws nothing.
  unit_info[p].class_index = 1;
  class_array[1].value_types[0] = card_value_type;
  class_array[1].value_types[1] = 25;
  unit_info[p].value_types[0] = card_value_type;
  draw_hex_pieces(11, 40, 40, s.canvas);
  EXPECT_EQ(s.canvas.pixel(45, 45), gdi::black);
}

TEST(Visibility, HiddenPiecesByViewerOwnerAndOptions) {
  Stage s;
  player_array.allocate(3);
  std::strcpy(player_array[0].name, "Red");
  std::strcpy(player_array[1].name, "Blue");
  player_array[0].flags = 1;  // uses hidden pieces
  player_array[0].default_hidden_symbol = 3;
  int p = view_test::add_piece(0, 11);
  class_array[0].owner = 0;
  struct Case {
    int viewer;
    std::uint8_t hidden;
    std::int32_t class_hidden_symbol;
    int visibility, symbol;
  } cases[] = {
      {1, 0, player_default_symbol, 3, 0},  {1, 1, player_default_symbol, 2, 0},
      {1, 2, player_default_symbol, 1, 3},  {1, 2, 2, 1, 2},
      {1, 2, no_symbol, 0, no_symbol},      {0, 2, player_default_symbol, 3, 0},
      {-1, 2, player_default_symbol, 1, 3}, {-2, 1, player_default_symbol, 2, 0},
  };
  for (const auto& c : cases) {
    logged_on_player = c.viewer;
    unit_info[p].hidden = c.hidden;
    class_array[0].hidden_symbol = c.class_hidden_symbol;
    EXPECT_EQ(unit_visibility(p), c.visibility) << c.viewer << " " << int(c.hidden);
    EXPECT_EQ(unit_display_symbol(p), c.symbol) << c.viewer << " " << int(c.hidden);
  }
  logged_on_player = -2;
  EXPECT_EQ(unit_visibility(-1), 0);
  EXPECT_EQ(unit_visibility(p + 5), 0);
}

// A mark raises a piece over the others only among the pieces the viewer sees fully; one he is shown by its
// hidden symbol lies under all of those, marked or not, or the stack would tell him which hidden piece is
// marked. Red's piece (symbol 0) hides under symbol 2 from Blue and the Visitor; Blue's (1 and 3) hide from
// nobody.
TEST(Visibility, AMarkRaisesAPieceOnlyAmongThoseTheViewerSeesFully) {
  Stage s;
  red_hides_from_blue();
  class_array[0].hidden_symbol = 2;
  class_array[1].owner = class_array[3].owner = 1;
  const int red = view_test::add_piece(0, 11);
  const int blue = view_test::add_piece(1, 11);
  const int blue_too = view_test::add_piece(3, 11);
  unit_info[static_cast<std::size_t>(red)].hidden = 2;
  struct Case {
    int viewer;
    std::vector<int> marked;
    std::vector<int> top_first;  // the symbols drawn, from the top of the stack
  } cases[] = {
      {1, {}, {1, 3, 2}},
      {1, {red}, {1, 3, 2}},
      {1, {blue_too}, {3, 1, 2}},
      {1, {red, blue_too}, {3, 1, 2}},
      {-1, {red, blue_too}, {3, 1, 2}},
      {0, {red}, {0, 1, 3}},
      {0, {blue_too}, {3, 0, 1}},
  };
  for (const Case& c : cases) {
    logged_on_player = c.viewer;
    for (int p : {red, blue, blue_too}) {
      std::uint8_t& flags = unit_info[static_cast<std::size_t>(p)].flags;
      flags = std::find(c.marked.begin(), c.marked.end(), p) != c.marked.end() ? unit_on_top : 0;
    }
    draw_hex_pieces(11, 40, 40, s.canvas);
    std::vector<int> drawn;
    for (int j = 0; hex_draw_list[j].piece != -1; ++j) drawn.insert(drawn.begin(), hex_draw_list[j].symbol);
    EXPECT_EQ(drawn, c.top_first) << c.viewer << " " << c.marked.size();
    EXPECT_EQ(s.canvas.pixel(60, 60), view_test::piece_colour(c.top_first[0]))
        << c.viewer << " " << c.marked.size();
  }
}

// Each piece is drawn as the logged-on player may see it: a hidden enemy piece under its class's hidden
// symbol, an own hidden piece as itself; logged on as the other side, the other way round; the visitor
// sees both under their hidden symbols.
TEST(Visibility, TheBoardDrawsWhatTheLoggedOnPlayerMaySee) {
  Stage s;
  player_array.allocate(3);
  std::strcpy(player_array[0].name, "Red");
  std::strcpy(player_array[1].name, "Blue");
  player_array[0].flags = player_array[1].flags = 1;  // both use hidden pieces
  class_array[0].owner = 0;                          // Red's, symbol 0, hidden under symbol 2
  class_array[0].hidden_symbol = 2;
  class_array[1].owner = 1;                          // Blue's, symbol 1, hidden under symbol 3
  class_array[1].hidden_symbol = 3;
  int red_piece = view_test::add_piece(0, 11);
  int blue_piece = view_test::add_piece(1, 12);
  unit_info[red_piece].hidden = unit_info[blue_piece].hidden = 2;
  struct Case {
    int viewer;
    int red_symbol, blue_symbol;
  } cases[] = {{1, 2, 1}, {0, 0, 3}, {-1, 2, 3}};
  for (const Case& c : cases) {
    logged_on_player = c.viewer;
    draw_hex_pieces(11, 40, 40, s.canvas);
    draw_hex_pieces(12, 80, 40, s.canvas);
    EXPECT_EQ(s.canvas.pixel(60, 60), view_test::piece_colour(c.red_symbol)) << c.viewer;
    EXPECT_EQ(s.canvas.pixel(100, 60), view_test::piece_colour(c.blue_symbol)) << c.viewer;
  }
}

}  // namespace
