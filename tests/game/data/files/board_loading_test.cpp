// Loading a board with its set and lists through the play program's loader, the questions it asks, and
// the saves and copies that follow.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "game/data/files/base_map_list.h"
#include "game/data/files/board_file.h"
#include "game/data/files/digital_maps.h"
#include "game/data/files/map_file.h"
#include "game/data/files/new_game.h"
#include "game/data/files/symbol_set.h"
#include "game/data/files/symbol_set_file.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/numbers.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/class_table.h"
#include "game/view/base_bitmaps.h"
#include "platform/testing/script.h"
#include "platform/base/file_stream.h"
#include "fixtures/fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_output.h"
#include "tests/support/write_targets.h"

namespace kvrgame {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using kvr_test::FixtureFiles;
using kvr_test::FixtureOptions;
using kvr_test::TempFolder;
using wfc::testing::Script;

Bytes file_bytes(const std::string& path) {
  wfc::ByteReader in;
  if (!in.open(path)) return {};
  return in.bytes();
}

void put_file(const std::string& path, const Bytes& bytes) {
  ASSERT_TRUE(kvr_test::write_behind(path, bytes)) << path;
}

Board board_in(const std::string& path) {
  wfc::ByteReader in(file_bytes(path));
  Board b;
  BoardReadReport report;
  EXPECT_TRUE(read_board(in, b, report)) << path;
  return b;
}

// The files the loader asks for are chosen in the file dialog, answered by each test's script.
class LoaderTest : public ::testing::Test {
 protected:
  // A test that installs services of its own puts the defaults back even when it stops early.
  void TearDown() override { install_services(nullptr); }
  FixtureFiles fixture(FixtureOptions o = {}) { return kvr_test::write_fixture(dir_.path(), o); }

  TempFolder dir_;
};

// ---- the symbol set ----

TEST(SymbolSetFile, Version252StoresValuesAsPairsAndVersion253AsOneByte) {
  SymbolSet set;
  symbol_struct s;
  s.name[0] = 'A';
  s.value = 300;
  set.hex_sym_dat = {s};
  set.sym_set_version = 252;
  Bytes bytes = encode_set(set, 1);
  ASSERT_EQ(bytes[0], 252);
  // The record starts at 82: "A", its NUL, then the value.
  EXPECT_EQ(bytes[84], 1);
  EXPECT_EQ(bytes[85], 50);
  wfc::ByteReader in(bytes);
  SymbolSet back;
  SetReadError error;
  ASSERT_TRUE(read_set(in, back, error));
  EXPECT_EQ(back.hex_sym_dat[0].value, 300);
  EXPECT_EQ(encode_set(back, 1), bytes);

  set.sym_set_version = 253;
  set.hex_sym_dat[0].value = 7;
  bytes = encode_set(set, 1);
  ASSERT_EQ(bytes[0], 253);
  EXPECT_EQ(bytes[84], 7);
  EXPECT_EQ(bytes.size(), 82u + 2 + 1 + 48);
  // A value one byte cannot hold is not cut: the set is written as version 252.
  set.hex_sym_dat[0].value = 300;
  EXPECT_EQ(encode_set(set, 1)[0], 252);
}

TEST(SymbolSetFile, SetWithoutMasksHasCountZeroAndZeroSizes) {
  SymbolSet set = kvr_test::fixture_set(kvr_test::hex_columns);
  set.mask_sym_dat.clear();
  Bytes bytes = encode_set(set, 1);
  EXPECT_EQ(bytes[56], 0);
  EXPECT_EQ(bytes[57], 0);
  EXPECT_EQ(Bytes(bytes.begin() + 58, bytes.begin() + 82), Bytes(24, 0));
  wfc::ByteReader in(bytes);
  SymbolSet back;
  SetReadError error;
  ASSERT_TRUE(read_set(in, back, error));
  EXPECT_TRUE(back.mask_sym_dat.empty());
}

TEST(SymbolSetFile, DisplayOrderLines) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<int> order;
  };
  // Two terrain lines (ignored), then three piece lines.
  const Case cases[] = {
      {"9\r\n9\r\n2\r\n1\r\n3\r\n", true, {1, 0, 2}},
      {"1\n2\n3\n3\n1", true, {2, 2, 0}},  // no CR, no last line end, a repeated symbol
      {"1\r\n2\r\n2\r\n0\r\n3\r\n", false, {}},
      {"1\r\n2\r\n2\r\n4\r\n3\r\n", false, {}},
      {"1\r\n2\r\n2\r\n1\r\n", false, {}},  // a line missing
      {"1\r\n2\r\nx\r\n1\r\n3\r\n", false, {}},
      // A line is read up to 19 characters: the digits beyond do not count.
      {"1\r\n2\r\n0000000000000000002999\r\n1\r\n3\r\n", true, {1, 0, 2}},
  };
  for (const auto& c : cases) {
    std::vector<int> order;
    EXPECT_EQ(parse_sdx_piece_order(c.text, 2, 3, order), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(order, c.order) << c.text;
    }
  }
}

