// Golden files: one small complete saved game, its board and its symbol set (the ".SET", its display order
// and its nine strips), as this program writes them, kept in golden/ beside this file. Games, boards and
// sets that players already keep depend on these bytes: any change to a writer shows here as the file and
// the first offset that differ, and each golden file read by the program's loaders and written again must
// come back unchanged.
//
// The content is fixed: the fixture builder's board, a small set drawn here, the saved-game fixture with
// fixed paths in place of the temporary folder's, and the random generator seeded before each save (the
// password fillers are drawn from it).
//
// A deliberate change of a format, or of the fixtures the content comes from, is one command:
//   KVR_UPDATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen build/tests/test_game_data_files --gtest_filter='GoldenFiles.*'
// which rewrites the files in tests/game/data/files/golden/; look at the difference (cmp -l) and commit
// them with the change.

#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/fixtures.h"
#include "game/data/files/board_file.h"
#include "game/data/files/game_file.h"
#include "game/data/files/map_file.h"
#include "game/data/files/open_game.h"
#include "game/data/files/symbol_set.h"
#include "game/data/files/symbol_set_file.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/random.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"
#include "platform/testing/script.h"
#include "platform/base/file_stream.h"
#include "tests/support/saved_game_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/write_targets.h"

#ifndef KVR_GOLDEN_DIR
#error "KVR_GOLDEN_DIR names the folder of the golden files (tests/CMakeLists.txt)"
#endif

