#include "assets/palette.h"

#include "game/data/model/color_palette.h"
#include "platform/gdi/bmp_file.h"

namespace assets {

void make_palette_bitmap(gdi::Bitmap& out) {
  kvrgame::init_colour_palette();
  out.create(16, 16, 24);
  for (int i = 0; i < 256; ++i) {
    const auto& c = kvrgame::color_table[i];
    out.set_pixel(i % 16, i / 16, gdi::rgb(c.red, c.green, c.blue));
  }
}

bool write_palette_bitmap(const std::string& path, std::string& error) {
  gdi::Bitmap bitmap;
  make_palette_bitmap(bitmap);
  if (gdi::write_bmp_file(path, bitmap, &error)) return true;
  if (error.empty()) error = "cannot write " + path;
  return false;
}

}  // namespace assets
