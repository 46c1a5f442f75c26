/*
 * Turns a flat table of menu rows into a nested wfc menu and binds TMenuItem fields to its items
 * by row name. Each row's item id is first_menu_id plus its index in the table, so the builder,
 * id_of, ShortCut and the hiding of invisible rows all map between ids and rows by that one
 * offset.
 */
#include "platform/vcl/menus.h"

#include "platform/base/wstring.h"
#include "platform/wfc/event_ids.h"

namespace vcl {
namespace {

// Row 0 gets id 2000 and row 5 gets id 2005; a failed lookup gives 0, which lies below this range.
constexpr int first_menu_id = 2000;

// Rows [from, to) at `level` and the deeper rows under each, as wfc menu items.
std::vector<wfc::MenuItemTemplate> build(const std::vector<MenuRow>& rows, std::size_t& i, int level) {
  std::vector<wfc::MenuItemTemplate> out;
  // Consumes rows while they are at least as deep as `level`; a shallower row ends this list and
  // is left for the caller, because `i` is shared by reference.
  while (i < rows.size() && rows[i].level >= level) {
    const MenuRow& r = rows[i];
    // The id is taken before the separator test, so separators also use up an id and every id
    // stays equal to row index plus offset.
    const int id = first_menu_id + static_cast<int>(i);
    ++i;
    if (r.caption == "-") {
      out.push_back(wfc::separator());
      continue;
    }
    wfc::MenuItemTemplate t;
    t.id = id;
    t.text = r.caption;
    t.checked = r.checked;
    t.disabled = !r.enabled;
    // A deeper next row makes this item a popup. Levels 0,1,1,0 give two top items, and the first
    // of them holds two sub-items.
    if (i < rows.size() && rows[i].level > r.level) t.popup = build(rows, i, rows[i].level);
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace

TMainMenu::TMainMenu(const std::vector<MenuRow>& rows) : rows_(rows) {
  wfc::MenuTemplate t;
  t.resource = "MainMenu";
  std::size_t i = 0;
  t.items = build(rows_, i, 0);
  menu_.load(t);
  // Hiding is applied after load, by the same index-to-id mapping, because the template carries no
  // visibility.
  for (std::size_t k = 0; k < rows_.size(); ++k)
    if (!rows_[k].visible) menu_.show_item(first_menu_id + static_cast<int>(k), false);
}

int TMainMenu::id_of(const std::string& name) const {
  for (std::size_t k = 0; k < rows_.size(); ++k)
    if (rows_[k].name == name) return first_menu_id + static_cast<int>(k);
  return 0;
}

// An unknown name gives id 0. The click handler runs OnClick only when one is set, and returns
// true in every case.
TMenuItem::TMenuItem(TMainMenu& menu, const std::string& name) : menu_(&menu), id_(menu.id_of(name)) {
  menu_->wfc_menu().item(id_).bind(wfc::ev::click, [this](wfc::Event&) {
    if (OnClick) OnClick();
    return true;
  });
}

void TMenuItem::SetEnabled(bool on) { menu_->wfc_menu().enable(id_, on); }
bool TMenuItem::Enabled() const { return menu_->wfc_menu().enabled(id_); }
void TMenuItem::SetVisible(bool on) { menu_->wfc_menu().show_item(id_, on); }
bool TMenuItem::Visible() const {
  wfc::MenuItem* it = menu_->wfc_menu().find(id_);
  return it && it->visible();
}
void TMenuItem::SetChecked(bool on) { menu_->wfc_menu().check(id_, on); }
bool TMenuItem::Checked() const { return menu_->wfc_menu().checked(id_); }
void TMenuItem::SetCaption(const std::string& caption) { menu_->wfc_menu().set_text(id_, wfc::WString(caption)); }
std::string TMenuItem::Caption() const { return menu_->wfc_menu().text(id_).bytes(); }
std::string TMenuItem::ShortCut() const {
  // Converts the id back to a row index; an index out of range, such as the one from id 0, gives
  // an empty shortcut.
  const int k = id_ - first_menu_id;
  if (k < 0 || k >= static_cast<int>(menu_->rows().size())) return {};
  return menu_->rows()[static_cast<std::size_t>(k)].shortcut;
}
void TMenuItem::Click() { menu_->wfc_menu().choose(id_); }

}  // namespace vcl
