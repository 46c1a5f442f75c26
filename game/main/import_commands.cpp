#include "game/main/import_commands.h"

#include "game/main/main_form.h"
#include "game/pieces/import_form.h"
#include "game/pieces/import_from_another_game_form.h"
#include "game/play/adjust_map_size_form.h"

namespace kvrgame {

void bind_import_menu_items(main_form& form) {
  wfc::Menu& m = form.Mainmenu;
  const struct {
    int id;
    void (*command)(wfc::Form*);
  } items[] = {
      {1113, import_classes_command}, {1114, import_from_another_game_command}, {1115, resize_board_command}};
  for (const auto& item : items) {
    if (!m.find(item.id)) continue;
    const bool board_changes = item.id == 1115;
    m.item(item.id).bind(wfc::ev::click, [&form, command = item.command, board_changes](wfc::Event&) {
      command(&form);
      // The scroll bars follow the board's new size, and the view is drawn from the new board.
      if (board_changes) wait_cursor_redraw(form);
      return false;
    });
  }
}

}  // namespace kvrgame
