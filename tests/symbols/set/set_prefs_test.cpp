/*
 * Tests for the editor's preference and helper routines: file-name tidying, number padding and
 * parsing, integer square root, random ranges, the preferences file, the folder list, the palette
 * picture, recolouring and block copying. The routines work through shared globals such as
 * FileText, WorkText, StartFolder, TransColor and SymImages, so each test sets the inputs it needs
 * before calling. Broken input is fed byte by byte to show that the readers still succeed and keep
 * their results in range.
 */
#include "symbols/set/set_prefs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "assets/program_pictures.h"
#include "game/data/model/color_palette.h"
#include "platform/testing/script.h"
#include "tests/support/temp_folder.h"
#include "tests/symbols/set/set_test_support.h"

namespace {

using namespace kvrsym;
using namespace kvrsym_test;

// Only the last name is lowered and the kind's extension is added when none is given (.set for 1,
// .bmp for 2). With must_exist set, a missing file gives -1 but the name is still tidied.
TEST(SetPrefs, CheckFileNameLowersTheFileNameOnly) {
  kvr_test::TempFolder dir;
  std::filesystem::create_directories(dir.path() + "Maps");
  write_all(dir.path() + "Maps/HILLS.SET", Bytes{252});
  struct Case {
    std::string typed;
    int kind, must_exist;
    std::string want;
    int result;
  } cases[] = {
      {"Maps\\Hills", 1, 0, "Maps\\hills.set", 0},
      {"HILLS.SET", 1, 0, "hills.set", 0},
      {"my.settings", 1, 0, "my.settings", 0},
      {"Picture", 2, 0, "picture.bmp", 0},
      {dir.path() + "Maps/Nowhere", 1, 1, dir.path() + "Maps/nowhere.set", -1},
      // Found ignoring case: the file's own spelling, the folders as typed.
      {dir.path() + "Maps/Hills", 1, 1, dir.path() + "Maps/HILLS.SET", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    FileText = c.typed;
    EXPECT_EQ(CheckFileName(c.kind, c.must_exist), c.result);
    EXPECT_EQ(FileText, c.want);
  }
}

// PadNumber zero-pads into WorkText and never cuts, so 1234 at width 3 stays "1234".
TEST(SetPrefs, NumbersAndTexts) {
  struct Pad {
    int value, width;
    const char* want;
  } pads[] = {{7, 3, "007"}, {1234, 3, "1234"}, {0, 2, "00"}, {5, 0, "5"}};
  for (const auto& p : pads) {
    PadNumber(p.value, p.width);
    EXPECT_EQ(WorkText, p.want);
  }
  struct Num {
    const char* text;
    int want;
  } nums[] = {{"", 0}, {"12a", 0}, {"007", 1}, {"-1", 0}, {"5", 1}};
  for (const auto& n : nums) {
    FileText = n.text;
    EXPECT_EQ(IsNumber(), n.want) << n.text;
  }
  struct Root {
    int n, want;
  } roots[] = {{15, 3}, {16, 4}, {1, 1}, {0, -1}, {-4, 0}, {2147395600, 46340}};
  for (const auto& r : roots) EXPECT_EQ(IntSqrt(r.n), r.want) << r.n;
  // Both bounds are reachable and inclusive; 200 draws check that no value falls outside 3..5.
  for (int i = 0; i < 200; ++i) {
    int v = RandRange(3, 5);
    EXPECT_GE(v, 3);
    EXPECT_LE(v, 5);
  }
}

// With no symedt.prf, defaults are set and written back as two CRLF lines. 12632256 is 192*65536 +
// 192*256 + 192, the grey rgb(192,192,192).
TEST(SetPrefs, DefaultPreferencesAreWrittenWhenMissing) {
  SetStartFolder();
  TransColor = 5;
  TextFont = "x";
  ASSERT_TRUE(ReadPrefs());
  EXPECT_EQ(TransColor, 12632256u);
  EXPECT_EQ(TextFont, "arial");
  std::string text = "12632256\r\narial\r\n";
  EXPECT_EQ(read_all(StartFolder + "symedt.prf"), Bytes(text.begin(), text.end()));
}

// A 120-character font line keeps 99 characters; the 'z' at index 98 proves that the last one kept
// is the 99th.
TEST(SetPrefs, TheFontNameKeepsItsFirst99Characters) {
  SetStartFolder();
  std::string font(120, 'f');
  font[98] = 'z';
  std::string text = "65535\r\n" + font + "\r\n";
  write_all(StartFolder + "symedt.prf", Bytes(text.begin(), text.end()));
  ASSERT_TRUE(ReadPrefs());
  EXPECT_EQ(TransColor, 65535u);
  EXPECT_EQ(TextFont.size(), 99u);
  EXPECT_EQ(TextFont.back(), 'z');
  TransColor = 255;
  ASSERT_TRUE(WritePrefs());
  ASSERT_TRUE(ReadPrefs());
  EXPECT_EQ(TransColor, 255u);
}

TEST(SetPrefs, CutAndFlippedPreferencesAndFolderListsFailCleanly) {
  SetStartFolder();
  std::string prf = "8421504\r\ncourier new\r\n";
  std::string lst = "c:\\kvr\\games;c:\\kvr\\maps;c:\\kvr\\sets;c:\\kvr\\x;c:\\kvr\\y;";
  // Every prefix of the file, from empty to whole, must still read and keep the font within
  // MaxTextFont.
  for (std::size_t n = 0; n <= prf.size(); ++n) {
    write_all(StartFolder + "symedt.prf", Bytes(prf.begin(), prf.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_TRUE(ReadPrefs());
    EXPECT_LE(TextFont.size(), MaxTextFont);
  }
  // Flipping any one byte must still leave the colour within 24 bits.
  for (std::size_t i = 0; i < prf.size(); ++i) {
    std::string b = prf;
    b[i] = static_cast<char>(b[i] ^ 0xFF);
    write_all(StartFolder + "symedt.prf", Bytes(b.begin(), b.end()));
    EXPECT_TRUE(ReadPrefs());
    EXPECT_LE(TransColor, 0xFFFFFFu);
  }
  // The set folder is the third semicolon-separated entry.
  write_all(StartFolder + "KVR_DIRS.LST", Bytes(lst.begin(), lst.end()));
  ReadSetFolder();
  EXPECT_EQ(DefaultSetFolder, "c:\\kvr\\sets");
  // The first three entries take 13+12+12 = 37 characters, so a prefix only yields the folder once
  // its closing semicolon at index 36 is in.
  for (std::size_t n = 0; n < lst.size(); ++n) {
    write_all(StartFolder + "KVR_DIRS.LST", Bytes(lst.begin(), lst.begin() + static_cast<std::ptrdiff_t>(n)));
    ReadSetFolder();
    EXPECT_EQ(DefaultSetFolder, n < 37 ? "" : "c:\\kvr\\sets") << n;
  }
  for (std::size_t i = 0; i < lst.size(); ++i) {
    std::string b = lst;
    b[i] = static_cast<char>(b[i] ^ 0xFF);
    write_all(StartFolder + "KVR_DIRS.LST", Bytes(b.begin(), b.end()));
    ReadSetFolder();
    EXPECT_LE(DefaultSetFolder.size(), 255u);
  }
  // A name the system would not take is no folder; a path of folders as long as it takes is one.
  std::string longer = "a;b;" + std::string(300, 'c') + ";";
  write_all(StartFolder + "KVR_DIRS.LST", Bytes(longer.begin(), longer.end()));
  ReadSetFolder();
  EXPECT_EQ(DefaultSetFolder, "");
  const std::string deep = "/" + std::string(200, 'c') + "/" + std::string(200, 'd') + "/";
  const std::string deep_list = "a;b;" + deep + ";";
  write_all(StartFolder + "KVR_DIRS.LST", Bytes(deep_list.begin(), deep_list.end()));
  ReadSetFolder();
  EXPECT_EQ(DefaultSetFolder, deep);
}

TEST(SetPrefs, ThePalettePictureHoldsThePlayProgramsColourTable) {
  SetStartFolder();
  gdi::write_bmp_file(StartFolder + "qtlpal.bmp", assets::palette_picture());
  // The palette picture is 16 pixels wide and 8-bit, and its colours must match the play program's
  // colour_table entry for entry.
  ASSERT_TRUE(LoadPalBmp());
  EXPECT_EQ(PalBmp.width(), 16);
  EXPECT_EQ(PalBmp.bits(), 8);
  ReadPalColors();
  kvrgame::init_colour_palette();
  for (int k : {0, 15, 16, 100, 255}) {
    const auto& c = kvrgame::color_table[k];
    EXPECT_EQ(static_cast<unsigned>(PalColors[k]), gdi::rgb(c.red, c.green, c.blue)) << k;
    // PalIndex may answer an earlier entry of the same colour, hence at most k; a colour not in
    // the table gives -1.
    EXPECT_LE(PalIndex(static_cast<unsigned>(PalColors[k])), k);
  }
  EXPECT_EQ(PalIndex(gdi::rgb(1, 254, 3)), -1);
}

// Mode 1 turns black into TransColor, 4 turns the given colour into it, and 2 turns TransColor
// back into black. Once ConvertedSet is set, mode 1 leaves black alone.
TEST(SetPrefs, RecolouringSwapsBlackAndTheTransparentColour) {
  SymImages[0].create(2, 1, 24);
  SymImages[0].set_pixel(1, 0, gdi::rgb(1, 2, 3));
  TransColor = gdi::rgb(192, 192, 192);
  RecolorImages(1, 0);
  EXPECT_EQ(SymImages[0].pixel(0, 0), TransColor);
  RecolorImages(4, gdi::rgb(1, 2, 3));
  EXPECT_EQ(SymImages[0].pixel(1, 0), TransColor);
  RecolorImages(2, 0);
  EXPECT_EQ(SymImages[0].pixel(0, 0), gdi::black);
  EXPECT_EQ(SymImages[0].pixel(1, 0), gdi::black);
  ConvertedSet = 1;
  RecolorImages(1, 0);
  EXPECT_EQ(SymImages[0].pixel(0, 0), gdi::black);
}

TEST(SetPrefs, CopyFileBlocksCopiesWholeOrReportsAFailure) {
  kvr_test::TempFolder dir;
  Bytes big(5000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  write_all(dir.file("a.bin"), big);
  EXPECT_TRUE(CopyFileBlocks(dir.file("a.bin"), dir.file("b.bin")));
  EXPECT_EQ(read_all(dir.file("b.bin")), big);
  // A missing source counts as success and creates no target.
  EXPECT_TRUE(CopyFileBlocks(dir.file("missing"), dir.file("c.bin")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("c.bin")));
  // A target that cannot be replaced: a failure, and what was there stays.
  std::filesystem::create_directory(dir.file("d.bin"));
  EXPECT_FALSE(CopyFileBlocks(dir.file("a.bin"), dir.file("d.bin")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("d.bin")));
  // A disk that takes only part of the copy: the short write is a failure and the old target stays.
  write_all(dir.file("e.bin"), Bytes{1, 2, 3});
  // A 3000-byte file-size limit cuts the 5000-byte copy short. SIGXFSZ is ignored so that the
  // write fails instead of the process stopping, and both the limit and the handler are restored
  // before the checks.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 3000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool copied = CopyFileBlocks(dir.file("a.bin"), dir.file("e.bin"));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(copied);
  EXPECT_EQ(read_all(dir.file("e.bin")), Bytes({1, 2, 3}));
}

}  // namespace
