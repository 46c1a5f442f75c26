/*
 * Tests how board files, their base-map lists and symbol sets are read and written through the
 * editor's global board model, and checks them against the play program's reader and writer in
 * kvrgame. The helpers write bytes into a temp folder and load them through LoadBoard, or save
 * through SaveBoard and read the file back, so most tests run encode, file, decode. Golden bytes,
 * save-load cycles and cross-program round trips pin down the format. Cut, flipped and random
 * inputs check that a failed read keeps the old board and a successful one leaves every record and
 * flag on the board. Boxes shown during loads are answered by wfc::testing::Script, either box by
 * box or through AnswerEveryBox.
 */
#include "tests/support/build_paths.h"
#include "boardeditor/board/board_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "boardeditor/board/board_model.h"
#include "fixtures/fixtures.h"
#include "game/data/files/board_file.h"
#include "game/data/files/symbol_set_file.h"
#include "platform/testing/script.h"
#include "tests/support/base_map_list_bytes.h"
#include "tests/support/temp_folder.h"

namespace kvrmap {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, which the demo test relies on to spot a
// missing demo game.
Bytes read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// The file is truncated, so a shorter write leaves no tail of an earlier, longer one.
void write_all(const std::string& path, const Bytes& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// LoadBoard reads from board_path, so the path is set before the call.
bool load_bytes(const kvr_test::TempFolder& dir, const Bytes& bytes, const std::string& name = "B.MAP") {
  write_all(dir.file(name), bytes);
  board_path = dir.file(name);
  return LoadBoard();
}

// SaveBoard writes to save_path; a failed save is reported through EXPECT_TRUE, but the file is
// read back anyway.
Bytes save_to(const std::string& path) {
  save_path = path;
  EXPECT_TRUE(SaveBoard());
  return read_all(path);
}

// The fixture board as the model, named `set`.
void use_fixture_board(int grid, const std::string& set = "FIXTURE") {
  // Sorting both lists puts the fixture in the order a load leaves them, so loaded lists and saved
  // bytes can be compared with the model.
  board = kvr_test::fixture_board(grid);
  board_set_name = set;
  SortHexLines();
  SortHexSides();
}

// Answers OK to whatever boxes one damaged load shows (a new one for each load, so that a long run of
// damaged files is not taken for a program looping on its boxes).
struct AnswerEveryBox {
  wfc::testing::Script s;
  AnswerEveryBox() {
    // The first box gets OK from the queue, and answer_unqueued answers OK to any further box.
    s.answer_box(wfc::id_ok);
    s.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
  }
};

// Takes the vector by value and returns the longer copy; each int is cut to one byte.
Bytes push(Bytes b, std::initializer_list<int> v) {
  for (int x : v) b.push_back(static_cast<std::uint8_t>(x));
  return b;
}

// A nameless entry before the closing one is passed over by the editor's reader, and what it reads it
// writes back.
TEST(BoardFiles, BaseMapListNamelessEntriesArePassedOver) {
  kvr_test::SmlEntry first{"A.BMP", kvr_test::sml_x_digits(0, 0, 2, 0)};
  // A named entry, a nameless one, B.BMP and a closing nameless entry; the middle nameless entry
  // is skipped, so three entries come back: A, B and the closing one.
  const auto bytes = kvr_test::sml_bytes(3, {first, {""}, {"B.BMP"}, {""}});
  wfc::ByteReader in(bytes);
  std::vector<kvrgame::base_maps_struct> list;
  ASSERT_TRUE(ReadBaseMapList(in, list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_STREQ(list[0].name, "A.BMP");
  EXPECT_EQ(list[0].x[0], 500.0f);
  EXPECT_STREQ(list[1].name, "B.BMP");
  // Encoding what was read and reading it again gives the same entries and positions.
  wfc::ByteReader again_in(EncodeBaseMapList(list));
  std::vector<kvrgame::base_maps_struct> again;
  ASSERT_TRUE(ReadBaseMapList(again_in, again));
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[0].x[0], 500.0f);
  EXPECT_STREQ(again[1].name, "B.BMP");
}

// A name of the base-map list is capped text of 199 bytes: a shorter name ends with its 0 byte, a name of
// 199 characters has none, and a longer one keeps its first 199. The board editor's and the play program's
// readers both take the positions right behind the name.
TEST(BoardFiles, BaseMapNamesAreCappedTextOf199BytesForBothPrograms) {
  // Lengths just under, at and just over the 199-byte cap.
  for (std::size_t length : {std::size_t{198}, std::size_t{199}, std::size_t{200}}) {
    SCOPED_TRACE(length);
    std::vector<kvrgame::base_maps_struct> list(2);
    // 200 characters fill the whole field, with no 0 byte in memory either.
    std::memset(list[0].name, 'N', length);
    for (int z = 0; z < 3; ++z) {
      list[0].x[z] = static_cast<float>(250 * (z + 1));
      list[0].y[z] = static_cast<float>(7 + z);
    }
    // 198 keeps 198 characters and a 0 byte, 199 keeps 199 with no 0 byte, and 200 is cut to 199.
    const std::size_t kept = std::min<std::size_t>(length, 199);
    // The two bytes the encoder puts before the first name.
    Bytes want{0, 1};
    want.insert(want.end(), kept, 'N');
    if (kept < 199) want.push_back(0);
    // Each position pair takes eight bytes; here x = 250 * (z + 1) shows as z + 1 in the third
    // byte and y = 7 + z as the last byte.
    for (int z = 0; z < 3; ++z) want = push(want, {0, 0, z + 1, 0, 0, 0, 0, 7 + z});
    // The second entry is nameless: one 0 byte for its name, then 24 zero bytes for its three
    // position pairs.
    want.push_back(0);
    want.insert(want.end(), 24, 0);
    const Bytes bytes = EncodeBaseMapList(list);
    EXPECT_EQ(bytes, want);

    const std::string name(kept, 'N');
    wfc::ByteReader editor_in(bytes);
    std::vector<kvrgame::base_maps_struct> editor;
    ASSERT_TRUE(ReadBaseMapList(editor_in, editor));
    wfc::ByteReader game_in(bytes);
    std::vector<kvrgame::base_maps_struct> game;
    kvrgame::BaseMapListError error = kvrgame::BaseMapListError::none;
    ASSERT_TRUE(kvrgame::read_base_map_list(game_in, game, error));
    // The editor's reader and the play program's reader must agree on the name and on every
    // position.
    for (const auto* read : {&editor, &game}) {
      ASSERT_EQ(read->size(), 2u);
      EXPECT_EQ(std::string((*read)[0].name), name);
      for (int z = 0; z < 3; ++z) {
        EXPECT_EQ((*read)[0].x[z], static_cast<float>(250 * (z + 1)));
        EXPECT_EQ((*read)[0].y[z], static_cast<float>(7 + z));
      }
      EXPECT_EQ((*read)[1].name[0], 0);
    }
  }
}

// A board whose list names a base map by a path of 199 characters opens in the editor with that base
// map, and without a word about a damaged list.
TEST(BoardFiles, ABoardWithABaseMapNameOf199CharactersOpensWithItsBaseMaps) {
  kvr_test::TempFolder dir;
  use_fixture_board(1);
  base_maps = kvr_test::fixture_base_maps(dir.path());
  // The folder path, padding of 'S' and the four characters of ".BMP" make a name of exactly 199
  // characters.
  const std::string name = dir.path() + std::string(199 - dir.path().size() - 4, 'S') + ".BMP";
  ASSERT_EQ(name.size(), 199u);
  std::memcpy(base_maps[0].name, name.data(), name.size());
  base_maps[0].x[1] = 40;
  save_to(dir.file("A.MAP"));
  base_maps.clear();
  // A script with no answers, so any box would show up in quiet.boxes().
  wfc::testing::Script quiet;
  board_path = dir.file("A.MAP");
  ASSERT_TRUE(LoadBoard());
  EXPECT_TRUE(quiet.boxes().empty());
  ASSERT_EQ(base_maps.size(), 3u);
  EXPECT_EQ(std::string(base_maps[0].name), name);
  EXPECT_EQ(base_maps[0].x[1], 40.0f);
  EXPECT_EQ(base_maps[1].x[0], static_cast<float>(3 * kvr_test::fixture_cell[0]));
}

TEST(BoardFiles, NewEmptyBoardGoldenBytes) {
  kvr_test::TempFolder dir;
  map_cols = 2;
  map_rows = 2;
  ASSERT_TRUE(NewBoard());
  board_set_name = "S";
  // The expected bytes of a new 2 x 2 board with set "S", built section by section as the trailing
  // comments name them.
  Bytes want{253, 211, 0, 'S', 0, 1, 0, 2, 0, 2, 254};
  // One 7-byte record for each of the four hexes.
  for (int i = 0; i < 4; ++i) want = push(want, {0, 0, 252, 0, 0, 0, 0});
  want = push(want, {254});
  want = push(want, {0, 1, 252, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 254});  // place names
  want = push(want, {0, 1, 252, 0, 0, 0, 254});                            // hexsides
  want = push(want, {1, 0, 0, 0, 0, 0, 0, 254});                           // line types
  want = push(want, {0, 1, 252, 0, 0, 0, 254});                            // attributes
  want = push(want, {0, 1});                                               // map sheets
  // The map sheet record after its count: 23 zero bytes.
  for (int i = 0; i < 8 + 10 + 1 + 2 + 2; ++i) want.push_back(0);
  want = push(want, {254});
  want = push(want, {0, 1, 252, 0, 0, 0, 0, 254});  // hex lines
  want.push_back(0);
  for (int i = 0; i < 20; ++i) want.push_back(255);
  want = push(want, {1, 0, 0, 0, 0, 0, 0, 254});  // grid, position off, hex 0, zoom 0, last byte
  want = push(want, {0, 15, 254});                // display flags
  want = push(want, {0, 0, 0, 0, 0, 0, 0, 0, 254});
  want = push(want, {252, 0, 254});
  want = push(want, {0, 254});
  // 0 to 7 here is the default draw order, which other tests expect back as draw_order[i] == i.
  want = push(want, {0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 254});
  EXPECT_EQ(save_to(dir.file("NEW.MAP")), want);
  // Saving also makes the saved file the board's path.
  EXPECT_EQ(board_path, dir.file("NEW.MAP"));
}

TEST(BoardFiles, SaveLoadSaveGivesTheSameBytesOverCycles) {
  kvr_test::TempFolder dir;
  // Each of the three grid kinds of the fixture.
  for (int grid : {1, 2, 3}) {
    use_fixture_board(grid);
    Bytes first = save_to(dir.file("A.MAP"));
    kvrgame::Board model = board;
    for (int cycle = 0; cycle < 3; ++cycle) {
      // The model is emptied before each load, so nothing left over from the last cycle can make
      // the comparison pass.
      board = kvrgame::Board{};
      board_path = dir.file("A.MAP");
      ASSERT_TRUE(LoadBoard());
      EXPECT_EQ(map_version, 211 * 256);
      EXPECT_EQ(board_set_name, "FIXTURE");
      EXPECT_EQ(hexside_array, model.hexside_array);
      EXPECT_EQ(hexline_array, model.hexline_array);
      EXPECT_EQ(placename_array, model.placename_array);
      EXPECT_EQ(mapsheet_array, model.mapsheet_array);
      EXPECT_EQ(hex_array, model.hex_array);
      // Three cycles must give the first save's bytes each time, so no loss builds up over
      // repeated saves.
      EXPECT_EQ(save_to(dir.file("A.MAP")), first) << "grid " << grid << " cycle " << cycle;
    }
  }
}

// Boards the play program writes come back from the editor byte for byte.
TEST(BoardFiles, FixtureBoardsWrittenByThePlayProgramResaveByteForByte) {
  kvr_test::TempFolder dir;
  for (int grid : {1, 2, 3}) {
    // encode_board is the play program's writer; its output must load and save back byte for byte.
    Bytes played = kvrgame::encode_board(kvr_test::fixture_board(grid), "FIXTURE");
    ASSERT_TRUE(load_bytes(dir, played));
    EXPECT_EQ(save_to(dir.file("OUT.MAP")), played) << "grid " << grid;
  }
}

TEST(BoardFiles, DemoBoardResavesByteForByte) {
  kvr_test::TempFolder dir;
  Bytes demo = read_all(DEMO_GAME_DIR + "DEMO.MAP");
  // An empty read means the demo board is not where DEMO_GAME_DIR points.
  ASSERT_FALSE(demo.empty()) << "the demo game is built with the tests";
  board_path = DEMO_GAME_DIR + "DEMO.MAP";
  ASSERT_TRUE(LoadBoard());
  EXPECT_EQ(save_to(dir.file("DEMO.MAP")), demo);
}

TEST(BoardFiles, BoardWrittenByTheEditorIsRewrittenByThePlayProgramUnchanged) {
  kvr_test::TempFolder dir;
  use_fixture_board(2);
  Bytes ours = save_to(dir.file("A.MAP"));
  kvrgame::Board model = board;
  wfc::ByteReader in(ours);
  kvrgame::Board played;
  kvrgame::BoardReadReport report;
  ASSERT_TRUE(kvrgame::read_board(in, played, report));
  // read_board hands the set name back in its report, and the play program's writer takes it from
  // there.
  Bytes theirs = kvrgame::encode_board(played, report.set_name);
  EXPECT_EQ(theirs, ours);
  ASSERT_TRUE(load_bytes(dir, theirs));
  EXPECT_EQ(hex_array, model.hex_array);
  EXPECT_EQ(hexside_array, model.hexside_array);
  EXPECT_EQ(hexline_array, model.hexline_array);
  EXPECT_EQ(placename_array, model.placename_array);
}

// The play program's older writer: version bytes 0, 207, the overlay as a base-200 pair, nothing after it.
TEST(BoardFiles, OlderPlayProgramBoardReadsAsVersion207) {
  kvr_test::TempFolder dir;
  use_fixture_board(1);
  grid_symbol = 3;
  draw_order[0] = 7;
  draw_order[7] = 0;
  pre208_layout = 0;
  Bytes bytes = EncodeBoard();
  // Version bytes 0, 207.
  bytes[1] = 0;
  bytes[2] = 207;
  // Cutting these 16 bytes ends the file where that writer's files end; the overlay pair is then
  // appended in their place.
  bytes.resize(bytes.size() - (2 + 1 + 1 + 1 + 8 + 2 + 1));
  bytes = push(bytes, {0, 3});  // symbol 3, base 200
  ASSERT_TRUE(load_bytes(dir, bytes));
  EXPECT_EQ(map_version, 207);
  EXPECT_EQ(grid_symbol, 3);
  EXPECT_EQ(overlay_shown, 1);
  // A version 207 board loads with the pre-208 layout and the default draw order, even though the
  // model had 7 and 0 swapped.
  EXPECT_EQ(pre208_layout, 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(draw_order[i], i);
  // "No overlay" in that writer's numbers is 59, 0: read here as 14750, kept, drawn as nothing.
  bytes[bytes.size() - 2] = 59;
  bytes[bytes.size() - 1] = 0;
  ASSERT_TRUE(load_bytes(dir, bytes));
  EXPECT_EQ(grid_symbol, 14750);
}

TEST(BoardFiles, BoardBefore207TakesItsOverlayFromTheFirstHexsElevation) {
  kvr_test::TempFolder dir;
  use_fixture_board(1);
  hex_array[0].elevation = 12;
  Bytes bytes = EncodeBoard();
  bytes[1] = 0;
  // A version 205 board: the overlay symbol is taken from hex 0's elevation, every elevation is
  // set to 0 and the pre-208 layout is used.
  bytes[2] = 205;
  ASSERT_TRUE(load_bytes(dir, bytes));
  EXPECT_EQ(grid_symbol, 12);
  EXPECT_EQ(overlay_shown, 1);
  for (const auto& h : hex_array) EXPECT_EQ(h.elevation, 0);
  EXPECT_EQ(pre208_layout, 1);
}

TEST(BoardFiles, FileEndingAfterTheLabelsTakesTheDefaults) {
  kvr_test::TempFolder dir;
  use_fixture_board(3);
  draw_order[0] = 1;
  draw_order[1] = 0;
  pre208_layout = 0;
  Bytes bytes = EncodeBoard();
  // The same 16-byte cut leaves the file ending after the labels, so every later setting takes its
  // default: no overlay, pre-208 layout and draw order 0 to 7.
  bytes.resize(bytes.size() - (2 + 1 + 1 + 1 + 8 + 2 + 1));
  ASSERT_TRUE(load_bytes(dir, bytes));
  EXPECT_EQ(grid_symbol, no_hex);
  EXPECT_EQ(overlay_shown, 0);
  EXPECT_EQ(pre208_layout, 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(draw_order[i], i);
}

TEST(BoardFiles, BrokenDrawSequenceIsReportedAndReset) {
  kvr_test::TempFolder dir;
  use_fixture_board(1);
  // 6 appears twice and 7 not at all, so this is not an order of the eight items.
  int bad[8] = {0, 1, 2, 3, 4, 5, 6, 6};
  std::copy(std::begin(bad), std::end(bad), draw_order);
  Bytes bytes = EncodeBoard();
  wfc::testing::Script s;
  // The box title is a single space; the box must be shown exactly once.
  s.answer_box(wfc::id_ok, " ", "Corruption in terrain item draw sequence.  Resetting to default values.");
  ASSERT_TRUE(load_bytes(dir, bytes));
  EXPECT_TRUE(s.all_answers_used());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(draw_order[i], i);
}

TEST(BoardFiles, ControlCharactersInLineTypeNamesAreDropped) {
  kvr_test::TempFolder dir;
  use_fixture_board(1);
  // A tab and a control byte inside the name; both are gone after the load, leaving "River".
  std::snprintf(hexline_type_array[0].name, 25, "Ri\tver\x01");
  ASSERT_TRUE(load_bytes(dir, EncodeBoard()));
  EXPECT_STREQ(hexline_type_array[0].name, "River");
}

TEST(BoardFiles, PositionIsStoredOnlyWhenSavingThePositionIsOn) {
  kvr_test::TempFolder dir;
  use_fixture_board(1);
  upper_left_hex = 26;
  zoom_level = 2;
  save_map_position = 0;
  // With saving the position off, the board reloads at hex 0 and zoom 0 whatever the view was.
  ASSERT_TRUE(load_bytes(dir, save_to(dir.file("A.MAP"))));
  EXPECT_EQ(upper_left_hex, 0);
  EXPECT_EQ(zoom_level, 0);
  use_fixture_board(1);
  upper_left_hex = 26;
  zoom_level = 2;
  save_map_position = 1;
  ASSERT_TRUE(load_bytes(dir, save_to(dir.file("A.MAP"))));
  EXPECT_EQ(upper_left_hex, 26);
  EXPECT_EQ(zoom_level, 2);
}

// A file of an earlier save that carries one more record behind a list's end record reads the same list.
TEST(BoardFiles, ExtraRecordBehindTheEndRecordReadsTheSameList) {
  kvr_test::TempFolder dir;
  map_cols = 3;
  map_rows = 3;
  ASSERT_TRUE(NewBoard());
  board_set_name = "S";
  ASSERT_TRUE(ToggleHexSide(1, 1, 1));
  ASSERT_TRUE(ToggleHexSide(2, 2, 1));
  auto sides = hexside_array;
  Bytes bytes = EncodeBoard();
  // header 11 bytes, hexes 9 x 7 + 1, place names 2 + 13 + 1: the hexsides' count comes next.
  std::size_t at = 11 + 64 + 16;
  ASSERT_EQ(bytes[at + 1], 3);
  // The count is raised to 4 and a fourth 4-byte record naming hex 5 is put behind the three; hex
  // 5's flag staying 0 shows that the reader stops at the end record.
  bytes[at + 1] = 4;
  Bytes extra{0, 5, 1, 1};
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at + 2 + 3 * 4), extra.begin(), extra.end());
  ASSERT_TRUE(load_bytes(dir, bytes));
  EXPECT_EQ(hexside_array, sides);
  EXPECT_EQ(hex_array[5].feature_flags, 0);
}

TEST(BoardFiles, ListCountOfZeroGivesJustTheEndRecord) {
  kvr_test::TempFolder dir;
  map_cols = 3;
  map_rows = 3;
  ASSERT_TRUE(NewBoard());
  board_set_name = "S";
  Bytes bytes = EncodeBoard();
  // place names: count 0, 1 then one record of 13 bytes; make it count 0 with no record
  std::size_t at = 11 + 9 * 7 + 1;
  ASSERT_EQ(bytes[at], 0);
  ASSERT_EQ(bytes[at + 1], 1);
  bytes[at + 1] = 0;
  // With the count set to 0 and the record removed, the loader still gives the list a single end
  // record.
  bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at + 2), bytes.begin() + static_cast<std::ptrdiff_t>(at + 2 + 13));
  ASSERT_TRUE(load_bytes(dir, bytes));
  ASSERT_EQ(placename_count(), 1);
  EXPECT_EQ(placename_array[0].hex, no_hex);
}

TEST(BoardFiles, RecordsForHexesOffTheBoardSetNoFlagOutsideTheHexes) {
  kvr_test::TempFolder dir;
  map_cols = 4;
  map_rows = 4;
  ASSERT_TRUE(NewBoard());
  board_set_name = "S";
  // On a 16-hex board, hexes 5000, 400 and 900 are off the board and are dropped; only the hexside
  // at hex 3 stays and sets a flag.
  hexside_array.insert(hexside_array.begin(), hexside_struct{5000, 1, 1});
  hexside_array.insert(hexside_array.begin(), hexside_struct{3, 1, 1});
  hexline_array.insert(hexline_array.begin(), hexline_struct{400, 1, 1, 0});
  placename_array.insert(placename_array.begin(), placename_struct{900, 1, "Far", 0, {}, {}, 0});
  Bytes bytes = EncodeBoard();
  ASSERT_TRUE(load_bytes(dir, bytes));
  EXPECT_EQ(hexside_count(), 2);
  EXPECT_EQ(hexside_array[0].hex, 3);
  EXPECT_EQ(hexline_count(), 1);
  EXPECT_EQ(placename_count(), 1);
  EXPECT_EQ(hex_array[3].feature_flags, flag_hexsides);
}

// Boards as other writers may leave them: hexside and hex-line flags that do not match the lists, lists out
// of order, hexsides with no side, records off the board. Each loads as the plain rules make it: the lists
// cut at their first end record, hexsides without sides dropped, both lists in drawing order (stable), off
// the board dropped, and those two flags exactly where the lists name a hex, every other flag bit as stored.
TEST(BoardFiles, LoadedListsAndFlagsFollowThePlainRulesOnRandomBoards) {
  kvr_test::TempFolder dir;
  // A fixed seed, so a failing round can be run again.
  std::mt19937 rng(61);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 20; ++round) {
    // The grid kind cycles through 1 to 3; columns and rows are random.
    kvrgame::Board b = kvr_test::fixture_board(1 + round % 3, 3 + pick(8), 2 + pick(8));
    for (auto& h : b.hex_array) h.feature_flags = static_cast<std::uint8_t>(pick(256));
    for (int i = 0; i < 10; ++i) {
      // Two times in three a line type from 0 to 4 at that drawing rank, otherwise 255.
      b.hexline_priorities[i] = static_cast<std::uint8_t>(pick(3) ? pick(5) : 255);
      b.hexside_priorities[i] = static_cast<std::uint8_t>(pick(3) ? pick(5) : 255);
    }
    // A hex of the board mostly, often one of the first few (records that tie in the drawing order); now
    // and then one off it, beyond the end marker too.
    auto some_hex = [&] {
      // One time in eight a hex off the board, up to 64004.
      if (pick(8) == 0) return b.hex_count + pick(64005 - b.hex_count);
      return pick(2) ? pick(4) : pick(b.hex_count);
    };
    b.hexside_array.clear();
    for (int i = pick(60); i > 0; --i)
      b.hexside_array.push_back(hexside_struct{some_hex(), static_cast<std::uint8_t>(pick(5)),
                                               static_cast<std::uint8_t>(pick(4) ? 1 << pick(8) : 0)});
    b.hexside_array.push_back(hexside_struct{});
    b.hexline_array.clear();
    for (int i = pick(60); i > 0; --i)
      b.hexline_array.push_back(hexline_struct{some_hex(), static_cast<std::uint8_t>(pick(5)),
                                               static_cast<std::uint8_t>(pick(256)), 0});
    b.hexline_array.push_back(hexline_struct{});
    ASSERT_TRUE(load_bytes(dir, kvrgame::encode_board(b, "S")));

    // The rank of a type is its place in the priority list plus one, or -1 when the type is not
    // listed.
    auto priority = [&](int type, const std::uint8_t (&list)[10]) {
      for (int i = 0; i < 10; ++i)
        if (list[i] == type) return i + 1;
      return -1;
    };
    auto on_board = [&](int hex) { return hex < b.hex_count; };
    // Expected hexsides: cut at the first end record, records with no side dropped, sorted by hex
    // and then by rank, off-board records dropped, and an end record added.
    std::vector<hexside_struct> sides;
    for (const auto& r : b.hexside_array) {
      if (r.hex == no_hex) break;
      if (r.sides != 0) sides.push_back(r);
    }
    std::stable_sort(sides.begin(), sides.end(), [&](const hexside_struct& x, const hexside_struct& y) {
      if (x.hex != y.hex) return x.hex < y.hex;
      // Compared as unsigned, a rank of -1 sorts after every listed type.
      return static_cast<unsigned>(priority(x.line_type, b.hexside_priorities)) <
             static_cast<unsigned>(priority(y.line_type, b.hexside_priorities));
    });
    std::erase_if(sides, [&](const hexside_struct& r) { return !on_board(r.hex); });
    sides.push_back(hexside_struct{});
    // Expected hex lines: the whole list is sorted first, with ranks compared as int so an
    // unlisted type sorts first, then cut just after the first end record, then off-board records
    // dropped.
    std::vector<hexline_struct> lines = b.hexline_array;
    std::stable_sort(lines.begin(), lines.end(), [&](const hexline_struct& x, const hexline_struct& y) {
      if (x.hex != y.hex) return x.hex < y.hex;
      return priority(x.line_type, b.hexline_priorities) < priority(y.line_type, b.hexline_priorities);
    });
    lines.resize(static_cast<std::size_t>(
        std::find_if(lines.begin(), lines.end(), [](const hexline_struct& r) { return r.hex == no_hex; }) -
        lines.begin() + 1));
    std::erase_if(lines, [&](const hexline_struct& r) { return r.hex != no_hex && !on_board(r.hex); });
    EXPECT_EQ(hexside_array, sides) << "round " << round;
    EXPECT_EQ(hexline_array, lines) << "round " << round;
    for (int h = 0; h < b.hex_count; ++h) {
      // The two list flags come only from the expected lists; every other bit must stay as stored.
      int flags = b.hex_array[static_cast<std::size_t>(h)].feature_flags & ~(flag_hexlines | flag_hexsides);
      for (const auto& r : sides)
        if (r.hex == h) flags |= flag_hexsides;
      for (const auto& r : lines)
        if (r.hex == h) flags |= flag_hexlines;
      ASSERT_EQ(hex_array[static_cast<std::size_t>(h)].feature_flags, flags)
          << "round " << round << " hex " << h;
    }
  }
}

