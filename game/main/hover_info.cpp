#include "game/main/hover_info.h"

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/main/main_form.h"
#include "game/players/rules/visibility.h"
#include "game/view/board_geometry.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

int last_hover_hex = end_location;

namespace {

constexpr gdi::Color box_color = gdi::rgb(236, 233, 216);
constexpr int line_height = 13;

// The lines written into the box, clipped to its size.
void fill_box(wfc::PaintArea& box, const std::vector<std::string>& lines) {
  const wfc::Rect r = box.rect();
  if (r.width <= 0 || r.height <= 0) return;
  gdi::Bitmap image;
  if (!image.create(r.width, r.height, 32)) return;
  gdi::Canvas canvas(&image);
  canvas.fill_rect(gdi::Rect{0, 0, r.width, r.height}, box_color);
  canvas.set_font("8.MS Sans Serif.Bold");
  canvas.set_bk_mode(gdi::BkMode::transparent);
  canvas.set_text_color(gdi::rgb(0, 0, 0));
  int y = 2;
  for (const std::string& line : lines) {
    if (y >= r.height) break;
    canvas.text_out(4, y, line);
    y += line_height;
  }
  gdi::copy_to_paint_area(image, gdi::Rect{0, 0, r.width, r.height}, box, 0, 0);
}

}  // namespace

std::string hover_location_text(int location) {
  if (location < 0 || location >= hex_count) return "Off-Board";
  return "Location: " + std::to_string(location);
}

std::vector<std::string> hover_piece_lines(int location) {
  std::vector<std::string> lines;
  if (location < 0 || location >= hex_count) return lines;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.location != location || (u.flags & unit_in_pool) != 0) continue;
    const int seen = unit_visibility(p);
    if (seen == 0) continue;
    lines.push_back(seen >= 2 ? std::string(u.name) : std::string("Hidden Piece"));
  }
  return lines;
}

void show_hover_info(main_form& form, int x, int y) {
  const int n = pixel_to_hex(x, y);
  if (n == last_hover_hex) return;
  last_hover_hex = n;
  fill_box(form.hex_info_box, {hover_location_text(n)});
  fill_box(form.unit_info_box, hover_piece_lines(n));
}

}  // namespace kvrgame
