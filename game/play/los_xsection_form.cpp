/*
 * Runs the modal results window of a line-of-sight check and draws its cross-section and legend
 * from the engine's last test. The constructor binds each event: the four buttons write a
 * follow-up code and close, closing saves the window rectangle for the next opening, sizing moves
 * the controls, and the paint areas redraw. The display paint renders off-screen canvases: the
 * cross-section first fills los_legend_terrains, and only then can the legend be drawn. The
 * legend's own paint is skipped once los_legend_painted is set, until reset_los_results clears it.
 */
#include "game/play/los_xsection_form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/play/rules/los_engine.h"
#include "platform/gdi/bitmap.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

int los_follow_up = 0;
int los_results_rect[4] = {-1, -1, -1, -1};
int los_legend_terrains[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// Set to 1 after every display paint, whether or not the legend canvas could be made; it stops the
// legend frame's own paint from drawing again.
std::uint8_t los_legend_painted = 0;

namespace {

// The control ids link the template entries to the members built in the constructor; they count up
// from 101.
enum : int {
  id_new_spot = 101,
  id_new_tgt,
  id_new_both,
  id_done,
  id_display_frame,
  id_legend_frame,
  id_groupb_1,
  id_groupb_2,
  id_label_1,
  id_label_2,
};

const gdi::Color area_back = gdi::rgb(210, 210, 210), legend_back = gdi::rgb(196, 196, 196),
                 ground = gdi::rgb(128, 64, 0), white = gdi::rgb(255, 255, 255), red = gdi::rgb(255, 0, 0),
                 maroon = gdi::rgb(128, 0, 0), navy = gdi::rgb(0, 0, 128);

// The symbol must index los_vals_array; this function does not check it.
gdi::Color terrain_colour(int symbol) {
  const los_vals_struct& v = los_vals_array[static_cast<std::size_t>(symbol)];
  return gdi::rgb(v.colour[0], v.colour[1], v.colour[2]);
}

// The text fields may fill their arrays with no terminator, so strnlen reads at most `size` bytes.
std::string capped(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

const los_place& at(int i) {
  return los_path[static_cast<std::size_t>(i)];
}

void fill_box(gdi::Canvas& c, int w, int h, gdi::Color colour) {
  c.fill_rect(gdi::Rect{2, 2, w - 4, h - 4}, colour);
}

}  // namespace

const wfc::DialogTemplate ID_show_los_xsection_form{
    "ID_show_los_xsection_form",
    "Line Of Sight (LOS) Results",
    {0, 0, 420, 300},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{id_new_spot, "new_spot", wfc::push_button, {12, 270, 80, 16}, "Pick New Spotter", {}},
     {id_new_tgt, "new_tgt", wfc::push_button, {98, 270, 80, 16}, "Pick New Target", {}},
     {id_new_both, "new_both", wfc::push_button, {184, 270, 80, 16}, "Pick Both", {}},
     {id_done, "done", wfc::push_button, {316, 270, 90, 16}, "Done", wfc::default_button},
     {id_display_frame, "display_frame", wfc::paint_area, {6, 16, 408, 170}, "", {}},
     {id_legend_frame, "legend_frame", wfc::paint_area, {6, 204, 408, 52}, "", {}},
     {id_groupb_1, "groupb_1", wfc::group_box, {6, 258, 264, 34}, " Check Another LOS ", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {308, 258, 106, 34}, " Quit ", {}},
     {id_label_1, "label_1", wfc::label, {6, 4, 300, 11}, "LOS Cross-Section Display", {}},
     {id_label_2, "label_2", wfc::label, {6, 191, 300, 11}, "Terrain Legend:", {}}}};

show_los_xsection_form::show_los_xsection_form()
    : wfc::Form(ID_show_los_xsection_form, wfc::FormKind::modal),
      new_spot(*this, id_new_spot),
      new_tgt(*this, id_new_tgt),
      new_both(*this, id_new_both),
      done(*this, id_done),
      display_frame(*this, id_display_frame),
      legend_frame(*this, id_legend_frame),
      groupb_1(*this, id_groupb_1),
      groupb_2(*this, id_groupb_2),
      label_1(*this, id_label_1),
      label_2(*this, id_label_2) {
  bind(wfc::ev::create, [this](wfc::Event&) { return create_form(); });
  // Each button stores its code and closes the window; Pick Both's 6 is Pick New Spotter's 4 plus
  // Pick New Target's 2.
  auto choice = [this](wfc::PushButton& b, int value) {
    b.bind(wfc::ev::click, [this, value](wfc::Event&) {
      los_follow_up = value;
      close(wfc::id_ok);
      return true;
    });
  };
  choice(new_spot, 4);
  choice(new_tgt, 2);
  choice(new_both, 6);
  choice(done, 0);
  // Saves the rectangle so that create_form can open the next window in the same place.
  bind(wfc::ev::close, [this](wfc::Event&) {
    const wfc::Rect r = rect();
    los_results_rect[0] = r.x;
    los_results_rect[1] = r.y;
    los_results_rect[2] = r.width;
    los_results_rect[3] = r.height;
    return false;
  });
  bind(wfc::ev::size, [this](wfc::Event& e) {
    follow_size(static_cast<int>(e.param1), static_cast<int>(e.param2));
    return false;
  });
  display_frame.bind(wfc::ev::paint, [this](wfc::Event&) {
    paint_display();
    return true;
  });
  // Only redraws while no display paint has drawn the legend yet.
  legend_frame.bind(wfc::ev::paint, [this](wfc::Event&) {
    if (!los_legend_painted) paint_legend();
    return true;
  });
}

// A fully blocked line (100 percent) or one past the maximum range fails; past range replaces the
// percentage. For example, 40 percent blocked within range gives " LOS Results: OK.    40%
// Blocked".
std::string los_results_caption() {
  std::string caption = " LOS Results: ";
  caption += (los_result_percent == 100 || los_past_max_range) ? "FAILED.  " : "OK.  ";
  caption += "  ";
  if (los_past_max_range)
    caption += "Past Max Range";
  else
    caption += std::to_string(los_result_percent) + "% Blocked";
  return caption;
}

// The client size and control rectangles taken here, before any resize, are the base that
// follow_size measures every change from.
bool show_los_xsection_form::create_form() {
  const wfc::Size client = client_size();
  template_width_ = client.width;
  template_height_ = client.height;
  // The buttons and their group boxes keep to the bottom; the drawing and the legend share the height.
  placed_ = {{&new_spot, new_spot.rect(), 0, 100, 0, 0},
             {&new_tgt, new_tgt.rect(), 0, 100, 0, 0},
             {&new_both, new_both.rect(), 0, 100, 0, 0},
             {&done, done.rect(), 0, 100, 0, 0},
             {&display_frame, display_frame.rect(), 0, 0, 100, 50},
             {&legend_frame, legend_frame.rect(), 0, 50, 100, 50},
             {&groupb_1, groupb_1.rect(), 0, 100, 0, 0},
             {&groupb_2, groupb_2.rect(), 0, 100, 0, 0},
             {&label_1, label_1.rect(), 0, 0, 100, 0},
             {&label_2, label_2.rect(), 0, 50, 100, 0}};
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  set_sizing_frame(resizable_forms != 0);
  set_hide_while_sizing(resizable_forms != 0);
  label_1.set_font("10.MS Sans Serif.Bold");
  label_2.set_font("10.MS Sans Serif.Bold");
  set_caption(wfc::WString(los_results_caption()));
  // The saved rectangle holds -1 until a window has closed, so the first opening keeps the
  // template's place.
  if (los_results_rect[0] != -1)
    set_rect(wfc::Rect{los_results_rect[0], los_results_rect[1], los_results_rect[2], los_results_rect[3]});
  return false;
}

// template_width_ stays 0 until create_form has run, so sizes that arrive earlier are ignored. For
// example, 100 pixels taller: the display grows by 50, the legend and its label move down 50 and
// the legend grows by 50, and the buttons move down 100.
void show_los_xsection_form::follow_size(int width, int height) {
  if (template_width_ <= 0 || width <= 0 || height <= 0) return;
  const int dw = width - template_width_, dh = height - template_height_;
  for (const placed& p : placed_) {
    const wfc::Rect& a = p.at;
    p.control->set_rect({a.x + dw * p.right / 100, a.y + dh * p.down / 100,
                         std::max(0, a.width + dw * p.wider / 100),
                         std::max(0, a.height + dh * p.taller / 100)});
  }
  display_frame.invalidate();
  legend_frame.invalidate();
}

// Without a display canvas nothing is drawn. A legend canvas is optional: when it cannot be made,
// the cross-section is still drawn.
void show_los_xsection_form::paint_display() {
  const wfc::Rect d = display_frame.rect(), l = legend_frame.rect();
  if (d.width <= 0 || d.height <= 0) return;
  gdi::Canvas display, legend;
  if (!display.create(d.width, d.height, 32)) return;
  const bool with_legend = l.width > 0 && l.height > 0 && legend.create(l.width, l.height, 32);
  display.fill_rect(gdi::Rect{0, 0, d.width, d.height}, area_back);
  if (with_legend) legend.fill_rect(gdi::Rect{0, 0, l.width, l.height}, legend_back);
  draw_los_cross_section(display, d.width, d.height, with_legend ? &legend : nullptr, l.width, l.height);
  gdi::copy_to_paint_area(*display.bitmap(), display.bitmap()->bounds(), display_frame, 0, 0, false);
  if (with_legend)
    gdi::copy_to_paint_area(*legend.bitmap(), legend.bitmap()->bounds(), legend_frame, 0, 0, true);
  los_legend_painted = 1;
}

// Draws from los_legend_terrains as the last cross-section left it; it does not walk the path
// itself.
void show_los_xsection_form::paint_legend() {
  const wfc::Rect l = legend_frame.rect();
  gdi::Canvas legend;
  if (l.width <= 0 || l.height <= 0 || !legend.create(l.width, l.height, 32)) return;
  legend.fill_rect(gdi::Rect{0, 0, l.width, l.height}, legend_back);
  draw_los_legend(legend, l.width, l.height);
  gdi::copy_to_paint_area(*legend.bitmap(), legend.bitmap()->bounds(), legend_frame, 0, 0, false);
}

// los_distance is in hundredths of a hex. For example, a distance of 250 with a hex size of 40
// gives 250 × 40 / 100 = 100 units, and with no hex size it gives "2.50 hexes".
std::string los_range_text() {
  std::string range = "LOS Range = ";
  char number[32];
  if (los_hex_size != 0) {
    std::snprintf(number, sizeof number, "%1.0f",
                  static_cast<double>(los_distance) * static_cast<double>(los_hex_size) / 100.0);
    range += std::string(number) + " " + capped(los_hex_units, sizeof los_hex_units);
  } else {
    std::snprintf(number, sizeof number, "%d.%02d hexes", los_distance / 100, los_distance % 100);
    range += number;
  }
  return range;
}

// The dialog lives on the stack, so create must return only once the modal window has closed.
void show_los_xsection() {
  show_los_xsection_form dialog;
  dialog.create(wfc::foreground_form());
}

void draw_los_cross_section(gdi::Canvas& c, int w, int h, gdi::Canvas* legend, int legend_w, int legend_h) {
  // The legend list is rebuilt on every draw, in the order the terrains are first met.
  std::fill(std::begin(los_legend_terrains), std::end(los_legend_terrains), -1);
  fill_box(c, w, h, area_back);
  const int places = los_path_places();
  // The stretch shown: from the first place with a location (at most two places before the left end)
  // up to the first place without one after it.
  int scan = 0;
  while (scan < places && (at(scan).hex < 0 || at(scan).hex >= los_no_location)) ++scan;
  // The drawing starts two places before the spotter's end but never before the first located
  // place. For example, with scan 0 and left place 5 it starts at 3, and with scan 7 it starts at
  // 7.
  int first_shown = std::max(scan, los_left_place - 2);
  if (scan > los_left_place) first_shown = scan;
  int end = first_shown;
  // The drawing may run up to four places past the target end, but not beyond the path's last
  // place.
  const int end_limit = std::min(places - 1, los_last_place + 4);
  while (end < end_limit && at(end).hex >= 0 && at(end).hex < los_no_location) ++end;

  // The height scale takes the highest terrain top, sight-line height and eye height, so nothing
  // drawn rises above the area.
  float top = 0;
  for (int k = scan; k < end; ++k)
    top = std::max(top, std::max(static_cast<float>(los_terrain_top(at(k).hex)), at(k).line_height));
  top = std::max(top, static_cast<float>(los_left_agl) + at(los_first_place).level);
  top = std::max(top, static_cast<float>(los_right_agl) + at(los_last_place).level);

  // This gives pixels per level, with 59 pixels kept for the ground strip and texts, and at most
  // 10. For example, h 170 and top 22 give 111 / 22 ≈ 5.05, while a top of 0 gives 10.
  float vscale = top > 0 ? static_cast<float>(h - 59) / top : 10.0f;
  vscale = std::min(vscale, 10.0f);
  const int count = end - first_shown + 1;
  // For example, w 408 and count 10 give a step of (408 − 44) / 10 = 36, and x = max(17, 204 −
  // 180) = 24, which centres the columns.
  const int step = std::max(1, (w - 44) / std::max(1, count));
  const int base = h - 49;
  int x = std::max(17, w / 2 - static_cast<int>(static_cast<float>(step * count) * 0.5f));
  auto y_of = [&](int k) { return base - static_cast<int>(std::floor(at(k).level * vscale + 0.5f)); };

  int legend_n = 0;
  gdi::Point left_eye{-1, -1}, right_eye{-1, -1};
  int right_place = -1;
  // The target eye sits at the first place from the spotter's end whose hex is the target hex. If
  // there is none, no sight line is drawn.
  for (int k = los_left_place; k <= los_last_place; ++k)
    if (at(k).hex == los_target_hex) {
      right_place = k;
      break;
    }
  for (int k = first_shown; k < end; ++k) {
    // The last place slopes toward itself, because the next index is clamped to the path.
    const int x2 = x + step, y = y_of(k), y_next = y_of(std::min(k + 1, places - 1));
    if (k == los_left_place)
      left_eye = {x, static_cast<int>(static_cast<float>(y) - 2 - static_cast<float>(los_left_agl) * vscale)};
    if (k == right_place)
      right_eye = {x,
                   static_cast<int>(static_cast<float>(y) - 2 - static_cast<float>(los_right_agl) * vscale)};
    c.set_pen(gdi::solid_pen(ground, 1));
    c.set_brush(gdi::solid_brush(ground));
    const gdi::Point poly[4] = {{x, base}, {x, y}, {x2, y_next}, {x2, base}};
    c.polygon(poly, 4);
    // Fills the strip under the baseline in the ground colour, below the sloped ground.
    c.fill_rect(gdi::Rect{x, base + 1, x + step + 1, base + 12}, ground);
    int layers[64];
    // Each terrain layer is a band that rises from the ground by its height. Layers with no height
    // are neither drawn nor listed in the legend. The legend takes at most 16 terrains.
    const int n = los_layers(at(k).hex, layers, 64);
    for (int i = 0; i < n; ++i) {
      const los_vals_struct& v = los_vals_array[static_cast<std::size_t>(layers[i])];
      if (v.height <= 0) continue;
      const float band = static_cast<float>(v.height) * vscale;
      const gdi::Color colour = terrain_colour(layers[i]);
      c.set_pen(gdi::solid_pen(colour, 1));
      c.set_brush(gdi::solid_brush(colour));
      const gdi::Point b[4] = {{x, y - 1},
                               {x, static_cast<int>(static_cast<float>(y) - band)},
                               {x2, static_cast<int>(static_cast<float>(y_next) - band)},
                               {x2, y_next - 1}};
      c.polygon(b, 4);
      if (std::find(los_legend_terrains, los_legend_terrains + legend_n, layers[i]) ==
              los_legend_terrains + legend_n &&
          legend_n < 16)
        los_legend_terrains[legend_n++] = layers[i];
    }
    // Adding one more pixel than the step leaves a one-pixel gap between columns.
    x = x2 + 1;
  }

  // A 3-pixel white line under a 1-pixel red one keeps the line visible over any terrain colour.
  // The line starts and ends 7 pixels from the eye points, at the edges of the 12-pixel end boxes.
  if (left_eye.x >= 0 && right_eye.x >= 0) {
    c.set_pen(gdi::solid_pen(white, 3));
    c.move_to(left_eye.x + 7, left_eye.y);
    c.line_to(right_eye.x - 7, right_eye.y);
    c.set_pen(gdi::solid_pen(red, 1));
    c.move_to(left_eye.x + 7, left_eye.y);
    c.line_to(right_eye.x - 7, right_eye.y);
  }
  c.set_bk_mode(gdi::BkMode::transparent);
  c.set_font("8.Times New Roman.Bold");
  auto end_box = [&](gdi::Point eye, const char* letter) {
    if (eye.x < 0) return;
    c.set_pen(gdi::solid_pen(red, 1));
    c.set_brush(gdi::solid_brush(white));
    c.rectangle(eye.x - 6, eye.y - 7, eye.x + 6, eye.y + 7);
    c.set_text_color(red);
    gdi::Rect r{eye.x - 6, eye.y - 7, eye.x + 6, eye.y + 7};
    c.draw_text(letter, r, gdi::dt_center | gdi::dt_vcenter | gdi::dt_singleline);
  };
  // When the engine has swapped the ends, the letters swap too, so S always marks the spotter.
  end_box(left_eye, los_ends_exchanged ? "T" : "S");
  end_box(right_eye, los_ends_exchanged ? "S" : "T");

  c.set_font("8.MS Sans Serif");
  c.set_text_color(maroon);
  // Both text rows fall in the 49 pixels kept below the baseline, at 15 and 30 pixels down.
  c.text_out(20, base + 30,
             "Each Elevation Level represents: " + capped(los_elev_text, sizeof los_elev_text));
  c.text_out(
      20, base + 15,
      "Max Elevation (incl. terrain) along LOS = Level " + std::to_string(static_cast<int>(std::floor(top))));
  c.set_text_color(navy);
  const std::string range = los_range_text();
  gdi::Rect r1{w - 320, base + 30, w - 20, base + 45};
  c.draw_text(range, r1, gdi::dt_right | gdi::dt_singleline);
  gdi::Rect r2{w - 320, base + 15, w - 20, base + 30};
  c.draw_text(los_target_silhouetted ? "Target Silhouetted" : "Target Not Silhouetted", r2,
              gdi::dt_right | gdi::dt_singleline);
  // The legend comes last, because los_legend_terrains is complete only after the column loop.
  if (legend) draw_los_legend(*legend, legend_w, legend_h);
}

// Four entries per row, 135 pixels apart, with rows 15 pixels apart. The loop stops at the first
// free (-1) slot. A symbol outside hex_sym_dat gets an empty name.
void draw_los_legend(gdi::Canvas& c, int w, int h) {
  fill_box(c, w, h, legend_back);
  c.set_font("8.Times New Roman");
  c.set_bk_mode(gdi::BkMode::transparent);
  c.set_text_color(gdi::rgb(0, 0, 0));
  int x = 10, y = 10;
  for (int i = 0; i < 16 && los_legend_terrains[i] != -1; ++i) {
    const int t = los_legend_terrains[i];
    c.fill_rect(gdi::Rect{x, y, x + 15, y + 12}, terrain_colour(t));
    std::string name;
    if (t >= 0 && static_cast<std::size_t>(t) < hex_sym_dat.size())
      name = capped(hex_sym_dat[static_cast<std::size_t>(t)].name, sizeof hex_sym_dat[0].name);
    gdi::Rect r{x + 25, y, x + 125, y + 12};
    c.draw_text(name, r, gdi::dt_left | gdi::dt_vcenter | gdi::dt_singleline);
    x += 135;
    if ((i + 1) % 4 == 0) {
      x = 10;
      y += 15;
    }
  }
}

// Clears los_legend_painted as well, so the next legend paint draws again.
void reset_los_results() {
  los_follow_up = 0;
  std::fill(std::begin(los_results_rect), std::end(los_results_rect), -1);
  std::fill(std::begin(los_legend_terrains), std::end(los_legend_terrains), -1);
  los_legend_painted = 0;
}

}  // namespace kvrgame