TEST(BoardFiles, OversizedBoardAndOverlongSetNameAreRefused) {
  kvr_test::TempFolder dir;
  map_cols = 2;
  map_rows = 2;
  ASSERT_TRUE(NewBoard());
  board_set_name = "S";
  Bytes bytes = EncodeBoard();
  Bytes big = bytes;
  // The column and row bytes now give 251 x 251 = 63001 hexes, one more than the limit.
  big[6] = 1;  // 251 columns x 251 rows
  big[7] = 1;
  big[8] = 1;
  big[9] = 1;
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Warning", "This board has more than 63,000 hexes, more than a board may hold.");
  EXPECT_FALSE(load_bytes(dir, big));
  // A refused load keeps the 4-hex board that was there.
  EXPECT_EQ(hex_count, 4);  // the board that was there stays
  // A 300-character set name followed by the rest of the file; bytes from 5 on skip the version
  // and the "S" name with its 0 byte.
  Bytes long_name{253, 211, 0};
  for (int i = 0; i < 300; ++i) long_name.push_back('N');
  long_name.push_back(0);
  long_name.insert(long_name.end(), bytes.begin() + 5, bytes.end());
  s.answer_box(wfc::id_ok, "Warning", "Max Val Error.");
  EXPECT_FALSE(load_bytes(dir, long_name));
  // A set name this long is refused on saving too, and no file is created.
  board_set_name = std::string(300, 'N');
  s.answer_box(wfc::id_ok, "Warning");
  save_path = dir.file("LONG.MAP");
  EXPECT_FALSE(SaveBoard());
  EXPECT_FALSE(std::filesystem::exists(dir.file("LONG.MAP")));
  EXPECT_TRUE(s.all_answers_used());
}

