// The drawing benchmarks' checks, given what their timed runs draw, then the drawing spoiled: a band left
// unpainted, a column never drawn, pieces left where a move took them from, markers never drawn, symbols
// drawn without their mask, a board file cut short.
#include "bench/checks/drawing_checks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bench/bench_board.h"
#include "bench/bench_view.h"
#include "bench/checks/differences.h"
#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/render/board_render.h"
#include "fixtures/fixtures.h"
#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/play/board_moves.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/draw_board.h"
#include "game/view/facing_markers.h"
#include "game/view/scrolling.h"
#include "game/view/view_buffers.h"
#include "game/view/view_state.h"
#include "platform/base/file_stream.h"
#include "platform/gdi/canvas.h"
#include "tests/support/temp_folder.h"

namespace kvr_bench {
namespace {

using namespace kvrgame;

// The view's board, small: 30 x 30 locations and 200 pieces, a 640 x 480 view at zoom level 2.
bool small_view() {
  // Every test below starts from this; returning false lets each stop at its ASSERT_TRUE when the
  // board cannot be loaded.
  if (!load_board(30)) return false;
  scatter_pieces(200);
  map_view_width = 640;
  map_view_height = 480;
  back_buffers_ready = 0;
  zoom_level = 1;
  // Locations are numbered row * map_cols + column, so this puts row 4, column 4 at the view's top
  // left: location 124 on the 30-column board.
  view_top_left_hex = 4 * map_cols + 4;
  redraw_board();
  return true;
}

// A picture with rows from `top` to `bottom` painted over with one colour: a band the redraw left.
gdi::Bitmap with_band(const gdi::Bitmap& b, int top, int bottom, gdi::Color c) {
  gdi::Bitmap s = b.clone();
  // The row loop stops at the picture's height, so a band running past the bottom is clipped; the
  // clone keeps the source untouched.
  for (int y = top; y < bottom && y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) s.set_pixel(x, y, c);
  return s;
}

TEST(EveryBenchmarkRefusesSpoiledWork, ViewRedraws) {
  ASSERT_TRUE(small_view());
  // The whole redraw.
  redraw_board();
  // The expected picture, copied now because the checks below redraw into screen_save_bitmap
  // again.
  const gdi::Bitmap drawn = screen_save_bitmap.clone();
  auto redraw = [] {
    redraw_board();
    return true;
  };
  // An empty string means the check accepted the work; any other text is its reason for refusing.
  EXPECT_EQ(check_whole_redraw(drawn, screen_save_bitmap, redraw, "the view"), "");
  // Rows 200 to 239 of the expected picture painted first_fill stand for a redraw that left that
  // band unpainted.
  EXPECT_NE(
      check_whole_redraw(with_band(drawn, 200, 240, first_fill), screen_save_bitmap, redraw, "the view"), "")
      << "the check took a redraw that left a band unpainted";
  // A redraw that paints only the top half leaves the fill below it: the plain run itself is refused.
  EXPECT_NE(check_whole_redraw(
                drawn, screen_save_bitmap,
                [] {
                  // Taken before the redraw, so the rows copied back are whatever the buffer held
                  // when the check called the lambda.
                  const gdi::Bitmap fill = screen_save_bitmap.clone();
                  redraw_board();
                  // From row 240 of the 480-row view down, each row copied whole at the bitmap's
                  // stride, padding included.
                  for (int y = screen_save_bitmap.height() / 2; y < screen_save_bitmap.height(); ++y)
                    std::memcpy(screen_save_bitmap.row(y), fill.row(y),
                                static_cast<std::size_t>(fill.stride()));
                  return true;
                },
                "the view"),
            "")
      << "the check took a redraw that paints half the view";

  // The scroll: the picture of the new place, not the old one with a column left undrawn.
  redraw_board();
  // The picture before the scroll, kept to stand in for a scroll that drew nothing or only part.
  const gdi::Bitmap before = screen_save_bitmap.clone();
  scroll_left(1);
  const gdi::Bitmap scrolled = screen_save_bitmap.clone();
  EXPECT_EQ(view_whole_picture_check("the scrolled view"), "");
  // The pre-scroll picture back in the buffer: a scroll that drew nothing.
  put_back(screen_save_bitmap, before);
  EXPECT_NE(view_whole_picture_check("the scrolled view"), "") << "the check took a scroll that drew nothing";
  // The left third, 213 pixels of the 640-wide view, is taken from the picture before the scroll.
  const int column = scrolled.width() / 3;
  gdi::Bitmap undrawn = scrolled.clone();
  for (int y = 0; y < undrawn.height(); ++y)
    for (int x = 0; x < column; ++x) undrawn.set_pixel(x, y, before.pixel(x, y));
  put_back(screen_save_bitmap, undrawn);
  EXPECT_NE(view_whole_picture_check("the scrolled view"), "")
      << "the check took a scroll that left the uncovered part as it was";

  // One location drawn over the fill: it, and nothing far from it.
  const int n = (view_first_row() + 3) * map_cols + view_first_column() + 4;
  // n is three rows down and four columns across from the view's first location; the view is
  // filled, then only n drawn over it.
  fill_view();
  redraw_hex(n);
  const gdi::Bitmap one = screen_save_bitmap.clone();
  EXPECT_EQ(view_location_only_check(n, "the location"), "");
  // The whole picture in first_fill: the location was never drawn.
  put_back(screen_save_bitmap, with_band(one, 0, one.height(), first_fill));
  EXPECT_NE(view_location_only_check(n, "the location"), "") << "the check took a location never drawn";
  // A full redraw changes far more than location n, so the check that wants only that location
  // refuses it.
  redraw_board();
  EXPECT_NE(view_location_only_check(n, "the location"), "") << "the check took the whole view drawn";
}

TEST(EveryBenchmarkRefusesSpoiledWork, MoveStepsAndCompletedMoves) {
  ASSERT_TRUE(small_view());
  // Two rows down and two columns across from the view's first location.
  const int origin = (view_first_row() + 2) * map_cols + view_first_column() + 2;
  for (int i = 0; i < 5; ++i) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    // The old location loses one from its count and origin gains one, keeping hex_piece_count in
    // step with the pieces' locations.
    --hex_piece_count[static_cast<std::size_t>(u.location)];
    u.location = origin;
    ++hex_piece_count[static_cast<std::size_t>(origin)];
    moving_piece_list[i] = i;
  }
  // -1 ends the moving list after pieces 0 to 4, and the path starts empty.
  moving_piece_list[5] = -1;
  move_path[0] = end_location;
  click_mode = 2;
  redraw_board();
  const gdi::Bitmap before = screen_save_bitmap.clone();
  // Steps to the next two locations along origin's row.
  ASSERT_TRUE(add_move_step(origin + 1));
  ASSERT_TRUE(add_move_step(origin + 2));
  const gdi::Bitmap stepped = screen_save_bitmap.clone();
  EXPECT_EQ(view_whole_picture_check("the view after the steps"), "");
  put_back(screen_save_bitmap, before);
  EXPECT_NE(view_whole_picture_check("the view after the steps"), "") << "the check took steps never drawn";
  // The real stepped picture goes back before the move is committed, so the move starts from what
  // the steps drew.
  put_back(screen_save_bitmap, stepped);
  // The move completed, as OK ends it; the pieces drawn where they went, not left where they stood.
  replay_start_new();
  commit_move();
  // Clears the move state as OK leaves it: no path, no moving pieces.
  click_mode = 0;
  move_path[0] = end_location;
  moving_piece_list[0] = -1;
  const gdi::Bitmap moved = screen_save_bitmap.clone();
  EXPECT_EQ(view_whole_picture_check("the view after the move"), "");
  // The picture from before the move, with nothing of its end drawn.
  put_back(screen_save_bitmap, stepped);
  EXPECT_NE(view_whole_picture_check("the view after the move"), "")
      << "the check took a move that drew nothing of its end";
  // Leaves the buffer holding the real result.
  put_back(screen_save_bitmap, moved);
}

TEST(EveryBenchmarkRefusesSpoiledWork, MarkersAndDots) {
  ASSERT_TRUE(small_view());
  // Entry 0 is the only marker defined and every piece faces 11; this first redraw, before the
  // classes' facing style is turned on, gives the picture without markers.
  facing_array.allocate(2);
  facing_array[0] = facing_struct{"Bench", 1, 1, 17, 16, {4, 6, 8}};
  for (int p = 0; p < 200; ++p) unit_info[static_cast<std::size_t>(p)].facing = 11;
  redraw_board();
  const gdi::Bitmap without = screen_save_bitmap.clone();
  // Markers turned on for every class and the first status dot defined, for the second redraw.
  for (std::size_t c = 0; c < class_end_index(); ++c) class_array[c].facing_style = 1;
  status_dot_defs[0] = status_dot_struct{1, 0, 12, 1, {3, 4, 6}};
  redraw_board();
  const gdi::Bitmap with = screen_save_bitmap.clone();
  // The two pictures must differ, or the check below could not tell a redraw that left the markers
  // out.
  EXPECT_NE(picture_difference(with, without, "the view"), "") << "the markers and dots are not drawn";
  EXPECT_EQ(view_whole_redraw_check(), "");
  // A redraw that leaves the markers out draws the view without them: not the view with them.
  put_back(screen_save_bitmap, without);
  EXPECT_NE(view_whole_redraw_check(), "") << "the check took a redraw without the markers and dots";
}

TEST(EveryBenchmarkRefusesSpoiledWork, MaskedSymbolsAndCopies) {
  gdi::Bitmap mask, symbol, view;
  ASSERT_TRUE(mask.create(80, 20, 32) && symbol.create(80, 20, 32) && view.create(200, 100, 32));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) {
      // The mask is white where (x + y) % 3 is non-zero and black elsewhere; the symbol is black
      // exactly where the mask is white and coloured where it is black.
      mask.set_pixel(x, y, (x + y) % 3 ? gdi::white : gdi::black);
      symbol.set_pixel(x, y, (x + y) % 3 ? gdi::black : gdi::rgb(x * 3, y * 9, 77));
    }
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) view.set_pixel(x, y, gdi::rgb(x, y, 200 - y));
  const gdi::Bitmap before = view.clone();
  gdi::Canvas canvas;
  canvas.select(&view);
  const MaskedDraws draws{&mask, &symbol, 20, 20, {{7, 9}, {71, 40}}};
  for (const gdi::Point& at : draws.places) {
    // AND with the mask keeps the view under white and clears it under black; OR with the symbol
    // then leaves the view under black symbol pixels and puts the colour into the cleared ones.
    // Both read from source x 20, the second 20-pixel cell of the 80-wide strips.
    canvas.bit_blt(at.x, at.y, 20, 20, mask, 20, 0, gdi::srcand);
    canvas.bit_blt(at.x, at.y, 20, 20, symbol, 20, 0, gdi::srcpaint);
  }
  // The expected result, worked from the untouched copy rather than the canvas.
  const gdi::Bitmap plain = plain_masked_draws(before, draws);
  EXPECT_EQ(picture_difference(view, plain, "the view"), "");
  // The symbol ORed over the view without the mask's AND first.
  gdi::Bitmap unmasked = before.clone();
  canvas.select(&unmasked);
  // Without the AND, the view's colour stays under the symbol's coloured pixels and is ORed with
  // them.
  for (const gdi::Point& at : draws.places) canvas.bit_blt(at.x, at.y, 20, 20, symbol, 20, 0, gdi::srcpaint);
  EXPECT_NE(picture_difference(unmasked, plain, "the view"), "")
      << "the check took symbols drawn without masks";
  // The second place never drawn.
  gdi::Bitmap one = before.clone();
  canvas.select(&one);
  canvas.bit_blt(7, 9, 20, 20, mask, 20, 0, gdi::srcand);
  canvas.bit_blt(7, 9, 20, 20, symbol, 20, 0, gdi::srcpaint);
  EXPECT_NE(picture_difference(one, plain, "the view"), "") << "the check took a symbol left undrawn";
  // A copy of the whole view with its last row left out.
  gdi::Bitmap copy = before.clone();
  // Stands for a copy whose last row, row 99, never arrived.
  for (int x = 0; x < 200; ++x) copy.set_pixel(x, 99, gdi::black);
  EXPECT_NE(picture_difference(copy, before, "the copy"), "") << "the check took a copy a row short";
}

