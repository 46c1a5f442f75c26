/*
 * Prints the board, either as the view image (screen_save_bitmap) or as the entire board redrawn
 * piece by piece, tiled over down × across pages, or saves it as a BMP file instead. print_board
 * sizes the image, then repeats page setup, the screen-attributes dialog, tile computation and the
 * print dialog until a page bitmap fits in memory. It then prints each chosen page `copies` times,
 * updating the progress window. Two guard objects put back the shared globals view_top_left_hex
 * and table_color on every way out.
 */
#include "game/printouts/print_board.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/data/forms/progress_bar.h"
#include "game/data/model/board.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/preferences.h"
#include "game/printouts/print_screen_attributes.h"
#include "game/printouts/print_settings.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/final_name.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// The view's first location is put back however the printout ends.
class kept_top_left {
 public:
  // Takes the view's first location on construction and writes it back in the destructor, so each
  // early return in print_board restores it.
  kept_top_left() : saved_(view_top_left_hex) {}
  ~kept_top_left() { view_top_left_hex = saved_; }
  kept_top_left(const kept_top_left&) = delete;
  kept_top_left& operator=(const kept_top_left&) = delete;

 private:
  int saved_;
};

// The table colour is white while the board prints, so the board prints on white paper.
class white_table {
 public:
  // Lives for one print_board_page call, so the table colour in force before comes back after each
  // page.
  white_table() : saved_(table_color) { table_color = 14; }
  ~white_table() { table_color = saved_; }
  white_table(const white_table&) = delete;
  white_table& operator=(const white_table&) = delete;

 private:
  int saved_;
};

// Replaces any extension, or adds one where there is none: "maps/war.png" becomes "maps/war.BMP".
// generic_string gives '/' separators.
std::string bmp_path(const std::string& chosen) {
  std::filesystem::path p(chosen);
  p.replace_extension(".BMP");
  return p.generic_string();
}

// Asks for a name until check_final_name says write or cancel. Mode 1 writes screen_save_bitmap;
// any other mode writes the whole board through save_board_bmp_file.
void save_picture(int mode) {
  wfc::FileDialog dialog(wfc::FileDialog::Mode::save);
  dialog.set_title(mode == print_this_screen ? "Save Screen As:" : "Save Board As:");
  dialog.set_initial_folder(default_path_names.pictures_dir.path());
  dialog.set_filters({{"Bitmap Files (*.BMP)", "*.bmp"}});
  std::string path;
  for (;;) {
    if (!dialog.run()) return;
    path = bmp_path(dialog.path());
    const wfc::FinalName step = wfc::check_final_name(path);
    if (step == wfc::FinalName::write) break;
    if (step == wfc::FinalName::cancel) return;
    // The dialog comes back at the name refused, to be mended.
    dialog.start_at(path);
  }
  bool saved = false;
  std::string why;
  if (mode == print_this_screen) {
    saved = gdi::write_bmp_file(path, screen_save_bitmap);
    // The reason is read after the write; an empty screen bitmap gets its own text instead of the
    // writer's.
    why = screen_save_bitmap.empty() ? "There is no picture of the screen to save."
                                     : wfc::last_write_failure_reason();
  } else {
    const BoardFileResult result = save_board_bmp_file(path);
    // A board that could not be drawn ends here with no message from this function.
    if (result == BoardFileResult::not_drawn) return;
    saved = result == BoardFileResult::saved;
    why = wfc::last_write_failure_reason();
  }
  if (saved)
    wfc::message_box("File Saved", "The screen was saved successfully.", wfc::Icon::information);
  else
    wfc::message_box("File Creation Error!",
                     "The picture could not be saved as " +
                         wfc::shown_path(wfc::WFilePath(path).file_name()) + "." +
                         (why.empty() ? "" : "\n\r" + why) + "\n\rAny file of that name is as it was.",
                     wfc::Icon::exclamation);
}

}  // namespace

// With total 1 the text ends in " page" rather than " total pages".
std::string print_progress_text(int page, int total) {
  return "Printing Page " + std::to_string(page) + "  of  " + std::to_string(total) +
         (total == 1 ? " page" : " total pages") + ".  Please wait...";
}

