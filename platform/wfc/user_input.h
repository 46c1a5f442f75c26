#pragma once
// Acts on an open form's controls by name the way a user does, through the real widgets, so the form's
// handlers run as they would for a person: the scripted mode's form drivers work through it. What no
// user could do (acting on a control that is missing, disabled or hidden) is not done and is told to
// the refusal reporter instead.

#include <functional>
#include <string>
#include <string_view>

namespace wfc {

class Form;
class Control;

class UserInput {
 public:
  using Refusal = std::function<void(const std::string& what)>;
  UserInput(Form& form, Refusal refuse);
  Form& form() const { return *form_; }
  const std::string& resource() const;
  bool is_open() const;

  // Replaces the text of an edit, multi-line edit or editable combo box as typing would.
  UserInput& type(std::string_view name, std::string_view text);
  UserInput& click(std::string_view name);
  UserInput& check(std::string_view name, bool on = true);
  // List boxes, combo boxes, list views and grids: selects the line or row as a click on it does.
  UserInput& select(std::string_view name, int index);
  UserInput& select_text(std::string_view name, std::string_view text);
  // Extended-selection list boxes: adds a line to the selection (Ctrl+click).
  UserInput& add_to_selection(std::string_view name, int index);
  UserInput& double_click(std::string_view name, int index = -1);
  UserInput& grid_click(std::string_view name, int row, int column);
  UserInput& grid_double_click(std::string_view name, int row, int column);
  UserInput& grid_right_click(std::string_view name, int row, int column);
  // Mouse on a control at a point of the control.
  UserInput& mouse_click(std::string_view name, int x, int y);
  // The left button pressed on a control and held, then let go (over the control or anywhere else):
  // what a held button's repeat needs between the two.
  UserInput& mouse_press(std::string_view name, int x, int y);
  UserInput& mouse_release(std::string_view name, int x, int y);
  UserInput& right_click(std::string_view name, int x, int y);
  // Any button (button_left, button_right, button_middle) pressed or let go on a control at a point.
  UserInput& mouse_down(std::string_view name, int x, int y, int button);
  UserInput& mouse_up(std::string_view name, int x, int y, int button);
  UserInput& mouse_move(std::string_view name, int x, int y);
  // The pointer rests on a control until its tool tip shows.
  UserInput& hover(std::string_view name);
  // Scroll bars: the scroll code as the arrows, the page areas or the thumb send it.
  UserInput& scroll(std::string_view name, int code, int thumb_position = 0);
  // Up-downs: one arrow press (+1 up, -1 down); track bars: the thumb dragged to a position.
  UserInput& spin(std::string_view name, int direction);
  UserInput& slide(std::string_view name, int position);
  // Split bars: dragged to a position (x for a vertical bar, y for a horizontal one).
  UserInput& drag_split(std::string_view name, int position);
  // Combo boxes: opens or closes the drop-down as the arrow does.
  UserInput& drop_down(std::string_view name, bool open = true);
  // A key pressed with the focus on a control ("" for the focused control or the form).
  UserInput& key(int virtual_key, int modifiers = 0, std::string_view name = {});
  UserInput& press_enter();
  UserInput& press_escape();
  // One event of a key on the focused control (or the form), as the window system sends it: its press or
  // its release alone, marked as a repeat or not; for a key the user holds down. `repeats` sends a key held
  // down since before the form showed: that many releases and presses, each marked as a repeat.
  UserInput& key_event(int virtual_key, bool press, bool auto_repeat = false);
  UserInput& key_repeats(int virtual_key, int repeats);
  // Picks an item of the form's menu bar (its menu init first, as opening the menu does).
  UserInput& pick_menu(int id);
  // The close box of the title bar.
  UserInput& close();

  std::string text(std::string_view name) const;
  bool enabled(std::string_view name) const;
  bool visible(std::string_view name) const;
  bool checked(std::string_view name) const;
  int selected(std::string_view name) const;
  int count(std::string_view name) const;
  std::string item(std::string_view name, int index) const;
  std::string caption() const;
  std::string tool_tip(std::string_view name) const;
  bool screenshot(const std::string& png_path) const;
  Control* control(std::string_view name) const;

 private:
  Form* form_;
  Refusal refuse_;
};

}  // namespace wfc
