/*
 * Draws pens, brushes and shapes into the bitmap the canvas has selected, with every pixel passing
 * through paint_span or paint_dot, which clip to the bitmap and apply the current mix. Rectangles,
 * ellipses and polygons are broken into per-row spans of fill and outline. Pen outlines are drawn
 * one of three ways: wide solid pens collect capsule spans in a SpanSet, other pens walk segments
 * through pen_segment, and dash patterns carry a position from segment to segment. The shared
 * state read here is target_, mix_, bk_mode_, bk_color_, fill_mode_ and style_pos_. fill_rect
 * forces the copy mix for the call and restores the caller's mix afterwards.
 */
#include "platform/gdi/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

#include "platform/gdi/hatch.h"
#include "platform/gdi/pixel_format.h"

namespace gdi {

namespace {

// The truth table of a mix: bit (pen * 2 + destination) of (mix - 1).
inline std::uint32_t apply_mix(int mix, std::uint32_t p, std::uint32_t d) {
  // Common mixes are computed directly; the rest fall through to the truth table below.
  switch (mix) {
    case mix_copy_pen:
      return p;
    case mix_xor_pen:
      return p ^ d;
    case mix_not:
      return ~d;
    case mix_mask_pen:
      return p & d;
    case mix_merge_pen:
      return p | d;
    case mix_not_xor_pen:
      return ~(p ^ d);
    case mix_nop:
      return d;
    case mix_black:
      return 0;
    case mix_white:
      return ~0u;
    default:
      break;
  }
  // Bit i of t is set when the output is 1 for pen bit (i & 2) and destination bit (i & 1). For
  // example, mix 2 gives t = 1, so only i = 0 is used, producing ~p & ~d. The result has bits
  // above the pixel depth, which paint_dot trims with finish_value.
  const int t = mix - 1;
  std::uint32_t r = 0;
  for (int i = 0; i < 4; ++i)
    if ((t >> i) & 1) r |= ((i & 2) ? p : ~p) & ((i & 1) ? d : ~d);
  return r;
}

// On and off runs of the styled pens, in pixels.
struct Dashes {
  // count is how many entries of runs are used; the runs alternate on and off, starting with on,
  // and period is their sum.
  int count;
  int runs[6];
  int period;
};
const Dashes* dashes_for(PenStyle s) {
  // Each period equals the sum of its runs: 18 + 6, 3 + 3, 9 + 6 + 3 + 6 and 9 + 3 + 3 + 3 + 3 +
  // 3.
  static const Dashes dash{2, {18, 6}, 24};
  static const Dashes dot{2, {3, 3}, 6};
  static const Dashes dash_dot{4, {9, 6, 3, 6}, 24};
  static const Dashes dash_dot_dot{6, {9, 3, 3, 3, 3, 3}, 24};
  switch (s) {
    case PenStyle::dash:
      return &dash;
    case PenStyle::dot:
      return &dot;
    case PenStyle::dash_dot:
      return &dash_dot;
    case PenStyle::dash_dot_dot:
      return &dash_dot_dot;
    default:
      return nullptr;
  }
}
// The position is reduced to one period, then the runs are subtracted in turn; even-numbered runs
// are on. For dash_dot at pos 40, p = 16; subtracting 9 and 6 leaves 1, which falls in run 2 (3
// on), so the result is true.
bool dash_on(const Dashes& d, int pos) {
  int p = pos % d.period;
  for (int i = 0; i < d.count; ++i) {
    if (p < d.runs[i]) return (i % 2) == 0;
    p -= d.runs[i];
  }
  return false;
}

// Pixels of a line from (x0, y0) up to but not including (x1, y1); the minor coordinate is rounded to the
// nearest pixel, halves away from the start.
template <class Plot>
void walk_line(int x0, int y0, int x1, int y1, Plot&& plot) {
  // The differences are taken in 64 bits so that subtracting two extreme ints cannot overflow.
  const std::int64_t dx = std::int64_t{x1} - x0, dy = std::int64_t{y1} - y0;
  const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  if (adx >= ady) {
    for (std::int64_t i = 0; i < adx; ++i) {
      // off is i * ady / adx rounded half up and applied with the step's sign, so halves round
      // away from the start in every direction. From (0, 0) to (4, 1) the offsets are 0, 0, 1, 1,
      // giving (0,0) (1,0) (2,1) (3,1). The end point is never plotted, and a zero-length line
      // plots nothing.
      const std::int64_t off = (2 * i * ady + adx) / (2 * adx);
      plot(static_cast<int>(x0 + sx * i), static_cast<int>(y0 + sy * off));
    }
  } else {
    for (std::int64_t i = 0; i < ady; ++i) {
      const std::int64_t off = (2 * i * adx + ady) / (2 * ady);
      plot(static_cast<int>(x0 + sx * off), static_cast<int>(y0 + sy * i));
    }
  }
}

// Spans gathered per row and merged before painting, so a pixel covered twice is painted once.
class SpanSet {
 public:
  // Empty or reversed spans are dropped, so every row in rows_ has at least one span, which paint
  // relies on when it reads spans[0].
  void add(int y, int x0, int x1) {
    if (x1 > x0) rows_[y].emplace_back(x0, x1);
  }
  template <class Paint>
  void paint(Paint&& paint) {
    for (auto& [y, spans] : rows_) {
      // After sorting by start, spans that overlap or touch are merged because ends are exclusive:
      // [2, 5) and [5, 8) paint once as [2, 8). Rows come out in ascending y order from the map.
      std::sort(spans.begin(), spans.end());
      int a = spans[0].first, b = spans[0].second;
      for (std::size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].first <= b) {
          b = std::max(b, spans[i].second);
        } else {
          paint(y, a, b);
          a = spans[i].first;
          b = spans[i].second;
        }
      }
      paint(y, a, b);
    }
  }

