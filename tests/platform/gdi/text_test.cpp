// Fonts by their names and text drawn into boxes: where the glyph pixels land, and that they are exact.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/canvas.h"
#include "tests/support/test_output.h"

namespace gdi {
namespace {

// Three colours that find_ink tells apart by exact match, so each must differ from the other two;
// any pixel of a fourth colour is counted as blended.
const Color text_paper = white;
const Color text_ink = rgb(0, 0, 160);
const Color back = rgb(255, 255, 0);

// Names are points, then face, then style words. The face is kept as written, even a misspelt or
// unknown one, and installed_family maps it to a family, with unknown faces falling to "DejaVu
// Sans". A name with no points gives 8, and the lower-case "italic" still sets italic.
TEST(Fonts, NamesGiveSizeFaceAndStyles) {
  struct Case {
    const char* name;
    int points;
    const char* face;
    bool bold, italic, underline;
    const char* family;
  };
  const Case cases[] = {
      {"8.MS Sans Serif.Bold", 8, "MS Sans Serif", true, false, false, "DejaVu Sans"},
      {"8.MS Sans Serif", 8, "MS Sans Serif", false, false, false, "DejaVu Sans"},
      {"10.Courier.Bold", 10, "Courier", true, false, false, "DejaVu Sans Mono"},
      {"12.Arial.Bold.Italic.Underline", 12, "Arial", true, true, true, "DejaVu Sans"},
      {"10.MS Sans Serif.Bold.Underline", 10, "MS Sans Serif", true, false, true, "DejaVu Sans"},
      {"8.Times New Roman.Bold", 8, "Times New Roman", true, false, false, "DejaVu Serif"},
      {"14.Courrier.italic", 14, "Courrier", false, true, false, "DejaVu Sans Mono"},
      {"9.System.Bold", 9, "System", true, false, false, "DejaVu Sans"},
      {"11.No Such Face Anywhere", 11, "No Such Face Anywhere", false, false, false, "DejaVu Sans"},
      {"Arial", 8, "Arial", false, false, false, "DejaVu Sans"},
  };
  // Twice over: the second time the names are read again after all the others.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const Font f = Font::parse(c.name);
      EXPECT_EQ(f.points, c.points);
      EXPECT_EQ(f.face, c.face);
      EXPECT_EQ(f.bold, c.bold);
      EXPECT_EQ(f.italic, c.italic);
      EXPECT_EQ(f.underline, c.underline);
      EXPECT_EQ(installed_family(f.face), c.family);
      // Round trip: name() must write the points, the face and every style that is set, so that
      // parsing it again yields an equal Font.
      EXPECT_EQ(Font::parse(f.name()), f);
    }
  }
  // The sizes are exact, so any change to how points become pixels breaks these three checks.
  EXPECT_EQ(Font::parse("8.MS Sans Serif").pixel_size(), 11);
  EXPECT_EQ(Font::parse("10.MS Sans Serif").pixel_size(), 13);
  EXPECT_EQ(Font::parse("12.Arial").pixel_size(), 16);
}

// Extents come from the font used for drawing. The bold Courier face is monospaced, so "iiii" and
// "MMMM" measure alike, while the proportional face makes "i" narrower. An empty string is zero
// wide.
TEST(Fonts, MeasureAsDrawn) {
  const Font mono = Font::parse("10.Courier.Bold");
  EXPECT_EQ(text_extent(mono, "iiii").cx, text_extent(mono, "MMMM").cx);
  const Font sans = Font::parse("8.MS Sans Serif");
  EXPECT_LT(text_extent(sans, "iiii").cx, text_extent(sans, "MMMM").cx);
  const TextMetrics m = text_metrics(sans);
  EXPECT_EQ(m.height, m.ascent + m.descent);
  // The extent's height is the full line cell, ascent plus descent, even for text with no
  // descenders.
  EXPECT_EQ(text_extent(sans, "Hello").cy, m.height);
  EXPECT_GT(m.ave_char_width, 3);
  EXPECT_LT(m.ave_char_width, 9);
  EXPECT_GT(text_metrics(Font::parse("10.MS Sans Serif")).height, m.height);
  EXPECT_EQ(text_extent(sans, "").cx, 0);
}

// Bounding box of the ink. It starts with left and top far beyond any canvas and right and bottom
// at -1, so the first ink pixel sets all four. any() tests right because right stays -1 until ink
// is found.
struct Ink {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // inclusive
  int pixels = 0;
  int others = 0;  // pixels neither paper, background nor ink
  bool any() const { return right >= 0; }
};

// Scans every pixel of the canvas. Because colours must match exactly, a smoothed glyph edge is
// counted in others instead of widening the box.
Ink find_ink(const Canvas& c) {
  Ink k;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const Color p = c.pixel(x, y);
      if (p == text_ink) {
        ++k.pixels;
        k.left = std::min(k.left, x);
        k.right = std::max(k.right, x);
        k.top = std::min(k.top, y);
        k.bottom = std::max(k.bottom, y);
      } else if (p != text_paper && p != back) {
        ++k.others;
      }
    }
  return k;
}

