#pragma once
// Every text the program shows a person, or keeps ready to show: the captions, labels, buttons, edits, list,
// combo, table and tree rows, group titles, menu items and tool tips of every top-level window and of
// everything inside it, and what the two information boxes beside the board show. A window that opens later is read
// the same way without being named here.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

#include "game/view/info_boxes.h"

namespace kvrgame::test {

// One text and where it was seen, for failure messages.
struct ShownText {
  std::string where;
  std::string text;
};

namespace shown_detail {

inline std::string bytes(const QString& s) {
  return s.toStdString();
}

inline void add(std::vector<ShownText>& out, const QWidget* w, const char* what, const QString& text) {
  if (text.isEmpty()) return;
  const QWidget* top = w->window();
  std::string where = bytes(top ? top->windowTitle() : QString()) + " / " + w->metaObject()->className() +
                      " " + bytes(w->objectName()) + " " + what;
  out.push_back({std::move(where), bytes(text)});
}

inline void actions_of(std::vector<ShownText>& out, const QWidget* w) {
  for (const QAction* a : w->actions()) {
    add(out, w, "action", a->text());
    add(out, w, "action tip", a->toolTip() == a->text() ? QString() : a->toolTip());
    if (a->menu()) {
      const QMenu* m = a->menu();
      add(out, m, "menu", m->title());
      actions_of(out, m);
    }
  }
}

inline void texts_of(std::vector<ShownText>& out, const QWidget* w, bool menus = true) {
  if (!menus && (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w))) return;
  if (w->isWindow()) add(out, w, "caption", w->windowTitle());
  add(out, w, "tool tip", w->toolTip());
  add(out, w, "status tip", w->statusTip());
  if (auto* l = qobject_cast<const QLabel*>(w)) add(out, w, "label", l->text());
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) add(out, w, "button", b->text());
  if (auto* e = qobject_cast<const QLineEdit*>(w)) add(out, w, "edit", e->text());
  if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) add(out, w, "text", e->toPlainText());
  if (auto* e = qobject_cast<const QTextEdit*>(w)) add(out, w, "rich text", e->toPlainText());
  if (auto* g = qobject_cast<const QGroupBox*>(w)) add(out, w, "group", g->title());
  if (auto* c = qobject_cast<const QComboBox*>(w)) {
    add(out, w, "combo edit", c->currentText());
    for (int i = 0; i < c->count(); ++i) add(out, w, "combo row", c->itemText(i));
  }
  if (auto* l = qobject_cast<const QListWidget*>(w))
    for (int i = 0; i < l->count(); ++i) {
      add(out, w, "list row", l->item(i)->text());
      add(out, w, "list row tip", l->item(i)->toolTip());
    }
  if (auto* t = qobject_cast<const QTableWidget*>(w)) {
    for (int c = 0; c < t->columnCount(); ++c)
      if (const QTableWidgetItem* h = t->horizontalHeaderItem(c)) add(out, w, "heading", h->text());
    for (int r = 0; r < t->rowCount(); ++r)
      for (int c = 0; c < t->columnCount(); ++c)
        if (const QTableWidgetItem* it = t->item(r, c)) {
          add(out, w, "cell", it->text());
          add(out, w, "cell tip", it->toolTip());
        }
  }
  if (auto* t = qobject_cast<const QTreeWidget*>(w)) {
    if (const QTreeWidgetItem* h = t->headerItem())
      for (int c = 0; c < h->columnCount(); ++c) add(out, w, "heading", h->text(c));
    std::vector<const QTreeWidgetItem*> items;
    for (int i = 0; i < t->topLevelItemCount(); ++i) items.push_back(t->topLevelItem(i));
    for (std::size_t i = 0; i < items.size(); ++i) {
      for (int c = 0; c < items[i]->columnCount(); ++c) {
        add(out, w, "tree row", items[i]->text(c));
        add(out, w, "tree row tip", items[i]->toolTip(c));
      }
      for (int k = 0; k < items[i]->childCount(); ++k) items.push_back(items[i]->child(k));
    }
  }
  if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w)) actions_of(out, w);
  for (const QObject* child : w->children())
    if (auto* cw = qobject_cast<const QWidget*>(child)) texts_of(out, cw, menus);
}

}  // namespace shown_detail

// The texts of every top-level window and of the information boxes. Hidden windows are read too: a window
// kept hidden shows its old texts again when it is shown. Without `menus`, the menu bars and popup menus,
// the same after every command, are left out.
inline std::vector<ShownText> shown_texts(bool menus = true) {
  std::vector<ShownText> out;
  for (const QWidget* w : QApplication::topLevelWidgets())
    shown_detail::texts_of(out, w, menus);
  for (const std::string& t : unit_info_texts) out.push_back({"piece box", t});
  for (const std::string& t : hex_info_texts) out.push_back({"location box", t});
  return out;
}

// The texts of one window and everything inside it.
inline std::vector<ShownText> shown_texts_of(const QWidget* window) {
  std::vector<ShownText> out;
  if (window) shown_detail::texts_of(out, window);
  return out;
}

// The open top-level window of a form by its resource name ("ID_unitactions"); null when none is open.
inline QWidget* open_window(const std::string& resource) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName().toStdString() == resource) return w;
  return nullptr;
}

// The names of the lists and combo boxes of a window, in creation order: what a person picks lines in.
inline std::vector<std::string> list_names(const QWidget* window) {
  std::vector<std::string> names;
  if (!window) return names;
  for (const QWidget* w : window->findChildren<QWidget*>())
    if ((qobject_cast<const QListWidget*>(w) || qobject_cast<const QComboBox*>(w)) && !w->objectName().isEmpty())
      names.push_back(w->objectName().toStdString());
  return names;
}

// Whether `text` holds `word` with no letter or digit right before or after it.
inline bool holds_word(const std::string& text, const std::string& word) {
  auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at > 0 && alnum(text[at - 1]);
    const bool after = at + word.size() < text.size() && alnum(text[at + word.size()]);
    if (!before && !after) return true;
  }
  return false;
}

}  // namespace kvrgame::test