TEST_F(LoaderTest, DisplayOrderSwapsPiecesAndABadOneKeepsTheSetOrder) {
  FixtureOptions o;
  o.sdx_piece_order = {2, 1, 3, 4};
  FixtureFiles files = fixture(o);
  SymbolSet file_set = kvr_test::fixture_set(o.grid_type);
  {
    Script script;
    ASSERT_TRUE(kvr_test::load_fixture(files));
  }
  EXPECT_EQ(unit_sym_dat[0], file_set.unit_sym_dat[1]);
  EXPECT_EQ(unit_sym_dat[1], file_set.unit_sym_dat[0]);
  EXPECT_EQ(unit_sym_dat[2], file_set.unit_sym_dat[2]);

  for (const char* bad : {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n0\r\n1\r\n2\r\n3\r\n",
                          "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n5\r\n1\r\n2\r\n3\r\n"}) {
    put_file(files.sdx_path, Bytes(bad, bad + std::strlen(bad)));
    Script script;
    script.answer_box(wfc::id_ok, "",
                      "Error Code: SDX index out of bounds.  The SDX file is probably corrupted.  "
                      "Aborting operation!");
    ASSERT_TRUE(kvr_test::load_fixture(files));
    EXPECT_TRUE(script.all_answers_used());
    EXPECT_EQ(unit_sym_dat, file_set.unit_sym_dat);
  }
}

TEST_F(LoaderTest, OldGamesTakeTheirPieceSymbolsByTheDisplayOrder) {
  FixtureOptions o;
  o.sdx_piece_order = {3, 1, 2, 4};
  FixtureFiles files = fixture(o);
  Script script;
  ASSERT_TRUE(kvr_test::load_fixture(files));
  ASSERT_TRUE(new_empty_game());
  int a = add_class();
  ASSERT_GE(a, 0);
  init_class_slot(a);
  class_array[a].symbol = 2;          // the file's third symbol, shown first
  class_array[a].hidden_symbol = 0;   // the file's first, shown second
  int b = add_class();
  ASSERT_GE(b, 0);
  init_class_slot(b);
  class_array[b].symbol = 3;
  class_array[b].hidden_symbol = player_default_symbol;
  remap_old_game_symbols();
  EXPECT_EQ(class_array[a].symbol, 0);
  EXPECT_EQ(class_array[a].hidden_symbol, 1);
  EXPECT_EQ(class_array[b].symbol, 3);
  EXPECT_EQ(class_array[b].hidden_symbol, player_default_symbol);
}

TEST_F(LoaderTest, LinkedSetThatWillNotOpenIsChosenAgainOrKeptOnCancel) {
  FixtureFiles files = fixture();
  Script script;
  ASSERT_TRUE(kvr_test::load_fixture(files));
  const std::string loaded = sym_set_path.path();

  sym_set_path = dir_.path() + "NOSUCH.SET";
  file_resolved = 1;
  script.answer_file(files.set_path);
  script.answer_box(wfc::id_ok, "", "Error Code: Could not open selected file!")
      .answer_box(wfc::id_ok, "LINKED SYM FILE ERROR");
  EXPECT_TRUE(load_symbol_set());
  EXPECT_EQ(sym_set_path.path(), files.set_path);

  sym_set_path = dir_.path() + "NOSUCH.SET";
  file_resolved = 1;
  script.cancel_file();
  script.answer_box(wfc::id_ok, "", "Error Code: Could not open selected file!")
      .answer_box(wfc::id_ok, "LINKED SYM FILE ERROR");
  EXPECT_FALSE(load_symbol_set());
  EXPECT_EQ(sym_set_path.path(), dir_.path() + "NOSUCH.SET");
  EXPECT_TRUE(script.all_answers_used());
}

