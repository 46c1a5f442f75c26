#pragma once
// The pictures of the main window's speed buttons, drawn by our own code and registered as the program's
// bitmap resources before the window is built: an opening folder, a disk, a magnifier with a plus and
// with a minus, and two arrows turning round for a redraw.

namespace kvrmap {

enum SpeedButtonPicture {
  picture_open_map = 840,
  picture_save_map,
  picture_zoom_in,
  picture_zoom_out,
  picture_redraw_map,
};
constexpr int speed_button_picture_size = 18;

void register_speed_button_pictures();

}  // namespace kvrmap