// Sets up a 200x100 canvas at 32 bits, filled with paper, with transparent background mode, so
// drawing text changes only glyph pixels. EXPECT_TRUE is used here because gtest's ASSERT macros
// need a function that returns void.
Canvas text_canvas(const char* font) {
  Canvas c;
  EXPECT_TRUE(c.create(200, 100, 32));
  c.bitmap()->fill(text_paper);
  c.set_font(font);
  c.set_text_color(text_ink);
  c.set_bk_mode(BkMode::transparent);
  return c;
}

// Single-line text in a box, every alignment: all glyph pixels inside the box, and placed as asked.
TEST(Text, LandsInsideItsBoxAsAligned) {
  // The box is inset 40 and 20 pixels from the canvas edges, so ink that strays outside the box
  // still lands on the canvas and is caught.
  const Rect box{40, 20, 160, 80};
  struct Case {
    unsigned format;
    char h;  // l, c, r
    char v;  // t, c, b
  };
  const Case cases[] = {
      {dt_left | dt_top, 'l', 't'},        {dt_center | dt_top, 'c', 't'},
      {dt_right | dt_top, 'r', 't'},       {dt_left | dt_vcenter, 'l', 'c'},
      {dt_center | dt_vcenter, 'c', 'c'},  {dt_right | dt_vcenter, 'r', 'c'},
      {dt_left | dt_bottom, 'l', 'b'},     {dt_center | dt_bottom, 'c', 'b'},
      {dt_right | dt_bottom, 'r', 'b'},
  };
  for (const char* font : {"8.MS Sans Serif.Bold", "10.Courier.Bold", "12.Times New Roman"}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(font) + " " + k.h + k.v);
      Canvas c = text_canvas(font);
      // draw_text writes back into the Rect it is given, as the dt_calcrect test shows, so it gets
      // a copy and box stays as declared.
      Rect r = box;
      c.draw_text("Hexgate", r, k.format | dt_singleline);
      const Ink i = find_ink(c);
      ASSERT_TRUE(i.any());
      EXPECT_EQ(i.others, 0) << "blended pixels";
      EXPECT_GE(i.left, box.left);
      // Rect right and bottom are exclusive while Ink's are inclusive, hence strict less-than here
      // and box.right - 1 below.
      EXPECT_LT(i.right, box.right);
      EXPECT_GE(i.top, box.top);
      EXPECT_LT(i.bottom, box.bottom);
      const int slack = 3;
      if (k.h == 'l') {
        EXPECT_LE(i.left - box.left, slack);
      }
      if (k.h == 'r') {
        EXPECT_LE(box.right - 1 - i.right, slack);
      }
      if (k.h == 'c') {
        // Compares doubled centres so that nothing is halved. With the ink spanning 70..129, the
        // ink side gives 70 + 129 + 1 = 200, and the box gives 40 + 160 = 200.
        EXPECT_LE(std::abs((i.left + i.right + 1) - (box.left + box.right)), 2 * slack);
      }
      // Vertically the ink sits in its line cell: capitals reach near the cell's top, no descender here.
      const int cell = c.text_metrics().height;
      if (k.v == 't') {
        EXPECT_LE(i.bottom, box.top + cell);
      }
      if (k.v == 'b') {
        EXPECT_GE(i.top, box.bottom - cell);
      }
      if (k.v == 'c') {
        // The ink must lie in a band one cell high, centred in the box. For a 13-pixel cell in
        // rows 20..80, the band runs from 87/2 = 43 to 113/2 = 56.
        EXPECT_GE(i.top, (box.top + box.bottom - cell) / 2);
        EXPECT_LE(i.bottom, (box.top + box.bottom + cell) / 2);
      }
    }
  }
}

// In opaque mode, every pixel of the text_extent cell at (10,10) must be either the back colour or
// ink, and nothing outside the cell may change.
TEST(Text, OpaqueBackgroundFillsTheTextCellOnly) {
  Canvas c = text_canvas("8.MS Sans Serif");
  c.set_bk_mode(BkMode::opaque);
  c.set_bk_color(back);
  c.text_out(10, 10, "Mill");
  const Size cell = c.text_extent("Mill");
  int background = 0, outside = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      // Half-open ranges, matching a cell that is cx by cy pixels starting at (10,10).
      const bool in = x >= 10 && x < 10 + cell.cx && y >= 10 && y < 10 + cell.cy;
      const Color p = c.pixel(x, y);
      if (in) {
        EXPECT_TRUE(p == back || p == text_ink) << x << "," << y;
        background += p == back;
      } else {
        outside += p != text_paper;
      }
    }
  EXPECT_GT(background, 0);
  EXPECT_EQ(outside, 0);
  // Transparent: only glyph pixels change.
  Canvas t = text_canvas("8.MS Sans Serif");
  // A background colour is set, but the mode stays transparent from text_canvas, so yellow must
  // never appear.
  t.set_bk_color(back);
  t.text_out(10, 10, "Mill");
  const Ink i = find_ink(t);
  EXPECT_GT(i.pixels, 0);
  EXPECT_EQ(i.others, 0);
  int yellow = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) yellow += t.pixel(x, y) == back;
  EXPECT_EQ(yellow, 0);
}