TEST(BoardFiles, VersionOneBoardIsRefusedWithItsNotice) {
  kvr_test::TempFolder dir;
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Information", "The selected file appears to be in KVR 1 format");
  // A file starting with byte 1 is refused with an Information notice, not a warning.
  EXPECT_FALSE(load_bytes(dir, Bytes{1, 2, 3}));
  s.answer_box(wfc::id_ok, "Warning", "Could not open selected file.");
  board_path = dir.file("NONE.MAP");
  EXPECT_FALSE(LoadBoard());
  EXPECT_TRUE(s.all_answers_used());
}

// Every cut of a board either fails with a box and leaves the board that was loaded, or (cut in the
// optional tail) loads whole; never a half board.
TEST(BoardFiles, CutBoardsFailCleanly) {
  kvr_test::TempFolder dir;
  use_fixture_board(1);
  Bytes full = EncodeBoard();
  // Everything after the Elevations section may be missing.
  std::size_t elevations_end =
      full.size() - (3 + 8 * static_cast<std::size_t>(mapsheet_count()) + 1 + 3 + 2 + 11) - 1;
  // Each length n, from empty to one byte short, is decoded into a fresh 3 x 2 board.
  for (std::size_t n = 0; n < full.size(); ++n) {
    map_cols = 3;
    map_rows = 2;
    ASSERT_TRUE(NewBoard());
    AnswerEveryBox quiet;
    wfc::ByteReader in(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)));
    bool ok = DecodeBoard(in);
    if (!ok) {
      // A failed decode must leave the 6-hex board with only its end hexside.
      EXPECT_EQ(hex_count, 6) << n;
      EXPECT_EQ(hexside_count(), 1) << n;
    } else {
      // Only a cut in the optional tail may load, and then it loads the fixture's full 120 hexes.
      EXPECT_GE(n, elevations_end) << "a board cut in its lists loaded";
      EXPECT_EQ(hex_count, 120);
    }
  }
}

