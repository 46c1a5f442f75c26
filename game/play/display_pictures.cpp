/*
 * Draws the dialogs' small pictures with the program's own canvas and registers them as bitmap
 * resources. picture skips an id that is already registered. Otherwise it draws on a 32-bit bitmap
 * filled with the paper colour, copies the pixels into opaque ARGB words and registers them under
 * the id, so register_display_pictures may run each time a dialog is built. The marker pictures
 * draw a piece or a hexagon and put a facing marker on it; the arrow pictures are plain filled
 * polygons.
 */
#include "game/play/display_pictures.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "game/view/facing_markers.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/resources.h"

namespace kvrgame {

namespace {

const gdi::Color paper = gdi::rgb(236, 236, 236);
const gdi::Color piece = gdi::rgb(70, 110, 200);
const gdi::Color cell = gdi::rgb(214, 206, 160);
const gdi::Color marker_fill = gdi::rgb(255, 255, 0);
const gdi::Color marker_edge = gdi::rgb(255, 0, 0);

void picture(int id, int width, int height, const std::function<void(gdi::Canvas&)>& draw) {
  if (wfc::has_bitmap(id)) return;
  gdi::Bitmap bitmap;
  // A bitmap that cannot be made leaves the id unregistered, so a later call tries again.
  if (!bitmap.create(width, height, 32)) return;
  gdi::Canvas canvas(&bitmap);
  canvas.fill_rect(bitmap.bounds(), paper);
  draw(canvas);
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Each pixel's first three bytes are blue, green and red, in that order; they become one
  // 0xFFRRGGBB word with full alpha.
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < width; ++x, p += 4)
      argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          0xFF000000u | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
  }
  wfc::register_bitmap(id, width, height, argb);
}

void marker(gdi::Canvas& c, int x, int y, int size, int code, int kind) {
  // As used here, facing_marker_polygon leaves its points in facing_polygon_points and returns
  // their count; with no points, nothing is drawn.
  const int n = facing_marker_polygon(x, y, size, code, kind);
  if (n <= 0) return;
  c.set_pen(gdi::solid_pen(marker_edge));
  c.set_brush(gdi::solid_brush(marker_fill));
  c.polygon(facing_polygon_points, n);
}

void a_piece(gdi::Canvas& c) {
  c.set_pen(gdi::solid_pen(gdi::black));
  c.set_brush(gdi::solid_brush(piece));
  c.rectangle(8, 12, 24, 28);
}

void hexagon(gdi::Canvas& c) {
  const gdi::Point shape[] = {{9, 4}, {2, 16}, {9, 28}, {23, 28}, {30, 16}, {23, 4}};
  c.set_pen(gdi::solid_pen(gdi::black));
  c.set_brush(gdi::solid_brush(cell));
  c.polygon(shape, 6);
}

void arrow(gdi::Canvas& c, const std::vector<gdi::Point>& points) {
  c.set_pen(gdi::solid_pen(gdi::black));
  c.set_brush(gdi::solid_brush(gdi::rgb(0, 128, 0)));
  c.polygon(points);
}

}  // namespace

void register_display_pictures() {
  picture(104, 32, 32, [](gdi::Canvas& c) {  // overlay arrow
    a_piece(c);
    marker(c, 16, 20, 10, 1, 3);
  });
  picture(105, 32, 32, [](gdi::Canvas& c) {  // offset arrow
    a_piece(c);
    marker(c, 16, 12, 9, 1, 3);
  });
  picture(106, 32, 32, [](gdi::Canvas& c) {  // piece edge
    a_piece(c);
    marker(c, 16, 12, 3, 1, 1);
  });
  picture(107, 32, 32, [](gdi::Canvas& c) { a_piece(c); });  // none
  picture(108, 32, 32, [](gdi::Canvas& c) {                  // flat sides
    hexagon(c);
    marker(c, 16, 4, 3, 10, 1);
  });
  picture(109, 32, 32, [](gdi::Canvas& c) {  // vertices
    hexagon(c);
    marker(c, 30, 16, 4, 21, 2);
  });
  picture(110, 32, 32, [](gdi::Canvas& c) {  // hex edge
    hexagon(c);
    marker(c, 16, 4, 9, 10, 2);
  });
  picture(113, 48, 24, [](gdi::Canvas& c) {
    arrow(c, {{2, 8}, {30, 8}, {30, 2}, {46, 12}, {30, 22}, {30, 16}, {2, 16}});
  });
  // Makes the draw function of a move button: the arrow points up or down, and the caption sits in
  // the 16-pixel strip under it. Picture 163 is the down button and 164 the up one, as the
  // priority form's template names them.
  auto move_button = [](bool up) {
    return [up](gdi::Canvas& c) {
      if (up)
        arrow(c, {{36, 4}, {52, 20}, {42, 20}, {42, 30}, {30, 30}, {30, 20}, {20, 20}});
      else
        arrow(c, {{30, 4}, {42, 4}, {42, 14}, {52, 14}, {36, 30}, {20, 14}, {30, 14}});
      c.set_font("8.MS Sans Serif.Bold");
      c.set_bk_mode(gdi::BkMode::transparent);
      c.set_text_color(gdi::black);
      gdi::Rect box{0, 32, 72, 48};
      c.draw_text(up ? "Move Up" : "Move Down", box, gdi::dt_center | gdi::dt_singleline);
    };
  };
  picture(163, 72, 48, move_button(false));
  picture(164, 72, 48, move_button(true));
}

}  // namespace kvrgame