TEST_F(LoaderTest, ADamagedSetOrBoardLeavesTheLoadedOnesInPlace) {
  FixtureFiles files = fixture();
  Script script;
  ASSERT_TRUE(kvr_test::load_fixture(files));
  const Board board = current_board;
  const SymbolSet set = current_set;
  const auto bases = base_maps_array.size();

  // A second board in its own folder whose set ends early.
  TempFolder other;
  FixtureOptions square;
  square.grid_type = kvr_test::squares;
  FixtureFiles bad = kvr_test::write_fixture(other.path(), square);
  Bytes set_bytes = file_bytes(bad.set_path);
  set_bytes.resize(set_bytes.size() / 2);
  put_file(bad.set_path, set_bytes);
  script.answer_box(wfc::id_ok, "", "Error Code: The symbol SET file ends before all its symbols.")
      .answer_box(wfc::id_ok, "", "Symbol loading failed");
  EXPECT_FALSE(kvr_test::load_fixture(bad));

  // Its set whole again, its board cut inside HEXES.
  kvr_test::write_fixture(other.path(), square);
  Bytes board_bytes = file_bytes(bad.board_path);
  board_bytes.resize(60);
  put_file(bad.board_path, board_bytes);
  script.answer_box(wfc::id_ok, "", "Error Code: HEXES");
  EXPECT_FALSE(kvr_test::load_fixture(bad));
  EXPECT_TRUE(script.all_answers_used());

  EXPECT_TRUE(current_board == board);
  EXPECT_TRUE(current_set.same_records(set));
  EXPECT_EQ(sym_set_flag1, 1);
  EXPECT_FALSE(base_board_bitmaps[0].empty());
  EXPECT_EQ(base_maps_array.size(), bases);
  // load_map_file puts back the board path it was given; the set path names the loaded set.
  EXPECT_EQ(map_file_path.path(), bad.board_path);
  EXPECT_EQ(sym_set_path.path(), files.set_path);
}

// ---- the board ----

TEST_F(LoaderTest, UnsortedHexsidesAreSortedAndTheSortedBoardSavedOnRequest) {
  FixtureFiles files = fixture();
  Board b = kvr_test::fixture_board(kvr_test::hex_columns);
  b.hexside_array = {{12, 0, 4}, {500, 1, 4}, {5, 1, 4}, {}};
  b.hexside_count = 4;
  put_file(files.board_path, encode_board(b, "FIXTURE"));

  const std::string sorted_path = dir_.path() + "SORTED.MAP";
  Script script;
  script.answer_file(sorted_path);
  script.answer_box(wfc::id_yes, "Save File",
                    "Elements of the MAP file have been sorted.  To speed up \n\rloading this file in the future, "
                    "you should save the sorted \n\rversion now.  When saving, select OK on the file selection "
                    "\n\rbox, and YES to overwrite. \n\r\n\rWould you like to save the sorted map file?");
  ASSERT_TRUE(kvr_test::load_fixture(files));
  EXPECT_TRUE(script.all_answers_used());
  ASSERT_GE(hexside_array.size(), 3u);
  EXPECT_EQ(hexside_array[0].hex, 5);
  EXPECT_EQ(hexside_array[1].hex, 12);
  EXPECT_EQ(hexside_array[2].hex, end_location);
  EXPECT_EQ(hexside_count, 4);

  Board saved = board_in(sorted_path);
  ASSERT_EQ(saved.hexside_array.size(), 3u);
  EXPECT_EQ(saved.hexside_array[0].hex, 5);
  EXPECT_EQ(saved.hexside_array[1].hex, 12);
  // Loading the saved board asks nothing.
  map_file_path = sorted_path;
  file_resolved = 1;
  EXPECT_TRUE(load_map_file());

  // Answered No, nothing is written.
  fs::remove(sorted_path);
  script.answer_box(wfc::id_no, "Save File");
  ASSERT_TRUE(kvr_test::load_fixture(files));
  EXPECT_FALSE(fs::exists(sorted_path));
  EXPECT_EQ(hexside_array[0].hex, 5);
}

