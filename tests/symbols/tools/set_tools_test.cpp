/*
 * Tests the set-wide tools (optimiser, resize, mask rebuild, remove many, order reset) through the
 * editor's global tables and the strip files on disk. Each case first reopens a fixture from
 * ToolSets or makes a new set in a TempFolder, because every tool reads and writes shared globals
 * such as the counts, the symbol tables and SetPath. The cases capture the pixels of a kind before
 * a tool and compare them after it. They then check that the play program's loader still accepts
 * the set. The failure case arms FailRenameForTests, answers the error box through a Script, and
 * compares the folder's bytes and a SetData copy.
 */
#include "symbols/set/set_tools.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/canvas.h"
#include "platform/testing/script.h"
#include "symbols/set/set_change.h"
#include "tests/symbols/tools/tools_test_support.h"

namespace {

using namespace kvrsym;
using namespace kvrsym_test;

// Index is 1-based, so the table slot is index - 1, and z is the 0-based zoom slot. The bounds are
// inclusive: left 40 and w 40 give right 79. Only the table changes, not the strip bitmaps.
void set_rect(int kind, int index, int z, int left, int top, int w, int h) {
  symbol_struct& s = SymTable(kind)[static_cast<std::size_t>(index - 1)];
  s.left[z] = left;
  s.top[z] = top;
  s.right[z] = left + w - 1;
  s.bottom[z] = top + h - 1;
}

// The worked example: 120 terrain symbols of 40 x 40, 30 pieces of 30 on average, no masks.
TEST(Optimise, DefaultPerRowLargestAndProjection) {
  // Only zoom slot 2 is filled, so every expectation below rests on these zoom-3 rectangles.
  AllocSymTables();
  TerrainCount = 120;
  UnitCount = 30;
  MaskCount = 0;
  for (int i = 1; i <= 120; ++i) set_rect(1, i, 2, 40 * (i - 1), 0, 40, 40);
  // Widths cycle through 30, 40, 20 for i = 1, 2, 3, which averages 30 over the 30 pieces.
  for (int i = 1; i <= 30; ++i) set_rect(2, i, 2, 0, 0, 20 + (i % 3) * 10, 30);
  RowChoice r = DefaultSymsPerRow();
  EXPECT_EQ(r.per_row, 10);
  EXPECT_EQ(r.largest, 375);
  Projection p = ProjectLayout(r.per_row);
  // Ten 40-wide terrain symbols a row give width 400; 120 symbols make 12 rows of 40, which gives
  // height 480.
  EXPECT_EQ(p.size[0], (StripSize{400, 480}));  // "480 x 400": height x width
  EXPECT_EQ(p.size[2], (StripSize{0, 0}));
  // Pieces win a tie; the masks win when wider than the winner.
  TerrainCount = 1;
  MaskCount = 200;
  // Two hundred 50 x 50 masks now outweigh the single terrain symbol and change both expected
  // values.
  for (int i = 1; i <= 200; ++i) set_rect(3, i, 2, 0, 0, 50, 50);
  r = DefaultSymsPerRow();
  EXPECT_EQ(r.per_row, 14);
  EXPECT_EQ(r.largest, 300);
}

TEST(Optimise, RowsHoldRSymbolsAndWrapAfterThem) {
  // Ten 5 x 7 symbols at ten a row fill one row exactly: 50 wide and 7 tall.
  std::vector<StripSize> sizes(10, StripSize{5, 7});
  PackedLayout one = PackRows(sizes, 10);
  EXPECT_EQ(one.size, (StripSize{50, 7}));
  sizes.push_back({9, 3});
  // The eleventh (9 x 3) wraps to (0, 7). The height becomes 7 + 3 = 10 and the width stays 50.
  PackedLayout two = PackRows(sizes, 10);
  EXPECT_EQ(two.size, (StripSize{50, 10}));
  EXPECT_EQ(two.places[10].left, 0);
  EXPECT_EQ(two.places[10].top, 7);
  // Row height is the tallest in the row.
  PackedLayout mixed = PackRows({{4, 2}, {4, 9}, {3, 3}}, 2);
  // At two a row the first row is 4 + 4 = 8 wide and max(2, 9) = 9 tall. The third symbol starts
  // at 9, and the total height is 9 + 3 = 12.
  EXPECT_EQ(mixed.places[2].top, 9);
  EXPECT_EQ(mixed.size, (StripSize{8, 12}));
}

TEST(Optimise, RepacksTheDemoAndFixtureSetsWithEveryPictureUnchangedAndTheyLoadInThePlayProgram) {
  ToolSets sets;
  for (const std::string& path : sets.paths) {
    SCOPED_TRACE(path);
    AllocSymTables();
    ASSERT_EQ(OpenSetFile(path), 1);
    // A hole first: the removed piece's cells stay hatched in the strips until the optimiser packs them.
    ASSERT_TRUE(RemoveSymbols(2, {2}));
    // The pixels are captured after the removal, so the comparisons judge the packing alone and
    // not the removal.
    auto t = kind_pixels(1), u = kind_pixels(2), m = kind_pixels(3);
    StripSize before = UnitStripSize[2];
    // The counts are saved before the optimiser so the loader's table sizes can be checked against
    // them.
    int counts[3] = {TerrainCount, UnitCount, MaskCount};
    ASSERT_TRUE(OptimiseSet(10));
    EXPECT_EQ(kind_pixels(1), t);
    EXPECT_EQ(kind_pixels(2), u);
    EXPECT_EQ(kind_pixels(3), m);
    // The packed pieces strip at zoom 3 must cover a smaller area than the one with the hole.
    EXPECT_LT(UnitStripSize[2].width * UnitStripSize[2].height, before.width * before.height);
    // The layout on disk: packed rows of ten in index order.
    EXPECT_EQ(UnitSyms[0].left[2], 0);
    EXPECT_EQ(UnitSyms[1].left[2], UnitSyms[0].right[2] + 1);
    kvrgame::SymbolSet read;
    ASSERT_TRUE(loads_in_play_program(SetPath, read));
    EXPECT_EQ(static_cast<int>(read.hex_sym_dat.size()), counts[0]);
    EXPECT_EQ(static_cast<int>(read.unit_sym_dat.size()), counts[1]);
    EXPECT_EQ(static_cast<int>(read.mask_sym_dat.size()), counts[2]);
    for (int i = 0; i < UnitCount; ++i)
      EXPECT_EQ(read.unit_sym_dat[static_cast<std::size_t>(i)], UnitSyms[static_cast<std::size_t>(i)]);
  }
}

TEST(Optimise, AnEmptyKindKeepsItsStripsAndOddTerrainStopsBeforeWriting) {
  kvr_test::TempFolder home;
  // A new square set has no pieces yet, so its pieces strip must come out byte for byte as it was.
  make_new_set(false, 3, 20, 30, 40);
  Bytes pieces = read_all(StartFolder + "new-u3.bmp");
  ASSERT_TRUE(OptimiseSet(10));
  EXPECT_EQ(read_all(StartFolder + "new-u3.bmp"), pieces);
  // Symbols far larger than 120 pixels are copied whole.
  make_new_set(false, 3, 20, 30, 150);
  add_piece("Big", 10, 20, 140);
  add_piece("Small", 5, 6, 7);
  auto u = kind_pixels(2);
  ASSERT_TRUE(OptimiseSet(10));
  EXPECT_EQ(kind_pixels(2), u);
  // A terrain symbol of another size than symbol 1: a box, and nothing written.
  SymKind = 1;
  NewSymName = "Hill";
  ASSERT_TRUE(AddSymbol());
  // The second terrain symbol gets a 140 x 150 rectangle at zoom 3, unlike symbol 1, which the
  // optimiser refuses.
  set_rect(1, 2, 2, 150, 0, 140, 150);
  // The snapshot is taken before the refused run so the test can show that no file was created or
  // changed.
  auto files = folder_files(StartFolder);
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Warning");
  EXPECT_FALSE(OptimiseSet(10));
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(folder_files(StartFolder), files);
}

// Every tool, made to fail midway (a rename failing as a full disk would), leaves every file and the
// tables as they were.
TEST(Tools, AWriteFailingMidwayLeavesEveryFileAndTheTables) {
  ToolSets sets;
  const std::vector<std::pair<const char*, std::function<bool()>>> tools = {
      {"optimise", [] { return OptimiseSet(10); }}, {"resize", [] { return ResizeLevel(2, 3, 20, 10); }},
      {"rebuild", [] { return RebuildMasks(); }},   {"remove", [] { return RemoveSymbols(2, {1, 3}); }},
      {"reorder", [] { return ResetOrder(); }},
  };
  for (const std::string& path : sets.paths)
    for (const auto& [name, tool] : tools)
      for (int fault : {1, 4}) {
        if (std::string(name) == "reorder" && fault > 1) continue;  // one file only
        SCOPED_TRACE(path + " " + name + " " + std::to_string(fault));
        AllocSymTables();
        ASSERT_EQ(OpenSetFile(path), 1);
        std::string folder = SetFolder;
        auto files = folder_files(folder);
        // The tables are copied before the tool so the counts, pieces, masks and order can be
        // compared after the failure.
        SetTables tables = SetData;
        FailRenameForTests(fault);
        wfc::testing::Script s;
        s.answer_box(wfc::id_ok, "Error");
        EXPECT_FALSE(tool());
        EXPECT_TRUE(s.all_answers_used());
        // The fault is cleared before the comparisons, so the next iteration and later tests run
        // without it.
        FailRenameForTests(0);
        EXPECT_EQ(folder_files(folder), files);
        EXPECT_EQ(TerrainCount, tables.TerrainCount);
        EXPECT_EQ(UnitCount, tables.UnitCount);
        EXPECT_EQ(MaskCount, tables.MaskCount);
        EXPECT_TRUE(UnitSyms == tables.UnitSyms);
        EXPECT_TRUE(MaskSyms == tables.MaskSyms);
        EXPECT_TRUE(UnitOrder == tables.UnitOrder);
      }
}

TEST(Resize, ScalingAndSnapping) {
  // As these values show, -15 divides by 1.5 and 15 multiplies by 1.5. With the third argument
  // true, the result snaps to a multiple of five: 40 / 1.5 = 26.7 gives 26, or 25 when snapped.
  EXPECT_EQ(ScaleLength(40, -15, false), 26);
  EXPECT_EQ(ScaleLength(40, -15, true), 25);
  EXPECT_EQ(ScaleLength(40, 15, true), 60);
  EXPECT_EQ(ScaleLength(6, -15, false), 4);
  EXPECT_EQ(ScaleLength(33, 10 * 3, true), 100);  // 99 snaps up
  EXPECT_EQ(ScaleLength(31, 20, true), 60);       // 62 snaps down
}

TEST(Resize, HexCellsFrom40To25AtZoom2WithTheHexMaskRedrawn) {
  kvr_test::TempFolder home;
  // The zoom-2 hex of 40 must become 40 / 1.5 snapped to 25. Zooms 1 and 3 must keep their pixels.
  make_new_set(true, 1, 20, 40, 60);
  add_piece("A", 10, 20, 30);
  auto zoom1 = symbol_pixels(1, 1, 1), zoom3 = symbol_pixels(1, 1, 3);
  EXPECT_EQ(ResizeCheck(2, 3, -15), 0);
  ASSERT_TRUE(ResizeLevel(2, 3, -15, 10));
  EXPECT_EQ(HexSize[1], 25);
  GetSymRect(1, 2, 1);
  EXPECT_EQ(SymRect.right - SymRect.left + 1, 25);
  GetSymRect(2, 2, 1);
  // The 20-wide piece at zoom 2 becomes 13: 20 / 1.5 = 13.3, not snapped.
  EXPECT_EQ(SymRect.right - SymRect.left + 1, 13);
  EXPECT_EQ(symbol_pixels(1, 1, 1), zoom1);
  EXPECT_EQ(symbol_pixels(1, 1, 3), zoom3);
  // Mask 1 is the hex shape drawn at 25, not a stretched one.
  gdi::Bitmap hex;
  // The expected mask is drawn fresh at 25 x 25, so a stretched copy of the old 40 mask would not
  // match.
  NewBitmap(hex, 25, 25, 1);
  DrawHexMask(2, hex);
  std::vector<gdi::Color> expected;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 25; ++x) expected.push_back(hex.pixel(x, y));
  EXPECT_EQ(symbol_pixels(3, 1, 2), expected);
  kvrgame::SymbolSet read;
  EXPECT_TRUE(loads_in_play_program(SetPath, read));
  // Zoom slot 1 is zoom 2; the 25-wide symbol starting at 0 ends at 24.
  EXPECT_EQ(read.hex_sym_dat[0].right[1], 24);
}

