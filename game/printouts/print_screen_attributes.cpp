/*
 * Shows the board printout's appearance settings, which are the printer resolution, an
 * aspect-ratio correction and a scale factor, together with a live preview of how the picture
 * splits into pages. Each control handler writes to the shared print_scale, print_aspect_* and
 * print_scale_position globals and then calls recompute. recompute rebuilds the tiles through
 * print_settings, redraws the preview and updates the page count. The filling_ flag is set while
 * the code itself changes controls, so those changes do not reach the handlers.
 * run_print_screen_attributes restores the values it saved whenever the form closes without OK.
 */
#include "game/printouts/print_screen_attributes.h"

#include <algorithm>
#include <string>

#include "game/data/files/program_lists.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/preferences.h"
#include "game/printouts/print_settings.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

namespace {

// Ids 102–112 are left free for the eleven resolution buttons after b75; the constructor builds
// res from the literals 101 to 112, which equal id_b75 + i.
enum : int {
  id_b75 = 101,
  id_b_other = 113,
  id_other = 114,
  id_init_vals = 115,
  id_cancel = 116,
  id_ok = 117,
  id_label_1 = 118,
  id_label_2 = 119,
  id_xtext = 120,
  id_ytext = 121,
  id_x_updown = 122,
  id_y_updown = 123,
  id_label_3 = 124,
  id_scale = 125,
  id_label_4 = 126,
  id_label_5 = 127,
  id_groupb_2 = 128,
  id_groupb_3 = 129,
  id_groupb_1 = 130,
  id_picframe = 131,
  id_frame_1 = 132,
  id_total_pages = 133,
  id_frame_2 = 134,
};

using wfc::ControlTemplate;

// The twelve resolution buttons form a grid four columns wide. For i=5 the column is 1 and the row
// is 1, giving x = 12 + 38 = 50 and y = 16 + 12 = 28. Only the first button carries the group
// style.
std::vector<ControlTemplate> controls() {
  std::vector<ControlTemplate> c;
  static const char* const names[12] = {"b75",  "b100", "b150",  "b200",  "b300",  "b400",
                                        "b600", "b800", "b1000", "b1200", "b1600", "b2000"};
  static const char* const texts[12] = {"75",  "100", "150",  "200",  "300",  "400",
                                        "600", "800", "1000", "1200", "1600", "2000"};
  for (int i = 0; i < 12; ++i)
    c.push_back({id_b75 + i,
                 names[i],
                 wfc::radio_button,
                 {12 + (i % 4) * 38, 16 + (i / 4) * 12, 36, 10},
                 texts[i],
                 i == 0 ? wfc::group : wfc::Style{}});
  // b_other carries no group style, in the same way as the eleven buttons after b75.
  c.push_back({id_b_other, "b_other", wfc::radio_button, {12, 54, 36, 10}, "Other:", {}});
  // The six-character limit matches the length cap in typed_resolution.
  c.push_back({id_other, "other", wfc::edit, {50, 53, 40, 12}, "", wfc::limit(6)});
  c.push_back({id_init_vals, "init_vals", wfc::push_button, {178, 170, 50, 14}, "Reset", {}});
  c.push_back({id_cancel, "cancel", wfc::push_button, {232, 170, 50, 14}, "Cancel", wfc::cancel_button});
  c.push_back({id_ok, "ok", wfc::push_button, {286, 170, 50, 14}, "OK", wfc::default_button});
  c.push_back({id_label_1, "label_1", wfc::label, {12, 88, 70, 10}, "Width  (X-Axis):", {}});
  c.push_back({id_label_2, "label_2", wfc::label, {12, 102, 70, 10}, "Height  (Y-Axis):", {}});
  c.push_back({id_xtext, "xtext", wfc::edit, {84, 87, 24, 12}, "", wfc::read_only});
  c.push_back({id_x_updown, "x_updown", wfc::up_down, {108, 87, 10, 12}, "", wfc::vertical});
  c.push_back({id_ytext, "ytext", wfc::edit, {84, 101, 24, 12}, "", wfc::read_only});
  c.push_back({id_y_updown, "y_updown", wfc::up_down, {108, 101, 10, 12}, "", wfc::vertical});
  c.push_back(
      {id_label_3,
       "label_3",
       wfc::label,
       {12, 118, 150, 34},
       "This adjustment is used to correct for hardware related distortions which compress or  elongate "
       "features (for example,  when a square prints out as a rectangle)",
       wfc::word_wrap});
  c.push_back({id_scale, "scale", wfc::track_bar, {176, 16, 160, 18}, "", wfc::tick_marks});
  c.push_back({id_label_4,
               "label_4",
               wfc::label,
               {178, 36, 160, 10},
               "-15     -10      -5       1      x5      x10     x15",
               {}});
  c.push_back({id_label_5,
               "label_5",
               wfc::label,
               {176, 156, 160, 10},
               "Blue: screen/board area    White: print pages",
               {}});
  c.push_back({id_groupb_2, "groupb_2", wfc::group_box, {6, 76, 160, 80}, " Aspect Ratio Adjustment  ", {}});
  c.push_back({id_groupb_3, "groupb_3", wfc::group_box, {170, 4, 172, 46}, " Scale Factor ", {}});
  c.push_back(
      {id_groupb_1, "groupb_1", wfc::group_box, {6, 4, 160, 68}, " Printer Resolution (dots per inch) ", {}});
  c.push_back({id_picframe, "picframe", wfc::paint_area, {176, 54, 160, 100}, "", {}});
  c.push_back({id_frame_1, "frame_1", wfc::etched_frame, {172, 52, 168, 104}, "", {}});
  c.push_back({id_total_pages, "total_pages", wfc::label, {12, 170, 150, 12}, "", {}});
  c.push_back({id_frame_2, "frame_2", wfc::etched_frame, {6, 166, 160, 20}, "", {}});
  return c;
}

constexpr gdi::Color preview_back = gdi::rgb(192, 192, 192);

// A resolution typed in: a whole number from 1 up, else 0.
int typed_resolution(const std::string& text) {
  // "600" gives 600, "12a" gives 0 and the seven-character "1234567" gives 0. At six digits the
  // largest value is 999999, which fits in an int.
  if (text.empty() || text.size() > 6) return 0;
  int v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return 0;
    v = v * 10 + (ch - '0');
  }
  return v;
}

}  // namespace

