// The symbol editor's editing grid driven by mouse events on its cells, its buttons and its menu items.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/data/model/random.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/paint_area.h"
#include "symbols/forms/airbrush_form.h"
#include "symbols/set/set_prefs.h"
#include "tests/symbols/forms/editor_fixture.h"
#include "tests/symbols/set/set_test_support.h"
#include "tests/support/kvrfile_run.h"

namespace {

using kvrsym_test::EditorWindow;
using wfc::testing::Script;
using wfc::testing::VclForm;
using Cell = std::pair<int, int>;

const gdi::Color ground = gdi::rgb(200, 220, 240);
const gdi::Color ink = gdi::rgb(10, 100, 30);

// The cells where two pictures of the same size differ.
std::set<Cell> differing(const gdi::Bitmap& a, const gdi::Bitmap& b) {
  std::set<Cell> out;
  EXPECT_EQ(a.width(), b.width());
  EXPECT_EQ(a.height(), b.height());
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) out.insert({x, y});
  return out;
}

// The cells of columns x0..x1 and rows y0..y1.
std::set<Cell> block(int x0, int y0, int x1, int y1) {
  std::set<Cell> out;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) out.insert({x, y});
  return out;
}

// A picture of the size given, every pixel `c`.
gdi::Bitmap plain(int w, int h, gdi::Color c) {
  gdi::Bitmap b;
  b.create(w, h, 24);
  b.fill(c);
  return b;
}

class EditGrid : public EditorWindow {
 protected:
  // Opens the demo set's first piece, clears it to `ground` with "CLR" and makes `ink` the primary colour.
  void open_cleared_piece(Script& s, VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    ASSERT_EQ(kvrsym::Form1->State(), 2);
    kvrsym::SecondaryColor = ground;
    f.click("ClrImg");
    kvrsym::PrimaryColor = ink;
    ASSERT_EQ(work(0, 0), ground);
  }
  // Puts a picture of its own in as level 1 of the symbol in edit and shows it.
  static void show_picture(gdi::Bitmap picture) {
    kvrsym::SymImages[0] = std::move(picture);
    kvrsym::ZoomLevel = 1;
    kvrsym::Form1->SetImgSize();
  }
};

TEST(EditGridCells, TheCellSizeKeepsTheGridWithin360AndNeverDropsBelowOne) {
  struct Row {
    int w, h, cell;
  } rows[] = {{120, 120, 3}, {28, 28, 12}, {15, 15, 24}, {3, 3, 72},    {100, 200, 1},
              {1, 1, 72},    {255, 40, 1}, {361, 5, 1},  {400, 400, 1}, {5, 361, 1}};
  for (const Row& r : rows) EXPECT_EQ(kvrsym::GridCellSize(r.w, r.h), r.cell) << r.w << " x " << r.h;
}

// A symbol wider than 255 or 360 pixels keeps its size (no byte wrap) and is shown at one pixel a cell,
// its grid box kept inside the grid's area.
TEST_F(EditGrid, ASymbolWiderThan360IsShownAtOnePixelACellWithoutWrapping) {
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    auto& w = *kvrsym::Form1;
    for (const auto& [width, height] : std::vector<Cell>{{300, 20}, {400, 380}}) {
      SCOPED_TRACE(width);
      show_picture(plain(width, height, ground));
      EXPECT_EQ(kvrsym::ImgWidth, width);
      EXPECT_EQ(kvrsym::ImgHeight, height);
      EXPECT_EQ(kvrsym::CellSize, 1);
      EXPECT_EQ(w.DrwGrd.Picture().width(), width);
      EXPECT_EQ(kvrsym::WorkImage.width(), width);
      EXPECT_LE(w.GrdBox.Left() + w.GrdBox.Width(), 400);
      EXPECT_LE(w.GrdBox.Top() + w.GrdBox.Height(), 373);
      // Drawing on the far right of it works on the right pixel.
      kvrsym::PrimaryColor = ink;
      w.DrwGrdMouseDown(vcl::TMouseButton::mbLeft, width - 1, 3);
      w.DrwGrdMouseUp(vcl::TMouseButton::mbLeft, width - 1, 3);
      EXPECT_EQ(work(width - 1, 3), ink);
      // Cells of one pixel carry no cell lines: the grid shows the picture itself.
      EXPECT_EQ(w.DrwGrd.Picture().pixel(width - 1, 3), ink);
      EXPECT_EQ(w.DrwGrd.Picture().pixel(width - 2, 4), ground);
    }
    f.screenshot(shot("grid-wide-symbol"));
  });
}

