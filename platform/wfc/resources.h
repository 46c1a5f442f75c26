#pragma once
// The program's bitmap and cursor resources, numbered as the forms name them. A program registers its
// pictures at start-up; a missing resource shows as a grey placeholder with its number.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/wfc/geometry.h"

namespace wfc {

// From a BMP or PNG file; false when it cannot be read.
bool register_bitmap_file(int id, const std::string& path);
// From 0xAARRGGBB pixels, rows top down.
void register_bitmap(int id, int width, int height, const std::vector<std::uint32_t>& argb);
// From a picture drawn by the program, its pixels of the colour `see_through` left transparent.
void register_bitmap(int id, const gdi::Bitmap& picture, gdi::Color see_through);
bool has_bitmap(int id);
Size bitmap_size(int id);

// Cursors: a picture (black, white, transparent) with its hot spot.
void register_cursor(int id, int width, int height, const std::vector<std::uint32_t>& argb, Point hot_spot);

}  // namespace wfc
