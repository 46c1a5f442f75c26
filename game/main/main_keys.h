#pragma once
// The keyboard of the board: letter keys for the tool buttons and the numeric keypad for scrolling.

namespace kvrgame {

// Modifier flags of a key event.
constexpr int key_shift = 1;
constexpr int key_ctrl = 2;
constexpr int key_alt = 4;

enum class key_command {
  pass_on,  // not the board's key: left to the menu's accelerators and mnemonics
  swallow,  // a key of no meaning on the board: taken without effect
  comment,
  dice,
  find,
  build_menu,
  ok,
  redraw,
  undo,
  cycle,
  scroll_down,
  scroll_left,
  scroll_right,
  scroll_up,
  escape,  // leaves the board's mode
};

struct key_action {
  key_command command = key_command::swallow;
  int amount = 0;  // rows or columns, for the scroll commands
};

// What a key does on a loaded board. `jump` is the page step of the current zoom level, which Ctrl
// gives the keypad; without Ctrl it moves 2. Keys with Alt, and the menu's Ctrl accelerators, pass on
// so the menu bar sees them before the board swallows them.
key_action board_key_action(int key, int modifiers, int jump);

}  // namespace kvrgame
