#include "game/main/main_links.h"

#include "game/data/board.h"
#include "game/data/hand_over.h"
#include "game/main/main_form.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

void link_view_window(main_form*) {}
void view_resized(int, int) {}
void view_redraw_all() {}
void view_scroll_columns(int) {}
void view_scroll_rows(int) {}
void view_scroll_to_edge(int) {}
void view_scroll_positions(int& column, int& row) {
  column = row = 0;
}
void view_show(main_form&) {}
void view_clear() {}
int view_jump_size() {
  return 2;
}

bool link_open_game() {
  return false;
}
bool link_write_game_file() {
  return false;
}

bool link_ask_save_game_cancelled() {
  int a =
      wfc::message_box("Current Game Not Saved!",
                       "If you proceed, your current game will not be saved.\n\rDo you want to save it now?",
                       wfc::Icon::question, wfc::Buttons::yes_no_cancel);
  if (a == wfc::id_cancel) return true;
  if (a == wfc::id_yes) return !link_write_game_file();
  return false;
}

void start_control_panel() {}

}  // namespace kvrgame