// The cell lines run along the top and the left of every cell, none along the right and bottom border;
// switched off, the grid shows the picture alone.
TEST_F(EditGrid, TheCellGridLinesTheTopAndLeftOfEachCellAndCanBeSwitchedOff) {
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    auto& w = *kvrsym::Form1;
    show_picture(plain(28, 28, ground));
    ASSERT_EQ(kvrsym::CellSize, 12);
    const gdi::Bitmap& grid = w.DrwGrd.Picture();
    ASSERT_EQ(grid.width(), 336);
    EXPECT_EQ(grid.pixel(0, 5), gdi::black);   // left line of the first cell
    EXPECT_EQ(grid.pixel(5, 0), gdi::black);   // top line
    EXPECT_EQ(grid.pixel(12, 5), gdi::black);  // left line of the second cell
    EXPECT_EQ(grid.pixel(5, 12), gdi::black);
    EXPECT_EQ(grid.pixel(5, 5), ground);    // inside a cell
    EXPECT_EQ(grid.pixel(335, 5), ground);  // no line along the right border
    EXPECT_EQ(grid.pixel(5, 335), ground);  // nor the bottom one
    EXPECT_EQ(w.CellGridClick.Caption(), "Turn Grid Off");
    f.pick("CellGridClick");
    EXPECT_FALSE(kvrsym::CellGridOn);
    EXPECT_EQ(w.CellGridClick.Caption(), "Turn Grid On");
    EXPECT_EQ(w.DrwGrd.Picture().pixel(0, 5), ground);
    EXPECT_EQ(w.DrwGrd.Picture().pixel(12, 12), ground);
    f.pick("CellGridClick");
    EXPECT_EQ(w.DrwGrd.Picture().pixel(12, 12), gdi::black);
  });
}

// Rectangles and ellipses cover the start cell and the cell under the mouse when dragged right and down,
// and the cells from the current cell + 1 to the start cell - 1 when dragged left and up; the outline in
// the pen, the inside in the brush, both swapped for the right button.
TEST_F(EditGrid, ShapesDraggedEitherWayFollowTheRasterRules) {
  Script s;
  run(s, [&](VclForm& f) {
    open_cleared_piece(s, f);
    f.click("SldRct");
    EXPECT_EQ(kvrsym::Form1->ModeLbl.Caption(), "Rectangle");
    gdi::Bitmap before = kvrsym::WorkImage.clone();
    press(f, 1, 1);
    drag_to(f, 2, 2);
    drag_to(f, 4, 5);  // the shape follows the mouse: only the last one stays
    release(f, 4, 5);
    // The inside takes the brush, the secondary colour, which is the ground here: only the outline shows.
    std::set<Cell> outline = block(1, 1, 4, 5);
    for (const Cell& inside : block(2, 2, 3, 4)) outline.erase(inside);
    EXPECT_EQ(differing(before, kvrsym::WorkImage), outline);
    EXPECT_EQ(work(1, 1), ink);
    EXPECT_EQ(work(4, 5), ink);
    f.screenshot(shot("grid-rectangle"));

    // Dragged left and up from (12, 12) to (6, 6) with the right button: columns and rows 7..11, the
    // outline in the secondary colour (the ground), the inside in the primary one.
    before = kvrsym::WorkImage.clone();
    drag(f, 12, 12, 6, 6, wfc::button_right);
    EXPECT_EQ(differing(before, kvrsym::WorkImage), block(8, 8, 10, 10));
    EXPECT_EQ(work(9, 9), ink);

    // A click without moving draws nothing but counts as a change.
    kvrsym::SymChanged[1] = 0;
    before = kvrsym::WorkImage.clone();
    click(f, 12, 12);
    EXPECT_TRUE(differing(before, kvrsym::WorkImage).empty());
    EXPECT_EQ(kvrsym::SymChanged[1], 1);

    f.click("Ellipse");
    f.click("ClrImg");
    before = kvrsym::WorkImage.clone();
    drag(f, 0, 0, 9, 9);  // the ellipse in columns and rows 0..9
    std::set<Cell> cells = differing(before, kvrsym::WorkImage);
    EXPECT_TRUE(cells.count({0, 5}));
    EXPECT_TRUE(cells.count({5, 0}));
    EXPECT_TRUE(cells.count({9, 5}));
    EXPECT_FALSE(cells.count({0, 0}));
    EXPECT_FALSE(cells.count({9, 9}));
    for (const Cell& c : cells) EXPECT_TRUE(c.first <= 9 && c.second <= 9) << c.first << "," << c.second;
    EXPECT_EQ(work(5, 5), ground);  // inside in the brush
    f.screenshot(shot("grid-ellipse"));
  });
}