const wfc::DialogTemplate ID_print_screen_attributes{
    "ID_print_screen_attributes",
    "Print Appearance Options (not used when saving to a file)",
    {0, 0, 348, 192},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    controls()};

std::string total_pages_text(int pages) {
  return std::to_string(pages) + (pages == 1 ? " Page" : " Total Pages");
}

// The scale k fits the whole grid of pages into the inner area and keeps the page proportions.
// Example: a 160x100 frame, 2 pages across, 1 down and an 800x1000 page give iw=150 and ih=90. k =
// min(75/800, 90/1000) = 0.09, so pw=72 and ph=90. The grid is centred at x0 = (150-144)/2 + 5 = 8
// and y0 = 5.
void draw_print_preview(gdi::Canvas& canvas, int frame_width, int frame_height) {
  canvas.fill_rect(gdi::Rect{0, 0, frame_width, frame_height}, preview_back);
  int down = 1, across = 1;
  count_print_pages(down, across);
  const double iw = frame_width - 10, ih = frame_height - 10;
  const double k = std::min((iw / across) / printer_page_width, (ih / down) / printer_page_height);
  const double pw = k * printer_page_width, ph = k * printer_page_height;
  const int x0 = static_cast<int>((iw - across * pw) * 0.5 + 5);
  const int y0 = static_cast<int>((ih - down * ph) * 0.5 + 5);
  // The picture is measured in pages and then in preview pixels. An image 1500 wide with 1000-wide
  // tiles and pw=72 gives bw = 1.5 * 72 = 108.
  const int bw = static_cast<int>(static_cast<double>(print_image_width) / print_tile_width * pw);
  const int bh = static_cast<int>(static_cast<double>(print_image_height) / print_tile_height * ph);
  canvas.fill_rect(gdi::Rect{x0, y0, x0 + bw, y0 + bh}, gdi::rgb(0, 0, 128));
  canvas.set_pen(gdi::solid_pen(gdi::white));
  // The null brush leaves only outlines, so the blue picture shows through each page.
  canvas.set_brush(gdi::null_brush());
  int y = y0;
  for (int r = 0; r < down; ++r) {
    int x = x0;
    // Each edge comes from the previous truncated edge, so neighbouring pages share their border
    // lines.
    const int next_y = static_cast<int>(y + ph);
    for (int c = 0; c < across; ++c) {
      const int next_x = static_cast<int>(x + pw);
      canvas.rectangle(x, y, next_x, next_y);
      x = next_x;
    }
    y = next_y;
  }
}