 private:
  std::map<int, std::vector<std::pair<int, int>>> rows_;
};

// A line of width w > 1: the pixels closer than w / 2 to the segment, round at both ends. An even width
// sits half a pixel up and left of the segment, so it covers exactly w rows or columns.
void add_wide_line(SpanSet& set, int x0, int y0, int x1, int y1, int w) {
  // r is the half-width. An even width shifts the segment by -0.5. For w = 2 on a level line the
  // strict test |y - cy| < 1 around y0 - 0.5 keeps rows y0 - 1 and y0: two rows.
  const double r = w / 2.0, s = (w % 2 == 0) ? -0.5 : 0.0;
  const double px = x0 + s, py = y0 + s, qx = x1 + s, qy = y1 + s;
  const double dx = qx - px, dy = qy - py, len2 = dx * dx + dy * dy, len = std::sqrt(len2);
  const double inf = std::numeric_limits<double>::infinity();
  // Rows are scanned from the topmost to the bottommost extent of the end discs; rows with no
  // covered pixel add nothing.
  const int ylo = static_cast<int>(std::floor(std::min(py, qy) - r));
  const int yhi = static_cast<int>(std::ceil(std::max(py, qy) + r));
  for (int y = ylo; y <= yhi; ++y) {
    double lo = inf, hi = -inf;
    // Adds the chord of the end cap disc centred at (cx, cy) on this row; a row that only touches
    // the circle gives no chord.
    auto disc = [&](double cx, double cy) {
      const double e = r * r - (y - cy) * (y - cy);
      if (e > 0) {
        const double hw = std::sqrt(e);
        lo = std::min(lo, cx - hw);
        hi = std::max(hi, cx + hw);
      }
    };
    disc(px, py);
    disc(qx, qy);
    if (len2 > 0) {
      double a = -inf, b = inf;
      // This row's x values whose projection onto the segment lies between its ends: (x - px) * dx
      // + (y - py) * dy between 0 and len2, solved for x. When dx is 0 the test does not depend on
      // x, so the whole row is either in or out.
      const double along = (y - py) * dy;
      if (dx != 0) {
        const double t0 = px + (0 - along) / dx, t1 = px + (len2 - along) / dx;
        a = std::max(a, std::min(t0, t1));
        b = std::min(b, std::max(t0, t1));
      } else if (along < 0 || along > len2) {
        a = inf;
      }
      // This row's x values within r of the segment's line: |(x - px) * dy - (y - py) * dx| < r *
      // len, solved for x. When dy is 0 the distance is the same for every x.
      const double across = dx * (y - py);
      if (dy != 0) {
        const double c0 = px + (across - r * len) / dy, c1 = px + (across + r * len) / dy;
        a = std::max(a, std::min(c0, c1));
        b = std::min(b, std::max(c0, c1));
      } else if (std::fabs(across) >= r * len) {
        a = inf;
      }
      // The capsule is convex, so its part of a row is a single interval, and the min and max of
      // the disc and band pieces give that interval.
      if (a < b) {
        lo = std::min(lo, a);
        hi = std::max(hi, b);
      }
    }
    if (lo < hi) {
      // lo and hi are open bounds: xa is the first integer above lo and xb the last below hi. For
      // lo = 2.0 and hi = 5.5 this gives columns 3 to 5.
      const int xa = static_cast<int>(std::floor(lo)) + 1, xb = static_cast<int>(std::ceil(hi)) - 1;
      if (xa <= xb) set.add(y, xa, xb + 1);
    }
  }
}

