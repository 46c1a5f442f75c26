#include "game/data/convert/v1_board.h"

#include <gtest/gtest.h>

#include "game/main/program_state.h"
#include "platform/testing/script.h"
#include "tests/support/v1_files.h"

namespace kvrgame {
namespace {

class V1Board : public ::testing::Test {
 protected:
  void SetUp() override { reset_program_state(); }
  void TearDown() override { reset_program_state(); }

  // Reads the board's bytes with 5 terrain symbols loaded; every box is answered OK and noted.
  bool read(const kvr_test::Bytes& bytes) {
    wfc::testing::Script s;
    s.answer_unqueued([](const wfc::testing::BoxRecord&) { return wfc::id_ok; });
    bool ok = read_v1_board(bytes, 5, board, settings);
    boxes.clear();
    for (const auto& b : s.boxes()) boxes.push_back(b.text);
    return ok;
  }
  bool read(const kvr_test::V1Board& b) { return read(kvr_test::v1_board_bytes(b)); }

  Board board;
  V1BoardSettings settings;
  std::vector<std::string> boxes;
};

TEST_F(V1Board, LineTypeColourBytesGivePenAndColour) {
  struct Case {
    int byte, pen, colour;
  };
  for (const Case& c : {Case{5, 1, 17}, Case{0, 1, 15}, Case{18, 2, 29}, Case{20, 2, 15}, Case{40, 3, 15},
                        Case{43, 3, 19}, Case{60, 4, 15}, Case{75, 4, 29}}) {
    std::uint8_t pen = 0, colour = 0;
    v1_line_colour(c.byte, pen, colour);
    EXPECT_EQ(pen, c.pen) << c.byte;
    EXPECT_EQ(colour, c.colour) << c.byte;
  }
}

TEST_F(V1Board, TheSampleBoardsRecordsConvert) {
  ASSERT_TRUE(read(kvr_test::sample_v1_board("OLDSET")));
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(board.map_cols, 6);
  EXPECT_EQ(board.hex_count, 30);
  // Flags 0x83: hex lines, place name and hexsides; plus one attribute entry in each of two lists.
  EXPECT_EQ(board.hex_array[7].feature_flags, 0x07 | 16);
  EXPECT_EQ(board.hex_array[7].secondary_symbol, 2);
  EXPECT_EQ(board.hex_array[8].secondary_symbol, end_location);
  EXPECT_EQ(board.hex_array[8].feature_flags, 0x02);
  EXPECT_EQ(board.hex_array[9].feature_flags, 8);
  EXPECT_EQ(board.hex_array[0].elevation, end_location);
  // Hexside byte 0x2B: line type 5, side bits 3.
  ASSERT_EQ(board.hexside_array.size(), 3u);
  EXPECT_EQ(board.hexside_array[0].line_type, 5);
  EXPECT_EQ(board.hexside_array[0].sides, 3);
  EXPECT_EQ(board.hexside_array[2].hex, end_location);
  ASSERT_EQ(board.hexline_type_array.size(), 4u);
  EXPECT_EQ(board.hexline_type_array[1].pen_style, 2);
  EXPECT_EQ(board.hexline_type_array[3].pen_style, 0);
  EXPECT_STREQ(board.hexline_type_array[0].name, "Road");
  ASSERT_EQ(board.hex_attribute_array.size(), 4u);
  EXPECT_EQ(board.hex_attribute_array[3].hex, end_location);
  // Place names: sizes and font from the style 62 and whether the text holds a small letter.
  ASSERT_EQ(board.placename_array.size(), 3u);
  const placename_struct& small = board.placename_array[0];
  EXPECT_EQ(small.text_size[0], 0);
  EXPECT_EQ(small.text_size[1], 8);
  EXPECT_EQ(small.text_size[2], 10);
  EXPECT_EQ(small.font, 9);
  EXPECT_EQ(small.symbol, 1);
  const placename_struct& capitals = board.placename_array[1];
  EXPECT_EQ(capitals.text_size[0], 8);
  EXPECT_EQ(capitals.text_size[1], 10);
  EXPECT_EQ(capitals.text_size[2], 12);
  EXPECT_EQ(capitals.font, 0x19);
  EXPECT_EQ(capitals.symbol, end_location);
  EXPECT_EQ(capitals.text_colour, 19);  // version-1 colour 3
  EXPECT_EQ(capitals.text_position[2], 1);
  // Hex lines: 0x90 is up and down; 0x44 up-right and down-right's neighbour bits.
  ASSERT_EQ(board.hexline_array.size(), 3u);
  EXPECT_EQ(board.hexline_array[0].directions, 0x01);
  EXPECT_EQ(board.hexline_array[0].directions_2, 0x80);
  EXPECT_EQ(board.hexline_array[1].directions, 0x08);
  EXPECT_EQ(board.hexline_array[1].directions_2, 0x04);
  // The first sheet of column count 0 spans the board.
  ASSERT_EQ(board.mapsheet_array.size(), 2u);
  EXPECT_EQ(board.mapsheet_array[0].last_col, 5);
  EXPECT_EQ(board.mapsheet_array[0].last_row, 4);
  EXPECT_EQ(board.mapsheet_array[0].style, 0x7E);
  EXPECT_EQ(board.mapsheet_array[0].first_col_label, 1);
  EXPECT_EQ(board.mapsheet_array[1].style, 0);
  EXPECT_EQ(board.map_uses_mapsheets, 1);  // its one sheet names the locations
}

TEST_F(V1Board, SettingsTakeTheirDefaultsWhenTheFileEndsOrRefusesThem) {
  kvr_test::V1Board b = kvr_test::sample_v1_board("S");
  struct Case {
    std::vector<int> bytes;
    int colour, style, elevations, numbering;
  };
  for (const Case& c : {Case{{}, 15, 62, 1, 1}, Case{{254, 4}, 4, 62, 1, 1},
                        Case{{16, 0, 0, 5}, 15, 62, 1, 1}, Case{{2, 9, 3, 4}, 2, 9, 3, 4}}) {
    b.settings = c.bytes;
    ASSERT_TRUE(read(b));
    EXPECT_EQ(settings.name_colour, c.colour);
    EXPECT_EQ(settings.name_style, c.style);
    EXPECT_EQ(settings.elevations, c.elevations);
    EXPECT_EQ(settings.sheet_numbering, c.numbering);
    EXPECT_EQ(board.map_elevations_flag, c.elevations);
  }
  b.settings = {};
  ASSERT_TRUE(read(b));
  EXPECT_EQ(board.placename_array[0].text_colour, 29);
}

// A name's bytes behind its NUL are shown nowhere and no board file keeps them; a sheet of no columns or rows
// covers no location and, kept with style 0, would end the sheet list before the sheets behind it. The board
// converted is the board its file reads back as.
TEST_F(V1Board, NamesEndAtTheirNulAndEmptySheetsAreDropped) {
  kvr_test::V1Board b = kvr_test::sample_v1_board("S");
  b.cities = {{2, 1, std::string("Ash\0ford", 9)}};
  b.line_types = {{5, {1, 2, 3}, std::string("Ro\0ad", 5)}};
  b.sheets = {{"A1", 0, 2, 0, 2}, {"B1", 1, 0, 1, 2}, {"C1", 2, 2, 0, 2}};
  ASSERT_TRUE(read(b));
  ASSERT_GE(board.placename_array.size(), 2u);
  EXPECT_EQ(std::string(board.placename_array[0].text, sizeof board.placename_array[0].text),
            std::string("Ash") + std::string(22, '\0'));
  EXPECT_EQ(std::string(board.hexline_type_array[0].name, sizeof board.hexline_type_array[0].name),
            std::string("Ro") + std::string(23, '\0'));
  ASSERT_EQ(board.mapsheet_array.size(), 3u);
  EXPECT_STREQ(board.mapsheet_array[1].sheet_name, "C1");
  EXPECT_NE(board.mapsheet_array[1].style, 0);
}

TEST_F(V1Board, SheetNumberingAndSheetSizes) {
  kvr_test::V1Board b = kvr_test::sample_v1_board("S");
  b.cols = 2;
  b.rows = 150;
  b.hexes.clear();
  b.cities.clear();
  b.hexsides.clear();
  b.attributes = {};
  b.hexlines.clear();
  b.sheets = {{"A1", 0, 2, 0, 120}, {"B\x01", 1, 3, 100, 60}, {"C1", 5, 1, 0, 1}};
  b.settings = {15, 62, 1, 4};
  ASSERT_TRUE(read(b));
  ASSERT_EQ(board.mapsheet_array.size(), 3u);  // the sheet starting off the board is dropped
  EXPECT_EQ(board.mapsheet_array[0].style, 0x4E);
  EXPECT_EQ(board.mapsheet_array[0].row_chars, 3);
  EXPECT_EQ(board.mapsheet_array[0].col_chars, 2);
  EXPECT_EQ(board.mapsheet_array[0].last_row, 120);
  EXPECT_STREQ(board.mapsheet_array[1].sheet_name, "B ");
  // No sheet reaches past the board.
  EXPECT_EQ(board.mapsheet_array[1].last_col, 1);
  EXPECT_EQ(board.mapsheet_array[1].last_row, 149);
  EXPECT_EQ(board.map_uses_mapsheets, 1);
  // Empty lists give their end record alone.
  EXPECT_EQ(board.placename_array.size(), 1u);
  EXPECT_EQ(board.placename_array[0].hex, end_location);
  EXPECT_EQ(board.hexside_array.size(), 1u);
  EXPECT_EQ(board.hex_attribute_array.size(), 1u);
  EXPECT_EQ(board.hexline_array.size(), 1u);
}

TEST_F(V1Board, AttributeCountStopsAt31) {
  kvr_test::V1Board b = kvr_test::sample_v1_board("S");
  b.hexes[3] = {1, 0, 0x81};
  b.attributes = {};
  for (int i = 0; i < 40; ++i) b.attributes[static_cast<std::size_t>(i % 5)].push_back({3, 1});
  ASSERT_TRUE(read(b));
  EXPECT_EQ(board.hex_array[3].feature_flags >> 3, 31);
  EXPECT_EQ(board.hex_array[3].feature_flags & 7, 0x05);
}

TEST_F(V1Board, BoardsWithoutColumnsOrRowsOrOver63000LocationsAreRefused) {
  for (auto [cols, rows] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{255, 250}}) {
    kvr_test::V1Board b;
    b.cols = cols;
    b.rows = rows;
    EXPECT_FALSE(read(b));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("at most 63000 locations"), std::string::npos);
  }
  kvr_test::V1Board b;
  b.cols = 252;
  b.rows = 250;
  EXPECT_TRUE(read(b));
  EXPECT_EQ(board.hex_count, 63000);
}

TEST_F(V1Board, CutAndFlippedBoardsAreReadWithinTheFileAndTheBoard) {
  kvr_test::Bytes bytes = kvr_test::v1_board_bytes(kvr_test::sample_v1_board("S"));
  ASSERT_TRUE(read(bytes));
  // A damaged record section is passed over with its message, never read past the file.
  for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
    kvr_test::Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    read(part);
    kvr_test::Bytes flipped = bytes;
    flipped[cut] = static_cast<std::uint8_t>(~flipped[cut]);
    if (read(flipped)) {
      EXPECT_LE(board.hex_count, 63000);
      for (const mapsheet_struct& m : board.mapsheet_array) {
        if (m.style == 0) break;
        EXPECT_LT(m.last_col, board.map_cols);
        EXPECT_LT(m.last_row, board.map_rows);
      }
    }
  }
}

}  // namespace
}  // namespace kvrgame