TEST(Text, ClippedToTheBoxUnlessAskedNotTo) {
  Canvas c = text_canvas("10.MS Sans Serif.Bold");
  // The box is 20 by 6 pixels, far smaller than the centred text. Clipped, all ink stays inside
  // it; with dt_noclip, ink spills past both the left and the right edge.
  Rect narrow{50, 30, 70, 36};
  c.draw_text("A long place name", narrow, dt_center | dt_vcenter | dt_singleline);
  const Ink i = find_ink(c);
  ASSERT_TRUE(i.any());
  EXPECT_GE(i.left, 50);
  EXPECT_LT(i.right, 70);
  EXPECT_GE(i.top, 30);
  EXPECT_LT(i.bottom, 36);

  Canvas d = text_canvas("10.MS Sans Serif.Bold");
  d.draw_text("A long place name", narrow, dt_center | dt_vcenter | dt_singleline | dt_noclip);
  const Ink j = find_ink(d);
  EXPECT_LT(j.left, 50);
  EXPECT_GE(j.right, 70);
}

TEST(Text, WordBreakingAndMeasuring) {
  Canvas c = text_canvas("8.MS Sans Serif");
  const int line = c.text_metrics().height;
  // The box width is the wider of "Select" and "the next", plus 4. The two asserts make sure
  // neither "Select the" nor "the next piece" fits, so the break gives exactly three lines.
  const int word = std::max(c.text_extent("Select").cx, c.text_extent("the next").cx);
  ASSERT_GT(c.text_extent("Select the").cx, word + 4);
  ASSERT_GT(c.text_extent("the next piece").cx, word + 4);
  Rect measure{10, 10, 10 + word + 4, 10};
  const int h = c.draw_text("Select the next piece", measure, dt_wordbreak | dt_calcrect);
  EXPECT_EQ(h, 3 * line);  // "Select", "the next", "piece"
  EXPECT_EQ(measure.bottom, 10 + 3 * line);
  EXPECT_LE(measure.right - measure.left, word + 4);
  // This check matters for what follows: the box drawn next reuses this canvas and relies on it
  // being empty.
  EXPECT_EQ(find_ink(c).pixels, 0);  // measuring draws nothing

  Rect box{10, 10, 10 + word + 4, 90};
  c.draw_text("Select the next piece", box, dt_wordbreak | dt_center);
  const Ink i = find_ink(c);
  EXPECT_GE(i.top, 10);
  EXPECT_LT(i.bottom, 10 + 3 * line);
  // A bottom below the second line shows the third line, "piece", was drawn.
  EXPECT_GT(i.bottom, 10 + 2 * line);
  EXPECT_GE(i.left, 10);
  EXPECT_LT(i.right, 10 + word + 4);

  // Line breaks, written "\n\r" in the programs' texts, start new lines.
  Rect two{0, 0, 200, 0};
  // "\n\r" is a single break, giving two lines and not three.
  EXPECT_EQ(c.draw_text("one\n\rtwo", two, dt_calcrect), 2 * line);
}

TEST(Text, ReferencePointAlignment) {
  Canvas c = text_canvas("10.Courier.Bold");
  // (100,50) becomes the horizontal centre of the text and its baseline row. The lowest ink row is
  // therefore 49, just above the baseline.
  c.set_text_align(ta_center | ta_baseline);
  c.text_out(100, 50, "S");
  const Ink i = find_ink(c);
  ASSERT_TRUE(i.any());
  EXPECT_LE(std::abs((i.left + i.right + 1) / 2 - 100), 2);
  EXPECT_EQ(i.bottom, 49);  // "S" sits on the baseline
  EXPECT_LT(i.top, 45);
}

TEST(Text, BoldAndMonoBitmaps) {
  Canvas regular = text_canvas("10.MS Sans Serif");
  Canvas bold = text_canvas("10.MS Sans Serif.Bold");
  regular.text_out(5, 5, "Turn");
  bold.text_out(5, 5, "Turn");
  // Bold and regular text are drawn from the same origin, so bold must cover more pixels.
  EXPECT_GT(find_ink(bold).pixels, find_ink(regular).pixels);

  // A 1-bit canvas with no font or text colour set. The check counts black pixels, so the default
  // colour must come out black on a mono bitmap.
  Canvas m;
  ASSERT_TRUE(m.create(60, 20, 1));
  m.bitmap()->fill(white);
  m.set_bk_mode(BkMode::transparent);
  m.text_out(2, 2, "Map");
  int set = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) set += m.pixel(x, y) == black;
  EXPECT_GT(set, 10);
  save_png(*bold.bitmap(), (kvr_test::output_dir() / "gdi_text_bold.png").string());
}

}  // namespace
}  // namespace gdi
