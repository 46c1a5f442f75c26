#pragma once
// The control panel's pictures that live as files: its main picture "cp_main.bmp" in the program folder
// and the first-time introduction slides "Intro1.bmp" to "Intro4.bmp" in the folder "First_Timer" beside
// the program folder. Drawn by our own code when the program is built; the same bytes come out each time.

#include <string>

#include "platform/gdi/bitmap.h"

namespace assets {

// The size of the panel's picture area, which both fill.
constexpr int panel_picture_width = 480;
constexpr int panel_picture_height = 464;
constexpr int introduction_slide_count = 4;

gdi::Bitmap control_panel_picture();
// Slide n, 1 to introduction_slide_count.
gdi::Bitmap introduction_slide(int n);

// Writes the main picture into `program_folder` and the slides beside it, creating "First_Timer" when
// missing. A file that already holds the right bytes is left alone; any other is replaced through a
// temporary file. False with the reason in `error` when a file could not be written. Drawing text needs
// the GUI application to exist.
bool write_panel_pictures(const std::string& program_folder, std::string& error);

}  // namespace assets
