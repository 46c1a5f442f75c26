#pragma once
// A memory canvas: drawing state (pen, brush, font, colours, modes, current position) over a bitmap that it
// owns (create) or is attached to (select). Everything is clipped to the bitmap; a canvas without a bitmap
// draws nothing. Pixels are exact: no antialiasing anywhere, so a test can check chosen pixels.
//
// The raster rules are the original platform's:
// - Shapes given by corners (l, t) and (r, b) cover columns l to r - 1 and rows t to b - 1: the outline in
//   the pen, the inside in the brush. With the null pen only the brush is drawn, over one column and one row
//   less (l to r - 2, t to b - 2). Solid pens wider than 1 are centred on the outline, with round ends and
//   joins.
// - A line from P to Q sets the pixels from P up to but not including Q. Dash, dot, dash-dot and
//   dash-dot-dot pens of width 1 run their pattern along the pixels (dash 18 on 6 off, dot 3 on 3 off,
//   dash-dot 9 6 3 6, dash-dot-dot 9 3 3 3 3 3), continued from one line_to to the next and restarted by
//   move_to; their gaps take the background colour when the background mode is opaque. A wider styled pen
//   draws that many such lines side by side (stacked vertically for mostly horizontal lines, else side by
//   side horizontally), all with the same pattern, over the rows or columns a solid pen of the width covers.
// - Polygons are filled by pixel centres on or right of a left edge and left of a right edge, rows from the
//   top vertex down to but not including the bottom one; the outline is then drawn with every vertex.
// - Hatched brushes repeat an 8 × 8 pattern from the bitmap's origin: the lines in the brush colour, the
//   pixels between them in the background colour when the background mode is opaque, else left as they were.
// - Block copies combine pattern (the brush), source and destination by any of the 256 raster operations.
//   Between bitmaps of different depths the source goes through its colours; from a 1-bit source into a
//   deeper bitmap, 0 bits take the destination canvas's text colour and 1 bits its background colour (with
//   the default black text on white a mask stays black and white); from a deeper source into a 1-bit
//   bitmap, pixels of the source canvas's background colour become 1 and all others 0. Indexed bitmaps
//   combine palette positions; a colour drawn into one takes the nearest palette entry.
// - Stretched copies take the source pixel nearest to each destination pixel's centre: whole rows and
//   columns are repeated or dropped, never blended.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/font.h"
#include "platform/gdi/types.h"

namespace gdi {

// Raster operations of block copies, by their original codes; the third byte is the truth table over
// pattern (0xF0), source (0xCC) and destination (0xAA).
using Rop = std::uint32_t;
inline constexpr Rop srccopy = 0x00CC0020;
inline constexpr Rop srcpaint = 0x00EE0086;     // source OR destination
inline constexpr Rop srcand = 0x008800C6;       // source AND destination
inline constexpr Rop srcinvert = 0x00660046;    // source XOR destination
inline constexpr Rop srcerase = 0x00440328;     // source AND NOT destination
inline constexpr Rop notsrccopy = 0x00330008;   // NOT source
inline constexpr Rop notsrcerase = 0x001100A6;  // NOT (source OR destination)
inline constexpr Rop mergecopy = 0x00C000CA;    // pattern AND source
inline constexpr Rop mergepaint = 0x00BB0226;   // NOT source OR destination
inline constexpr Rop patcopy = 0x00F00021;
inline constexpr Rop patpaint = 0x00FB0A09;
inline constexpr Rop patinvert = 0x005A0049;  // pattern XOR destination
inline constexpr Rop dstinvert = 0x00550009;
inline constexpr Rop blackness = 0x00000042;
inline constexpr Rop whiteness = 0x00FF0062;

// How pens, brushes and text combine with the pixels under them, by their original numbers: the value - 1
// is the truth table over pen (0xC) and destination (0xA).
using Mix = int;
inline constexpr Mix mix_black = 1;
inline constexpr Mix mix_not = 6;  // NOT destination
inline constexpr Mix mix_xor_pen = 7;
inline constexpr Mix mix_mask_pen = 9;  // pen AND destination
inline constexpr Mix mix_not_xor_pen = 10;
inline constexpr Mix mix_nop = 11;
inline constexpr Mix mix_copy_pen = 13;
inline constexpr Mix mix_merge_pen = 15;  // pen OR destination
inline constexpr Mix mix_white = 16;

enum class PenStyle { solid, dash, dot, dash_dot, dash_dot_dot, null };
struct Pen {
  PenStyle style = PenStyle::solid;
  int width = 1;
  Color color = black;
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { solid, null, hatched };
enum class Hatch { horizontal, vertical, fdiagonal, bdiagonal, cross, diagcross };
struct Brush {
  BrushStyle style = BrushStyle::solid;
  Color color = white;
  Hatch hatch = Hatch::horizontal;
  friend bool operator==(const Brush&, const Brush&) = default;
};

inline Pen solid_pen(Color c, int width = 1) {
  return Pen{PenStyle::solid, width, c};
}
inline Pen null_pen() {
  return Pen{PenStyle::null, 1, black};
}
inline Brush solid_brush(Color c) {
  return Brush{BrushStyle::solid, c, Hatch::horizontal};
}
inline Brush null_brush() {
  return Brush{BrushStyle::null, white, Hatch::horizontal};
}
inline Brush hatch_brush(Hatch h, Color c) {
  return Brush{BrushStyle::hatched, c, h};
}

enum class BkMode { transparent, opaque };
enum class FillMode { alternate, winding };
enum class FloodFill { border, surface };

// draw_text formats, by their original values; they combine with |.
inline constexpr unsigned dt_top = 0x0, dt_left = 0x0, dt_center = 0x1, dt_right = 0x2, dt_vcenter = 0x4,
                          dt_bottom = 0x8, dt_wordbreak = 0x10, dt_singleline = 0x20, dt_noclip = 0x100,
                          dt_calcrect = 0x400, dt_noprefix = 0x800;
// text_out alignment of the reference point, by the original values.
inline constexpr unsigned ta_left = 0, ta_right = 2, ta_center = 6, ta_top = 0, ta_bottom = 8,
                          ta_baseline = 24;

class Canvas {
 public:
  Canvas() = default;
  explicit Canvas(Bitmap* target) : target_(target) {}
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  Canvas(Canvas&&) = default;
  Canvas& operator=(Canvas&&) = default;
  ~Canvas() = default;

