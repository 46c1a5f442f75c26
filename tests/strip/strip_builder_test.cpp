/*
 * Runs the strip builder on a new symbol set and checks the strips it writes. NewSet writes the
 * set file and a symvals.lst list that names it into the program folder. run_strip_builder,
 * kvrstrip_main or the copied kvrstrip program reads that list, opens the named set and writes
 * bitmap strips beside it. The tests read the strips back and check their sizes against the set
 * file, their mask pixels against kvrsym::DrawHexMask, the failures for bad lists and sets, the
 * naming of the strip files, and the exit codes. kvrsym's HexSize and HexOrient are shared
 * globals, so the order in which tests set them matters.
 */
#include "tests/support/build_paths.h"
#include "strip/strip_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basemaps/hand_over.h"
#include "basemaps/new_symbol_set.h"
#include "game/data/files/symbol_set_file.h"
#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/process.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/start_recorder.h"
#include "symbols/set/set_model.h"

namespace kvrstrip {
namespace {

// A first set as the background board utility writes it, and its list, in the test's program folder.
struct NewSet {
  // Paths are appended to folder directly, so the folder must end with a separator.
  std::string folder = wfc::program_folder();
  std::string set_path = folder + "games/MyBoard.SET";
  // The symbol size for zoom levels 1, 2 and 3.
  int sizes[3] = {5, 15, 35};
  int grid_type = 2;
  int hex_grid = 1;

