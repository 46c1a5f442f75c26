// Offscreen renders of the fixture board at the three zoom levels, checked at chosen pixels; scrolling and
// single-location redraws against full redraws; flashing; the whole board in tiles.
#include "game/view/draw_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/files/symbol_set.h"
#include "game/main/program_state.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_pieces.h"
#include "game/view/scrolling.h"
#include "game/view/view_buffers.h"
#include "game/view/view_state.h"
#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"
#include "platform/testing/script.h"
#include "tests/game/view/view_fixture.h"
#include "tests/support/temp_folder.h"
#include "fixtures/fixtures.h"

namespace {

using namespace kvrgame;

struct LoadedFixture {
  kvr_test::TempFolder dir;
  bool loaded = false;
  explicit LoadedFixture(int grid, int cols = 12, int rows = 10) {
    reset_program_state();
    kvr_test::FixtureOptions o;
    o.grid_type = grid;
    o.cols = cols;
    o.rows = rows;
    auto files = kvr_test::write_fixture(dir.path(), o);
    loaded = kvr_test::load_fixture(files);
    init_colour_palette();
    view_test::reset_view(400, 300);
    grid_display = 0;  // the fixture's grid symbol is a whole cell: it would hide the layers under it
  }
};

// The colour of a symbol two pixels in from its top-left corner, in its strip at the current zoom.
gdi::Color symbol_colour(const gdi::Canvas& strip, const symbol_struct& s) {
  int z = view_zoom();
  return strip.pixel(s.left[z] + 2, s.top[z] + 2);
}

gdi::Point cell_of(int n) {
  int x = 0, y = 0;
  get_hex_cell_origin(n, x, y);
  return {x, y};
}

// The pieces of the render: one class per fixture piece symbol, owned by player 0.
void place_pieces(int cols) {
  view_test::reset_game(4, 0);
  view_test::add_piece(0, 3 * cols + 5);
  view_test::add_piece(1, 4 * cols + 8);
  view_test::add_piece(2, 4 * cols + 8);
  status_dot_defs[0] = status_dot_struct{1, 0, 12, 9, {3, 4, 6}};  // "Moved", shown while not moved
}

// Adds a hex-line type of each pen style and a line going right from a location per type.
std::vector<int> add_hexline_pens(int cols) {
  std::vector<hexline_type_struct> types(hexline_type_array.begin(), hexline_type_array.end() - 1);
  std::vector<int> where;
  for (int pen = 1; pen <= 5; ++pen) {
    hexline_type_struct t{};
    t.colour = static_cast<std::uint8_t>(100 + pen);
    t.width[0] = 1, t.width[1] = 1, t.width[2] = 1;
    t.pen_style = static_cast<std::uint8_t>(pen);
    types.push_back(t);
  }
  int first_type = static_cast<int>(types.size()) - 5;
  types.push_back(hexline_type_struct{});
  hexline_type_array = types;
  hexline_array.pop_back();
  for (int pen = 1; pen <= 5; ++pen) {
    int n = 6 * cols + 2 * pen - 1;
    hexline_array.push_back(hexline_struct{n, static_cast<std::uint8_t>(first_type + pen - 1), 16, 0});
    hex_array[n].feature_flags |= 1;
    where.push_back(n);
  }
  hexline_array.push_back(hexline_struct{});
  sort_hexlines();
  // And a hexside of the river's type away from the fixture's texts.
  int side = 5 * cols + 6;
  std::uint8_t bit = grid_type == 1 ? 4 : grid_type == 2 ? 16 : 128;
  hexside_array.insert(hexside_array.end() - 1, hexside_struct{side, 0, bit});
  hex_array[side].feature_flags |= 4;
  sort_hexsides();
  return where;
}

class Renders : public ::testing::TestWithParam<int> {};

TEST_P(Renders, ChosenPixelsAtEachZoomLevel) {
  int grid = GetParam();
  LoadedFixture fx(grid);
  ASSERT_TRUE(fx.loaded);
  place_pieces(map_cols);
  std::vector<int> lines = add_hexline_pens(map_cols);
  for (int z = 0; z < 3; ++z) {
    zoom_level = static_cast<std::uint8_t>(z);
    view_top_left_hex = 0;
    redraw_board();
    view_test::save_render(screen_save_bitmap,
                           "board-grid" + std::to_string(grid) + "-zoom" + std::to_string(z + 1) + ".png");
    int w = cell_width();
    const gdi::Canvas& view = screen_save_canvas;

    // The mask composite of a piece: its colour inside, the terrain under its mask's clear corner.
    int n = 3 * map_cols + 5;
    gdi::Point c = cell_of(n);
    int p = kvr_test::fixture_piece[z];
    int left = c.x + (w - p) / 2, top = c.y + (w - p) / 2;
    EXPECT_EQ(view.pixel(left + 2, top + 2), symbol_colour(unit_strip_canvases[z], unit_sym_dat[0]))
        << "zoom " << z + 1;
    int terrain = hex_array[n].primary_symbol;
    const symbol_struct& t = hex_sym_dat[terrain];
    gdi::Color terrain_colour = terrain_strip_canvases[z].pixel((t.left[z] + t.right[z]) / 2, w / 2);
    EXPECT_EQ(view.pixel(left, top), terrain_colour) << "zoom " << z + 1;

    // The status dot at the bottom right of the piece.
    int d = status_dot_defs[0].size[z];
    int dx = left + p - d - 1, dy = top + p - d - 1;
    EXPECT_EQ(view.pixel(dx, dy), palette_color(12)) << "zoom " << z + 1;
    EXPECT_EQ(view.pixel(dx + d - 1, dy + d - 1), palette_color(12)) << "zoom " << z + 1;
    EXPECT_NE(view.pixel(dx - 1, dy - 1), palette_color(12)) << "zoom " << z + 1;

    // A hexside: location 2's own side, in the river's colour.
    const hexside_struct& side =
        *std::find_if(hexside_array.begin(), hexside_array.end(),
                      [&](const hexside_struct& h) { return h.hex == 5 * map_cols + 6; });
    c = cell_of(side.hex);
    int bit = grid == 1 ? 4 : grid == 2 ? 16 : 128;
    gdi::Point mid = grid == 2 ? gdi::Point{c.x, c.y + w / 2} : gdi::Point{c.x + w / 2, c.y};
    ASSERT_TRUE(side.sides & bit);
    EXPECT_EQ(view.pixel(mid.x, mid.y), palette_color(hexline_type_array[side.line_type].colour))
        << "zoom " << z + 1;

    // A hex line of each pen, going right from the cell's middle: its first pixel drawn, and for the
    // patterned pens a pixel of the pattern's first gap left alone.
    const int gap[6] = {0, 0, 4, 10, 19, 10};
    for (int pen = 1; pen <= 5; ++pen) {
      c = cell_of(lines[static_cast<std::size_t>(pen - 1)]);
      gdi::Color colour = palette_color(100 + pen);
      int cx = c.x + w / 2, cy = c.y + w / 2;
      EXPECT_EQ(view.pixel(cx, cy), colour) << "pen " << pen << " zoom " << z + 1;
      EXPECT_EQ(view.pixel(cx + 2, cy), colour) << "pen " << pen << " zoom " << z + 1;
      if (pen > 1 && gap[pen] < w / 2) {
        EXPECT_NE(view.pixel(cx + gap[pen], cy), colour) << "pen " << pen;
      }
      if (pen == 1) {
        EXPECT_EQ(view.pixel(c.x + w - 1, cy), colour) << "zoom " << z + 1;
      }
    }

    // The window shows the view image.
    EXPECT_TRUE(view_test::same_pixels(map_view_bitmap, screen_save_bitmap));
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, Renders, ::testing::Values(1, 2, 3));

// Keeps a copy of the view image to compare with a later one.
gdi::Bitmap copy_of_view() {
  return screen_save_bitmap.clone();
}

gdi::Bitmap full_redraw_at(int column, int row) {
  view_top_left_hex = row * map_cols + column;
  redraw_board();
  return copy_of_view();
}

class Scrolling : public ::testing::TestWithParam<int> {};

TEST_P(Scrolling, OneColumnOrRowThenBackGivesTheFullRedrawsPixels) {
  int grid = GetParam();
  LoadedFixture fx(grid, 40, 30);
  ASSERT_TRUE(fx.loaded);
  place_pieces(map_cols);
  for (int z = 0; z < 3; ++z) {
    zoom_level = static_cast<std::uint8_t>(z);
    std::string where;
    struct Step {
      void (*op)(int);
      int n;
      int column, row;  // the view's first column and row after it
    } steps[] = {
        {scroll_right, 1, 6, 4}, {scroll_left, 2, 4, 4}, {scroll_down, 1, 4, 6}, {scroll_up, 2, 4, 4}};
    full_redraw_at(4, 4);
    for (const auto& s : steps) {
      s.op(s.n);
      ASSERT_EQ(view_first_column(), s.column);
      ASSERT_EQ(view_first_row(), s.row);
      gdi::Bitmap scrolled = copy_of_view();
      gdi::Bitmap full = full_redraw_at(s.column, s.row);
      EXPECT_TRUE(view_test::same_pixels(scrolled, full, &where))
          << "grid " << grid << " zoom " << z + 1 << " at " << s.column << "," << s.row << ": " << where;
      if (!where.empty()) {
        view_test::save_render(scrolled, "scrolled-grid" + std::to_string(grid) + ".png");
        view_test::save_render(full, "full-grid" + std::to_string(grid) + ".png");
      }
    }
  }
}

TEST_P(Scrolling, PastTheLastColumnShowsTheTableColour) {
  int grid = GetParam();
  LoadedFixture fx(grid, 40, 30);
  ASSERT_TRUE(fx.loaded);
  zoom_level = 1;
  int v = view_columns();
  full_redraw_at(40 - v, 0);
  scroll_right(2);
  gdi::Bitmap scrolled = copy_of_view();
  gdi::Bitmap full = full_redraw_at(42 - v, 0);
  std::string where;
  EXPECT_TRUE(view_test::same_pixels(scrolled, full, &where)) << where;
  EXPECT_EQ(screen_save_canvas.pixel(map_view_width - 3, 5), palette_color(table_color));
}

INSTANTIATE_TEST_SUITE_P(Grids, Scrolling, ::testing::Values(1, 2, 3));

TEST(SingleLocation, MovingAPieceAndRedrawingBothLocationsMatchesAFullRedraw) {
  for (int grid = 1; grid <= 3; ++grid) {
    LoadedFixture fx(grid, 20, 16);
    ASSERT_TRUE(fx.loaded);
    place_pieces(map_cols);
    zoom_level = 1;
    full_redraw_at(2, 2);
    int from = unit_info[0].location;
    int to = from + map_cols + 1;
    unit_info[0].location = to;
    view_test::rebuild_piece_counts();
    redraw_hex(from);
    redraw_hex(to);
    gdi::Bitmap single = copy_of_view();
    std::string where;
    EXPECT_TRUE(view_test::same_pixels(single, full_redraw_at(2, 2), &where))
        << "grid " << grid << " " << where;
  }
}

// Several moved pieces redrawn in one pass over the block that holds their locations (a move's path)
// come out as a full redraw does.
TEST(SingleLocation, SeveralLocationsRedrawnTogetherMatchAFullRedraw) {
  for (int grid = 1; grid <= 3; ++grid) {
    LoadedFixture fx(grid, 20, 16);
    ASSERT_TRUE(fx.loaded);
    place_pieces(map_cols);
    zoom_level = 1;
    full_redraw_at(2, 2);
    std::vector<int> changed;
    for (int k = 0; k < 3; ++k) {
      changed.push_back(unit_info[static_cast<std::size_t>(k)].location);
      unit_info[static_cast<std::size_t>(k)].location = 3 * map_cols + 4 + 2 * k;
      changed.push_back(unit_info[static_cast<std::size_t>(k)].location);
    }
    view_test::rebuild_piece_counts();
    redraw_hexes(changed.data(), static_cast<int>(changed.size()));
    gdi::Bitmap together = copy_of_view();
    std::string where;
    EXPECT_TRUE(view_test::same_pixels(together, full_redraw_at(2, 2), &where))
        << "grid " << grid << " " << where;
  }
}

// Locations redrawn through redraw_nearby_hexes, together or one by one as it chooses, come out as redraw_hex
// on each in turn: a move's start and next location (marked, as a replay shows them, and then plain), a
// diagonal step, a short path, locations far apart, one in the row just above the view.
TEST(SingleLocation, NearbyLocationsRedrawnAsOneRedrawEachDoes) {
  for (int grid = 1; grid <= 3; ++grid) {
    LoadedFixture fx(grid, 20, 16);
    ASSERT_TRUE(fx.loaded);
    place_pieces(map_cols);
    const int from = unit_info[0].location;
    const int c = map_cols;
    const std::vector<std::vector<int>> lists = {{from, from + 1},           {from, from + c + 1},
                                                 {from, from + 1, from + 2}, {from, from + 9 * c + 12},
                                                 {from, 1 * c + 3},          {from + 1, from}};
    for (int z = 0; z < 3; ++z) {
      zoom_level = static_cast<std::uint8_t>(z);
      for (const std::vector<int>& list : lists) {
        for (int marked = 0; marked < 2; ++marked) {
          auto redrawn = [&](bool nearby) {
            unit_info[0].location = from;
            view_test::rebuild_piece_counts();
            full_redraw_at(2, 2);
            // The piece goes to the list's last location, shown marked on its way, or plain.
            unit_info[0].location = list.back();
            view_test::rebuild_piece_counts();
            click_mode = marked ? 2 : 0;
            moving_piece_list[0] = marked ? 0 : -1;
            moving_piece_list[1] = -1;
            for (std::size_t i = 0; i < list.size(); ++i) move_path[i] = list[i];
            move_path[list.size()] = end_location;
            if (nearby)
              redraw_nearby_hexes(list.data(), static_cast<int>(list.size()));
            else
              for (int n : list) redraw_hex(n);
            click_mode = 0;
            moving_piece_list[0] = -1;
            move_path[0] = end_location;
            return copy_of_view();
          };
          std::string where;
          EXPECT_TRUE(view_test::same_pixels(redrawn(true), redrawn(false), &where))
              << "grid " << grid << " zoom " << z + 1 << " list from " << list.front() << " to "
              << list.back() << (marked ? " marked " : " ") << where;
        }
      }
    }
  }
}

// The same pieces in a table of their own: a full redraw after it finds every piece from the table alone,
// whatever was remembered of the pieces' places before.
void copy_piece_table() {
  std::vector<unit_info_struct> records(unit_info.size());
  for (std::size_t i = 0; i < records.size(); ++i) records[i] = unit_info[i];
  unit_info.allocate(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) unit_info[i] = records[i];
}

// Moves one after another, each redrawing only the locations it touched, with the counts kept as a move
// keeps them: pieces onto others, out and back, changing places. The view then matches a full redraw.
TEST(SingleLocation, RedrawsAfterEachOfSeveralMovesMatchAFullRedraw) {
  for (int grid = 1; grid <= 3; ++grid) {
    LoadedFixture fx(grid, 20, 16);
    ASSERT_TRUE(fx.loaded);
    place_pieces(map_cols);
    view_test::add_piece(3, 5 * map_cols + 5);
    zoom_level = 1;
    full_redraw_at(2, 2);
    auto move = [](int p, int to) {
      int from = unit_info[static_cast<std::size_t>(p)].location;
      --hex_piece_count[static_cast<std::size_t>(from)];
      unit_info[static_cast<std::size_t>(p)].location = to;
      ++hex_piece_count[static_cast<std::size_t>(to)];
      redraw_hex(from);
      redraw_hex(to);
    };
    const int a = unit_info[0].location, b = unit_info[1].location, c = unit_info[3].location;
    move(0, b);                      // onto two pieces: a stack
    move(1, a);                      // one of them to where the first came from
    move(0, a + 2 * map_cols);       // and on again
    move(3, a), move(1, c);          // two pieces change places
    move(2, a + 1), move(2, b);      // out and back
    gdi::Bitmap moved = copy_of_view();
    copy_piece_table();
    std::string where;
    EXPECT_TRUE(view_test::same_pixels(moved, full_redraw_at(2, 2), &where))
        << "grid " << grid << " " << where;
    if (!where.empty()) view_test::save_render(moved, "moved-grid" + std::to_string(grid) + ".png");
  }
}

// Piece symbols half as large again as the cell, copied whole, so that they stand past the cell wherever
// the stack display puts them.
void enlarge_piece_symbols() {
  for (int z = 0; z < 3; ++z) {
    const int s = view_test::cell_sizes[z] * 3 / 2;
    unit_strip_canvases[z].create(view_test::piece_symbol_count * s, s, 24);
    for (int i = 0; i < view_test::piece_symbol_count; ++i) {
      unit_strip_canvases[z].fill_rect(gdi::Rect{i * s, 0, i * s + s, s}, view_test::piece_colour(i));
      unit_strip_canvases[z].fill_rect(gdi::Rect{i * s + 2, 2, i * s + s - 2, s - 2}, gdi::rgb(20, 20, 20));
      symbol_struct& sym = unit_sym_dat[static_cast<std::size_t>(i)];
      sym.value = 0;
      sym.left[z] = i * s, sym.right[z] = i * s + s - 1, sym.top[z] = 0, sym.bottom[z] = s - 1;
    }
    max_unit_sym_width[z] = max_unit_sym_height[z] = s - 1;
  }
}

// A solid hex line of widths 5, 7 and 9 from the middle of each listed location to six of its edges.
void add_wide_hexlines(const std::vector<int>& locations) {
  hexline_type_struct wide{};
  wide.colour = 200;
  wide.width[0] = 5, wide.width[1] = 7, wide.width[2] = 9;
  wide.pen_style = 1;
  hexline_type_array.insert(hexline_type_array.end() - 1, wide);
  const auto type = static_cast<std::uint8_t>(hexline_type_array.size() - 2);
  for (int n : locations) {
    hexline_array.insert(hexline_array.end() - 1, hexline_struct{n, type, 0x77, 0});
    hex_array[static_cast<std::size_t>(n)].feature_flags |= 1;
  }
  sort_hexlines();
}

// Everything that one location's drawing can reach past its cell: pieces larger than the cell in each way
// of placing them, status dots larger than a piece, wide hex lines under them, a move's and a combat's
// markers. Each change at the location, with the location drawn again alone (and the place a piece came
// from or went to), leaves the view as a full redraw draws it: inside the view, and for a location just
// above or left of it.
TEST(SingleLocation, EachChangeRedrawnAloneMatchesAFullRedraw) {
  struct Layout {
    bool large;
    std::uint8_t stack_display;
  };
  const Layout layouts[] = {{false, 1}, {false, 4}, {true, 1}, {true, 200}, {true, 4}, {true, 104}};
  for (int grid = 1; grid <= 3; ++grid) {
    for (int z = 0; z < 3; ++z) {
      for (const Layout& layout : layouts) {
        view_test::install_set(grid != 3);
        view_test::install_board(grid, 20, 16);
        view_test::checker_terrain();
        view_test::reset_view(400, 300);
        if (layout.large) enlarge_piece_symbols();
        zoom_level = static_cast<std::uint8_t>(z);
        stack_display_by_zoom[z] = layout.stack_display;
        view_test::set_stacks({stack_struct{4, owner_default_stack, {3, 3, 3}, 0}});
        const int c = map_cols;
        const int far = 15 * c + 19;
        for (const int n : {5 * c + 6, 2 * c + 6, 5 * c + 2}) {
          view_test::reset_game(5, 0);
          status_dot_defs[0] = status_dot_struct{1, 0, 12, 9, {14, 10, 20}};
          for (int next : {n - 1, n + 1, n - c, n + c, n + c + 1}) view_test::add_piece(next % 4, next);
          hexline_type_array.assign(1, hexline_type_struct{});
          hexline_array.assign(1, hexline_struct{});
          add_wide_hexlines({n, n + 1});
          const int mover = view_test::add_piece(0, far);
          full_redraw_at(3, 3);
          std::string step;
          auto check = [&](const char* what) {
            gdi::Bitmap single = copy_of_view();
            std::string where;
            EXPECT_TRUE(view_test::same_pixels(single, full_redraw_at(3, 3), &where))
                << "grid " << grid << " zoom " << z + 1 << " display " << int{layout.stack_display}
                << (layout.large ? " large" : "") << " location " << n << ", " << what << ": " << where;
          };
          unit_info[static_cast<std::size_t>(mover)].location = n;
          view_test::rebuild_piece_counts();
          redraw_hex(far);
          redraw_hex(n);
          check("a piece came");
          view_test::add_piece(1, n);
          view_test::add_piece(2, n);
          redraw_hex(n);
          check("a stack");
          click_mode = 2;
          moving_piece_list[0] = mover;
          moving_piece_list[1] = -1;
          move_path[0] = n;
          move_path[1] = end_location;
          redraw_hex(n);
          check("marked for a move");
          click_mode = 3;
          moving_piece_list[0] = -1;
          move_path[0] = end_location;
          attacker_list[0] = mover;
          attacker_list[1] = -1;
          redraw_hex(n);
          check("marked for a combat");
          click_mode = 0;
          attacker_list[0] = -1;
          for (int i = 0; i < unit_count; ++i) {
            unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
            if (u.location == n) u.location = far;
          }
          view_test::rebuild_piece_counts();
          redraw_hex(n);
          redraw_hex(far);
          check("the pieces left");
        }
      }
    }
  }
}

// A window with its own pixels: each rectangle it is told of is copied from the view image, as the main
// window paints it.
class RecordingWindow : public ViewWindow {
 public:
  void view_window_update(const gdi::Rect& r) override {
    updates.push_back(r);
    if (shown.width() != screen_save_bitmap.width() || shown.height() != screen_save_bitmap.height())
      shown = screen_save_bitmap.clone();
    gdi::Canvas(&shown).bit_blt(r.left, r.top, r.width(), r.height(), screen_save_bitmap, r.left, r.top,
                                gdi::srccopy);
  }
  void pause(int ms) override { paused += ms; }
  std::vector<gdi::Rect> updates;
  gdi::Bitmap shown;
  int paused = 0;
};

TEST(Flash, TheCellShowsInvertedInTheWindowUntilTheNextRepaint) {
  LoadedFixture fx(1);
  ASSERT_TRUE(fx.loaded);
  RecordingWindow window;
  view_window = &window;
  zoom_level = 1;
  redraw_board();
  int n = 2 * map_cols + 3;
  gdi::Point c = cell_of(n);
  int w = cell_width();
  gdi::Color normal = screen_save_canvas.pixel(c.x + w / 2, c.y + w / 2);
  flash_hex(n);
  EXPECT_EQ(window.shown.pixel(c.x + w / 2, c.y + w / 2), normal ^ 0xFFFFFF);
  EXPECT_EQ(screen_save_canvas.pixel(c.x + w / 2, c.y + w / 2), normal);
  EXPECT_EQ(window.updates.back(), (gdi::Rect{c.x, c.y, c.x + w, c.y + w}));
  blit_back_map();
  EXPECT_EQ(window.shown.pixel(c.x + w / 2, c.y + w / 2), normal);

  flash_hex_repeatedly(n, 3, 200);
  EXPECT_EQ(window.paused, 1200);
  EXPECT_TRUE(view_test::same_pixels(window.shown, screen_save_bitmap));
  view_window = nullptr;
}

class WholeBoard : public ::testing::TestWithParam<int> {};

TEST_P(WholeBoard, TilesJoinWithoutSeams) {
  LoadedFixture fx(GetParam(), 40, 30);
  ASSERT_TRUE(fx.loaded);
  place_pieces(map_cols);
  show_placenames = 0;  // texts may reach further than any block's widening
  view_test::reset_view(300, 200);
  show_placenames = 0;
  zoom_level = 2;
  gdi::Canvas canvas;
  gdi::Bitmap board;
  ASSERT_TRUE(draw_board_to_canvas(canvas, board));
  EXPECT_EQ(board.width(), 42 * x_step());
  EXPECT_EQ(board.height(), 32 * y_step());
  view_test::save_render(board, "whole-board-grid" + std::to_string(GetParam()) + "-zoom3.png");
  // Views at several places, each compared with the same pixels of the whole board.
  for (int column : {0, 8, 18, 30}) {
    for (int row : {0, 6, 20}) {
      gdi::Bitmap view = full_redraw_at(column, row);
      int ox = column * x_step(), oy = row * y_step();
      for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
          if (view.pixel(x, y) != board.pixel(ox + x, oy + y)) {
            ADD_FAILURE() << "view at " << column << "," << row << " differs at (" << x << ", " << y << ")";
            y = view.height();
            break;
          }
    }
  }
}

// The board saved as a file, drawn and written a band of rows at a time, holds the bytes of the whole
// picture drawn into one bitmap and written at once: with the bands of a small view (many bands, the last
// one short) and of a large one, at each zoom level.
TEST_P(WholeBoard, SavedFileHoldsTheWholePictureWrittenAtOnce) {
  LoadedFixture fx(GetParam(), 40, 30);
  ASSERT_TRUE(fx.loaded);
  place_pieces(map_cols);
  const std::string path = fx.dir.path() + "board.BMP";
  struct Case {
    int width, height, zoom;
  };
  for (const Case c : {Case{300, 200, 2}, Case{300, 200, 0}, Case{1600, 1000, 1}}) {
    view_test::reset_view(c.width, c.height);
    zoom_level = c.zoom;
    gdi::Canvas canvas;
    gdi::Bitmap board;
    ASSERT_TRUE(draw_board_to_canvas(canvas, board));
    ASSERT_EQ(save_board_bmp_file(path), BoardFileResult::saved);
    wfc::ByteReader saved;
    ASSERT_TRUE(saved.open(path));
    EXPECT_TRUE(saved.bytes() == gdi::write_bmp(board))
        << "view " << c.width << " x " << c.height << ", zoom " << c.zoom + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, WholeBoard, ::testing::Values(1, 2, 3));

TEST(NoBoard, TheViewShowsTheButtonFaceAndDrawsNothingWithoutAView) {
  LoadedFixture fx(1);
  free_map_data();
  redraw_board();
  EXPECT_EQ(screen_save_canvas.pixel(10, 10), button_face_color);
  view_test::reset_view(0, 0);
  wfc::testing::Script s;
  RecordingWindow window;
  view_window = &window;
  redraw_board();  // no view yet: nothing to draw, no message
  view_window = nullptr;
  EXPECT_TRUE(s.boxes().empty());
  EXPECT_TRUE(window.updates.empty());
}

}  // namespace