namespace {

using namespace kvrgame;
namespace fs = std::filesystem;

// Small on purpose, so the committed files stay small: six terrain symbols (the fixture board uses five),
// four pieces (the saved-game fixture's classes use four), cells of 8, 12 and 16 pixels.
constexpr int cell[3] = {8, 12, 16};
constexpr int piece[3] = {6, 9, 12};
const std::vector<std::string> terrain_names = {"Clear", "Forest", "Hill", "Town", "Road", "River"};
const std::vector<std::string> piece_names = {"Red Infantry", "Blue Infantry", "Yellow Armour",
                                              "Teal Artillery + 25 chars"};
constexpr int board_cols = 8;
constexpr int board_rows = 5;
// Where the game says its board and cards are: paths as another machine wrote them, the same on every run.
constexpr const char* stored_board_path = "C:/KVR/GOLDEN.MAP";
constexpr const char* stored_card_path = "C:/KVR/CARDS";
constexpr std::uint32_t save_seed = 2024;

std::vector<std::string> golden_names() {
  std::vector<std::string> names = {"GOLDEN.SET", "GOLDEN.SDX"};
  for (char kind : {'T', 'U', 'M'})
    for (int z = 1; z <= 3; ++z) names.push_back(std::string("GOLDEN-") + kind + std::to_string(z) + ".BMP");
  names.push_back("GOLDEN.MAP");
  names.push_back("GOLDEN.OPS");
  return names;
}

std::string golden_dir() {
  return KVR_GOLDEN_DIR;
}

bool updating() {
  const char* v = std::getenv("KVR_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

std::vector<std::uint8_t> bytes_of(const std::string& path) {
  wfc::ByteReader in;
  if (!in.open(path)) return {};
  return in.bytes();
}

// Empty when the bytes agree; else the file and the first offset where they part.
std::string difference(const std::string& name, const std::vector<std::uint8_t>& golden,
                       const std::vector<std::uint8_t>& written) {
  std::size_t i = 0;
  while (i < golden.size() && i < written.size() && golden[i] == written[i]) ++i;
  if (i == golden.size() && i == written.size()) return "";
  std::ostringstream out;
  out << name << ": first difference at offset " << i << " (0x" << std::hex << i << std::dec << ")";
  if (i < golden.size() && i < written.size())
    out << ", golden byte " << int(golden[i]) << ", written " << int(written[i]);
  out << "; golden " << golden.size() << " bytes, written " << written.size();
  return out.str();
}

void expect_same_as_golden(const std::string& name, const std::string& written_path) {
  auto golden = bytes_of(golden_dir() + name);
  ASSERT_FALSE(golden.empty()) << golden_dir() + name << " is missing: see the top of this file";
  auto written = bytes_of(written_path);
  EXPECT_EQ(difference(name, golden, written), "");
}

SymbolSet golden_set() {
  SymbolSet set = kvr_test::strip_symbol_set(cell, piece, terrain_names, piece_names, "Cell Mask");
  set.sym_set_flag1 = 1;
  set.sym_set_flag2 = 0;
  set.sym_set_grid_byte = static_cast<std::uint8_t>(kvr_test::hex_columns);
  return set;
}

// Strips of squares in plain rectangles, so that they hold the bitmap writer's bytes and no drawing
// algorithm's.
gdi::Bitmap square_strip(int side, int count, int first_colour) {
  gdi::Canvas c;
  c.create(side * count, side, 24);
  c.fill_rect(gdi::Rect{0, 0, side * count, side}, gdi::black);
  for (int i = 0; i < count; ++i) {
    const int k = first_colour + i;
    c.fill_rect(gdi::Rect{i * side + 1, 1, i * side + side - 1, side - 1},
                gdi::rgb(40 * k % 256, 255 - 30 * k % 256, 90 + 20 * k % 166));
  }
  return c.bitmap()->clone();
}

gdi::Bitmap mask_strip(int z) {
  const int w = cell[z];
  const int s = piece[z];
  gdi::Bitmap bmp;
  bmp.create(w + s, w, 1);
  gdi::Canvas c(&bmp);
  c.fill_rect(gdi::Rect{0, 0, w + s, w}, gdi::white);
  c.fill_rect(gdi::Rect{1, 1, w - 1, w - 1}, gdi::black);
  c.fill_rect(gdi::Rect{w + 1, 1, w + s - 1, s - 1}, gdi::black);
  return bmp;
}

// Writes the golden set, board and game into `folder` with the programs' own writers.
void write_golden_files(const std::string& folder) {
  const SymbolSet set = golden_set();
  ASSERT_TRUE(kvr_test::write_behind(folder + "GOLDEN.SET", encode_set(set, kvr_test::hex_columns)));
  // The pieces shown in an order of their own, so the display order file is more than a count.
  const std::string sdx = encode_sdx({1, 2, 3, 4, 5, 6}, {1, 3, 2, 4});
  ASSERT_TRUE(
      kvr_test::write_behind(folder + "GOLDEN.SDX", std::vector<std::uint8_t>(sdx.begin(), sdx.end())));
  for (int z = 0; z < 3; ++z) {
    const std::string digit = std::to_string(z + 1);
    ASSERT_TRUE(kvr_test::write_bmp_behind(folder + "GOLDEN-T" + digit + ".BMP",
                                           square_strip(cell[z], static_cast<int>(terrain_names.size()), 0)));
    ASSERT_TRUE(kvr_test::write_bmp_behind(folder + "GOLDEN-U" + digit + ".BMP",
                                           square_strip(piece[z], static_cast<int>(piece_names.size()), 7)));
    ASSERT_TRUE(kvr_test::write_bmp_behind(folder + "GOLDEN-M" + digit + ".BMP", mask_strip(z)));
  }
  const Board board = kvr_test::fixture_board(kvr_test::hex_columns, board_cols, board_rows);
  ASSERT_TRUE(kvr_test::write_behind(folder + "GOLDEN.MAP", encode_board(board, "GOLDEN")));

  kvr_test::SavedGameSizes sizes;
  sizes.terrains = static_cast<int>(terrain_names.size());
  kvr_test::fill_saved_game(folder + "GOLDEN.OPS", sizes);
  map_file_path = wfc::WFilePath(stored_board_path);
  card_set_path = wfc::WFilePath(stored_card_path);
  // Saved on its board: the game keeps the board's size.
  map_cols = board_cols;
  map_rows = board_rows;
  seed_random(save_seed);
  ASSERT_TRUE(write_game_file());
}

class GoldenFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    close_game_to_nothing();
    sym_set_path = wfc::WFilePath();
  }
  kvr_test::TempFolder dir_;
};

TEST_F(GoldenFiles, TheWritersGiveTheGoldenBytes) {
  wfc::testing::Script s;
  ASSERT_NO_FATAL_FAILURE(write_golden_files(dir_.path()));
  EXPECT_TRUE(s.boxes().empty());
  if (updating()) {
    fs::create_directories(golden_dir());
    for (const std::string& name : golden_names())
      fs::copy_file(dir_.path() + name, golden_dir() + name, fs::copy_options::overwrite_existing);
    std::printf("golden files rewritten in %s\n", golden_dir().c_str());
  }
  for (const std::string& name : golden_names()) expect_same_as_golden(name, dir_.path() + name);
}

// The program's loaders read each golden file whole, and its writers give back the same bytes.
TEST_F(GoldenFiles, EachGoldenFileReadAndWrittenAgainIsUnchanged) {
  const std::string in = dir_.path() + "in/";
  const std::string out = dir_.path() + "out/";
  fs::create_directories(in);
  fs::create_directories(out);
  for (const std::string& name : golden_names()) {
    ASSERT_TRUE(fs::exists(golden_dir() + name))
        << golden_dir() + name << " is missing: see the top of this file";
    fs::copy_file(golden_dir() + name, in + name);
  }

  wfc::testing::Script s;
  // The board brings its set, display order and strips with it.
  map_file_path = wfc::WFilePath(in + "GOLDEN.MAP");
  file_resolved = 1;
  ASSERT_TRUE(load_map_file());
  EXPECT_EQ(map_cols, board_cols);
  EXPECT_EQ(terrain_sym_count, static_cast<int>(terrain_names.size()));

  map_file_path = wfc::WFilePath(out + "GOLDEN.MAP");
  ASSERT_TRUE(write_map_file());
  expect_same_as_golden("GOLDEN.MAP", out + "GOLDEN.MAP");

  // The loader keeps the terrain strip sizes one smaller than the file (the board view draws with them): the
  // set's records are read again as the file holds them before they are written, as a resave does.
  ASSERT_TRUE(read_set_file());
  sym_set_path = wfc::WFilePath(out + "GOLDEN.SET");
  ASSERT_TRUE(write_set_file());
  expect_same_as_golden("GOLDEN.SET", out + "GOLDEN.SET");

  for (int z = 0; z < 3; ++z) {
    const std::string digit = std::to_string(z + 1);
    ASSERT_TRUE(kvr_test::write_bmp_behind(out + "GOLDEN-T" + digit + ".BMP", terrain_strip_bitmaps[z]));
    ASSERT_TRUE(kvr_test::write_bmp_behind(out + "GOLDEN-U" + digit + ".BMP", unit_strip_bitmaps[z]));
    ASSERT_TRUE(kvr_test::write_bmp_behind(out + "GOLDEN-M" + digit + ".BMP", mask_strip_bitmaps[z]));
    for (char kind : {'T', 'U', 'M'}) {
      const std::string name = std::string("GOLDEN-") + kind + digit + ".BMP";
      expect_same_as_golden(name, out + name);
    }
  }

  // The play program only reads the display order: its codec writes it back.
  auto sdx_bytes = bytes_of(in + "GOLDEN.SDX");
  std::vector<int> order;
  ASSERT_TRUE(parse_sdx_piece_order(std::string(sdx_bytes.begin(), sdx_bytes.end()), terrain_sym_count,
                                    unit_sym_count, order));
  std::vector<int> terrain_order, unit_order;
  for (int i = 1; i <= terrain_sym_count; ++i) terrain_order.push_back(i);
  for (int index : order) unit_order.push_back(index + 1);
  const std::string sdx = encode_sdx(terrain_order, unit_order);
  ASSERT_TRUE(kvr_test::write_behind(out + "GOLDEN.SDX", std::vector<std::uint8_t>(sdx.begin(), sdx.end())));
  expect_same_as_golden("GOLDEN.SDX", out + "GOLDEN.SDX");

  game_file_path = wfc::WFilePath(in + "GOLDEN.OPS");
  ASSERT_TRUE(read_game_file());
  EXPECT_EQ(linked_board_path(bytes_of(in + "GOLDEN.OPS"), game_file_path), stored_board_path);
  // A saved game names the board in use, which opening the game settles from that link: here, the board it
  // named.
  map_file_path = wfc::WFilePath(stored_board_path);
  game_file_path = wfc::WFilePath(out + "GOLDEN.OPS");
  seed_random(save_seed);
  ASSERT_TRUE(write_game_file());
  expect_same_as_golden("GOLDEN.OPS", out + "GOLDEN.OPS");
  EXPECT_TRUE(s.boxes().empty()) << s.boxes().front().caption << ": " << s.boxes().front().text;
}

}  // namespace