  // encode_symvals takes hex_grid before grid_type, the reverse of encode_new_symbol_set. An
  // ASSERT failure here returns only from write, not from the test.
  void write() const {
    std::filesystem::create_directories(folder + "games");
    ASSERT_TRUE(wfc::write_file_safely(set_path, kvrbase::encode_new_symbol_set(sizes, grid_type, hex_grid)));
    ASSERT_TRUE(wfc::write_file_safely(folder + "symvals.lst",
                                       kvrbase::encode_symvals(set_path, sizes, hex_grid, grid_type)));
  }
  // EXPECT rather than ASSERT, so a failed read still returns a default set.
  kvrgame::SymbolSet read_back() const {
    wfc::ByteReader in;
    EXPECT_TRUE(in.open(set_path));
    kvrgame::SymbolSet set;
    kvrgame::SetReadError error{};
    EXPECT_TRUE(kvrgame::read_set(in, set, error));
    return set;
  }
};

// Kind is 't' for terrain, 'u' for units and 'm' for masks. A failed read returns an empty bitmap
// and names the kind and zoom in the failure.
gdi::Bitmap strip(const NewSet& s, char kind, int zoom) {
  gdi::Bitmap b;
  EXPECT_TRUE(gdi::read_bmp_file(strip_path(s.set_path, kind, zoom), b)) << kind << zoom;
  return b;
}

// True when every pixel of the rectangle has colour c; a zero width or height gives true.
bool all(const gdi::Bitmap& b, int left, int top, int w, int h, gdi::Color c) {
  for (int y = top; y < top + h; ++y)
    for (int x = left; x < left + w; ++x)
      if (b.pixel(x, y) != c) return false;
  return true;
}

// Every strip has the size the set file gives it: terrain and pieces 24-bit, masks monochrome.
void expect_strip_sizes(const NewSet& s) {
  // Sizes come from the set file that was read back, not from s.sizes, so the strips are checked
  // against what the set stores.
  const kvrgame::SymbolSet set = s.read_back();
  const std::pair<char, const kvrgame::strip_sizes*> kinds[] = {
      {'t', &set.sym_set_sizes.terrain}, {'u', &set.sym_set_sizes.units}, {'m', &set.sym_set_sizes.masks}};
  for (const auto& [kind, sizes] : kinds)
    for (int zoom = 1; zoom <= 3; ++zoom) {
      const gdi::Bitmap b = strip(s, kind, zoom);
      EXPECT_EQ(b.width(), sizes->width[zoom - 1]) << kind << zoom;
      EXPECT_EQ(b.height(), sizes->height[zoom - 1]) << kind << zoom;
      // Masks are 1 bit deep, terrain and unit strips 24 bits.
      EXPECT_EQ(b.bits(), kind == 'm' ? 1 : 24) << kind << zoom;
    }
}

TEST(StripBuilder, HexSetGetsTheSetsSizesTheEditorsHexMaskAndASeeThroughBlank) {
  // Grid types 1 and 2 are both written as hex sets, since hex_grid stays 1.
  for (int grid_type : {1, 2}) {
    NewSet s;
    s.grid_type = grid_type;
    s.write();
    std::string error;
    ASSERT_TRUE(run_strip_builder(s.folder, error)) << error;
    expect_strip_sizes(s);
    for (int zoom = 1; zoom <= 3; ++zoom) {
      const int size = s.sizes[zoom - 1];
      // Sets the symbol editor's globals so that DrawHexMask draws the reference shape for this
      // size and grid type. The globals keep these values after the test.
      kvrsym::HexSize[zoom - 1] = size;
      kvrsym::HexOrient = grid_type;
      gdi::Bitmap shape;
      ASSERT_TRUE(shape.create(size, size, 1));
      kvrsym::DrawHexMask(zoom, shape);
      const gdi::Bitmap masks = strip(s, 'm', zoom);
      // Mask 1, the hex shape, pixel for pixel as the symbol editor draws it.
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          ASSERT_EQ(masks.pixel(x, y), shape.pixel(x, y)) << grid_type << " zoom " << zoom << " " << x << "," << y;
      // "Blank": black picture and its own white mask (mask 2) draw nothing over the scan.
      EXPECT_TRUE(all(masks, size, 0, size, size, gdi::white)) << zoom;
      // Mask 2 starts at x = size; terrain cell 1 must be entirely black.
      EXPECT_TRUE(all(strip(s, 't', zoom), 0, 0, size, size, gdi::black)) << zoom;
    }
  }
}

TEST(StripBuilder, SquareSetGetsOneWhiteMaskPerLevel) {
  NewSet s;
  // Grid type 3 with hex_grid 0 makes a square set; sizes 8, 24 and 120 replace the defaults.
  s.grid_type = 3;
  s.hex_grid = 0;
  s.sizes[0] = 8;
  s.sizes[1] = 24;
  s.sizes[2] = 120;
  s.write();
  std::string error;
  ASSERT_TRUE(run_strip_builder(s.folder, error)) << error;
  expect_strip_sizes(s);
  for (int zoom = 1; zoom <= 3; ++zoom) {
    const int size = s.sizes[zoom - 1];
    EXPECT_TRUE(all(strip(s, 'm', zoom), 0, 0, size, size, gdi::white));
    EXPECT_TRUE(all(strip(s, 't', zoom), 0, 0, size, size, gdi::black));
  }
}

TEST(StripBuilder, ListsAndSetsThatCannotBeUsedFail) {
  NewSet s;
  std::string error;
  // With no list written yet, the run fails.
  EXPECT_FALSE(run_strip_builder(s.folder, error)) << "no list";
  s.write();
  const std::vector<std::uint8_t> list = kvrbase::encode_symvals(s.set_path, s.sizes, 1, 2);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"cut after the path", {list.begin(), list.end() - 3}},
      {"no NUL", {list.begin(), list.begin() + 5}},
      {"empty path", {0, 5, 15, 35, 1, 2}},
      {"size 0", kvrbase::encode_symvals(s.set_path, {0, 15, 35}, 1, 2)},
      {"grid type 4", kvrbase::encode_symvals(s.set_path, s.sizes, 1, 4)},
      {"no such set", kvrbase::encode_symvals(s.folder + "games/none.set", s.sizes, 1, 2)},
  };
  for (const Case& c : cases) {
    // Each case overwrites only the list; the valid set stays on disk.
    ASSERT_TRUE(wfc::write_file_safely(s.folder + "symvals.lst", c.bytes));
    error.clear();
    EXPECT_FALSE(run_strip_builder(s.folder, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // A set cut short.
  s.write();
  // A set of valid encoding truncated to 100 bytes, while the list written just before stays
  // valid.
  std::vector<std::uint8_t> set = kvrbase::encode_new_symbol_set(s.sizes, 2, 1);
  set.resize(100);
  ASSERT_TRUE(wfc::write_file_safely(s.set_path, set));
  EXPECT_FALSE(run_strip_builder(s.folder, error));
  // After the failed run, no terrain strip for zoom 1 exists.
  EXPECT_FALSE(std::filesystem::exists(strip_path(s.set_path, 't', 1)));
}

TEST(StripBuilder, StripsGoBesideTheSetUnderItsNameOnDisk) {
  // A strip path drops the set's extension and adds "-", the kind, the zoom and ".bmp".
  EXPECT_EQ(strip_path("/g/MyBoard.SET", 'm', 3), "/g/MyBoard-m3.bmp");
  NewSet s;
  s.write();
  // The list names the set in other letters and with Windows separators.
  const std::string other = s.folder + "GAMES\\myboard.set";
  ASSERT_TRUE(wfc::write_file_safely(s.folder + "symvals.lst", kvrbase::encode_symvals(other, s.sizes, 1, 2)));
  std::string error;
  ASSERT_TRUE(run_strip_builder(s.folder, error)) << error;
  EXPECT_TRUE(std::filesystem::exists(s.folder + "games/MyBoard-t1.bmp"));
}

// The program itself, from beside the program that starts it: exit 0 with the strips, else not 0.
TEST(StripBuilder, TheProgramExitsNonZeroOnFailure) {
  NewSet s;
  const std::string program = s.folder + "kvrstrip";
  // The built program is copied into the program folder so it starts from beside the program that
  // starts it.
  std::filesystem::copy_file(KVRSTRIP_PATH, program, std::filesystem::copy_options::overwrite_existing);
  shell::testing::StartRecorder starts(true);
  shell::StartResult r = shell::start_program("kvrstrip", {}, s.folder, true);
  ASSERT_TRUE(r.started);
  // Before anything is written there is no list, so the exit code is not 0.
  EXPECT_NE(r.exit_code, 0) << "no list";
  s.write();
  r = shell::start_program("kvrstrip", {}, s.folder, true);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 0);
  expect_strip_sizes(s);
}

}  // namespace
}  // namespace kvrstrip

