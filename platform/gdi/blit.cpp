// Block copies with raster operations. Same-depth copies of whole bytes work on the rows' bytes directly
// (the board view moves full-screen images and hundreds of masked symbols per frame); everything else goes
// through rows of pixel values in the destination's terms.

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/gdi/canvas.h"
#include "platform/gdi/hatch.h"
#include "platform/gdi/pixel_format.h"

namespace gdi {

namespace {

constexpr bool uses_source(unsigned code) {
  return ((code >> 2) & 0x33u) != (code & 0x33u);
}
constexpr bool uses_pattern(unsigned code) {
  return ((code >> 4) & 0x0Fu) != (code & 0x0Fu);
}
constexpr bool uses_dest(unsigned code) {
  return ((code >> 1) & 0x55u) != (code & 0x55u);
}

// Bit (pattern * 4 + source * 2 + destination) of the code is the result for those three bits.
inline std::uint32_t rop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t r = 0;
  for (unsigned i = 0; i < 8; ++i)
    if ((code >> i) & 1u) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return r;
}

void combine(unsigned code, const std::uint32_t* p, const std::uint32_t* s, std::uint32_t* d, int n) {
  switch (code) {
    case 0xCC:
      std::memcpy(d, s, sizeof(std::uint32_t) * static_cast<std::size_t>(n));
      break;
    case 0x88:
      for (int i = 0; i < n; ++i) d[i] &= s[i];
      break;
    case 0xEE:
      for (int i = 0; i < n; ++i) d[i] |= s[i];
      break;
    case 0x66:
      for (int i = 0; i < n; ++i) d[i] ^= s[i];
      break;
    case 0x33:
      for (int i = 0; i < n; ++i) d[i] = ~s[i];
      break;
    case 0x44:
      for (int i = 0; i < n; ++i) d[i] = s[i] & ~d[i];
      break;
    case 0x11:
      for (int i = 0; i < n; ++i) d[i] = ~(s[i] | d[i]);
      break;
    case 0xBB:
      for (int i = 0; i < n; ++i) d[i] = ~s[i] | d[i];
      break;
    case 0xC0:
      for (int i = 0; i < n; ++i) d[i] = p[i] & s[i];
      break;
    case 0xF0:
      std::memcpy(d, p, sizeof(std::uint32_t) * static_cast<std::size_t>(n));
      break;
    case 0x5A:
      for (int i = 0; i < n; ++i) d[i] ^= p[i];
      break;
    case 0x55:
      for (int i = 0; i < n; ++i) d[i] = ~d[i];
      break;
    default:
      for (int i = 0; i < n; ++i) d[i] = rop3(code, p ? p[i] : 0, s ? s[i] : 0, d[i]);
      break;
  }
}

// One operation over n bytes, sixteen at a time: the symbols drawn through masks are rows of a few hundred
// bytes, and a byte at a time is several times slower than the memory allows. The caller makes sure the
// two ranges do not overlap.
using Chunk = std::uint64_t __attribute__((vector_size(16)));
template <class Op>
inline void bytewise(const std::uint8_t* __restrict s, std::uint8_t* __restrict d, std::size_t n, Op op) {
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    Chunk a, b;
    std::memcpy(&a, s + i, 16);
    std::memcpy(&b, d + i, 16);
    b = op(a, b);
    std::memcpy(d + i, &b, 16);
  }
  for (; i + 8 <= n; i += 8) {
    std::uint64_t a, b;
    std::memcpy(&a, s + i, 8);
    std::memcpy(&b, d + i, 8);
    b = op(a, b);
    std::memcpy(d + i, &b, 8);
  }
  for (; i < n; ++i) d[i] = static_cast<std::uint8_t>(op(std::uint64_t{s[i]}, std::uint64_t{d[i]}));
}

// The byte-wise forms of the source-and-destination operations; false for the others.
bool combine_bytes(unsigned code, const std::uint8_t* s, std::uint8_t* d, std::size_t n) {
  switch (code) {
    case 0xCC:
      std::memmove(d, s, n);
      return true;
    case 0x88:
      bytewise(s, d, n, [](auto a, auto b) { return a & b; });
      return true;
    case 0xEE:
      bytewise(s, d, n, [](auto a, auto b) { return a | b; });
      return true;
    case 0x66:
      bytewise(s, d, n, [](auto a, auto b) { return a ^ b; });
      return true;
    case 0x33:
      bytewise(s, d, n, [](auto a, auto) { return ~a; });
      return true;
    case 0x44:
      bytewise(s, d, n, [](auto a, auto b) { return a & ~b; });
      return true;
    case 0x11:
      bytewise(s, d, n, [](auto a, auto b) { return ~(a | b); });
      return true;
    case 0xBB:
      bytewise(s, d, n, [](auto a, auto b) { return ~a | b; });
      return true;
    case 0x22:
      bytewise(s, d, n, [](auto a, auto b) { return ~a & b; });
      return true;
    default:
      return false;
  }
}

