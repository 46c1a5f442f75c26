/*
 * Binds five main-menu items to their dialogs: the scroll jump size, the totals of units on the
 * map, the dialog back colour, the default folders and the about box. Each command builds its
 * dialog on the stack, creates it over the main window and lets it go when the lambda or block
 * ends. Only the back-colour command writes the preferences afterwards. reset_preference_forms
 * puts the picked back colour and the find-location form back to their start-up state.
 */
#include "game/main/preference_commands.h"

#include <functional>
#include <utility>

#include "game/data/files/program_lists.h"
#include "game/main/about_box.h"
#include "game/main/find_location_form.h"
#include "game/main/main_form.h"
#include "game/main/menu_binding.h"
#include "game/main/set_default_dirs_form.h"
#include "game/main/set_form_back_color_form.h"
#include "game/main/set_scroll_jump_size_form.h"
#include "game/main/total_units_form.h"

namespace kvrgame {

namespace {

// Every item here is bound on the main window's own menu, so callers pass only the id and the
// command.
void bind_item(main_form& form, int id, std::function<void()> command) {
  bind_menu_click(form.Mainmenu, id, std::move(command));
}

}  // namespace

void set_form_back_color_command(main_form& form) {
  {
    // The dialog lives only inside this block, so it is destroyed before the preferences are
    // written.
    set_form_back_color_form dialog;
    dialog.create(&form);
  }
  // Written whichever button closed the dialog.
  write_preferences();
}

void bind_preference_menu_items(main_form& form) {
  bind_item(form, 1077, [&form] {
    set_scroll_jump_size_form dialog;
    dialog.create(&form);
  });
  bind_item(form, 1111, [&form] { TotalOfUnitsOnMap_create(&form); });
  bind_item(form, 1147, [&form] { set_form_back_color_command(form); });
  bind_item(form, 1149, [&form] {
    set_default_dirs_form dialog;
    dialog.create(&form);
  });
  bind_item(form, 1156, [&form] {
    AboutBox dialog;
    dialog.create(&form);
  });
}

void reset_preference_forms() {
  // The colour the back-colour dialog offers starts again from the default dialog colour.
  picked_back_color = default_dialog_back_color;
  reset_find_location_form();
}

}  // namespace kvrgame