// The columns of row y inside the ellipse that fills the box [l, r) × [t, b): pixel centres inside the
// ellipse through the box's outer edges. Empty (x0 > x1) outside.
struct RowSpan {
  // The default (1, 0) is empty.
  int x0 = 1, x1 = 0;  // inclusive
  bool empty() const { return x0 > x1; }
};
RowSpan ellipse_row(int l, int t, int r, int b, int y) {
  RowSpan s;
  if (r <= l || b <= t || y < t || y >= b) return s;
  const double ra = (r - l) / 2.0, rb = (b - t) / 2.0;
  // Pixel x has its centre at x, so the box's outer edges are l - 0.5 and r - 0.5. For l = 0 and r
  // = 4, ra = 2 and cx = 1.5.
  const double cx = l + ra - 0.5, cy = t + rb - 0.5;
  const double q = (y - cy) / rb;
  const double e = 1.0 - q * q;
  if (e < 0) return s;
  const double hw = ra * std::sqrt(e);
  // The 1e-9 lets centres lying exactly on the ellipse count. Results are clamped to the box's
  // columns.
  s.x0 = std::max(l, static_cast<int>(std::ceil(cx - hw - 1e-9)));
  s.x1 = std::min(r - 1, static_cast<int>(std::floor(cx + hw + 1e-9)));
  return s;
}
// The ellipse's pixels less its 4-connected border.
RowSpan ellipse_core_row(int l, int t, int r, int b, int y) {
  // A pixel is kept only when its left and right neighbours (the span shrunk by one) and the
  // pixels above and below are inside the ellipse. Rows are single intervals, so this is an
  // intersection of intervals.
  RowSpan s = ellipse_row(l, t, r, b, y);
  if (s.empty()) return s;
  const RowSpan up = ellipse_row(l, t, r, b, y - 1), down = ellipse_row(l, t, r, b, y + 1);
  // The ellipse's first and last rows have no core.
  if (up.empty() || down.empty()) return RowSpan{};
  s.x0 = std::max({s.x0 + 1, up.x0, down.x0});
  s.x1 = std::min({s.x1 - 1, up.x1, down.x1});
  return s;
}

// Truncating division of -num rounds toward zero, which for a negative quotient is the ceiling: -7
// / 2 gives -3. For positive values (7 + 1) / 2 gives 4.
std::int64_t ceil_div(std::int64_t num, std::int64_t den) {  // den > 0
  return num >= 0 ? (num + den - 1) / den : -((-num) / den);
}

}  // namespace

// On failure the canvas's own previous bitmap is released as well, and nothing is selected.
bool Canvas::create(int width, int height, int bits, Palette palette) {
  auto b = std::make_unique<Bitmap>();
  if (!b->create(width, height, bits, std::move(palette))) {
    target_ = nullptr;
    owned_.reset();
    return false;
  }
  owned_ = std::move(b);
  target_ = owned_.get();
  return true;
}