// A byte-wise operation over the rows of a block between two bitmaps, the operation chosen once for all
// rows: symbols clipped to a few pixels' width are rows of a few bytes, where choosing it again for each row
// would cost more than the bytes.
// The bytes past the last whole chunk are done as one more chunk ending at the row's end, overlapping the
// one before, instead of one by one. That chunk is read before anything is written, so the overlapped bytes
// come out the same from both chunks (and no read waits on a write it overlaps).
template <class T, class Op>
inline void chunks_ending_at(const std::uint8_t* s, std::uint8_t* d, std::size_t n, Op op) {
  const bool tail = n % sizeof(T) != 0;
  T last_s{}, last_d{};
  if (tail) {
    std::memcpy(&last_s, s + n - sizeof(T), sizeof(T));
    std::memcpy(&last_d, d + n - sizeof(T), sizeof(T));
  }
  for (std::size_t i = 0; i + sizeof(T) <= n; i += sizeof(T)) {
    T a, b;
    std::memcpy(&a, s + i, sizeof(T));
    std::memcpy(&b, d + i, sizeof(T));
    b = op(a, b);
    std::memcpy(d + i, &b, sizeof(T));
  }
  if (!tail) return;
  last_d = op(last_s, last_d);
  std::memcpy(d + n - sizeof(T), &last_d, sizeof(T));
}

template <class Op>
void rows_bytewise(std::uint8_t* d, std::size_t d_stride, const std::uint8_t* s, std::size_t s_stride,
                   std::size_t n, int h, Op op) {
  if (n >= 16) {
    for (int r = 0; r < h; ++r, d += d_stride, s += s_stride) chunks_ending_at<Chunk>(s, d, n, op);
  } else if (n >= 8) {
    for (int r = 0; r < h; ++r, d += d_stride, s += s_stride) chunks_ending_at<std::uint64_t>(s, d, n, op);
  } else if (n >= 4) {
    for (int r = 0; r < h; ++r, d += d_stride, s += s_stride) chunks_ending_at<std::uint32_t>(s, d, n, op);
  } else {
    for (int r = 0; r < h; ++r, d += d_stride, s += s_stride) bytewise(s, d, n, op);
  }
}

// combine_bytes over h rows of two different bitmaps; false for an operation it does not do.
bool combine_rows(unsigned code, const std::uint8_t* s, std::size_t s_stride, std::uint8_t* d,
                  std::size_t d_stride, std::size_t n, int h) {
  switch (code) {
    case 0xCC:
      for (int r = 0; r < h; ++r, d += d_stride, s += s_stride) std::memcpy(d, s, n);
      return true;
    case 0x88:
      rows_bytewise(d, d_stride, s, s_stride, n, h, [](auto a, auto b) { return a & b; });
      return true;
    case 0xEE:
      rows_bytewise(d, d_stride, s, s_stride, n, h, [](auto a, auto b) { return a | b; });
      return true;
    default:
      return false;
  }
}

// The operations combine_bytes does.
bool byte_op(unsigned code) {
  return code == 0xCC || code == 0x88 || code == 0xEE || code == 0x66 || code == 0x33 || code == 0x44 ||
         code == 0x11 || code == 0xBB || code == 0x22;
}
// Those that leave a bit set where both inputs have it set, so the always-set unused byte of a 32-bit
// pixel stays set.
bool keeps_unused(unsigned code) {
  return code == 0xCC || code == 0x88 || code == 0xEE;
}

// Puts back the bits a byte-wise operation may have changed but a pixel does not carry.
void fix_unused_bits(std::uint8_t* d, int pixels, int bits) {
  if (bits == 32)
    for (int i = 0; i < pixels; ++i) d[4 * static_cast<std::size_t>(i) + 3] = 0xFF;
  else if (bits == 16)
    for (int i = 0; i < pixels; ++i) d[2 * static_cast<std::size_t>(i) + 1] &= 0x7F;
}

}  // namespace

bool Canvas::bit_blt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, Rop rop) {
  return blit(x, y, w, h, src.bitmap(), sx, sy, src.bk_color(), rop);
}