  // Makes a bitmap of its own and draws into it (see Bitmap::create); false leaves no bitmap selected.
  bool create(int width, int height, int bits, Palette palette = {});
  // Draws into another bitmap from now on (nullptr: none); returns the one drawn into before. A bitmap of
  // the canvas's own stays alive with the canvas.
  Bitmap* select(Bitmap* target);
  Bitmap* bitmap() { return target_; }
  const Bitmap* bitmap() const { return target_; }
  int width() const { return target_ ? target_->width() : 0; }
  int height() const { return target_ ? target_->height() : 0; }

  // Drawing state; the defaults are a black solid pen of width 1, a white solid brush, black text on a white
  // opaque background, copy mix, alternate filling, "8.MS Sans Serif", left-top text alignment, (0, 0).
  const Pen& pen() const { return pen_; }
  void set_pen(const Pen& p) { pen_ = p; }
  const Brush& brush() const { return brush_; }
  void set_brush(const Brush& b) { brush_ = b; }
  const Font& font() const { return font_; }
  void set_font(const Font& f) { font_ = f; }
  void set_font(std::string_view name) { font_ = Font::parse(name); }
  Color text_color() const { return text_color_; }
  void set_text_color(Color c) { text_color_ = c; }
  Color bk_color() const { return bk_color_; }
  void set_bk_color(Color c) { bk_color_ = c; }
  BkMode bk_mode() const { return bk_mode_; }
  void set_bk_mode(BkMode m) { bk_mode_ = m; }
  Mix mix() const { return mix_; }
  void set_mix(Mix m) { mix_ = (m >= 1 && m <= 16) ? m : mix_copy_pen; }
  FillMode fill_mode() const { return fill_mode_; }
  void set_fill_mode(FillMode m) { fill_mode_ = m; }
  unsigned text_align() const { return text_align_; }
  void set_text_align(unsigned a) { text_align_ = a; }
  Point position() const { return pos_; }

  // Single pixels. pixel gives invalid_color outside the bitmap; set_pixel returns the colour it set
  // (the nearest palette colour in an indexed bitmap), invalid_color outside.
  Color pixel(int x, int y) const;
  Color set_pixel(int x, int y, Color c);