// A drag step paints again only the cells it changed, yet after every step the grid's picture, its screen
// and the preview's screen are what showing the whole picture afresh gives: at three magnifications, with
// the cell lines on and off, for every shape that follows the mouse and for the pen and the airbrush, on a
// picture of a different colour in every pixel. The whole repaint is checked after every other step, so
// that both a step from a whole repaint and a step after a step are compared.
TEST_F(EditGrid, DragStepsLeaveTheGridAndPreviewAsAWholeRepaintWould) {
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    auto& w = *kvrsym::Form1;
    kvrsym::PrimaryColor = ink;
    kvrsym::SecondaryColor = ground;
    kvrsym::AirbrushSize = 2;
    kvrgame::seed_random(3);
    auto same_as_whole_repaint = [&w](const std::string& where) {
      SCOPED_TRACE(where);
      const gdi::Bitmap grid = w.DrwGrd.Picture().clone();
      const gdi::Bitmap grid_screen = gdi::paint_area_pixels(w.DrwGrd);
      const gdi::Bitmap preview_screen = gdi::paint_area_pixels(w.PicGrd);
      w.BlastGrid();
      EXPECT_TRUE(grid.same_pixels(w.DrwGrd.Picture()));
      EXPECT_TRUE(grid_screen.same_pixels(gdi::paint_area_pixels(w.DrwGrd)));
      EXPECT_TRUE(preview_screen.same_pixels(gdi::paint_area_pixels(w.PicGrd)));
    };
    struct Case {
      int side;  // 120: cells of 3 pixels, 40: of 9, 28: of 12
      bool lines;
      const char* mode;
    } cases[] = {{120, true, "SldRct"}, {28, true, "Ellipse"},  {28, false, "SldRct"},
                 {40, true, "SetLine"}, {40, true, "AirBrush"}, {120, false, "SetDrwMde"}};
    for (const Case& c : cases) {
      const int n = c.side;
      SCOPED_TRACE(std::string(c.mode) + " on " + std::to_string(n));
      gdi::Bitmap picture = plain(n, n, ground);
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) picture.set_pixel(x, y, gdi::rgb(x * 2, y * 2, (x * 7 + y * 13) & 255));
      show_picture(std::move(picture));
      if (kvrsym::CellGridOn != c.lines) f.pick("CellGridClick");
      f.click(c.mode);
      // Out to the far corner, back in by one cell and by many, across the start, along the edges.
      const std::vector<Cell> path = {
          {n / 2, n / 2}, {n - 1, n - 1}, {n - 2, n - 1},         {n / 2 + 3, n / 2 + 1}, {0, 0},
          {n / 3, 2},     {n - 1, 0},     {n / 4 + 1, n / 3 + 1}, {n / 2, n / 2 + 1},     {n / 2, n / 2}};
      press(f, n / 4, n / 3);
      for (std::size_t i = 0; i < path.size(); ++i) {
        drag_to(f, path[i].first, path[i].second);
        if (i % 2 == 1) same_as_whole_repaint("step " + std::to_string(i));
      }
      release(f, n / 2, n / 2);
    }
  });
}

// Line, pen, fill and grab colour by mouse events on the grid.
TEST_F(EditGrid, LinePenFillAndGrabColourWorkOnTheCellsTheMouseNames) {
  Script s;
  run(s, [&](VclForm& f) {
    open_cleared_piece(s, f);
    auto& w = *kvrsym::Form1;
    // Line: from the start cell to the cell under the mouse, its end pixel set too.
    f.click("SetLine");
    gdi::Bitmap before = kvrsym::WorkImage.clone();
    press(f, 0, 0);
    drag_to(f, 3, 7);
    drag_to(f, 5, 0);
    release(f, 5, 0);
    EXPECT_EQ(differing(before, kvrsym::WorkImage), block(0, 0, 5, 0));
    // Pen: only the cells mouse events land in (a fast stroke leaves gaps).
    f.click("SetDrwMde");
    before = kvrsym::WorkImage.clone();
    press(f, 0, 3);
    drag_to(f, 1, 3);
    drag_to(f, 4, 3);
    release(f, 4, 3);
    EXPECT_EQ(differing(before, kvrsym::WorkImage), (std::set<Cell>{{0, 3}, {1, 3}, {4, 3}}));
    EXPECT_EQ(w.CoOrd.Caption(), "[003-004]");
    // Fill: the area of the clicked pixel's colour connected to it; the line row and the pen's cells bound
    // nothing here, so everything of the ground colour takes the secondary button's colour.
    f.click("FillReg");
    const gdi::Color red = gdi::rgb(220, 30, 30);
    kvrsym::SecondaryColor = red;
    before = kvrsym::WorkImage.clone();
    click(f, 8, 8, wfc::button_right);
    EXPECT_EQ(work(8, 8), red);
    EXPECT_EQ(work(0, 0), ink);
    EXPECT_EQ(work(0, 3), ink);
    EXPECT_EQ(work(2, 3), red);
    EXPECT_EQ(differing(before, kvrsym::WorkImage).size(),
              static_cast<std::size_t>(kvrsym::ImgWidth * kvrsym::ImgHeight - 9));
    // Grab colour: the clicked colour becomes the button's colour, pure black the editor's near-black, the
    // click takes its undo snapshot but changes nothing, and the mode goes back to the one before.
    f.click("SetGrbClr");
    EXPECT_EQ(kvrsym::DrawMode, 2);
    const int newest = kvrsym::UndoOrder[0];
    kvrsym::SymChanged[1] = 0;
    click(f, 8, 8);
    EXPECT_EQ(kvrsym::PrimaryColor, red);
    EXPECT_EQ(kvrsym::SymChanged[1], 0);
    EXPECT_EQ(kvrsym::UndoOrder[0], newest % 5 + 1);
    EXPECT_EQ(kvrsym::DrawMode, 6);
    kvrsym::WorkImage.set_pixel(1, 1, gdi::black);
    f.click("SetGrbClr");
    click(f, 1, 1, wfc::button_right);
    EXPECT_EQ(kvrsym::SecondaryColor, gdi::rgb(16, 16, 16));
    // Grab colour chosen twice in a row stays grab colour after a pick.
    f.click("SetGrbClr");
    f.click("SetGrbClr");
    click(f, 8, 8);
    EXPECT_EQ(kvrsym::DrawMode, 2);
    f.screenshot(shot("grid-line-pen-fill"));
  });
}