TEST(BoardFiles, FlippedBytesNeverLeaveRecordsOrFlagsOffTheBoard) {
  kvr_test::TempFolder dir;
  use_fixture_board(2);
  Bytes full = EncodeBoard();
  std::mt19937 rng(33);
  for (int round = 0; round < 300; ++round) {
    Bytes bytes = full;
    // Four random bytes, each XORed with a value from 1 to 255, so every byte touched is changed.
    for (int k = 0; k < 4; ++k) bytes[rng() % bytes.size()] ^= static_cast<std::uint8_t>(1 + rng() % 255);
    AnswerEveryBox quiet;
    wfc::ByteReader in(bytes);
    if (!DecodeBoard(in)) continue;
    // Whatever was accepted must be a consistent board: the hex count matches the array, every
    // record is on the board or an end record, and each list ends with an end record.
    ASSERT_EQ(static_cast<int>(hex_array.size()), hex_count);
    ASSERT_LE(hex_count, 63000);
    for (const auto& r : hexside_array) EXPECT_TRUE(r.hex < hex_count || r.hex == no_hex);
    for (const auto& r : hexline_array) EXPECT_TRUE(r.hex < hex_count || r.hex == no_hex);
    EXPECT_EQ(hexside_array.back().hex, no_hex);
    EXPECT_EQ(hexline_array.back().hex, no_hex);
    EXPECT_EQ(placename_array.back().hex, no_hex);
    EXPECT_LE(zoom_level, 2);
    EXPECT_LT(upper_left_hex, hex_count);
    // What was read is written and reads back the same.
    Bytes again = EncodeBoard();
    wfc::ByteReader back(again);
    ASSERT_TRUE(DecodeBoard(back));
    EXPECT_EQ(EncodeBoard(), again);
  }
}

