#pragma once
// The per-zoom copies of a scan: a copy stretched to another size saved, and a checked save.

#include <string>

#include "platform/gdi/bitmap.h"

namespace kvrbase {

// `source` stretched to width × height (nearest pixel, same depth and palette) and saved as a bitmap file
// through a temporary file. The copy is made and written a band of rows at a time, never held whole.
enum class StretchedSave { saved, not_made, not_written };
// not_made (nothing written, no box) when the copy cannot be made; not_written after a "File Error" box
// naming the file, or without the box when `report_failure` is false (the caller names the file and its
// reason in a box of its own).
StretchedSave save_stretched_checked(const std::string& path, const gdi::Bitmap& source, int width,
                                     int height, bool report_failure = true);

// A file in a folder, with a separator between them when the folder has none at its end.
std::string in_folder(const std::string& folder, const std::string& name);

}  // namespace kvrbase