bool Canvas::bit_blt(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, Rop rop) {
  return blit(x, y, w, h, &src, sx, sy, white, rop);
}

bool Canvas::pat_blt(int x, int y, int w, int h, Rop rop) {
  return blit(x, y, w, h, nullptr, 0, 0, white, rop);
}

bool Canvas::stretch_blt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, int sw, int sh,
                         Rop rop) {
  if (!src.bitmap()) return uses_source((rop >> 16) & 0xFFu) ? false : pat_blt(x, y, w, h, rop);
  return stretch(x, y, w, h, *src.bitmap(), sx, sy, sw, sh, src.bk_color(), rop);
}

bool Canvas::stretch_blt(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                         Rop rop) {
  return stretch(x, y, w, h, src, sx, sy, sw, sh, white, rop);
}

bool Canvas::blit(int x, int y, int w, int h, const Bitmap* src, int sx, int sy, Color src_bk, Rop rop) {
  if (!target_ || target_->empty() || w < 0 || h < 0) return false;
  const unsigned code = (rop >> 16) & 0xFFu;
  const bool need_s = uses_source(code), need_p = uses_pattern(code), need_d = uses_dest(code);
  if (need_s && (!src || src->empty())) return false;
  if (need_p && brush_.style == BrushStyle::null) return true;
  Bitmap& d = *target_;

  // Clip to the destination, then to the source, moving both rectangles together. In 64 bits, so that
  // far-off coordinates cannot overflow on the way.
  std::int64_t X = x, Y = y, W = w, H = h, SX = sx, SY = sy;
  std::int64_t left = 0, top = 0, right = d.width(), bottom = d.height();
  if (has_copy_clip_) {
    left = std::max<std::int64_t>(left, copy_clip_.left);
    top = std::max<std::int64_t>(top, copy_clip_.top);
    right = std::min<std::int64_t>(right, copy_clip_.right);
    bottom = std::min<std::int64_t>(bottom, copy_clip_.bottom);
  }
  if (X < left) {
    W -= left - X;
    SX += left - X;
    X = left;
  }
  if (Y < top) {
    H -= top - Y;
    SY += top - Y;
    Y = top;
  }
  W = std::min<std::int64_t>(W, right - X);
  H = std::min<std::int64_t>(H, bottom - Y);
  if (need_s) {
    if (SX < 0) {
      W += SX;
      X -= SX;
      SX = 0;
    }
    if (SY < 0) {
      H += SY;
      Y -= SY;
      SY = 0;
    }
    W = std::min<std::int64_t>(W, src->width() - SX);
    H = std::min<std::int64_t>(H, src->height() - SY);
  }
  if (W <= 0 || H <= 0) return true;
  // Every value now lies inside the bitmaps.
  x = static_cast<int>(X);
  y = static_cast<int>(Y);
  w = static_cast<int>(W);
  h = static_cast<int>(H);
  sx = static_cast<int>(SX);
  sy = static_cast<int>(SY);

  const int bits = d.bits();
  if (code == 0x00 || code == 0xFF) {
    Ink ink;
    ink.value = d.value_of(code == 0x00 ? black : white);
    const Mix keep = mix_;
    mix_ = mix_copy_pen;
    for (int r = 0; r < h; ++r) paint_span(y + r, x, x + w, ink);
    mix_ = keep;
    return true;
  }

  enum class Conv { same, mono_to_color, color_to_mono, through_color };
  Conv conv = Conv::same;
  if (need_s) {
    if (src->bits() == bits && (!d.indexed() || bits == 1 || src->palette() == d.palette()))
      conv = Conv::same;
    else if (src->bits() == 1)
      conv = Conv::mono_to_color;
    else if (bits == 1)
      conv = Conv::color_to_mono;
    else
      conv = Conv::through_color;
  }

  // Inside one bitmap, rows are taken in the order that reads each source row before it is overwritten.
  const bool same_bitmap = need_s && src == &d;
  const bool upward = same_bitmap && y > sy;

  // Whole-byte pixels of the same kind: straight on the bytes.
  if (bits >= 8 && (!need_s || conv == Conv::same) && !need_p) {
    const std::size_t bpp = static_cast<std::size_t>(bits / 8);
    const std::size_t n = static_cast<std::size_t>(w) * bpp;
    if (!need_s && code == 0x55) {
      for (int r = 0; r < h; ++r) {
        std::uint8_t* dr = d.row(y + r) + static_cast<std::size_t>(x) * bpp;
        for (std::size_t i = 0; i < n; ++i) dr[i] = static_cast<std::uint8_t>(~dr[i]);
        fix_unused_bits(dr, w, bits);
      }
      return true;
    }
    if (need_s) {
      // Copies and the two steps of a masked symbol, between two bitmaps: the bulk of the board's drawing.
      if (!same_bitmap && keeps_unused(code) &&
          combine_rows(code, src->row(sy) + static_cast<std::size_t>(sx) * bpp,
                       static_cast<std::size_t>(src->stride()), d.row(y) + static_cast<std::size_t>(x) * bpp,
                       static_cast<std::size_t>(d.stride()), n, h))
        return true;
      std::vector<std::uint8_t> temp;
      if (byte_op(code)) {
        for (int i = 0; i < h; ++i) {
          const int r = upward ? h - 1 - i : i;
          std::uint8_t* dr = d.row(y + r) + static_cast<std::size_t>(x) * bpp;
          const std::uint8_t* sr = src->row(sy + r) + static_cast<std::size_t>(sx) * bpp;
          // Rows of one bitmap overlap only when they are the same row.
          if (same_bitmap && code != 0xCC && y == sy) {
            temp.assign(sr, sr + n);
            sr = temp.data();
          }
          combine_bytes(code, sr, dr, n);
          if (!keeps_unused(code)) fix_unused_bits(dr, w, bits);
        }
        return true;
      }
    }
  }

  // Mono masks drawn into whole-byte pixels: each row of bits spread into the two colours' bytes, then
  // the byte-wise operation.
  if (bits >= 8 && need_s && !need_p && conv == Conv::mono_to_color && byte_op(code)) {
    const std::size_t bpp = static_cast<std::size_t>(bits / 8);
    const std::size_t n = static_cast<std::size_t>(w) * bpp;
    const std::uint32_t v[2] = {detail::finish_value(d.value_of(text_color_), bits),
                                detail::finish_value(d.value_of(bk_color_), bits)};
    std::uint8_t bytes[2][4];
    for (int k = 0; k < 2; ++k)
      for (std::size_t b = 0; b < 4; ++b) bytes[k][b] = static_cast<std::uint8_t>(v[k] >> (8 * b));
    std::vector<std::uint8_t> temp(n);
    for (int r = 0; r < h; ++r) {
      const std::uint8_t* sr = src->row(sy + r);
      std::uint8_t* t = temp.data();
      auto spread = [&](auto size) {
        for (int k = 0; k < w; ++k, t += size) {
          const int bit = (sr[(sx + k) >> 3] >> (7 - ((sx + k) & 7))) & 1;
          std::memcpy(t, bytes[bit], size);
        }
      };
      // Constant sizes, so each copy is a single store.
      if (bpp == 4)
        spread(std::integral_constant<std::size_t, 4>{});
      else if (bpp == 3)
        spread(std::integral_constant<std::size_t, 3>{});
      else if (bpp == 2)
        spread(std::integral_constant<std::size_t, 2>{});
      else
        spread(std::integral_constant<std::size_t, 1>{});
      std::uint8_t* dr = d.row(y + r) + static_cast<std::size_t>(x) * bpp;
      combine_bytes(code, temp.data(), dr, n);
      if (!keeps_unused(code)) fix_unused_bits(dr, w, bits);
    }
    return true;
  }

  // Pixel values in the destination's terms, row by row.
  std::vector<std::uint32_t> dv(static_cast<std::size_t>(w)), sv, pv, raw;
  if (need_s) {
    sv.resize(static_cast<std::size_t>(w));
    raw.resize(static_cast<std::size_t>(w));
  }
  if (need_p) pv.resize(static_cast<std::size_t>(w));

  std::vector<std::uint32_t> table;  // source value -> destination value, for small sources
  detail::ColorMatcher match(d);
  const std::uint32_t src_mask = need_s ? detail::value_mask(src->bits()) : 0;
  if (need_s) {
    if (conv == Conv::mono_to_color) {
      table = {d.value_of(text_color_), d.value_of(bk_color_)};
    } else if (conv == Conv::through_color && src->indexed()) {
      table.resize(std::size_t{1} << src->bits());
      for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = match.value(src->color_of(static_cast<std::uint32_t>(i)));
    } else if (conv == Conv::color_to_mono && src->indexed()) {
      table.resize(std::size_t{1} << src->bits());
      for (std::size_t i = 0; i < table.size(); ++i)
        table[i] =
            (src->color_of(static_cast<std::uint32_t>(i)) & 0xFFFFFFu) == (src_bk & 0xFFFFFFu) ? 1u : 0u;
    }
  }
  const std::uint32_t pattern = need_p ? d.value_of(brush_.color) : 0;
  const std::uint32_t pattern_back = need_p ? d.value_of(bk_color_) : 0;

  for (int i = 0; i < h; ++i) {
    const int r = upward ? h - 1 - i : i;
    if (need_d) detail::decode_row(d, y + r, x, w, dv.data());
    if (need_s) {
      detail::decode_row(*src, sy + r, sx, w, raw.data());
      switch (conv) {
        case Conv::same:
          sv = raw;
          break;
        case Conv::mono_to_color:
          for (int k = 0; k < w; ++k) sv[k] = table[raw[k] & 1u];
          break;
        case Conv::color_to_mono:
          if (!table.empty())
            for (int k = 0; k < w; ++k) sv[k] = table[raw[k] & src_mask];
          else
            for (int k = 0; k < w; ++k)
              sv[k] = (src->color_of(raw[k] & src_mask) & 0xFFFFFFu) == (src_bk & 0xFFFFFFu) ? 1u : 0u;
          break;
        case Conv::through_color:
          if (!table.empty())
            for (int k = 0; k < w; ++k) sv[k] = table[raw[k] & src_mask];
          else
            for (int k = 0; k < w; ++k) sv[k] = match.value(src->color_of(raw[k] & src_mask));
          break;
      }
    }
    if (need_p) {
      if (brush_.style == BrushStyle::hatched)
        for (int k = 0; k < w; ++k)
          pv[k] = detail::hatch_on(brush_.hatch, x + k, y + r) ? pattern : pattern_back;
      else
        std::fill(pv.begin(), pv.end(), pattern);
    }
    combine(code, need_p ? pv.data() : nullptr, need_s ? sv.data() : nullptr, dv.data(), w);
    for (int k = 0; k < w; ++k) dv[k] = detail::finish_value(dv[k], bits);
    detail::encode_row(d, y + r, x, w, dv.data());
  }
  return true;
}

