/*
 * Builds the About dialog from a fixed template and paints its product picture in code.
 * product_picture_pixels gives each pixel of a 100 by 79 buffer the colour of its nearest hex on a
 * flat-topped grid, darkens hex borders, and then draws two counters on top. AboutBox registers
 * that bitmap under the picture's resource number before the form is built. On create it sets the
 * picture, styles two labels and writes the version text, and OK closes the form with id_ok.
 */
#include "game/main/about_box.h"

#include <algorithm>
#include <cmath>

#include "platform/wfc/message_box.h"
#include "platform/wfc/resources.h"

#ifndef KVRGAME_VERSION
// The build may define these. Without them the version reads "0.0" and no date follows it.
#define KVRGAME_VERSION "0.0"
#endif
#ifndef KVRGAME_BUILD_DATE
#define KVRGAME_BUILD_DATE ""
#endif

namespace kvrgame {

// Each control's first number is the id that the matching AboutBox member passes to attach to it,
// for example 105 for label_Version.
const wfc::DialogTemplate ID_AboutBox{
    "ID_AboutBox",
    "About the KVR 2 Play Game Module",
    {0, 0, 250, 170},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{102, "pictb_Product", wfc::picture_box, {8, 8, 67, 52}, "", wfc::picture(product_picture_resource)},
     {108, "label_2", wfc::label, {4, 62, 75, 10}, "KVR 2", wfc::centered},
     {109, "label_3", wfc::label, {4, 72, 75, 10}, "Board Wargames", wfc::centered},
     {104, "label_ProductName", wfc::label, {84, 10, 160, 10}, "KVR 2  (Play Game Module)", {}},
     {105, "label_Version", wfc::label, {84, 24, 160, 10}, "", {}},
     {103, "label_Notice", wfc::label, {84, 38, 160, 30},
      "The play program of KVR 2, the suite\nfor playing board wargames on the\ncomputer.",
      wfc::word_wrap},
     {106, "label_Comments", wfc::label, {8, 88, 234, 30},
      "Plays a game on its board: moves and combats, hidden pieces, force pools and cards, dice, comments "
      "and line of sight, and records every action for the other players to watch in the replay.",
      wfc::word_wrap},
     {107, "label_1", wfc::label, {8, 120, 234, 20},
      "Help > Help Index and Complete Manual describe every command of the suite.", wfc::word_wrap},
     {101, "cb_OK", wfc::push_button, {95, 146, 60, 16}, "OK", wfc::default_button | wfc::cancel_button}}};

namespace {

constexpr std::uint32_t argb(int r, int g, int b) {
  // Alpha is always 0xff, and each component is assumed to be 0..255: argb(70, 140, 60) is
  // 0xff468c3c.
  return 0xff000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b);
}

// Distance from (x, y) to the edge of a flat-topped hexagon of circumradius r centred at (cx, cy); below 0
// inside.
double hex_edge_distance(double x, double y, double cx, double cy, double r) {
  const double dx = std::abs(x - cx), dy = std::abs(y - cy);
  const double h = r * std::sqrt(3.0) / 2;
  // By symmetry only one quadrant is measured. The first term is the signed distance to the flat
  // top edge at height h, and the second is the distance to the slanted edge. At the centre the
  // result is -h; at a corner (dx = r, dy = 0) it is 0.
  return std::max(dy - h, (dx * std::sqrt(3.0) / 2 + dy / 2) - h);
}

}  // namespace

