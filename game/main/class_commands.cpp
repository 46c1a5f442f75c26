/*
 * Runs the class commands of the main menu and the hammer menu. Editing goes through the class
 * chooser to the class editor, and it falls back to adding a class when no live class is left to
 * choose. The sort preference is switched, written to the preferences and shown as the menu item's
 * check mark. dialog_param and dialog_param2 carry the class to and from the chooser.
 */
#include "game/main/class_commands.h"

#include "game/data/files/program_lists.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/main_form.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/keepers.h"

namespace kvrgame {

namespace {

// A class is live when its index is below class_end_index() and its symbol lies in 0 to
// unit_sym_count - 1. Negative or out-of-range indices are never live.
bool live_class(int c) {
  if (c < 0 || static_cast<std::size_t>(c) >= class_end_index()) return false;
  const std::int32_t s = class_array[static_cast<std::size_t>(c)].symbol;
  return s >= 0 && s < unit_sym_count;
}

void add_new_class() {
  // A new class is its owner's: one the logged-on player may not make for the owner it starts with (the
  // Visitor in a game with players) is refused before its editor is filled in, saying who may make it.
  if (!may_change_or_refuse(Thing::owned_by(new_class_owner()), "New Class")) return;
  dialog_param = -1;
  services().new_class_form();
}

}  // namespace

void edit_class_command() {
  // A missing table, or one whose first entry is already the end symbol, holds no class to edit.
  if (!class_array || class_array[0].symbol == class_end_symbol) {
    add_new_class();
    return;
  }
  // A stale selection moves to the first live class in table order. With none live, editing
  // becomes adding.
  if (!live_class(selected_class)) {
    selected_class = -1;
    const int n = static_cast<int>(class_end_index());
    for (int c = 0; c < n && selected_class < 0; ++c)
      if (live_class(c)) selected_class = c;
    if (selected_class < 0) {
      add_new_class();
      return;
    }
  }
  dialog_param = selected_class;
  dialog_param2 = 1;
  services().get_unit_class();
  // The editor opens only when the chooser leaves a value other than -1 in dialog_param.
  if (dialog_param != -1) edit_class_data(dialog_param);
}

void new_class_command() {
  add_new_class();
}

void sort_classes_command(main_form& form) {
  sort_classes = sort_classes == 1 ? 0 : 1;
  write_preferences();
  form.Mainmenu.check(1141, sort_classes != 0);
}

void bind_class_menu_items(main_form& form) {
  wfc::Menu& m = form.Mainmenu;
  if (m.find(1017))
    m.item(1017).bind(wfc::ev::click, [](wfc::Event&) {
      edit_class_command();
      return false;
    });
  if (m.find(1023))
    m.item(1023).bind(wfc::ev::click, [](wfc::Event&) {
      new_class_command();
      return false;
    });
  if (m.find(1141))
    m.item(1141).bind(wfc::ev::click, [&form](wfc::Event&) {
      sort_classes_command(form);
      return false;
    });
}

void bind_class_hammer_items(main_form& form) {
  form.hammer_menu.item(10000).bind(wfc::ev::click, [](wfc::Event&) {
    edit_class_command();
    return false;
  });
  form.hammer_menu.item(10004).bind(wfc::ev::click, [](wfc::Event&) {
    new_class_command();
    return false;
  });
}

}  // namespace kvrgame
