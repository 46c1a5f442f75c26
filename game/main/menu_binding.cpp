/*
 * Binds a menu item's click to a command that is moved into the handler; missing items are
 * skipped.
 */
#include "game/main/menu_binding.h"

#include <utility>

#include "platform/wfc/event_ids.h"

namespace kvrgame {

void bind_menu_click(wfc::Menu& m, int id, std::function<void()> command) {
  if (!m.find(id)) return;
  m.item(id).bind(wfc::ev::click, [command = std::move(command)](wfc::Event&) {
    command();
    return false;
  });
}

}  // namespace kvrgame
