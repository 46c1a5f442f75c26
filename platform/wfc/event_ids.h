#pragma once
// The events of forms, controls, menus and timers, with the numbers the programs bind them by, and the
// blocks some of them carry in Event::data.

#include "platform/wfc/event.h"

namespace wfc {

namespace ev {
constexpr int paint = 11;
// A control's own action: a button pressed, a menu item chosen, a static control clicked (param1, param2:
// the point for statics).
constexpr int click = 30;
constexpr int double_click = 31;
// Text or value changed, by the user or by the program (param1: the new position for value controls).
constexpr int change = 32;
constexpr int focus_in = 33;
constexpr int focus_out = 34;
// Mouse buttons and moves: param1 x, param2 y in the control; data: a MouseInfo.
constexpr int mouse_down = 35;
constexpr int mouse_up = 36;
constexpr int mouse_move = 37;
constexpr int right_click = 38;
// The pointer is over the control: a handler that sets a cursor reports it handled.
constexpr int set_cursor = 39;
// Scroll bars and track bars: param1 the scroll code (namespace sb), param2 the position.
constexpr int scroll = 40;
// A menu item was highlighted (param1: its id).
constexpr int menu_select = 41;
constexpr int drop_down = 42;
// A drop-down list closed on a choice (param1: the index).
constexpr int select_end = 43;
// The selection of a list, combo box, list view or grid changed (param1: the index or row).
constexpr int select_change = 44;
// A split bar was dragged: param1 the old position, param2 the new one.
constexpr int split_moved = 45;
// An up-down is about to move: param1 the position, param2 the step; handled refuses the move.
constexpr int delta_position = 46;
// An AVI clip reached its end or was stopped.
constexpr int clip_stopped = 47;
// The chosen file is in use elsewhere (file dialogs).
constexpr int share_violation = 48;
// The pointer rested on a control and its tool tip is about to show (what the tip tells may be refreshed).
constexpr int tool_tip = 49;
constexpr int key_up = 93;
// A small integer posted to a form (param1: the value), delivered later by the message loop.
constexpr int user_message = 83;
constexpr int key_down = 92;
// A typed character: param1 its Windows-1252 byte.
constexpr int key_char = 94;
constexpr int popup_init = 96;
constexpr int menu_init = 97;
}  // namespace ev

// Scroll codes of ev::scroll.
namespace sb {
constexpr int line_up = 0;
constexpr int line_down = 1;
constexpr int page_up = 2;
constexpr int page_down = 3;
constexpr int thumb_position = 4;
constexpr int thumb_track = 5;
constexpr int top = 6;
constexpr int bottom = 7;
constexpr int end_scroll = 8;
}  // namespace sb

// Modifier flags of key and mouse events.
constexpr int mod_shift = 1;
constexpr int mod_ctrl = 2;
constexpr int mod_alt = 4;

// Mouse buttons.
constexpr int button_left = 1;
constexpr int button_right = 2;
constexpr int button_middle = 4;

struct MouseInfo {
  int x = 0;  // in the control
  int y = 0;
  int screen_x = 0;
  int screen_y = 0;
  int button = 0;  // the button that changed (0 for a move)
  int modifiers = 0;
};

struct KeyInfo {
  int key = 0;  // the virtual-key code
  int modifiers = 0;
  bool repeat = false;
};

// Virtual-key codes of the keys the programs test for; letters and digits are their capital ASCII codes.
namespace vk {
constexpr int back = 8;
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int shift = 16;
constexpr int control = 17;
constexpr int alt = 18;
constexpr int escape = 27;
constexpr int space = 32;
constexpr int page_up = 33;
constexpr int page_down = 34;
constexpr int end = 35;
constexpr int home = 36;
constexpr int left = 37;
constexpr int up = 38;
constexpr int right = 39;
constexpr int down = 40;
constexpr int insert = 45;
constexpr int del = 46;
constexpr int numpad0 = 96;
constexpr int f1 = 112;
// A key pressed with Alt held, as a driver gives it (with_alt('Y') is Alt+Y, a "&Yes" button's shortcut).
constexpr int alt_flag = 0x10000;
constexpr int with_alt(int key) {
  return key | alt_flag;
}
}  // namespace vk

}  // namespace wfc