Bitmap* Canvas::select(Bitmap* target) {
  Bitmap* before = target_;
  target_ = target;
  return before;
}

Color Canvas::pixel(int x, int y) const {
  return target_ ? target_->pixel(x, y) : invalid_color;
}

Color Canvas::set_pixel(int x, int y, Color c) {
  if (!target_ || target_->empty() || x < 0 || y < 0 || x >= target_->width() || y >= target_->height())
    return invalid_color;
  target_->set_pixel(x, y, c);
  return target_->pixel(x, y);
}

// Callers must have a bitmap selected, because target_ is dereferenced without a test; only the
// coordinates are checked.
void Canvas::paint_dot(int x, int y, std::uint32_t value) {
  Bitmap& b = *target_;
  if (x < 0 || y < 0 || x >= b.width() || y >= b.height()) return;
  std::uint8_t* row = b.row(y);
  std::uint32_t v = value;
  // The copy mix does not read the destination.
  if (mix_ != mix_copy_pen) v = apply_mix(mix_, value, detail::read_value(row, x, b.bits()));
  detail::write_value(row, x, b.bits(), detail::finish_value(v, b.bits()));
}

// x1 is exclusive; the span is clipped to the row before anything is written.
void Canvas::paint_span(int y, int x0, int x1, const Ink& ink) {
  if (!target_ || target_->empty()) return;
  Bitmap& b = *target_;
  if (y < 0 || y >= b.height()) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, b.width());
  if (x0 >= x1) return;
  // A plain copy-mix fill writes raw bytes; hatches and other mixes go through paint_dot pixel by
  // pixel below.
  if (!ink.hatched && mix_ == mix_copy_pen) {
    const std::uint32_t v = detail::finish_value(ink.value, b.bits());
    std::uint8_t* row = b.row(y);
    if (b.bits() == 32) {
      // Each 32-bit pixel is the four bytes of the finished value.
      for (int x = x0; x < x1; ++x) std::memcpy(row + 4 * static_cast<std::size_t>(x), &v, 4);
    } else if (b.bits() == 8) {
      std::memset(row + x0, static_cast<int>(v), static_cast<std::size_t>(x1 - x0));
    } else if (b.bits() == 24) {
      // The board view fills whole screens of 24-bit pixels: sixteen pixels (48 bytes) at a time. A short
      // span (a piece's marker, a dot) lays only the pixels it paints.
      std::uint8_t pattern[48];
      // Only min(span, 16) pixels of the pattern are laid. When the span is shorter than 16, n is
      // exactly those bytes; otherwise the pattern is whole. A 20-pixel span copies 48 bytes, then
      // 12 bytes (4 pixels) from the pattern's start.
      const int laid = std::min(x1 - x0, 16);
      for (int i = 0; i < laid; ++i) detail::write_value(pattern, i, 24, v);
      std::uint8_t* p = row + 3 * static_cast<std::size_t>(x0);
      std::size_t n = 3 * static_cast<std::size_t>(x1 - x0);
      for (; n >= sizeof pattern; n -= sizeof pattern, p += sizeof pattern)
        std::memcpy(p, pattern, sizeof pattern);
      std::memcpy(p, pattern, n);
    } else {
      // Other depths, including depths below one byte, are written one pixel at a time.
      for (int x = x0; x < x1; ++x) detail::write_value(row, x, b.bits(), v);
    }
    return;
  }
  // Pixels off the hatch lines with no background are left as they were.
  for (int x = x0; x < x1; ++x) {
    if (!ink.hatched || detail::hatch_on(ink.hatch, x, y))
      paint_dot(x, y, ink.value);
    else if (ink.has_back)
      paint_dot(x, y, ink.back);
  }
}

// The brush's colour, hatched over the background colour where the background is opaque.
Canvas::Ink Canvas::brush_ink(const Brush& brush) const {
  // Needs a selected bitmap, because pixel values are taken from target_.
  Ink ink;
  ink.value = target_->value_of(brush.color);
  if (brush.style == BrushStyle::hatched) {
    ink.hatched = true;
    ink.hatch = brush.hatch;
    ink.has_back = bk_mode_ == BkMode::opaque;
    ink.back = target_->value_of(bk_color_);
  }
  return ink;
}

