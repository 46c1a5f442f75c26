#pragma once
// The per-zoom copies of a scan: a copy stretched to another size, and a checked save.

#include <string>

#include "platform/gdi/bitmap.h"

namespace kvrbase {

// `source` stretched to width × height (nearest pixel, same depth and palette) into `out`. False, with
// `out` empty, when the copy cannot be made.
bool stretched_copy(const gdi::Bitmap& source, int width, int height, gdi::Bitmap& out);

// Writes the bitmap through a temporary file; false after a "File Error" box naming the file.
bool save_bitmap_checked(const std::string& path, const gdi::Bitmap& bitmap);

// A file in a folder, with a separator between them when the folder has none at its end.
std::string in_folder(const std::string& folder, const std::string& name);

}  // namespace kvrbase
