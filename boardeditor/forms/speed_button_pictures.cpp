/*
 * Draws the speed-button pictures in code. make gives each picture a square canvas of
 * speed_button_picture_size pixels filled with the see_through colour, runs its drawing lambda,
 * and registers the result under the picture's number with see_through as the transparent colour.
 * The lambdas build on line, shape and magnifier, which set their own pen and brush before each
 * draw, so no lambda depends on what an earlier one left on the canvas.
 */
#include "boardeditor/forms/speed_button_pictures.h"

#include <functional>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/resources.h"

namespace kvrmap {
namespace {

constexpr gdi::Color see_through = gdi::rgb(255, 0, 255);
constexpr gdi::Color ink = gdi::rgb(0, 0, 0);
constexpr gdi::Color folder = gdi::rgb(230, 190, 60);
constexpr gdi::Color disk = gdi::rgb(40, 60, 160);
constexpr gdi::Color label = gdi::rgb(255, 255, 255);
constexpr gdi::Color glass = gdi::rgb(200, 230, 255);
constexpr gdi::Color handle = gdi::rgb(120, 70, 20);
constexpr gdi::Color arrow = gdi::rgb(0, 130, 0);

void line(gdi::Canvas& c, int x0, int y0, int x1, int y1, gdi::Color colour, int width = 1) {
  c.set_pen(gdi::solid_pen(colour, width));
  c.move_to(x0, y0);
  c.line_to(x1, y1);
  // The last pixel is set by hand, so the end point is drawn whatever line_to does with it.
  c.set_pixel(x1, y1, colour);
}

void shape(gdi::Canvas& c, const std::vector<gdi::Point>& points, gdi::Color fill) {
  c.set_pen(gdi::solid_pen(ink));
  c.set_brush(gdi::solid_brush(fill));
  c.polygon(points);
}

// A magnifier; the sign inside it is drawn by the caller.
void magnifier(gdi::Canvas& c) {
  // The handle goes first, so the glass circle is drawn over its inner end.
  line(c, 11, 11, 16, 16, handle, 3);
  c.set_pen(gdi::solid_pen(ink));
  c.set_brush(gdi::solid_brush(glass));
  c.ellipse(1, 1, 13, 13);
}

void make(int id, const std::function<void(gdi::Canvas&)>& draw) {
  gdi::Canvas c;
  // When the canvas cannot be created, the picture is not registered and nothing is reported.
  if (!c.create(speed_button_picture_size, speed_button_picture_size, 32)) return;
  c.fill_rect({0, 0, speed_button_picture_size, speed_button_picture_size}, see_through);
  draw(c);
  wfc::register_bitmap(id, *c.bitmap(), see_through);
}

}  // namespace

void register_speed_button_pictures() {
  make(picture_open_map, [](gdi::Canvas& c) {
    shape(c, {{1, 4}, {6, 4}, {7, 6}, {14, 6}, {14, 15}, {1, 15}}, folder);
    // The lighter front flap overlaps the folder's back, so the folder reads as open.
    shape(c, {{4, 9}, {17, 9}, {14, 15}, {1, 15}}, gdi::rgb(250, 220, 110));
  });
  make(picture_save_map, [](gdi::Canvas& c) {
    shape(c, {{1, 1}, {15, 1}, {16, 2}, {16, 16}, {1, 16}}, disk);
    shape(c, {{4, 1}, {13, 1}, {13, 6}, {4, 6}}, gdi::rgb(190, 190, 190));
    shape(c, {{3, 9}, {14, 9}, {14, 16}, {3, 16}}, label);
  });
  make(picture_zoom_in, [](gdi::Canvas& c) {
    magnifier(c);
    line(c, 4, 7, 9, 7, ink, 2);
    line(c, 7, 4, 7, 9, ink, 2);
  });
  make(picture_zoom_out, [](gdi::Canvas& c) {
    magnifier(c);
    // Zoom out is zoom in without the upright bar.
    line(c, 4, 7, 9, 7, ink, 2);
  });
  make(picture_redraw_map, [](gdi::Canvas& c) {
    c.set_pen(gdi::solid_pen(arrow, 2));
    c.set_brush(gdi::null_brush());
    c.ellipse(2, 2, 16, 16);
    // Two gaps in the ring, each closed by an arrow head: the ring turns.
    c.fill_rect({10, 0, 18, 8}, see_through);
    c.fill_rect({0, 10, 8, 18}, see_through);
    // Each head is filled into one of the two cut corners.
    shape(c, {{12, 1}, {17, 6}, {11, 7}}, arrow);
    shape(c, {{6, 17}, {1, 12}, {7, 11}}, arrow);
  });
}

}  // namespace kvrmap
