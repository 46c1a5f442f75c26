#include "game/view/draw_board.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/files/symbol_set.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "game/view/base_bitmaps.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_layers.h"
#include "game/view/draw_pieces.h"
#include "game/view/view_buffers.h"
#include "game/view/view_state.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/program_folder.h"

namespace kvrgame {

namespace {

// Regions of more cells than this show the progress window while they draw.
constexpr int progress_cells = 1500;

struct Block {
  int column, row, rows, columns;
};

// The block grown so that the symbols of neighbours reaching into it are drawn too: up to 4 columns to the
// left and 2 rows up (not past the board's first column and row), 3 columns and 3 rows to the right and
// bottom. A block of hexes starts on an unshifted column (hex columns) or row (hex rows), one further when
// needed: the digital map under a block is laid from its first cell, and a shifted first cell would leave
// the half cell above (or left of) it on the table colour.
Block widened(int c, int r, int nr, int nc) {
  int left = std::clamp(c, 0, 4);
  int up = std::clamp(r, 0, 2);
  if (grid_type == 1 && (c - left) % 2 != 0) ++left;
  if (grid_type == 2 && (r - up) % 2 != 0) ++up;
  return Block{c - left, r - up, nr + up + 3, nc + left + 3};
}

class WaitCursor {
 public:
  WaitCursor() {
    if (view_window) view_window->show_wait_cursor(true);
  }
  ~WaitCursor() {
    if (view_window) view_window->show_wait_cursor(false);
  }
};

LoaderProgress* drawing_progress = nullptr;

void advance_progress(int step) {
  if (drawing_progress && drawing_progress->position() < 100)
    drawing_progress->set(std::min(100, drawing_progress->position() + step));
}

// While a block is drawn, positions are measured from the widened block's start.
class BlockOrigin {
 public:
  explicit BlockOrigin(const Block& b) : saved_(drawing_origin()), saved_top_left_(view_top_left_hex) {
    set_drawing_origin(DrawingOrigin{true, b.column, b.row});
    if (b.column >= 0 && b.column < map_cols && b.row >= 0) view_top_left_hex = b.row * map_cols + b.column;
  }
  ~BlockOrigin() {
    view_top_left_hex = saved_top_left_;
    set_drawing_origin(saved_);
  }
  BlockOrigin(const BlockOrigin&) = delete;
  BlockOrigin& operator=(const BlockOrigin&) = delete;

