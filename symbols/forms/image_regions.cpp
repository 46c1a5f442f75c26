#include "symbols/forms/image_regions.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/canvas.h"
#include "platform/vcl/graphics.h"

namespace kvrsym {

namespace {

const gdi::Color NearBlack = gdi::rgb(16, 16, 16);

}  // namespace

void LiftBlack(gdi::Bitmap& picture) {
  if (picture.empty()) return;
  if (picture.indexed()) {
    gdi::Palette palette = picture.palette();
    for (gdi::Color& c : palette)
      if (c == gdi::black) c = NearBlack;
    picture.set_palette(std::move(palette));
    return;
  }
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) == gdi::black) picture.set_pixel(x, y, NearBlack);
}

gdi::Bitmap CutRegion(const gdi::Bitmap& image, int sx, int sy, int x, int y) {
  gdi::Bitmap region;
  const int w = std::abs(x - sx) + 1, h = std::abs(y - sy) + 1;
  if (image.empty() || !region.create(w, h, image.bits(), image.palette())) return region;
  gdi::Canvas c(&region);
  c.bit_blt(0, 0, w, h, image, std::min(sx, x), std::min(sy, y), gdi::srccopy);
  return region;
}

void PasteRegion(gdi::Bitmap& image, const gdi::Bitmap& region, int x, int y) {
  if (image.empty() || region.empty()) return;
  const int w = std::min(region.width(), image.width() - x), h = std::min(region.height(), image.height() - y);
  if (w <= 0 || h <= 0) return;
  gdi::Canvas c(&image);
  c.bit_blt(x, y, w, h, region, 0, 0, gdi::srccopy);
}

bool ReadRegionFile(const std::string& path, gdi::Bitmap& out) {
  gdi::Bitmap picture;
  if (!vcl::LoadPicture(path, picture, "Error")) return false;
  gdi::Bitmap full = picture.bits() == 24 ? std::move(picture) : picture.converted(24);
  if (full.empty()) return false;
  LiftBlack(full);
  out = std::move(full);
  return true;
}

bool TakeClipboardRegion(gdi::Bitmap& out) {
  gdi::Bitmap picture;
  if (!vcl::ClipboardBitmap(picture) || picture.empty()) return false;
  LiftBlack(picture);
  out = std::move(picture);
  return true;
}

}  // namespace kvrsym
