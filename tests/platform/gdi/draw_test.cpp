// Shapes, pens, brushes and fills, checked on chosen pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/canvas.h"

namespace gdi {
namespace {

const Color paper = white;
const Color ink = rgb(200, 0, 0);
const Color fill = rgb(0, 0, 200);
const Color gap = rgb(0, 150, 0);

Canvas blank(int w, int h, int bits = 32) {
  Canvas c;
  EXPECT_TRUE(c.create(w, h, bits));
  c.bitmap()->fill(paper);
  return c;
}

// One row as characters: '#' ink, 'o' fill, '-' gap colour, '.' paper, '?' anything else.
std::string row_string(const Canvas& c, int y, int x0 = 0, int x1 = -1) {
  if (x1 < 0) x1 = c.width();
  std::string s;
  for (int x = x0; x < x1; ++x) {
    const Color p = c.pixel(x, y);
    s += p == ink ? '#' : p == fill ? 'o' : p == gap ? '-' : p == paper ? '.' : '?';
  }
  return s;
}

std::string picture(const Canvas& c) {
  std::string s;
  for (int y = 0; y < c.height(); ++y) s += row_string(c, y) + "\n";
  return s;
}

int count(const Canvas& c, Color colour) {
  int n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) n += c.pixel(x, y) == colour;
  return n;
}

TEST(Lines, SetEveryPixelFromTheStartUpToButNotTheEnd) {
  // Lines from the centre to points all around: as many pixels as the longer side, 8-connected, starting
  // on the start point and never reaching the end point.
  for (int a = 0; a < 360; a += 7) {
    Canvas c = blank(41, 41);
    c.set_pen(solid_pen(ink));
    const int ex = 20 + static_cast<int>(std::lround(18 * std::cos(a * M_PI / 180)));
    const int ey = 20 + static_cast<int>(std::lround(18 * std::sin(a * M_PI / 180)));
    c.move_to(20, 20);
    c.line_to(ex, ey);
    EXPECT_EQ(c.position(), (Point{ex, ey}));
    EXPECT_EQ(count(c, ink), std::max(std::abs(ex - 20), std::abs(ey - 20))) << "angle " << a;
    EXPECT_EQ(c.pixel(20, 20), ink);
    EXPECT_EQ(c.pixel(ex, ey), paper);
    // Each pixel but the start has a neighbour closer to the start.
    for (int y = 0; y < 41; ++y)
      for (int x = 0; x < 41; ++x) {
        if (c.pixel(x, y) != ink || (x == 20 && y == 20)) continue;
        bool linked = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && c.pixel(x + dx, y + dy) == ink &&
                std::max(std::abs(x + dx - 20), std::abs(y + dy - 20)) <
                    std::max(std::abs(x - 20), std::abs(y - 20)))
              linked = true;
        EXPECT_TRUE(linked) << "angle " << a << " pixel " << x << "," << y;
      }
  }
  // Only full pixels of the pen colour: nothing blended.
  Canvas c = blank(30, 30);
  c.set_pen(solid_pen(ink, 5));
  c.move_to(3, 4);
  c.line_to(25, 17);
  EXPECT_EQ(count(c, ink) + count(c, paper), 30 * 30);
}

// A level line of a one-pixel pen, either way and past either edge, sets the pixels from its start up to
// its end, without the end.
TEST(Lines, LevelLinesEitherWayAndPastTheEdges) {
  const int ends[][2] = {{2, 9}, {9, 2}, {-3, 4}, {4, -3}, {7, 7}, {5, 40}, {40, 5}, {25, 30}};
  for (int bits : {24, 32}) {
    for (const auto& e : ends) {
      Canvas c;
      ASSERT_TRUE(c.create(20, 3, bits));
      c.bitmap()->fill(paper);
      c.set_pen(solid_pen(ink));
      c.move_to(e[0], 1);
      c.line_to(e[1], 1);
      for (int x = 0; x < 20; ++x) {
        const bool set = e[1] > e[0] ? x >= e[0] && x < e[1] : x <= e[0] && x > e[1];
        EXPECT_EQ(c.pixel(x, 1), set ? ink : paper)
            << bits << " bits, " << e[0] << " to " << e[1] << " at " << x;
        EXPECT_EQ(c.pixel(x, 0), paper);
        EXPECT_EQ(c.pixel(x, 2), paper);
      }
    }
  }
}