std::vector<std::uint32_t> product_picture_pixels() {
  const int w = product_picture_width, h = product_picture_height;
  // 100 * 79 = 7900 pixels, stored row-major: pixel (x, y) is at y * w + x.
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
  const double r = 14;
  // With r = 14, columns are 21 pixels apart and rows about 24.25.
  const double col_step = r * 1.5, row_step = r * std::sqrt(3.0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The nearest hex centre of a flat-topped grid whose odd columns sit half a hex lower.
      double best = 1e9;
      int best_col = 0, best_row = 0;
      // Columns -1..6 and rows -1..4 place centres beyond every side of the 100 by 79 picture, so
      // each pixel's true nearest centre is among them.
      for (int c = -1; c <= 6; ++c)
        for (int rw = -1; rw <= 4; ++rw) {
          // -1 & 1 is 1, so column -1 is shifted down like the other odd columns.
          const double cx = c * col_step, cy = rw * row_step + ((c & 1) ? row_step / 2 : 0);
          const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
          // Compares squared distances, so no square root is needed. On a tie the first centre
          // found is kept.
          if (d < best) best = d, best_col = c, best_row = rw;
        }
      const double cx = best_col * col_step,
                   cy = best_row * row_step + ((best_col & 1) ? row_step / 2 : 0);
      const double edge = hex_edge_distance(x, y, cx, cy, r);
      // Terrain by hex: fields, woods and a river bend.
      const int kind = (best_col * 7 + best_row * 3 + 11) % 5;
      std::uint32_t c = kind == 0 ? argb(70, 140, 60) : kind == 1 ? argb(90, 150, 210) : argb(200, 190, 120);
      // Pixels less than 1.2 pixels inside a hex's border, or outside it, take the border colour,
      // which draws the grid lines.
      if (edge > -1.2) c = argb(60, 50, 40);
      px[static_cast<std::size_t>(y * w + x)] = c;
    }
  // Two pieces: a blue and a red counter with a white cross (infantry) on each.
  auto counter = [&](int left, int top, std::uint32_t face) {
    // Clips only at the right and bottom edges, so left and top must not be negative. The counters
    // here span 20..39 by 18..37 and 58..77 by 40..59.
    for (int y = top; y < top + 20 && y < h; ++y)
      for (int x = left; x < left + 20 && x < w; ++x) {
        const bool frame = y == top || y == top + 19 || x == left || x == left + 19;
        const int ix = x - left - 4, iy = y - top - 6;
        // The box is 12 by 8 pixels, 4 in from the counter's left and 6 down from its top; its
        // outline is drawn white.
        const bool box = ix >= 0 && ix <= 11 && iy >= 0 && iy <= 7;
        const bool box_edge = box && (ix == 0 || ix == 11 || iy == 0 || iy == 7);
        const bool cross = box && (ix * 7 == iy * 11 || ix * 7 == (7 - iy) * 11 || ix * 7 + 1 == iy * 11 ||
                                   ix * 7 + 1 == (7 - iy) * 11);
        // The frame wins over the white box marks, and those win over the face colour.
        px[static_cast<std::size_t>(y * w + x)] = frame ? argb(20, 20, 20) : (box_edge || cross) ? argb(255, 255, 255) : face;
      }
  };
  counter(20, 18, argb(40, 70, 170));
  counter(58, 40, argb(190, 40, 40));
  return px;
}

std::string program_version_text() {
  std::string date = KVRGAME_BUILD_DATE;
  // With no date defined this gives just "Version 0.0"; a date is added after two spaces in
  // parentheses.
  return std::string("Version ") + KVRGAME_VERSION + (date.empty() ? "" : "  (" + date + ")");
}

AboutBox::AboutBox() : wfc::Form(ID_AboutBox, wfc::FormKind::modal) {
  // Registered before the window is built, as the picture box takes its bitmap then.
  wfc::register_bitmap(product_picture_resource, product_picture_width, product_picture_height,
                       product_picture_pixels());
  bind(wfc::ev::create, [this](wfc::Event&) {
    pictb_Product.set_picture(product_picture_resource);
    label_2.set_font("8.MS Sans Serif.Bold");
    label_3.set_text_color(wfc::rgb(0, 128, 128));
    label_Version.set_text(wfc::WString(program_version_text()));
    return false;
  });
  cb_OK.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_ok);
    return true;
  });
}

}  // namespace kvrgame