TEST(Resize, TheRefusalCodes) {
  kvr_test::TempFolder home;
  make_new_set(true, 1, 20, 40, 45);
  EXPECT_EQ(ResizeCheck(3, 3, 30), 3);  // 135 above 120
  make_new_set(true, 1, 20, 40, 60);
  add_piece("Big", 30, 30, 30);
  add_piece("Small", 6, 6, 6);
  // Under zoom 1 divided by 1.5, the 6-pixel piece falls to 4.
  EXPECT_EQ(ResizeCheck(1, 2, -15), 4);  // 6 becomes 4
  EXPECT_EQ(ResizeMessage(4),
            "The ReSize Operation cannot proceed.\rCode: 4 Symbol size(s) less than system min.");
  // A square set without masks is not refused for its 1 x 1 mask strip, whatever the scope.
  make_new_set(false, 3, 20, 30, 40);
  add_piece("P", 10, 10, 10);
  for (int scope : {1, 2, 3}) EXPECT_EQ(ResizeCheck(2, scope, 15), 0) << scope;
  ASSERT_TRUE(ResizeLevel(2, 3, 15, 10));
  // Growing zoom 2 by 1.5 leaves the placeholder mask strip of a set without masks at 1 x 1.
  EXPECT_EQ(MaskStripSize[1], (StripSize{1, 1}));
  kvrgame::SymbolSet read;
  EXPECT_TRUE(loads_in_play_program(SetPath, read));
}