// Styled pens of width 1 run their pattern along the pixels, continue it from one segment to the next,
// restart it at move_to, and paint the gaps only with an opaque background.
TEST(Lines, StyledPensRunTheirPattern) {
  struct Case {
    PenStyle style;
    const char* on;  // one period
  };
  const Case cases[] = {
      {PenStyle::dash, "##################------"},
      {PenStyle::dot, "###---"},
      {PenStyle::dash_dot, "#########------###------"},
      {PenStyle::dash_dot_dot, "#########---###---###---"},
  };
  for (const Case& k : cases) {
    const std::string period = k.on;
    std::string want;
    while (want.size() < 50) want += period;
    want.resize(50);

    Canvas c = blank(50, 3);
    c.set_pen(Pen{k.style, 1, ink});
    c.set_bk_color(gap);
    c.set_bk_mode(BkMode::opaque);
    c.move_to(0, 1);
    c.line_to(13, 1);  // continued, not restarted
    c.line_to(50, 1);
    EXPECT_EQ(row_string(c, 1), want);
    EXPECT_EQ(row_string(c, 0), std::string(50, '.'));

    std::string transparent = want;
    for (char& ch : transparent)
      if (ch == '-') ch = '.';
    c.bitmap()->fill(paper);
    c.set_bk_mode(BkMode::transparent);
    c.move_to(20, 2);  // an earlier line's pattern position does not carry over
    c.line_to(21, 2);
    c.move_to(0, 1);
    c.line_to(50, 1);
    EXPECT_EQ(row_string(c, 1), transparent);

    // Vertical: the same pattern down the column.
    Canvas v = blank(3, 50);
    v.set_pen(Pen{k.style, 1, ink});
    v.set_bk_mode(BkMode::transparent);
    v.move_to(1, 0);
    v.line_to(1, 50);
    std::string column;
    for (int y = 0; y < 50; ++y) column += v.pixel(1, y) == ink ? '#' : '.';
    EXPECT_EQ(column, transparent);
  }
}

TEST(Lines, WidePensCoverTheirWidthAcrossTheLine) {
  for (int w = 2; w <= 7; ++w) {
    Canvas c = blank(40, 20);
    c.set_pen(solid_pen(ink, w));
    c.move_to(5, 10);
    c.line_to(35, 10);
    int rows = 0;
    for (int y = 0; y < 20; ++y) rows += c.pixel(20, y) == ink;
    EXPECT_EQ(rows, w) << "width " << w;
    EXPECT_EQ(c.pixel(20, 10), ink);
    Canvas v = blank(20, 40);
    v.set_pen(solid_pen(ink, w));
    v.move_to(10, 5);
    v.line_to(10, 35);
    int cols = 0;
    for (int x = 0; x < 20; ++x) cols += v.pixel(x, 20) == ink;
    EXPECT_EQ(cols, w) << "width " << w;
  }
}

// Styled pens wider than 1 keep their pattern: every row of the band carries it.
TEST(Lines, WideStyledPensKeepTheirPattern) {
  for (int w : {2, 3, 4}) {
    Canvas c = blank(48, 12);
    c.set_pen(Pen{PenStyle::dash, w, ink});
    c.set_bk_mode(BkMode::transparent);
    c.move_to(0, 6);
    c.line_to(48, 6);
    const std::string dash = "##################......##################......";
    int rows = 0;
    for (int y = 0; y < 12; ++y) {
      const std::string r = row_string(c, y);
      if (r == std::string(48, '.')) continue;
      EXPECT_EQ(r, dash) << "width " << w << " row " << y;
      ++rows;
    }
    EXPECT_EQ(rows, w);

    Canvas v = blank(12, 48);
    v.set_pen(Pen{PenStyle::dot, w, ink});
    v.set_bk_mode(BkMode::opaque);
    v.set_bk_color(gap);
    v.move_to(6, 0);
    v.line_to(6, 48);
    int cols = 0;
    for (int x = 0; x < 12; ++x) {
      std::string col;
      for (int y = 0; y < 12; ++y) col += v.pixel(x, y) == ink ? '#' : v.pixel(x, y) == gap ? '-' : '.';
      if (col == std::string(12, '.')) continue;
      EXPECT_EQ(col, "###---###---") << "width " << w << " column " << x;
      ++cols;
    }
    EXPECT_EQ(cols, w);
  }
}

