/*
 * Draws the two built-in card pictures on 64-pixel-square bitmaps and registers them as bitmap
 * resources. turned_card gives the four corners of a card standing on a pivot point and turned
 * about it; card_outline and card_pip draw on those corners, and the two draw functions lay
 * several turned cards into a fan. registered_card_picture returns a number already registered
 * without drawing anything. Otherwise it draws on a grey ground, converts the pixels to opaque
 * ARGB and registers them under that number.
 */
#include "game/pools/card_pictures.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gdi/canvas.h"
#include "platform/wfc/resources.h"

namespace kvrgame {

namespace {

constexpr int card_picture_side = 64;
constexpr double card_picture_pi = 3.14159265358979323846;

// Card corners turned by `degrees` about the point (px, py), the card standing `w` wide and `h` high on it.
std::vector<gdi::Point> turned_card(double px, double py, int w, int h, double degrees, double lift = 0) {
  // Before turning, with y growing downward, the card's bottom edge is centred on the pivot and
  // lifted `lift` pixels above it, and the card rises h pixels from there. Each corner is then
  // turned by x' = x·cos − y·sin, y' = x·sin + y·cos and moved onto the pivot. Example: 0 degrees,
  // pivot (40, 58), 30 by 44 gives (25, 14), (55, 14), (55, 58), (25, 58).
  const double a = degrees * card_picture_pi / 180.0, c = std::cos(a), s = std::sin(a);
  const double corners[4][2] = {{-w / 2.0, -h - lift}, {w / 2.0, -h - lift}, {w / 2.0, -lift}, {-w / 2.0, -lift}};
  std::vector<gdi::Point> out;
  for (const auto& k : corners)
    out.push_back({static_cast<int>(std::lround(px + k[0] * c - k[1] * s)),
                   static_cast<int>(std::lround(py + k[0] * s + k[1] * c))});
  return out;
}

void card_outline(gdi::Canvas& canvas, const std::vector<gdi::Point>& corners, gdi::Color face) {
  canvas.set_pen(gdi::solid_pen(gdi::rgb(0, 0, 0)));
  canvas.set_brush(gdi::solid_brush(face));
  canvas.polygon(corners);
}

// The pip of a face card: a small red mark inside the card's upper corner.
void card_pip(gdi::Canvas& canvas, const std::vector<gdi::Point>& corners) {
  // Starts at the first corner (top left before turning), goes a quarter of the way along the top
  // edge and a fifth of the way down the left edge, so the pip turns with the card. Example: the
  // unturned 22-by-34 card on (30, 50) has corners (19, 16), (41, 16) and (19, 50), which gives
  // (24, 22).
  const int x = corners[0].x + (corners[1].x - corners[0].x) / 4 + (corners[3].x - corners[0].x) / 5;
  const int y = corners[0].y + (corners[1].y - corners[0].y) / 4 + (corners[3].y - corners[0].y) / 5;
  canvas.set_pen(gdi::solid_pen(gdi::rgb(200, 0, 0)));
  canvas.set_brush(gdi::solid_brush(gdi::rgb(200, 0, 0)));
  // Draws a 5-pixel dot around that point.
  canvas.ellipse(x - 2, y - 2, x + 3, y + 3);
}

int registered_card_picture(int id, void (*draw)(gdi::Canvas&)) {
  if (wfc::has_bitmap(id)) return id;
  gdi::Bitmap bitmap;
  // Returns 0, meaning no picture, when the bitmap cannot be made.
  if (!bitmap.create(card_picture_side, card_picture_side, 32)) return 0;
  gdi::Canvas canvas(&bitmap);
  canvas.fill_rect(bitmap.bounds(), gdi::rgb(192, 192, 192));
  draw(canvas);
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(card_picture_side) * card_picture_side);
  for (int y = 0; y < card_picture_side; ++y) {
    const std::uint8_t* p = bitmap.row(y);
    // Each pixel's bytes are read as blue, green, red from the lowest; the fourth byte is ignored
    // and alpha is set fully opaque.
    for (int x = 0; x < card_picture_side; ++x, p += 4)
      argb[static_cast<std::size_t>(y) * card_picture_side + static_cast<std::size_t>(x)] =
          0xFF000000u | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
  }
  wfc::register_bitmap(id, card_picture_side, card_picture_side, argb);
  return id;
}

void draw_fanned_deck(gdi::Canvas& canvas) {
  // Five backs fanned from a point below the middle, the top one square to the picture.
  for (int i = -4; i <= 0; ++i) {
    // Angles run −36, −27, −18, −9 and 0 degrees; the unturned card is drawn last, so it lies over
    // the others.
    const std::vector<gdi::Point> corners = turned_card(40, 58, 30, 44, i * 9.0);
    card_outline(canvas, corners, gdi::rgb(0, 0, 128));
    // The hatched back inside each card is 22 by 36 and lifted 4, which leaves a 4-pixel border on
    // every side of the 30-by-44 card (outer edge from −44 to 0, inner from −40 to −4).
    const std::vector<gdi::Point> inner = turned_card(40, 58, 22, 36, i * 9.0, 4);
    canvas.set_pen(gdi::solid_pen(gdi::rgb(255, 255, 255)));
    canvas.set_brush(gdi::hatch_brush(gdi::Hatch::diagcross, gdi::rgb(120, 150, 255)));
    canvas.polygon(inner);
  }
}

void draw_hand_of_cards(gdi::Canvas& canvas) {
  // Four faces fanned over the palm, the thumb across their feet.
  for (int i = -3; i <= 3; i += 2) {
    // i = −3, −1, 1, 3 turns the cards −30, −10, 10 and 30 degrees about (30, 50).
    const std::vector<gdi::Point> corners = turned_card(30, 50, 22, 34, i * 10.0);
    card_outline(canvas, corners, gdi::rgb(255, 255, 255));
    card_pip(canvas, corners);
  }
  // Drawn after the cards, so the two ellipses cover their lower ends.
  canvas.set_pen(gdi::solid_pen(gdi::rgb(150, 90, 60)));
  canvas.set_brush(gdi::solid_brush(gdi::rgb(232, 182, 140)));
  canvas.ellipse(14, 40, 50, 63);
  canvas.ellipse(36, 34, 56, 48);
}

}  // namespace

// Each returns the resource number, or 0 when the built-in picture could not be drawn.
int deck_picture() { return registered_card_picture(deck_picture_resource, draw_fanned_deck); }
int hand_picture() { return registered_card_picture(hand_picture_resource, draw_hand_of_cards); }

}  // namespace kvrgame
