#pragma once
// Menus: a menu bar or a popup menu loaded from a menu template. Items are found by id and carry their
// own events (ev::click when chosen, ev::menu_select when highlighted); the menu raises ev::menu_init
// (a menu bar, when the user opens it or an accelerator picks an item) or ev::popup_init (a popup,
// just before it shows).

#include <memory>
#include <string>
#include <vector>

#include "platform/base/wstring.h"
#include "platform/wfc/event.h"
#include "platform/wfc/event_ids.h"

namespace wfc {

class Form;
class Menu;

struct MenuItemTemplate {
  int id = 0;  // 0 with no text: a separator; with a sub-list: a popup
  std::string text;
  std::vector<MenuItemTemplate> popup;
  bool checked = false;
  bool disabled = false;
};

struct MenuTemplate {
  std::string resource;
  std::vector<MenuItemTemplate> items;
};

inline MenuItemTemplate separator() { return MenuItemTemplate{}; }

struct Accelerator {
  int key = 0;  // virtual-key code ('N', vk::f1, ...)
  int modifiers = 0;
  int id = 0;  // the menu item it picks
};

struct AcceleratorTable {
  std::string resource;
  std::vector<Accelerator> keys;
};

class MenuItem : public EventTarget {
 public:
  int id() const { return id_; }
  WString text() const { return text_; }
  bool enabled() const { return enabled_; }
  bool checked() const { return checked_; }
  bool visible() const { return visible_; }
  bool is_separator() const { return separator_; }
  // A sub-popup, or null.
  Menu* popup() const { return popup_; }
  const WString& help_text() const { return help_; }

 private:
  friend class Menu;
  int id_ = 0;
  WString text_;
  WString help_;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  bool separator_ = false;
  Menu* popup_ = nullptr;  // owned by the menu that holds this item
};

class Menu : public EventTarget {
 public:
  Menu();
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  // Replaces the contents by the template's items.
  void load(const MenuTemplate& tmpl);
  const std::string& resource() const { return resource_; }

  // The item with `id` here or in a sub-popup (the first found); null when none.
  MenuItem* find(int id);
  // As find, but an unknown id gives a dummy item that belongs to no menu (binding on it does nothing).
  MenuItem& item(int id);
  int count() const;
  // The item at a position of this menu.
  MenuItem* at(int position);
  // The sub-popup at a position of this menu, null when that item is no popup.
  Menu* popup_at(int position);

  void enable(int id, bool on);
  void check(int id, bool on);
  void set_text(int id, const WString& text);
  // The text of the item or popup entry at a position of this menu (popup entries have no id).
  void set_text_at(int position, const WString& text);
  // The item's help, shown as its tip while the pointer rests on it, greyed or not (a greyed item's help
  // is often the only word on why it is greyed).
  void set_help_text(int id, const WString& text);
  // A hidden item is left out of the menu and cannot be chosen.
  void show_item(int id, bool on);
  bool enabled(int id);
  bool checked(int id);
  WString text(int id);

  // Inserts an item before `position` (-1: at the end).
  void insert_item(int position, int id, const WString& text);
  void insert_separator(int position);
  // Inserts a popup menu (not owned) before `position` under a title.
  void insert_popup(int position, Menu& popup, const WString& title);
  // Removes the item or popup at a position (a removed popup stays usable).
  void remove_at(int position);
  bool remove_item(int id);
  // Position of the popup `popup` in this menu, -1 when it is not in it.
  int position_of(const Menu& popup) const;

  // Shows the menu as a popup at a screen point / at the pointer and runs it: the chosen item's click
  // handlers have run when this returns. Returns the chosen id, 0 when dismissed.
  int show_at(int screen_x, int screen_y, Form* owner = nullptr);
  int show_at_pointer(Form* owner = nullptr);

  // A picture of the menu as it drops down (its init events raised first, as opening it does), for tests
  // and documentation. False when it could not be written.
  bool screenshot(const std::string& png_path);

  // Raises the item's click as choosing it does (after menu_init for a menu bar); false when the item
  // is unknown, disabled or hidden.
  bool choose(int id);

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  struct Entry {
    std::unique_ptr<MenuItem> item;
    std::unique_ptr<Menu> owned_popup;
  };
  MenuItem* find_in(int id);
  // The menu whose own entries hold `item`: this one or a popup under it.
  Menu* menu_of(const MenuItem* item);
  void sync();
  std::string resource_;
  std::vector<Entry> entries_;
  MenuItem dummy_;
  std::unique_ptr<Impl> impl_;
  friend class Form;
};

}  // namespace wfc