namespace {

// One printed page of this screen: the tile of the view image, stretched onto the page; an edge tile
// keeps the scale of the others.
void print_screen_page(int r, int c) {
  // fx is the share of a tile still inside the image. With an image 1000 wide and tiles 400 wide,
  // column 2 starts at x = 800, so fx = 200/400 = 0.5: 200 source pixels go onto half the page
  // width, keeping the scale.
  const int x = c * print_tile_width, y = r * print_tile_height;
  const double fx = x + print_tile_width > print_image_width
                        ? static_cast<double>(print_image_width - x) / print_tile_width
                        : 1.0;
  const double fy = y + print_tile_height > print_image_height
                        ? static_cast<double>(print_image_height - y) / print_tile_height
                        : 1.0;
  const int sw = static_cast<int>(fx * print_tile_width), sh = static_cast<int>(fy * print_tile_height);
  const int dw = static_cast<int>(fx * printer_page_width), dh = static_cast<int>(fy * printer_page_height);
  printer_canvas().draw_bitmap(screen_save_bitmap, gdi::Rect{x, y, x + sw, y + sh}, wfc::Rect{0, 0, dw, dh});
}

// One printed page of the entire board: the page's part of the whole-board picture, drawn into the tile
// canvas and stretched onto the page.
void print_board_page(int r, int c, gdi::Canvas& tile) {
  const white_table white;
  tile.fill_rect(gdi::Rect{0, 0, print_tile_width, print_tile_height}, gdi::white);
  // Pages step by whole cells, columns × x_step, while the tile is drawn over its full width. With
  // tile width 500 and x_step 60, the page steps 480 pixels, and the last 20 also start the next
  // page.
  const int x0 = c * print_page_columns() * x_step(), y0 = r * print_page_rows() * y_step();
  draw_board_area(tile, gdi::Rect{x0, y0, x0 + print_tile_width, y0 + print_tile_height});
  // The page is whitened first; the tile is then stretched over all of it.
  printer_canvas().fill_rect(wfc::Rect{0, 0, printer_page_width, printer_page_height},
                             wfc::rgb(255, 255, 255));
  printer_canvas().draw_bitmap(*tile.bitmap(), gdi::Rect{0, 0, print_tile_width, print_tile_height},
                               wfc::Rect{0, 0, printer_page_width, printer_page_height});
}

}  // namespace

// A zero step gives 0 instead of dividing by zero.
int print_page_columns() {
  return x_step() > 0 ? print_tile_width / x_step() : 0;
}
int print_page_rows() {
  return y_step() > 0 ? print_tile_height / y_step() : 0;
}

void print_board(int mode, wfc::Form* parent) {
  // Nothing prints when there are no hexes or the board cannot be drawn.
  if (hex_array.empty() || !board_drawable()) return;
  const kept_top_left kept;
  if (mode == print_this_screen) {
    print_image_width = screen_save_bitmap.empty() ? map_view_width : screen_save_bitmap.width();
    print_image_height = screen_save_bitmap.empty() ? map_view_height : screen_save_bitmap.height();
  } else {
    // The entire board's picture is two cells wider and taller than the map's columns and rows.
    print_image_width = (map_cols + 2) * x_step();
    print_image_height = (map_rows + 2) * y_step();
  }
  int first = 1, last = 1, copies = 1, down = 1, across = 1, total = 1;
  bool to_file = false;
  gdi::Bitmap tile_bitmap;
  gdi::Canvas tile;
  // A cancel in any dialog ends the printout. A failed bitmap goes back to page setup, so the user
  // can change resolution or scale.
  for (;;) {
    if (!run_page_setup()) return;
    run_print_screen_attributes(parent);
    if (print_scale_position == -1) return;
    compute_print_tiles();
    count_print_pages(down, across);
    total = down * across;
    if (!run_print_dialog(total, first, last, copies, to_file)) return;
    // The page at this resolution must fit in memory; a lower resolution makes it smaller.
    {
      // The test bitmap only checks memory; it is freed at the block's end.
      gdi::Bitmap page;
      if (!page.create(printer_page_width, printer_page_height, 24)) {
        execution_message_box(
            "Error, could not create print canvas bitmap.  The page size is probably too large.  \n\rTry "
            "lowering "
            "your printer resolution (only part of the page will be filled when printed, however).");
        continue;
      }
    }
    if (to_file) {
      save_picture(mode);
      return;
    }
    if (mode != print_this_screen) {
      // The tile canvas lets go of tile_bitmap before the bitmap is created again on a later pass.
      tile.select(nullptr);
      if (!tile_bitmap.create(print_tile_width, print_tile_height, 24)) {
        execution_message_box(
            "Error, could not create temporary print canvas bitmap.  The page size is probably too large.  "
            "\n\rTry "
            "increasing the scale (which increases the final print size/pages required).");
        continue;
      }
      tile.select(&tile_bitmap);
    }
    break;
  }
  wfc::Printer& printer = printer_canvas();
  printer.set_resolution(std::max(1, print_scale));
  // Copies come from the page loop, so the printer makes one of each page.
  printer.set_copy_count(1);
  progress_window_open("", print_progress_text(std::max(1, first), total));
  // The integer share of 100 per printed sheet: 6 pages × 2 copies gives 8, so the bar stops at
  // 96; more than 100 sheets gives 0.
  const int step = 100 / std::max(1, total * copies);
  int progress = 0;
  // Pages count across each row, then down, from 1. Pages outside first..last are counted but not
  // printed.
  int page = 0;
  bool failed = false;
  for (int r = 0; r < down && !failed; ++r) {
    for (int c = 0; c < across && !failed; ++c) {
      ++page;
      if (page < first || page > last) continue;
      progress_window_text(print_progress_text(page, total));
      for (int copy = 0; copy < copies; ++copy) {
        // The first sheet begins the document and later ones start new pages. A failed start ends
        // both loops.
        const bool started =
            printer.printing() ? printer.new_page() : printer.begin_document("KVR 2 Game Screen");
        if (!started) {
          failed = true;
          break;
        }
        if (mode == print_this_screen)
          print_screen_page(r, c);
        else
          print_board_page(r, c, tile);
        progress += step;
        progress_window_set(progress);
      }
    }
  }
  // A document that was begun is always ended, even after a failure.
  if (printer.printing()) printer.end_document();
  progress_window_close();
  if (failed) execution_message_box("The printout could not be started.");
}

}  // namespace kvrgame