TEST(BoardFiles, FailedSaveKeepsThePreviousFileAndPath) {
  kvr_test::TempFolder dir;
  use_fixture_board(1);
  Bytes first = save_to(dir.file("A.MAP"));
  wfc::testing::Script s;
  s.answer_box(
      wfc::id_ok, "Warning",
      "The map/board could not be saved as A.MAP.\n\rThe folder does not exist.\n\rThe map/board file is "
      "unchanged.");
  // The folder does not exist, so the save fails before the old file is touched.
  save_path = dir.file("no-such-folder/A.MAP");
  EXPECT_FALSE(SaveBoard());
  EXPECT_EQ(board_path, dir.file("A.MAP"));
  EXPECT_EQ(read_all(dir.file("A.MAP")), first);
}

// The board and its list are replaced together: a list that cannot be written keeps the board that was
// there. A list the board could not read when it was opened stays beside it through its own saves, and
// only a list of another board that this one replaces goes.
TEST(BoardFiles, TheListGoesWithTheBoardAndAnUnreadOneIsKept) {
  kvr_test::TempFolder dir;
  use_fixture_board(1);
  const Bytes old_board = save_to(dir.file("OLD.MAP"));
  // A folder named OLD.SML stops the list from being written.
  std::filesystem::create_directory(dir.file("OLD.SML"));  // nothing can be written there
  board_path.clear();
  base_maps = kvr_test::fixture_base_maps(dir.path());
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "File Error",
                 "Could not write the base mapsheet file:\n\r" + dir.file("OLD.SML") +
                     "\n\rA folder has that name.\n\rThe map/board was not saved.");
    save_path = dir.file("OLD.MAP");
    EXPECT_FALSE(SaveBoard());
    EXPECT_TRUE(s.all_answers_used());
  }
  // The list could not be written, so the board file is not replaced either, and board_path stays
  // empty.
  EXPECT_EQ(read_all(dir.file("OLD.MAP")), old_board);
  EXPECT_TRUE(board_path.empty());

  // A damaged list: the board opens without base maps, and its saves leave the list for the user.
  base_maps.clear();
  save_to(dir.file("A.MAP"));
  // Three bytes that do not form a list: the board opens without base maps.
  const Bytes damaged = {3, 0, 'x'};
  write_all(dir.file("A.SML"), damaged);
  {
    AnswerEveryBox quiet;
    board_path = dir.file("A.MAP");
    ASSERT_TRUE(LoadBoard());
  }
  ASSERT_TRUE(base_maps.empty());
  save_to(dir.file("A.MAP"));
  // Saves of the board leave the damaged list for the user to deal with.
  EXPECT_EQ(read_all(dir.file("A.SML")), damaged);
  // Saved over another board, it takes that board's list away (named in other letters too).
  write_all(dir.file("b.sml"), EncodeBaseMapList(kvr_test::fixture_base_maps(dir.path())));
  save_to(dir.file("B.MAP"));
  // Saving as B.MAP removes b.sml even though its name is in lower case, while A.SML stays.
  EXPECT_FALSE(std::filesystem::exists(dir.file("b.sml")));
  EXPECT_EQ(read_all(dir.file("A.SML")), damaged);
}

