#pragma once
// "QTLPAL.BMP", the 16 x 16 palette picture that the symbol editor and the board editor read from the
// program folder: the play program's colour table, colour k at pixel (k mod 16, k div 16).

#include <string>

namespace assets {

// Writes the picture at `path` unless the file already holds the same bytes. False with the reason.
bool write_palette_picture(const std::string& path, std::string& error);

}  // namespace assets
