#include "game/view/view_buffers.h"

#include "game/data/model/message_boxes.h"
#include "game/view/board_geometry.h"
#include "game/view/view_state.h"

namespace kvrgame {

namespace {

// The view image and the drawing surface are copied to and from the symbol strips' copies, which are
// 24-bit surfaces: the same depth keeps every block copy a plain byte operation.
constexpr int view_bits = 24;

// The view size the buffers were last made for (also when making them failed, so that a failure is told
// once per size, not at every draw).
gdi::Size allocated_for;

}  // namespace

void allocate_view_buffers() {
  if (map_view_width < 1 || map_view_height < 1) return;
  allocated_for = gdi::Size{map_view_width, map_view_height};
  screen_save_canvas.select(nullptr);
  back_map.select(nullptr);
  screen_save_bitmap.reset();
  back_map_bitmap.reset();
  if (!screen_save_bitmap.create(map_view_width, map_view_height, view_bits)) {
    info_box("Allocation Error!", "Can not allocate screen_save_bitmap graphics buffer.");
  } else {
    screen_save_bitmap.fill(button_face_color);
  }
  gdi::Size s = back_map_size(map_view_width, map_view_height);
  if (!back_map_bitmap.create(s.cx, s.cy, view_bits)) {
    info_box("Allocation Error!", "Can not allocate back_map graphics buffer.");
    execution_message_box("Could not allocate Backmap BMP");
  }
  screen_save_canvas.select(&screen_save_bitmap);
  back_map.select(&back_map_bitmap);
  // Set even after a failure: drawing goes on into empty surfaces rather than asking again at every draw.
  back_buffers_ready = 1;
}

bool ensure_view_buffers() {
  if (map_view_width < 1 || map_view_height < 1) return false;
  if (!back_buffers_ready || allocated_for != gdi::Size{map_view_width, map_view_height}) {
    allocate_view_buffers();
    return true;
  }
  // A set with larger cells than the surface was made for (loaded since) needs a larger surface.
  gdi::Size s = back_map_size(map_view_width, map_view_height);
  if (!back_map_bitmap.empty() && (back_map_bitmap.width() < s.cx || back_map_bitmap.height() < s.cy)) {
    back_map.select(nullptr);
    back_map_bitmap.reset();
    if (!back_map_bitmap.create(s.cx, s.cy, view_bits))
      execution_message_box("Could not allocate Backmap BMP");
    back_map.select(&back_map_bitmap);
  }
  return true;
}

void clear_board_view() {
  if (!ensure_view_buffers()) return;
  screen_save_canvas.fill_rect(gdi::Rect{0, 0, map_view_width, map_view_height}, button_face_color);
  show_view_rect(gdi::Rect{0, 0, map_view_width + 2, map_view_height + 2});
  if (view_window) view_window->clear_info_boxes();
}

void blit_back_map() {
  if (!ensure_view_buffers()) return;
  show_view_rect(gdi::Rect{0, 0, map_view_width + 2, map_view_height + 2});
}

void after_view_restore() {}

}  // namespace kvrgame