namespace kvrstrip {
namespace {

// The program run in this process starts from the tests' start, whatever the set model held: it draws the
// same strips, and leaves the model as the tests start it.
TEST(StripBuilder, TheEntryStartsFromTheTestsStartWhateverTheModelHeld) {
  // Records the model's state before the run so it can be compared after the run with changed
  // values.
  const std::vector<int> start_sizes(std::begin(kvrsym::HexSize), std::end(kvrsym::HexSize));
  const int start_orient = kvrsym::HexOrient;
  NewSet s;
  s.write();
  char arg0[] = "kvrstrip";
  char* argv[] = {arg0, nullptr};
  ASSERT_EQ(kvrstrip_main(1, argv), 0);
  const gdi::Bitmap clean = strip(s, 'm', 3);
  // What an earlier set leaves behind in the model.
  kvrsym::HexSize[0] = kvrsym::HexSize[1] = kvrsym::HexSize[2] = 77;
  kvrsym::HexOrient = 3;
  kvrsym::HexOutline.count = 2;
  // Deleting the zoom 3 mask strip makes the second run write it again, so the comparison checks a
  // fresh drawing.
  std::filesystem::remove(strip_path(s.set_path, 'm', 3));
  ASSERT_EQ(kvrstrip_main(1, argv), 0);
  const gdi::Bitmap again = strip(s, 'm', 3);
  ASSERT_EQ(again.width(), clean.width());
  for (int y = 0; y < clean.height(); ++y)
    for (int x = 0; x < clean.width(); ++x) ASSERT_EQ(again.pixel(x, y), clean.pixel(x, y)) << x << "," << y;
  // The run must leave HexSize and HexOrient as they were before it.
  EXPECT_EQ(std::vector<int>(std::begin(kvrsym::HexSize), std::end(kvrsym::HexSize)), start_sizes);
  EXPECT_EQ(kvrsym::HexOrient, start_orient);
}

}  // namespace
}  // namespace kvrstrip
