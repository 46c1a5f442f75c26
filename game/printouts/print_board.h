#pragma once
// The board printout: this screen (the view image) or the entire board, tiled over as many pages as the
// chosen resolution and scale need, or saved as a ".BMP" file instead.

namespace wfc {
class Form;
}

namespace kvrgame {

constexpr int print_this_screen = 1;
constexpr int print_entire_board = 2;

// Mode 1 this screen, any other the entire board. `parent` owns the settings dialog.
void print_board(int mode, wfc::Form* parent = nullptr);

// The board columns and rows one page of the entire board holds (whole cells of the tile).
int print_page_columns();
int print_page_rows();

}  // namespace kvrgame
