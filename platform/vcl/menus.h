#pragma once
// Main menus: a table of rows (level 0 for the menus of the bar, 1 for their items, 2 for sub-items),
// each named like the field that stands for it, and TMenuItem fields bound to the rows by name. Top-level
// items may carry a shortcut ("Ctrl+F") and no command of their own; a caption of "-" is a separator.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wfc/menu.h"

namespace vcl {

struct MenuRow {
  int level = 0;
  std::string name{};
  std::string caption{};
  std::string shortcut{};
  bool enabled = true;
  bool visible = true;
  bool checked = false;
};

class TMainMenu {
 public:
  explicit TMainMenu(const std::vector<MenuRow>& rows);
  TMainMenu(const TMainMenu&) = delete;
  TMainMenu& operator=(const TMainMenu&) = delete;
  // The item id of a row, 0 when no row has that name.
  int id_of(const std::string& name) const;
  const std::vector<MenuRow>& rows() const { return rows_; }
  wfc::Menu& wfc_menu() { return menu_; }

 private:
  std::vector<MenuRow> rows_;
  wfc::Menu menu_;
};

class TMenuItem {
 public:
  TMenuItem(TMainMenu& menu, const std::string& name);
  std::function<void()> OnClick;

  void SetEnabled(bool on);
  bool Enabled() const;
  void SetVisible(bool on);
  bool Visible() const;
  void SetChecked(bool on);
  bool Checked() const;
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  std::string ShortCut() const;
  int id() const { return id_; }
  // Runs the item's command as choosing it does (nothing when disabled or hidden).
  void Click();

 private:
  TMainMenu* menu_;
  int id_;
};

}  // namespace vcl
