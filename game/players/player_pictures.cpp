/*
 * Finds, draws, scales and shows player pictures. player_picture_file turns a record's picture
 * field into an existing ".BMP" path. player_picture_bitmap reads that file, or draws the built-in
 * globe when there is no path or the read fails, then scales the result with scaled_to_fit.
 * show_bitmap converts a bitmap's pixels for a picture box. The functions read player_array,
 * default_path_names and game_file_path but change none of them.
 */
#include "game/players/player_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/controls.h"

namespace kvrgame {

std::string picture_base_name(const std::string& stored) {
  // The last '/', '\\' or ':' ends any folder or drive part, so "C:\pics\hero" gives "hero"; the
  // names "." and ".." give "", so they can never select a folder.
  std::size_t from = stored.find_last_of("/\\:");
  std::string base = from == std::string::npos ? stored : stored.substr(from + 1);
  if (base == "." || base == "..") return {};
  return base;
}

std::string player_picture_file(int player) {
  if (player < 0 || player >= player_count()) return {};
  const player_struct& p = player_array[static_cast<std::size_t>(player)];
  // The field may fill its whole size with no terminator, so strnlen bounds the copy to the field.
  const std::string base = picture_base_name(std::string(p.picture, strnlen(p.picture, sizeof p.picture)));
  if (base.empty()) return {};
  const std::string file = base + ".BMP";
  const wfc::WFilePath& pictures = default_path_names.player_pictures_dir;
  if (!pictures.empty()) {
    std::string folder = pictures.path();
    // Adds a separator only when the folder lacks one, so "pics" and "pics/" both give
    // "pics/HERO.BMP".
    if (folder.back() != '/') folder += '/';
    std::string found = wfc::resolve_existing(folder + file);
    if (!found.empty()) return found;
  }
  // Reached only when the pictures folder is unset or holds no match, so a file there wins over
  // one beside the game.
  if (!game_file_path.empty()) {
    std::string found = wfc::resolve_existing(game_file_path.folder() + file);
    if (!found.empty()) return found;
  }
  return {};
}

gdi::Bitmap builtin_player_picture() {
  gdi::Bitmap b;
  // 240 x 180 at 4 bits per pixel; if create fails, the empty bitmap is returned and later scales
  // to an empty result.
  if (!b.create(240, 180, 4)) return b;
  gdi::Canvas c(&b);
  c.fill_rect(b.bounds(), gdi::black);
  // Stars.
  static const int stars[][2] = {{14, 20}, {40, 150},  {200, 18}, {222, 160}, {30, 90}, {212, 96},
                                 {60, 12}, {180, 168}, {8, 130},  {230, 50},  {120, 6}, {100, 174}};
  for (const auto& s : stars) c.set_pixel(s[0], s[1], gdi::rgb(255, 255, 255));
  const int cx = 120, cy = 90, r = 78;
  c.set_pen(gdi::solid_pen(gdi::rgb(0, 0, 128)));
  c.set_brush(gdi::solid_brush(gdi::rgb(0, 0, 255)));
  // The right and bottom edges get +1 so that the disc spans cx-r through cx+r inclusive.
  c.ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
  // Land.
  c.set_pen(gdi::solid_pen(gdi::rgb(0, 128, 0)));
  c.set_brush(gdi::solid_brush(gdi::rgb(0, 255, 0)));
  c.ellipse(cx - 60, cy - 50, cx - 10, cy + 5);
  c.ellipse(cx - 30, cy + 10, cx + 5, cy + 60);
  c.ellipse(cx + 10, cy - 45, cx + 55, cy - 5);
  c.ellipse(cx + 20, cy + 5, cx + 62, cy + 40);
  // Meridians and parallels.
  c.set_pen(gdi::solid_pen(gdi::rgb(0, 255, 255)));
  c.set_brush(gdi::null_brush());
  // Three ellipses of full height and narrowing width stand for meridians: half-widths 78, 52 and
  // 26.
  for (int w : {r, r * 2 / 3, r / 3}) c.ellipse(cx - w, cy - r, cx + w + 1, cy + r + 1);
  c.move_to(cx, cy - r);
  c.line_to(cx, cy + r);
  for (int k = -2; k <= 2; ++k) {
    int y = cy + k * r / 3;
    // Half the chord of the circle at row y: for k = 1, y - cy = 26 and sqrt(6084 - 676) gives 73;
    // for k = 2 it gives 58; k = 0 spans the full 78.
    int half = static_cast<int>(std::sqrt(static_cast<double>(r * r - (y - cy) * (y - cy))));
    c.move_to(cx - half, y);
    c.line_to(cx + half, y);
  }
  return b;
}

gdi::Bitmap scaled_to_fit(const gdi::Bitmap& picture, int width, int height) {
  gdi::Bitmap out;
  if (picture.empty() || width <= 0 || height <= 0) return out;
  // The smaller ratio keeps the aspect ratio within both limits: 240 x 180 into 120 x 120 gives s
  // = 0.5 and a 120 x 90 result.
  const double s =
      std::min(static_cast<double>(width) / picture.width(), static_cast<double>(height) / picture.height());
  const int w = std::max(1, static_cast<int>(picture.width() * s));
  const int h = std::max(1, static_cast<int>(picture.height() * s));
  if (!out.create(w, h, 32)) return out;
  gdi::Canvas c(&out);
  c.stretch_blt(0, 0, w, h, picture, 0, 0, picture.width(), picture.height(), gdi::srccopy);
  return out;
}

gdi::Bitmap player_picture_bitmap(int player, int width, int height) {
  if (player < 0) return {};
  gdi::Bitmap picture;
  const std::string file = player_picture_file(player);
  if (file.empty() || !gdi::read_bmp_file(file, picture)) picture = builtin_player_picture();
  return scaled_to_fit(picture, width, height);
}

void show_bitmap(wfc::PictureBox& box, const gdi::Bitmap& picture) {
  if (picture.empty()) {
    box.clear();
    return;
  }
  // Each pixel becomes one 32-bit value with alpha forced to 0xFF, so the picture box shows it
  // opaque, in row-major order.
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(picture.width()) * picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const gdi::Color c = picture.pixel(x, y);
      argb[static_cast<std::size_t>(y) * picture.width() + x] =
          0xFF000000u | static_cast<std::uint32_t>(gdi::red(c)) << 16 |
          static_cast<std::uint32_t>(gdi::green(c)) << 8 | static_cast<std::uint32_t>(gdi::blue(c));
    }
  box.set_scaled(false);
  box.set_pixels(picture.width(), picture.height(), argb);
}

}  // namespace kvrgame