TEST(Resize, GamePiecesLeaveTerrainAndItsMasksAlone) {
  ToolSets sets;
  AllocSymTables();
  ASSERT_EQ(OpenSetFile(sets.paths[1]), 1);
  auto t = kind_pixels(1);
  auto terrain_mask = symbol_pixels(3, 1, 2);
  StripSize terrain_strip = TerrainStripSize[1];
  GetSymRect(2, 2, 1);
  int w = SymRect.right - SymRect.left + 1;
  // This call (second argument 2, factor 2) must leave terrain pixels, the terrain strip size and
  // terrain mask 1 unchanged.
  ASSERT_EQ(ResizeCheck(2, 2, 20), 0);
  ASSERT_TRUE(ResizeLevel(2, 2, 20, 10));
  EXPECT_EQ(kind_pixels(1), t);
  EXPECT_EQ(TerrainStripSize[1], terrain_strip);
  EXPECT_EQ(symbol_pixels(3, 1, 2), terrain_mask);
  GetSymRect(2, 2, 1);
  EXPECT_EQ(SymRect.right - SymRect.left + 1, 2 * w);
  GetSymRect(3, 2, 2);  // the pieces' mask grows with them
  EXPECT_EQ(SymRect.right - SymRect.left + 1, 2 * w);
  kvrgame::SymbolSet read;
  EXPECT_TRUE(loads_in_play_program(SetPath, read));
}

