/*
 * Tests for reading and writing symbol set files: the exact bytes `WriteSet` produces, how the
 * first byte picks a version, how the order (.sdx) file is parsed and repaired, how damaged sets
 * are refused, and how sets built through the model load in the play program. All of it works on
 * the editor's global tables (`SetPath`, `StartFolder`, the symbol arrays, counts and orders), so
 * each test calls `SetStartFolder` and `AllocSymTables` before filling or reading them. Tests that
 * read a second time call `reset_symbol_set_state` first so nothing is left over from the write.
 * `DemoSet` tests work on a fresh copy of the demo game in a temporary folder.
 */
#include "symbols/set/set_files.h"

#include <gtest/gtest.h>

#include <cstring>

#include "demo/demo_game.h"
#include "fixtures/fixtures.h"
#include "platform/testing/script.h"
#include "symbols/set/set_change.h"
#include "tests/support/temp_folder.h"
#include "tests/symbols/set/set_test_support.h"

namespace {

using namespace kvrsym;
using namespace kvrsym_test;

// Appends `v` as four bytes, most significant first, as the set header and rectangles are laid
// out; for example 1001 becomes 0, 0, 3, 233.
void put_quad(Bytes& b, int v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

// One terrain symbol with a 25-character name and a value above 250, in a set of no pieces and no masks.
void one_symbol_tables() {
  // `StartFolder` must be set before `SetPath` is built from it, and `AllocSymTables` must run
  // before any table is filled.
  SetStartFolder();
  AllocSymTables();
  SetPath = StartFolder + "gold.set";
  SplitSetPath();
  HexOrient = 2;
  HexSet = 1;
  ConvertedSet = 0;
  TerrainCount = 1;
  // Exactly 25 bytes with no terminator, so a reader that stops one short, or needs a terminating
  // zero, shows up in the round trip below.
  std::memcpy(TerrainSyms[0].name, "ABCDEFGHIJKLMNOPQRSTUVWXY", 25);
  TerrainSyms[0].value = 301;
  // Every zoom level gets different numbers (1+z, 10+z, ...), so a field read from the wrong zoom
  // or into the wrong edge changes the bytes.
  for (int z = 0; z < 3; ++z) {
    TerrainSyms[0].left[z] = 1 + z;
    TerrainSyms[0].top[z] = 10 + z;
    TerrainSyms[0].right[z] = 100 + z;
    TerrainSyms[0].bottom[z] = 1000 + z;
    TerrainStripSize[z] = {101 + z, 1001 + z};
    // Pieces and masks have no symbols but still carry strip sizes; the 1×1 sizes show up in the
    // golden bytes as six quads of 1 per kind.
    UnitStripSize[z] = {1, 1};
    MaskStripSize[z] = {1, 1};
  }
  // The single order line, which becomes "1\r\n" in gold.sdx.
  TerrainOrder[0] = 1;
}

TEST(SetFiles, WriteSetGivesTheGoldenBytes) {
  one_symbol_tables();
  ASSERT_TRUE(WriteSet());
  // Version 252, then `HexOrient`, `HexSet` and `ConvertedSet` as set above, then the terrain
  // count as the pair 0, 1.
  Bytes want = {252, 2, 1, 0, 0, 1};
  for (int z = 0; z < 3; ++z) put_quad(want, 101 + z), put_quad(want, 1001 + z);
  for (int kind = 0; kind < 2; ++kind) {
    // Each empty kind writes a zero count pair followed by its three width/height quads.
    want.push_back(0), want.push_back(0);
    for (int i = 0; i < 6; ++i) put_quad(want, 1);
  }
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXY")) want.push_back(static_cast<std::uint8_t>(c));
  want.push_back(1), want.push_back(51);  // 301 as a base-250 pair
  for (int z = 0; z < 3; ++z) {
    put_quad(want, 1 + z);     // left
    put_quad(want, 10 + z);    // top
    put_quad(want, 100 + z);   // right
    put_quad(want, 1000 + z);  // bottom
  }
  EXPECT_EQ(read_all(SetPath), want);
  // The order file holds one CRLF-ended line per terrain symbol.
  EXPECT_EQ(read_all(StartFolder + "gold.sdx"), Bytes({'1', '\r', '\n'}));
  // Read back whole, the full-length name included.
  reset_symbol_set_state();
  SetStartFolder();
  SetPath = StartFolder + "gold.set";
  AllocSymTables();
  ASSERT_TRUE(ReadSet());
  EXPECT_EQ(std::string(TerrainSyms[0].name, 25), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(TerrainSyms[0].value, 301);
  EXPECT_EQ(TerrainSyms[0].bottom[2], 1002);
  // `HexSize[1]` is read back as 102, the width given to the zoom-1 terrain strip, so the reader
  // derives it from the header.
  EXPECT_EQ(HexSize[1], 102);
  // Writing what was read must give the golden bytes again, which proves the read lost nothing.
  ASSERT_TRUE(WriteSet());
  EXPECT_EQ(read_all(SetPath), want);
}

// Each test gets a new temporary folder holding the demo game, with the tables allocated but no
// set read yet.
class DemoSet : public ::testing::Test {
 protected:
  void SetUp() override {
    kvr_demo::DemoFiles files;
    ASSERT_TRUE(kvr_demo::write_demo_game(dir_.path(), files));
    set_path_ = files.set_path;
    SetStartFolder();
    AllocSymTables();
  }
  kvr_test::TempFolder dir_;
  std::string set_path_;
};

// The demo set starts with 253; opening it rewrites only the set file as 252, and the strips keep
// their bytes.
TEST_F(DemoSet, A253SetIsRewrittenAs252WithItsStripsUntouched) {
  Bytes before = read_all(set_path_);
  ASSERT_EQ(before[0], 253);
  auto strips_before = folder_files(dir_.path());
  kvrgame::SymbolSet play;
  ASSERT_TRUE(loads_in_play_program(set_path_, play));
  ASSERT_EQ(OpenSetFile(set_path_), 1);
  EXPECT_EQ(SetVersion, 252);
  Bytes after = read_all(set_path_);
  EXPECT_EQ(after[0], 252);
  // Still one file of that name, spelt as it was found.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() + "demo.set"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() + "DEMO-t1.bmp"));
  // Every name containing "-" is a strip or mask, and each must have existed before with the same
  // bytes.
  for (const auto& [name, bytes] : folder_files(dir_.path()))
    if (name.find("-") != std::string::npos) {
      auto it =
          std::find_if(strips_before.begin(), strips_before.end(), [&](auto& f) { return f.first == name; });
      ASSERT_NE(it, strips_before.end()) << name;
      EXPECT_EQ(it->second, bytes) << name;
    }
  kvrgame::SymbolSet again;
  ASSERT_TRUE(loads_in_play_program(set_path_, again));
  // The same records, but every mask is named "XIMG" now.
  for (auto& m : play.mask_sym_dat) std::strncpy(m.name, "XIMG", 25);
  EXPECT_TRUE(again.same_records(play));
  // Written again, the bytes stay.
  ASSERT_TRUE(WriteSet());
  EXPECT_EQ(read_all(set_path_), after);
  // Every mask reads as "XIMG".
  for (int i = 0; i < MaskCount; ++i) EXPECT_STREQ(MaskSyms[static_cast<std::size_t>(i)].name, "XIMG");
}

// The demo's card set is the set the editor makes of cards that size: a new square set of the demo's cell
// with each card added as a game piece. Its size fields, rectangles and strips agree, and the editor opens
// it and saves it back byte for byte.
TEST_F(DemoSet, TheDemoCardSetIsTheEditorsOwnAndSavesBackByteForByte) {
  // The card set has one terrain symbol and at least two pieces, all cards the same size.
  const std::string cards = dir_.path() + "DEMO-C1.SET";
  const Bytes set_bytes = read_all(cards), sdx_bytes = read_all(dir_.path() + "DEMO-C1.SDX");
  SetPath = cards;
  ASSERT_TRUE(ReadSet());
  ASSERT_EQ(TerrainCount, 1);
  ASSERT_GE(UnitCount, 2);
  EXPECT_EQ(MaskCount, 0);
  std::vector<std::string> names;
  int card_w[3], card_h[3], cell[3];
  for (int z = 0; z < 3; ++z) {
    const auto& back = UnitSyms[0];
    // Rectangles include both edges, so the width is right − left + 1.
    card_w[z] = back.right[z] - back.left[z] + 1;
    card_h[z] = back.bottom[z] - back.top[z] + 1;
    // The terrain symbol's right edge plus one is taken as the cell size, with its left edge at 0.
    cell[z] = TerrainSyms[0].right[z] + 1;
    // The card strips are named DEMO-C11.BMP to DEMO-C13.BMP, one for each zoom.
    const gdi::Bitmap s = strip(dir_.path() + "DEMO-C1" + std::to_string(z + 1) + ".BMP");
    EXPECT_EQ(s.width(), UnitStripSize[z].width);
    EXPECT_EQ(s.height(), UnitStripSize[z].height);
    for (int i = 0; i < UnitCount; ++i) {
      const auto& c = UnitSyms[static_cast<std::size_t>(i)];
      EXPECT_EQ(c.right[z] - c.left[z] + 1, card_w[z]);
      EXPECT_EQ(c.bottom[z] - c.top[z] + 1, card_h[z]);
      EXPECT_LT(c.right[z], s.width());
      EXPECT_LT(c.bottom[z], s.height());
    }
  }
  for (int i = 0; i < UnitCount; ++i) names.emplace_back(UnitSyms[static_cast<std::size_t>(i)].name);
  // Writing straight after reading must reproduce both files exactly.
  ASSERT_TRUE(WriteSet());
  EXPECT_EQ(read_all(cards), set_bytes);
  EXPECT_EQ(read_all(dir_.path() + "DEMO-C1.SDX"), sdx_bytes);

  // Rebuilds the same set from nothing as new.set in `StartFolder`; it must match the demo's bytes
  // and order file, and its strips must match their sizes.
  make_new_set(false, 3, cell[0], cell[1], cell[2]);
  for (const std::string& name : names)
    add_piece(name, card_w[0], card_w[1], card_w[2], card_h[0], card_h[1], card_h[2]);
  EXPECT_EQ(read_all(StartFolder + "new.set"), set_bytes);
  EXPECT_EQ(read_all(StartFolder + "new.sdx"), sdx_bytes);
  for (int z = 1; z <= 3; ++z) {
    const gdi::Bitmap made = strip(StartFolder + "new-u" + std::to_string(z) + ".bmp");
    const gdi::Bitmap demo = strip(dir_.path() + "DEMO-C1" + std::to_string(z) + ".BMP");
    EXPECT_EQ(made.width(), demo.width());
    EXPECT_EQ(made.height(), demo.height());
  }
}

// First bytes below 250 are version 1 and call the notice hook once each; 250 to 252 are version 2
// and call it never.
TEST_F(DemoSet, FirstBytesBelow250AreTheFirstGeneration) {
  Bytes bytes = read_all(set_path_);
  int notices = 0;
  SetVersionNoticeHook([&] { ++notices; });
  struct Case {
    int first;
    int version;
  } cases[] = {{249, 1}, {0, 1}, {250, 2}, {251, 2}, {252, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    Bytes b = bytes;
    b[0] = static_cast<std::uint8_t>(c.first);
    write_all(set_path_, b);
    // `SetFileVersion` reads the file named in `FileText`, so it is set again for each case.
    FileText = set_path_;
    int before = notices;
    EXPECT_EQ(SetFileVersion(), c.version);
    EXPECT_EQ(notices - before, c.version == 1 ? 1 : 0);
  }
  SetVersionNoticeHook(nullptr);
  FileText = set_path_;
  write_all(set_path_, Bytes{200});
  EXPECT_EQ(SetFileVersion(), 1);  // no hook: nothing shown
}

// A 250 or 251 set is read as a current set: the version keeps the first byte, and the records
// still decode (value 301).
TEST(SetFiles, Versions250And251ReadAsCurrentSets) {
  for (int first : {250, 251}) {
    SCOPED_TRACE(first);
    one_symbol_tables();
    ASSERT_TRUE(WriteSet());
    Bytes b = read_all(SetPath);
    b[0] = static_cast<std::uint8_t>(first);
    write_all(SetPath, b);
    std::string path = SetPath;
    reset_symbol_set_state();
    SetStartFolder();
    AllocSymTables();
    SetPath = path;
    ASSERT_TRUE(ReadSet());
    EXPECT_EQ(SetVersion, first);
    EXPECT_EQ(TerrainSyms[0].value, 301);
    reset_symbol_set_state();
  }
}

// With DEMO.SDX gone, opening writes DEMO.sdx with the identity order: 1 to 5 for the terrain
// symbols, then 1 to 8 for the pieces.
TEST_F(DemoSet, AMissingOrderFileIsMadeAnewAndBadLinesGiveTheIdentityOrder) {
  std::filesystem::remove(dir_.path() + "DEMO.SDX");
  ASSERT_EQ(OpenSetFile(set_path_), 1);
  // Made anew under the editor's spelling.
  EXPECT_EQ(read_all(dir_.path() + "DEMO.sdx"),
            Bytes({'1',  '\r', '\n', '2',  '\r', '\n', '3',  '\r', '\n', '4',  '\r', '\n', '5',
                   '\r', '\n', '1',  '\r', '\n', '2',  '\r', '\n', '3',  '\r', '\n', '4',  '\r',
                   '\n', '5',  '\r', '\n', '6',  '\r', '\n', '7',  '\r', '\n', '8',  '\r', '\n'}));
  // `terrain2` is `TerrainOrder[1]` and `unit1` is `UnitOrder[0]`. A bad terrain line gives the
  // terrain the identity order (2) without touching the pieces, and the reverse: in "pieces cut
  // short" the terrain keeps 1 while the pieces fall back to 1.
  struct Case {
    const char* text;
    int terrain2, unit1;
  } cases[] = {
      {"2\r\n1\r\n3\r\n4\r\n5\r\n8\r\n7\r\n6\r\n5\r\n4\r\n3\r\n2\r\n1\r\n", 1, 8},
      {"2\r\n1\r\n3\r\n4\r\n5\r\n8\r\n7\r\n", 1, 1},  // pieces cut short
      {"2\r\n1\r\n3\r\n99\r\n5\r\n8\r\n7\r\n6\r\n5\r\n4\r\n3\r\n2\r\n1\r\n", 2,
       8},  // a terrain line out of range
      {"", 2, 1},
      {"x\r\n-1\r\n", 2, 1},
      {"1\r\n1\r\n3\r\n4\r\n5\r\n8\r\n7\r\n6\r\n5\r\n4\r\n3\r\n2\r\n1\r\n", 2, 8},  // a terrain symbol twice
      // Each line is read as strtol reads it: blanks and a sign before the number, anything after it.
      {"2\n1\n3\n4\n5\n8\n7\n6\n5\n4\n3\n2\n1", 1, 8},  // line feeds alone, the last line unended
      {" 2\r\n+1\r\n3x\r\n4\r1\r\n5\r\n\t8\r\n7\r\n6\r\n5\r\n4\r\n3\r\n2\r\n1\r\n", 1, 8},
      {"2\r\n1\r\n3\r\n4\r\n5\r\n000000000000000008\r\n7\r\n6\r\n5\r\n4\r\n3\r\n2\r\n1\r\n", 1, 8},
      {"2\r\n1\r\n3\r\n4\r\n5\r\n0000000000000000008\r\n7\r\n6\r\n5\r\n4\r\n3\r\n2\r\n1\r\n", 1, 8},
      // A line is cut after 19 characters: twenty leave nineteen zeros.
      {"2\r\n1\r\n3\r\n4\r\n5\r\n00000000000000000008\r\n7\r\n6\r\n5\r\n4\r\n3\r\n2\r\n1\r\n", 1, 1},
      {"2\r\n1\r\n3\r\n4\r\n5\r\n99999999999999999999\r\n7\r\n6\r\n5\r\n4\r\n3\r\n2\r\n1\r\n", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string t = c.text;
    write_all(dir_.path() + "DEMO.sdx", Bytes(t.begin(), t.end()));
    // A bad order file is not an error: `ReadSdx` still succeeds and falls back per kind.
    ASSERT_TRUE(ReadSdx());
    EXPECT_EQ(TerrainOrder[1], c.terrain2);
    EXPECT_EQ(UnitOrder[0], c.unit1);
  }
}

// A strip width of exactly 20000 writes silently; 20001 shows one warning, and the write still
// succeeds.
TEST(SetFiles, TheOptimiseWarningComesPast20000Pixels) {
  for (int width : {20000, 20001}) {
    SCOPED_TRACE(width);
    one_symbol_tables();
    UnitStripSize[2].width = width;
    wfc::testing::Script s;
    if (width > 20000)
      s.answer_box(
          wfc::id_ok, "Warning",
          "This symbol should be optimized.\rYou should make a complete backup of the set\rthen reload "
          "and optimize it before adding any new symbols.");
    EXPECT_TRUE(WriteSet());
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_EQ(s.boxes().size(), width > 20000 ? 1u : 0u);
    reset_symbol_set_state();
  }
}

// A set is first opened properly, so each refused file must leave its path, counts and pieces in
// the tables, and DEMO.SET on disk, unchanged.
TEST_F(DemoSet, DamagedSetsAreRefusedAndTheOpenSetStaysOpen) {
  ASSERT_EQ(OpenSetFile(set_path_), 1);
  Bytes good = read_all(set_path_);
  SetTables before = SetData;
  std::string damaged = dir_.path() + "BAD.SET";
  // BAD.SET gets a full set of strips, so each refusal comes from the damaged set file and not
  // from a missing bitmap.
  for (const char* s : {"-T1", "-T2", "-T3", "-U1", "-U2", "-U3", "-M1", "-M2", "-M3"})
    std::filesystem::copy_file(dir_.path() + "DEMO" + std::string(s) + ".BMP",
                               dir_.path() + "BAD" + s + ".BMP");
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"terrain count above 5000", [](Bytes& b) { b[4] = 20, b[5] = 1; }},   // 5001
      {"piece count above 5000", [](Bytes& b) { b[30] = 100, b[31] = 0; }},  // 25000
      {"records cut short", [](Bytes& b) { b.erase(b.end() - 3, b.end()); }},
      {"header cut short", [](Bytes& b) { b.erase(b.begin() + 40, b.end()); }},
      {"a strip wider than any bitmap", [](Bytes& b) { b[6] = 0x7F; }},
      {"a strip too large to hold",
       [](Bytes& b) {
         const std::uint8_t side[4] = {0, 3, 0x0D, 0x40};  // 200000 pixels
         // The width and height quads of the zoom-1 terrain strip both become 200000.
         for (int i = 0; i < 4; ++i) b[6 + i] = b[10 + i] = side[i];
       }},
      {"a rectangle edge far outside", [&](Bytes& b) { b[90] = 0x40; }},
      {"5001 whole terrain records",
       [](Bytes& b) {
         // Keeps the 82-byte header (three count pairs and nine size quads), sets 5001 terrain
         // symbols and zero pieces and masks, then pads with zeros.
         b.resize(82);
         b[4] = 20, b[5] = 1;
         for (int at : {30, 31, 56, 57}) b[static_cast<std::size_t>(at)] = 0;
         b.resize(82 + 5001 * 51, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = good;
    c.damage(b);
    write_all(damaged, b);
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Error");
    EXPECT_EQ(OpenSetFile(damaged), -1);
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_EQ(SetPath, before.SetPath);
    EXPECT_EQ(TerrainCount, before.TerrainCount);
    EXPECT_TRUE(UnitSyms == before.UnitSyms);
    EXPECT_EQ(read_all(set_path_), good);
  }
}

// Every 7-byte prefix, from the empty file up, must fail to open. Flipping any single byte may
// open or fail, but it never leaves a count above `MaxSymbols` and never shows more than one box.
TEST_F(DemoSet, CutAndFlippedSetsFailCleanly) {
  Bytes good = read_all(set_path_);
  std::string path = dir_.path() + "CUT.SET";
  // Each read shows at most its one box.
  auto read = [&](const Bytes& bytes) {
    write_all(path, bytes);
    SetPath = path;
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok);
    bool ok = ReadSet();
    EXPECT_LE(s.boxes().size(), 1u);
    return ok;
  };
  int opened = 0;
  for (std::size_t n = 0; n < good.size(); n += 7)
    if (read(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)))) ++opened;
  EXPECT_EQ(opened, 0);
  for (std::size_t i = 0; i < good.size(); ++i) {
    Bytes b = good;
    b[i] ^= 0xFF;
    read(b);
    EXPECT_LE(TerrainCount, MaxSymbols);
    EXPECT_LE(UnitCount, MaxSymbols);
    EXPECT_LE(MaskCount, MaxSymbols);
  }
}

// Every prefix of the order file, empty and whole included, and every single flipped byte must
// still give each kind an order that uses each symbol exactly once.
TEST_F(DemoSet, CutAndFlippedOrderFilesGiveAnOrderOfTheSet) {
  ASSERT_EQ(OpenSetFile(set_path_), 1);
  Bytes good = read_all(dir_.path() + "DEMO.SDX");
  auto check = [&](const Bytes& bytes) {
    write_all(dir_.path() + "DEMO.SDX", bytes);
    ASSERT_TRUE(ReadSdx());
    // Each kind's order is a permutation of its symbols.
    for (auto [order, count] : {std::pair{&TerrainOrder, TerrainCount}, std::pair{&UnitOrder, UnitCount}}) {
      std::vector<int> seen(static_cast<std::size_t>(count) + 1, 0);
      for (int k = 0; k < count; ++k) {
        int v = (*order)[static_cast<std::size_t>(k)];
        ASSERT_GE(v, 1);
        ASSERT_LE(v, count);
        ASSERT_EQ(++seen[static_cast<std::size_t>(v)], 1);
      }
    }
  };
  for (std::size_t n = 0; n <= good.size(); ++n)
    check(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
  for (std::size_t i = 0; i < good.size(); ++i) {
    Bytes b = good;
    b[i] ^= 0xFF;
    check(b);
  }
}

TEST_F(DemoSet, TheDemoAndFixtureSetsKeepEveryOtherSymbolWholeThroughADeleteAndAStore) {
  kvr_test::TempFolder fixture_dir;
  kvr_test::FixtureFiles fixture = kvr_test::write_fixture(fixture_dir.path());
  for (const std::string& path : {set_path_, fixture.set_path}) {
    SCOPED_TRACE(path);
    ASSERT_EQ(OpenSetFile(path), 1);
    ASSERT_GE(UnitCount, 3);
    int masks = MaskCount;
    // One entry per piece per zoom, so piece i fills entries 3(i−1) to 3(i−1)+2.
    auto pieces = [] {
      std::vector<std::vector<gdi::Color>> out;
      for (int i = 1; i <= UnitCount; ++i)
        for (int z = 1; z <= 3; ++z) out.push_back(symbol_pixels(2, i, z));
      return out;
    };
    auto terrain = [] {
      std::vector<std::vector<gdi::Color>> out;
      for (int i = 1; i <= TerrainCount; ++i) out.push_back(symbol_pixels(1, i, 3));
      return out;
    };
    auto mask_pixels = [] {
      std::vector<std::vector<gdi::Color>> out;
      for (int i = 1; i <= MaskCount; ++i) out.push_back(symbol_pixels(3, i, 3));
      return out;
    };
    std::vector<std::vector<gdi::Color>> before = pieces(), t_before = terrain(), m_before = mask_pixels();
    // Delete piece 2; the masks the others share stay.
    SymKind = 2;
    DelIndex = 2;
    ASSERT_TRUE(DeleteSymbol());
    EXPECT_EQ(MaskCount, masks);
    std::vector<std::vector<gdi::Color>> after = pieces();
    // Deleting piece 2 removes its three zoom entries, 3 to 5; every other piece must keep its
    // pixels.
    before.erase(before.begin() + 3, before.begin() + 6);
    EXPECT_EQ(after, before);
    EXPECT_EQ(mask_pixels(), m_before);
    // Store piece 1 as it is, transparent: it gets a mask of its own if it shared one, and no other
    // symbol changes.
    SymIndex = 1;
    // The return value is the piece's mask before the store, where 0 means it had none.
    int sym_mask = LoadSymImages();
    SymTransparent = 1;
    ASSERT_TRUE(StoreSymImages());
    EXPECT_EQ(pieces(), before);
    EXPECT_EQ(terrain(), t_before);
    std::vector<std::vector<gdi::Color>> m_after = mask_pixels();
    // A new mask goes after the old ones; cutting the list to the old count compares only the
    // masks that existed.
    m_after.resize(static_cast<std::size_t>(masks));
    // If piece 1 shared a mask and none was added, the shared mask may change, so the comparison
    // is skipped.
    if (sym_mask == 0 || MaskCount > masks) {
      EXPECT_EQ(m_after, m_before);
    }
    kvrgame::SymbolSet read;
    EXPECT_TRUE(loads_in_play_program(SetPath, read));
    EXPECT_EQ(static_cast<int>(read.unit_sym_dat.size()), UnitCount);
    for (int i = 0; i < UnitCount; ++i)
      EXPECT_EQ(read.unit_sym_dat[static_cast<std::size_t>(i)], UnitSyms[static_cast<std::size_t>(i)]);
  }
}

// Chains add, copy, store with transparency and delete. Then the play program's loader must read
// the same three record tables the editor holds, with version 252.
TEST(SetFiles, EverySetTheModelWritesLoadsInThePlayProgramWithTheSameRecords) {
  make_new_set(true);
  add_piece("A", 6, 8, 10);
  add_piece("B", 7, 9, 11);
  SymKind = 1;
  NewSymName = "Hill";
  ASSERT_TRUE(AddSymbol());
  NewSymName = "Hill 2";
  ASSERT_TRUE(CopySymbol(2));
  SymKind = 2;
  SymIndex = 2;
  LoadSymImages();
  paint_images(gdi::rgb(5, 50, 150));
  SymTransparent = 1;
  ASSERT_TRUE(StoreSymImages());
  DelIndex = 1;
  ASSERT_TRUE(DeleteSymbol());
  kvrgame::SymbolSet read;
  ASSERT_TRUE(loads_in_play_program(SetPath, read));
  kvrgame::SymbolSet mine = TablesAsSet();
  EXPECT_EQ(read.hex_sym_dat, mine.hex_sym_dat);
  EXPECT_EQ(read.unit_sym_dat, mine.unit_sym_dat);
  EXPECT_EQ(read.mask_sym_dat, mine.mask_sym_dat);
  EXPECT_EQ(read.sym_set_version, 252);
  // The hex-shaped new terrain: the cell in the transparent colour, the corners black.
  gdi::Bitmap t3 = strip(StartFolder + "new-t3.bmp");
  GetSymRect(1, 3, 2);
  // 20 pixels in from the symbol rectangle's corner lies inside the hex cell, which is filled with
  // the transparent colour; the corner itself is outside the cell and stays black.
  EXPECT_EQ(t3.pixel(SymRect.left + 20, SymRect.top + 20), TransColor);
  EXPECT_EQ(t3.pixel(SymRect.left, SymRect.top), gdi::black);
}

}  // namespace
