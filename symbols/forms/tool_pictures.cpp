/*
 * Draws each tool-button picture on a 16-pixel, 32-bit canvas and registers it as a bitmap
 * resource under its ToolPicture number. register_tool_pictures calls make once per picture. make
 * creates the canvas, fills it with the see-through colour, runs that picture's drawing function
 * on it and passes the result to wfc::register_bitmap. The helpers line and box set their own pen,
 * and box its brush, before each shape, so a drawing never depends on what an earlier call left on
 * the canvas.
 */
#include "symbols/forms/tool_pictures.h"

#include <functional>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/resources.h"

namespace kvrsym {
namespace {

// The ground colour, handed to register_bitmap as the see-through colour, so no picture draws with
// it.
constexpr gdi::Color see_through = gdi::rgb(255, 0, 255);
constexpr gdi::Color ink = gdi::rgb(0, 0, 0);
constexpr gdi::Color red = gdi::rgb(200, 0, 0);
constexpr gdi::Color blue = gdi::rgb(0, 0, 200);
constexpr gdi::Color yellow = gdi::rgb(230, 190, 0);
constexpr gdi::Color grey = gdi::rgb(128, 128, 128);
constexpr gdi::Color paper = gdi::rgb(255, 255, 255);

void line(gdi::Canvas& c, int x0, int y0, int x1, int y1, gdi::Color colour, int width = 1) {
  c.set_pen(gdi::solid_pen(colour, width));
  c.move_to(x0, y0);
  c.line_to(x1, y1);
  // line_to stops short of its end point, as GDI lines do; setting that pixel makes the line reach
  // (x1, y1).
  c.set_pixel(x1, y1, colour);
}

void box(gdi::Canvas& c, int l, int t, int r, int b, gdi::Color fill, gdi::Color edge) {
  c.set_pen(gdi::solid_pen(edge));
  c.set_brush(gdi::solid_brush(fill));
  c.rectangle(l, t, r, b);
}

// Draws one picture on a see-through ground and registers it.
void make(int id, const std::function<void(gdi::Canvas&)>& draw) {
  gdi::Canvas c;
  // When the canvas cannot be made, nothing is registered for this id.
  if (!c.create(tool_picture_size, tool_picture_size, 32)) return;
  c.fill_rect({0, 0, tool_picture_size, tool_picture_size}, see_through);
  draw(c);
  wfc::register_bitmap(id, *c.bitmap(), see_through);
}

}  // namespace

void register_tool_pictures() {
  // A thick ink stroke from (3,12) to (12,3), with a red point at its lower-left end.
  make(picture_pen, [](gdi::Canvas& c) {
    line(c, 3, 12, 12, 3, ink, 2);
    line(c, 2, 13, 3, 12, red);
  });
  make(picture_pick, [](gdi::Canvas& c) {
    line(c, 3, 12, 10, 5, ink, 2);
    box(c, 10, 2, 14, 6, ink, ink);
    c.set_pixel(2, 13, red);
    c.set_pixel(3, 13, red);
  });
  make(picture_rect, [](gdi::Canvas& c) { box(c, 2, 4, 14, 12, blue, ink); });
  make(picture_oval, [](gdi::Canvas& c) {
    c.set_pen(gdi::solid_pen(ink));
    c.set_brush(gdi::solid_brush(blue));
    c.ellipse(1, 3, 15, 13);
  });
  make(picture_line, [](gdi::Canvas& c) { line(c, 2, 13, 13, 2, ink, 2); });
  make(picture_fill, [](gdi::Canvas& c) {
    c.set_pen(gdi::solid_pen(ink));
    c.set_brush(gdi::solid_brush(grey));
    c.polygon(std::vector<gdi::Point>{{3, 6}, {8, 1}, {13, 6}, {8, 11}});
    line(c, 13, 7, 13, 12, blue, 2);
    line(c, 3, 13, 11, 13, blue);
  });
  make(picture_swap, [](gdi::Canvas& c) {
    box(c, 1, 1, 10, 10, red, ink);
    box(c, 6, 6, 15, 15, blue, ink);
  });
  make(picture_air, [](gdi::Canvas& c) {
    box(c, 9, 8, 15, 15, grey, ink);
    box(c, 11, 5, 13, 8, ink, ink);
    // Eight scattered blue dots beside the can make the spray.
    for (const gdi::Point p :
         std::vector<gdi::Point>{{2, 2}, {5, 1}, {4, 4}, {1, 6}, {7, 3}, {6, 6}, {3, 8}, {8, 5}})
      c.set_pixel(p.x, p.y, blue);
  });
  make(picture_select, [](gdi::Canvas& c) {
    // Two-pixel dashes every three columns: i = 1, 4, 7, 10, 13 covers columns 1–2, 4–5 and so on
    // to 13–14, on rows 2 and 13.
    for (int i = 1; i < 15; i += 3) {
      line(c, i, 2, i + 1, 2, ink);
      line(c, i, 13, i + 1, 13, ink);
    }
    // The same dashes down columns 1 and 14, for rows 2–3 through 14–15, close the dashed frame.
    for (int j = 2; j < 14; j += 3) {
      line(c, 1, j, 1, j + 1, ink);
      line(c, 14, j, 14, j + 1, ink);
    }
  });
  make(picture_paste, [](gdi::Canvas& c) {
    box(c, 2, 3, 11, 15, yellow, ink);
    box(c, 5, 1, 8, 4, grey, ink);
    box(c, 7, 7, 15, 15, paper, ink);
  });
  make(picture_text, [](gdi::Canvas& c) {
    line(c, 3, 2, 12, 2, ink, 2);
    line(c, 7, 2, 7, 14, ink, 2);
    line(c, 5, 14, 9, 14, ink);
  });
  make(picture_clear, [](gdi::Canvas& c) {
    c.set_pen(gdi::solid_pen(ink));
    c.set_brush(gdi::solid_brush(gdi::rgb(240, 150, 170)));
    c.polygon(std::vector<gdi::Point>{{2, 10}, {9, 3}, {14, 8}, {7, 15}});
    line(c, 1, 15, 14, 15, grey);
  });
}

}  // namespace kvrsym