// The airbrush sprays the square of its size around the cell, inside the picture only, each pixel taking
// the colour when its draw from the generator is below ten times the flow.
TEST_F(EditGrid, TheAirbrushSpraysItsSquareInsideThePictureAsTheSeededGeneratorSays) {
  Script s;
  run(s, [&](VclForm& f) {
    open_cleared_piece(s, f);
    f.click("AirBrush");
    EXPECT_EQ(kvrsym::Form1->ModeLbl.Caption(), "AirBrush");
    kvrsym::AirbrushSize = 3;
    kvrsym::AirbrushFlow = 10;
    // The cells the generator picks for a spray at `corner`, in the order the spray draws them.
    auto expected = [](int cx, int cy, int size, int flow) {
      std::set<Cell> out;
      for (int y = cy - size; y <= cy + size; ++y)
        for (int x = cx - size; x <= cx + size; ++x)
          if (x >= 0 && y >= 0 && x < kvrsym::ImgWidth && y < kvrsym::ImgHeight &&
              kvrsym::RandRange(1, 500) < 10 * flow)
            out.insert({x, y});
      return out;
    };
    kvrgame::seed_random(77);
    const std::set<Cell> corner = expected(0, 0, 3, 10);
    kvrgame::seed_random(77);
    gdi::Bitmap before = kvrsym::WorkImage.clone();
    press(f, 0, 0);
    release(f, 0, 0);
    EXPECT_EQ(differing(before, kvrsym::WorkImage), corner);
    for (const Cell& c : corner) EXPECT_TRUE(c.first <= 3 && c.second <= 3);
    // A move with the button down sprays again where it goes.
    kvrsym::AirbrushSize = 10;
    kvrsym::AirbrushFlow = 1;
    f.click("ClrImg");
    kvrgame::seed_random(5);
    std::set<Cell> two = expected(6, 6, 10, 1);
    for (const Cell& c : expected(8, 6, 10, 1)) two.insert(c);
    kvrgame::seed_random(5);
    before = kvrsym::WorkImage.clone();
    press(f, 6, 6);
    drag_to(f, 8, 6);
    release(f, 8, 6);
    EXPECT_EQ(differing(before, kvrsym::WorkImage), two);
    EXPECT_FALSE(two.empty());
    f.screenshot(shot("grid-airbrush"));
  });
}

// After five changes, six presses of "Undo" show the newest snapshot again; a change of zoom level starts
// the ring afresh, so no press reaches the other level's picture.
TEST_F(EditGrid, UndoWalksBackFiveSnapshotsAndNeverCrossesAZoomChange) {
  Script s;
  run(s, [&](VclForm& f) {
    open_cleared_piece(s, f);
    std::vector<gdi::Bitmap> states;
    states.push_back(kvrsym::WorkImage.clone());
    f.click("SetDrwMde");
    for (int i = 0; i < 5; ++i) {
      click(f, i, i);
      states.push_back(kvrsym::WorkImage.clone());
    }
    // Press k shows the picture before change 6 - k.
    for (int k = 1; k <= 5; ++k) {
      f.click("UndoBtn");
      EXPECT_TRUE(kvrsym::WorkImage.same_pixels(states[static_cast<std::size_t>(5 - k)])) << k;
    }
    f.click("UndoBtn");
    EXPECT_TRUE(kvrsym::WorkImage.same_pixels(states[4]));

    // Level 2: the ring holds only level 2's picture.
    f.click("ZmLvPls");
    const gdi::Bitmap level2 = kvrsym::WorkImage.clone();
    click(f, 2, 2);
    for (int k = 0; k < 6; ++k) {
      f.click("UndoBtn");
      EXPECT_TRUE(kvrsym::WorkImage.same_pixels(level2)) << k;
    }
  });
}

// Flips mirror columns or rows, keeping the middle column of an odd width; CLR fills with the secondary
// colour; every one of them is a change that "Undo" takes back.
TEST_F(EditGrid, FlipsAndClearChangeThePictureAndUndoTakesThemBack) {
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    gdi::Bitmap picture = plain(5, 3, ground);
    picture.set_pixel(0, 0, ink);
    picture.set_pixel(2, 1, gdi::rgb(1, 2, 3));
    show_picture(std::move(picture));
    f.pick("HorizFlip");
    EXPECT_EQ(work(4, 0), ink);
    EXPECT_EQ(work(0, 0), ground);
    EXPECT_EQ(work(2, 1), gdi::rgb(1, 2, 3));
    EXPECT_EQ(kvrsym::SymChanged[1], 1);
    f.pick("VertFlip");
    EXPECT_EQ(work(4, 2), ink);
    EXPECT_EQ(work(2, 1), gdi::rgb(1, 2, 3));
    kvrsym::SecondaryColor = gdi::rgb(9, 9, 9);
    f.click("ClrImg");
    EXPECT_TRUE(differing(kvrsym::WorkImage, plain(5, 3, gdi::rgb(9, 9, 9))).empty());
    f.click("UndoBtn");
    EXPECT_EQ(work(4, 2), ink);
    f.click("UndoBtn");
    EXPECT_EQ(work(4, 0), ink);
    f.click("UndoBtn");
    EXPECT_EQ(work(0, 0), ink);
  });
}

