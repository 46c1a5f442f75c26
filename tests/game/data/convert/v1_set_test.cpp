#include "game/data/convert/v1_set.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>

#include "game/data/convert/v1_files.h"
#include "game/data/files/symbol_set_file.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/hand_over.h"
#include "game/main/main_services.h"
#include "game/main/program_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/temp_folder.h"
#include "tests/support/v1_files.h"

namespace kvrgame {
namespace {

namespace fs = std::filesystem;
using kvr_test::Bytes;

std::map<std::string, Bytes> folder_bytes(const std::string& folder) {
  std::map<std::string, Bytes> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().filename().string()] = kvr_test::read_bytes(e.path().string());
  return files;
}

// The colour number of a strip pixel, rows stored bottom first.
int strip_pixel(const Bytes& bmp, int x, int y) {
  const int row = bmp[18] | (bmp[19] << 8);
  const int height = bmp[22] | (bmp[23] << 8);
  return bmp[1078 + static_cast<std::size_t>(height - 1 - y) * row + x];
}
int strip_width(const Bytes& bmp) {
  return bmp[18] | (bmp[19] << 8);
}
int strip_height(const Bytes& bmp) {
  return bmp[22] | (bmp[23] << 8);
}

class V1Set : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    install_main_services();
  }
  void TearDown() override {
    install_services(nullptr);
    reset_program_state();
  }

  // Converts OLDSET.SET of the folder, the name form answered with `name` (closed when empty).
  bool convert(const std::string& name, wfc::testing::Script& s) {
    s.on_every_open("ID_RenameVersion1FileForm", [name](wfc::testing::Form& f) {
      if (name.empty()) {
        f.close();
        return;
      }
      f.type("name_to_edit", name);
      f.click("ok_button");
    });
    s.answer_unqueued([](const wfc::testing::BoxRecord&) { return wfc::id_ok; });
    sym_set_path = wfc::WFilePath(dir.file("OLDSET.SET"));
    file_resolved = 1;
    return convert_v1_set();
  }
  bool convert(const std::string& name) {
    wfc::testing::Script s;
    return convert(name, s);
  }
  SymbolSet read_new(const std::string& name) {
    wfc::ByteReader in;
    EXPECT_TRUE(in.open(dir.file(name + ".SET")));
    SymbolSet set;
    SetReadError error;
    EXPECT_TRUE(read_set(in, set, error));
    return set;
  }

  kvr_test::TempFolder dir;
};

