#include "game/main/main_keys.h"

namespace kvrgame {

namespace {

constexpr int keypad_2 = 98;
constexpr int keypad_4 = 100;
constexpr int keypad_6 = 102;
constexpr int keypad_8 = 104;
constexpr int plain_scroll = 2;
constexpr int vk_shift = 16;
constexpr int vk_control = 17;
constexpr int vk_alt = 18;
constexpr int vk_f10 = 121;
constexpr int vk_escape = 27;

// The letters of the menu bar's accelerator table (New Game, Open, Save, Save As, Exit).
bool is_menu_accelerator(int key, int modifiers) {
  if ((modifiers & key_ctrl) == 0) return false;
  return key == 'N' || key == 'O' || key == 'S' || key == 'A' || key == 'Q';
}

}  // namespace

key_action board_key_action(int key, int modifiers, int jump) {
  if ((modifiers & key_alt) != 0 || is_menu_accelerator(key, modifiers)) return {key_command::pass_on, 0};
  // Modifier keys pressed on their own are the start of a combination, not a board key.
  if (key == vk_shift || key == vk_control || key == vk_alt) return {key_command::pass_on, 0};
  // F10 opens the menu bar.
  if (key == vk_f10) return {key_command::pass_on, 0};
  int step = (modifiers & key_ctrl) != 0 ? jump : plain_scroll;
  switch (key) {
    case 'C':
      return {key_command::comment, 0};
    case 'D':
      return {key_command::dice, 0};
    case 'F':
      return {key_command::find, 0};
    case 'N':
      return {key_command::build_menu, 0};
    case 'O':
      return {key_command::ok, 0};
    case 'R':
      return {key_command::redraw, 0};
    case 'U':
      return {key_command::undo, 0};
    case 'Y':
      return {key_command::cycle, 0};
    case vk_escape:
      return {key_command::escape, 0};
    case keypad_2:
      return {key_command::scroll_down, step};
    case keypad_4:
      return {key_command::scroll_left, step};
    case keypad_6:
      return {key_command::scroll_right, step};
    case keypad_8:
      return {key_command::scroll_up, step};
    default:
      return {key_command::swallow, 0};
  }
}

}  // namespace kvrgame