TEST(Resize, TerrainWrapsEveryRSymbols) {
  kvr_test::TempFolder home;
  // One terrain symbol from the new set plus eleven added makes twelve, which at ten a row is two
  // rows.
  make_new_set(false, 3, 10, 20, 30);
  SymKind = 1;
  for (int i = 0; i < 11; ++i) {
    NewSymName = "T" + std::to_string(i);
    ASSERT_TRUE(AddSymbol());
  }
  ASSERT_TRUE(OptimiseSet(10));
  // Doubling zoom 3 makes each cell 60. Ten a row gives 600 wide, two rows give 120 tall, and
  // symbol 11 opens row two at (0, 60).
  ASSERT_TRUE(ResizeLevel(3, 1, 20, 10));
  EXPECT_EQ(TerrainStripSize[2], (StripSize{600, 120}));
  GetSymRect(1, 3, 11);
  EXPECT_EQ(SymRect.left, 0);
  EXPECT_EQ(SymRect.top, 60);
}

// Square set, three transparent pieces with values 5, 2, 9 and masks left over from removed symbols.
TEST(Rebuild, ValuesBecomeOneTwoThreeAndMasksFollowThePictures) {
  kvr_test::TempFolder home;
  make_new_set(false, 3, 10, 20, 30);
  for (const char* n : {"A", "B", "C", "D"}) add_piece(n, 6, 8, 10);
  // Piece 1 has black corners, pieces 2-4 are painted without black except piece 3 (opaque, value 0).
  auto strips_paint = [](int index, bool black_border) {
    for (int z = 1; z <= 3; ++z) {
      StripFileName(2, z);
      gdi::Bitmap b = strip(WorkText);
      gdi::Bitmap c = b.converted(24);
      GetSymRect(2, z, index);
      for (int y = SymRect.top; y <= SymRect.bottom; ++y)
        for (int x = SymRect.left; x <= SymRect.right; ++x) {
          bool edge = y == SymRect.top || x == SymRect.left;
          c.set_pixel(x, y, black_border && edge ? gdi::black : gdi::rgb(200, 10, 10));
        }
      ASSERT_TRUE(gdi::write_bmp_file(WorkText, c));
    }
  };
  for (int i = 1; i <= 4; ++i) strips_paint(i, i != 2);
  MaskCount = 9;
  // Nine masks are declared, more than the pieces need, so the rebuild must shrink the mask table
  // to the three in use.
  for (int m = 1; m <= 9; ++m) std::memcpy(MaskSyms[static_cast<std::size_t>(m - 1)].name, "XIMG", 4);
  UnitSyms[0].value = 5;
  UnitSyms[1].value = 2;
  UnitSyms[2].value = 0;
  UnitSyms[3].value = 9;
  ASSERT_TRUE(RebuildMasks());
  // The nonzero values 5, 2, 9 are renumbered 1, 2, 3 in piece order. The opaque piece keeps 0.
  EXPECT_EQ(MaskCount, 3);
  EXPECT_EQ(UnitSyms[0].value, 1);
  EXPECT_EQ(UnitSyms[1].value, 2);
  EXPECT_EQ(UnitSyms[2].value, 0);
  EXPECT_EQ(UnitSyms[3].value, 3);
  // White exactly where the picture is black: piece 1's top and left edges; piece 2 all opaque (black).
  GetSymRect(2, 3, 1);
  std::vector<gdi::Color> m1 = symbol_pixels(3, 1, 3), m2 = symbol_pixels(3, 2, 3);
  int w = SymRect.right - SymRect.left + 1;
  for (std::size_t k = 0; k < m1.size(); ++k) {
    int x = static_cast<int>(k) % w, y = static_cast<int>(k) / w;
    EXPECT_EQ(m1[k], x == 0 || y == 0 ? gdi::white : gdi::black) << k;
  }
  EXPECT_EQ(std::count(m2.begin(), m2.end(), gdi::white), 0);
  GetSymRect(3, 3, 1);
  EXPECT_EQ(SymRect.left, 1);  // as every first symbol of an empty kind
  kvrgame::SymbolSet read;
  EXPECT_TRUE(loads_in_play_program(SetPath, read));
  EXPECT_EQ(read.mask_sym_dat.size(), 3u);
}

