/*
 * Builds the templates of the status and wait windows and drives their controls. Each of Form2's
 * seven rows is an etched frame, a tick picture and a label, with ids 101 + r, 111 + r and 121 +
 * r. The constructor attaches the ticks and labels by those same numbers, so the template and the
 * attach calls must change together. open resets the run and hides the ticks, and mark_row_done
 * then ticks rows in turn; please_wait holds one label that the caller rewrites.
 */
#include "basemaps/status_windows.h"

#include "basemaps/pictures.h"

namespace kvrbase {

namespace {

const char* const row_texts[Form2::row_count] = {
    ".SET File",       "Base Symbols:  Zoom 1", "Base Symbols:  Zoom 2", "Base Symbols:  Zoom 3",
    "Bitmap:  Zoom 1", "Bitmap:  Zoom 2",       "Bitmap:  Zoom 3"};

wfc::DialogTemplate make_form2_template() {
  wfc::DialogTemplate t{"ID_Form2",       "Conversion Status",     {0, 0, 200, 186},
                        wfc::modal_frame, "10.MS Sans Serif.Bold", {}};
  for (int r = 0; r < Form2::row_count; ++r) {
    const std::string n = std::to_string(r + 1);
    // Rows are 20 units apart starting at 6, so the seventh starts at 126 and ends at 144, above
    // the note label at 150.
    const int y = 6 + 20 * r;
    t.controls.push_back({101 + r, "frame_" + n, wfc::etched_frame, {8, y, 184, 18}, "", {}});
    t.controls.push_back({111 + r,
                          "pictb_" + n,
                          wfc::picture_box,
                          {14, y + 4, 10, 10},
                          "",
                          wfc::picture(tick_picture) | wfc::centered_picture});
    t.controls.push_back({121 + r, "label_" + n, wfc::label, {30, y + 4, 156, 10}, row_texts[r], {}});
  }
  t.controls.push_back({128,
                        "label_8",
                        wfc::label,
                        {8, 150, 184, 30},
                        "Large bitmap files may require 2-3 minutes or more to convert and save. Please be "
                        "patient while the conversions are completed. ",
                        wfc::word_wrap});
  return t;
}

}  // namespace

const wfc::DialogTemplate ID_Form2 = make_form2_template();

const wfc::DialogTemplate ID_please_wait{
    "ID_please_wait",
    "Loading File",
    {0, 0, 190, 40},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{101, "label_1", wfc::label, {10, 14, 170, 12}, "Loading in base bitmap file.  Please wait...", {}}}};

Form2::Form2() : wfc::Form(ID_Form2, wfc::FormKind::modeless), label_8(*this, 128) {
  for (int r = 0; r < row_count; ++r) {
    ticks_[r].attach(*this, 111 + r);
    labels_[r].attach(*this, 121 + r);
  }
  // The platform draws the window; the rows change only through the calls below.
  bind(wfc::ev::paint, [](wfc::Event&) { return false; });
}

void Form2::open(wfc::Form* owner) {
  // The tick bitmap must exist before create makes the picture boxes, and registering it again
  // does nothing.
  register_kvrbase_pictures();
  current_row_ = 0;
  // Cleared here rather than when the window closes, so row_done reports the last run until the
  // next open.
  for (bool& d : done_) d = false;
  create(owner);
  label_8.set_font("8.MS Sans Serif");
  for (int r = 1; r <= row_count; ++r) hide_tick(r);
}

void Form2::mark_row_done(int n) {
  // Row numbers outside 1 to 7 are ignored.
  if (n < 1 || n > row_count) return;
  done_[n - 1] = true;
  ticks_[n - 1].show(true);
  labels_[n - 1].set_text_color(wfc::rgb(0, 0, 128));
  // Marking row 3 colours row 4 blue and makes it current; marking row 7 leaves no row current
  // (0).
  if (n < row_count) {
    labels_[n].set_text_color(wfc::rgb(0, 0, 255));
    current_row_ = n + 1;
  } else {
    current_row_ = 0;
  }
}

void Form2::hide_tick(int n) {
  if (n >= 1 && n <= row_count) ticks_[n - 1].show(false);
}

bool Form2::tick_shown(int n) const {
  return n >= 1 && n <= row_count && ticks_[n - 1].visible();
}

please_wait::please_wait() : wfc::Form(ID_please_wait, wfc::FormKind::modeless), label_1(*this, 101) {}

void please_wait::open(wfc::Form* owner) {
  create(owner);
  set_background(wfc::rgb(192, 192, 192));
  label_1.set_font("10.MS Sans Serif");
  repaint();
}

void please_wait::set_wait_caption(const std::string& text) {
  set_caption(wfc::WString(text));
}

void please_wait::set_wait_text(const std::string& text) {
  label_1.set_text(wfc::WString(text));
}

std::string please_wait::wait_text() const {
  return label_1.text().bytes();
}

}  // namespace kvrbase