TEST(BoardFiles, BaseMapListRoundTripAndCutList) {
  kvr_test::TempFolder dir;
  use_fixture_board(1);
  base_maps = kvr_test::fixture_base_maps(dir.path());
  ASSERT_GE(base_maps.size(), 2u);
  base_maps.resize(base_maps.size());
  save_to(dir.file("A.MAP"));
  Bytes sml = read_all(dir.file("A.SML"));
  ASSERT_FALSE(sml.empty());
  auto want = kvr_test::fixture_base_maps(dir.path());
  base_maps.clear();
  board_path = dir.file("A.MAP");
  ASSERT_TRUE(LoadBoard());
  std::size_t named = 0;
  while (named < want.size() && want[named].name[0]) ++named;
  // The reader stops at the first nameless entry, so the named entries plus one closing entry come
  // back.
  ASSERT_EQ(base_maps.size(), named + 1);
  for (std::size_t i = 0; i < named; ++i) {
    EXPECT_STREQ(base_maps[i].name, want[i].name);
    // Positions come back as whole numbers: the fixture's x values with any fraction dropped.
    for (int z = 0; z < 3; ++z) EXPECT_EQ(base_maps[i].x[z], static_cast<float>(static_cast<int>(want[i].x[z])));
  }
  EXPECT_EQ(EncodeBaseMapList(base_maps), sml);

  // Lists cut every third byte, from empty to short of whole; each cut list must still let the
  // board load, with no base maps.
  for (std::size_t n = 0; n + 1 < sml.size(); n += 3) {
    write_all(dir.file("A.SML"), Bytes(sml.begin(), sml.begin() + static_cast<std::ptrdiff_t>(n)));
    AnswerEveryBox quiet;
    board_path = dir.file("A.MAP");
    ASSERT_TRUE(LoadBoard()) << "a damaged list never stops the board";
    EXPECT_TRUE(base_maps.empty()) << n;
  }
}

