#pragma once
// The driver's view of a vcl form: everything a wfc form driver does by control name (type, click,
// check, mouse_down/mouse_up/mouse_move at a pixel of a control with any button, key, close,
// screenshot), plus menu items picked by their name in the form's menu table and row ranges selected in
// string grids as a click and a Shift+click do, and keys typed into a string grid's cell.

#include <string>
#include <functional>
#include <string_view>

#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/vcl/forms.h"

namespace wfc::testing {

class VclForm : public Form {
 public:
  explicit VclForm(wfc::Form& form);
  // The vcl form driven; null (reported) when the wfc form is no vcl form.
  vcl::TForm* vcl_form() const { return vcl_; }
  // Picks the menu item named so in the form's menu table (its menu init first).
  VclForm& pick(std::string_view item);
  // Clicks row `top` of a string grid, then Shift+clicks row `bottom`.
  VclForm& select_rows(std::string_view grid, int top, int bottom);
  // Clicks a cell of a string grid and types `keys` (digits, spaces, letters' keys) there as a user
  // does: the first key reaches the grid, the others the cell's editor that it opened.
  VclForm& type_in_cell(std::string_view grid, int row, int column, std::string_view keys);

 private:
  vcl::TForm* vcl_;
};

// Registers a driver for the vcl form named `form` for its next showing (Script::on_open with a VclForm).
void on_show(Script& script, const std::string& form, std::function<void(VclForm&)> driver);
void on_every_show(Script& script, const std::string& form, std::function<void(VclForm&)> driver);

}  // namespace wfc::testing
