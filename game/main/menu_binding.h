#pragma once
// How the main window's command files tie a menu item to its command.

#include <functional>

#include "platform/wfc/menu.h"

namespace kvrgame {

// A click on item `id` of `m` runs `command` and leaves the click to the other handlers; a menu without
// that item is left alone.
void bind_menu_click(wfc::Menu& m, int id, std::function<void()> command);

}  // namespace kvrgame