 private:
  DrawingOrigin saved_;
  int saved_top_left_;
};

// No part of the drawing surface left out.
constexpr gdi::Rect whole_surface{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};

void draw_block(int c, int r, int nr, int nc, const gdi::Rect& needed);

void show_start_picture() {
  gdi::Rect view{0, 0, map_view_width, map_view_height};
  screen_save_canvas.fill_rect(view, button_face_color);
  show_view_rect(gdi::Rect{0, 0, map_view_width + 2, map_view_height + 2});
  if (view_window) view_window->clear_info_boxes();
  std::string path = wfc::resolve_existing(wfc::program_folder() + "mainscrn.BMP");
  gdi::Bitmap picture;
  if (path.empty() || !gdi::read_bmp_file(path, picture) || picture.empty()) return;
  back_map.fill_rect(view, palette_color(31));
  back_map.bit_blt((map_view_width - picture.width()) / 2, (map_view_height - picture.height()) / 2,
                   picture.width(), picture.height(), picture, 0, 0, gdi::srccopy);
  screen_save_canvas.bit_blt(0, 0, map_view_width, map_view_height, back_map, 0, 0, gdi::srccopy);
  show_view_rect(view);
}

bool can_draw_board() {
  return board_drawable() && !hex_sym_dat.empty();
}

}  // namespace

void redraw_board() {
  if (!ensure_view_buffers()) return;
  if (!can_draw_board()) {
    show_start_picture();
    return;
  }
  batch_drawing = 1;
  int rows = map_view_height / y_step() + 1;
  int columns = map_view_width / x_step() + 1;
  draw_map_region_at(view_first_column(), view_first_row(), rows, columns, 0, screen_save_canvas);
}

void draw_map_region(int first, int rows, int columns, int, int copy_mode, gdi::Canvas& canvas) {
  if (first < 0 || map_cols <= 0) return;
  draw_map_region_at(first % map_cols, first / map_cols, rows, columns, copy_mode, canvas);
}

void draw_map_region_at(int c, int r, int nr, int nc, int copy_mode, gdi::Canvas& canvas) {
  if (!can_draw_board() || !ensure_view_buffers()) return;
  WaitCursor wait;
  Block b = widened(c, r, nr, nc);
  batch_drawing = 1;
  gdi::Point p = cell_position(c, r);
  int w = cell_width();
  int mx = 0, my = 0, width = 0, height = 0;
  gdi::Point q;
  {
    std::unique_ptr<LoaderProgress> progress;
    if (b.columns * b.rows > progress_cells)
      progress = std::make_unique<LoaderProgress>("", "Drawing map/board, please wait...");
    drawing_progress = progress.get();
    BlockOrigin origin(b);
    q = cell_position(c, r);
    mx = (p.x < w || q.x < w) ? std::min(p.x, q.x) : w;
    my = (p.y < w || q.y < w) ? std::min(p.y, q.y) : w;
    width = (nc + 1) * x_step() + mx;
    height = (nr + 1) * y_step() + my;
    // Only the rectangle copied out below is ever seen.
    draw_block(b.column, b.row, b.rows, b.columns,
               gdi::Rect{q.x - mx, q.y - my, q.x - mx + width, q.y - my + height});
    drawing_progress = nullptr;
  }
  gdi::Rect dest{p.x - mx, p.y - my, p.x - mx + width, p.y - my + height};
  if (copy_mode == 1) {
    canvas.bit_blt(dest.left, dest.top, width, height, back_map, q.x - mx, q.y - my, gdi::srccopy);
    return;
  }
  screen_save_canvas.bit_blt(dest.left, dest.top, width, height, back_map, q.x - mx, q.y - my, gdi::srccopy);
  show_view_rect(dest);
}

void draw_locations(int first, int rows, int columns, int, gdi::Canvas& canvas) {
  if (first < 0 || map_cols <= 0) return;
  draw_locations_at(first % map_cols, first / map_cols, rows, columns, canvas);
}

void draw_locations_at(int c, int r, int nr, int nc, gdi::Canvas&) {
  draw_block(c, r, nr, nc, whole_surface);
}

namespace {

// How far past its cell a hexside or hex line of the widest pen at the current zoom can reach.
int line_reach() {
  int z = view_zoom();
  int widest = 0;
  for (const hexline_type_struct& t : hexline_type_array) widest = std::max<int>(widest, t.width[z]);
  return widest + 2;
}

// The per-location pass of a block into the drawing surface. Only `needed` (surface coordinates) is ever
// copied out, so the table colour goes only there and a cell whose drawing cannot reach it is left out;
// every pixel inside it comes out as if the whole block had been drawn.
// Block copies into the drawing surface only inside a rectangle while it lives.
class SurfaceClip {
 public:
  explicit SurfaceClip(const gdi::Rect& r) { back_map.set_copy_clip(r); }
  ~SurfaceClip() { back_map.clear_copy_clip(); }
  SurfaceClip(const SurfaceClip&) = delete;
  SurfaceClip& operator=(const SurfaceClip&) = delete;
};

void draw_block(int c, int r, int nr, int nc, const gdi::Rect& needed) {
  if (!can_draw_board()) return;
  // A cell that reaches into `needed` by a few pixels costs only those pixels: the symbols' copies are
  // most of the drawing.
  SurfaceClip clip(needed);
  int xs = x_step(), ys = y_step(), w = cell_width();
  ++nr;
  ++nc;
  // Only what a copy out of this block can reach is filled with the table colour: filling the whole
  // surface would cost a single location as much as the whole view.
  gdi::Point far = cell_position(c + nc, r + nr);
  int table = table_color >= 0 && table_color <= 255 ? table_color : 13;
  back_map.fill_rect(
      gdi::intersect(gdi::Rect{-3, -3, far.x + xs + 2 * w + 3, far.y + ys + 2 * w + 3}, needed),
      palette_color(table));
  advance_progress(5);

  if (c < 0) nc += c, c = 0;
  if (r < 0) nr += r, r = 0;
  nc = std::min(nc, map_cols - c);
  nr = std::min(nr, map_rows - r);
  if (nc <= 0 || nr <= 0) return;

  int first = r * map_cols + c;
  gdi::Point start = cell_position(c, r);
  draw_digital_map(back_map, start.x, start.y, first, nc * xs, nr * ys);
  draw_base_maps(back_map, first, nc * xs, nr * ys, map_view_width, map_view_height);

  // cell_position of every cell, worked out along the rows: the same sums without a call per cell.
  static std::vector<gdi::Point> positions;
  positions.resize(static_cast<std::size_t>(nr) * static_cast<std::size_t>(nc));
  const int first_column = view_first_column(), first_row = view_first_row();
  for (int i = 0; i < nr; ++i) {
    const int row = r + i;
    const int y = (row - first_row) * ys;
    const int shift_x = grid_type == 2 && row % 2 != 0 ? xs / 2 : 0;
    for (int j = 0; j < nc; ++j) {
      const int column = c + j;
      const int shift_y = grid_type == 1 && column % 2 != 0 ? ys / 2 : 0;
      positions[static_cast<std::size_t>(i * nc + j)] =
          gdi::Point{(column - first_column) * xs + shift_x, y + shift_y};
    }
  }
  auto each_location = [&](auto&& draw) {
    for (int i = 0; i < nr; ++i) {
      for (int j = 0; j < nc; ++j) {
        int n = (r + i) * map_cols + c + j;
        const gdi::Point& pos = positions[static_cast<std::size_t>(i * nc + j)];
        if (n < hex_count && pos.x >= 0 && pos.y >= 0) draw(n, pos);
      }
    }
  };

  // Whether anything drawn for the cell at pos, reaching `margin` pixels past it, can land in `needed`; a
  // margin below 0 is not known, and the cell is always drawn.
  auto reaches = [&](const gdi::Point& pos, int margin) {
    return margin < 0 || (pos.x - margin < needed.right && pos.x + w + margin > needed.left &&
                          pos.y - margin < needed.bottom && pos.y + w + margin > needed.top);
  };
  int line_margin = line_reach();
  for (int code : draw_order) {
    // Symbols stay inside their cell's square, lines reach past it by their pen, and a place name's text
    // as far as its length takes it (never left out).
    int margin = code == 2 || code == 3 ? line_margin : code == 7 ? -1 : 0;
    each_location([&](int n, const gdi::Point& pos) {
      if (reaches(pos, margin)) draw_layer(code, n, pos.x, pos.y, back_map);
    });
    advance_progress(code == 2 || code == 3 ? 15 : 10);
  }
  if (!((show_pieces_flags & 1) == 0 && (show_pieces_flags & 2) != 0)) {
    int piece_margin = piece_reach();
    each_location([&](int n, const gdi::Point& pos) {
      if (static_cast<std::size_t>(n) >= hex_piece_count.size() ||
          hex_piece_count[static_cast<std::size_t>(n)] == 0 || !reaches(pos, piece_margin))
        return;
      draw_hex_pieces(n, pos.x, pos.y, back_map);
    });
  }
  advance_progress(15);
  if (click_mode != 0) each_location([&](int n, const gdi::Point&) { draw_click_mode_markers(n, back_map); });
  advance_progress(5);
}

}  // namespace

namespace {

// The board picture's pixels of `area` (board picture coordinates) into `canvas`, moved by `at`; drawn in
// tiles as large as the drawing surface holds with the widening around them, never below one cell.
// The tiles of the whole-board picture, in columns and rows of locations: as large as the drawing surface
// holds with the widening around them, never below one cell. Makes the drawing surface when there is none.
gdi::Size board_tile_cells() {
  const int xs = x_step(), ys = y_step(), w = cell_width();
  ensure_view_buffers();
  if (back_map_bitmap.empty()) {
    gdi::Size s = back_map_size(map_view_width, map_view_height);
    back_map_bitmap.create(s.cx, s.cy, 24);
    back_map.select(&back_map_bitmap);
  }
  return gdi::Size{std::max(1, (back_map_bitmap.width() - 50 - 2 * w) / xs - 10),
                   std::max(1, (back_map_bitmap.height() - 50 - 2 * w) / ys - 8)};
}

void draw_board_tiles(gdi::Canvas& canvas, const gdi::Rect& area, gdi::Point at) {
  int xs = x_step(), ys = y_step();
  const gdi::Size tiles = board_tile_cells();
  const int tc = tiles.cx, tr = tiles.cy;
  std::uint8_t saved_batch = batch_drawing;
  batch_drawing = 1;
  for (int r = area.top / (tr * ys) * tr; static_cast<long long>(r) * ys < area.bottom; r += tr) {
    for (int c = area.left / (tc * xs) * tc; static_cast<long long>(c) * xs < area.right; c += tc) {
      const gdi::Rect tile = gdi::intersect(gdi::Rect{c * xs, r * ys, (c + tc) * xs, (r + tr) * ys}, area);
      if (tile.empty()) continue;
      Block b = widened(c, r, tr, tc);
      // The tile's board pixels, measured from the widened block's start (no half-cell shift: tiles are
      // cut along the board's pixel grid, so they join without a seam).
      int sx = (c - b.column) * xs, sy = (r - b.row) * ys;
      {
        BlockOrigin origin(b);
        draw_block(b.column, b.row, b.rows, b.columns, gdi::Rect{sx, sy, sx + tc * xs, sy + tr * ys});
      }
      canvas.bit_blt(tile.left + at.x, tile.top + at.y, tile.width(), tile.height(), back_map,
                     sx + tile.left - c * xs, sy + tile.top - r * ys, gdi::srccopy);
    }
  }
  batch_drawing = saved_batch;
}

}  // namespace

namespace {

// The whole-board picture's size in pixels.
long long board_picture_width() {
  return static_cast<long long>(map_cols + 2) * x_step();
}
long long board_picture_height() {
  return static_cast<long long>(map_rows + 2) * y_step();
}

void too_large_box() {
  error_box("Area Too Large", "Could not create temporary bitmap - screen probably too big: \n\r" +
                                  std::to_string(board_picture_width()) + "  x  " +
                                  std::to_string(board_picture_height()));
}

}  // namespace

bool draw_board_to_canvas(gdi::Canvas& canvas, gdi::Bitmap& bitmap) {
  if (!can_draw_board()) return false;
  long long width = board_picture_width();
  long long height = board_picture_height();
  canvas.select(nullptr);
  bitmap.reset();
  if (width > gdi::Bitmap::max_side || height > gdi::Bitmap::max_side ||
      !bitmap.create(static_cast<int>(width), static_cast<int>(height), 24)) {
    too_large_box();
    return false;
  }
  canvas.select(&bitmap);
  draw_board_tiles(canvas, gdi::Rect{0, 0, static_cast<int>(width), static_cast<int>(height)}, gdi::Point{0, 0});
  return true;
}

BoardFileResult save_board_bmp_file(const std::string& path) {
  if (!can_draw_board()) return BoardFileResult::not_drawn;
  const long long width = board_picture_width(), height = board_picture_height();
  // The whole picture is never held, but its file must stay within what a bitmap of it may be.
  if (width > gdi::Bitmap::max_side || height > gdi::Bitmap::max_side ||
      static_cast<std::size_t>(gdi::Bitmap::stride_for(static_cast<int>(width), 24)) *
              static_cast<std::size_t>(height) >
          gdi::Bitmap::max_bytes) {
    too_large_box();
    return BoardFileResult::not_drawn;
  }
  // A band is one row of tiles, each drawn once; the band's bitmap is drawn over whole every time, so it is
  // neither cleared nor made again.
  const int band_height =
      static_cast<int>(std::min<long long>(height, static_cast<long long>(board_tile_cells().cy) * y_step()));
  gdi::Bitmap band;
  if (!band.create(static_cast<int>(width), band_height, 24)) {
    too_large_box();
    return BoardFileResult::not_drawn;
  }
  gdi::Canvas canvas;
  canvas.select(&band);
  gdi::BmpBandWriter out;
  if (!out.open(path, band, static_cast<int>(height))) return BoardFileResult::not_written;
  // The file stores the bottom row first: the bands go from the last one, which may be short, up.
  const int picture_height = static_cast<int>(height);
  for (int top = (picture_height - 1) / band_height * band_height; top >= 0; top -= band_height) {
    const int bottom = std::min(top + band_height, picture_height);
    draw_board_area(canvas, gdi::Rect{0, top, static_cast<int>(width), bottom});
    out.write_band(band, bottom - top);
  }
  return out.commit() ? BoardFileResult::saved : BoardFileResult::not_written;
}

void draw_board_area(gdi::Canvas& canvas, const gdi::Rect& area) {
  if (!can_draw_board() || area.empty()) return;
  draw_board_tiles(canvas, area, gdi::Point{-area.left, -area.top});
}

namespace {

// The click modes' markers lie in a box inside the cell; the outlines of the line-of-sight marks and the
// markers' texts reach at most this far past the cell.
constexpr int marker_reach = 6;

// How far past its cell's square anything drawn for one location can reach at the current zoom: its
// layers (its place-name text aside, which no play changes), its pieces, the markers of the click modes.
// -1 when that cannot be known.
int location_reach() {
  const int pieces = piece_reach();
  if (pieces < 0) return -1;
  return std::max({line_reach(), pieces, marker_reach});
}

// The view pixels that the drawing of location n can change: its cell grown by `reach`, inside the view.
gdi::Rect location_area(int n, int reach) {
  const gdi::Point p = location_position(n);
  const int w = cell_width();
  return gdi::intersect(gdi::Rect{p.x - reach, p.y - reach, p.x + w + reach, p.y + w + reach},
                        gdi::Rect{0, 0, map_view_width, map_view_height});
}

gdi::Rect bounding(const gdi::Rect& a, const gdi::Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return gdi::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom)};
}

