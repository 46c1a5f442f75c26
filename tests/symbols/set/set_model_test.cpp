#include "symbols/set/set_model.h"

#include <gtest/gtest.h>

#include "platform/gdi/canvas.h"
#include "platform/testing/script.h"
#include "symbols/set/set_change.h"
#include "tests/support/temp_folder.h"
#include "tests/symbols/set/set_test_support.h"

namespace {

using namespace kvrsym;
using namespace kvrsym_test;

TEST(SetModel, NewSetsHaveTheirNineStripsOfBothKinds) {
  struct Case {
    bool hex;
    int masks;
    int mask_strip_side;
  } cases[] = {{true, 1, 40}, {false, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex ? "hex" : "square");
    make_new_set(c.hex);
    EXPECT_EQ(TerrainCount, 1);
    EXPECT_EQ(UnitCount, 0);
    EXPECT_EQ(MaskCount, c.masks);
    EXPECT_STREQ(TerrainSyms[0].name, "Blank");
    EXPECT_EQ(TerrainSyms[0].value, c.hex ? 1 : 0);
    for (const char* s : {"-t1", "-t2", "-t3", "-u1", "-u2", "-u3", "-m1", "-m2", "-m3"})
      EXPECT_TRUE(std::filesystem::exists(StartFolder + "new" + s + ".bmp")) << s;
    EXPECT_TRUE(std::filesystem::exists(StartFolder + "new.sdx"));
    gdi::Bitmap t3 = strip(StartFolder + "new-t3.bmp"), m3 = strip(StartFolder + "new-m3.bmp"),
                u1 = strip(StartFolder + "new-u1.bmp");
    EXPECT_EQ(t3.width(), 40);
    EXPECT_EQ(t3.bits(), 24);
    EXPECT_EQ(u1.width(), 1);
    EXPECT_EQ(m3.bits(), 1);
    EXPECT_EQ(m3.width(), c.mask_strip_side);
    if (c.hex) {
      // White cell, black outside; the mask the other way round.
      EXPECT_EQ(t3.pixel(20, 20), gdi::white);
      EXPECT_EQ(t3.pixel(0, 0), gdi::black);
      EXPECT_EQ(m3.pixel(20, 20), gdi::black);
      EXPECT_EQ(m3.pixel(0, 0), gdi::white);
      EXPECT_EQ(MaskSyms[0].right[2], 39);
    }
    kvrgame::SymbolSet read;
    EXPECT_TRUE(loads_in_play_program(SetPath, read));
    EXPECT_EQ(read.hex_sym_dat.size(), 1u);
    reset_symbol_set_state();
  }
}

TEST(SetModel, TheFirstPieceStartsAtXOne) {
  make_new_set(true);
  add_piece("Tank", 10, 15, 20);
  for (int zoom = 1; zoom <= 3; ++zoom) {
    GetSymRect(2, zoom, 1);
    int w = zoom == 1 ? 10 : zoom == 2 ? 15 : 20;
    EXPECT_EQ(SymRect.left, 1);
    EXPECT_EQ(SymRect.top, 0);
    EXPECT_EQ(SymRect.right, w);
    EXPECT_EQ(UnitStripSize[zoom - 1].width, w + 1);
    gdi::Bitmap b = strip(StartFolder + "new-u" + std::to_string(zoom) + ".bmp");
    EXPECT_EQ(b.width(), w + 1);
    EXPECT_EQ(b.pixel(1, 0), TransColor);
  }
  EXPECT_EQ(UnitSyms[0].value, 0);
  // The new piece takes its place in the display order before the set and its order file are written.
  EXPECT_EQ(UnitOrder[0], 1);
  EXPECT_EQ(read_all(StartFolder + "new.sdx"), Bytes({'1', '\r', '\n', '1', '\r', '\n'}));
  kvrgame::SymbolSet read;
  ASSERT_TRUE(loads_in_play_program(SetPath, read));
  EXPECT_STREQ(read.unit_sym_dat[0].name, "Tank");
}

TEST(SetModel, ARowBreaksPastTwentyThousandPixelsThenKeepsToTheStripWidth) {
  make_new_set(false);
  // Strips past 20000 pixels bring the optimise warning after each write.
  wfc::testing::Script s;
  s.answer_unqueued([](const wfc::testing::BoxRecord&) { return wfc::id_ok; });
  // One wide piece fills the first row almost to the limit.
  add_piece("Wide", 4, 4, 19979, 4, 4, 4);
  EXPECT_EQ(UnitSyms[0].right[2], 19979);
  add_piece("Fits", 4, 4, 21, 4, 4, 4);  // right edge 20000: still the first row
  EXPECT_EQ(UnitSyms[1].top[2], 0);
  EXPECT_EQ(UnitSyms[1].right[2], 20000);
  add_piece("Breaks", 4, 4, 21, 4, 4, 4);  // would end at 20021
  for (int z = 0; z < 3; ++z) {
    EXPECT_EQ(UnitSyms[2].left[z], 0) << z;
    EXPECT_EQ(UnitSyms[2].top[z], 4) << z;
    EXPECT_EQ(UnitStripSize[z].height, 8) << z;
  }
  EXPECT_EQ(UnitStripSize[2].width, 20001);
  EXPECT_EQ(strip(StartFolder + "new-u3.bmp").width(), 20001);
  // Opened again, the set has two rows, and rows keep within the strip width of 20001.
  ASSERT_EQ(OpenSetFile(SetPath), 1);
  EXPECT_EQ(RowLimit[1], 20001);
  add_piece("Next", 4, 4, 21, 4, 4, 4);
  EXPECT_EQ(UnitSyms[3].top[2], 4);
  EXPECT_EQ(UnitSyms[3].left[2], 21);
  for (const auto& b : s.boxes()) EXPECT_EQ(b.caption, "Warning");
}

// Adding a piece writes each strip as the plain way makes it: the old strip copied into a black strip of
// the new size and the new place filled with the transparent colour, encoded whole; so whether the strip
// grows (wider, or a new row) or the new place was free in its last row, and with rows padded (a strip
// 19987 pixels wide) or not.
TEST(SetModel, AddingAPieceWritesThePlainCopyOfEachStrip) {
  make_new_set(false);
  wfc::testing::Script s;
  s.answer_unqueued([](const wfc::testing::BoxRecord&) { return wfc::id_ok; });  // the optimise warning
  auto add_and_compare = [](const std::string& name, int w1, int w2, int w3, int h) {
    SCOPED_TRACE(name);
    gdi::Bitmap old[3];
    for (int z = 0; z < 3; ++z) {
      StripFileName(2, z + 1);
      old[z] = strip(WorkText);
    }
    add_piece(name, w1, w2, w3, h, h, h);
    for (int z = 0; z < 3; ++z) {
      gdi::Bitmap want;
      ASSERT_TRUE(want.create(UnitStripSize[z].width, UnitStripSize[z].height, 24));
      gdi::Canvas c(&want);
      c.bit_blt(0, 0, old[z].width(), old[z].height(), old[z], 0, 0, gdi::srccopy);
      GetSymRect(2, z + 1, UnitCount);
      c.fill_rect({SymRect.left, SymRect.top, SymRect.right + 1, SymRect.bottom + 1}, TransColor);
      StripFileName(2, z + 1);
      EXPECT_EQ(read_all(WorkText), gdi::write_bmp(want)) << "zoom " << z + 1;
    }
    // The set file is the tables encoded afresh, whatever the writes before left behind.
    EXPECT_EQ(read_all(SetPath), kvrgame::encode_set_252(TablesAsSet(), HexOrient));
  };
  add_and_compare("First", 5, 6, 7, 4);      // from the one-pixel strips, rows of 18 and 24 bytes
  add_and_compare("Wide", 4, 4, 19979, 4);   // the first row almost to its limit
  add_and_compare("Breaks", 4, 4, 21, 4);    // a second row
  ASSERT_EQ(OpenSetFile(SetPath), 1);        // rows now keep to the strip width
  add_and_compare("Room", 3, 3, 21, 4);      // free room in the last row of the widest strip
  add_and_compare("MoreRoom", 3, 3, 30, 3);  // and again, lower than the row
  EXPECT_EQ(UnitSyms[4].top[2], 4);
  EXPECT_EQ(UnitStripSize[2].width, 19987);  // the new places were free: the widest strip kept its size
  DelIndex = 2;
  ASSERT_TRUE(DeleteSymbol());
  EXPECT_EQ(UnitCount, 4);
  EXPECT_EQ(read_all(SetPath), kvrgame::encode_set_252(TablesAsSet(), HexOrient));
}

TEST(SetModel, StoringKeepsTheMaskInStep) {
  struct Case {
    const char* what;
    int kind;
    bool converted;
    int value_before;  // -1: leave as made
    int transparent;
    int masks_after;
    int value_after;
  } cases[] = {
      {"hex terrain made transparent gets a mask", 1, false, -1, 1, 2, 2},
      {"hex terrain of value 0 gets no mask action", 1, false, 0, 1, 1, 0},
      {"piece made transparent gets a mask", 2, false, -1, 1, 2, 2},
      {"piece left opaque gets none", 2, false, -1, 0, 1, 0},
      {"a converted set never gets one", 2, true, -1, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make_new_set(true);
    if (c.kind == 2) add_piece("P", 6, 8, 10);
    if (c.converted) {
      ConvertedSet = 1;
      ASSERT_TRUE(WriteSet());
    }
    SymKind = c.kind;
    SymIndex = c.kind == 1 ? 1 : 1;
    if (c.value_before >= 0) SymTable(c.kind)[0].value = c.value_before;
    LoadSymImages();
    paint_images(gdi::rgb(200, 10, 10));
    SymTransparent = c.transparent;
    ASSERT_TRUE(StoreSymImages());
    EXPECT_EQ(MaskCount, c.masks_after);
    EXPECT_EQ(SymTable(c.kind)[0].value, c.value_after);
    if (c.masks_after == 2) {
      // The new mask is white where the picture is black.
      GetSymRect(3, 3, 2);
      gdi::Bitmap m = strip(StartFolder + "new-m3.bmp");
      EXPECT_EQ(m.pixel(SymRect.left, SymRect.top), gdi::white);
      EXPECT_EQ(m.pixel(SymRect.left + 2, SymRect.top + 2), gdi::black);
    }
    kvrgame::SymbolSet read;
    EXPECT_TRUE(loads_in_play_program(SetPath, read));
    reset_symbol_set_state();
  }
}

TEST(SetModel, StoringAnOpaqueSymbolRemovesItsMaskAndATransparentOneUpdatesIt) {
  make_new_set(true);
  add_piece("P", 6, 8, 10);
  SymKind = 2;
  SymIndex = 1;
  LoadSymImages();
  paint_images(gdi::rgb(0, 200, 0));
  SymTransparent = 1;
  ASSERT_TRUE(StoreSymImages());
  ASSERT_EQ(UnitSyms[0].value, 2);
  // Now all opaque but the corner: the mask follows.
  for (auto& img : SymImages) {
    img.fill(gdi::rgb(0, 200, 0));
    img.set_pixel(0, 0, gdi::black);
  }
  ASSERT_TRUE(StoreSymImages());
  EXPECT_EQ(MaskCount, 2);
  GetSymRect(3, 3, 2);
  gdi::Bitmap m = strip(StartFolder + "new-m3.bmp");
  EXPECT_EQ(m.pixel(SymRect.left, SymRect.top), gdi::white);
  EXPECT_EQ(m.pixel(SymRect.left, SymRect.top + 1), gdi::black);
  SymTransparent = 0;
  ASSERT_TRUE(StoreSymImages());
  EXPECT_EQ(MaskCount, 1);
  EXPECT_EQ(UnitSyms[0].value, 0);
}

TEST(SetModel, StoringOneOfSymbolsSharingAMaskGivesItItsOwn) {
  make_new_set(true);
  add_piece("A", 6, 8, 10);
  add_piece("B", 6, 8, 10);
  SymKind = 2;
  SymIndex = 1;
  LoadSymImages();
  paint_images(gdi::rgb(0, 0, 200));
  SymTransparent = 1;
  ASSERT_TRUE(StoreSymImages());
  // As the other programs' sets may have it: B draws with A's mask.
  UnitSyms[1].value = 2;
  ASSERT_TRUE(WriteSet());
  std::vector<gdi::Color> shared = symbol_pixels(3, 2, 3);
  SymIndex = 2;
  LoadSymImages();
  for (auto& img : SymImages) img.fill(gdi::rgb(9, 9, 9));  // all opaque, unlike the shared mask
  SymTransparent = 1;
  ASSERT_TRUE(StoreSymImages());
  EXPECT_EQ(MaskCount, 3);
  EXPECT_EQ(UnitSyms[0].value, 2);
  EXPECT_EQ(UnitSyms[1].value, 3);
  EXPECT_EQ(symbol_pixels(3, 2, 3), shared);
  // B's own mask goes with B; A's stays as it was.
  DelIndex = 2;
  ASSERT_TRUE(DeleteSymbol());
  EXPECT_EQ(MaskCount, 2);
  EXPECT_EQ(symbol_pixels(3, 2, 3), shared);
}

TEST(SetModel, DeletingKeepsASharedMaskAndRemovesAnOwnOne) {
  make_new_set(true);
  add_piece("A", 6, 8, 10);
  add_piece("B", 6, 8, 10);
  UnitSyms[0].value = 1;  // both draw with the hex shape, mask 1
  UnitSyms[1].value = 1;
  ASSERT_TRUE(WriteSet());
  SymKind = 2;
  DelIndex = 1;
  ASSERT_TRUE(DeleteSymbol());
  EXPECT_EQ(MaskCount, 1);
  EXPECT_EQ(UnitCount, 1);
  EXPECT_STREQ(UnitSyms[0].name, "B");
}

TEST(SetModel, ADeleteRenumbersLaterMasksAndLeavesHatchedHoles) {
  make_new_set(true);
  for (const char* name : {"A", "B", "C"}) add_piece(name, 8, 8, 16);
  SymKind = 2;
  for (int i : {1, 3}) {
    SymIndex = i;
    LoadSymImages();
    paint_images(gdi::rgb(100, 100, 100));
    SymTransparent = 1;
    ASSERT_TRUE(StoreSymImages());
  }
  ASSERT_EQ(UnitSyms[0].value, 2);
  ASSERT_EQ(UnitSyms[2].value, 3);
  std::vector<gdi::Color> mask_of_c = symbol_pixels(3, 3, 3);
  std::vector<gdi::Color> c_pixels = symbol_pixels(2, 3, 3);
  GetSymRect(2, 3, 1);
  SymRectangle hole = SymRect;
  GetSymRect(3, 3, 2);
  SymRectangle mask_hole = SymRect;
  DelIndex = 1;
  ASSERT_TRUE(DeleteSymbol());
  EXPECT_EQ(UnitCount, 2);
  EXPECT_EQ(MaskCount, 2);
  EXPECT_STREQ(UnitSyms[0].name, "B");
  EXPECT_EQ(UnitSyms[0].value, 0);
  EXPECT_EQ(UnitSyms[1].value, 2);
  EXPECT_EQ(UnitSyms[2].name[0], 0);
  EXPECT_EQ(symbol_pixels(3, 2, 3), mask_of_c);
  EXPECT_EQ(symbol_pixels(2, 2, 3), c_pixels);
  // Hatch lines are black; the pixels between keep their colours.
  gdi::Bitmap u3 = strip(StartFolder + "new-u3.bmp");
  int x = hole.left + 1, y = hole.top + 1;
  EXPECT_EQ(u3.pixel(8, 0), gdi::black);
  EXPECT_EQ(u3.pixel(x, y), gdi::rgb(100, 100, 100)) << x << "," << y;
  gdi::Bitmap m3 = strip(StartFolder + "new-m3.bmp");
  EXPECT_EQ(m3.pixel(mask_hole.left + (8 - mask_hole.left % 8) % 8, 0), gdi::black);
  kvrgame::SymbolSet read;
  EXPECT_TRUE(loads_in_play_program(SetPath, read));
  EXPECT_EQ(read.unit_sym_dat.size(), 2u);
}

TEST(SetModel, ACopyGetsAMaskOfItsOwn) {
  make_new_set(true);
  add_piece("A", 6, 8, 10);
  SymKind = 2;
  SymIndex = 1;
  LoadSymImages();
  paint_images(gdi::rgb(1, 2, 3));
  SymTransparent = 1;
  ASSERT_TRUE(StoreSymImages());
  std::vector<gdi::Color> source_mask = symbol_pixels(3, 2, 3);
  NewSymName = "A copy";
  ASSERT_TRUE(CopySymbol(1));
  EXPECT_EQ(UnitCount, 2);
  EXPECT_EQ(MaskCount, 3);
  EXPECT_EQ(UnitSyms[0].value, 2);
  EXPECT_EQ(UnitSyms[1].value, 3);
  EXPECT_EQ(symbol_pixels(3, 3, 3), source_mask);
  EXPECT_EQ(symbol_pixels(3, 2, 3), source_mask);
  EXPECT_EQ(symbol_pixels(2, 2, 1), symbol_pixels(2, 1, 1));
  kvrgame::SymbolSet read;
  EXPECT_TRUE(loads_in_play_program(SetPath, read));
}

TEST(SetModel, RectanglesAndRowBottoms) {
  make_new_set(false);
  add_piece("Low", 4, 4, 10, 4, 4, 30);
  add_piece("High", 4, 4, 10, 4, 4, 50);
  GetSymRect(2, 3, 0);
  EXPECT_EQ(SymRect.bottom, -1);
  EXPECT_EQ(SymRect.right, 0);
  struct Case {
    int index, count, want;
  } cases[] = {{0, 2, -1}, {1, 0, 29}, {1, 1, 29}, {1, 2, 49}, {2, 2, 49}};
  for (const auto& c : cases)
    EXPECT_EQ(RowBottom(2, 3, c.index, c.count), c.want) << c.index << "/" << c.count;
  ASSERT_TRUE(LoadKindStrips(2));
  EXPECT_EQ(KindStrips[2].width(), 21);
  EXPECT_EQ(KindStrips[2].height(), 50);
  ASSERT_TRUE(LoadMaskStrip(1));
  EXPECT_EQ(MaskStripBmp.bits(), 1);
}

TEST(SetModel, HexOutlines) {
  struct Case {
    int size, orient, count;
    HexSegment first, last;
  } cases[] = {
      {5, 1, 4, {1, 0, 3, 0}, {4, 1, 4, 3}},     {5, 3, 4, {1, 0, 3, 0}, {4, 1, 4, 3}},
      {10, 1, 12, {2, 0, 7, 0}, {7, 8, 7, 9}},   {10, 2, 12, {0, 2, 0, 7}, {8, 7, 9, 7}},
      {20, 1, 6, {4, 0, 15, 0}, {4, 19, 0, 10}}, {20, 2, 6, {0, 4, 0, 15}, {10, 19, 0, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + "/" + std::to_string(c.orient));
    BuildHexOutline(c.size, c.orient);
    ASSERT_EQ(HexOutline.count, c.count);
    auto same = [](const HexSegment& a, const HexSegment& b) {
      return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
    };
    EXPECT_TRUE(same(HexOutline.seg[0], c.first));
    EXPECT_TRUE(same(HexOutline.seg[c.count - 1], c.last));
  }
  // A grid after a hex keeps none of the hex's segments.
  BuildHexOutline(20, 1);
  BuildHexOutline(20, 3);
  EXPECT_EQ(HexOutline.count, 0);
}

TEST(SetModel, CheckStripsRepairsOnlyASetWithoutTerrainStrips) {
  make_new_set(true);
  std::string folder = StartFolder;
  // Spelt in capitals, as the play program's sets are: nothing is missing.
  for (const char* z : {"1", "2", "3"})
    std::filesystem::rename(folder + "new-t" + z + ".bmp", folder + "NEW-T" + z + ".BMP");
  ASSERT_EQ(OpenSetFile(folder + "new.set"), 1);
  EXPECT_EQ(CheckStrips(), 9);
  EXPECT_FALSE(std::filesystem::exists(folder + "new-t1.bmp"));
  EXPECT_EQ(TerrainSyms[0].right[2], 39);
  // Without any terrain strip the set gets a blank 120-pixel square.
  for (const char* z : {"1", "2", "3"}) ASSERT_TRUE(std::filesystem::remove(folder + "NEW-T" + z + ".BMP"));
  EXPECT_EQ(CheckStrips(), 9);
  EXPECT_EQ(HexSize[0], 120);
  EXPECT_EQ(HexSet, 0);
  EXPECT_EQ(strip(folder + "new-t2.bmp").width(), 120);
  // One piece strip missing: the set counts as incomplete and the open set stays open.
  std::filesystem::remove(folder + "new-u2.bmp");
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Error");
  SetTables before = SetData;
  EXPECT_EQ(OpenSetFile(folder + "new.set"), -1);
  EXPECT_EQ(SetData.TerrainCount, before.TerrainCount);
  EXPECT_EQ(SetPath, before.SetPath);
}

TEST(SetModel, AFullMaskTableRefusesWithAMessage) {
  make_new_set(true);
  add_piece("A", 6, 8, 10);
  MaskCount = MaxSymbols;
  SymKind = 2;
  SymIndex = 1;
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Warning");
  EXPECT_FALSE(AddMask(1));
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(UnitSyms[0].value, 0);
}

TEST(SetModel, AChangeThatCannotWriteAllItsFilesLeavesEveryFileAndTheTables) {
  make_new_set(true);
  add_piece("A", 6, 8, 10);
  auto files = folder_files(StartFolder);
  int units = UnitCount;
  std::vector<symbol_struct> records = UnitSyms;
  // A rename failing as a full disk would: first, midway, last (three strips, the set, its order).
  for (int fault : {1, 3, 5}) {
    SCOPED_TRACE(fault);
    FailRenameForTests(fault);
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Error");
    SymKind = 2;
    NewSymName = "B";
    EXPECT_FALSE(AddSymbol());
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_EQ(folder_files(StartFolder), files);
    EXPECT_EQ(UnitCount, units);
    EXPECT_TRUE(UnitSyms == records);
  }
  // A strip that cannot be read stops the change before anything is written.
  std::string strip_path = StartFolder + "new-u2.bmp";
  Bytes strip_bytes = read_all(strip_path);
  write_all(strip_path, Bytes{'B', 'M', 1, 2});
  files = folder_files(StartFolder);
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Error");
    SymKind = 2;
    NewSymName = "C";
    EXPECT_FALSE(AddSymbol());
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_EQ(folder_files(StartFolder), files);
    EXPECT_EQ(UnitCount, units);
  }
  write_all(strip_path, strip_bytes);
  // Something in the way of the order file fails before any file is touched.
  std::filesystem::remove(StartFolder + "new.sdx");
  std::filesystem::create_directory(StartFolder + "new.sdx");
  files = folder_files(StartFolder);
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Error");
  SymKind = 2;
  DelIndex = 1;
  EXPECT_FALSE(DeleteSymbol());
  EXPECT_EQ(folder_files(StartFolder), files);
  EXPECT_EQ(UnitCount, units);
}

// A file to remove goes with the files written: moved aside when its turn comes, put back when any later
// rename fails, deleted once all are in place. No temporary or moved-aside file is left either way.
TEST(SetChange, ARemovedFileGoesWithTheOthersAndComesBackOnFailure) {
  kvr_test::TempFolder dir;
  const Bytes old_a{1, 2, 3}, old_b{4, 5}, old_c{6}, new_a{7, 7}, new_b{8};
  write_all(dir.file("a"), old_a);
  write_all(dir.file("b"), old_b);
  write_all(dir.file("c"), old_c);
  const auto before = folder_files(dir.path());
  const std::vector<FileToWrite> files{{dir.file("a"), new_a, nullptr, false},
                                       {dir.file("c"), {}, nullptr, true},
                                       {dir.file("b"), new_b, nullptr, false}};
  // The removal's own step fails, then the file after it.
  for (int fault : {2, 3}) {
    SCOPED_TRACE(fault);
    FailRenameForTests(fault);
    std::string failed;
    EXPECT_FALSE(WriteFilesTogether(files, failed));
    EXPECT_EQ(failed, files[static_cast<std::size_t>(fault - 1)].path);
    EXPECT_EQ(folder_files(dir.path()), before);
  }
  std::string failed;
  ASSERT_TRUE(WriteFilesTogether(files, failed));
  const std::vector<std::pair<std::string, Bytes>> after{{"a", new_a}, {"b", new_b}};
  EXPECT_EQ(folder_files(dir.path()), after);
  // A file to remove that is not there is no failure.
  EXPECT_TRUE(WriteFilesTogether({{dir.file("c"), {}, nullptr, true}}, failed));
  EXPECT_EQ(folder_files(dir.path()), after);
}

}  // namespace