TEST(Rebuild, AHexSetKeepsTheHexShapeAsMaskOneAndTheFixturesLoad) {
  ToolSets sets;
  for (const std::string& path : sets.paths) {
    SCOPED_TRACE(path);
    AllocSymTables();
    ASSERT_EQ(OpenSetFile(path), 1);
    auto t = kind_pixels(1), u = kind_pixels(2);
    ASSERT_TRUE(RebuildMasks());
    EXPECT_EQ(kind_pixels(1), t);
    EXPECT_EQ(kind_pixels(2), u);
    // In a hex set, terrain symbol 1 must point to mask 1, and that mask must equal the hex drawn
    // at the zoom-3 cell size.
    if (HexSet == 1) {
      EXPECT_EQ(TerrainSyms[0].value, 1);
      gdi::Bitmap hex;
      NewBitmap(hex, HexSize[2], HexSize[2], 1);
      DrawHexMask(3, hex);
      std::vector<gdi::Color> expected;
      for (int y = 0; y < HexSize[2]; ++y)
        for (int x = 0; x < HexSize[2]; ++x) expected.push_back(hex.pixel(x, y));
      EXPECT_EQ(symbol_pixels(3, 1, 3), expected);
    }
    // Each nonzero piece value must name an existing mask.
    for (int i = 0; i < UnitCount; ++i) {
      if (UnitSyms[static_cast<std::size_t>(i)].value > 0) {
        EXPECT_LE(UnitSyms[static_cast<std::size_t>(i)].value, MaskCount);
      }
    }
    kvrgame::SymbolSet read;
    EXPECT_TRUE(loads_in_play_program(SetPath, read));
    EXPECT_EQ(static_cast<int>(read.mask_sym_dat.size()), MaskCount);
  }
}

