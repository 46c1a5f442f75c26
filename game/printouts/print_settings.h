#pragma once
// What the printouts share: the page geometry from the last page setup, the board printout's tiles and
// pages, the piece list's selection, the one printer of the program, and the page setup and print dialog
// as the printouts run them.

#include <cstdint>

#include "platform/wfc/print.h"

namespace kvrgame {

// The track bar's position in the board printout's settings (1 to 30); -1 after they were cancelled.
extern int print_scale_position;
// Page geometry, thousandths of an inch; the printable area is -1 until the first page setup.
extern int print_margin_left;
extern int print_margin_top;
extern int print_margin_right;
extern int print_margin_bottom;
extern int print_paper_width;
extern int print_paper_height;
extern bool print_landscape;
extern int print_area_width;
extern int print_area_height;
// The board printout, pixels: the printable page at print_scale, the part of the picture one page holds,
// and the whole picture.
extern int printer_page_width;
extern int printer_page_height;
extern int print_tile_width;
extern int print_tile_height;
extern int print_image_width;
extern int print_image_height;
// The piece list's selection; print_owner_filter is 200 for every owner, -1 after a cancel.
extern std::uint8_t print_pool_pieces;
extern std::uint8_t print_board_pieces;
extern std::uint8_t print_moved_pieces;
extern std::uint8_t print_unmoved_pieces;
extern std::uint8_t print_combat_pieces;
extern std::uint8_t print_noncombat_pieces;
extern int print_owner_filter;
// Whether the list printout under way writes a file.
extern std::uint8_t print_to_file;

// The program's printer, bound afresh by every print dialog.
wfc::Printer& printer_canvas();

// The picture's scale factor for a track bar position: 1 at 15, p - 14 above, 1 / (16 - p) below.
double print_scale_factor_at(int position);
// The printable page at print_scale and the tiles for the scale position and the aspect values, each at
// least one pixel so that no page count divides by nothing.
void compute_print_tiles();
// Pages across and down: the smallest whole numbers of tiles that cover the picture.
void count_print_pages(int& down, int& across);
// Lines of 60 units that a list page holds.
int list_lines_per_page();

// The default printer's paper and margins, without showing a dialog; false when no printer answers.
bool run_page_setup();
// The print dialog for pages 1 to `total`; false when cancelled.
bool run_print_dialog(int total, int& first, int& last, int& copies, bool& to_file);

// As the program starts.
void reset_printouts();

}  // namespace kvrgame