TEST(EveryBenchmarkRefusesSpoiledWork, BoardEditorRedrawAndScroll) {
  kvr_test::TempFolder dir;
  kvr_test::FixtureOptions o;
  o.cols = o.rows = 80;
  o.digital_maps[0] = o.digital_maps[1] = o.digital_maps[2] = false;
  o.base_maps = false;
  const kvr_test::FixtureFiles files = kvr_test::write_fixture(dir.path(), o);
  ASSERT_TRUE(kvr_test::load_fixture(files));
  ASSERT_EQ(kvrmap::OpenBoardPath(files.board_path), kvrmap::OpenResult::opened);
  kvrmap::ComputeGeometry();
  kvrmap::board_ready = 1;
  kvrmap::zoom_level = 1;
  // Row 10, column 10 of the 80-column board at the top left, leaving room to scroll right.
  kvrmap::upper_left_hex = 10 * kvrmap::map_cols + 10;
  kvrmap::SetViewSize(640, 480);
  auto redraw = [] {
    // Set before each call, so every redraw through this lambda draws with the same layers value.
    kvrmap::draw_layers = 63;
    return kvrmap::RedrawBoard();
  };
  ASSERT_TRUE(redraw());
  const gdi::Bitmap drawn = kvrmap::board_bitmap.clone();
  EXPECT_EQ(check_whole_redraw(drawn, kvrmap::board_bitmap, redraw, "the board editor's picture"), "");
  EXPECT_NE(check_whole_redraw(with_band(drawn, 100, 130, second_fill), kvrmap::board_bitmap, redraw,
                               "the board editor's picture"),
            "")
      << "the check took a redraw that left a band unpainted";
  // A scroll that moved the kept part but left the new columns unpainted.
  redraw();
  const int was = kvrmap::upper_left_hex;
  kvrmap::ScrollRight(2);
  // A scroll that did not move would make the comparison below pass trivially.
  ASSERT_NE(kvrmap::upper_left_hex, was);
  const gdi::Bitmap scrolled = kvrmap::board_bitmap.clone();
  redraw();
  // The scrolled picture must equal a fresh redraw at the new place.
  EXPECT_EQ(picture_difference(scrolled, kvrmap::board_bitmap, "the scrolled picture"), "");
  gdi::Bitmap unpainted = scrolled.clone();
  // The rightmost 40 columns painted first_fill: the new columns left unpainted.
  for (int y = 0; y < unpainted.height(); ++y)
    for (int x = unpainted.width() - 40; x < unpainted.width(); ++x) unpainted.set_pixel(x, y, first_fill);
  EXPECT_NE(picture_difference(unpainted, kvrmap::board_bitmap, "the scrolled picture"), "")
      << "the check took a scroll that left its new columns unpainted";
}

TEST(EveryBenchmarkRefusesSpoiledWork, BoardExport) {
  ASSERT_TRUE(small_view());
  kvr_test::TempFolder dir;
  const std::string path = dir.path() + "board.BMP";
  ASSERT_EQ(save_board_bmp_file(path), BoardFileResult::saved);
  EXPECT_EQ(check_board_export(path), "");
  wfc::ByteReader in;
  ASSERT_TRUE(in.open(path));
  std::vector<std::uint8_t> bytes = in.bytes();
  // The middle byte lies far past the file's header, so XOR with 0x55 changes pixel data.
  bytes[bytes.size() / 2] ^= 0x55;
  ASSERT_TRUE(wfc::write_file_safely(path, bytes));
  EXPECT_NE(check_board_export(path), "") << "the check took an export with a pixel wrong";
  // Needs a file longer than 4096 bytes; what remains is short of its end.
  bytes.resize(bytes.size() - 4096);
  ASSERT_TRUE(wfc::write_file_safely(path, bytes));
  EXPECT_NE(check_board_export(path), "") << "the check took an export cut short";
}

}  // namespace
}  // namespace kvr_bench