TEST(RemoveMany, RenumbersTheSymbolInEditAndEndsTheEditOfARemovedOne) {
  kvr_test::TempFolder home;
  make_new_set(false, 3, 10, 20, 30);
  for (const char* n : {"A", "B", "C", "D", "E"}) add_piece(n, 6, 8, 10);
  SymKind = 2;
  SymIndex = 5;
  // An order missing symbols (as one not yet updated by the list) is made whole: 5, 2, 1, 3, 4.
  UnitOrder[0] = 5;
  UnitOrder[1] = 2;
  UnitOrder[2] = 0;
  UnitOrder[3] = 0;
  UnitOrder[4] = 1;
  // With the order filled out as 5, 2, 1, 3, 4, removing 2 and 3 leaves old 5, 1, 4, which are
  // renumbered 3, 1, 2. The symbol in edit (5) likewise becomes 3.
  ASSERT_TRUE(RemoveSymbols(2, {2, 3}));
  EXPECT_EQ(UnitCount, 3);
  EXPECT_EQ(SymIndex, 3);
  EXPECT_EQ(std::string(UnitSyms[2].name), "E");
  EXPECT_EQ((std::vector<int>(UnitOrder.begin(), UnitOrder.begin() + 3)), (std::vector<int>{3, 1, 2}));
  // Gives the edit images content so the test can show that removing the symbol in edit empties
  // them.
  SymImages[0].create(4, 4, 24);
  SymIndex = 2;
  ASSERT_TRUE(RemoveSymbols(2, {2}));
  EXPECT_EQ(SymIndex, 0);
  EXPECT_TRUE(SymImages[0].empty());
  // Terrain symbol 1 is never removed.
  ASSERT_TRUE(RemoveSymbols(1, {1}));
  EXPECT_EQ(TerrainCount, 1);
  kvrgame::SymbolSet read;
  EXPECT_TRUE(loads_in_play_program(SetPath, read));
}

}  // namespace
