#pragma once
// The 8 × 8 hatch patterns of hatched brushes, shared by the canvas's fills and the pattern raster
// operations of block copies. Not for use outside platform/gdi.

#include "platform/gdi/canvas.h"

namespace gdi::detail {

// Whether the pixel at (x, y) of a hatch is a line of the pattern (painted in the brush's colour) rather
// than its background. The pattern is fixed to the bitmap's own coordinates, so neighbouring fills meet.
inline bool hatch_on(Hatch h, int x, int y) {
  const int a = x & 7, b = y & 7;
  switch (h) {
    case Hatch::horizontal:
      return b == 0;
    case Hatch::vertical:
      return a == 0;
    case Hatch::fdiagonal:
      return a == b;
    case Hatch::bdiagonal:
      return ((a + b) & 7) == 7;
    case Hatch::cross:
      return a == 0 || b == 0;
    case Hatch::diagcross:
      return a == b || ((a + b) & 7) == 7;
  }
  return false;
}

}  // namespace gdi::detail