TEST_F(LoaderTest, HexLinesOffTheConnectingAngleAreStraightenedOnRequest) {
  for (int grid : {kvr_test::hex_columns, kvr_test::squares}) {
    FixtureOptions o;
    o.grid_type = grid;
    FixtureFiles files = fixture(o);
    Board b = kvr_test::fixture_board(grid);
    b.hexline_array[0].directions = 0x08 | 0x20 | 0x01;
    b.hexline_array[1].directions_2 = 0x04 | 0x10;
    put_file(files.board_path, encode_board(b, "FIXTURE"));
    Script script;
    if (grid != kvr_test::squares)
      script.answer_box(
          wfc::id_yes, "Special Conditions Found",
          "A check of this map's hexlines has determined that at least \n\rsome of them are not at the standard "
          "'connecting' angle.  This  \n\rmay be intended.  However, this is also caused by linking a "
          "\n\rconverted KVR-1 map/board with a new KVR-2 symbol set.  If you have \n\rdone this, or if you "
          "are not sure, you should probably select Yes, below, \n\rto adjust the hexline angles. "
          "\n\r\n\rWould you like to adjust the hexline angles to 'normal' and save the map?");
    ASSERT_TRUE(kvr_test::load_fixture(files));
    EXPECT_TRUE(script.all_answers_used());
    Board saved = board_in(files.board_path);
    if (grid == kvr_test::squares) {
      EXPECT_EQ(saved.hexline_array[0].directions, 0x08 | 0x20 | 0x01);
    } else {
      EXPECT_EQ(saved.hexline_array[0].directions, 0x04 | 0x40 | 0x01);
      EXPECT_EQ(saved.hexline_array[1].directions_2, 0x02 | 0x20);
      EXPECT_EQ(hexline_array[0].directions, 0x04 | 0x40 | 0x01);
    }
  }
}

// A set picked for a board whose own is missing is loaded, and nothing is written: the link waits for the
// game's save, and only when the board would find the set by its name, beside it. Written, the board names
// the set and is otherwise the board it was.
TEST_F(LoaderTest, ASetPickedForAMissingOneWaitsForTheSaveWhichChangesOnlyTheLink) {
  FixtureFiles files = fixture();
  FixtureOptions beside_options;
  beside_options.set_name = "OTHER";
  beside_options.board_name = "UNUSED";
  beside_options.base_maps = false;
  const FixtureFiles beside = kvr_test::write_fixture(dir_.path(), beside_options);
  TempFolder elsewhere;
  const FixtureFiles far = kvr_test::write_fixture(elsewhere.path(), beside_options);
  fs::remove(files.set_path);
  const Bytes board_as_made = file_bytes(files.board_path);
  const Board board_read = board_in(files.board_path);
  const char* const link = set_link_caption;

  Script script;
  const auto load_picking = [&](const std::string& set) {
    script.answer_box(wfc::id_ok, "Could Not Find .SET File");
    script.answer_file(set);
    return kvr_test::load_fixture(files);
  };

  // A set in another folder: the board could not name it, so nothing waits and nothing is asked.
  ASSERT_TRUE(load_picking(far.set_path));
  EXPECT_EQ(sym_set_path.path(), far.set_path);
  EXPECT_EQ(map_relinked, 1);
  EXPECT_FALSE(pending_set_link.waiting());
  EXPECT_EQ(ask_set_link_with_save(), SetLinkAnswer::none);
  EXPECT_EQ(file_bytes(files.board_path), board_as_made);

  // A set beside the board waits, naming the board and both sets; the load wrote nothing.
  ASSERT_TRUE(load_picking(beside.set_path));
  EXPECT_EQ(file_bytes(files.board_path), board_as_made);
  ASSERT_TRUE(pending_set_link.waiting());
  EXPECT_EQ(pending_set_link.board, files.board_path);
  EXPECT_EQ(pending_set_link.set, beside.set_path);
  EXPECT_EQ(pending_set_link.named, "FIXTURE");
  // Save As copying the board with the set: the copy names the set copied with it.
  {
    TempFolder dest;
    BoardFileCopies plan;
    ASSERT_TRUE(board_file_copies(dest.path() + "GAME.OPS", plan));
    wfc::ByteReader in(plan.board_bytes);
    Board copy;
    BoardReadReport report;
    ASSERT_TRUE(read_board(in, copy, report));
    EXPECT_EQ(report.set_name, "OTHER");
    EXPECT_TRUE(copy == board_read);
  }

  // No: the board stays as it is and the link is not asked about again.
  script.answer_box(wfc::id_no, link);
  EXPECT_EQ(ask_set_link_with_save(), SetLinkAnswer::leave);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_FALSE(script.boxes().empty());
  const std::string question = script.boxes().back().text;
  for (const std::string& named : {files.board_path, std::string("FIXTURE.SET"), beside.set_path})
    EXPECT_NE(question.find(named), std::string::npos) << named << " in " << question;
  EXPECT_TRUE(settle_set_link(SetLinkAnswer::leave));
  EXPECT_FALSE(pending_set_link.waiting());
  EXPECT_EQ(file_bytes(files.board_path), board_as_made);

  // A board changed on disk since it was read is asked about; No leaves it and the link still waits, and
  // the box says what was and was not written.
  ASSERT_TRUE(load_picking(beside.set_path));
  script.answer_box(wfc::id_yes, link);
  const SetLinkAnswer yes = ask_set_link_with_save();
  EXPECT_EQ(yes, SetLinkAnswer::write);
  Bytes edited = board_as_made;
  edited.back() ^= 1;
  {
    // Saved by another program: a new file put in its place.
    std::ofstream(files.board_path + ".other", std::ios::binary)
        .write(reinterpret_cast<const char*>(edited.data()), static_cast<std::streamsize>(edited.size()));
    fs::rename(files.board_path + ".other", files.board_path);
  }
  script.answer_box(wfc::id_no, "File Changed");
  script.answer_box(wfc::id_ok, "Map File Error");
  EXPECT_FALSE(settle_set_link(yes));
  EXPECT_NE(
      script.boxes().back().text.find(
          "The game was saved; the map/board file is unchanged and still names the symbol set FIXTURE.SET."),
      std::string::npos)
      << script.boxes().back().text;
  EXPECT_EQ(file_bytes(files.board_path), edited);
  EXPECT_TRUE(pending_set_link.waiting());

  // Yes: only the link changes.
  put_file(files.board_path, board_as_made);
  ASSERT_TRUE(load_picking(beside.set_path));
  script.answer_box(wfc::id_yes, link);
  EXPECT_TRUE(settle_set_link(ask_set_link_with_save()));
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_FALSE(pending_set_link.waiting());
  wfc::ByteReader in(file_bytes(files.board_path));
  Board written;
  BoardReadReport report;
  ASSERT_TRUE(read_board(in, written, report));
  EXPECT_EQ(report.set_name, "OTHER");
  EXPECT_TRUE(written == board_read);
  Bytes expected = board_as_made;
  ASSERT_TRUE(name_set_in_board_bytes(expected, "OTHER"));
  EXPECT_EQ(file_bytes(files.board_path), expected);

  // Cancelling the choice fails the load.
  put_file(files.board_path, board_as_made);
  script.cancel_file();
  script.answer_box(wfc::id_ok, "Could Not Find .SET File")
      .answer_box(wfc::id_ok, "LINKED MAP FILE ERROR",
                  "Could not open the .MAP file specified\n\rfor this game.  Cancelling operation.");
  EXPECT_FALSE(kvr_test::load_fixture(files));
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(sym_set_path.path(), beside.set_path);
}