  // Block copies of w × h pixels from (sx, sy) of the source to (x, y). False only when nothing can be done
  // (no bitmap, a size below 0, a source needed but empty); clipping to either bitmap is not a failure.
  // A copy inside one bitmap behaves as if the source were read whole first, so overlapping moves scroll.
  bool bit_blt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, Rop rop);
  bool bit_blt(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, Rop rop);
  // The source rectangle sw × sh scaled to w × h; sizes must not be negative.
  bool stretch_blt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, int sw, int sh, Rop rop);
  bool stretch_blt(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh, Rop rop);
  // Operations without a source (pattern and destination only).
  bool pat_blt(int x, int y, int w, int h, Rop rop);
  // Block copies (the three above) change only the pixels inside this rectangle until it is cleared; every
  // pixel inside comes out as without it. For a drawing of which only a part will be used.
  void set_copy_clip(const Rect& r) {
    copy_clip_ = r;
    has_copy_clip_ = true;
  }
  void clear_copy_clip() { has_copy_clip_ = false; }

  // Fills, frames and inverts without the pen; the brush given, not the canvas's.
  void fill_rect(const Rect& r, const Brush& b);
  void fill_rect(const Rect& r, Color c) { fill_rect(r, solid_brush(c)); }
  void frame_rect(const Rect& r, const Brush& b);
  void invert_rect(const Rect& r);

  void rectangle(int left, int top, int right, int bottom);
  void rectangle(const Rect& r) { rectangle(r.left, r.top, r.right, r.bottom); }
  void ellipse(int left, int top, int right, int bottom);
  void polygon(const Point* points, int count);
  void polygon(const std::vector<Point>& points) { polygon(points.data(), static_cast<int>(points.size())); }
  // Open path; the last point is not drawn. Leaves the current position alone.
  void polyline(const Point* points, int count);
  void polyline(const std::vector<Point>& points) {
    polyline(points.data(), static_cast<int>(points.size()));
  }
  void move_to(int x, int y);
  void line_to(int x, int y);
  // Fills with the brush from (x, y): surface fills the 4-connected pixels of colour c, border fills up to
  // pixels of colour c. False when (x, y) is outside or (surface) not of colour c, or (border) of colour c.
  bool flood_fill(int x, int y, Color c, FloodFill mode);

  // Text in the font and text colour; an opaque background mode first fills the text's cells with the
  // background colour.
  void text_out(int x, int y, std::string_view text);
  // Text laid out in a box by a dt_ format: one line (dt_singleline, line breaks ignored) or lines broken at
  // line breaks and, with dt_wordbreak, between words; horizontal alignment per line; vertical alignment
  // (dt_vcenter, dt_bottom) of single-line text only; clipped to the box unless dt_noclip. dt_calcrect draws
  // nothing and sets the box's right and bottom to what the text needs. Returns the height of the text, or
  // with dt_vcenter or dt_bottom the offset from the box's top to the text's bottom.
  int draw_text(std::string_view text, Rect& box, unsigned format);
  Size text_extent(std::string_view text) const { return gdi::text_extent(font_, text); }
  TextMetrics text_metrics() const { return gdi::text_metrics(font_); }

  // The layer's own painting steps, shared by its drawing files.
  struct Ink;
  void paint_span(int y, int x0, int x1, const Ink& ink);
  void paint_dot(int x, int y, std::uint32_t value);

 private:
  bool blit(int x, int y, int w, int h, const Bitmap* src, int sx, int sy, Color src_bk, Rop rop);
  bool stretch(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh, Color src_bk,
               Rop rop);
  void fill_with(const Rect& r, const Brush& b);
  Ink brush_ink(const Brush& brush) const;
  void pen_segment(int x0, int y0, int x1, int y1, int& style_pos, const Pen& pen);
  bool wide_solid_pen() const;
  void draw_text_line(int x, int y, std::string_view text, const Rect* clip);

  std::unique_ptr<Bitmap> owned_;
  Bitmap* target_ = nullptr;
  Pen pen_;
  Brush brush_;
  Font font_;
  Color text_color_ = black;
  Color bk_color_ = white;
  BkMode bk_mode_ = BkMode::opaque;
  Mix mix_ = mix_copy_pen;
  FillMode fill_mode_ = FillMode::alternate;
  unsigned text_align_ = ta_left | ta_top;
  Point pos_;
  int style_pos_ = 0;
  Rect copy_clip_;
  bool has_copy_clip_ = false;
};

// What a drawn pixel becomes: one value, or a hatch of the value on a background (left alone when none).
struct Canvas::Ink {
  std::uint32_t value = 0;
  bool hatched = false;
  Hatch hatch = Hatch::horizontal;
  bool has_back = false;
  std::uint32_t back = 0;
};

}  // namespace gdi
