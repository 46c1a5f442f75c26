/*
 * Binds the main menu's display items to their commands: each item found by its identifier gets a
 * click handler that runs the facing, stack symbols or status dots command on this form.
 */
#include "game/main/display_commands.h"

#include "game/main/main_form.h"
#include "game/play/edit_stack_symbols_form.h"
#include "game/play/facing_options_form.h"
#include "game/play/status_dots_form.h"

namespace kvrgame {

void status_dots_command(main_form& form) {
  run_status_dots_form(&form);
  wait_cursor_redraw(form);
}

void bind_display_menu_items(main_form& form) {
  wfc::Menu& m = form.Mainmenu;
  // An item not in the menu is skipped, and the remaining items are still bound.
  if (m.find(1026))
    m.item(1026).bind(wfc::ev::click, [&form](wfc::Event&) {
      facing_command(&form);
      return false;
    });
  if (m.find(1020))
    m.item(1020).bind(wfc::ev::click, [&form](wfc::Event&) {
      stack_symbols_command(&form);
      return false;
    });
  if (m.find(1065))
    m.item(1065).bind(wfc::ev::click, [&form](wfc::Event&) {
      status_dots_command(form);
      return false;
    });
}

}  // namespace kvrgame