// Sets: the fixture's files, then the same set at other versions and damaged.
class SetFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    kvr_test::FixtureOptions o;
    // The fixture board, set and strip files are written to the temp folder, and set_folder and
    // board_set_name point LoadSymbolSet at them.
    files = kvr_test::write_fixture(dir.path(), o);
    set_folder = dir.path();
    board_set_name = "FIXTURE";
    set_bytes = read_all(files.set_path);
  }
  kvr_test::TempFolder dir;
  kvr_test::FixtureFiles files;
  Bytes set_bytes;
};

TEST_F(SetFiles, FixtureSetLoadsWithStripsDigitalMapsAndOrder) {
  ASSERT_TRUE(LoadSymbolSet());
  EXPECT_EQ(terrain_sym_count, kvr_test::fixture_terrain_count);
  EXPECT_EQ(static_cast<int>(hex_sym_dat.size()), kvr_test::fixture_terrain_count);
  EXPECT_EQ(strips_missing, 0);
  for (int z = 0; z < 3; ++z) {
    EXPECT_FALSE(terrain_strips[z].empty());
    EXPECT_FALSE(mask_strips[z].empty());
    EXPECT_EQ(digital_map_loaded[z], 1);
    EXPECT_EQ(terrain_cell_width[z], kvr_test::fixture_cell[z]);
  }
  ASSERT_EQ(symbol_order.size(), static_cast<std::size_t>(kvr_test::fixture_terrain_count));
  // Without another order the symbols come in order 1 to the terrain count.
  for (int i = 0; i < kvr_test::fixture_terrain_count; ++i) EXPECT_EQ(symbol_order[static_cast<std::size_t>(i)], i + 1);
}

TEST_F(SetFiles, MissingStripsAreMarkedAndMissingDigitalMapsAreNotLoaded) {
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    std::string n = e.path().filename().string();
    // Removing the "-T2" and "-Z3" files loses the second zoom's strips and the third zoom's
    // digital map; the others still load.
    if (n.find("-T2") != std::string::npos || n.find("-Z3") != std::string::npos) std::filesystem::remove(e.path());
  }
  ASSERT_TRUE(LoadSymbolSet());
  EXPECT_EQ(strips_missing, 1);
  EXPECT_TRUE(terrain_strips[1].empty());
  EXPECT_EQ(digital_map_loaded[2], 0);
  EXPECT_EQ(digital_map_loaded[0], 1);
}

