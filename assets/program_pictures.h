#pragma once
// Pictures the play program and the board editor read from the program folder: the palette picture
// "qtlpal.bmp" (16 x 16 pixels, index i the colour of pixel (i mod 16, i div 16)), which must hold the same
// 256 colours the play program draws board colour numbers with, and the start picture "mainscrn.bmp" shown
// while no game or board is open. Drawn by our own code when the program is built.

#include <string>

#include "platform/gdi/bitmap.h"

namespace assets {

gdi::Bitmap palette_picture();
gdi::Bitmap start_picture();
// The symbol editor's start picture "kvr2ie.bmp" (120 x 120), shown magnified in its grid until a symbol
// is opened.
gdi::Bitmap symbol_editor_start_picture();

// Writes them into `program_folder` as write_panel_pictures does (panel_pictures.h): only what differs,
// through a temporary file. False with the reason in `error` when a file could not be written.
bool write_program_pictures(const std::string& program_folder, std::string& error);

}  // namespace assets