TEST(Shapes, RectangleOutlineInsideTheCornersAndBrushWithin) {
  Canvas c = blank(8, 7);
  c.set_pen(solid_pen(ink));
  c.set_brush(solid_brush(fill));
  c.rectangle(1, 1, 7, 6);
  EXPECT_EQ(picture(c),
            "........\n"
            ".######.\n"
            ".#oooo#.\n"
            ".#oooo#.\n"
            ".#oooo#.\n"
            ".######.\n"
            "........\n");
  // Without a pen the brush covers one column and one row less.
  c.bitmap()->fill(paper);
  c.set_pen(null_pen());
  c.rectangle(1, 1, 7, 6);
  EXPECT_EQ(picture(c),
            "........\n"
            ".ooooo..\n"
            ".ooooo..\n"
            ".ooooo..\n"
            ".ooooo..\n"
            "........\n"
            "........\n");
  // Without a brush the inside stays.
  c.bitmap()->fill(paper);
  c.set_pen(Pen{PenStyle::dot, 1, ink});
  c.set_brush(null_brush());
  c.set_bk_mode(BkMode::transparent);
  c.rectangle(0, 0, 8, 7);
  EXPECT_EQ(row_string(c, 0), "###...##");
  EXPECT_EQ(count(c, fill), 0);
}

TEST(Shapes, FillsAndFramesIgnoreThePen) {
  Canvas c = blank(6, 5);
  c.set_pen(solid_pen(ink, 3));
  c.fill_rect(Rect{1, 1, 5, 4}, fill);
  c.frame_rect(Rect{0, 0, 6, 5}, solid_brush(ink));
  EXPECT_EQ(picture(c),
            "######\n"
            "#oooo#\n"
            "#oooo#\n"
            "#oooo#\n"
            "######\n");
  // Clipped at the edges, and nothing for an empty or upside-down rectangle.
  c.fill_rect(Rect{-5, -5, 1, 1}, gap);
  c.fill_rect(Rect{4, 4, 2, 2}, gap);
  EXPECT_EQ(count(c, gap), 1);
  EXPECT_EQ(c.pixel(0, 0), gap);
}

// 24-bit rows are filled many pixels at a time: spans of every length around the block size end exactly
// where they should and leave the neighbouring bytes alone.
TEST(Shapes, FillOf24BitRowsCoversExactlyItsSpan) {
  for (int x0 : {0, 1, 5}) {
    for (int length : {1, 2, 15, 16, 17, 31, 32, 33, 50}) {
      Canvas c = blank(x0 + length + 3, 3, 24);
      c.fill_rect(Rect{x0, 1, x0 + length, 2}, fill);
      EXPECT_EQ(count(c, fill), length) << x0 << " " << length;
      EXPECT_EQ(row_string(c, 1), std::string(x0, '.') + std::string(length, 'o') + "...")
          << x0 << " " << length;
    }
  }
}