void Canvas::fill_with(const Rect& r, const Brush& brush) {
  if (!target_ || target_->empty() || brush.style == BrushStyle::null) return;
  const Ink ink = brush_ink(brush);
  const Rect c = intersect(r, target_->bounds());
  if (c.empty()) return;
  // Byte copies are only used from 8 bits up, where each pixel starts on a byte boundary.
  if (!ink.hatched && mix_ == mix_copy_pen && target_->bits() >= 8) {
    // Every row of a plain fill is the same bytes: the first row is painted and copied down.
    paint_span(c.top, c.left, c.right, ink);
    // Byte offset of the left edge: a 24-bit rectangle at left 10 starts 30 bytes into each row.
    const std::size_t offset =
        static_cast<std::size_t>(c.left) * static_cast<std::size_t>(target_->bits() / 8);
    const std::size_t n = static_cast<std::size_t>(c.width()) * static_cast<std::size_t>(target_->bits() / 8);
    const std::uint8_t* first = target_->row(c.top) + offset;
    for (int y = c.top + 1; y < c.bottom; ++y) std::memcpy(target_->row(y) + offset, first, n);
    return;
  }
  for (int y = c.top; y < c.bottom; ++y) paint_span(y, c.left, c.right, ink);
}

// The caller's mix is restored after the fill.
void Canvas::fill_rect(const Rect& r, const Brush& b) {
  // Filling is a pattern copy: the mix does not take part.
  const Mix keep = mix_;
  mix_ = mix_copy_pen;
  fill_with(r, b);
  mix_ = keep;
}

// The side strips exclude the top and bottom rows, so no pixel lies in two strips. A frame one row
// high paints that row twice through the top and bottom strips, and its side strips are empty.
void Canvas::frame_rect(const Rect& r, const Brush& b) {
  if (r.empty()) return;
  fill_rect(Rect{r.left, r.top, r.right, r.top + 1}, b);
  fill_rect(Rect{r.left, r.bottom - 1, r.right, r.bottom}, b);
  fill_rect(Rect{r.left, r.top + 1, r.left + 1, r.bottom - 1}, b);
  fill_rect(Rect{r.right - 1, r.top + 1, r.right, r.bottom - 1}, b);
}

void Canvas::invert_rect(const Rect& r) {
  if (r.empty()) return;
  // dstinvert uses only the destination, so the brush plays no part.
  pat_blt(r.left, r.top, r.width(), r.height(), dstinvert);
}

// style_pos is read and advanced so that a dash pattern continues across consecutive segments.
void Canvas::pen_segment(int x0, int y0, int x1, int y1, int& style_pos, const Pen& pen) {
  if (!target_ || target_->empty() || pen.style == PenStyle::null) return;
  const std::uint32_t v = target_->value_of(pen.color);
  const Dashes* d = dashes_for(pen.style);
  if (!d) {
    if (pen.width > 1) {
      SpanSet set;
      add_wide_line(set, x0, y0, x1, y1, pen.width);
      Ink ink;
      ink.value = v;
      set.paint([&](int y, int a, int b) { paint_span(y, a, b, ink); });
    } else if (y0 == y1) {
      // A level line is the span of the pixels the walk would set: from the start up to the end, or down
      // to the pixel after it.
      Ink ink;
      ink.value = v;
      // A level walk toward smaller x sets x0 down to x1 + 1: from 5 to 2 it sets 5, 4 and 3,
      // which is the span [3, 6).
      if (x1 > x0)
        paint_span(y0, x0, x1, ink);
      else if (x1 < x0)
        paint_span(y0, x1 + 1, x0 + 1, ink);
    } else {
      walk_line(x0, y0, x1, y1, [&](int x, int y) { paint_dot(x, y, v); });
    }
    return;
  }
  // A styled pen of width w is w one-pixel lines side by side across the line's minor axis, each with the
  // same pattern, so the dashes stay square to the line and as long as at width 1. The band covers the
  // same rows or columns as a solid pen of that width.
  const bool gaps = bk_mode_ == BkMode::opaque;
  const std::uint32_t back = target_->value_of(bk_color_);
  const int w = std::max(1, pen.width);
  // Mostly horizontal lines are offset in y, others in x; ties count as horizontal.
  const bool shift_y = std::abs(std::int64_t{x1} - x0) >= std::abs(std::int64_t{y1} - y0);
  const int start = style_pos;
  // The offsets run from -(w / 2) to (w - 1) / 2: -1 to 1 for w = 3 and -2 to 1 for w = 4,
  // matching the up-and-left shift of even solid widths.
  for (int k = -(w / 2); k <= (w - 1) / 2; ++k) {
    const int ox = shift_y ? 0 : k, oy = shift_y ? k : 0;
    // Every parallel line starts at the same pattern position so the dashes line up across the
    // band.
    int pos = start;
    walk_line(x0 + ox, y0 + oy, x1 + ox, y1 + oy, [&](int x, int y) {
      if (dash_on(*d, pos))
        paint_dot(x, y, v);
      else if (gaps)
        paint_dot(x, y, back);
      ++pos;
    });
    // The lines all have the same pixel count, so style_pos ends at start plus one line's length.
    style_pos = pos;
  }
}

