#pragma once
// The driver's view of an open form: sets its controls by name and presses its buttons the way a user
// does, through the real widgets, so the form's handlers run as they would for a person. Acting on a
// control that is missing, disabled or hidden is reported as a test failure (a user could not do it).

#include <string>
#include <string_view>

namespace wfc {
class Form;
class Control;
}  // namespace wfc

namespace wfc::testing {

class Form {
 public:
  explicit Form(wfc::Form& form) : form_(&form) {}
  wfc::Form& form() const { return *form_; }
  const std::string& resource() const;
  bool is_open() const;

  // Replaces the text of an edit, multi-line edit or editable combo box as typing would.
  Form& type(std::string_view name, std::string_view text);
  Form& click(std::string_view name);
  Form& check(std::string_view name, bool on = true);
  // List boxes, combo boxes, list views and grids: selects the line or row as a click on it does.
  Form& select(std::string_view name, int index);
  Form& select_text(std::string_view name, std::string_view text);
  // Extended-selection list boxes: adds a line to the selection (Ctrl+click).
  Form& add_to_selection(std::string_view name, int index);
  Form& double_click(std::string_view name, int index = -1);
  Form& grid_click(std::string_view name, int row, int column);
  Form& grid_double_click(std::string_view name, int row, int column);
  Form& grid_right_click(std::string_view name, int row, int column);
  // Mouse on a control at a point of the control.
  Form& mouse_click(std::string_view name, int x, int y);
  Form& right_click(std::string_view name, int x, int y);
  Form& mouse_move(std::string_view name, int x, int y);
  // Scroll bars: the scroll code as the arrows, the page areas or the thumb send it.
  Form& scroll(std::string_view name, int code, int thumb_position = 0);
  // Up-downs: one arrow press (+1 up, -1 down); track bars: the thumb dragged to a position.
  Form& spin(std::string_view name, int direction);
  Form& slide(std::string_view name, int position);
  // Split bars: dragged to a position (x for a vertical bar, y for a horizontal one).
  Form& drag_split(std::string_view name, int position);
  // Combo boxes: opens or closes the drop-down as the arrow does.
  Form& drop_down(std::string_view name, bool open = true);
  // A key pressed with the focus on a control ("" for the focused control or the form).
  Form& key(int virtual_key, int modifiers = 0, std::string_view name = {});
  Form& press_enter();
  Form& press_escape();
  // Picks an item of the form's menu bar (its menu init first, as opening the menu does).
  Form& pick_menu(int id);
  // The close box of the title bar.
  Form& close();

  std::string text(std::string_view name) const;
  bool enabled(std::string_view name) const;
  bool visible(std::string_view name) const;
  bool checked(std::string_view name) const;
  int selected(std::string_view name) const;
  int count(std::string_view name) const;
  std::string item(std::string_view name, int index) const;
  std::string caption() const;
  bool screenshot(const std::string& png_path) const;
  wfc::Control* control(std::string_view name) const;

 private:
  wfc::Form* form_;
};

}  // namespace wfc::testing
