#pragma once
// Key events as the window system sends them, for the scripted mode: a user's presses, releases and a held
// key's repeats reach the real widgets of a box or form as real Qt key events.

class QWidget;

namespace wfc::detail {

// Sends one event of a virtual key (wfc::vk) to `to`: a press or a release, marked as a repeat or not, at
// the next instant of the scripted keyboard's own clock (each event 40 ms after the last).
void send_key(QWidget* to, int virtual_key, bool press, bool auto_repeat);
// A key held down since before `to` showed, as the window system repeats it with auto-repeat on: `count`
// releases and presses, each marked as a repeat.
void send_key_repeats(QWidget* to, int virtual_key, int count);

}  // namespace wfc::detail
