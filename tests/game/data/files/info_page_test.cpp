/*
 * Tests the info-page index (an .IPX file of encoded records) and the page files beside it:
 * parsing and rewriting records byte for byte, converting page text between its stored form and
 * the window's form, and the load, save and delete calls that keep the index, the per-page text
 * and picture files and ip_array in step. Expected index bytes come from encode_info_index_record,
 * the encoder the code under test uses. The fixture resets program state around each test and
 * places game_file_path as GAME.OPS in a fresh temporary folder, so page files are named and
 * looked for beside it.
 */
#include "game/data/files/info_page.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/main/program_state.h"
#include "platform/testing/script.h"
#include "platform/base/file_stream.h"
#include "fixtures/fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/write_targets.h"

namespace {

using namespace kvrgame;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Encodes one index record from its fields, so a test can write an expected index as a join of
// records.
Bytes record(int page, int left, int top, int width, int height, const std::string& name) {
  info_index_record r;
  r.page = page;
  r.left = left;
  r.top = top;
  r.width = width;
  r.height = height;
  r.name = name;
  return encode_info_index_record(r);
}

// Concatenates byte vectors in the order given.
Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros only compile in functions
// returning void; a failed open still fails the test.
Bytes read_all(const std::string& path) {
  wfc::ByteReader in;
  EXPECT_TRUE(in.open(path)) << path;
  return in.bytes();
}

// ASSERT here ends only this helper on failure, not the calling test.
void write_all(const std::string& path, const std::string& text) {
  ASSERT_TRUE(kvr_test::write_behind(path, Bytes(text.begin(), text.end())));
}

class InfoPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    game_file_path = wfc::WFilePath(dir_.path() + "GAME.OPS");
  }
  void TearDown() override { reset_program_state(); }
  kvr_test::TempFolder dir_;
};

// Left 59 * 250 + 2 stores the byte 59 followed by the byte 2; names may hold ';' and digit bytes.
TEST(InfoIndex, RecordsAreFoundByTheirLengthsNotBySemicolons) {
  // The first record's left value and all three names contain ';' bytes, so a parser that split on
  // ';' would not find exactly three records.
  Bytes index = join({record(0, 59 * 250 + 2, 10, 100, 100, "Orders; see page 5"),
                      record(2, 5, 6, 7, 8, std::string("a;\x05") + "b"), record(5, 1, 2, 300, 200, "Five")});
  auto records = parse_info_index(index);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].left, 59 * 250 + 2);
  EXPECT_EQ(records[0].name, "Orders; see page 5");
  EXPECT_EQ(records[1].page, 2);
  EXPECT_EQ(records[1].name, std::string("a;\x05") + "b");
  EXPECT_EQ(records[2].page, 5);

  // Rewriting page 2 keeps the others byte for byte, in place.
  info_index_record r = records[1];
  r.name = "Renamed;2";
  r.width = 400;
  // The record for page 2 is replaced where it stands; records 0 and 5 must come out identical to
  // freshly encoded ones.
  Bytes rewritten = info_index_with_record(index, r);
  Bytes expected = join({record(0, 59 * 250 + 2, 10, 100, 100, "Orders; see page 5"),
                         record(2, 5, 6, 400, 8, "Renamed;2"), record(5, 1, 2, 300, 200, "Five")});
  EXPECT_EQ(rewritten, expected);

  // A page without a record is appended; deleting page 2 leaves 0 and 5 in order.
  r.page = 7;
  // Page 7 has no record in the index, so the new record is appended after the unchanged original
  // bytes.
  EXPECT_EQ(info_index_with_record(index, r), join({index, record(7, 5, 6, 400, 8, "Renamed;2")}));
  EXPECT_EQ(info_index_without_page(index, 2),
            join({record(0, 59 * 250 + 2, 10, 100, 100, "Orders; see page 5"), record(5, 1, 2, 300, 200, "Five")}));
}

// A window geometry stored as the top pair values (255 and a low byte of 250 or more) is rewritten as read.
TEST(InfoIndex, GeometryOfTheTopPairValuesIsRewrittenAsRead) {
  // The pairs decode as 255*250+255 = 64005 and 255*250+250 = 64000, values that a low byte below
  // 250 could not produce.
  const std::vector<std::uint8_t> bytes = {';', 2, 3, 255, 255, 255, 250, 0, 10, 255, 249, 'A', 'b', 'c'};
  const auto records = parse_info_index(bytes);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].left, 64005);
  EXPECT_EQ(records[0].top, 64000);
  // Encoding the parsed record gives back the exact input bytes, so these out-of-range low bytes
  // are not normalised on rewrite.
  EXPECT_EQ(encode_info_index_record(records[0]), bytes);
}