TEST(Shapes, EllipseStaysInItsBoxSymmetricAndSolid) {
  for (const Rect box : {Rect{2, 3, 19, 14}, Rect{1, 1, 20, 20}, Rect{4, 2, 10, 18}, Rect{5, 5, 7, 8}}) {
    Canvas c = blank(22, 22);
    c.set_pen(solid_pen(ink));
    c.set_brush(solid_brush(fill));
    c.ellipse(box.left, box.top, box.right, box.bottom);
    int left = 99, right = -1, top = 99, bottom = -1;
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 22; ++x) {
        const Color p = c.pixel(x, y);
        ASSERT_TRUE(p == paper || p == ink || p == fill);
        if (p == paper) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        // Mirror images across both middle lines of the box.
        const int mx = box.left + box.right - 1 - x, my = box.top + box.bottom - 1 - y;
        EXPECT_EQ(c.pixel(mx, y), p);
        EXPECT_EQ(c.pixel(x, my), p);
      }
    EXPECT_EQ((Rect{left, top, right + 1, bottom + 1}), box);
    if (box.width() > 4 && box.height() > 4) {
      EXPECT_EQ(c.pixel(box.left, box.top), paper);
      EXPECT_EQ(c.pixel((box.left + box.right) / 2, (box.top + box.bottom) / 2), fill);
    }
    // The outline is closed: no fill pixel touches the paper.
    for (int y = 1; y < 21; ++y)
      for (int x = 1; x < 21; ++x)
        if (c.pixel(x, y) == fill) {
          EXPECT_NE(c.pixel(x - 1, y), paper);
          EXPECT_NE(c.pixel(x + 1, y), paper);
          EXPECT_NE(c.pixel(x, y - 1), paper);
          EXPECT_NE(c.pixel(x, y + 1), paper);
        }
  }
}

TEST(Shapes, PolygonFillTakesLeftEdgesAndLeavesRightAndBottomEdges) {
  Canvas c = blank(10, 10);
  c.set_pen(null_pen());
  c.set_brush(solid_brush(fill));
  c.polygon({{0, 0}, {8, 0}, {0, 8}});
  for (int y = 0; y < 10; ++y) {
    const int n = y < 8 ? 8 - y : 0;
    EXPECT_EQ(row_string(c, y), std::string(static_cast<std::size_t>(n), 'o') + std::string(10 - n, '.'))
        << "row " << y;
  }
  // With the pen the outline closes the shape through every vertex.
  c.bitmap()->fill(paper);
  c.set_pen(solid_pen(ink));
  c.polygon({{1, 1}, {6, 1}, {6, 5}, {1, 5}});
  EXPECT_EQ(row_string(c, 1), ".######...");
  EXPECT_EQ(row_string(c, 3), ".#oooo#...");
  EXPECT_EQ(row_string(c, 5), ".######...");
}

TEST(Shapes, AlternateFillLeavesTheMiddleOfAStarWindingFillsIt) {
  const std::vector<Point> star{{20, 1}, {32, 38}, {1, 15}, {39, 15}, {8, 38}};
  Canvas alt = blank(41, 41), wind = blank(41, 41);
  for (Canvas* c : {&alt, &wind}) {
    c->set_pen(null_pen());
    c->set_brush(solid_brush(fill));
  }
  EXPECT_EQ(alt.fill_mode(), FillMode::alternate);
  alt.polygon(star);
  wind.set_fill_mode(FillMode::winding);
  wind.polygon(star);
  EXPECT_EQ(alt.pixel(20, 22), paper);
  EXPECT_EQ(wind.pixel(20, 22), fill);
  // The star's points are filled both ways; outside stays.
  for (Canvas* c : {&alt, &wind}) {
    EXPECT_EQ(c->pixel(20, 8), fill);
    EXPECT_EQ(c->pixel(6, 16), fill);
    EXPECT_EQ(c->pixel(20, 38), paper);
    EXPECT_EQ(c->pixel(2, 30), paper);
  }
  EXPECT_GT(count(wind, fill), count(alt, fill));
}

TEST(Shapes, HatchedBrushesWithOpaqueAndTransparentBackground) {
  Canvas c = blank(8, 8);
  c.set_bk_color(gap);
  c.set_bk_mode(BkMode::transparent);
  c.fill_rect(Rect{0, 0, 8, 8}, hatch_brush(Hatch::horizontal, ink));
  EXPECT_EQ(row_string(c, 0), "########");
  EXPECT_EQ(row_string(c, 1), "........");
  c.set_bk_mode(BkMode::opaque);
  c.fill_rect(Rect{0, 0, 8, 8}, hatch_brush(Hatch::fdiagonal, ink));
  EXPECT_EQ(row_string(c, 2), "--#-----");
  EXPECT_EQ(row_string(c, 7), "-------#");
}