// Hex side lines: every segment of the outline in a hex set; in a square set of the first orientation the
// top edge run out to the right border and the two left edges; a 5-pixel symbol of a square set gets only
// what its outline defines, and a grid set (orientation 3) nothing, not even an earlier outline's segments.
TEST_F(EditGrid, HexSideLinesDrawOnlyTheSegmentsTheOutlineDefines) {
  struct Row {
    const char* what;
    int size, hex_set, orient;
    std::vector<std::array<int, 4>> segments;
  };
  const std::vector<Row> rows{
      {"hex set, orientation 2",
       28,
       1,
       2,
       {{0, 5, 0, 22}, {27, 5, 27, 22}, {14, 0, 27, 5}, {14, 0, 0, 5}, {14, 27, 27, 22}, {14, 27, 0, 22}}},
      {"square set, orientation 1", 28, 0, 1, {{5, 0, 28, 0}, {5, 0, 0, 14}, {5, 27, 0, 14}}},
      {"square set, orientation 0 taken as 1", 28, 0, 0, {{5, 0, 28, 0}, {5, 0, 0, 14}, {5, 27, 0, 14}}},
      {"5 pixels, square set", 5, 0, 1, {{1, 0, 5, 0}}},
      {"grid set", 28, 0, 3, {}},
  };
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, fixture_, 1, 0);
    ASSERT_EQ(kvrsym::SymKind, 1);
    EXPECT_TRUE(kvrsym::Form1->DrwHex.Enabled());
    for (const Row& r : rows) {
      SCOPED_TRACE(r.what);
      kvrsym::HexSet = r.hex_set;
      kvrsym::HexOrient = r.orient;
      // Everything inside the hex shape, so that the picture shows the lines alone.
      kvrsym::HexShapes[0] = plain(r.size, r.size, gdi::white);
      show_picture(plain(r.size, r.size, ground));
      kvrsym::PrimaryColor = ink;
      // An earlier outline must leave nothing behind.
      kvrsym::BuildHexOutline(10, 1);
      const gdi::Bitmap before = kvrsym::WorkImage.clone();
      f.click("DrwHex");
      gdi::Bitmap want = before.clone();
      gdi::Canvas c(&want);
      c.set_pen(gdi::solid_pen(ink));
      for (const auto& g : r.segments) {
        c.move_to(g[0], g[1]);
        c.line_to(g[2], g[3]);
        c.set_pixel(g[2], g[3], ink);
      }
      EXPECT_TRUE(differing(want, kvrsym::WorkImage).empty());
      EXPECT_EQ(differing(before, kvrsym::WorkImage).empty(), r.segments.empty());
      if (r.size == 28 && r.hex_set == 1) f.screenshot(shot("grid-hex-sides"));
    }
  });
}

