/*
 * ReplaceColour rewrites matching pixels of one bitmap in place and counts them. SwapStripColours
 * runs it over every zoom of the chosen strip kinds inside one ChangeScope, queueing each changed
 * strip as a pending bitmap, so all of them are written when the scope ends or none are.
 */
#include "symbols/set/colour_swap.h"

#include "symbols/set/set_change.h"
#include "symbols/set/set_model.h"

namespace kvrsym {

int ReplaceColour(gdi::Bitmap& bitmap, gdi::Color from, gdi::Color to) {
  if (bitmap.empty() || from == to) return 0;
  // Other depths are handled on a 24-bit copy. The result is converted back to the original depth
  // only when a pixel changed, and an indexed bitmap keeps its own palette.
  if (bitmap.bits() != 24) {
    gdi::Bitmap work = bitmap.converted(24);
    const int n = ReplaceColour(work, from, to);
    if (n > 0) bitmap = work.converted(bitmap.bits(), bitmap.indexed() ? bitmap.palette() : gdi::Palette{});
    return n;
  }
  // 24-bit rows hold blue, green, red.
  const std::uint8_t fb = static_cast<std::uint8_t>(gdi::blue(from)),
                     fg = static_cast<std::uint8_t>(gdi::green(from)),
                     fr = static_cast<std::uint8_t>(gdi::red(from));
  const std::uint8_t tb = static_cast<std::uint8_t>(gdi::blue(to)),
                     tg = static_cast<std::uint8_t>(gdi::green(to)),
                     tr = static_cast<std::uint8_t>(gdi::red(to));
  int n = 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    std::uint8_t* p = bitmap.row(y);
    // Each row restarts from bitmap.row(y), so any padding at the end of a row is never read as a
    // pixel.
    for (int x = 0; x < bitmap.width(); ++x, p += 3)
      if (p[0] == fb && p[1] == fg && p[2] == fr) {
        p[0] = tb;
        p[1] = tg;
        p[2] = tr;
        ++n;
      }
  }
  return n;
}

bool SwapStripColours(int scope, gdi::Color from, gdi::Color to) {
  ChangeScope change;
  for (int kind : {1, 2}) {
    if (scope != kind && scope != 3) continue;
    // Stops as soon as the change has failed. A strip that will not load ends the remaining zooms
    // of this kind only.
    for (int zoom = 1; zoom <= 3 && !ChangeFailed(); ++zoom) {
      if (!LoadStrip(kind, zoom)) break;
      if (ReplaceColour(StripBmp, from, to) > 0) PutPendingBitmap(WorkText, std::move(StripBmp));
    }
  }
  // The loaded strip was moved into the pending list, so it is dropped here and LoadedStrip is
  // cleared, leaving no cached strip behind.
  StripBmp.reset();
  LoadedStrip = 0;
  return change.end();
}

}  // namespace kvrsym
