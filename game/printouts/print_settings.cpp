/*
 * Holds the state shared by the printouts: the page geometry from the last page setup, the board
 * printout's page and tile sizes in pixels, the piece list's filters and the program's single
 * printer object. run_page_setup fills the geometry. compute_print_tiles turns it into pixel pages
 * and tiles, and count_print_pages divides the picture by those tiles. run_print_dialog rebuilds
 * the printer and applies that geometry. reset_printouts returns everything to its starting
 * values.
 */
#include "game/printouts/print_settings.h"

#include <algorithm>
#include <memory>

#include "game/data/model/preferences.h"

namespace kvrgame {

// Position 0 is clamped to 1 by print_scale_factor_at, which gives a factor of 1/15.
int print_scale_position = 0;
int print_margin_left = 0;
int print_margin_top = 0;
int print_margin_right = 0;
int print_margin_bottom = 0;
int print_paper_width = 0;
int print_paper_height = 0;
bool print_landscape = false;
int print_area_width = -1;
int print_area_height = -1;
int printer_page_width = 0;
int printer_page_height = 0;
// Tiles start at 1 so that count_print_pages never divides by zero, even before
// compute_print_tiles has run.
int print_tile_width = 1;
int print_tile_height = 1;
int print_image_width = 0;
int print_image_height = 0;
std::uint8_t print_pool_pieces = 1;
std::uint8_t print_board_pieces = 1;
std::uint8_t print_moved_pieces = 1;
std::uint8_t print_unmoved_pieces = 1;
std::uint8_t print_combat_pieces = 1;
std::uint8_t print_noncombat_pieces = 1;
int print_owner_filter = 200;
std::uint8_t print_to_file = 0;

namespace {

// The printer is created on first use by printer_canvas, replaced by every run_print_dialog and
// released by reset_printouts.
std::unique_ptr<wfc::Printer> the_printer;

// For a positive b this is a ceiling: 7 and 3 give 3, and 6 and 3 give 2. A b of zero or less
// gives 1.
int ceil_div(long long a, long long b) {
  return static_cast<int>(b <= 0 ? 1 : (a + b - 1) / b);
}

}  // namespace

wfc::Printer& printer_canvas() {
  if (!the_printer) the_printer = std::make_unique<wfc::Printer>();
  return *the_printer;
}

// Position 20 gives 6, position 10 gives 1/6, 0 is clamped to 1 and gives 1/15, and 40 is clamped
// to 30 and gives 16.
double print_scale_factor_at(int position) {
  const int p = std::clamp(position, 1, 30);
  if (p == 15) return 1.0;
  if (p > 15) return p - 14;
  return 1.0 / (16 - p);
}

void compute_print_tiles() {
  const int scale = std::max(1, print_scale);
  // Thousandths of an inch times dots per inch: an 8000-wide area at 300 dpi gives 2400 pixels. An
  // area of -1, before any page setup, still gives 1.
  printer_page_width = std::max(1, static_cast<int>(print_area_width / 1000.0 * scale));
  printer_page_height = std::max(1, static_cast<int>(print_area_height / 1000.0 * scale));
  const double f = print_scale_factor_at(print_scale_position);
  const int ax = std::clamp(print_aspect_x, 1, 50), ay = std::clamp(print_aspect_y, 1, 50);
  // The page is divided by the scale factor and truncated, then divided by the aspect value over
  // 10. Example: 2400 with f=2 and ax=12 gives 1200 / 1.2 = 1000. An ax of 10 leaves the tile
  // uncorrected.
  print_tile_width = std::max(1, static_cast<int>(static_cast<int>(printer_page_width / f) / (ax / 10.0)));
  print_tile_height = std::max(1, static_cast<int>(static_cast<int>(printer_page_height / f) / (ay / 10.0)));
}

void count_print_pages(int& down, int& across) {
  across = std::max(1, ceil_div(print_image_width, print_tile_width));
  down = std::max(1, ceil_div(print_image_height, print_tile_height));
}

// Integer steps throughout: an area height of 10000 gives 3333 / 60 = 55, and 55 * 52 / 58 = 49
// lines.
int list_lines_per_page() {
  return ((print_area_height / 3) / 60) * 52 / 58;
}

// A paper size that is not positive changes nothing. Margins that use up the whole paper still
// store the geometry, including a printable area of zero or less, but return false.
bool run_page_setup() {
  const wfc::PageSetup s = wfc::default_page_setup();
  if (s.paper_width <= 0 || s.paper_height <= 0) return false;
  print_margin_left = s.margin_left;
  print_margin_top = s.margin_top;
  print_margin_right = s.margin_right;
  print_margin_bottom = s.margin_bottom;
  print_paper_width = s.paper_width;
  print_paper_height = s.paper_height;
  print_landscape = s.landscape;
  print_area_width = s.paper_width - s.margin_left - s.margin_right;
  print_area_height = s.paper_height - s.margin_top - s.margin_bottom;
  return print_area_width > 0 && print_area_height > 0;
}

bool run_print_dialog(int total, int& first, int& last, int& copies, bool& to_file) {
  // Each printout binds the printer afresh, so nothing of an earlier one (its file, its copies) carries
  // over.
  the_printer = std::make_unique<wfc::Printer>();
  // The paper and margins are applied only once a page setup has stored a positive printable area.
  if (print_area_width > 0 && print_area_height > 0) {
    // The pages are laid out for the printable area the page setup reported.
    wfc::PageSetup page;
    page.paper_width = print_paper_width;
    page.paper_height = print_paper_height;
    page.margin_left = print_margin_left;
    page.margin_top = print_margin_top;
    page.margin_right = print_margin_right;
    page.margin_bottom = print_margin_bottom;
    page.landscape = print_landscape;
    the_printer->apply_page_setup(page);
  }
  wfc::PrintChoice c;
  c.min_page = 1;
  // A total of zero or less still offers page 1.
  c.max_page = std::max(1, total);
  c.from_page = 1;
  c.to_page = c.max_page;
  c.selection_enabled = false;
  c.caption = "Print Job Setup";
  if (!the_printer->run_dialog(c)) return false;
  // A from-page of 0 becomes 1, a to-page below first becomes first, and 0 copies become 1.
  first = std::max(1, c.from_page);
  last = std::max(first, c.to_page);
  copies = std::max(1, c.copies);
  to_file = c.print_to_file;
  return true;
}

void reset_printouts() {
  the_printer.reset();
  print_scale_position = 0;
  print_margin_left = print_margin_top = print_margin_right = print_margin_bottom = 0;
  print_paper_width = print_paper_height = 0;
  print_landscape = false;
  print_area_width = print_area_height = -1;
  printer_page_width = printer_page_height = 0;
  print_tile_width = print_tile_height = 1;
  print_image_width = print_image_height = 0;
  print_pool_pieces = print_board_pieces = print_moved_pieces = print_unmoved_pieces = 1;
  print_combat_pieces = print_noncombat_pieces = 1;
  print_owner_filter = 200;
  print_to_file = 0;
}

}  // namespace kvrgame