print_screen_attributes::print_screen_attributes()
    : wfc::Form(ID_print_screen_attributes, wfc::FormKind::modal),
      res{{*this, 101}, {*this, 102}, {*this, 103}, {*this, 104}, {*this, 105}, {*this, 106},
          {*this, 107}, {*this, 108}, {*this, 109}, {*this, 110}, {*this, 111}, {*this, 112}},
      b_other(*this, id_b_other),
      other(*this, id_other),
      init_vals(*this, id_init_vals),
      cancel(*this, id_cancel),
      ok(*this, id_ok),
      label_1(*this, id_label_1),
      label_2(*this, id_label_2),
      xtext(*this, id_xtext),
      ytext(*this, id_ytext),
      x_updown(*this, id_x_updown),
      y_updown(*this, id_y_updown),
      label_3(*this, id_label_3),
      scale(*this, id_scale),
      label_4(*this, id_label_4),
      label_5(*this, id_label_5),
      groupb_2(*this, id_groupb_2),
      groupb_3(*this, id_groupb_3),
      groupb_1(*this, id_groupb_1),
      picframe(*this, id_picframe),
      frame_1(*this, id_frame_1),
      total_pages(*this, id_total_pages),
      frame_2(*this, id_frame_2) {
  // The values held on entry are kept for Reset. filling_ stays set while the up-downs and the
  // track bar are configured, so changes made by setup reach no handler.
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    other.set_tool_tip(wfc::WString("Enter A Resolution Not Shown"));
    kept_scale_ = print_scale;
    kept_aspect_x_ = print_aspect_x;
    kept_aspect_y_ = print_aspect_y;
    filling_ = true;
    x_updown.set_buddy(id_xtext);
    y_updown.set_buddy(id_ytext);
    // The ends hold: the page sizes divide by the aspect values.
    x_updown.set_range(1, 50);
    y_updown.set_range(1, 50);
    x_updown.set_wrap(false);
    y_updown.set_wrap(false);
    // The range 1 to 30 matches the clamp in print_scale_factor_at.
    scale.set_range(1, 30);
    scale.set_tick_frequency(1);
    // Until the first OK there is no position to go back to: the scale starts at 1.
    scale.set_position(print_scale_position >= 1 && print_scale_position <= 30 ? print_scale_position : 15);
    filling_ = false;
    // show_values runs first so that the buttons and the aspect values are in place before
    // recompute draws from them.
    show_values();
    recompute();
    return false;
  });
  // i is captured by value, so each button writes its own entry of print_resolutions.
  for (int i = 0; i < 12; ++i)
    res[i].bind(wfc::ev::click, [this, i](wfc::Event&) {
      if (filling_) return false;
      print_scale = print_resolutions[i];
      show_values();
      recompute();
      return false;
    });
  // Typing only checks b_other; the typed value is taken when b_other is clicked. With filling_
  // set, b_other's click handler returns at once should checking it raise a click.
  other.bind(wfc::ev::change, [this](wfc::Event&) {
    if (filling_) return false;
    filling_ = true;
    b_other.set_checked(true);
    filling_ = false;
    return false;
  });
  b_other.bind(wfc::ev::click, [this](wfc::Event&) {
    if (filling_) return false;
    take_other();
    return false;
  });
  x_updown.bind(wfc::ev::change, [this](wfc::Event& e) {
    if (filling_) return false;
    // param1 carries the up-down position, and it is clamped into the same 1 to 50 range set at
    // create.
    print_aspect_x = std::clamp(static_cast<int>(e.param1), 1, 50);
    recompute();
    return false;
  });
  y_updown.bind(wfc::ev::change, [this](wfc::Event& e) {
    if (filling_) return false;
    print_aspect_y = std::clamp(static_cast<int>(e.param1), 1, 50);
    recompute();
    return false;
  });
  // recompute reads the track bar's new position into print_scale_position.
  scale.bind(wfc::ev::change, [this](wfc::Event&) {
    if (filling_) return false;
    recompute();
    return false;
  });
  // Reset goes back to the values held when the form opened, not to program defaults. The track
  // bar is not moved, so the scale position stays as it is.
  init_vals.bind(wfc::ev::click, [this](wfc::Event&) {
    restore();
    show_values();
    recompute();
    return true;
  });
  // accepted tells run_print_screen_attributes to keep the new values, and the position is stored
  // before write_preferences runs.
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    print_scale_position = scale.position();
    accepted = true;
    write_preferences();
    close(wfc::id_ok);
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_cancel);
    return true;
  });
}