TEST_F(V1Set, TheSampleSetBecomesNineStripsAndACurrentSetAndTheOldFilesAreMarked) {
  kvr_test::write_v1_set(dir.path(), "OLDSET", kvr_test::sample_v1_set());
  wfc::testing::Script s;
  ASSERT_TRUE(convert("NEWSET", s));
  EXPECT_EQ(sym_set_path.path(), dir.file("NEWSET.SET"));
  for (const char* f : {"OLDSET(Conv).SET", "OLDSET(Conv).TER", "OLDSET(Conv).SYM"})
    EXPECT_TRUE(fs::exists(dir.file(f)));
  for (const char* f : {"OLDSET.SET", "OLDSET.TER", "OLDSET.SYM"}) EXPECT_FALSE(fs::exists(dir.file(f)));
  // No board in the folder to relink: the conversion still succeeds after saying so.
  ASSERT_FALSE(s.boxes().empty());
  EXPECT_EQ(s.boxes().back().text,
            "Operation Aborted: Could not find any files of the appropriate type in the directory.");

  const SymbolSet set = read_new("NEWSET");
  ASSERT_EQ(set.hex_sym_dat.size(), 3u);
  ASSERT_EQ(set.unit_sym_dat.size(), 3u);
  ASSERT_EQ(set.mask_sym_dat.size(), 3u);
  EXPECT_STREQ(set.hex_sym_dat[2].name, "Hills");
  EXPECT_EQ(set.hex_sym_dat[2].value, 2);
  EXPECT_EQ(set.sym_set_flag1, 0);
  EXPECT_EQ(set.sym_set_flag2, 1);
  // Cell sides 10, 12, 16: three terrain symbols side by side, rounded up to a multiple of 4.
  EXPECT_EQ(set.sym_set_sizes.terrain.width[0], 32);
  EXPECT_EQ(set.sym_set_sizes.terrain.width[1], 36);
  EXPECT_EQ(set.sym_set_sizes.terrain.width[2], 48);
  EXPECT_EQ(set.sym_set_sizes.terrain.height[2], 16);
  EXPECT_EQ(set.hex_sym_dat[1].left[1], 12);
  EXPECT_EQ(set.hex_sym_dat[1].right[1], 23);
  EXPECT_EQ(set.mask_sym_dat[1].right[1], 23);
  // Pieces 10, 13 and 20 wide at zoom 1: columns 0-9, 10-22 and 23-42 of a strip 44 wide.
  EXPECT_EQ(set.sym_set_sizes.units.width[0], 44);
  EXPECT_EQ(set.unit_sym_dat[1].left[0], 10);
  EXPECT_EQ(set.unit_sym_dat[1].right[0], 22);
  EXPECT_EQ(set.unit_sym_dat[2].left[0], 23);
  EXPECT_EQ(set.unit_sym_dat[2].right[0], 42);
  EXPECT_EQ(set.unit_sym_dat[2].bottom[0], 8);
  EXPECT_EQ(set.sym_set_sizes.units.height[0], 9);

  // Terrain colour 0 is 15 with a white mask; the diagonal of colour 3 is 19 with a black mask.
  const Bytes t1 = kvr_test::read_bytes(dir.file("NEWSET-T1.BMP"));
  const Bytes m1 = kvr_test::read_bytes(dir.file("NEWSET-M1.BMP"));
  EXPECT_EQ(strip_pixel(t1, 0, 0), 15);
  EXPECT_EQ(strip_pixel(m1, 0, 0), 14);
  EXPECT_EQ(strip_pixel(t1, 21, 1), 19);
  EXPECT_EQ(strip_pixel(m1, 21, 1), 0);
  EXPECT_EQ(strip_pixel(t1, 22, 1), 15);
  EXPECT_EQ(strip_pixel(t1, 12, 5), v1_colour_to_index(5));
  EXPECT_EQ(strip_pixel(m1, 12, 5), 0);
  const Bytes u1 = kvr_test::read_bytes(dir.file("NEWSET-U1.BMP"));
  EXPECT_EQ(strip_pixel(u1, 10, 0), v1_colour_to_index(9));
  EXPECT_EQ(strip_pixel(u1, 9, 8), 0);  // below the 8-high first symbol, the strip stays cleared
  EXPECT_EQ(strip_pixel(u1, 43, 0), 0);
}

