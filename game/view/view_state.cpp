/*
 * Defines the shared view state declared in the header, plus the palette lookup and the window
 * notice. map_view_bitmap and map_view_canvas are references bound to the screen_save objects, so
 * the two sets of names always reach the same image. reset_view_state returns every field to its
 * starting value.
 */
#include "game/view/view_state.h"

#include <algorithm>

#include "game/data/model/color_palette.h"
#include "game/data/model/game_settings.h"

namespace kvrgame {

ViewWindow* view_window = nullptr;

int map_view_width = 0;
int map_view_height = 0;

gdi::Bitmap screen_save_bitmap;
gdi::Canvas screen_save_canvas(&screen_save_bitmap);
gdi::Bitmap back_map_bitmap;
gdi::Canvas back_map(&back_map_bitmap);
gdi::Bitmap& map_view_bitmap = screen_save_bitmap;
gdi::Canvas& map_view_canvas = screen_save_canvas;
std::uint8_t back_buffers_ready = 0;
std::uint8_t batch_drawing = 0;

int hex_pixel_x = 0;
int hex_pixel_y = 0;
int hex_marker_size = 0;
int hscroll_pos = 0;
int vscroll_pos = 0;

int click_mode = 0;
int stack_order_selection = 0;
int click_x = 0;
int click_y = 0;

void reset_view_state() {
  view_window = nullptr;
  map_view_width = 0;
  map_view_height = 0;
  // The canvases are rebuilt on the same bitmap objects before those bitmaps are emptied.
  screen_save_canvas = gdi::Canvas(&screen_save_bitmap);
  back_map = gdi::Canvas(&back_map_bitmap);
  screen_save_bitmap.reset();
  back_map_bitmap.reset();
  back_buffers_ready = 0;
  batch_drawing = 0;
  hex_pixel_x = 0;
  hex_pixel_y = 0;
  hex_marker_size = 0;
  hscroll_pos = 0;
  vscroll_pos = 0;
  click_mode = 0;
  stack_order_selection = 0;
  click_x = 0;
  click_y = 0;
  // Every slot of the three lists is zeroed, then each list's first slot gets its starting value.
  std::fill(std::begin(move_path), std::end(move_path), 0);
  move_path[0] = 63000;
  std::fill(std::begin(attacker_list), std::end(attacker_list), 0);
  attacker_list[0] = -1;
  std::fill(std::begin(defender_list), std::end(defender_list), 0);
  defender_list[0] = -1;
}

gdi::Color palette_color(int index) {
  // Only indices 0 to 255 reach color_table.
  if (index < 0 || index > 255) return gdi::black;
  const colour_rgb& c = color_table[index];
  return gdi::rgb(c.red, c.green, c.blue);
}

void show_view_rect(const gdi::Rect& r) {
  // Clipped to the view image, so callers may pass a rectangle 2 pixels larger (as blit_back_map
  // and clear_board_view do). An empty part, or no window, tells nobody.
  gdi::Rect part = gdi::intersect(r, screen_save_bitmap.bounds());
  if (!part.empty() && view_window) view_window->view_window_update(part);
}

}  // namespace kvrgame