TEST_F(LoaderTest, AskSaveMapAnswers) {
  FixtureFiles files = fixture();
  Script script;
  ASSERT_TRUE(kvr_test::load_fixture(files));
  const std::string target = dir_.path() + "SAVED.MAP";
  const char* caption = "Current Map/Board Not Saved!";

  script.answer_box(wfc::id_cancel, caption);
  dialog_param = 5;
  ask_save_map();
  EXPECT_EQ(dialog_param, 0);

  script.answer_box(wfc::id_no, caption);
  ask_save_map();
  EXPECT_EQ(dialog_param, 2);

  // Yes, then the file choice cancelled: stop, nothing saved.
  script.cancel_file();
  script.answer_box(wfc::id_yes, caption);
  ask_save_map();
  EXPECT_EQ(dialog_param, 0);
  EXPECT_FALSE(fs::exists(target));

  script.answer_file(target);
  script.answer_box(wfc::id_yes, caption);
  ask_save_map();
  EXPECT_EQ(dialog_param, 1);
  EXPECT_EQ(file_bytes(target), file_bytes(files.board_path));
  EXPECT_TRUE(script.all_answers_used());
}

TEST_F(LoaderTest, AFailedWriteKeepsThePreviousFile) {
  FixtureFiles files = fixture();
  Script script;
  ASSERT_TRUE(kvr_test::load_fixture(files));
  const Bytes before = file_bytes(files.board_path);
  // A folder where the file should be: nothing can be written there.
  map_file_path = dir_.path() + "BLOCKED.MAP";
  fs::create_directory(dir_.path() + "BLOCKED.MAP");
  script.answer_box(
      wfc::id_ok, "",
      "Error Code: The map/board could not be saved as BLOCKED.MAP.\n\rA folder has that name.\n\rThe "
      "map/board file is unchanged.");
  EXPECT_FALSE(write_map_file());
  map_file_path = files.board_path;
  EXPECT_EQ(file_bytes(files.board_path), before);
  EXPECT_TRUE(script.all_answers_used());
}

