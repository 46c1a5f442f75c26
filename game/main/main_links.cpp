#include "game/main/main_links.h"

#include <algorithm>

#include "game/data/files/game_file.h"
#include "game/data/files/open_game.h"
#include "game/data/files/save_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/main/hover_info.h"
#include "game/main/main_form.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/scrolling.h"
#include "game/view/view_buffers.h"
#include "game/view/view_state.h"
#include "platform/base/system_path.h"
#include "platform/shell/process.h"
#include "platform/shell/program_folder.h"
#include "platform/wfc/cursor.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/paint_area.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

namespace {

// The main window as the board view sees it: where the view's picture goes and who pauses.
class main_view_window : public ViewWindow {
 public:
  main_form* form = nullptr;
  // While the board view paints, what the view draws shows when the paint ends; asking for another paint
  // then would paint for ever.
  bool painting = false;
  void view_window_update(const gdi::Rect& changed) override {
    if (form)
      gdi::copy_to_paint_area(map_view_bitmap, changed, form->mapscreen_frame, changed.left, changed.top,
                              !painting);
  }
  void pause(int ms) override { wfc::pause(ms); }
  void show_wait_cursor(bool on) override { on ? wfc::begin_wait_cursor() : wfc::end_wait_cursor(); }
  void clear_info_boxes() override {
    if (form) clear_and_paint_info_boxes(*form);
  }
  void show_info_boxes() override {
    if (form) paint_info_boxes(*form);
  }
  void post_show_info_boxes() override {
    if (form) form->post_message(4);
  }
};

main_view_window the_view_window;

}  // namespace

void link_view_window(main_form* form) {
  the_view_window.form = form;
  if (form)
    view_window = &the_view_window;
  else if (view_window == &the_view_window)
    view_window = nullptr;
}

void view_resized(int width, int height) {
  map_view_width = width;
  map_view_height = height;
  if (back_buffers_ready) allocate_view_buffers();
}

void view_redraw_all() {
  redraw_board();
}

void view_scroll_columns(int dx) {
  if (dx > 0) scroll_right(dx);
  if (dx < 0) scroll_left(-dx);
}

void view_scroll_rows(int dy) {
  if (dy > 0) scroll_down(dy);
  if (dy < 0) scroll_up(-dy);
}

void view_scroll_to_edge(int edge) {
  switch (edge) {
    case 0:
      scroll_to_left_edge();
      break;
    case 1:
      scroll_to_right_edge();
      break;
    case 2:
      scroll_to_top_edge();
      break;
    default:
      scroll_to_bottom_edge();
      break;
  }
}

void view_scroll_positions(int& column, int& row) {
  compute_scroll_positions();
  column = hscroll_pos;
  row = vscroll_pos;
}

void view_paint(main_form& form, bool layout_changed) {
  the_view_window.painting = true;
  if (layout_changed) redraw_board();
  if (!map_view_bitmap.empty())
    gdi::copy_to_paint_area(map_view_bitmap, map_view_bitmap.bounds(), form.mapscreen_frame, 0, 0, false);
  the_view_window.painting = false;
}

void view_clear() {
  clear_board_view();
}

int view_jump_size() {
  return scroll_jump_size[std::min<int>(zoom_level, 2)];
}

bool link_open_game() {
  return open_game();
}

bool link_ask_save_game_cancelled() {
  ask_save_game();
  return dialog_param == 0;
}

void start_control_panel() {
  // The control panel is a program of its own; when it is missing or does not start, the player is told
  // which program that was, and this one ends all the same.
  const std::string folder = wfc::program_folder();
  const std::string program = folder + "KVR2.EXE";
  if (shell::start_program(program, {}, folder, false).started) return;
  if (shell::find_program(program, folder).empty())
    wfc::message_box(
        "Program Not Found",
        "The control panel KVR2 was not found in the program directory:\n\r" + wfc::shown_path(folder),
        wfc::Icon::exclamation);
  else
    wfc::message_box("Program Not Started",
                     "The control panel KVR2 could not be started:\n\r" + wfc::shown_path(program),
                     wfc::Icon::exclamation);
}

}  // namespace kvrgame
