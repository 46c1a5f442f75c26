/*
 * Ties the main window's two info boxes to the view's work bitmaps: each box's rectangle is copied
 * into unit_info_rect or hex_info_rect before the view draws, then each bitmap is copied onto its
 * box.
 */
#include "game/main/hover_info.h"

#include "game/data/model/board.h"
#include "game/main/main_form.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

namespace {

// The rectangle is stored as x, y, width, height, in that order.
void take_rect(const wfc::PaintArea& box, int (&rect)[4]) {
  const wfc::Rect r = box.rect();
  rect[0] = r.x;
  rect[1] = r.y;
  rect[2] = r.width;
  rect[3] = r.height;
}

void paint_box(const gdi::Bitmap& image, wfc::PaintArea& box, int color_number) {
  const wfc::Rect r = box.rect();
  // A box with no area is left alone; a box without a bitmap is filled with its palette colour.
  if (r.width <= 0 || r.height <= 0) return;
  if (image.empty()) {
    const gdi::Color c = palette_color(color_number);
    box.fill(wfc::rgb(gdi::red(c), gdi::green(c), gdi::blue(c)));
    return;
  }
  gdi::copy_to_paint_area(image, gdi::Rect{0, 0, image.width(), image.height()}, box, 0, 0);
}

}  // namespace

void take_info_box_rects(main_form& form) {
  take_rect(form.unit_info_box, unit_info_rect);
  take_rect(form.hex_info_box, hex_info_rect);
}

void paint_info_boxes(main_form& form) {
  paint_box(unit_info_work_bitmap, form.unit_info_box, unit_box_color_number);
  paint_box(hex_info_work_bitmap, form.hex_info_box, hex_box_color_number);
}

void clear_and_paint_info_boxes(main_form& form) {
  take_info_box_rects(form);
  clear_unit_info_box();
  clear_hex_info_box();
  paint_info_boxes(form);
}

void refill_info_boxes(main_form& form) {
  const int shown = last_hover_hex;
  // A last_hover_hex outside 0 to hex_count-1 means no location is shown, so nothing is refilled.
  if (shown < 0 || shown >= hex_count) return;
  take_info_box_rects(form);
  show_hex_info(shown);
  show_hex_pieces_info(shown);
  paint_info_boxes(form);
}

void show_hover_info(main_form& form, int x, int y) {
  take_info_box_rects(form);
  const int shown = last_hover_hex;
  show_hover_info(x, y);
  // The boxes are repainted only when the hovered location changed, not on every pointer move.
  if (last_hover_hex != shown) paint_info_boxes(form);
}

}  // namespace kvrgame