long long pixels(const gdi::Rect& r) {
  return r.empty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

int floor_div(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The block of cells whose squares meet `area` (view pixels), none before the board's first column or row:
// the view's left and top edges lie at or past them.
Block cells_meeting(const gdi::Rect& area) {
  const int xs = x_step(), ys = y_step(), w = cell_width();
  const int c0 = view_first_column(), r0 = view_first_row();
  // The half-step shift of every other line only moves cells further right or down: the bounds without it
  // take in every cell that meets the area.
  const int c = std::max(0, c0 + floor_div(area.left - w, xs) + 1);
  const int r = std::max(0, r0 + floor_div(area.top - w, ys) + 1);
  const int last_c = c0 + floor_div(area.right - 1, xs);
  const int last_r = r0 + floor_div(area.bottom - 1, ys);
  return Block{c, r, last_r - r + 1, last_c - c + 1};
}

// Draws the view pixels of `area` (inside the view) afresh into the view image, and shows them when asked:
// the cells that meet it and those whose drawing reaches into it are drawn into the drawing surface, only
// the area copied out.
void draw_view_pixels(const gdi::Rect& area, bool show) {
  if (!can_draw_board() || !ensure_view_buffers()) return;
  batch_drawing = 1;
  if (area.empty()) return;
  WaitCursor wait;
  const Block cells = cells_meeting(area);
  const Block b = widened(cells.column, cells.row, cells.rows, cells.columns);
  // The drawing surface holds the block from its first cell: view pixels move there by this much.
  const gdi::Point to_surface{(view_first_column() - b.column) * x_step(),
                              (view_first_row() - b.row) * y_step()};
  {
    std::unique_ptr<LoaderProgress> progress;
    if (b.columns * b.rows > progress_cells)
      progress = std::make_unique<LoaderProgress>("", "Drawing map/board, please wait...");
    drawing_progress = progress.get();
    BlockOrigin origin(b);
    draw_block(b.column, b.row, b.rows, b.columns,
               gdi::Rect{area.left + to_surface.x, area.top + to_surface.y, area.right + to_surface.x,
                         area.bottom + to_surface.y});
    drawing_progress = nullptr;
  }
  screen_save_canvas.bit_blt(area.left, area.top, area.width(), area.height(), back_map,
                             area.left + to_surface.x, area.top + to_surface.y, gdi::srccopy);
  if (show) show_view_rect(area);
}

void draw_view_area(const gdi::Rect& area) {
  draw_view_pixels(area, true);
}

// The region drawn around one location when what its drawing reaches is not known.
void draw_location_region(int n) {
  int z = view_zoom();
  int w = cell_width();
  int cw = max_unit_sym_width[z] / w;
  int ch = max_unit_sym_height[z] / w;
  int c = n % map_cols, r = n / map_cols;
  int c0 = view_first_column(), r0 = view_first_row();
  int sc = c, sr = r;
  if (grid_type == 1 && (c - c0) % 2 != 0 && r == r0 - 1) sr = r + 1;
  if (grid_type == 2 && r == r0 - 1) sc = c + 1;
  draw_map_region_at(sc, sr, std::max(ch + 2, 1), std::max(cw + 2, 1), 0, screen_save_canvas);
}

}  // namespace

void draw_view_part(const gdi::Rect& area) {
  draw_view_pixels(gdi::intersect(area, gdi::Rect{0, 0, map_view_width, map_view_height}), false);
}

void redraw_hex_area(int n, gdi::Canvas&) {
  if (!can_draw_board() || n < 0 || n >= hex_count) return;
  const int reach = location_reach();
  if (reach < 0) {
    draw_location_region(n);
    return;
  }
  // Only what the location's drawing can change: a change at one location changes nothing else.
  draw_view_area(location_area(n, reach));
}

void redraw_hex(int n) {
  redraw_hex_area(n, screen_save_canvas);
}

namespace {

// The region redraw_hex draws for each of the listed locations, all in one block: its first column and row
// and its size in cells. False when no listed location is on the board.
bool region_of(const int* locations, int count, int& column, int& row, int& rows, int& columns) {
  int z = view_zoom();
  int w = cell_width();
  int cw = std::max(max_unit_sym_width[z] / w + 2, 1);
  int ch = std::max(max_unit_sym_height[z] / w + 2, 1);
  int c0 = view_first_column(), r0 = view_first_row();
  int left = map_cols, top = map_rows, right = -1, bottom = -1;
  for (int i = 0; i < count; ++i) {
    int n = locations[i];
    if (n < 0 || n >= hex_count) continue;
    int c = n % map_cols, r = n / map_cols;
    int sc = c, sr = r;
    if (grid_type == 1 && (c - c0) % 2 != 0 && r == r0 - 1) sr = r + 1;
    if (grid_type == 2 && r == r0 - 1) sc = c + 1;
    left = std::min(left, sc);
    top = std::min(top, sr);
    right = std::max(right, sc + cw);
    bottom = std::max(bottom, sr + ch);
  }
  if (right < 0) return false;
  column = left;
  row = top;
  rows = bottom - top;
  columns = right - left;
  return true;
}

// The cells the pass over a region draws, its widening included.
long long drawn_cells(int column, int row, int rows, int columns) {
  Block b = widened(column, row, rows, columns);
  return static_cast<long long>(b.rows + 1) * (b.columns + 1);
}

// The areas of the listed locations that are on the board, and whether any is.
bool areas_of(const int* locations, int count, int reach, std::vector<gdi::Rect>& areas) {
  areas.clear();
  bool any = false;
  for (int i = 0; i < count; ++i) {
    const int n = locations[i];
    if (n < 0 || n >= hex_count) continue;
    any = true;
    areas.push_back(location_area(n, reach));
  }
  return any;
}

}  // namespace

void redraw_hexes(const int* locations, int count) {
  if (!can_draw_board() || count <= 0) return;
  const int reach = location_reach();
  if (reach >= 0) {
    std::vector<gdi::Rect> areas;
    if (!areas_of(locations, count, reach, areas)) return;
    gdi::Rect all;
    for (const gdi::Rect& a : areas) all = bounding(all, a);
    draw_view_area(all);
    return;
  }
  int c = 0, r = 0, nr = 0, nc = 0;
  if (!region_of(locations, count, c, r, nr, nc)) return;
  draw_map_region_at(c, r, nr, nc, 0, screen_save_canvas);
}

void redraw_nearby_hexes(const int* locations, int count) {
  if (!can_draw_board() || count <= 0) return;
  const int reach = location_reach();
  if (reach >= 0) {
    // Kept between calls: a watched replay redraws a move's locations twice for every move.
    static std::vector<gdi::Rect> areas;
    if (!areas_of(locations, count, reach, areas)) return;
    gdi::Rect all;
    long long apart = 0;
    for (const gdi::Rect& a : areas) {
      all = bounding(all, a);
      apart += pixels(a);
    }
    // Locations close together (a move's start and its next location) share most of their pixels: one
    // pass draws them for little more than one. Far apart, the area holding them all would cost more than
    // each alone, or would be large enough to show the progress window.
    const Block cells = cells_meeting(all);
    const Block whole = widened(cells.column, cells.row, cells.rows, cells.columns);
    if (pixels(all) <= apart && whole.columns * whole.rows <= progress_cells) {
      draw_view_area(all);
      return;
    }
    for (int i = 0; i < count; ++i) redraw_hex(locations[i]);
    return;
  }
  int c = 0, r = 0, nr = 0, nc = 0;
  if (!region_of(locations, count, c, r, nr, nc)) return;
  // Locations close together (a move's start and its next location) share most of their cells: one pass
  // draws them for little more than one. Far apart, the block holding them all would cost more than each
  // alone, or would be large enough to show the progress window.
  const long long together = drawn_cells(c, r, nr, nc);
  long long apart = 0;
  for (int i = 0; i < count; ++i) {
    int ci = 0, ri = 0, nri = 0, nci = 0;
    if (region_of(locations + i, 1, ci, ri, nri, nci)) apart += drawn_cells(ci, ri, nri, nci);
  }
  const Block whole = widened(c, r, nr, nc);
  if (together <= apart && whole.columns * whole.rows <= progress_cells) {
    draw_map_region_at(c, r, nr, nc, 0, screen_save_canvas);
    return;
  }
  for (int i = 0; i < count; ++i) redraw_hex(locations[i]);
}

void invert_hex(int n, gdi::Canvas& canvas) {
  if (!can_draw_board() || n < 0 || n >= hex_count) return;
  redraw_hex_area(n, canvas);
  gdi::Point p = location_position(n);
  int w = cell_width();
  gdi::Rect cell{p.x, p.y, p.x + w, p.y + w};
  canvas.invert_rect(cell);
  if (&canvas != &map_view_canvas) return;
  // The window is shown the inverted cell, and the view image gets its plain picture back at once: the
  // next repaint of the window shows the cell normal again.
  show_view_rect(cell);
  canvas.invert_rect(cell);
}

void flash_hex(int n) {
  invert_hex(n, map_view_canvas);
}

void blink_piece(int piece, int times, int pause_ms, int last_pause_ms) {
  if (!can_draw_board() || piece < 0 || piece >= unit_count) return;
  const int n = unit_info[static_cast<std::size_t>(piece)].location;
  if (n < 0 || n >= hex_count) return;
  auto wait = [](int ms) {
    if (view_window) view_window->pause(ms);
  };
  hex_cell_origin(n);
  const int x = hex_pixel_x, y = hex_pixel_y;
  // Drawn once more to learn where the piece lies in its cell (its slot, or the top of a stack).
  draw_hex_pieces(n, x, y, map_view_canvas);
  int code = 1;
  for (int j = 0; j < max_hex_draw_entries && hex_draw_list[j].piece != -1; ++j)
    if (hex_draw_list[j].piece == piece) {
      code = hex_draw_list[j].slot_code;
      break;
    }
  const std::uint8_t kept = batch_drawing;
  batch_drawing = 0;
  for (int i = 0; i < times; ++i) {
    draw_unit_inverted(piece, code, x, y, map_view_canvas);
    if (i + 1 == times) {
      wait(last_pause_ms);
      break;
    }
    wait(pause_ms);
    batch_drawing = kept;
    redraw_hex(n);
    batch_drawing = 0;
    wait(pause_ms);
  }
  batch_drawing = kept;
}

void flash_hex_repeatedly(int n, int times, int pause_ms) {
  if (!can_draw_board() || n < 0 || n >= hex_count) return;
  for (int i = 0; i < times; ++i) {
    flash_hex(n);
    if (view_window) view_window->pause(pause_ms);
    gdi::Point p = location_position(n);
    int w = cell_width();
    show_view_rect(gdi::Rect{p.x, p.y, p.x + w, p.y + w});
    if (view_window) view_window->pause(pause_ms);
  }
}

}  // namespace kvrgame
