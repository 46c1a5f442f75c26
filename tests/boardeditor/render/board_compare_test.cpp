// The board editor's picture against the play program's on the same boards: identical wherever both
// programs draw the same thing; each item where their drawings differ is left out of the compared picture
// and checked on its own.

#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <string>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/render/board_render.h"
#include "fixtures/fixtures.h"
#include "game/view/draw_layers.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "tests/support/board_renders.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_output.h"

namespace {

bool same_pixels(const gdi::Bitmap& a, const gdi::Bitmap& b, std::string& where) {
  if (a.width() != b.width() || a.height() != b.height()) {
    where = "sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
            std::to_string(b.width()) + "x" + std::to_string(b.height());
    return false;
  }
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && differing++ == 0)
        where = std::to_string(x) + ", " + std::to_string(y);
  if (differing) where += " (" + std::to_string(differing) + " pixels)";
  return differing == 0;
}

struct Board {
  std::string name;
  std::string path;
  bool hex_set;
};

class BoardComparison : public ::testing::Test {
 protected:
  std::vector<Board> boards() {
    std::vector<Board> out;
    const char* names[] = {"", "hexcolumns", "hexrows", "squares"};
    for (int grid : {1, 2, 3}) {
      kvr_test::FixtureOptions o;
      o.grid_type = grid;
      std::string folder = dir.path() + names[grid] + "/";
      std::filesystem::create_directories(folder);
      out.push_back({names[grid], kvr_test::write_fixture(folder, o).board_path, grid != 3});
    }
    out.push_back({"demo", DEMO_GAME_DIR + "DEMO.MAP", true});
    return out;
  }
  kvr_test::TempFolder dir;
};

// Hexsides of hexagon sets (four of the sides end a pixel apart) and place-name texts (fonts and the way
// each program places a text) are switched off in both programs; the fixture's sets give no symbol the
// value 0, the play program's fast drawing is off, and the editor's elevation numbers and hot-hex frame are
// off.
TEST_F(BoardComparison, BothProgramsDrawTheSamePicture) {
  for (const Board& b : boards()) {
    for (int zoom = 0; zoom < 3; ++zoom) {
      kvr_test::BoardRender r;
      r.map_path = b.path;
      r.zoom = zoom;
      r.width = 640;
      r.height = 480;
      r.hexsides = !b.hex_set;
      r.texts = false;
      r.game_fast_draw = false;
      gdi::Bitmap editor, game;
      std::string error;
      ASSERT_TRUE(kvr_test::render_with_kvrmap(r, editor, error)) << b.name << ": " << error;
      ASSERT_TRUE(kvr_test::render_with_kvrgame(r, game, error)) << b.name << ": " << error;
      std::string where;
      bool same = same_pixels(editor, game, where);
      EXPECT_TRUE(same) << b.name << " zoom " << zoom << " first difference at " << where;
      if (!same) {
        gdi::save_png(editor, (kvr_test::output_dir() /
                               ("compare-" + b.name + "-z" + std::to_string(zoom + 1) + "-kvrmap.png"))
                                  .string());
        gdi::save_png(game, (kvr_test::output_dir() /
                             ("compare-" + b.name + "-z" + std::to_string(zoom + 1) + "-kvrgame.png"))
                                .string());
      }
    }
  }
}

// The renders people look at: every layer, texts, elevations off (as the editor starts), each zoom level.
TEST_F(BoardComparison, RendersOfEveryBoardAtEachZoom) {
  for (const Board& b : boards()) {
    for (int zoom = 0; zoom < 3; ++zoom) {
      kvr_test::BoardRender r;
      r.map_path = b.path;
      r.zoom = zoom;
      r.width = 640;
      r.height = 480;
      gdi::Bitmap editor;
      std::string error;
      ASSERT_TRUE(kvr_test::render_with_kvrmap(r, editor, error)) << error;
      std::string file = "kvrmap-" + b.name + "-zoom" + std::to_string(zoom + 1) + ".png";
      ASSERT_TRUE(gdi::save_png(editor, (kvr_test::output_dir() / file).string()));
    }
  }
}

// Where the two drawings differ, each program keeps its own: checked at the pixels each one gives.
TEST_F(BoardComparison, ValueZeroSymbolInAMaskedLayer) {
  auto all = boards();
  kvr_test::BoardRender r;
  r.map_path = all[2].path;  // squares
  r.zoom = 2;
  gdi::Bitmap editor, game;
  std::string error;
  ASSERT_TRUE(kvr_test::render_with_kvrmap(r, editor, error));
  ASSERT_TRUE(kvr_test::render_with_kvrgame(r, game, error));
  kvrmap::hex_sym_dat[4].value = 0;
  kvrgame::hex_sym_dat[4].value = 0;
  const int S = kvrmap::terrain_cell_width[2];
  // The editor copies the symbol's square.
  gdi::Canvas ec(&kvrmap::board_bitmap);
  ec.fill_rect(gdi::Rect{0, 0, 2 * S, 2 * S}, gdi::white);
  kvrmap::DrawSymbol(4, 0, 0);
  const auto& s = kvrmap::hex_sym_dat[4];
  EXPECT_EQ(kvrmap::board_bitmap.pixel(S / 2, S / 2),
            kvrmap::terrain_strips[2].pixel(s.left[2] + S / 2, s.top[2] + S / 2));
  EXPECT_NE(kvrmap::board_bitmap.pixel(S / 2, S / 2), gdi::white);
  // The play program draws nothing.
  gdi::Bitmap blank;
  blank.create(2 * S, 2 * S, 24);
  blank.fill(gdi::white);
  gdi::Canvas gc(&blank);
  kvrgame::draw_masked_symbol(0, 0, 4, gc);
  for (int y = 0; y < 2 * S; ++y)
    for (int x = 0; x < 2 * S; ++x) ASSERT_EQ(blank.pixel(x, y), gdi::white);
}

// Hexsides of hexagon sets: the editor takes sides 1, 2, 8 and 32 from the steps, the play program from the
// cell. On hex columns all four end a pixel apart; on hex rows (X = S) only sides 1 and 2, which that grid's
// sides do not use; squares agree on every side.
TEST_F(BoardComparison, HexsideSegmentsOfEachGrid) {
  auto all = boards();
  for (int grid : {1, 2, 3}) {
    kvr_test::BoardRender r;
    r.map_path = all[static_cast<std::size_t>(grid - 1)].path;
    std::string error;
    gdi::Bitmap editor, game;
    for (int zoom = 0; zoom < 3; ++zoom) {
      r.zoom = zoom;
      ASSERT_TRUE(kvr_test::render_with_kvrmap(r, editor, error));
      ASSERT_TRUE(kvr_test::render_with_kvrgame(r, game, error));
      const int S = kvrmap::terrain_cell_width[zoom];
      for (int bit = 1; bit <= 128; bit <<= 1) {
        gdi::Point a, b;
        kvrmap::HexSideSegment(bit, a, b);
        kvrgame::Segment seg = kvrgame::hexside_segment(bit, 0, 0, S);
        bool same = a == seg.from && b == seg.to;
        bool listed = (grid == 1 && (bit == 1 || bit == 2 || bit == 8 || bit == 32)) ||
                      (grid == 2 && (bit == 1 || bit == 2));
        EXPECT_EQ(same, !listed) << "grid " << grid << " zoom " << zoom << " side " << bit << ": (" << a.x
                                 << "," << a.y << ")-(" << b.x << "," << b.y << ") against (" << seg.from.x
                                 << "," << seg.from.y << ")-(" << seg.to.x << "," << seg.to.y << ")";
      }
    }
  }
}

}  // namespace
