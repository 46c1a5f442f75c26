#pragma once
// A board file drawn by either program's view code: the board editor's picture (boardeditor/render) or the
// play program's view (game/view, without pieces), from the board's top-left corner at one zoom level, as
// a view of the given size or as the whole board. Used by the comparison tests and by kvrfile render-board.
// Header only, so that kvrfile (which does not link the test support library) can use it.

#include <string>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/program_lists.h"
#include "boardeditor/render/board_render.h"
#include "game/data/files/map_file.h"
#include "game/data/files/symbol_set.h"
#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/view_buffers.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"

namespace kvr_test {

struct BoardRender {
  std::string map_path;
  int zoom = 0;
  int width = 800, height = 600;
  bool whole = false;  // the whole board: (columns + 2) x (rows + 2) steps, as kvrgame's board picture
  // Layers both programs can switch off, for items where their drawings differ.
  bool hexsides = true;
  bool texts = true;
  // kvrgame's fast drawing as the board stores it; false turns it off (kvrmap's fast scroll never thins a
  // full redraw).
  bool game_fast_draw = true;
};

// The whole board's picture size at the current zoom of either program.
inline void whole_size(int cols, int rows, int x_step, int y_step, int& w, int& h) {
  w = (cols + 2) * x_step;
  h = (rows + 2) * y_step;
}

// The board editor: opens the board with its base maps and set, works out the geometry (the loader's
// caller does that after a set loads) and draws.
inline bool render_with_kvrmap(const BoardRender& r, gdi::Bitmap& out, std::string& error) {
  kvrmap::OpenResult opened = kvrmap::OpenBoardPath(r.map_path);
  if (opened != kvrmap::OpenResult::opened) {
    error = opened == kvrmap::OpenResult::set_missing ? "set not found beside the board" : "board not opened";
    return false;
  }
  // What the window does once a set is loaded: the geometry, then the board may be drawn.
  kvrmap::ComputeGeometry();
  kvrmap::ReadFontTable();
  kvrmap::board_ready = 1;
  kvrmap::zoom_level = static_cast<std::uint8_t>(r.zoom);
  kvrmap::upper_left_hex = 0;
  kvrmap::placenames_shown = r.texts ? 1 : 0;
  int w = r.width, h = r.height;
  if (r.whole)
    whole_size(kvrmap::map_cols, kvrmap::map_rows, kvrmap::hex_x_step[r.zoom], kvrmap::hex_y_step[r.zoom], w,
               h);
  kvrmap::SetViewSize(w, h);
  kvrmap::draw_layers = static_cast<std::uint8_t>(r.hexsides ? 63 : 63 & ~4);
  if (!kvrmap::RedrawBoard()) {
    error = "nothing drawn";
    return false;
  }
  out.reset();
  out.create(w, h, 24);
  gdi::Canvas c(&out);
  c.bit_blt(0, 0, w, h, kvrmap::board_bitmap, kvrmap::margin_x, kvrmap::margin_y, gdi::srccopy);
  return true;
}

// The play program: loads the board as it opens one, no pieces, and draws the view (or the whole board).
inline bool render_with_kvrgame(const BoardRender& r, gdi::Bitmap& out, std::string& error) {
  kvrgame::map_file_path = r.map_path;
  kvrgame::file_resolved = 1;
  if (!kvrgame::load_map_file()) {
    error = "board not opened";
    return false;
  }
  kvrgame::init_colour_palette();
  kvrgame::zoom_level = static_cast<std::uint8_t>(r.zoom);
  kvrgame::view_top_left_hex = 0;
  kvrgame::show_pieces_flags = 2;  // markers only: no pieces
  kvrgame::show_hexsides = r.hexsides ? 1 : 0;
  kvrgame::show_hexlines = 1;
  kvrgame::show_placenames = r.texts ? 1 : 0;
  kvrgame::click_mode = 0;
  if (!r.game_fast_draw) kvrgame::fast_draw = 0;
  if (r.whole) {
    gdi::Canvas c;
    if (!kvrgame::draw_board_to_canvas(c, out)) {
      error = "nothing drawn";
      return false;
    }
    return true;
  }
  kvrgame::map_view_width = r.width;
  kvrgame::map_view_height = r.height;
  kvrgame::allocate_view_buffers();
  kvrgame::redraw_board();
  out.reset();
  out.create(r.width, r.height, 24);
  gdi::Canvas c(&out);
  c.bit_blt(0, 0, r.width, r.height, kvrgame::map_view_bitmap, 0, 0, gdi::srccopy);
  return true;
}

}  // namespace kvr_test