// Zoom buttons by level, the scale copies from the level above (whole rows and columns, nearest pixel),
// and auto expand filling a piece's higher level from the one below once.
TEST_F(EditGrid, ZoomScaleCopiesAndAutoExpand) {
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, fixture_, 2, 0);
    auto& w = *kvrsym::Form1;
    EXPECT_EQ(w.ZmLv.Caption(), "Zoom Level: 1");
    EXPECT_FALSE(w.ScaleCopy32.Enabled());
    f.click("ZmLvPls");
    f.click("ZmLvPls");
    EXPECT_EQ(w.ZmLv.Caption(), "Zoom Level: 3");
    EXPECT_FALSE(w.ZmLvPls.Enabled());
    EXPECT_TRUE(w.ScaleCopy32.Enabled());
    EXPECT_FALSE(w.ScaleCopy21.Enabled());
    // Level 3 (24 x 24) painted in four quadrants, then copied down to level 2 (18 x 18).
    const gdi::Color q[4] = {gdi::rgb(200, 0, 0), gdi::rgb(0, 200, 0), gdi::rgb(0, 0, 200),
                             gdi::rgb(90, 90, 0)};
    ASSERT_EQ(kvrsym::ImgWidth, 24);
    gdi::Canvas c(&kvrsym::WorkImage);
    for (int i = 0; i < 4; ++i)
      c.fill_rect(gdi::Rect{(i % 2) * 12, (i / 2) * 12, (i % 2) * 12 + 12, (i / 2) * 12 + 12}, q[i]);
    kvrsym::SymChanged[1] = 0;
    f.pick("ScaleCopy32");
    EXPECT_EQ(w.ZmLv.Caption(), "Zoom Level: 2");
    EXPECT_EQ(kvrsym::ImgWidth, 18);
    EXPECT_EQ(kvrsym::SymChanged[1], 1);
    EXPECT_FALSE(w.ScaleCopy32.Enabled());
    EXPECT_TRUE(w.ScaleCopy21.Enabled());
    EXPECT_TRUE(kvrsym::SymImages[2].pixel(0, 0) == q[0]);  // level 3 was kept before the copy
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 18; ++x) {
        // The nearest source pixel to each pixel's centre: source = (2 x + 1) * 24 / 36.
        const int sx = (2 * x + 1) * 24 / 36, sy = (2 * y + 1) * 24 / 36;
        ASSERT_EQ(work(x, y), q[(sx / 12) + 2 * (sy / 12)]) << x << "," << y;
      }
    f.screenshot(shot("grid-scale-copy"));
    f.pick("ScaleCopy21");
    EXPECT_EQ(kvrsym::ImgWidth, 12);
    EXPECT_FALSE(w.ScaleCopy21.Enabled());
    EXPECT_EQ(work(0, 0), q[0]);
    EXPECT_EQ(work(11, 11), q[3]);

    f.click("ZmLvPls");
    EXPECT_TRUE(w.ScaleCopy21.Enabled());
    // Auto expand: the next piece's level 2 is level 1 enlarged, once.
    EXPECT_EQ(w.SetAutoX.Caption(), "Game Piece Auto Expand is Off");
    f.pick("SetAutoX");
    EXPECT_EQ(w.SetAutoX.Caption(), "Game Piece Auto Expand is On");
    wfc::testing::on_show(s, "GetUsr", [](VclForm& q) { q.click("NoBtn"); });
    open_set(s, f, fixture_, 2, 1);
    EXPECT_FALSE(w.ScaleCopy21.Enabled());  // the new symbol is shown at level 1
    const gdi::Bitmap level1 = kvrsym::WorkImage.clone();
    f.click("ZmLvPls");
    EXPECT_FALSE(kvrsym::AutoExpand[1]);
    EXPECT_TRUE(kvrsym::AutoExpand[2]);
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 18; ++x)
        ASSERT_EQ(work(x, y), level1.pixel((2 * x + 1) * 12 / 36, (2 * y + 1) * 12 / 36));
    // Painted at level 2, then down and up again: not expanded a second time.
    f.click("SetDrwMde");
    kvrsym::PrimaryColor = ink;
    click(f, 0, 0);
    f.click("ZmLvMin");
    f.click("ZmLvPls");
    EXPECT_EQ(work(0, 0), ink);
    // Stored while level 3 is still to be expanded: "Save" stays on.
    f.click("SaveImg");
    EXPECT_TRUE(w.SaveImg.Enabled());
    f.pick("SetAutoX");
    EXPECT_EQ(w.SetAutoX.Caption(), "Game Piece Auto Expand is Off");
    f.click("SaveImg");
    EXPECT_FALSE(w.SaveImg.Enabled());
  });
}

// Ctrl+G asks for the global swap only in Switch Color mode.
TEST_F(EditGrid, CtrlGMarksTheGlobalSwapOnlyInSwitchColorMode) {
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    f.key('G', wfc::mod_ctrl, "UndoBtn");
    EXPECT_FALSE(kvrsym::GlobalSwapPending);
    kvrsym::Form1->SetDrawMode(7);
    EXPECT_EQ(kvrsym::Form1->ModeLbl.Caption(), "Switch Color");
    f.key('G', wfc::mod_ctrl, "UndoBtn");
    EXPECT_TRUE(kvrsym::GlobalSwapPending);
  });
}

// The airbrush settings: each value 1 to 10 by its spin button, shown with two digits; OK keeps them,
// Cancel drops them.
TEST_F(EditGrid, TheAirbrushSettingsStepWithinTheirLimitsAndOnlyOkKeepsThem) {
  Script s;
  run(s, [&](VclForm& f) {
    wfc::testing::on_show(s, "AirBrshSet", [](VclForm& a) {
      EXPECT_EQ(a.caption(), "Airbrush Settings");
      auto* d = kvrsym::AirBrshSet;
      EXPECT_EQ(d->SizeLbl.Caption(), "Size: 05");
      for (int i = 0; i < 7; ++i) a.spin("AirSize", 1);
      for (int i = 0; i < 7; ++i) a.spin("AirFlow", -1);
      EXPECT_EQ(d->SizeLbl.Caption(), "Size: 10");
      EXPECT_EQ(d->FlowLbl.Caption(), "Flow: 01");
      a.screenshot(shot("airbrush-settings"));
      a.click("OKBtn");
    });
    f.pick("AdjABSet");
    EXPECT_EQ(kvrsym::AirbrushSize, 10);
    EXPECT_EQ(kvrsym::AirbrushFlow, 1);
    wfc::testing::on_show(s, "AirBrshSet", [](VclForm& a) {
      EXPECT_EQ(kvrsym::AirBrshSet->FlowLbl.Caption(), "Flow: 01");
      a.spin("AirFlow", 1);
      a.click("CanBtn");
    });
    f.pick("AdjABSet");
    EXPECT_EQ(kvrsym::AirbrushFlow, 1);
  });
  EXPECT_TRUE(s.all_answers_used());
}

}  // namespace