// A board rewritten over its own file leaves beside it the list it could not read, for the user to mend.
// Saved under another name whose list cannot be written, nothing changes: the board that was there, its
// list, and the board file the game names.
TEST_F(LoaderTest, ABoardSaveLosesNoListAndAFailedOneKeepsTheOldBoard) {
  FixtureFiles files = fixture();
  Script script;
  const Bytes own_list = file_bytes(files.sml_path);
  const Bytes damaged{0, 3, 'A', 0, 1, 2};
  put_file(files.sml_path, damaged);
  script.answer_box(wfc::id_ok, "Map File Error");
  ASSERT_TRUE(kvr_test::load_fixture(files));
  ASSERT_TRUE(base_maps_array.empty());
  EXPECT_TRUE(write_map_file());
  EXPECT_EQ(file_bytes(files.sml_path), damaged);

  put_file(files.sml_path, own_list);
  ASSERT_TRUE(kvr_test::load_fixture(files));
  ASSERT_FALSE(base_maps_array.empty());
  const std::string other = dir_.path() + "OTHER.MAP";
  const Bytes other_board{253, 1, 2};
  put_file(other, other_board);
  fs::create_directory(dir_.path() + "OTHER.SML");  // nothing can be written there
  script.answer_box(wfc::id_yes, "Current Map/Board Not Saved!");
  script.answer_file(other);
  script.answer_box(wfc::id_yes, "Save Map/Board File As");
  script.answer_box(wfc::id_ok, "Map File Error",
                    "Error Code: Could not write base map file ('.sml'):\n\r" + dir_.path() + "OTHER.SML" +
                        "\n\rA folder has that name.\n\rThe map/board was not saved.");
  ask_save_map();
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(dialog_param, 0);
  EXPECT_EQ(file_bytes(other), other_board);
  EXPECT_TRUE(fs::is_directory(dir_.path() + "OTHER.SML"));
  EXPECT_EQ(map_file_path.path(), files.board_path);
}

TEST_F(LoaderTest, CopyingBoardFilesChecksEverySourceFirst) {
  FixtureFiles files = fixture();
  Script script;
  ASSERT_TRUE(kvr_test::load_fixture(files));
  TempFolder dest;
  BoardFileCopies plan;

  // A strip missing: nothing is planned and the paths stay.
  const std::string strip = dir_.path() + "FIXTURE-M3.BMP";
  const Bytes strip_bytes = file_bytes(strip);
  fs::remove(strip);
  EXPECT_FALSE(board_file_copies(dest.path() + "GAME.KVG", plan));
  EXPECT_EQ(plan.missing, "FIXTURE-M3 (symbol file) Not Found!\n\r   " + strip);
  EXPECT_TRUE(plan.copies.empty());
  EXPECT_EQ(map_file_path.path(), files.board_path);
  EXPECT_EQ(sym_set_path.path(), files.set_path);
  put_file(strip, strip_bytes);

  // Every file goes into the new folder under its own name; a file already there (in other letters) is
  // written over under its own spelling. Nothing is copied yet, and the paths stay.
  put_file(dest.path() + "fixture.set", {1});
  ASSERT_TRUE(board_file_copies(dest.path() + "GAME.KVG", plan));
  EXPECT_TRUE(plan.stale_list.empty()) << "the board has its own list";
  EXPECT_EQ(plan.set_copy, dest.path() + "fixture.set");
  EXPECT_EQ(plan.board_copy, dest.path() + "FIXTURE.MAP");
  std::map<std::string, std::string> copies;
  for (const auto& c : plan.copies) {
    EXPECT_EQ(c.replaces, c.to == dest.path() + "fixture.set") << c.to;
    copies[wfc::WFilePath(c.to).file_name()] = c.from;
  }
  for (const char* name : {"FIXTURE.MAP", "FIXTURE.SDX", "FIXTURE.SML", "FIXTURE-T1.BMP", "FIXTURE-U2.BMP",
                           "FIXTURE-M3.BMP", "FIXTURE-Z1.BMP", "FIXTURE-Z3.BMP"})
    EXPECT_EQ(copies[name], dir_.path() + name) << name;
  EXPECT_EQ(copies["fixture.set"], files.set_path);
  EXPECT_EQ(file_bytes(dest.path() + "fixture.set"), Bytes{1});
  EXPECT_EQ(map_file_path.path(), files.board_path);
  EXPECT_TRUE(plan.missing.empty());
  EXPECT_TRUE(plan.board_bytes.empty()) << "the board names the set it is copied with";

  // The board gone: the first check stops everything. The caller tells the user: nothing here does.
  map_file_path = dir_.path() + "GONE.MAP";
  EXPECT_FALSE(board_file_copies(dest.path() + "GAME.KVG", plan));
  EXPECT_EQ(plan.missing, "Error: Original Map not found!\n\r   " + dir_.path() + "GONE.MAP");
  EXPECT_TRUE(plan.copies.empty());
  EXPECT_TRUE(script.boxes().empty());
}