TEST_F(SetFiles, VersionsFrom250AreReadAndBelowRefused) {
  kvrgame::SymbolSet set;
  kvrgame::SetReadError error;
  wfc::ByteReader in(set_bytes);
  ASSERT_TRUE(kvrgame::read_set(in, set, error, kvrgame::SetVersions::board_editor));
  // One-byte values for every version but 252.
  Bytes one = kvrgame::encode_set(set, set.sym_set_grid_byte);
  ASSERT_EQ(one[0], 253);
  for (int v : {250, 251, 253, 255}) {
    one[0] = static_cast<std::uint8_t>(v);
    write_all(files.set_path, one);
    ASSERT_TRUE(LoadSymbolSet()) << v;
    EXPECT_EQ(hex_sym_dat, set.hex_sym_dat) << v;
  }
  // Version 252 needs its own encoding with two-byte values.
  set.sym_set_version = 252;
  Bytes two = kvrgame::encode_set(set, set.sym_set_grid_byte);
  ASSERT_EQ(two[0], 252);
  write_all(files.set_path, two);
  ASSERT_TRUE(LoadSymbolSet());
  EXPECT_EQ(hex_sym_dat, set.hex_sym_dat);

  // Versions below 250 are refused with two boxes.
  one[0] = 249;
  write_all(files.set_path, one);
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Warning", "This Symbol Set appears to be in KVR-1 Format.");
  s.answer_box(wfc::id_ok, "Warning", "SYM File Load Error.");
  EXPECT_FALSE(LoadSymbolSet());
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(SetFiles, TooManyTerrainSymbolsOrNoCellWidthAreRefused) {
  kvrgame::SymbolSet set;
  kvrgame::SetReadError error;
  wfc::ByteReader in(set_bytes);
  ASSERT_TRUE(kvrgame::read_set(in, set, error, kvrgame::SetVersions::board_editor));
  kvrgame::SymbolSet many = set;
  // 5001 symbols, one more than 5000; a refused set leaves terrain_sym_count at 0.
  many.hex_sym_dat.resize(5001, set.hex_sym_dat[0]);
  write_all(files.set_path, kvrgame::encode_set(many, many.sym_set_grid_byte));
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Warning", "This symbol set holds more than 5,000 terrain symbols.");
  s.answer_box(wfc::id_ok, "Warning", "SYM File Load Error.");
  EXPECT_FALSE(LoadSymbolSet());
  EXPECT_EQ(terrain_sym_count, 0);
  kvrgame::SymbolSet flat = set;
  // A right edge one before the left edge leaves the symbol no cell width at zoom 1.
  flat.hex_sym_dat[0].right[1] = flat.hex_sym_dat[0].left[1] - 1;
  write_all(files.set_path, kvrgame::encode_set(flat, flat.sym_set_grid_byte));
  s.answer_box(wfc::id_ok, "Warning");
  s.answer_box(wfc::id_ok, "Warning", "SYM File Load Error.");
  EXPECT_FALSE(LoadSymbolSet());
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(SetFiles, CutAndFlippedSetsFailCleanly) {
  // Every cut length in steps of 7, the empty file included, must fail.
  for (std::size_t n = 0; n < set_bytes.size(); n += 7) {
    write_all(files.set_path, Bytes(set_bytes.begin(), set_bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    AnswerEveryBox quiet;
    EXPECT_FALSE(LoadSymbolSet()) << n;
  }
  std::mt19937 rng(30);
  for (int round = 0; round < 200; ++round) {
    Bytes b = set_bytes;
    for (int k = 0; k < 3; ++k) b[rng() % b.size()] ^= static_cast<std::uint8_t>(1 + rng() % 255);
    write_all(files.set_path, b);
    AnswerEveryBox quiet;
    // A flipped set that still loads must keep within the symbol limit and have a cell width of at
    // least 1 at each zoom.
    if (LoadSymbolSet()) {
      EXPECT_LE(terrain_sym_count, max_terrain_symbols);
      for (int z = 0; z < 3; ++z) {
        if (terrain_sym_count > 0) {
          EXPECT_GE(terrain_cell_width[z], 1);
        }
      }
    }
  }
}

TEST(BoardFiles, SymbolOrderFromTheDisplayOrderFile) {
  // The first count numbers are the order; the extra 9 is ignored.
  EXPECT_EQ(ParseSymbolOrder("3\r\n1\r\n2\r\n9\r\n", 3), (std::vector<int>{3, 1, 2}));
  // A list that is too short, that names 0, or that names a symbol beyond the count gives the
  // default order 1 to count.
  EXPECT_EQ(ParseSymbolOrder("3\r\n1\r\n", 3), (std::vector<int>{1, 2, 3}));    // short
  EXPECT_EQ(ParseSymbolOrder("3\r\n0\r\n2\r\n", 3), (std::vector<int>{1, 2, 3}));  // 0 names no symbol
  EXPECT_EQ(ParseSymbolOrder("3\r\n4\r\n2\r\n", 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ParseSymbolOrder("", 0), (std::vector<int>{}));
}

TEST(BoardFiles, HexLineAnglesOfConvertedBoardsAreAdjustedOnOk) {
  map_cols = 4;
  map_rows = 4;
  ASSERT_TRUE(NewBoard());
  // hex_set 1 makes the set a hex set, whose hex lines are checked for angles.
  hex_set = 1;
  hexline_array.insert(hexline_array.begin(), hexline_struct{2, 1, 8 | 0x20 | 1, 4 | 0x10});
  wfc::testing::Script s;
  s.answer_box(wfc::id_cancel);
  // Cancel leaves the line's directions as they were and the board unchanged.
  CheckHexLineAngles();
  EXPECT_EQ(hexline_array[0].directions, 8 | 0x20 | 1);
  EXPECT_EQ(map_changed, 0);
  s.answer_box(wfc::id_ok);
  // OK rewrites directions and directions_2 and marks the board changed; after that nothing is
  // left to ask about.
  CheckHexLineAngles();
  EXPECT_EQ(hexline_array[0].directions, 4 | 0x40 | 1);
  EXPECT_EQ(hexline_array[0].directions_2, 2 | 0x20);
  EXPECT_EQ(map_changed, 1);
  CheckHexLineAngles();  // nothing left to ask about
  // With hex_set 0 no question is asked, so only the two boxes above are shown.
  hex_set = 0;
  hexline_array[0].directions = 8;
  CheckHexLineAngles();  // square sets are never asked
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(s.boxes().size(), 2u);
}

TEST(BoardFiles, FileJobsReportOneOrTwo) {
  kvr_test::TempFolder dir;
  map_cols = 2;
  map_rows = 2;
  ASSERT_TRUE(NewBoard());
  board_set_name = "S";
  save_path = dir.file("J.MAP");
  // load_mode 3 saves the board to save_path, returns 1 and clears load_mode.
  load_mode = 3;
  EXPECT_EQ(RunFileJob(), 1);
  EXPECT_EQ(load_mode, 0);
  board_path = dir.file("J.MAP");
  // load_mode 1 loads the board just saved and also returns 1.
  load_mode = 1;
  EXPECT_EQ(RunFileJob(), 1);
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Warning", "Cannot open the symbol SET file.");
  s.answer_box(wfc::id_ok, "Warning", "SYM File Load Error.");
  set_folder = dir.path();
  // No set file lies in the folder, so the set load fails with two boxes and the job returns 2.
  load_mode = 2;
  EXPECT_EQ(RunFileJob(), 2);
}

}  // namespace
}  // namespace kvrmap
