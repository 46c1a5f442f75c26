#include "platform/wfc/menu.h"

#include <QAction>
#include <QCursor>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>

#include "platform/base/codepage.h"
#include "platform/base/system_path.h"
#include "platform/wfc/form.h"
#include "platform/wfc/internal/qt_form.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc {

struct Menu::Impl {
  QPointer<QMenu> qmenu;   // this menu as a popup or a sub-popup
  QPointer<QMenuBar> bar;  // when it is a form's menu bar
  Form* owner = nullptr;
  Menu* bar_parent = nullptr;  // the menu bar this popup stands in
  std::vector<QPointer<QAction>> made;  // actions this menu made in its Qt menu
  // The widget the last fill filled, its actions as the fill left them, and the item each stands for: a
  // fill that finds them all still there, for the same items, only sets their states.
  QPointer<QWidget> filled;
  std::vector<QPointer<QAction>> filled_actions;
  std::vector<const MenuItem*> filled_items;
  ~Impl() { delete qmenu.data(); }
};

namespace {

using detail::qt_text;

void fill(Menu& m, QWidget* target);

QMenu* qt_menu(Menu& m) {
  auto& d = m.impl();
  if (!d.qmenu) {
    d.qmenu = new QMenu();
    // Only items given a help text have a tip: the others' tips stay unset and show nothing.
    d.qmenu->setToolTipsVisible(true);
    QObject::connect(d.qmenu, &QMenu::aboutToShow, d.qmenu, [&m] {
      detail::Dispatch guard;
      // Opening a menu of the bar is the bar's init, before the popup's own.
      if (Menu* bar = m.impl().bar_parent) bar->raise(ev::menu_init);
      m.raise(ev::popup_init);
      fill(m, m.impl().qmenu);
    });
    fill(m, d.qmenu);
  }
  return d.qmenu;
}

// The states of an item's action, or of its popup's action in the menu that holds it.
void set_states(Menu& m, QWidget* target, MenuItem* it, QAction* a) {
  if (Menu* sub = it->popup()) {
    sub->impl().bar_parent = qobject_cast<QMenuBar*>(target) ? &m : nullptr;
    QMenu* q = qt_menu(*sub);
    q->setTitle(qt_text(it->text()));
    q->menuAction()->setEnabled(it->enabled());
    return;
  }
  a->setText(qt_text(it->text()));
  a->setEnabled(it->enabled());
  a->setVisible(it->visible());
  a->setCheckable(it->checked());
  a->setChecked(it->checked());
  const QString help = it->help_text().empty() ? QString() : qt_text(it->help_text());
  a->setStatusTip(help);
  a->setToolTip(help);
}

// Whether the target's actions are still those the last fill made for the menu's items, in their order.
bool still_filled(Menu& m, QWidget* target) {
  auto& d = m.impl();
  if (d.filled != target || d.filled_items.size() != static_cast<std::size_t>(m.count())) return false;
  const QList<QAction*> actions = target->actions();
  if (actions.size() != static_cast<qsizetype>(d.filled_actions.size())) return false;
  for (int i = 0; i < m.count(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    MenuItem* it = m.at(i);
    QAction* a = d.filled_actions[k].data();
    if (!a || actions[i] != a || d.filled_items[k] != it) return false;
    if (Menu* sub = it->popup()) {
      if (!sub->impl().qmenu || sub->impl().qmenu->menuAction() != a) return false;
    } else if (a->isSeparator() != it->is_separator() || (!it->is_separator() && a->data() != it->id())) {
      return false;
    }
  }
  return true;
}

void fill(Menu& m, QWidget* target) {
  if (!target) return;
  auto& d = m.impl();
  // Most fills follow a change of one item's state: the actions are kept and only their states set, which
  // costs a small part of making every action anew.
  if (still_filled(m, target)) {
    for (int i = 0; i < m.count(); ++i) {
      MenuItem* it = m.at(i);
      if (!it->is_separator()) set_states(m, target, it, d.filled_actions[static_cast<std::size_t>(i)]);
    }
    return;
  }
  d.filled = target;
  d.filled_actions.clear();
  d.filled_items.clear();
  for (QAction* a : target->actions()) target->removeAction(a);
  for (auto& a : d.made)
    if (a) a->deleteLater();
  d.made.clear();
  for (int i = 0; i < m.count(); ++i) {
    MenuItem* it = m.at(i);
    d.filled_items.push_back(it);
    if (it->is_separator()) {
      auto* a = new QAction(target);
      a->setSeparator(true);
      target->addAction(a);
      d.made.push_back(a);
      d.filled_actions.push_back(a);
      continue;
    }
    if (Menu* sub = it->popup()) {
      sub->impl().bar_parent = qobject_cast<QMenuBar*>(target) ? &m : nullptr;
      QMenu* q = qt_menu(*sub);
      q->setTitle(qt_text(it->text()));
      q->menuAction()->setEnabled(it->enabled());
      target->addAction(q->menuAction());
      d.filled_actions.push_back(q->menuAction());
      continue;
    }
    auto* a = new QAction(qt_text(it->text()), target);
    a->setData(it->id());
    a->setEnabled(it->enabled());
    a->setVisible(it->visible());
    a->setCheckable(it->checked());
    a->setChecked(it->checked());
    if (!it->help_text().empty()) {
      a->setStatusTip(qt_text(it->help_text()));
      a->setToolTip(qt_text(it->help_text()));
    }
    QObject::connect(a, &QAction::triggered, a, [it] {
      detail::Dispatch guard;
      it->raise(ev::click, it->id());
    });
    QObject::connect(a, &QAction::hovered, a, [&m, it] {
      detail::Dispatch guard;
      it->raise(ev::menu_select, it->id());
      (void)m;
    });
    target->addAction(a);
    d.made.push_back(a);
    d.filled_actions.push_back(a);
  }
}

void flatten(Menu& m, std::vector<PopupRecord::Item>& out) {
  for (int i = 0; i < m.count(); ++i) {
    MenuItem* it = m.at(i);
    if (it->is_separator()) continue;
    if (it->popup()) {
      flatten(*it->popup(), out);
      continue;
    }
    out.push_back({it->id(), it->text().bytes(), it->enabled(), it->checked()});
  }
}

// The popups on the way from `m` to the item `id`, outermost first.
bool path_to(Menu& m, int id, std::vector<Menu*>& path) {
  for (int i = 0; i < m.count(); ++i) {
    MenuItem* it = m.at(i);
    if (Menu* sub = it->popup()) {
      path.push_back(sub);
      if (path_to(*sub, id, path)) return true;
      path.pop_back();
    } else if (!it->is_separator() && it->id() == id) {
      return true;
    }
  }
  return false;
}

}  // namespace

Menu::Menu() : impl_(std::make_unique<Impl>()) {}

Menu::~Menu() {
  if (impl_->owner && impl_->owner->menu() == this) impl_->owner->set_menu(nullptr);
}

void Menu::load(const MenuTemplate& tmpl) {
  resource_ = tmpl.resource;
  entries_.clear();
  std::function<void(Menu&, const std::vector<MenuItemTemplate>&)> add = [&](Menu& into,
                                                                            const std::vector<MenuItemTemplate>& items) {
    for (const auto& t : items) {
      Entry e;
      e.item = std::make_unique<MenuItem>();
      e.item->id_ = t.id;
      e.item->text_ = t.text;
      e.item->enabled_ = !t.disabled;
      e.item->checked_ = t.checked;
      e.item->separator_ = t.id == 0 && t.text.empty() && t.popup.empty();
      if (!t.popup.empty()) {
        e.owned_popup = std::make_unique<Menu>();
        e.owned_popup->resource_ = tmpl.resource;
        add(*e.owned_popup, t.popup);
        e.item->popup_ = e.owned_popup.get();
      }
      into.entries_.push_back(std::move(e));
    }
  };
  add(*this, tmpl.items);
  sync();
}

MenuItem* Menu::find_in(int id) {
  for (auto& e : entries_) {
    if (!e.item->separator_ && !e.item->popup_ && e.item->id_ == id) return e.item.get();
    if (e.item->popup_)
      if (MenuItem* it = e.item->popup_->find_in(id)) return it;
  }
  return nullptr;
}

Menu* Menu::menu_of(const MenuItem* item) {
  for (auto& e : entries_) {
    if (e.item.get() == item) return this;
    if (e.item->popup_)
      if (Menu* m = e.item->popup_->menu_of(item)) return m;
  }
  return nullptr;
}

MenuItem* Menu::find(int id) { return find_in(id); }
MenuItem& Menu::item(int id) {
  MenuItem* it = find_in(id);
  return it ? *it : dummy_;
}
int Menu::count() const { return static_cast<int>(entries_.size()); }
MenuItem* Menu::at(int position) {
  if (position < 0 || position >= count()) return nullptr;
  return entries_[static_cast<size_t>(position)].item.get();
}
Menu* Menu::popup_at(int position) {
  MenuItem* it = at(position);
  return it ? it->popup_ : nullptr;
}

void Menu::enable(int id, bool on) {
  // Opening a menu sets most states to what they were: only a change is shown again, and only in the menu
  // that holds the item (a menu bar laid out again for an item of one of its popups measures every title).
  if (MenuItem* it = find_in(id); it && !(it->enabled_ == on)) {
    it->enabled_ = on;
    menu_of(it)->sync();
  }
}
void Menu::check(int id, bool on) {
  // Opening a menu sets most states to what they were: only a change is shown again.
  if (MenuItem* it = find_in(id); it && !(it->checked_ == on)) {
    it->checked_ = on;
    menu_of(it)->sync();
  }
}
void Menu::set_text(int id, const WString& text) {
  // Opening a menu sets most states to what they were: only a change is shown again.
  if (MenuItem* it = find_in(id); it && !(it->text_ == text)) {
    it->text_ = text;
    menu_of(it)->sync();
  }
}
void Menu::set_text_at(int position, const WString& text) {
  if (MenuItem* it = at(position); it && !(it->text_ == text)) {
    it->text_ = text;
    sync();
  }
}
void Menu::show_item(int id, bool on) {
  if (MenuItem* it = find_in(id)) {
    it->visible_ = on;
    menu_of(it)->sync();
  }
}
void Menu::set_help_text(int id, const WString& text) {
  if (MenuItem* it = find_in(id)) it->help_ = text;
}
bool Menu::enabled(int id) {
  MenuItem* it = find_in(id);
  return it && it->enabled_;
}
bool Menu::checked(int id) {
  MenuItem* it = find_in(id);
  return it && it->checked_;
}
WString Menu::text(int id) {
  MenuItem* it = find_in(id);
  return it ? it->text_ : WString();
}

void Menu::insert_item(int position, int id, const WString& text) {
  Entry e;
  e.item = std::make_unique<MenuItem>();
  e.item->id_ = id;
  e.item->text_ = text;
  if (position < 0 || position > count()) position = count();
  entries_.insert(entries_.begin() + position, std::move(e));
  sync();
}

void Menu::insert_separator(int position) {
  Entry e;
  e.item = std::make_unique<MenuItem>();
  e.item->separator_ = true;
  if (position < 0 || position > count()) position = count();
  entries_.insert(entries_.begin() + position, std::move(e));
  sync();
}

void Menu::insert_popup(int position, Menu& popup, const WString& title) {
  Entry e;
  e.item = std::make_unique<MenuItem>();
  e.item->text_ = title;
  e.item->popup_ = &popup;
  if (position < 0 || position > count()) position = count();
  entries_.insert(entries_.begin() + position, std::move(e));
  sync();
}

void Menu::remove_at(int position) {
  if (position < 0 || position >= count()) return;
  Entry e = std::move(entries_[static_cast<size_t>(position)]);
  entries_.erase(entries_.begin() + position);
  sync();
  // An owned popup may be showing; let Qt finish with it first.
  if (e.owned_popup && e.owned_popup->impl_->qmenu) {
    e.owned_popup->impl_->qmenu->deleteLater();
    e.owned_popup->impl_->qmenu = nullptr;
  }
}

bool Menu::remove_item(int id) {
  for (int i = 0; i < count(); ++i) {
    MenuItem* it = at(i);
    if (!it->separator_ && !it->popup_ && it->id_ == id) {
      remove_at(i);
      return true;
    }
    if (it->popup_ && it->popup_->remove_item(id)) return true;
  }
  return false;
}

int Menu::position_of(const Menu& popup) const {
  for (int i = 0; i < count(); ++i)
    if (entries_[static_cast<size_t>(i)].item->popup_ == &popup) return i;
  return -1;
}

void Menu::sync() {
  if (impl_->qmenu) fill(*this, impl_->qmenu);
  if (impl_->bar) fill(*this, impl_->bar);
}

int Menu::show_at(int x, int y, Form*) {
  detail::Dispatch guard;
  raise(ev::popup_init);
  if (ScriptedMode* scripted = scripted_mode()) {
    PopupRecord rec;
    rec.resource = resource_;
    flatten(*this, rec.items);
    const int answer = scripted->popup_answer(rec);
    if (answer == 0) return 0;
    MenuItem* it = find_in(answer);
    if (!it) {
      scripted->failure("popup " + resource_ + " has no item " + std::to_string(answer));
      return 0;
    }
    if (!it->enabled_) {
      scripted->failure("popup item " + std::to_string(answer) + " of " + resource_ + " is disabled");
      return 0;
    }
    it->raise(ev::click, answer);
    return answer;
  }
  QMenu* q = qt_menu(*this);
  fill(*this, q);
  QAction* chosen = q->exec(QPoint(x, y));
  return chosen ? chosen->data().toInt() : 0;
}

int Menu::show_at_pointer(Form* owner) {
  Point p = pointer_position();
  return show_at(p.x, p.y, owner);
}

bool Menu::screenshot(const std::string& png_path) {
  detail::Dispatch guard;
  if (Menu* bar = impl_->bar_parent) bar->raise(ev::menu_init);
  raise(ev::popup_init);
  QMenu* q = qt_menu(*this);
  fill(*this, q);
  q->ensurePolished();
  q->resize(q->sizeHint());
  QPixmap shot = q->grab();
  return !shot.isNull() && shot.save(wfc::qt_path(png_path), "PNG");
}

bool Menu::choose(int id) {
  detail::Dispatch guard;
  std::vector<Menu*> path;
  if (!path_to(*this, id, path)) return false;
  if (impl_->bar || impl_->owner) raise(ev::menu_init);
  for (Menu* m : path) m->raise(ev::popup_init);
  MenuItem* it = find_in(id);
  if (!it || !it->enabled_ || !it->visible_) return false;
  it->raise(ev::click, id);
  return true;
}

// ---- the form's menu bar ----

void Form::set_menu(Menu* bar) {
  Impl& d = *impl_;
  if (d.menu && d.menu != bar) {
    auto& md = d.menu->impl();
    if (md.bar) {
      md.bar->hide();
      md.bar->deleteLater();
    }
    md.bar = nullptr;
    md.owner = nullptr;
  }
  d.menu = bar;
  if (!bar) {
    if (d.window && d.window->layout()) d.window->layout()->setMenuBar(nullptr);
    return;
  }
  bar->impl().owner = this;
  if (!d.window) return;
  if (!bar->impl().bar) {
    auto* qbar = new QMenuBar(d.window);
    qbar->setNativeMenuBar(false);
    bar->impl().bar = qbar;
    d.window->layout()->setMenuBar(qbar);
  }
  fill(*bar, bar->impl().bar);
  // A form placed in pixels keeps the client area its template gives: the bar adds to the window.
  if (d.tmpl.style.has(pixel_places) && d.client) {
    const QSize size(d.window->width(), d.tmpl.place.height + bar->impl().bar->sizeHint().height());
    if (!d.sizing) d.window->setFixedSize(size);
    d.window->resize(size);
  }
}

Menu* Form::menu() const { return impl_->menu; }

int Form::menu_bar_width() const {
  Menu* bar = impl_->menu;
  if (!bar || !bar->impl().bar) return 0;
  return bar->impl().bar->sizeHint().width();
}

void Form::set_accelerators(const AcceleratorTable& table) { impl_->accelerators = table; }

}  // namespace wfc