bool Canvas::wide_solid_pen() const {
  return pen_.width > 1 && pen_.style == PenStyle::solid;
}

void Canvas::move_to(int x, int y) {
  pos_ = Point{x, y};
  // A new path restarts the dash pattern.
  style_pos_ = 0;
}

void Canvas::line_to(int x, int y) {
  pen_segment(pos_.x, pos_.y, x, y, style_pos_, pen_);
  pos_ = Point{x, y};
}

void Canvas::polyline(const Point* points, int count) {
  if (!points || count < 2 || !target_ || pen_.style == PenStyle::null) return;
  // All segments go into one SpanSet, so pixels where segments meet are painted once, which
  // matters for mixes such as XOR.
  if (wide_solid_pen()) {
    SpanSet set;
    for (int i = 0; i + 1 < count; ++i)
      add_wide_line(set, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, pen_.width);
    Ink ink;
    ink.value = target_->value_of(pen_.color);
    set.paint([&](int y, int a, int b) { paint_span(y, a, b, ink); });
    return;
  }
  // The pattern starts at 0 and runs on through the whole path, independent of style_pos_.
  int style = 0;
  for (int i = 0; i + 1 < count; ++i)
    pen_segment(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, style, pen_);
}

void Canvas::rectangle(int left, int top, int right, int bottom) {
  if (!target_ || target_->empty()) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (pen_.style == PenStyle::null) {
    // With no pen the brush covers columns left to right - 2 and rows top to bottom - 2.
    fill_with(Rect{left, top, right - 1, bottom - 1}, brush_);
    return;
  }
  if (right - left < 1 || bottom - top < 1) return;
  const int w = std::max(1, pen_.width);
  // The fill starts just past the pen's band. For w = 3 the pen on column left covers left - 1 to
  // left + 1, so the fill starts at left + 2; on the right it ends before right - 2. For w = 2 the
  // band shifts up and left, so the fill starts at left + 1.
  fill_with(Rect{left + (w - 1) / 2 + 1, top + (w - 1) / 2 + 1, right - 1 - w / 2, bottom - 1 - w / 2},
            brush_);
  const Point path[5] = {
      {left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
  if (wide_solid_pen()) {
    SpanSet set;
    for (int i = 0; i < 4; ++i) add_wide_line(set, path[i].x, path[i].y, path[i + 1].x, path[i + 1].y, w);
    Ink ink;
    ink.value = target_->value_of(pen_.color);
    set.paint([&](int y, int a, int b) { paint_span(y, a, b, ink); });
    return;
  }
  // A box one pixel wide or high would have its segments retrace the same pixels, so it is painted
  // as one block.
  if (w == 1 && (right - left == 1 || bottom - top == 1)) {
    // One pixel wide or high: the outline is the box itself, painted once.
    Ink ink;
    ink.value = target_->value_of(pen_.color);
    for (int y = top; y < bottom; ++y) paint_span(y, left, right, ink);
    return;
  }
  int style = 0;
  for (int i = 0; i < 4; ++i) pen_segment(path[i].x, path[i].y, path[i + 1].x, path[i + 1].y, style, pen_);
}

void Canvas::ellipse(int left, int top, int right, int bottom) {
  if (!target_ || target_->empty()) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const bool brush = brush_.style != BrushStyle::null;
  const Ink fill = brush ? brush_ink(brush_) : Ink{};
  if (pen_.style == PenStyle::null) {
    if (!brush) return;
    // Without a pen the brush fills the ellipse of the box shrunk by one row and one column.
    for (int y = top; y < bottom - 1; ++y) {
      const RowSpan s = ellipse_row(left, top, right - 1, bottom - 1, y);
      if (!s.empty()) paint_span(y, s.x0, s.x1 + 1, fill);
    }
    return;
  }
  const int w = std::max(1, pen_.width);
  // The outer box grows by the pen width, split as for wide lines; the inner box lies w - 1 inside
  // it. For w = 1 both equal the shape's box, so the pen is the ellipse's one-pixel border.
  const int ol = left - w / 2, ot = top - w / 2, orr = right + (w - 1) / 2, ob = bottom + (w - 1) / 2;
  const int il = ol + (w - 1), it = ot + (w - 1), ir = orr - (w - 1), ib = ob - (w - 1);
  Ink line;
  line.value = target_->value_of(pen_.color);
  for (int y = ot; y < ob; ++y) {
    const RowSpan outer = ellipse_row(ol, ot, orr, ob, y);
    if (outer.empty()) continue;
    const RowSpan core = ellipse_core_row(il, it, ir, ib, y);
    // Rows without a core (the top and bottom of the ring) are pen throughout.
    if (core.empty()) {
      paint_span(y, outer.x0, outer.x1 + 1, line);
      continue;
    }
    paint_span(y, outer.x0, core.x0, line);
    if (brush) paint_span(y, core.x0, core.x1 + 1, fill);
    paint_span(y, core.x1 + 1, outer.x1 + 1, line);
  }
}

// The fill comes first and the outline is drawn over it, including the closing side from the last
// point back to the first.
void Canvas::polygon(const Point* points, int count) {
  if (!points || count < 2 || !target_ || target_->empty()) return;
  if (brush_.style != BrushStyle::null && count >= 3) {
    const Ink fill = brush_ink(brush_);
    struct Edge {
      std::int64_t xt, yt, xb, yb;
      int dir;
    };
    std::vector<Edge> edges;
    int ymin = points[0].y, ymax = points[0].y;
    for (int i = 0; i < count; ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % count];
      ymin = std::min(ymin, a.y);
      ymax = std::max(ymax, a.y);
      // Level edges produce no crossings and are skipped.
      if (a.y == b.y) continue;
      // Edges are stored top to bottom; dir records whether the edge runs down (+1) or up (-1),
      // which winding filling needs.
      if (a.y < b.y)
        edges.push_back({a.x, a.y, b.x, b.y, 1});
      else
        edges.push_back({b.x, b.y, a.x, a.y, -1});
    }
    struct Cross {
      double at;
      std::int64_t x;
      int dir;
    };
    std::vector<Cross> crossings;
    // ymax is exclusive, so the row of the bottom vertex is not filled; rows are clipped to the
    // bitmap.
    const int y0 = std::max(ymin, 0), y1 = std::min(ymax, target_->height());
    for (int y = y0; y < y1; ++y) {
      crossings.clear();
      for (const Edge& e : edges) {
        // Each edge covers [yt, yb), so a vertex shared by two edges is counted once.
        if (y < e.yt || y >= e.yb) continue;
        const std::int64_t den = e.yb - e.yt;
        // The crossing is num / den exactly. Its ceiling is the first pixel centre on or right of
        // it, and as an exclusive end it stops before a right edge. The edge (0, 0)–(3, 4) at y =
        // 2 gives 6 / 4 = 1.5, so column 2.
        const std::int64_t num = e.xt * den + (y - e.yt) * (e.xb - e.xt);
        crossings.push_back({static_cast<double>(num) / static_cast<double>(den), ceil_div(num, den), e.dir});
      }
      std::sort(crossings.begin(), crossings.end(),
                [](const Cross& a, const Cross& b) { return a.at < b.at; });
      // Even-odd rule: spans run between crossings 1–2, 3–4, and so on.
      if (fill_mode_ == FillMode::alternate) {
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
          paint_span(y, static_cast<int>(crossings[i].x), static_cast<int>(crossings[i + 1].x), fill);
      } else {
        // Nonzero rule: a span opens where the winding count leaves 0 and closes where it returns
        // to 0.
        int winding = 0;
        std::int64_t start = 0;
        for (const Cross& c : crossings) {
          const int before = winding;
          winding += c.dir;
          if (before == 0 && winding != 0) start = c.x;
          if (before != 0 && winding == 0)
            paint_span(y, static_cast<int>(start), static_cast<int>(c.x), fill);
        }
      }
    }
  }
  if (pen_.style == PenStyle::null) return;
  if (wide_solid_pen()) {
    SpanSet set;
    for (int i = 0; i < count; ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % count];
      add_wide_line(set, a.x, a.y, b.x, b.y, pen_.width);
    }
    Ink ink;
    ink.value = target_->value_of(pen_.color);
    set.paint([&](int y, int a, int b) { paint_span(y, a, b, ink); });
    return;
  }
  int style = 0;
  for (int i = 0; i < count; ++i) {
    const Point& a = points[i];
    const Point& b = points[(i + 1) % count];
    pen_segment(a.x, a.y, b.x, b.y, style, pen_);
  }
}

