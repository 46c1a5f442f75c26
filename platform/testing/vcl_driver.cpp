/*
 * Adds vcl steps to the wfc form driver; each reports a failure and returns itself untouched when
 * its menu item or grid is missing, so a chained call sequence goes on after a failure. on_show
 * and on_every_show wrap a VclForm driver into a Script Form driver, building a fresh VclForm
 * around each opened form.
 */
#include "platform/testing/vcl_driver.h"

#include "platform/testing/script.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/menus.h"

namespace wfc::testing {

VclForm::VclForm(wfc::Form& form) : Form(form), vcl_(vcl::form_of(form)) {
  if (!vcl_) report_failure("form " + form.resource() + " is no vcl form");
}

VclForm& VclForm::pick(std::string_view item) {
  vcl::TMainMenu* menu = vcl_ ? vcl_->Menu() : nullptr;
  // An id of 0 means not found, whether the form has no menu or the name is not in it.
  const int id = menu ? menu->id_of(std::string(item)) : 0;
  if (!id) {
    report_failure("no menu item \"" + std::string(item) + "\" on " + resource());
    return *this;
  }
  pick_menu(id);
  return *this;
}

VclForm& VclForm::select_rows(std::string_view grid, int top, int bottom) {
  auto* g = dynamic_cast<vcl::TStringGrid*>(control(grid));
  if (!g) {
    report_failure("no string grid \"" + std::string(grid) + "\" on " + resource());
    return *this;
  }
  if (!g->Enabled() || !g->Visible()) {
    report_failure("select rows of \"" + std::string(grid) + "\": the grid cannot be used");
    return *this;
  }
  // The click on column 0 of the top row sets the anchor; UserSelect with true extends the
  // selection to bottom as Shift does.
  grid_click(grid, top, 0);
  g->UserSelect(bottom, true);
  return *this;
}

VclForm& VclForm::type_in_cell(std::string_view grid, int row, int column, std::string_view keys) {
  grid_click(grid, row, column);
  // Only the first key names the grid; the rest name no control and so reach the cell editor that
  // click opened.
  for (std::size_t i = 0; i < keys.size(); ++i)
    key(static_cast<unsigned char>(keys[i]), 0, i == 0 ? grid : std::string_view());
  return *this;
}

void on_show(Script& script, const std::string& form, std::function<void(VclForm&)> driver) {
  script.on_open(form, [driver = std::move(driver)](Form& f) {
    // The VclForm lives only for this driver call; a non-vcl form is reported here but the driver
    // still runs.
    VclForm v(f.form());
    driver(v);
  });
}

void on_every_show(Script& script, const std::string& form, std::function<void(VclForm&)> driver) {
  script.on_every_open(form, [driver = std::move(driver)](Form& f) {
    VclForm v(f.form());
    driver(v);
  });
}

}  // namespace wfc::testing