TEST(Pixels, SetAndReadWithinTheBitmapOnly) {
  Canvas c = blank(3, 3, 8);
  // Indexed bitmaps take the nearest palette colour and say which.
  EXPECT_EQ(c.set_pixel(1, 1, rgb(100, 102, 98)), rgb(100, 100, 100));
  EXPECT_EQ(c.pixel(1, 1), rgb(100, 100, 100));
  EXPECT_EQ(c.set_pixel(3, 0, black), invalid_color);
  EXPECT_EQ(c.pixel(-1, 0), invalid_color);
  Canvas none;
  EXPECT_EQ(none.pixel(0, 0), invalid_color);
  none.rectangle(0, 0, 5, 5);  // draws nothing, and does not fail
  none.move_to(0, 0);
  none.line_to(3, 3);
}

TEST(Pixels, MixesCombineThePenWithWhatIsThere) {
  Canvas c = blank(10, 1);
  c.bitmap()->fill(rgb(0x0F, 0xF0, 0x33));
  c.set_pen(solid_pen(rgb(0xFF, 0xFF, 0x00)));
  c.set_mix(mix_xor_pen);
  c.move_to(0, 0);
  c.line_to(4, 0);
  EXPECT_EQ(c.pixel(0, 0), rgb(0xF0, 0x0F, 0x33));
  c.move_to(0, 0);
  c.line_to(4, 0);  // twice gives back what was there
  EXPECT_EQ(c.pixel(0, 0), rgb(0x0F, 0xF0, 0x33));
  c.set_mix(mix_not);
  c.move_to(5, 0);
  c.line_to(6, 0);
  EXPECT_EQ(c.pixel(5, 0), rgb(0xF0, 0x0F, 0xCC));
  c.set_mix(mix_mask_pen);
  c.move_to(6, 0);
  c.line_to(7, 0);
  EXPECT_EQ(c.pixel(6, 0), rgb(0x0F, 0xF0, 0x00));
}

TEST(FloodFill, FillsTheConnectedAreaOnly) {
  Canvas c = blank(12, 9);
  c.set_pen(solid_pen(ink));
  c.set_brush(null_brush());
  c.rectangle(1, 1, 8, 7);
  c.set_brush(solid_brush(fill));
  EXPECT_TRUE(c.flood_fill(3, 3, ink, FloodFill::border));
  EXPECT_EQ(count(c, fill), 5 * 4);
  EXPECT_EQ(c.pixel(0, 0), paper);
  EXPECT_EQ(c.pixel(9, 3), paper);
  // Surface fill replaces the outside paper, which reaches round the frame.
  c.set_brush(solid_brush(gap));
  EXPECT_TRUE(c.flood_fill(0, 0, paper, FloodFill::surface));
  EXPECT_EQ(count(c, paper), 0);
  EXPECT_EQ(count(c, fill), 20);
  EXPECT_FALSE(c.flood_fill(3, 3, paper, FloodFill::surface));
  EXPECT_FALSE(c.flood_fill(1, 1, ink, FloodFill::border));
  EXPECT_FALSE(c.flood_fill(-1, 0, ink, FloodFill::border));
}

TEST(Shapes, MonoAndIndexedBitmapsTakeNearestColours) {
  Canvas m = blank(6, 4, 1);
  m.set_pen(solid_pen(black));
  m.set_brush(solid_brush(rgb(30, 30, 30)));  // nearest to black
  m.rectangle(0, 0, 6, 4);
  EXPECT_EQ(m.pixel(2, 2), black);
  EXPECT_EQ(m.bitmap()->value(2, 2), 0u);
  Canvas four = blank(6, 4, 4);
  four.set_brush(solid_brush(rgb(250, 0, 0)));
  four.set_pen(null_pen());
  four.rectangle(0, 0, 7, 5);
  EXPECT_EQ(four.pixel(5, 3), rgb(255, 0, 0));
}

}  // namespace
}  // namespace gdi
