#pragma once
// The state of the board view that the drawing shares with the main window: the view's size, the three
// off-screen surfaces, the interactive mode and its lists, and the window that shows the view image.
//
// The window shows the view image itself (`map_view_bitmap` is another name for it): the main window is
// told, through ViewWindow, which rectangle of it changed and paints that part; it also lends the view its
// pause and its wait cursor. Without a ViewWindow (tests, before the main window exists) the surfaces are
// drawn just the same and nobody is told.

#include <cstdint>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"

namespace kvrgame {

class ViewWindow {
 public:
  virtual ~ViewWindow() = default;
  // The rectangle of the view image changed: the window repaints it from there.
  virtual void view_window_update(const gdi::Rect& changed) = 0;
  // Waits, repainting without taking user input (flashing a location between two pauses).
  virtual void pause(int ms) { (void)ms; }
  virtual void show_wait_cursor(bool on) { (void)on; }
  // Both information boxes cleared with their default colour.
  virtual void clear_info_boxes() {}
  // The information boxes' memory canvases changed: the window shows them at once.
  virtual void show_info_boxes() {}
  // The same, later: asked by work that runs inside a timer of another window (the replay).
  virtual void post_show_info_boxes() { show_info_boxes(); }
};
extern ViewWindow* view_window;

// Size of the board view in pixels, set by the main window.
extern int map_view_width;
extern int map_view_height;

// The view image (what the window shows) and the larger drawing surface. The window has no pixels of its
// own to keep in step: map_view_bitmap and map_view_canvas are the view image under the window's names.
extern gdi::Bitmap screen_save_bitmap;
extern gdi::Canvas screen_save_canvas;
extern gdi::Bitmap back_map_bitmap;
extern gdi::Canvas back_map;
extern gdi::Bitmap& map_view_bitmap;
extern gdi::Canvas& map_view_canvas;
extern std::uint8_t back_buffers_ready;
// 1 while region drawing is under way (and left set after it); 0 makes single drawings show at once.
extern std::uint8_t batch_drawing;

// Result slots of hex_cell_origin and centre_marker_box.
extern int hex_pixel_x;
extern int hex_pixel_y;
extern int hex_marker_size;
// Scroll-bar positions in columns and rows.
extern int hscroll_pos;
extern int vscroll_pos;

// The left-click mode of the board view: 0 normal, 1 zoom pick, 2 moving pieces, 3 combat selection,
// 4 adding pieces, 5 replay preview, 6 placing from a pool, 7-9 line of sight, 10-11 card placement.
extern int click_mode;
// The selected line of the lists that order stack definitions and pools.
extern int stack_order_selection;
extern int click_x;
extern int click_y;

// The colour of an empty view (no board).
inline constexpr gdi::Color button_face_color = gdi::rgb(240, 240, 240);

// The palette colour of a colour number; a number outside the palette is black.
gdi::Color palette_color(int index);

// Tells the window that the rectangle of the view image changed.
void show_view_rect(const gdi::Rect& r);

// No window, no surfaces, no mode or lists, as the program starts.
void reset_view_state();

}  // namespace kvrgame
