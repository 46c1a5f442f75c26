// Facing markers: the polygons per kind, code and size, the points they hang on, and the style table's
// growth.
#include "game/view/facing_markers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/main/program_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "platform/testing/script.h"
#include "tests/game/view/view_fixture.h"

namespace kvrgame {
namespace {

// Copies the first n points out of facing_polygon_points, the buffer facing_marker_polygon fills,
// so a whole polygon compares with one EXPECT_EQ; a count of 0 gives an empty vector.
std::vector<gdi::Point> polygon(int x, int y, int size, int code, int kind) {
  const int n = facing_marker_polygon(x, y, size, code, kind);
  return std::vector<gdi::Point>(facing_polygon_points, facing_polygon_points + n);
}

using P = std::vector<gdi::Point>;

TEST(FacingMarkers, PieceEdgeShapesFollowTheCodesGroup) {
  struct Case {
    int code;
    P points;
  };
  // Size 4 at (50, 50): bars 16 x 4 on the sides, brackets with arms of 10 (4 x 25 / 10) at the corners.
  const std::vector<Case> cases = {
      {1, {{42, 46}, {42, 50}, {58, 50}, {58, 46}}},
      {10, {{42, 46}, {42, 50}, {58, 50}, {58, 46}}},
      {40, {{42, 46}, {42, 50}, {58, 50}, {58, 46}}},
      {21, {{50, 42}, {50, 58}, {54, 58}, {54, 42}}},
      {13, {{42, 50}, {42, 54}, {58, 54}, {58, 50}}},
      {34, {{46, 42}, {46, 58}, {50, 58}, {50, 42}}},
      {11, {{50, 50}, {50, 60}, {54, 60}, {54, 46}, {40, 46}, {40, 50}}},
      {5, {{50, 50}, {50, 60}, {54, 60}, {54, 46}, {40, 46}, {40, 50}}},
      {42, {{50, 50}, {40, 50}, {40, 54}, {54, 54}, {54, 40}, {50, 40}}},
      {23, {{50, 50}, {50, 40}, {46, 40}, {46, 54}, {60, 54}, {60, 50}}},
      {35, {{50, 50}, {60, 50}, {60, 46}, {46, 46}, {46, 60}, {50, 60}}},
  };
  // Every case is kind 1. Four points make a bar and six make a bracket. Codes 1, 10 and 40 give
  // the same bar, and 11 and 5 the same bracket, so codes from different groups can share a shape.
  for (const Case& c : cases) EXPECT_EQ(polygon(50, 50, 4, c.code, 1), c.points) << "code " << c.code;
}

TEST(FacingMarkers, ArrowsAreTrianglesAlongTheDirectionTruncatedTowardZero) {
  // Kind 3, code 1, size 10: the tip sits 10 above the centre, and the base runs from 97 to 102,
  // not symmetrically about 100, since each end is truncated toward zero rather than rounded.
  EXPECT_EQ(polygon(100, 100, 10, 1, 3), (P{{100, 90}, {97, 100}, {102, 100}}));
  // Kind 2 puts the tip on the centre instead, with the base 10 beyond it at 110.
  EXPECT_EQ(polygon(100, 100, 10, 1, 2), (P{{100, 100}, {97, 110}, {102, 110}}));
  // Hex columns NE: d = (0.866, -0.5), the tip at 100 + 8.66, 100 - 5.
  const P ne = polygon(100, 100, 10, 11, 3);
  ASSERT_EQ(ne.size(), 3u);
  // Only the tip is checked: 108.66 truncates to 108.
  EXPECT_EQ(ne[0], (gdi::Point{108, 95}));
  // The vertex codes of squares use 0.707.
  EXPECT_EQ(polygon(100, 100, 10, 6, 3)[0], (gdi::Point{107, 107}));
}

TEST(FacingMarkers, NothingIsBuiltForASizeBelowOneOrACodeOrKindThatIsNone) {
  // Each code here is 0, 255, or sits just outside a group the drawn cases use, and each yields a
  // count of 0.
  for (int code : {0, 9, 16, 19, 26, 29, 36, 39, 46, 255})
    EXPECT_EQ(facing_marker_polygon(10, 10, 8, code, 1), 0);
  // A size of 0 or below builds nothing. Kinds outside 1 to 3 build nothing even with a drawable
  // code and size.
  EXPECT_EQ(facing_marker_polygon(10, 10, 0, 1, 1), 0);
  EXPECT_EQ(facing_marker_polygon(10, 10, -3, 1, 3), 0);
  EXPECT_EQ(facing_marker_polygon(10, 10, 8, 1, 0), 0);
  EXPECT_EQ(facing_marker_polygon(10, 10, 8, 1, 4), 0);
}

TEST(FacingMarkers, HexEdgePointsOnACellOfEighty) {
  struct Case {
    int code;
    gdi::Point at;
  };
  const std::vector<Case> cases = {{11, {72, 20}}, {20, {64, 0}},  {30, {60, 8}},
                                   {41, {80, 16}}, {1, {40, 0}},   {6, {80, 80}},
                                   {24, {0, 40}},  {33, {20, 72}}, {45, {0, 16}}};
  // On a cell of 80 at the origin, code 1 gives the middle of the top, (40, 0), and 6 gives the
  // corner (80, 80). Hex codes give points such as (72, 20).
  for (const Case& c : cases) {
    gdi::Point p;
    ASSERT_TRUE(hex_edge_point(0, 0, 80, c.code, p)) << c.code;
    EXPECT_EQ(p, c.at) << "code " << c.code;
  }
  gdi::Point p;
  // Code 16 lies between groups, so the call returns false; p is not checked then.
  EXPECT_FALSE(hex_edge_point(0, 0, 80, 16, p));
}

class FacingStyles : public ::testing::Test {
 protected:
  // The style table is global program state, so it is reset after each test and does not carry
  // into the next.
  void TearDown() override { reset_program_state(); }
};

TEST_F(FacingStyles, TheTwoHundredAndFiftyFirstIsRefusedAndTheTableKept) {
  // Each add returns the index of the style it made, counting up from 0.
  for (int i = 0; i < max_facing_styles; ++i) ASSERT_EQ(add_facing_style(), i);
  ASSERT_EQ(facing_style_count(), 250);
  // A known name on the last style lets the final check show that the refused add overwrote
  // nothing.
  std::memcpy(facing_array[249].name, "Last", 4);
  wfc::testing::Script s;
  // The script answers the limit box with OK; its title and text must match the box that
  // add_facing_style shows.
  s.answer_box(
      wfc::id_ok, "Limit Reached Error",
      "The maximum limit of 250 Facing Set definitions \n\rhave already been created.  No more sets may be "
      "added.");
  EXPECT_EQ(add_facing_style(), -1);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(facing_style_count(), 250);
  EXPECT_STREQ(facing_array[249].name, "Last");
}

// Installed as table_allocation_hook below; it refuses every request, so the next growth of the
// table fails.
bool refuse_all(std::size_t, std::size_t) {
  return false;
}

TEST_F(FacingStyles, RunningOutOfMemoryKeepsTheStyles) {
  ASSERT_EQ(add_facing_style(), 0);
  // A marked value in the first style shows that the failed growth left the existing contents
  // intact.
  facing_array[0].size[2] = 9;
  // Grown until the spare room is used up, so that the next style needs new memory.
  while (facing_array.capacity() > facing_array.size()) ASSERT_GE(add_facing_style(), 0);
  const int before = facing_style_count();
  table_allocation_hook = refuse_all;
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Memory Allocation Error");
  EXPECT_EQ(add_facing_style(), -1);
  // Cleared straight after the refused add, so later allocations are not refused.
  table_allocation_hook = nullptr;
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(facing_style_count(), before);
  EXPECT_EQ(facing_array[0].size[2], 9);
}

// Styles and codes come from saved games: whatever names no style, no direction or no drawable marker
// draws nothing instead of reading outside the table.
TEST_F(FacingStyles, AMarkerIsDrawnOnlyForAStyleAndCodeThatExist) {
  view_test::install_set(false);
  view_test::install_board(3, 4, 4);
  view_test::reset_game(2, 200);
  const int piece = view_test::add_piece(0, 5);
  zoom_level = 1;
  struct Case {
    const char* what;
    int style, code, display, size;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"a style and a side", 1, 1, 1, 6, true},
      {"an arrow on a vertex", 1, 5, 2, 6, true},
      {"an overlay arrow", 1, 3, 3, 6, true},
      {"a hex edge", 1, 8, 4, 6, true},
      {"no style", 0, 1, 1, 6, false},
      {"a style past the table", 2, 1, 1, 6, false},
      {"style 255", 255, 1, 1, 6, false},
      {"no facing", 1, 0, 1, 6, false},
      {"a code between the grids' codes", 1, 16, 1, 6, false},
      {"a code past the last", 1, 46, 1, 6, false},
      {"no marker", 1, 1, 0, 6, false},
      {"a display past the last", 1, 1, 5, 6, false},
      {"size 0 at this zoom", 1, 1, 1, 0, false},
  };
  for (const Case& c : cases) {
    // Two entries with only the first filled: style 1 reads it, and style 2 already lies past the
    // table.
    facing_array.allocate(2);
    facing_array[0] = facing_struct{"Style", 1, static_cast<std::uint8_t>(c.display), 17, 16, {4, 4, 4}};
    // size[1] is the entry the cases vary, matching zoom_level 1; a 0 there is the no-size case.
    facing_array[0].size[1] = static_cast<std::uint8_t>(c.size);
    class_array[0].facing_style = static_cast<std::uint8_t>(c.style);
    unit_info[static_cast<std::size_t>(piece)].facing = static_cast<std::uint8_t>(c.code);
    // An all-white bitmap is the reference: a case counts as drawn exactly when drawing changed
    // some pixel.
    gdi::Bitmap b, blank;
    ASSERT_TRUE(b.create(120, 120, 32));
    ASSERT_TRUE(blank.create(120, 120, 32));
    gdi::Canvas canvas(&b);
    canvas.fill_rect(b.bounds(), gdi::white);
    gdi::Canvas(&blank).fill_rect(blank.bounds(), gdi::white);
    draw_piece_facing_marker(piece, 40, 40, 0, 0, canvas);
    EXPECT_EQ(!view_test::same_pixels(b, blank), c.drawn) << c.what;
  }
}

}  // namespace
}  // namespace kvrgame
