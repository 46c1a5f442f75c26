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
    m.item(item.id).bind(wfc::ev::click, [&form, command = item.command](wfc::Event&) {
      command(&form);
      return false;
    });
  }
}

}  // namespace kvrgame
