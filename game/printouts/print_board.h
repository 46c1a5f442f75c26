#pragma once
// The board printout: this screen (the view image) or the entire board, tiled over as many pages as the
// chosen resolution and scale need, or saved as a ".BMP" file instead.

#include <string>

namespace wfc {
class Form;
}

namespace kvrgame {

constexpr int print_this_screen = 1;
constexpr int print_entire_board = 2;

// Mode 1 this screen, any other the entire board. `parent` owns the settings dialog.
void print_board(int mode, wfc::Form* parent = nullptr);

// The progress window's text while a page prints: "Printing Page 2  of  6 total pages.  Please wait...".
std::string print_progress_text(int page, int total);

// The board columns and rows one page of the entire board holds (whole cells of the tile).
int print_page_columns();
int print_page_rows();

}  // namespace kvrgame