namespace {

using kvrsym_test::EditorWindow;
using wfc::testing::Script;
using wfc::testing::VclForm;

const gdi::Color marker = gdi::rgb(1, 200, 77);  // a colour no set of the tests holds

// The symbol in edit's cells of one strip compared with the strip before: every cell of the symbol holds
// the expected picture, every other pixel what it held.
void expect_strip(const gdi::Bitmap& before, const gdi::Bitmap& after, const kvrsym::SymRectangle& r,
                  const gdi::Bitmap& want, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(after.width(), before.width());
  ASSERT_EQ(after.height(), before.height());
  ASSERT_EQ(r.right - r.left + 1, want.width());
  ASSERT_EQ(r.bottom - r.top + 1, want.height());
  int wrong_inside = 0, wrong_outside = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      const bool inside = x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
      if (inside)
        wrong_inside += after.pixel(x, y) != want.pixel(x - r.left, y - r.top);
      else
        wrong_outside += after.pixel(x, y) != before.pixel(x, y);
    }
  EXPECT_EQ(wrong_inside, 0);
  EXPECT_EQ(wrong_outside, 0);
}

class EditSession : public EditorWindow {
 protected:
  // Opens `set` through the file dialog, "Game Pieces", the first piece; draws in every mode by mouse
  // events, flips, undoes, zooms, scale-copies and saves, with a screenshot of each step. A reference
  // picture of each level is drawn alongside by the raster rules; after "Save" the strips must hold them.
  void session(Script& s, VclForm& f, const std::string& set, const std::string& tag) {
    auto step = [&](const std::string& name) { f.screenshot(shot("session-" + tag + "-" + name)); };
    open_set(s, f, set, 2, 0);
    ASSERT_EQ(kvrsym::Form1->State(), 2);
    step("1-opened");
    const int piece = kvrsym::SymIndex;
    gdi::Bitmap strips_before[3];
    for (int z = 1; z <= 3; ++z)
      strips_before[z - 1] = kvrsym_test::strip(kvrsym::SetFileWithSuffix("-u" + std::to_string(z) + ".bmp"));

    const gdi::Color ground = gdi::rgb(230, 230, 200), ink = gdi::rgb(20, 40, 160),
                     red = gdi::rgb(200, 30, 30);
    gdi::Bitmap ref = plain(kvrsym::ImgWidth, kvrsym::ImgHeight, ground);
    gdi::Canvas c(&ref);
    auto style = [&c](gdi::Color pen, gdi::Color brush) {
      c.set_pen(gdi::solid_pen(pen));
      c.set_brush(gdi::solid_brush(brush));
    };
    auto check = [&](const std::string& what) {
      EXPECT_TRUE(differing(ref, kvrsym::WorkImage).empty()) << what;
    };
    kvrsym::SecondaryColor = ground;
    kvrsym::PrimaryColor = ink;
    f.click("ClrImg");
    check("clear");

    f.click("SldRct");
    drag(f, 1, 1, 4, 5);  // right and down
    style(ink, ground);
    c.rectangle(1, 1, 5, 6);
    check("rectangle right and down");
    drag(f, 11, 11, 5, 6, wfc::button_right);  // left and up, the colours swapped
    style(ground, ink);
    c.rectangle(6, 7, 11, 11);
    check("rectangle left and up");
    step("2-rectangles");

    f.click("SetLine");
    drag(f, 0, 11, 5, 9);
    style(ink, ground);
    c.move_to(0, 11);
    c.line_to(5, 9);
    c.set_pixel(5, 9, ink);
    check("line");

    f.click("Ellipse");
    drag(f, 7, 0, 11, 4);
    c.ellipse(7, 0, 12, 5);
    check("ellipse");
    step("3-line-ellipse");

    f.click("SetDrwMde");
    press(f, 0, 7);
    drag_to(f, 2, 7);
    release(f, 2, 7);
    c.set_pixel(0, 7, ink);
    c.set_pixel(2, 7, ink);
    check("pen");

    // Grab colour picks the marker from a pixel put there, then the fill paints the first rectangle's
    // inside with it; the mode goes back to the fill.
    f.click("FillReg");
    kvrsym::WorkImage.set_pixel(13 % kvrsym::ImgWidth, 13 % kvrsym::ImgHeight, marker);
    c.set_pixel(13 % kvrsym::ImgWidth, 13 % kvrsym::ImgHeight, marker);
    kvrsym::PrimaryColor = red;
    f.click("SetGrbClr");
    click(f, 13 % kvrsym::ImgWidth, 13 % kvrsym::ImgHeight);
    EXPECT_EQ(kvrsym::PrimaryColor, marker);
    EXPECT_EQ(kvrsym::DrawMode, 6);
    click(f, 2, 2);
    c.set_brush(gdi::solid_brush(marker));
    c.flood_fill(2, 2, ground, gdi::FloodFill::surface);
    check("grab colour and fill");
    step("4-pen-grab-fill");

    // The airbrush with a seeded generator: the reference takes the same draws in the same order.
    f.click("AirBrush");
    kvrsym::AirbrushSize = 2;
    kvrsym::AirbrushFlow = 10;
    kvrgame::seed_random(31);
    std::vector<Cell> hits;
    for (int y = 7; y <= 11; ++y)
      for (int x = 1; x <= 5; ++x)
        if (kvrsym::RandRange(1, 500) < 100) hits.push_back({x, y});
    kvrgame::seed_random(31);
    click(f, 3, 9);
    for (const Cell& h : hits) c.set_pixel(h.first, h.second, marker);
    check("airbrush");
    step("5-airbrush");

    // Flip left to right, undo it, flip top to bottom.
    const gdi::Bitmap unflipped = ref.clone();
    f.pick("HorizFlip");
    for (int y = 0; y < ref.height(); ++y)
      for (int x = 0; x < ref.width(); ++x) c.set_pixel(x, y, unflipped.pixel(ref.width() - 1 - x, y));
    check("flip left to right");
    step("6-flipped");
    f.click("UndoBtn");
    ref = unflipped.clone();
    c.select(&ref);
    check("undone");
    f.pick("VertFlip");
    for (int y = 0; y < ref.height(); ++y)
      for (int x = 0; x < ref.width(); ++x) c.set_pixel(x, y, unflipped.pixel(x, ref.height() - 1 - y));
    check("flip top to bottom");
    step("7-flipped-top-to-bottom");

    // Level 3 cleared to the marker with an ink rectangle, then copied down to level 2.
    f.click("ZmLvPls");
    f.click("ZmLvPls");
    ASSERT_EQ(kvrsym::ZoomLevel, 3);
    gdi::Bitmap ref3 = plain(kvrsym::ImgWidth, kvrsym::ImgHeight, marker);
    kvrsym::SecondaryColor = marker;
    kvrsym::PrimaryColor = ink;
    f.click("ClrImg");
    f.click("SldRct");
    drag(f, 2, 3, 9, 12);
    gdi::Canvas c3(&ref3);
    c3.set_pen(gdi::solid_pen(ink));
    c3.set_brush(gdi::solid_brush(marker));
    c3.rectangle(2, 3, 10, 13);
    EXPECT_TRUE(differing(ref3, kvrsym::WorkImage).empty());
    step("8-level3");
    f.pick("ScaleCopy32");
    ASSERT_EQ(kvrsym::ZoomLevel, 2);
    gdi::Bitmap ref2;
    ref2.create(kvrsym::ImgWidth, kvrsym::ImgHeight, 24);
    gdi::Canvas(&ref2).stretch_blt(0, 0, ref2.width(), ref2.height(), ref3, 0, 0, ref3.width(), ref3.height(),
                                   gdi::srccopy);
    EXPECT_TRUE(differing(ref2, kvrsym::WorkImage).empty());
    step("9-scale-copied");

    EXPECT_TRUE(kvrsym::Form1->SaveImg.Enabled());
    f.click("SaveImg");
    EXPECT_FALSE(kvrsym::Form1->SaveImg.Enabled());
    EXPECT_EQ(kvrsym::SymChanged[1], 0);
    step("10-saved");
    const gdi::Bitmap* want[3] = {&ref, &ref2, &ref3};
    for (int z = 1; z <= 3; ++z) {
      const gdi::Bitmap after =
          kvrsym_test::strip(kvrsym::SetFileWithSuffix("-u" + std::to_string(z) + ".bmp"));
      kvrsym::GetSymRect(2, z, piece);
      expect_strip(strips_before[z - 1], after, kvrsym::SymRect, *want[z - 1],
                   tag + " level " + std::to_string(z));
    }
  }
};