void print_screen_attributes::restore() {
  print_scale = kept_scale_;
  print_aspect_x = kept_aspect_x_;
  print_aspect_y = kept_aspect_y_;
}

// Empty text re-shows the current selection, so a print_scale that matches a button checks that
// button again instead of b_other. Invalid text leaves print_scale unchanged but still redraws.
void print_screen_attributes::take_other() {
  const std::string text = other.text().bytes();
  if (text.empty()) {
    show_values();
    return;
  }
  const int v = typed_resolution(text);
  if (v < 1) {
    // A resolution of nothing would give pages of no pixels.
    info_box("Invalid Resolution", "The resolution must be a whole number of dots per inch, 1 or more.");
  } else {
    print_scale = v;
  }
  show_values();
  recompute();
}

// Example: a print_scale of 600 checks res[6] and clears other. A print_scale of 720 checks
// b_other and writes "720" into other. filling_ keeps these control changes away from the
// handlers.
void print_screen_attributes::show_values() {
  filling_ = true;
  int chosen = -1;
  for (int i = 0; i < 12; ++i)
    if (print_resolutions[i] == print_scale) chosen = i;
  for (int i = 0; i < 12; ++i) res[i].set_checked(i == chosen);
  b_other.set_checked(chosen < 0);
  other.set_text(chosen < 0 ? wfc::WString(std::to_string(print_scale)) : wfc::WString());
  // The values are clamped here as well because the globals may arrive from elsewhere outside the
  // up-downs' 1 to 50 range.
  print_aspect_x = std::clamp<int>(print_aspect_x, 1, 50);
  print_aspect_y = std::clamp<int>(print_aspect_y, 1, 50);
  x_updown.set_position(print_aspect_x);
  y_updown.set_position(print_aspect_y);
  xtext.set_text(wfc::WString(std::to_string(print_aspect_x)));
  ytext.set_text(wfc::WString(std::to_string(print_aspect_y)));
  filling_ = false;
}

// Order matters here: the scale position, then the tiles, then the pages. The preview is drawn
// into a 32-bit bitmap and copied onto picframe. A frame with no area skips the drawing, but the
// page count is still updated.
void print_screen_attributes::recompute() {
  print_scale_position = scale.position();
  compute_print_tiles();
  int down = 1, across = 1;
  count_print_pages(down, across);
  const wfc::Rect r = picframe.rect();
  if (r.width > 0 && r.height > 0) {
    gdi::Bitmap image;
    if (image.create(r.width, r.height, 32)) {
      gdi::Canvas canvas(&image);
      draw_print_preview(canvas, r.width, r.height);
      gdi::copy_to_paint_area(image, gdi::Rect{0, 0, r.width, r.height}, picframe, 0, 0);
    }
  }
  total_pages.set_text(wfc::WString(total_pages_text(across * down)));
}

// During the form recompute overwrites print_scale_position and the handlers overwrite the other
// globals. Without OK, the three saved values come back and the position becomes -1, which marks
// the settings as cancelled.
void run_print_screen_attributes(wfc::Form* parent) {
  const int scale = print_scale, ax = print_aspect_x, ay = print_aspect_y;
  print_screen_attributes dialog;
  dialog.create(parent);
  if (!dialog.accepted) {
    print_scale = scale;
    print_aspect_x = ax;
    print_aspect_y = ay;
    print_scale_position = -1;
  }
}

}  // namespace kvrgame
