// The commands of a menu that a user can choose now.
#pragma once

#include <vector>

#include "platform/wfc/menu.h"

namespace kvr_test {

// The ids of `m`'s enabled items, in menu order, with those of its enabled submenus (an item under a
// disabled submenu cannot be reached). The menu's init event is the caller's to raise first.
inline void add_enabled_items(wfc::Menu& m, std::vector<int>& ids) {
  for (int i = 0; i < m.count(); ++i) {
    wfc::MenuItem* it = m.at(i);
    if (it->is_separator()) continue;
    if (wfc::Menu* sub = m.popup_at(i)) {
      if (it->enabled()) add_enabled_items(*sub, ids);
      continue;
    }
    if (it->enabled()) ids.push_back(it->id());
  }
}

}  // namespace kvr_test