int marker_pixels(const std::string& png) {
  QImage image(QString::fromStdString(png));
  EXPECT_FALSE(image.isNull()) << png;
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      n += qRed(p) == gdi::red(marker) && qGreen(p) == gdi::green(marker) && qBlue(p) == gdi::blue(marker);
    }
  return n;
}

int run_kvrfile(const QStringList& args) { return kvr_test::run_kvrfile(args).exit_code; }

TEST_F(EditSession, DrawsInEveryModeSavesAndThePlayProgramDrawsTheNewPiece) {
  const std::string game = folder_ + "demo/DEMO.OPS";
  const std::string before_png = folder_ + "before.png", after_png = folder_ + "after.png";
  ASSERT_EQ(run_kvrfile(
                {"render", QString::fromStdString(game), "1", QString::fromStdString(before_png), "--whole"}),
            0);
  EXPECT_EQ(marker_pixels(before_png), 0);
  Script s;
  run(s, [&](VclForm& f) {
    session(s, f, demo_, "demo");
    session(s, f, fixture_, "fixture");
  });
  EXPECT_TRUE(s.all_answers_used());
  ASSERT_EQ(run_kvrfile(
                {"render", QString::fromStdString(game), "1", QString::fromStdString(after_png), "--whole"}),
            0);
  // The blue infantry on the board now shows the marker colour of the new picture.
  EXPECT_GT(marker_pixels(after_png), 0);
  std::filesystem::copy_file(after_png, shot("session-demo-11-rendered"),
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
