/*
 * Draws each panel picture in code on a 24-bit canvas, turns it into opaque ARGB pixels with
 * pixels_of, and registers it under its id. Big buttons are 124 by 70, with a bevel, an emblem and
 * two lines of text. Arrow buttons are 24 pixels square.
 */
#include "panel/panel_pictures.h"

#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/resources.h"

namespace kvr2 {

namespace {

constexpr int big_width = 124;
constexpr int big_height = 70;
constexpr int arrow_size = 24;

// Draws a 2-pixel light edge on the top and left and a dark edge on the bottom and right. The dark
// strips are drawn last, so they win at the two corners shared with the light ones.
void bevel(gdi::Canvas& c, const gdi::Rect& r, gdi::Color face) {
  c.fill_rect(r, face);
  c.fill_rect({r.left, r.top, r.right, r.top + 2}, gdi::rgb(255, 255, 255));
  c.fill_rect({r.left, r.top, r.left + 2, r.bottom}, gdi::rgb(255, 255, 255));
  c.fill_rect({r.left, r.bottom - 2, r.right, r.bottom}, gdi::rgb(40, 40, 60));
  c.fill_rect({r.right - 2, r.top, r.right, r.bottom}, gdi::rgb(40, 40, 60));
}

// A small flat-topped hexagon centred at (x, y).
void hexagon(gdi::Canvas& c, int x, int y, int r, gdi::Color fill) {
  c.set_pen(gdi::solid_pen(gdi::rgb(30, 30, 30)));
  c.set_brush(gdi::solid_brush(fill));
  // Sets h to about 0.87 times r, the half-height of a regular hexagon; for r = 12, integer
  // division gives h = 10.
  const int h = r * 87 / 100;
  c.polygon({{x - r, y},
             {x - r / 2, y - h},
             {x + r / 2, y - h},
             {x + r, y},
             {x + r / 2, y + h},
             {x - r / 2, y + h}});
}

// Draws a square from (x, y) to (x+18, y+18) with a white X and leaves the pen white.
void counter(gdi::Canvas& c, int x, int y, gdi::Color face) {
  c.set_pen(gdi::solid_pen(gdi::rgb(20, 20, 20)));
  c.set_brush(gdi::solid_brush(face));
  c.rectangle(x, y, x + 18, y + 18);
  c.set_pen(gdi::solid_pen(gdi::rgb(255, 255, 255)));
  c.move_to(x + 4, y + 5);
  c.line_to(x + 14, y + 13);
  c.move_to(x + 4, y + 13);
  c.line_to(x + 14, y + 5);
}

// The emblem on the left of a big button: what the program it starts works on.
void emblem(gdi::Canvas& c, int resource) {
  switch (resource) {
    case picture::play_game:
      // The counter spans 13 to 31 and 17 to 35, so it sits centred on the top hexagon at (22,
      // 26).
      hexagon(c, 22, 26, 12, gdi::rgb(110, 170, 80));
      hexagon(c, 22, 47, 12, gdi::rgb(200, 190, 120));
      counter(c, 13, 17, gdi::rgb(190, 40, 40));
      break;
    case picture::map_editor:
      hexagon(c, 16, 24, 10, gdi::rgb(110, 170, 80));
      hexagon(c, 31, 35, 10, gdi::rgb(90, 150, 210));
      hexagon(c, 16, 46, 10, gdi::rgb(200, 190, 120));
      break;
    case picture::sym_editor:
      // Draws a 4 by 4 grid of 7-pixel cells on an 8-pixel pitch. A cell is blue where x + y is a
      // multiple of 3, as at (0,0), (2,1) and (3,3).
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
          c.fill_rect({8 + x * 8, 18 + y * 8, 15 + x * 8, 25 + y * 8},
                      (x + y) % 3 == 0 ? gdi::rgb(40, 70, 170) : gdi::rgb(235, 235, 235));
      break;
    case picture::upgrade_info:
      c.set_pen(gdi::solid_pen(gdi::rgb(20, 20, 20)));
      c.set_brush(gdi::solid_brush(gdi::rgb(250, 250, 235)));
      c.rectangle(9, 14, 35, 54);
      // Draws five grey lines, at y = 20, 26, 32, 38 and 44.
      for (int y = 20; y < 50; y += 6) c.fill_rect({13, y, 31, y + 2}, gdi::rgb(90, 90, 90));
      break;
    default:  // the slide show
      c.set_pen(gdi::solid_pen(gdi::rgb(20, 20, 20)));
      c.set_brush(gdi::solid_brush(gdi::rgb(90, 150, 210)));
      c.rectangle(7, 18, 37, 44);
      c.fill_rect({20, 44, 24, 54}, gdi::rgb(20, 20, 20));
      c.set_brush(gdi::solid_brush(gdi::rgb(255, 230, 90)));
      c.polygon({{17, 24}, {29, 31}, {17, 38}});
      break;
  }
}

picture_pixels big_button(int resource, const char* line1, const char* line2, gdi::Color face) {
  gdi::Canvas c;
  c.create(big_width, big_height, 24);
  bevel(c, {0, 0, big_width, big_height}, face);
  emblem(c, resource);
  c.set_bk_mode(gdi::BkMode::transparent);
  c.set_text_color(gdi::rgb(20, 20, 40));
  c.set_font("10.Arial.Bold");
  // The text starts at x = 42, past the emblems, whose widest point is the map editor's right
  // hexagon reaching x = 41. It stops 4 pixels before the right edge.
  gdi::Rect r1{42, 14, big_width - 4, 34};
  c.draw_text(line1, r1, gdi::dt_center | gdi::dt_singleline | gdi::dt_vcenter);
  gdi::Rect r2{42, 34, big_width - 4, 56};
  c.draw_text(line2, r2, gdi::dt_center | gdi::dt_singleline | gdi::dt_vcenter);
  return pixels_of(*c.bitmap());
}

picture_pixels arrow(int resource) {
  gdi::Canvas c;
  c.create(arrow_size, arrow_size, 24);
  bevel(c, {0, 0, arrow_size, arrow_size}, gdi::rgb(220, 220, 228));
  c.set_pen(gdi::solid_pen(gdi::rgb(20, 20, 20)));
  c.set_brush(gdi::solid_brush(resource == picture::stop ? gdi::rgb(190, 40, 40) : gdi::rgb(40, 110, 40)));
  // With m = 12, backwards has its tip at (6, 12) and its base at x = 17. Forward mirrors it, with
  // its base at x = 7 and its tip at (17, 12). Stop is a square from 6 to 18.
  const int m = arrow_size / 2;
  if (resource == picture::backwards)
    c.polygon({{m + 5, 5}, {m + 5, arrow_size - 6}, {6, m}});
  else if (resource == picture::forward)
    c.polygon({{m - 5, 5}, {m - 5, arrow_size - 6}, {arrow_size - 7, m}});
  else
    c.rectangle(6, 6, arrow_size - 6, arrow_size - 6);
  return pixels_of(*c.bitmap());
}

picture_pixels product() {
  const int w = 100, h = 73;
  gdi::Canvas c;
  c.create(w, h, 24);
  c.fill_rect({0, 0, w, h}, gdi::rgb(76, 181, 232));
  // Odd columns drop 11 pixels so the hexagons interlock. A hexagon is blue when row*5+col is a
  // multiple of 4, for example row 1, col 3.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 5; ++col)
      hexagon(c, 10 + col * 20, 14 + row * 22 + (col % 2) * 11, 11,
              (row * 5 + col) % 4 == 0 ? gdi::rgb(90, 150, 210) : gdi::rgb(110, 170, 80));
  counter(c, 24, 22, gdi::rgb(40, 70, 170));
  counter(c, 60, 38, gdi::rgb(190, 40, 40));
  return pixels_of(*c.bitmap());
}

}  // namespace

picture_pixels pixels_of(const gdi::Bitmap& b) {
  picture_pixels p;
  p.width = b.width();
  p.height = b.height();
  // Stores pixels row by row from the top, so pixel (x, y) is at index y*width + x.
  p.argb.reserve(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const gdi::Color c = b.pixel(x, y);
      // Alpha is forced to 0xff; for example, rgb(76, 181, 232) becomes 0xff4cb5e8.
      p.argb.push_back(0xff000000u | static_cast<std::uint32_t>(gdi::red(c)) << 16 |
                       static_cast<std::uint32_t>(gdi::green(c)) << 8 |
                       static_cast<std::uint32_t>(gdi::blue(c)));
    }
  return p;
}

picture_pixels panel_picture(int resource) {
  switch (resource) {
    case picture::backwards:
    case picture::forward:
    case picture::stop:
      return arrow(resource);
    case picture::sym_editor:
      return big_button(resource, "Symbol", "Editor", gdi::rgb(235, 210, 150));
    case picture::map_editor:
      return big_button(resource, "Map/Board", "Editor", gdi::rgb(180, 220, 160));
    case picture::play_game:
      return big_button(resource, "Play", "Game", gdi::rgb(240, 180, 160));
    case picture::first_timer:
      return big_button(resource, "First Time", "Slide Show", gdi::rgb(200, 200, 240));
    case picture::upgrade_info:
      return big_button(resource, "Version 1", "Users", gdi::rgb(230, 230, 230));
    case picture::product:
      return product();
    case picture::window_icon: {
      gdi::Canvas c;
      c.create(32, 32, 24);
      c.fill_rect({0, 0, 32, 32}, gdi::rgb(76, 181, 232));
      hexagon(c, 16, 16, 14, gdi::rgb(110, 170, 80));
      counter(c, 7, 7, gdi::rgb(190, 40, 40));
      return pixels_of(*c.bitmap());
    }
    default:
      // Returns a default picture_pixels; register_panel_pictures still registers it.
      return {};
  }
}

void register_panel_pictures() {
  // Registers every id from backwards to window_icon inclusive, in ascending order.
  for (int id = picture::backwards; id <= picture::window_icon; ++id) {
    const picture_pixels p = panel_picture(id);
    wfc::register_bitmap(id, p.width, p.height, p.argb);
  }
}

}  // namespace kvr2