// ---- base maps and digital maps ----

TEST_F(LoaderTest, ListOf250BaseMapsLoadsThemAll) {
  FixtureFiles files = fixture();
  std::vector<base_maps_struct> list(250);
  for (int i = 0; i < 250; ++i) {
    std::snprintf(list[i].name, sizeof list[i].name, "%s%s", dir_.path().c_str(),
                  i % 2 ? "SHEETA.BMP" : "SHEETB.BMP");
    list[i].x[0] = static_cast<float>(i);
  }
  Bytes bytes = encode_base_map_list(list);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 0);
  put_file(files.sml_path, bytes);
  Script script;
  ASSERT_TRUE(kvr_test::load_fixture(files));
  ASSERT_EQ(base_maps_array.size(), 251u);
  EXPECT_EQ(base_maps_array[249].x[0], 249.0f);
  EXPECT_FALSE(base_maps_array[249].bitmaps[2].empty());
  EXPECT_EQ(base_maps_array[250].name[0], 0);
}

TEST_F(LoaderTest, MovedBaseMapBitmapsAreFoundBesideTheBoardWithoutAQuestion) {
  FixtureFiles files = fixture();
  auto list = kvr_test::fixture_base_maps("/gone/away/");
  put_file(files.sml_path, encode_base_map_list(list));
  Script script;
  ASSERT_TRUE(kvr_test::load_fixture(files));
  EXPECT_TRUE(script.file_dialogs().empty());
  for (int i = 0; i < 2; ++i)
    for (int z = 0; z < 3; ++z) EXPECT_FALSE(base_maps_array[i].bitmaps[z].empty()) << i << " " << z;

  // Found nowhere: asked once per bitmap; one chosen in a third folder makes the others be looked for there.
  TempFolder third;
  for (const char* f : {"SHEETA-L1.BMP", "SHEETA-L2.BMP", "SHEETA-L3.BMP", "SHEETB-L1.BMP"})
    fs::rename(dir_.path() + f, third.path() + f);
  script.answer_file(third.path() + "SHEETA-L1.BMP");
  ASSERT_TRUE(kvr_test::load_fixture(files));
  ASSERT_EQ(script.file_dialogs().size(), 1u);
  EXPECT_EQ(script.file_dialogs()[0].name, dir_.path() + "SHEETA-L1.BMP");
  EXPECT_EQ(script.file_dialogs()[0].folder, dir_.path());
  for (int i = 0; i < 2; ++i)
    for (int z = 0; z < 3; ++z) EXPECT_FALSE(base_maps_array[i].bitmaps[z].empty()) << i << " " << z;
}

TEST_F(LoaderTest, ABitmapFoundNowhereIsAskedForInTheFileDialog) {
  FixtureFiles files = fixture();
  std::filesystem::remove(dir_.path() + "SHEETB-L2.BMP");
  TempFolder third;
  kvr_test::write_fixture(third.path());
  Script script;
  script.answer_file(third.path() + "SHEETB-L2.BMP");
  ASSERT_TRUE(kvr_test::load_fixture(files));
  ASSERT_EQ(script.file_dialogs().size(), 1u);
  const auto& d = script.file_dialogs()[0];
  EXPECT_EQ(d.title, "Select Base Bitmap File");
  EXPECT_EQ(d.filters, (std::vector<std::pair<std::string, std::string>>{
                           {"Bitmap Files (*.BMP)", "*.BMP"}, {"All Files (*>*)", "*.*"}}));
  EXPECT_EQ(d.folder, dir_.path());
  EXPECT_FALSE(base_maps_array[1].bitmaps[1].empty());
}

TEST_F(LoaderTest, BadListsLeaveTheBoardWithoutBaseMaps) {
  FixtureFiles files = fixture();
  Script script;
  put_file(files.sml_path, Bytes{0, 0, 0, 0, 0});
  script.answer_box(wfc::id_ok, "Base Map Warning", "Number of bitmaps equals zero.  Loading aborted.");
  ASSERT_TRUE(kvr_test::load_fixture(files));
  EXPECT_TRUE(base_maps_array.empty());

  put_file(files.sml_path, Bytes{0, 3, 'A', 0, 1, 2});
  script.answer_box(wfc::id_ok, "Map File Error");
  ASSERT_TRUE(kvr_test::load_fixture(files));
  EXPECT_TRUE(base_maps_array.empty());
  EXPECT_TRUE(script.all_answers_used());
}

