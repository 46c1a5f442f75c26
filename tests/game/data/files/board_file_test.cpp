/*
 * Tests the board file reader and writer by encoding fixture boards with encode_board, reading
 * them back through read_board over a wfc::ByteReader, and comparing boards, bytes and the
 * BoardReadReport. Many tests patch the encoded bytes, at computed offsets or at a byte pattern
 * found with std::search, to imitate older layouts or damaged files, then check which values the
 * reader puts in their place and whether a rewrite keeps the records behind. read_back is the
 * shared path for reading. The BoardOrder test works on the global current_board and puts the
 * former board back at its end.
 */
#include "game/data/files/board_file.h"
#include "game/data/files/map_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fixtures/fixtures.h"

namespace kvrgame {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads into a fresh Board and report; the check is non-fatal, so on a refused file the test is
// marked failed but the partly filled board is still returned.
Board read_back(const Bytes& bytes, BoardReadReport* report_out = nullptr) {
  wfc::ByteReader in(bytes);
  Board b;
  BoardReadReport report;
  // The failure message prints the error and the section as integers.
  EXPECT_TRUE(read_board(in, b, report))
      << static_cast<int>(report.error) << " in section " << static_cast<int>(report.error_section);
  // The report is copied out only when the caller asks for it.
  if (report_out) *report_out = report;
  return b;
}

// The tail the board editor's layout has after Mapsheet long vals: overlay pair, 254, layout byte, 254,
// eight drawing-order bytes, 0, 0, 254.
constexpr std::size_t editor_tail = 2 + 1 + 1 + 1 + 8 + 2 + 1;

// The same board as the play program's older writer stored it: version bytes 0, 207 and the overlay symbol
// as a base-200 pair, nothing after it.
Bytes as_old_play_writer(Bytes bytes, int grid_symbol) {
  // The report gives 52992 for these two bytes, which is 0 + 207 * 256, so the version is read low
  // byte first.
  bytes[1] = 0;
  bytes[2] = 207;
  // Drops the whole editor tail; the two-byte overlay then goes where that tail started.
  bytes.resize(bytes.size() - editor_tail);
  // The high digit is masked to one byte: stored 63000 gives 315 & 0xFF = 59 and a low digit of 0,
  // so it reads back as 59 * 200 = 11800.
  bytes.push_back(static_cast<std::uint8_t>((grid_symbol / 200) & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(grid_symbol % 200));
  return bytes;
}

TEST(BoardFile, RoundTripKeepsEveryListAndGivesIdenticalBytes) {
  // Each of the three grid kinds goes through the same round trip.
  for (int grid : {kvr_test::hex_columns, kvr_test::hex_rows, kvr_test::squares}) {
    Board original = kvr_test::fixture_board(grid);
    Bytes first = encode_board(original, "FIXTURE");
    BoardReadReport report;
    Board b = read_back(first, &report);
    EXPECT_EQ(report.version, 211);
    EXPECT_EQ(report.set_name, "FIXTURE");
    EXPECT_TRUE(report.resynced.empty());
    // grid_display is the loader's to derive from the set; everything else comes from the file.
    b.grid_display = original.grid_display;
    // Field-by-field equality needs grid_display copied over first, as the reader does not fill it
    // from the file.
    EXPECT_TRUE(b == original) << "grid " << grid;
    // The second encode must match the first byte for byte, not just give an equal board.
    EXPECT_EQ(encode_board(b, "FIXTURE"), first) << "grid " << grid;
  }
}

TEST(BoardFile, WriterUsesTheBoardEditorsLayout) {
  Board b = kvr_test::fixture_board(kvr_test::hex_columns);
  Bytes bytes = encode_board(b, "SET");
  // The first twelve bytes: 253, the version pair 211, 0, the set name closed by a 0, then the
  // header values of this fixture.
  Bytes head(bytes.begin(), bytes.begin() + 12);
  EXPECT_EQ(head, (Bytes{253, 211, 0, 'S', 'E', 'T', 0, 1, 0, 12, 0, 10}));
  // The sixteen bytes of editor_tail: overlay pair 0, 5, then 254, layout byte, 254, the drawing
  // order 0, 1, 5, 2, 3, 4, 6, 7, then 0, 0, 254.
  Bytes tail(bytes.end() - editor_tail, bytes.end());
  EXPECT_EQ(tail, (Bytes{0, 5, 254, 0, 254, 0, 1, 5, 2, 3, 4, 6, 7, 0, 0, 254}));
}

TEST(BoardFile, BoardEditorFileKeepsItsDrawingOrderAndLayoutThroughARewrite) {
  Board b = kvr_test::fixture_board(kvr_test::hex_rows);
  // Set to 0 so the board matches what a file in the editor's layout reads back as, keeping the
  // rewrite identical.
  b.pre208_hexes = 0;
  Bytes editor = encode_board(b, "FIXTURE");
  Board read = read_back(editor);
  EXPECT_EQ(read.pre208_hexes, 0);
  EXPECT_EQ(std::vector<int>(read.draw_order, read.draw_order + 8),
            (std::vector<int>{0, 1, 5, 2, 3, 4, 6, 7}));
  EXPECT_EQ(encode_board(read, "FIXTURE"), editor);
}

TEST(BoardFile, OlderPlayWriterStoresTheOverlayInBase200) {
  Board b = kvr_test::fixture_board(kvr_test::hex_columns);
  // 5 and 250 survive the base-200 pair; 63000 does not, as the mask in as_old_play_writer leaves
  // 11800.
  struct Case {
    int stored;
    int read;
  } cases[] = {{5, 5}, {250, 250}, {63000, 11800}};
  for (const auto& c : cases) {
    BoardReadReport report;
    Board read = read_back(as_old_play_writer(encode_board(b, "FIXTURE"), c.stored), &report);
    EXPECT_EQ(report.version, 52992);
    // The report flags this layout so callers can tell it from the editor's.
    EXPECT_TRUE(report.old_play_writer);
    EXPECT_EQ(read.grid_symbol, c.read) << c.stored;
    EXPECT_EQ(read.pre208_hexes, 1);
    // Files of the older writer carry no drawing order, so the reader gives the identity order 0
    // to 7.
    EXPECT_EQ(std::vector<int>(read.draw_order, read.draw_order + 8),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  }
  // The board editor's none (252, 0) is 63000 in its own layout.
  b.grid_symbol = end_location;
  // In the editor's own layout the none value comes back whole, unlike the 63000 case through the
  // base-200 pair.
  EXPECT_EQ(read_back(encode_board(b, "FIXTURE")).grid_symbol, end_location);
}

TEST(BoardFile, BoardsBefore207TakeTheOverlayFromLocationZero) {
  Board b = kvr_test::fixture_board(kvr_test::squares);
  b.hex_array[0].elevation = 4;
  // Both versions below 207 lose the tail and must take the overlay from the first location
  // instead.
  for (int version : {204, 206}) {
    Bytes bytes = encode_board(b, "FIXTURE");
    // Only the version byte is patched; the rest of the header stays that of version 211.
    bytes[1] = static_cast<std::uint8_t>(version);
    bytes.resize(bytes.size() - editor_tail);
    Board read = read_back(bytes);
    EXPECT_EQ(read.grid_symbol, 4) << version;
    // The elevation used as the overlay is not kept on location 0, and every other location reads
    // 0 too.
    for (const auto& h : read.hex_array) EXPECT_EQ(h.elevation, 0);
    EXPECT_EQ(read.pre208_hexes, 1);
  }
}

TEST(BoardFile, FileEndingAfterTheFastDrawByteTakesTheDefaults) {
  Board b = kvr_test::fixture_board(kvr_test::hex_columns);
  Bytes bytes = encode_board(b, "FIXTURE");
  // Cut after DISPLAY FLAGS' first byte: drop table colour, 254, the long vals (3 sheets), 254 and the tail.
  bytes.resize(bytes.size() - editor_tail - 1 - 3 * 8 - 2);
  Board read = read_back(bytes);
  // With the rest of the file gone, table colour, overlay, hex layout flag and drawing order take
  // their defaults.
  EXPECT_EQ(read.table_color, 13);
  EXPECT_EQ(read.grid_symbol, end_location);
  EXPECT_EQ(read.pre208_hexes, 1);
  EXPECT_EQ(read.draw_order[2], 2);
  // The labels are the one-byte values of MAPSHEETS.
  EXPECT_EQ(read.mapsheet_array[1].first_row_label, 44);
}

// A line type without a pen or a sheet of style 0 before the last record (a damaged file holds them) must not
// end the list on a rewrite: the lines name their types by place, and the records behind would be lost. A
// location symbol of the top pair values comes back as it was read too.
TEST(BoardFile, RecordsBehindAnEarlyEndRecordAndTopPairValuesSurviveARewrite) {
  Board original = kvr_test::fixture_board(kvr_test::hex_columns);
  ASSERT_GE(original.hexline_type_array.size(), 2u);
  hexline_type_struct no_pen = original.hexline_type_array.front();
  no_pen.pen_style = 0;
  original.hexline_type_array.insert(original.hexline_type_array.begin(), no_pen);
  mapsheet_struct ended{};
  ended.first_col = 3;
  mapsheet_struct sheet{};
  sheet.style = 0x7E;
  sheet.last_col = 2;
  sheet.last_row = 2;
  // The second sheet has style 0 but a column set, placed before the closing empty sheet.
  original.mapsheet_array = {sheet, ended, sheet, mapsheet_struct{}};
  original.map_uses_mapsheets = 1;
  // Both values lie above the end location 63000, in the top range of a pair.
  original.hex_array[5].primary_symbol = 64005;
  original.hex_array[6].elevation = 64000;

  const Bytes written = encode_board(original, "FIXTURE");
  Board b = read_back(written);
  // The line type with pen style 0 at the front is kept, along with every type after it.
  EXPECT_EQ(b.hexline_type_array, original.hexline_type_array);
  EXPECT_EQ(b.mapsheet_array.size(), original.mapsheet_array.size());
  EXPECT_EQ(b.mapsheet_array[2].last_col, 2);
  EXPECT_EQ(b.hex_array[5].primary_symbol, 64005);
  EXPECT_EQ(b.hex_array[6].elevation, 64000);
  // A rewrite of the read board must reproduce the bytes written from the original.
  EXPECT_EQ(encode_board(b, "FIXTURE"), written);
}

// A hex line or hexside at the end location before the last record names no location; kept, it would end
// the list on the next save and lose every record behind it. It is dropped when read.
TEST(BoardFile, RecordAtTheEndLocationBeforeTheLastIsDroppedAndTheRestKept) {
  Board original = kvr_test::fixture_board(kvr_test::hex_columns);
  hexline_struct line{};
  line.line_type = 1;
  line.directions = 0x21;
  line.directions_2 = 0x5A;
  // Four hex lines: locations 3, 4 and 9, then an empty record that closes the list.
  original.hexline_array.clear();
  for (int hex : {3, 4, 9}) {
    line.hex = hex;
    original.hexline_array.push_back(line);
  }
  original.hexline_array.push_back(hexline_struct{});
  // The count includes the closing record.
  original.hexline_count = 4;
  Bytes bytes = encode_board(original, "FIXTURE");
  // The record of location 4: its pair 0, 4 becomes the end location's 252, 0.
  const Bytes record = {0, 4, 1, 0x21, 0x5A};
  auto at = std::search(bytes.begin(), bytes.end(), record.begin(), record.end());
  ASSERT_NE(at, bytes.end());
  // 252, 0 is the pair of the end location, placed on a record that is not the last.
  at[0] = 252;
  at[1] = 0;
  Board b = read_back(bytes);
  // Location 4 is gone, 9 moves up, and the list still ends with its closing record.
  ASSERT_EQ(b.hexline_array.size(), 3u);
  EXPECT_EQ(b.hexline_array[0].hex, 3);
  EXPECT_EQ(b.hexline_array[1].hex, 9);
  EXPECT_EQ(b.hexline_array[2].hex, end_location);
  // After dropping, a save and read give the same list, so no record is lost on the next round.
  EXPECT_EQ(read_back(encode_board(b, "FIXTURE")).hexline_array, b.hexline_array);
}

TEST(BoardFile, ListsAreWellFormedWhateverTheirCounts) {
  Board b = kvr_test::fixture_board(kvr_test::hex_columns, 8, 4);
  // A place name off the board is dropped unless it is the last record.
  placename_struct off = b.placename_array[0];
  off.hex = 40;  // the board has 32 locations
  b.placename_array.insert(b.placename_array.begin() + 1, off);
  // Hexsides: a count that runs past the first end record still yields one.
  b.hexside_array = {{3, 0, 4}, {}, {7, 0, 4}};
  b.hexside_array[1].hex = end_location;
  Bytes bytes = encode_board(b, "X");
  Board read = read_back(bytes);
  // The fixture has three place names, the last at the end location; of the four written, the one
  // at 40 is dropped.
  ASSERT_EQ(read.placename_array.size(), 3u);
  EXPECT_EQ(read.placename_array[0].hex, 1);
  EXPECT_EQ(read.placename_array[1].hex, b.placename_array[2].hex);
  EXPECT_EQ(read.placename_array[2].hex, end_location);
  // Reading stops at the first end record, so the hexside at 7 is not kept.
  ASSERT_EQ(read.hexside_array.size(), 2u);
  EXPECT_EQ(read.hexside_array[1].hex, end_location);
}

TEST(BoardFile, CountOfZeroStillGivesAnEndRecord) {
  Board b = kvr_test::fixture_board(kvr_test::hex_columns, 8, 4);
  Bytes bytes = encode_board(b, "X");
  // Rewrite the place-name count (just after HEXES) as 0 and drop its records.
  std::size_t at = 3 + 2 + 1 + 4 + 1 + 32 * 7 + 1;
  ASSERT_EQ(bytes[at], 0);
  ASSERT_EQ(bytes[at + 1], 3);
  std::size_t records_end = at + 2;
  // Skip three place-name records of variable length: hex, symbol, name + NUL (or 25), 8 bytes.
  for (int i = 0; i < 3; ++i) {
    records_end += 4;
    int n = 0;
    while (n < 25 && bytes[records_end] != 0) ++records_end, ++n;
    if (n < 25) ++records_end;
    records_end += 8;
  }
  // Only the records go; the count pair stays, with its low byte set to 0 below.
  bytes.erase(bytes.begin() + at + 2, bytes.begin() + records_end);
  bytes[at + 1] = 0;
  Board read = read_back(bytes);
  // Even with no records counted, the reader yields a single end record.
  ASSERT_EQ(read.placename_array.size(), 1u);
  EXPECT_EQ(read.placename_array[0].hex, end_location);
}

TEST(BoardFile, LineTypesAreCappedAtWhatTheOneByteCountHolds) {
  Board b = kvr_test::fixture_board(kvr_test::hex_columns, 8, 4);
  // 300 copies of the first type plus a closing one, more than a one-byte count holds.
  b.hexline_type_array.assign(300, b.hexline_type_array[0]);
  b.hexline_type_array.push_back(hexline_type_struct{});
  Board read = read_back(encode_board(b, "X"));
  // 254 types are kept and the 255th is the closing record, whose pen style is 0.
  ASSERT_EQ(read.hexline_type_array.size(), 255u);
  EXPECT_EQ(read.hexline_type_array[253].pen_style, 1);
  EXPECT_EQ(read.hexline_type_array[254].pen_style, 0);
}

TEST(BoardFile, ValuesOutsideTheirRangeAreReadAsSafeOnes) {
  Board b = kvr_test::fixture_board(kvr_test::hex_columns, 8, 4);
  struct Case {
    const char* what;
    void (*damage)(Board&);
    bool (*check)(const Board&, const BoardReadReport&);
  } cases[] = {
      {"grid 0 is hex columns", [](Board& x) { x.grid_type = 0; },
       [](const Board& x, const BoardReadReport&) { return x.grid_type == 1; }},
      {"zoom beyond 2", [](Board& x) { x.zoom_level = 7; },
       [](const Board& x, const BoardReadReport&) { return x.zoom_level == 0; }},
      {"view corner off the board", [](Board& x) { x.view_top_left_hex = 40; },
       [](const Board& x, const BoardReadReport&) { return x.view_top_left_hex == 0; }},
      {"drawing order with a repeat", [](Board& x) { x.draw_order[7] = 6; },
       [](const Board& x, const BoardReadReport& r) { return r.draw_order_reset && x.draw_order[7] == 7; }},
  };
  // Each case damages its own copy of the board, writes it, and checks what the reader made of it.
  for (const auto& c : cases) {
    Board damaged = b;
    c.damage(damaged);
    BoardReadReport report;
    Board read = read_back(encode_board(damaged, "X"), &report);
    // Zoom 7 reads as 0, corner 40 on a 32-location board reads as 0, and a repeated drawing order
    // is reset to the identity and flagged in the report.
    EXPECT_TRUE(c.check(read, report)) << c.what;
  }
}

TEST(BoardFile, ListNotClosedIsSkippedToTheNext254AndReadingGoesOn) {
  Board b = kvr_test::fixture_board(kvr_test::hex_columns, 8, 4);
  b.hexside_array = {{1, 0, 4}, hexside_struct{}};
  Bytes bytes = encode_board(b, "X");
  // Find the hexside section: count 0,2 then (0,1,0,4) (252,0,0,0) then 254.
  Bytes pattern{0, 2, 0, 1, 0, 4, 252, 0, 0, 0, 254};
  auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  ASSERT_NE(it, bytes.end());
  // Index of the 254 that closes the hexside list.
  std::size_t close = static_cast<std::size_t>(it - bytes.begin()) + pattern.size() - 1;
  // With 17 there the list is not closed; the reader must find the 254 put three bytes later.
  bytes[close] = 17;
  bytes.insert(bytes.begin() + close + 1, {9, 9, 254});
  BoardReadReport report;
  Board read = read_back(bytes, &report);
  // Only the hexside section is reported as skipped over.
  ASSERT_EQ(report.resynced.size(), 1u);
  EXPECT_EQ(report.resynced[0], BoardSection::hexsides);
  // The sections after the skip are read in full.
  EXPECT_EQ(read.hexline_type_array.size(), b.hexline_type_array.size());
  EXPECT_EQ(read.hexline_array, b.hexline_array);
}

TEST(BoardFile, UnusableHeadersAreRefused) {
  Board b = kvr_test::fixture_board(kvr_test::hex_columns, 8, 4);
  Bytes good = encode_board(b, "X");
  struct Case {
    const char* what;
    Bytes bytes;
    BoardReadError error;
  } cases[] = {
      {"version 1", Bytes{1, 2, 3}, BoardReadError::not_current_format},
      {"header not closed",
       [&] {
         Bytes x = good;
         // For set name X this is the byte that closes the header.
         x[10] = 7;
         return x;
       }(),
       BoardReadError::not_closed},
      {"too many locations",
       [&] {
         Bytes x = good;
         // The column and row pairs are set so that their product is beyond what the location
         // pairs can name.
         x[6] = 1;
         x[7] = 0;
         x[8] = 252;
         x[9] = 1;
         return x;
       }(),
       BoardReadError::bad_size},
      {"no columns",
       [&] {
         Bytes x = good;
         // A column count of 0 gives a board of no size.
         x[6] = 0;
         x[7] = 0;
         return x;
       }(),
       BoardReadError::bad_size},
      {"no end to the name", Bytes{253, 211, 0, 'A', 'B'}, BoardReadError::truncated},
      {"empty file", Bytes{}, BoardReadError::not_current_format},
  };
  for (const auto& c : cases) {
    wfc::ByteReader in(c.bytes);
    Board read;
    BoardReadReport report;
    // Each header is refused, with the error the case names.
    EXPECT_FALSE(read_board(in, read, report)) << c.what;
    EXPECT_EQ(report.error, c.error) << c.what;
  }
}

TEST(BoardFile, LinkNameIsTheSetNameBeforeItsFirstPoint) {
  auto header = [](const std::string& name) {
    Bytes x{253, 211, 0};
    for (char c : name) x.push_back(static_cast<std::uint8_t>(c));
    x.push_back(0);
    return x;
  };
  EXPECT_EQ(board_set_name_for_link(header("MOUNTAINS")), "MOUNTAINS");
  EXPECT_EQ(board_set_name_for_link(header("MOUNTAINS.SET")), "MOUNTAINS");
  EXPECT_EQ(board_set_name_for_link(header("my.set.SET")), "my");
  // Path parts before the last backslash are dropped as well as the part from the first point.
  EXPECT_EQ(board_set_name_for_link(header("..\\..\\other\\EVIL.SET")), "EVIL");
  // A file not starting with 253 gives the name after its 254 up to the colon.
  Bytes v1{1, 2, 3, 254, 'O', 'L', 'D', ':', 'x'};
  EXPECT_EQ(board_set_name_for_link(v1), "OLD");
}

TEST(BoardOrder, SortKeepsRecordsOfALocationInOrderAndDropsOffBoardOnes) {
  Board saved = current_board;
  current_board = kvr_test::fixture_board(kvr_test::hex_columns, 8, 4);
  // The record at 40 is off this 32-location board; the two records of location 5 come in the
  // order 1, 2 then 0, 4.
  hexside_array = {{12, 0, 1}, {5, 1, 2}, {40, 0, 4}, {5, 0, 4}, hexside_struct{}};
  hexside_count = 5;
  // Index 1 is the first record below the one before it: 5 after 12.
  EXPECT_EQ(first_unsorted_hexside(current_board), 1);
  sort_hexsides();
  ASSERT_EQ(hexside_array.size(), 5u);
  // Records of one location keep their input order, the off-board one is dropped and its place
  // taken by the end record.
  EXPECT_EQ(hexside_array[0], (hexside_struct{5, 1, 2}));
  EXPECT_EQ(hexside_array[1], (hexside_struct{5, 0, 4}));
  EXPECT_EQ(hexside_array[2], (hexside_struct{12, 0, 1}));
  EXPECT_EQ(hexside_array[3].hex, end_location);
  // The count is left as it was.
  EXPECT_EQ(hexside_count, 5);
  EXPECT_EQ(first_unsorted_hexside(current_board), -1);
  // Puts back the board saved at the start so later tests see it unchanged.
  current_board = saved;
}

}  // namespace
}  // namespace kvrgame

namespace kvrgame {
namespace {

TEST(BoardFile, AttributeRecordForNoLocationMatchesNoneAndTheListKeepsItsLength) {
  Board b = kvr_test::fixture_board(kvr_test::hex_columns, 8, 4);
  b.hex_attribute_array = {{4, 7}, {5, 0}, {9, 2}, hex_attr_struct{}};
  // The encoded list: count 4, records (4, 7), (5, 0), (9, 2) and the end record (252, 0, 0, 0),
  // then 254.
  Bytes bytes = encode_board(b, "X");
  // The list as count 3: (4, 7), (63000, 0), (9, 2), without an end record of its own.
  Bytes stored{0, 4, 0, 4, 0, 7, 0, 5, 0, 0, 0, 9, 0, 2, 252, 0, 0, 0, 254};
  Bytes damaged{0, 3, 0, 4, 0, 7, 252, 0, 0, 0, 0, 9, 0, 2, 254};
  auto it = std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end());
  ASSERT_NE(it, bytes.end());
  // The list is swapped in place, so the sections around it are left as written.
  it = bytes.erase(it, it + static_cast<std::ptrdiff_t>(stored.size()));
  bytes.insert(it, damaged.begin(), damaged.end());
  Board read = read_back(bytes);
  // The settling step needs the terrain count to give a value that matches no terrain.
  settle_board_for_play(read, kvr_test::fixture_terrain_count);
  ASSERT_EQ(read.hex_attribute_array.size(), 3u);
  EXPECT_EQ(read.hex_attribute_array[0], (hex_attr_struct{4, 7}));
  // The middle record is rewritten to a location past the board and a terrain past the count, so
  // it matches nothing.
  EXPECT_EQ(read.hex_attribute_array[1], (hex_attr_struct{read.hex_count + 1, kvr_test::fixture_terrain_count + 1}));
  // The list keeps three records and still ends at the end location.
  EXPECT_EQ(read.hex_attribute_array[2].hex, end_location);
}

}  // namespace
}  // namespace kvrgame
