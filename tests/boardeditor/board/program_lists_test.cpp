/*
 * Tests the recent-boards list kept in maps.lst in the program folder, and the font table read
 * from cfont.txt. The helpers write and read raw bytes. list_of builds a list in the form
 * ReadRecentBoards reads: one count byte, then each path followed by a NUL. Each test writes or
 * adds through ReadRecentBoards and AddRecentBoard, then checks the global recent_boards and,
 * where it matters, the file's exact bytes.
 */
#include "boardeditor/board/program_lists.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/shell/program_folder.h"
#include "tests/support/temp_folder.h"

namespace kvrmap {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Truncating makes a shorter list replace a longer earlier one completely. Binary mode lets the
// count byte and the NUL separators pass through unchanged.
void write_all(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
}

std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  // Reads to end of file. A file that is missing yields an empty string.
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string list_of(const std::vector<std::string>& paths) {
  // The count byte is the number of paths, so four paths give a leading byte of 4.
  std::string s(1, static_cast<char>(paths.size()));
  for (const auto& p : paths) s += p + std::string(1, '\0');
  return s;
}

// B.MAP is listed but never created, so reading drops it and keeps A, C and D in file order.
TEST(RecentBoards, OnlyBoardsThatStillOpenAreKeptInOrder) {
  kvr_test::TempFolder dir;
  for (const char* n : {"A.MAP", "C.MAP", "D.MAP"}) dir.touch(n);
  write_all(wfc::program_folder() + "maps.lst",
            list_of({dir.file("A.MAP"), dir.file("B.MAP"), dir.file("C.MAP"), dir.file("D.MAP")}));
  ReadRecentBoards();
  EXPECT_EQ(recent_boards, (std::vector<std::string>{dir.file("A.MAP"), dir.file("C.MAP"), dir.file("D.MAP")}));
}

TEST(RecentBoards, AddingPutsNewPathsFirstAndKeepsFive) {
  kvr_test::TempFolder dir;
  for (int i = 0; i < 6; ++i) dir.touch("M" + std::to_string(i) + ".MAP");
  ReadRecentBoards();
  EXPECT_TRUE(recent_boards.empty());
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(AddRecentBoard(dir.file("M" + std::to_string(i) + ".MAP")));
  // This snapshot of the five-entry file is compared after the duplicate adds, to show they
  // rewrite nothing.
  std::string five = read_all(wfc::program_folder() + "maps.lst");
  // A path already listed, wherever it stands, changes nothing.
  ASSERT_TRUE(AddRecentBoard(dir.file("M4.MAP")));
  ASSERT_TRUE(AddRecentBoard(dir.file("M1.MAP")));
  EXPECT_EQ(read_all(wfc::program_folder() + "maps.lst"), five);
  // A sixth distinct path goes first and the oldest, M0, falls off, which leaves M5 down to M1.
  ASSERT_TRUE(AddRecentBoard(dir.file("M5.MAP")));
  EXPECT_EQ(recent_boards, (std::vector<std::string>{dir.file("M5.MAP"), dir.file("M4.MAP"), dir.file("M3.MAP"),
                                                     dir.file("M2.MAP"), dir.file("M1.MAP")}));
  // Reading back from disk shows the five were stored, not only held in memory.
  ReadRecentBoards();
  EXPECT_EQ(recent_boards.size(), 5u);
  EXPECT_FALSE(AddRecentBoard(std::string(300, 'x')));  // too long to store: refused, not cut
}

TEST(RecentBoards, CutOrOverlongListsReadWhatTheyHold) {
  kvr_test::TempFolder dir;
  dir.touch("A.MAP");
  std::string full = list_of({dir.file("A.MAP"), dir.file("A.MAP")});
  // Every cut prefix, from zero bytes to one byte short of the whole, must read without giving
  // more than the two entries the full list holds.
  for (std::size_t n = 0; n < full.size(); ++n) {
    write_all(wfc::program_folder() + "maps.lst", full.substr(0, n));
    ReadRecentBoards();
    EXPECT_LE(recent_boards.size(), 2u);
  }
  // The count byte claims 200 entries while nine follow. Reading still stops at five, the same cap
  // that adding keeps.
  std::string many(1, static_cast<char>(200));
  for (int i = 0; i < 9; ++i) many += dir.file("A.MAP") + std::string(1, '\0');
  write_all(wfc::program_folder() + "maps.lst", many);
  ReadRecentBoards();
  EXPECT_EQ(recent_boards.size(), 5u);
}

TEST(FontTable, CfontTxtNamesFontSeven) {
  ReadFontTable();
  EXPECT_EQ(font_table[7], "System");
  EXPECT_EQ(font_table[9], "Arial");
  // Only the first line of cfont.txt is used, without its CR LF, and it replaces font 7 alone.
  // Font 1 keeps its default.
  write_all(wfc::program_folder() + "cfont.txt", "DejaVu Sans\r\nsecond line\r\n");
  ReadFontTable();
  EXPECT_EQ(font_table[7], "DejaVu Sans");
  EXPECT_EQ(font_table[1], "Courier");
}

}  // namespace
}  // namespace kvrmap