TEST(BaseMapList, NamesAndBitmapNames) {
  std::vector<base_maps_struct> list(2);
  std::string long_name(198, 'n');
  std::memcpy(list[0].name, long_name.data(), long_name.size());
  Bytes bytes = encode_base_map_list(list);
  wfc::ByteReader in(bytes);
  std::vector<base_maps_struct> back;
  BaseMapListError error;
  ASSERT_TRUE(read_base_map_list(in, back, error));
  EXPECT_EQ(std::string(back[0].name), long_name);
  // The last four characters go, whatever they are.
  EXPECT_EQ(base_map_bitmap_name("C:\\maps\\NORTH.BMP", 2), "C:/maps/NORTH-L2.BMP");
  EXPECT_EQ(base_map_bitmap_name("NORTHERN", 1), "NORT-L1.BMP");
}

// The digital maps' loading window as the loader drives it: "open", each zoom level done, "close".
struct LoadingWindowRecord : ProgramServices {
  std::vector<std::string> calls;
  void digital_maps_loading_open() override { calls.push_back("open"); }
  void digital_maps_loading_done(int zoom) override { calls.push_back(std::to_string(zoom)); }
  void digital_maps_loading_close() override { calls.push_back("close"); }
};

TEST_F(LoaderTest, DigitalMapsOfZoom1And3Only) {
  FixtureOptions o;
  o.digital_maps[1] = false;
  FixtureFiles files = fixture(o);
  Script script;
  LoadingWindowRecord window;
  install_services(&window);
  ASSERT_TRUE(kvr_test::load_fixture(files));
  // A zoom level without its map is marked done too: the window shows how far the loading has come.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"open", "1", "2", "3", "close"}));
  EXPECT_FALSE(base_board_bitmaps[0].empty());
  EXPECT_TRUE(base_board_bitmaps[1].empty());
  EXPECT_FALSE(base_board_bitmaps[2].empty());

  // None at all: no window.
  o.digital_maps[0] = o.digital_maps[2] = false;
  TempFolder plain;
  FixtureFiles none = kvr_test::write_fixture(plain.path(), o);
  window.calls.clear();
  ASSERT_TRUE(kvr_test::load_fixture(none));
  install_services(nullptr);
  EXPECT_TRUE(window.calls.empty());
  for (const auto& m : base_board_bitmaps) EXPECT_TRUE(m.empty());
}

TEST(DigitalMap, PartUnderABlockReachesTheLastPixel) {
  // A map 100 × 80: a block from x 60 of width 50 copies columns 60 to 99.
  EXPECT_EQ(digital_map_part(100, 80, 60, 70, 50, 50), (gdi::Rect{60, 70, 100, 80}));
  EXPECT_TRUE(digital_map_part(100, 80, 100, 0, 10, 10).empty());
  EXPECT_TRUE(digital_map_part(100, 80, 0, 80, 10, 10).empty());
  EXPECT_EQ(digital_map_part(100, 80, 0, 0, 10, 10), (gdi::Rect{0, 0, 10, 10}));
}

TEST(BaseMaps, PartUnderABlock) {
  // A base map at x 100 under a block from board x 60: destination 40, source 0.
  BaseMapCopy c = base_map_part(200, 100, 100.0f, 0.0f, 60, 0, 80, 50, 640, 480);
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.dest.x, 40);
  EXPECT_EQ(c.source.left, 0);
  EXPECT_EQ(c.source.width(), 40);
  // A block inside the map: source from the block's offset.
  c = base_map_part(200, 100, 100.0f, 10.0f, 150, 20, 30, 30, 640, 480);
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.source, (gdi::Rect{50, 10, 80, 40}));
  EXPECT_EQ(c.dest.x, 0);
  // Far from the view: nothing.
  EXPECT_FALSE(base_map_part(200, 100, 2000.0f, 0.0f, 0, 0, 30, 30, 640, 480).ok);
  // A block wider and taller than the view (a tile of a whole-board picture): what lies under it is drawn.
  c = base_map_part(200, 100, 700.0f, 500.0f, 0, 0, 900, 700, 640, 480);
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.dest, (gdi::Point{700, 500}));
  EXPECT_EQ(c.source, (gdi::Rect{0, 0, 200, 100}));
}

}  // namespace
}  // namespace kvrgame
