#include "game/main/import_commands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/main/main_form.h"
#include "game/pieces/import_form.h"
#include "game/pieces/import_from_another_game_form.h"
#include "game/play/adjust_map_size_form.h"

namespace kvrgame {

namespace {

// The class and piece tables as bytes: what the board draws its symbols and status dots from.
std::vector<std::uint8_t> drawn_tables() {
  const std::size_t classes = class_array.size() * sizeof(class_struct);
  const std::size_t pieces = static_cast<std::size_t>(std::max(unit_count, 0)) * sizeof(unit_info_struct);
  std::vector<std::uint8_t> bytes(classes + pieces);
  if (classes) std::memcpy(bytes.data(), class_array.get(), classes);
  if (pieces && unit_info.size() * sizeof(unit_info_struct) >= pieces)
    std::memcpy(bytes.data() + classes, unit_info.get(), pieces);
  return bytes;
}

}  // namespace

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
      // An import that changes classes or pieces changes what the board shows: it is drawn again.
      const std::vector<std::uint8_t> before = board_changes ? std::vector<std::uint8_t>() : drawn_tables();
      command(&form);
      // The scroll bars follow the board's new size, and the view is drawn from the new board.
      if (board_changes || drawn_tables() != before) wait_cursor_redraw(form);
      return false;
    });
  }
}

}  // namespace kvrgame