TEST(InfoPageText, LineBreaksAndTheLengthLimitAsTheWindowShowsThem) {
  struct Case {
    std::string file;
    std::string shown;
  };
  // A lone "\n" or "\r" becomes "\r\n", "\n\r" counts as two breaks, and text over 1000 bytes is
  // cut to 1000 (1500 gives 1000).
  const Case cases[] = {
      {"ab\ncd", "ab\r\ncd"},
      {"ab\r\ncd", "ab\r\ncd"},
      {"ab\n\rcd", "ab\r\n\r\ncd"},
      {"ab\n", "ab\r\n"},
      {"ab\r", "ab\r\n"},
      {std::string(1500, 'x'), std::string(1000, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(read_info_page_text(Bytes(c.file.begin(), c.file.end())), c.shown);
}

TEST(InfoPageText, SoftWrapsAreNotStoredAsLineBreaks) {
  // "\r\r\n" marks a soft wrap and is dropped entirely, joining "that" and "wrapped"; a plain
  // "\r\n" is kept.
  EXPECT_EQ(info_page_text_to_store("a long line that\r\r\nwrapped\r\nand a break"),
            "a long line thatwrapped\r\nand a break");
}

TEST_F(InfoPageTest, AGameWithoutPagesLoadsNoneAndSaysNothing) {
  // The script records every message box shown while it lives, so an empty list means the load
  // showed none.
  wfc::testing::Script s;
  load_info_pages();
  EXPECT_TRUE(s.boxes().empty());
  for (const auto& slot : ip_array) EXPECT_EQ(slot.kind, 0);
  EXPECT_TRUE(info_page_index_path.empty());
}

TEST_F(InfoPageTest, PagesLoadFromTheirFilesWithTheIndexGeometry) {
  write_all(dir_.path() + "OTHER.IPX", "");
  ASSERT_TRUE(wfc::write_file_safely(dir_.path() + "OTHER.IPX",
                                     join({record(4, 20, 30, 20, 30, "Both"), record(1, 5, 5, 500, 400, "Picture")})));
  write_all(dir_.path() + "OTHER.T4", "text");
  write_all(dir_.path() + "OTHER.B4", "BM");
  // The lower-case name is still taken as page 1's picture, as the 'B' kind below shows.
  write_all(dir_.path() + "other.b1", "BM");
  write_all(dir_.path() + "OTHER.T7", "no record");
  load_info_pages();
  // The game's own index is missing, so the one in its folder is taken without asking.
  EXPECT_EQ(info_page_index_path.name(), "OTHER");
  EXPECT_EQ(ip_array[4].kind, 'T');
  // Record 4 asks for 20 by 30 and both sizes come out as 50; page 7, with a file but no record,
  // gets the name "Not Named" and width 150.
  EXPECT_EQ(ip_array[4].width, 50);
  EXPECT_EQ(ip_array[4].height, 50);
  EXPECT_EQ(ip_array[1].kind, 'B');
  EXPECT_EQ(ip_array[1].name, "Picture");
  EXPECT_EQ(ip_array[7].name, "Not Named");
  EXPECT_EQ(ip_array[7].width, 150);
  EXPECT_EQ(ip_array[0].kind, 0);
  // Slot 0 holds no page, so it is the first free one.
  EXPECT_EQ(first_free_info_page(), 0);
}

TEST_F(InfoPageTest, SavingATextPageMakesTheIndexAndTakesThePictureAway) {
  write_all(dir_.path() + "GAME.B3", "BM");
  // Saving strips the soft wrap from the text, removes the existing picture file for page 3, and
  // creates the index with this one record.
  ASSERT_TRUE(save_info_text_page(3, "Notes;3", "line one\r\r\nwrapped\r\nline two", 10, 20, 400, 325));
  EXPECT_EQ(read_all(dir_.path() + "GAME.T3"), Bytes({'l','i','n','e',' ','o','n','e','w','r','a','p','p','e','d','\r','\n','l','i','n','e',' ','t','w','o'}));
  EXPECT_FALSE(fs::exists(dir_.path() + "GAME.B3"));
  EXPECT_EQ(read_all(dir_.path() + "GAME.IPX"), record(3, 10, 20, 400, 325, "Notes;3"));
  EXPECT_EQ(ip_array[3].kind, 'T');
}

TEST_F(InfoPageTest, AFailedSaveChangesNothing) {
  ASSERT_TRUE(save_info_text_page(2, "Kept", "old text", 1, 2, 300, 300));
  Bytes index = read_all(dir_.path() + "GAME.IPX");
  // A copy of the slot before the failing save, for comparing afterwards.
  ip_array_struct slot = ip_array[2];
  // A folder where the picture page's copy would go cannot be written.
  write_all(dir_.path() + "pic.bmp", "BM");
  // A folder named like the picture file makes writing that file fail.
  fs::create_directory(dir_.path() + "GAME.B2");
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Execution message:");
  EXPECT_FALSE(save_info_picture_page(2, "Changed", dir_.path() + "pic.bmp", 9, 9, 99, 99));
  EXPECT_TRUE(s.all_answers_used());
  ASSERT_EQ(s.boxes().size(), 1u);
  // rfind with position 0 checks that the box text starts with this message.
  EXPECT_EQ(s.boxes()[0].text.rfind("Open File operation failed: GAME.B2.", 0), 0u) << s.boxes()[0].text;
  // After the failure, the index, the old text file and the slot are all as they were.
  EXPECT_EQ(read_all(dir_.path() + "GAME.IPX"), index);
  EXPECT_EQ(read_all(dir_.path() + "GAME.T2"), Bytes({'o', 'l', 'd', ' ', 't', 'e', 'x', 't'}));
  EXPECT_EQ(ip_array[2].name, slot.name);
  EXPECT_EQ(ip_array[2].kind, 'T');
}

TEST_F(InfoPageTest, DeletingAPageKeepsTheOtherRecordsInOrder) {
  // Saves pages 0, 2 and 5, each with left and top equal to its page number.
  for (int n : {0, 2, 5}) ASSERT_TRUE(save_info_text_page(n, "P" + std::to_string(n), "x", n, n, 100, 100));
  ASSERT_TRUE(delete_info_page(2));
  EXPECT_FALSE(fs::exists(dir_.path() + "GAME.T2"));
  EXPECT_EQ(read_all(dir_.path() + "GAME.IPX"), join({record(0, 0, 0, 100, 100, "P0"), record(5, 5, 5, 100, 100, "P5")}));
  EXPECT_EQ(ip_array[2].kind, 0);
}

}  // namespace
