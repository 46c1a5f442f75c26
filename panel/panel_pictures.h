#pragma once
// The control panel's bitmap resources, drawn by the program itself: the pictures of the five big buttons,
// the three arrows of the slide show, the about box's picture and the window's icon.

#include <cstdint>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace kvr2 {

namespace picture {
constexpr int backwards = 100;
constexpr int forward = 101;
constexpr int stop = 102;
constexpr int sym_editor = 103;
constexpr int map_editor = 104;
constexpr int play_game = 105;
constexpr int first_timer = 106;
constexpr int upgrade_info = 107;
constexpr int product = 108;
// Icons and bitmaps share one table in the form layer, so the icon takes a number of its own.
constexpr int window_icon = 109;
}  // namespace picture

struct picture_pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB, rows top down
};

// A bitmap's pixels in the form the form layer takes.
picture_pixels pixels_of(const gdi::Bitmap& bitmap);

// The picture of a resource above; empty for another number.
picture_pixels panel_picture(int resource);

// Registers every picture above (the form takes its buttons' pictures when it is built).
void register_panel_pictures();

}  // namespace kvr2
