#pragma once
// What a person reads where a program shows a name: a box's text as Qt shows it, and whether any window,
// field or menu shows a name as it was typed. Names here are UTF-8, as the user types them and the system
// keeps them.

#include <QApplication>
#include <QMenu>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/wfc/scripted_mode.h"
#include "tests/support/shown_texts.h"

namespace kvr_test {

// A text the programs hand to a box or a window (Windows-1252 and the letters it carries), as it shows.
inline std::string as_shown(const std::string& text) {
  return wfc::from_cp1252(text).toStdString();
}

// The last box of `caption` among `boxes`, null when none showed.
inline const wfc::BoxRecord* last_box_captioned(const std::vector<wfc::BoxRecord>& boxes,
                                                const std::string& caption) {
  for (auto b = boxes.rbegin(); b != boxes.rend(); ++b)
    if (b->caption == caption) return &*b;
  return nullptr;
}

// Every menu filled as it is when the user opens it: the items' texts are put in then.
inline void open_every_menu() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* m = qobject_cast<QMenu*>(w)) Q_EMIT m->aboutToShow();
}

// Where a window, a field or a menu item shows `name` now; empty when none does.
inline std::string where_shown(const std::string& name, bool menus = true) {
  if (menus) open_every_menu();
  for (const kvrgame::test::ShownText& t : kvrgame::test::shown_texts(menus))
    if (t.text.find(name) != std::string::npos) return t.where;
  return "";
}

// Whether a window or field (menus aside) shows exactly `text`.
inline bool shown_exactly(const std::string& text) {
  for (const kvrgame::test::ShownText& t : kvrgame::test::shown_texts(false))
    if (t.text == text) return true;
  return false;
}

}  // namespace kvr_test