bool Canvas::stretch(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                     Color src_bk, Rop rop) {
  if (!target_ || target_->empty() || w < 0 || h < 0 || sw < 0 || sh < 0) return false;
  const unsigned code = (rop >> 16) & 0xFFu;
  if (!uses_source(code)) return blit(x, y, w, h, nullptr, 0, 0, src_bk, rop);
  if (src.empty()) return false;
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return true;
  if (w == sw && h == sh) return blit(x, y, w, h, &src, sx, sy, src_bk, rop);

  // Each destination pixel takes the source pixel under its centre. The maps only grow, so the pixels
  // that fall inside both bitmaps form one block.
  auto map = [](std::int64_t i, int from, int n_src, int n_dst) {
    return from + (2 * i + 1) * n_src / (std::int64_t{2} * n_dst);
  };
  // Start from the part inside the destination, then drop what falls outside the source.
  int i0 = static_cast<int>(std::clamp<std::int64_t>(-std::int64_t{x}, 0, w));
  int i1 = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{target_->width()} - x, 0, w));
  int j0 = static_cast<int>(std::clamp<std::int64_t>(-std::int64_t{y}, 0, h));
  int j1 = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{target_->height()} - y, 0, h));
  while (i0 < i1 && map(i0, sx, sw, w) < 0) ++i0;
  while (i1 > i0 && map(i1 - 1, sx, sw, w) >= src.width()) --i1;
  while (j0 < j1 && map(j0, sy, sh, h) < 0) ++j0;
  while (j1 > j0 && map(j1 - 1, sy, sh, h) >= src.height()) --j1;
  if (i0 >= i1 || j0 >= j1) return true;

  Bitmap block;
  if (!block.create(i1 - i0, j1 - j0, src.bits(), src.palette())) return false;
  std::vector<int> cols(static_cast<std::size_t>(i1 - i0));
  for (int i = i0; i < i1; ++i) cols[static_cast<std::size_t>(i - i0)] = static_cast<int>(map(i, sx, sw, w));
  for (int j = j0; j < j1; ++j) {
    const std::uint8_t* sr = src.row(static_cast<int>(map(j, sy, sh, h)));
    std::uint8_t* br = block.row(j - j0);
    for (int i = 0; i < i1 - i0; ++i)
      detail::write_value(br, i, src.bits(),
                          detail::read_value(sr, cols[static_cast<std::size_t>(i)], src.bits()));
  }
  return blit(x + i0, y + j0, i1 - i0, j1 - j0, &block, 0, 0, src_bk, rop);
}

}  // namespace gdi