// The worked example of the old layout: cell bytes 15, 20, 30 and seven terrain symbols; the 212 x 30 strip's file.
TEST_F(V1Set, SevenTerrainSymbolsOfCellBytes152030GiveStripsOf212280And420) {
  kvr_test::V1Set v1;
  v1.cell_bytes = {15, 20, 30};
  for (int i = 0; i < 7; ++i) v1.terrain.push_back({"T" + std::to_string(i), {i, i, i}});
  v1.pieces = {{"P", {4, 4, 4}, {4, 4, 4}, 1}};
  kvr_test::write_v1_set(dir.path(), "OLDSET", v1);
  ASSERT_TRUE(convert("WIDE"));
  const SymbolSet set = read_new("WIDE");
  const int widths[3] = {212, 280, 420}, heights[3] = {30, 40, 60};
  for (int z = 0; z < 3; ++z) {
    EXPECT_EQ(set.sym_set_sizes.terrain.width[z], widths[z]);
    EXPECT_EQ(set.sym_set_sizes.terrain.height[z], heights[z]);
    EXPECT_EQ(set.sym_set_sizes.masks.width[z], widths[z]);
  }
  const Bytes bmp = kvr_test::read_bytes(dir.file("WIDE-T1.BMP"));
  ASSERT_EQ(bmp.size(), 7438u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(bmp[2] | (bmp[3] << 8) | (bmp[4] << 16), 7438);
  EXPECT_EQ(bmp[10] | (bmp[11] << 8), 1078);
  EXPECT_EQ(bmp[14], 40);
  EXPECT_EQ(strip_width(bmp), 212);
  EXPECT_EQ(strip_height(bmp), 30);
  EXPECT_EQ(bmp[26], 1);
  EXPECT_EQ(bmp[28], 8);
  EXPECT_EQ(bmp[38] | (bmp[39] << 8), 640);
  EXPECT_EQ(bmp[42] | (bmp[43] << 8), 480);
  init_colour_palette();
  EXPECT_EQ(bmp[54 + 4 * 17], color_table[17].blue);
  EXPECT_EQ(bmp[56 + 4 * 17], color_table[17].red);
  // Symbol 6 fills columns 180 to 209; the two columns behind it are the padding of the rounded width.
  EXPECT_EQ(strip_pixel(bmp, 180, 29), v1_colour_to_index(6));
  EXPECT_EQ(strip_pixel(bmp, 210, 29), 0);
}

// Bytes written by hand from the layouts, so that the fixture writer and the converter cannot share a
// misreading: one terrain symbol of cell byte 1 (2 x 2, 3 x 3 ... pixels) and one piece symbol whose name
// holds "(" and "[" and whose sizes are the bytes 40, 58 and 91.
TEST_F(V1Set, HandWrittenFilesWithMarkerBytesInNamesAndSizesMeasureByTheirRecords) {
  kvr_test::write_bytes(dir.file("OLDSET.SET"), {1, 1, 1, 'T', 'i', 't', 0});
  kvr_test::write_bytes(dir.file("OLDSET.TER"),
                        {'{', 'A', ':', 0, 3, 3, 0, '|', 3, 3, 3, 3, '|', 0, 0, 0, 0});
  Bytes sym = {'{', 'a', '(', '[', ':', 40, 2};
  sym.insert(sym.end(), 80, 7);
  sym.insert(sym.end(), {'[', 58, 1});
  sym.insert(sym.end(), 58, 7);
  sym.insert(sym.end(), {'(', 91, 1});
  sym.insert(sym.end(), 91, 7);
  kvr_test::write_bytes(dir.file("OLDSET.SYM"), sym);
  wfc::testing::Script s;
  ASSERT_TRUE(convert("HAND", s));
  for (const auto& box : s.boxes()) EXPECT_NE(box.caption, "Error loading file");
  const SymbolSet set = read_new("HAND");
  ASSERT_EQ(set.unit_sym_dat.size(), 1u);
  ASSERT_EQ(set.hex_sym_dat.size(), 1u);
  EXPECT_STREQ(set.unit_sym_dat[0].name, "a([");
  EXPECT_EQ(set.sym_set_sizes.units.width[0], 40);
  EXPECT_EQ(set.sym_set_sizes.units.height[0], 2);
  EXPECT_EQ(set.sym_set_sizes.units.width[1], 60);
  EXPECT_EQ(set.sym_set_sizes.units.height[1], 1);
  EXPECT_EQ(set.sym_set_sizes.units.width[2], 92);
  EXPECT_EQ(set.sym_set_sizes.units.height[2], 1);
  EXPECT_EQ(set.sym_set_sizes.terrain.width[0], 4);  // one 2-pixel cell, rounded up
  const Bytes t1 = kvr_test::read_bytes(dir.file("HAND-T1.BMP"));
  EXPECT_EQ(strip_pixel(t1, 1, 0), v1_colour_to_index(3));
  EXPECT_EQ(strip_pixel(t1, 0, 0), 15);
  const Bytes u3 = kvr_test::read_bytes(dir.file("HAND-U3.BMP"));
  EXPECT_EQ(strip_pixel(u3, 90, 0), v1_colour_to_index(7));
  EXPECT_EQ(strip_pixel(u3, 91, 0), 0);
}

TEST_F(V1Set, AStripTooWideForItsBitmapFailsWithAMessageAndWritesNothing) {
  kvr_test::V1Set v1 = kvr_test::sample_v1_set();
  v1.pieces.clear();
  for (int i = 0; i < 258; ++i) v1.pieces.push_back({"W", {255, 1, 1}, {1, 1, 1}, 2});
  kvr_test::write_v1_set(dir.path(), "OLDSET", v1);
  const auto before = folder_bytes(dir.path());
  wfc::testing::Script s;
  EXPECT_FALSE(convert("WIDE", s));
  ASSERT_FALSE(s.boxes().empty());
  EXPECT_NE(s.boxes().back().text.find("too wide"), std::string::npos);
  EXPECT_EQ(folder_bytes(dir.path()), before);
  EXPECT_EQ(sym_set_path.path(), dir.file("OLDSET.SET"));
}

// A name with a 0 byte inside ends there, in the tables kept for the load that follows as in the new file.
TEST_F(V1Set, ANameEndsAtItsFirstZeroByteInTheTablesAsInTheFile) {
  kvr_test::V1Set v1 = kvr_test::sample_v1_set();
  v1.terrain[1].name = std::string("Wo\0ods", 6);
  v1.pieces[0].name = std::string("Inf\0antry", 9);
  kvr_test::write_v1_set(dir.path(), "OLDSET", v1);
  ASSERT_TRUE(convert("ZERO"));
  const SymbolSet file = read_new("ZERO");
  EXPECT_STREQ(v1_set_work.set.hex_sym_dat[1].name, "Wo");
  EXPECT_STREQ(v1_set_work.set.unit_sym_dat[0].name, "Inf");
  EXPECT_EQ(file.hex_sym_dat, v1_set_work.set.hex_sym_dat);
  EXPECT_EQ(file.unit_sym_dat, v1_set_work.set.unit_sym_dat);
}

// A piece symbol of no width or height, or terrain cells of no side, have no rectangle in a strip: the
// conversion stops with a message naming it and writes nothing.
TEST_F(V1Set, SymbolsWithoutPixelsFailWithAMessageAndWriteNothing) {
  struct Case {
    const char* what;
    void (*damage)(kvr_test::V1Set&);
    const char* message;
  };
  const Case cases[] = {
      {"no width", [](kvr_test::V1Set& v) { v.pieces[1].width[1] = 0; },
       "The version-1 piece symbol Armour has no pixels at zoom level 2."},
      {"no height", [](kvr_test::V1Set& v) { v.pieces[0].height[0] = 0; },
       "The version-1 piece symbol Infantry has no pixels at zoom level 1."},
      {"no cell side", [](kvr_test::V1Set& v) { v.cell_bytes[2] = 0; },
       "The version-1 SET file gives no cell size for zoom level 3."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_program_state();
    install_main_services();
    kvr_test::V1Set v1 = kvr_test::sample_v1_set();
    c.damage(v1);
    kvr_test::write_v1_set(dir.path(), "OLDSET", v1);
    const auto before = folder_bytes(dir.path());
    wfc::testing::Script s;
    EXPECT_FALSE(convert("EMPTY", s));
    ASSERT_FALSE(s.boxes().empty());
    EXPECT_NE(s.boxes().back().text.find(c.message), std::string::npos) << s.boxes().back().text;
    EXPECT_EQ(folder_bytes(dir.path()), before);
    EXPECT_EQ(sym_set_path.path(), dir.file("OLDSET.SET"));
  }
}

// A strip whose file cannot be written (a folder stands in its place) fails the conversion with a message;
// the strips written before it go again and the program goes on.
TEST_F(V1Set, AStripThatCannotBeWrittenFailsWithAMessageAndLeavesNothing) {
  kvr_test::write_v1_set(dir.path(), "OLDSET", kvr_test::sample_v1_set());
  fs::create_directory(dir.file("NEWSET-M2.BMP"));
  const auto before = folder_bytes(dir.path());
  wfc::testing::Script s;
  EXPECT_FALSE(convert("NEWSET", s));
  ASSERT_FALSE(s.boxes().empty());
  EXPECT_EQ(s.boxes().back().text, "OUT error!\n\rThe strip bitmap NEWSET-M2.BMP could not be written.");
  EXPECT_EQ(folder_bytes(dir.path()), before);
  EXPECT_FALSE(fs::exists(dir.file("NEWSET-T1.BMP")));
}

TEST_F(V1Set, ClosingTheNameFormOrAnExistingConvFileLeavesTheFolderAsItWas) {
  kvr_test::write_v1_set(dir.path(), "OLDSET", kvr_test::sample_v1_set());
  auto before = folder_bytes(dir.path());
  EXPECT_FALSE(convert(""));
  EXPECT_EQ(folder_bytes(dir.path()), before);

  kvr_test::write_bytes(dir.file("OLDSET(Conv).TER"), {1, 2, 3});
  before = folder_bytes(dir.path());
  wfc::testing::Script s;
  EXPECT_FALSE(convert("NEWSET", s));
  EXPECT_EQ(folder_bytes(dir.path()), before);
  ASSERT_FALSE(s.boxes().empty());
  EXPECT_NE(s.boxes().back().text.find("OLDSET(Conv).TER"), std::string::npos);
}

// The name of the old set itself: the new set takes its place and the old one is kept under its marked name.
TEST_F(V1Set, TheOldSetsOwnNameKeepsTheOldBytesUnderTheMarkedName) {
  kvr_test::write_v1_set(dir.path(), "OLDSET", kvr_test::sample_v1_set());
  const Bytes old_set = kvr_test::read_bytes(dir.file("OLDSET.SET"));
  wfc::testing::Script s;
  s.answer_box(wfc::id_no, "File Name Warning");
  ASSERT_TRUE(convert("OLDSET", s));
  EXPECT_EQ(kvr_test::read_bytes(dir.file("OLDSET(Conv).SET")), old_set);
  EXPECT_EQ(kvr_test::read_bytes(dir.file("OLDSET.SET"))[0], 253);
}

// A name the box refuses (a character no file name takes, a name taken that the user would enter anew) comes
// back in the box as typed, to be mended; the next conversion's box proposes its own name again.
TEST_F(V1Set, ARefusedNameComesBackToBeMended) {
  kvr_test::write_v1_set(dir.path(), "OLDSET", kvr_test::sample_v1_set());
  kvr_test::write_bytes(dir.file("TAKEN.SET"), {1, 2, 3});
  wfc::testing::Script s;
  std::vector<std::string> shown;
  for (const char* typed : {"NEW.SET", "TAKEN", "NEWSET"})
    s.on_open("ID_RenameVersion1FileForm", [typed, &shown](wfc::testing::Form& f) {
      shown.push_back(f.text("name_to_edit"));
      f.type("name_to_edit", typed);
      f.click("ok_button");
    });
  s.answer_box(wfc::id_ok, "File Name Error");
  s.answer_box(wfc::id_yes, "File Name Warning");
  s.answer_unqueued([](const wfc::testing::BoxRecord&) { return wfc::id_ok; });
  sym_set_path = wfc::WFilePath(dir.file("OLDSET.SET"));
  file_resolved = 1;
  ASSERT_TRUE(convert_v1_set());
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_NE(shown[0], "NEW.SET");
  EXPECT_EQ(shown[1], "NEW.SET");
  EXPECT_EQ(shown[2], "TAKEN");
  EXPECT_EQ(sym_set_path.path(), dir.file("NEWSET.SET"));
  EXPECT_EQ(kvr_test::read_bytes(dir.file("TAKEN.SET")), (Bytes{1, 2, 3}));
}

// Cut and flipped copies of each file: a conversion that fails renames nothing and writes nothing.
TEST_F(V1Set, CutAndFlippedCopiesFailCleanly) {
  const kvr_test::V1Set v1 = kvr_test::sample_v1_set();
  const Bytes files[3] = {kvr_test::v1_set_bytes(v1), kvr_test::v1_terrain_bytes(v1),
                          kvr_test::v1_unit_bytes(v1)};
  const char* names[3] = {"OLDSET.SET", "OLDSET.TER", "OLDSET.SYM"};
  int failures = 0;
  for (int f = 0; f < 3; ++f) {
    for (std::size_t cut = 0; cut < files[f].size(); cut += std::max<std::size_t>(1, files[f].size() / 23)) {
      for (int flip = 0; flip < 2; ++flip) {
        SCOPED_TRACE(std::string(names[f]) + " at " + std::to_string(cut) + (flip ? " flipped" : " cut"));
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
        for (int g = 0; g < 3; ++g) {
          Bytes b = files[g];
          if (g == f && flip) b[cut] = static_cast<std::uint8_t>(~b[cut]);
          if (g == f && !flip) b.resize(cut);
          kvr_test::write_bytes(dir.file(names[g]), b);
        }
        const auto before = folder_bytes(dir.path());
        if (!convert("NEWSET")) {
          ++failures;
          EXPECT_EQ(folder_bytes(dir.path()), before);
        } else {
          EXPECT_TRUE(fs::exists(dir.file("NEWSET.SET")));
        }
        // Each round answers its boxes unattended; the rounds are separate runs, not a loop on one box.
        wfc::testing::reset();
        reset_program_state();
        install_main_services();
      }
    }
  }
  EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace kvrgame