bool Canvas::flood_fill(int x, int y, Color c, FloodFill mode) {
  if (!target_ || target_->empty()) return false;
  Bitmap& b = *target_;
  const int w = b.width(), h = b.height();
  if (x < 0 || y < 0 || x >= w || y >= h) return false;
  // Values are masked so that only the pixel's own bits are compared.
  const std::uint32_t mask = detail::value_mask(b.bits());
  const std::uint32_t target = b.value_of(c) & mask;
  std::vector<bool> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
  auto fits = [&](int px, int py) {
    // Pixels already placed in a run never fit again, so each pixel joins at most one run and the
    // loop ends.
    if (seen[static_cast<std::size_t>(py) * w + px]) return false;
    const std::uint32_t v = detail::read_value(b.row(py), px, b.bits()) & mask;
    return mode == FloodFill::surface ? v == target : v != target;
  };
  // The start is tested before anything is allocated for the search.
  if (!fits(x, y)) return false;
  const bool paint = brush_.style != BrushStyle::null;
  const Ink ink = paint ? brush_ink(brush_) : Ink{};
  // Runs of a row are found and marked before they are painted, so painting never changes what is tested.
  std::vector<Point> stack{{x, y}};
  std::vector<std::pair<int, std::pair<int, int>>> runs;
  while (!stack.empty()) {
    const Point p = stack.back();
    stack.pop_back();
    // A popped seed may have been covered by a run found since it was pushed.
    if (!fits(p.x, p.y)) continue;
    int a = p.x, e = p.x;
    while (a > 0 && fits(a - 1, p.y)) --a;
    while (e + 1 < w && fits(e + 1, p.y)) ++e;
    for (int i = a; i <= e; ++i) seen[static_cast<std::size_t>(p.y) * w + i] = true;
    runs.push_back({p.y, {a, e + 1}});
    // One seed is pushed for each stretch of fitting pixels above and below the run; extension
    // from those seeds reaches pixels beyond the run's ends.
    for (int ny : {p.y - 1, p.y + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool in_run = false;
      for (int i = a; i <= e; ++i) {
        const bool f = fits(i, ny);
        if (f && !in_run) stack.push_back({i, ny});
        in_run = f;
      }
    }
  }
  // Painting waits until the search is complete. With the null brush nothing is painted, yet the
  // call still returns true.
  if (paint)
    for (const auto& r : runs) paint_span(r.first, r.second.first, r.second.second, ink);
  return true;
}

}  // namespace gdi
