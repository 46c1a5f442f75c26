/*
 * Builds and drives the zoom-level loading window. The template places a wrapped notice above
 * three rows, each a frame, a check-mark picture and a label. LoadBaseMapStatus makes sure the
 * check-mark bitmap exists, creates the form without a parent and calls start before any
 * zoom_loaded call. Each zoom_loaded call recolours its row and the next, keeps those colours in
 * colors_ and shows its row's check.
 */
#include "game/data/forms/load_base_map_status_form.h"

#include <cstdint>
#include <vector>

#include "game/data/files/program_lists.h"
#include "platform/wfc/resources.h"

namespace kvrgame {

namespace {

// Control ids start at 101 and follow in the order listed, so id_frame_3 is 110; the template and
// the _Base constructor both refer to these names.
enum : int {
  id_label_1 = 101,
  id_label_2,
  id_label_3,
  id_label_4,
  id_pictb_1,
  id_pictb_2,
  id_pictb_3,
  id_frame_1,
  id_frame_2,
  id_frame_3,
};

constexpr wfc::Color reading_color = wfc::rgb(0, 0, 255);
constexpr wfc::Color read_color = wfc::rgb(0, 0, 128);

// A green tick on a clear ground, for a program that has not registered its own check mark.
void ensure_check_mark() {
  // A bitmap already registered under check_mark_bitmap is kept; otherwise a clear 16 × 16 canvas
  // is drawn on and registered.
  if (wfc::has_bitmap(check_mark_bitmap)) return;
  std::vector<std::uint32_t> px(16 * 16, 0x00000000u);
  // Paints a 2 × 2 block with its top-left at (x, y) and drops any pixel past the right or bottom
  // edge; the index is row times 16 plus column.
  auto dot = [&](int x, int y) {
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx)
        if (x + dx < 16 && y + dy < 16) px[static_cast<std::size_t>((y + dy) * 16 + x + dx)] = 0xFF008000u;
  };
  // The short stroke runs down from (2, 8) to (5, 11) and the long one up from (5, 11) to (13, 3),
  // so both meet at the tick's foot.
  for (int i = 0; i < 4; ++i) dot(2 + i, 8 + i);
  for (int i = 0; i < 9; ++i) dot(5 + i, 11 - i);
  wfc::register_bitmap(check_mark_bitmap, 16, 16, px);
}

}  // namespace

const wfc::DialogTemplate ID_load_base_map_status_form{
    "ID_load_base_map_status_form",
    "Loading Base Board/Map Bitmap",
    {0, 0, 200, 118},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{id_label_4, "label_4", wfc::label, {8, 6, 184, 30},
      "Loading in Base Bitmaps used for the board/map.  Please be patient - large bitmap files may take a "
      "minute or more to load.",
      wfc::word_wrap},
     {id_frame_1, "frame_1", wfc::etched_frame, {8, 40, 184, 22}, "", {}},
     {id_pictb_1, "pictb_1", wfc::picture_box, {14, 45, 10, 10}, "", wfc::picture(check_mark_bitmap)},
     {id_label_1, "label_1", wfc::label, {30, 45, 150, 12}, "Bitmap:  Zoom 1", {}},
     {id_frame_2, "frame_2", wfc::etched_frame, {8, 64, 184, 22}, "", {}},
     {id_pictb_2, "pictb_2", wfc::picture_box, {14, 69, 10, 10}, "", wfc::picture(check_mark_bitmap)},
     {id_label_2, "label_2", wfc::label, {30, 69, 150, 12}, "Bitmap:  Zoom 2", {}},
     {id_frame_3, "frame_3", wfc::etched_frame, {8, 88, 184, 22}, "", {}},
     {id_pictb_3, "pictb_3", wfc::picture_box, {14, 93, 10, 10}, "", wfc::picture(check_mark_bitmap)},
     {id_label_3, "label_3", wfc::label, {30, 93, 150, 12}, "Bitmap:  Zoom 3", {}}}};

load_base_map_status_form_Base::load_base_map_status_form_Base()
    : wfc::Form(ID_load_base_map_status_form, wfc::FormKind::modeless),
      label_1(*this, id_label_1),
      label_2(*this, id_label_2),
      label_3(*this, id_label_3),
      label_4(*this, id_label_4),
      pictb_1(*this, id_pictb_1),
      pictb_2(*this, id_pictb_2),
      pictb_3(*this, id_pictb_3),
      frame_1(*this, id_frame_1),
      frame_2(*this, id_frame_2),
      frame_3(*this, id_frame_3) {}

// Called once after creation: all checks start hidden and only the first row is marked as being
// read. colors_ mirrors each label's colour so that label_color can report it, and process_pending
// lets the window paint before the load begins.
void load_base_map_status_form::start() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  for (wfc::Label* l : {&label_1, &label_2, &label_3}) l->set_font("10.MS Sans Serif.Bold");
  for (wfc::PictureBox* p : {&pictb_1, &pictb_2, &pictb_3}) p->hide();
  label_1.set_text_color(reading_color);
  colors_[0] = reading_color;
  wfc::process_pending();
}

// Zooms outside 1 to 3 are ignored. For zoom 2, row 2 turns read_color, row 3 turns reading_color
// and pictb_2 appears; zoom 3 has no next row to mark.
void load_base_map_status_form::zoom_loaded(int zoom) {
  if (zoom < 1 || zoom > 3) return;
  wfc::Label* labels[3] = {&label_1, &label_2, &label_3};
  wfc::PictureBox* checks[3] = {&pictb_1, &pictb_2, &pictb_3};
  labels[zoom - 1]->set_text_color(read_color);
  colors_[zoom - 1] = read_color;
  if (zoom < 3) {
    labels[zoom]->set_text_color(reading_color);
    colors_[zoom] = reading_color;
  }
  checks[zoom - 1]->show();
  // The window takes no input, but it should show how far the loading has come.
  wfc::process_pending();
}

// Any zoom outside 1 to 3 gives false before the array is indexed.
bool load_base_map_status_form::check_shown(int zoom) const {
  const wfc::PictureBox* checks[3] = {&pictb_1, &pictb_2, &pictb_3};
  return zoom >= 1 && zoom <= 3 && checks[zoom - 1]->visible();
}

// The bitmap is registered before create because the template's picture boxes name
// check_mark_bitmap, and start needs the created form.
LoadBaseMapStatus::LoadBaseMapStatus() {
  ensure_check_mark();
  form_.create(nullptr);
  form_.start();
}

LoadBaseMapStatus::~LoadBaseMapStatus() {
  // Only a created form is destroyed, so a failed create leaves nothing to tear down.
  if (form_.created()) form_.destroy();
}

void LoadBaseMapStatus::zoom_loaded(int zoom) {
  form_.zoom_loaded(zoom);
}

}  // namespace kvrgame
