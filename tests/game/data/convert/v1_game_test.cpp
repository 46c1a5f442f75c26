/*
 * Checks the conversion of version-1 games in four parts: piece-number names, hex stepping by
 * direction byte, the replay walk that turns old records into replay-stream actions, and whole
 * games converted and saved through the rename form, boxes and file dialog. The converters read
 * and write shared globals (map size, classes, pieces, replay_array), so the fixtures and the
 * neighbour test reset the program state around their work. V1Replay builds a small model by hand
 * and hands bytes straight to convert_v1_replay. V1Game writes a whole OLD.OPS and drives
 * convert_v1_game with scripted answers.
 */
#include "game/data/convert/v1_game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "game/data/files/game_file.h"
#include "game/data/forms/rename_version1_file_form.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/main/main_services.h"
#include "game/main/program_state.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "platform/base/file_stream.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/temp_folder.h"
#include "tests/support/v1_files.h"

namespace kvrgame {
namespace {

namespace fs = std::filesystem;
using kvr_test::Bytes;

// Encodes v as two base-250 bytes, high then low, as the replay stream holds its numbers:
// pair(63000) is {252, 0}, and pair(7) is {0, 7}.
Bytes pair(int v) {
  return {static_cast<std::uint8_t>(v / 250), static_cast<std::uint8_t>(v % 250)};
}
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes text_bytes(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// The payload of every action of the stream, in order, with its kind.
std::vector<std::pair<int, Bytes>> actions() {
  std::vector<std::pair<int, Bytes>> out;
  for (int opener : replay_action_openers()) {
    const int end = replay_action_end(opener);
    // The byte after an opener is the action's kind; the payload runs from two bytes in up to
    // replay_action_end, which is excluded.
    out.push_back({replay_array[static_cast<std::size_t>(opener) + 1],
                   Bytes(replay_array.get() + opener + 2, replay_array.get() + end)});
  }
  return out;
}

TEST(V1GameNames, PieceNumbersAndCreatedPiecesTakeTheirSuffixes) {
  struct Case {
    int number;
    const char* name;
  };
  // The suffix follows the last digit, with 11, 12 and 13 alone taking th (111 gets st), and 0
  // gives an empty name. v1_index_name has no such exception, so 11 gets st and 0 gets th.
  for (const Case& c :
       {Case{1, "1 st"}, Case{2, "2 nd"}, Case{3, "3 rd"}, Case{4, "4 th"}, Case{11, "11 th"},
        Case{12, "12 th"}, Case{13, "13 th"}, Case{21, "21 st"}, Case{111, "111 st"}, Case{0, ""}})
    EXPECT_EQ(v1_piece_number_name(c.number), c.name) << c.number;
  EXPECT_EQ(v1_index_name(11), "11 st");
  EXPECT_EQ(v1_index_name(12), "12 nd");
  EXPECT_EQ(v1_index_name(0), "0 th");
}

TEST(V1GameNeighbours, DirectionBytesStepAcrossTheColumnsOfHexes) {
  reset_program_state();
  // Hexes are numbered row by row, so on this 10 x 3 board hex 15 is column 5 of row 1.
  map_cols = 10;
  map_rows = 3;
  struct Case {
    int from, direction, to;
  };
  // Directions 10 to 15 go clockwise from the hex above. From odd column 5, 11 and 12 reach 16 and
  // 26; from even column 0, 12 reaches 1 in the same row. A step off the board, or the byte 16,
  // leaves the hex where it was.
  for (const Case& c : {Case{0, 10, 0}, Case{0, 11, 0}, Case{0, 14, 0}, Case{0, 15, 0}, Case{0, 12, 1},
                        Case{0, 13, 10}, Case{15, 10, 5}, Case{15, 11, 16}, Case{15, 12, 26},
                        Case{15, 13, 25}, Case{15, 14, 24}, Case{15, 15, 14}, Case{9, 11, 9},
                        Case{29, 13, 29}, Case{21, 14, 21}, Case{20, 15, 20}, Case{15, 16, 15}})
    EXPECT_EQ(v1_hex_neighbour(c.from, c.direction), c.to) << c.from << " dir " << c.direction;
  reset_program_state();
}

// A game model of three classes and four pieces on a board 10 x 5, for the replay alone.
class V1Replay : public ::testing::Test {
 protected:
  // Classes 0 to 2 get symbols 10 to 12, rebuilt below as 10 + class. All four pieces stand at 40
  // with hidden 2, values later found unchanged. Class 3 and piece 4 hold the end records.
  void SetUp() override {
    reset_program_state();
    map_cols = 10;
    map_rows = 5;
    hex_count = 50;
    class_array.allocate(4);
    const char* names[3] = {"Rifles", "Tanks", "Staff"};
    for (int c = 0; c < 3; ++c) {
      class_array[static_cast<std::size_t>(c)].symbol = 10 + c;
      std::strcpy(class_array[static_cast<std::size_t>(c)].name, names[c]);
    }
    class_array[3].symbol = class_end_symbol;
    unit_info.allocate(5);
    for (int p = 0; p < 4; ++p) {
      std::string n = v1_piece_number_name(p + 1);
      std::strcpy(unit_info[static_cast<std::size_t>(p)].name, n.c_str());
      unit_info[static_cast<std::size_t>(p)].hidden = 2;
      unit_info[static_cast<std::size_t>(p)].location = 40;
    }
    unit_info[4].location = unit_end_location;
    unit_count = 4;
    game_turn = 7;
  }
  void TearDown() override { reset_program_state(); }

  void convert(const kvr_test::V1Replay& r, int answer = wfc::id_no) {
    Bytes bytes = r.bytes();
    bytes.push_back(254);
    set_v1_replay_copy(bytes);
    wfc::testing::Script s;
    // all_answers_used fails the test if the clearing box never appeared. id_yes clears the
    // actions, id_no keeps them.
    s.answer_box(answer, "Clear the KVR-1 Replay");
    convert_v1_replay();
    EXPECT_TRUE(s.all_answers_used());
  }
};

// The players of the old history are not known: whoever converts it is not its maker, and no action is
// anybody's to keep in a clear or to take back.
TEST_F(V1Replay, TheConvertedHistoryNamesNoMaker) {
  kvr_test::V1Replay r;
  r.header(12, 1).dice({3}).dice({5});
  // Even with player 1 logged on, each action must record -1 and an unknown standing.
  logged_on_player = 1;
  convert(r);
  const std::vector<int> openers = replay_action_openers();
  ASSERT_EQ(openers.size(), 2u);
  for (int opener : openers) {
    EXPECT_EQ(replay_action_recorder(opener), -1);
    EXPECT_EQ(replay_action_maker(opener).standing, replay_standing::unknown);
  }
}

TEST_F(V1Replay, TheHeaderNamesEachPieceAndYesToClearingKeepsItAlone) {
  kvr_test::V1Replay r;
  r.header(12, 1).header(30, 2).dice({3});
  convert(r, wfc::id_yes);
  // Each header(location, piece) call becomes piece, location and a 0 byte. They are preceded by a
  // count that includes the closing entry (3 here) and followed by that closing entry of piece 0
  // at 63000 and turn 7 from SetUp. After yes, the dice action is gone.
  const Bytes expected = cat(
      {pair(3), pair(1), pair(12), {0}, pair(2), pair(30), {0}, pair(0), pair(63000), {0}, pair(7), {254}});
  EXPECT_EQ(Bytes(replay_array.get(), replay_array.get() + replay_stream_length() + 1), expected);

  kvr_test::V1Replay none;
  none.dice({2});
  convert(none, wfc::id_yes);
  EXPECT_EQ(replay_pair_at(0), 1);  // the end entry alone
}

// Each version-1 code's action, byte for byte.
TEST_F(V1Replay, EachCodeWritesItsPayload) {
  kvr_test::V1Replay r;
  r.header(15, 0).header(20, 1).header(21, 2);
  // The headers put pieces 0, 1 and 2 at 15, 20 and 21, and the walk moves them as it goes.
  r.move({0}, 15, {10, 11}, 6)   // 15 -> 5 -> 6
      .move({1, 2}, 20, {}, 20)  // no direction: no step
      .jump({1}, 20, 33)
      .combat({0}, {1, 2})
      .removed(2)
      .placed(3, 44, 2)
      .class_change(0, 1)
      .value_change(1, 2, 10, 7)
      .dice({3, 7})
      .text("Hi")
      .text("");
  convert(r);
  const auto a = actions();
  // Eleven records give ten actions, because the empty text adds none.
  ASSERT_EQ(a.size(), 10u);
  // Each piece appears as piece, class and class symbol.
  auto entry = [](int piece, int cls) { return cat({pair(piece), pair(cls), pair(10 + cls)}); };
  EXPECT_EQ(a[0].first, replay_kind_move);
  // After the 0 byte come the number of pieces (1), the number of stepped hexes (2), the start 15,
  // the piece and the hexes 5 and 6. Directions 10 and 11 with no steps give a count of 0.
  EXPECT_EQ(a[0].second, cat({{0}, pair(1), pair(2), pair(15), entry(0, 0), pair(5), pair(6)}));
  EXPECT_EQ(a[1].second, cat({{0}, pair(2), pair(0), pair(20), entry(1, 1), entry(2, 2)}));
  // The jump has the shape of a move with one stepped hex, 33, starting from 20, where the group
  // move left piece 1.
  EXPECT_EQ(a[2].second, cat({{0}, pair(1), pair(1), pair(20), entry(1, 1), pair(33)}));
  // Combat: classes and locations where the pieces stand at the action.
  EXPECT_EQ(a[3].first, replay_kind_combat);
  // Piece 0 is at 6 after its move, piece 1 at 33 after the jump and piece 2 at 20 after the group
  // move, not where the headers put them.
  EXPECT_EQ(a[3].second,
            cat({pair(1), pair(2), entry(0, 0), pair(6), entry(1, 1), pair(33), entry(2, 2), pair(20)}));
  EXPECT_EQ(a[4].first, replay_kind_v1_unit_removed);
  EXPECT_EQ(a[4].second,
            cat({{0}, entry(2, 2), pair(20), {0, 0}, text_bytes("3 rd"), {0}, text_bytes("Staff"), {0}}));
  EXPECT_EQ(a[5].first, replay_kind_unit_placed);
  EXPECT_EQ(a[5].second,
            cat({{0}, entry(3, 2), pair(44), {0, 0}, text_bytes("4 th"), {0}, text_bytes("Staff"), {0}}));
  EXPECT_EQ(a[6].first, replay_kind_class_change);
  // Piece 0 goes from class 0 (symbol 10) to class 1 (symbol 11) at location 6, followed by its
  // name and both class names.
  EXPECT_EQ(a[6].second, cat({{0},
                              pair(0),
                              pair(0),
                              pair(10),
                              pair(1),
                              pair(11),
                              pair(6),
                              text_bytes("1 st"),
                              {0},
                              text_bytes("Rifles"),
                              {0},
                              text_bytes("Tanks"),
                              {0}}));
  EXPECT_EQ(a[7].first, replay_kind_value_change);
  EXPECT_EQ(a[7].second, cat({{0, 'U', 2, 0, 0, 0, 10, 1, 0, 0, 0, 7, 1}, pair(1)}));
  EXPECT_EQ(a[8].first, replay_kind_die_roll);
  EXPECT_EQ(a[8].second, cat({pair(2), pair(100), pair(3), pair(7), {0}}));
  EXPECT_EQ(a[9].first, replay_kind_comment);
  EXPECT_EQ(a[9].second, cat({{250, 1}, pair(2), text_bytes("Hi")}));
  // The piece table is as it was: the walk only borrowed it.
  EXPECT_EQ(unit_info[0].location, 40);
  EXPECT_EQ(unit_info[0].hidden, 2);
}

TEST_F(V1Replay, GroupsOfCombatsStandForTheirCountAndTheEndCodesStopTheWalk) {
  kvr_test::V1Replay r;
  r.header(1, 0);
  // The three raw records and the byte 18 fold into one multiple-combats action counting 3. Only
  // one die roll survives from the two dice calls around the raw byte 8.
  r.raw({1, 20, 20, 8, 20, 21, 1, 20, 20, 8, 20, 22, 1, 20, 20, 8, 20, 23, 18});
  r.dice({1});
  r.raw({8});
  r.dice({2});
  convert(r);
  const auto a = actions();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].first, replay_kind_multiple_combats);
  EXPECT_EQ(a[0].second, pair(3));
  EXPECT_EQ(a[1].first, replay_kind_die_roll);
}

// Pieces, classes and locations the converted tables lack are never used: their actions are left out, as
// are lists longer than the work lists, and an action cut by the end of the bytes.
TEST_F(V1Replay, ActionsNamingWhatTheTablesLackOrOverlongListsAreLeftOut) {
  kvr_test::V1Replay r;
  r.header(1, 0);
  // Everything here names what the tables lack: piece 9, piece 17 and piece 4 (the end record),
  // locations 60 and 50 that are not below hex_count, and classes 7 and 3 that are not among the
  // three classes.
  r.removed(9).placed(0, 60, 0).placed(0, 3, 7).class_change(0, 3).value_change(0, 9, 1, 2);
  r.move({0, 17}, 1, {13}, 11).jump({0}, 1, 50).combat({0}, {4});
  // Lists of 101 pieces, directions or dice exceed the work lists, so their actions are dropped.
  std::vector<int> many(101, 0);
  r.move(many, 1, {13}, 11);
  r.move({0}, 1, std::vector<int>(101, 13), 11);
  r.dice(std::vector<int>(101, 1));
  r.dice({4});
  r.raw({3, 20, 20});  // a placement cut by the end
  convert(r);
  const auto a = actions();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].first, replay_kind_die_roll);
}

// The class and location followed as the walk goes answer as the scan from the first action does, for
// every piece at every position.
TEST_F(V1Replay, TheFollowedClassesAndLocationsEqualTheScanFromTheStart) {
  // The fixed seed repeats the rounds each run. Pieces up to 4, locations up to 59 and raw bytes 0
  // to 9 mix valid records with ones the tables lack.
  std::mt19937 random(27);
  for (int round = 0; round < 30; ++round) {
    kvr_test::V1Replay r;
    r.header(3, 1).header(7, 2).header(9, 0);
    for (int i = 0; i < 40; ++i) {
      int piece = static_cast<int>(random() % 5);
      switch (random() % 7) {
        case 0:
          r.move({piece, static_cast<int>(random() % 4)}, static_cast<int>(random() % 50), {10, 12, 13},
                 static_cast<int>(random() % 60));
          break;
        case 1:
          r.jump({piece}, static_cast<int>(random() % 50), static_cast<int>(random() % 60));
          break;
        case 2:
          r.placed(piece, static_cast<int>(random() % 60), static_cast<int>(random() % 5));
          break;
        case 3:
          r.class_change(piece, static_cast<int>(random() % 5));
          break;
        case 4:
          r.combat({piece}, {static_cast<int>(random() % 4)});
          break;
        case 5:
          r.raw({static_cast<std::uint8_t>(random() % 10)});
          break;
        default:
          r.value_change(piece, 1, 3, 4);
          break;
      }
    }
    Bytes bytes = r.bytes();
    bytes.push_back(254);
    set_v1_replay_copy(bytes);
    V1PieceTracker tracker;
    // The tracker is asked at rising positions, up to one past the last byte, and must match the
    // scan from the start.
    for (std::size_t at = 0; at <= bytes.size(); ++at)
      for (int p = 0; p < 5; ++p) {
        ASSERT_EQ(tracker.piece_class(p, at), v1_replay_piece_class(p, at)) << round << " at " << at;
        ASSERT_EQ(tracker.piece_location(p, at), v1_replay_piece_location(p, at)) << round << " at " << at;
      }
  }
}

// Whole games converted and saved, each checked for what its records become.
class V1Game : public ::testing::Test {
 protected:
  // Main services back the forms and boxes, and a 6 x 5 board of 30 default hexes receives the
  // pieces. TearDown removes the services before the reset.
  void SetUp() override {
    reset_program_state();
    install_main_services();
    map_cols = 6;
    map_rows = 5;
    hex_count = 30;
    hex_array.assign(30, hex_struct{});
  }
  void TearDown() override {
    install_services(nullptr);
    reset_program_state();
  }
  bool convert(const kvr_test::V1Game& g, wfc::testing::Script& s) {
    kvr_test::write_bytes(dir.file("OLD.OPS"), kvr_test::v1_game_bytes(g));
    // Every opening of the rename form gets NEW and OK, the name the file dialog answer also uses.
    s.on_every_open("ID_RenameVersion1FileForm", [](wfc::testing::Form& f) {
      f.type("name_to_edit", "NEW");
      f.click("ok_button");
    });
    // For boxes with no queued answer: no to clearing the replay, yes to any Confirmation, OK to
    // the rest.
    s.answer_unqueued([](const wfc::testing::BoxRecord& b) {
      if (b.caption == "Clear the KVR-1 Replay") return wfc::id_no;
      return b.caption == "Confirmation" ? wfc::id_yes : wfc::id_ok;
    });
    s.answer_file(dir.file("NEW.OPS"));
    game_file_path = wfc::WFilePath(dir.file("OLD.OPS"));
    map_file_path = wfc::WFilePath(dir.file("BOARD.MAP"));
    file_resolved = 1;
    dialog_param = 1;
    return convert_v1_game();
  }
  bool convert(const kvr_test::V1Game& g) {
    wfc::testing::Script s;
    return convert(g, s);
  }
  kvr_test::TempFolder dir;
};

TEST_F(V1Game, RecordsTakeTheirCurrentFormAndDefaults) {
  kvr_test::V1Game g = kvr_test::sample_v1_game("BOARD");
  // The added class of symbol 251 ends up at index 3 as a free record. Stack 0's required class
  // 200 becomes owner_default_stack, and stack 1 keeps class 1.
  g.classes.push_back({251, "Gone", {}, 0});
  g.stacks = {{4, 200, 0}, {5, 1, 1}};
  // With one count per class, 251, 2, 0, 0 give pool 0 a count of 2, and 1, 0, 0, 0 give pool 1 a
  // count of 1.
  g.pool_units = {251, 2, 0, 0, 1, 0, 0, 0, 3};
  ASSERT_TRUE(convert(g));
  // On success, game_file_path names the new file, and the old one survives only under its (Conv)
  // name.
  EXPECT_EQ(game_file_path.path(), dir.file("NEW.OPS"));
  EXPECT_TRUE(fs::exists(dir.file("NEW.OPS")));
  EXPECT_TRUE(fs::exists(dir.file("OLD(Conv).OPS")));
  EXPECT_FALSE(fs::exists(dir.file("OLD.OPS")));
  EXPECT_EQ(name_buffer, "My Game");
  EXPECT_EQ(game_turn, 3);
  ASSERT_EQ(class_end_index(), 4u);
  EXPECT_EQ(class_array[3].symbol, class_free_symbol);
  EXPECT_STREQ(class_array[1].name, "Tanks");
  EXPECT_EQ(class_array[1].values[2][3], 10);
  EXPECT_EQ(class_array[1].value_types[5], 1);
  EXPECT_EQ(class_array[1].value_types[6], 0);
  EXPECT_EQ(class_array[1].hidden_symbol, player_default_symbol);
  EXPECT_STREQ(class_value_names[0], "ATTACK");
  EXPECT_STREQ(class_value_names[6], "VALUE #7");
  EXPECT_STREQ(piece_value_names[7], "VALUE #8");
  EXPECT_STREQ(unit_info[3].name, "11 th");
  EXPECT_EQ(stack_array[0].required_class, owner_default_stack);
  EXPECT_EQ(stack_array[1].required_class, 1);
  EXPECT_EQ(stack_array[2].symbol, stack_end_symbol);
  EXPECT_EQ(stack_array[0].min_pieces[2], 1);
  EXPECT_EQ(stack_display_mode, 1);
  // Four classes: four counts per pool, 3 x 3 + 1 read. 251 counts as 0.
  ASSERT_EQ(pool_end_index(), 2);
  EXPECT_EQ(pool_array[0].count, 2);
  EXPECT_EQ(pool_array[1].count, 1);
  // unit_info[4] is a pool piece of class 1, the class whose count was 2 in pool 0.
  EXPECT_EQ(unit_count, 7);
  EXPECT_STREQ(unit_info[4].name, "4 th");
  EXPECT_EQ(unit_info[4].class_index, 1);
  EXPECT_EQ(unit_info[4].flags, unit_in_pool);
  EXPECT_EQ(unit_info[6].location, 1);
  EXPECT_EQ(unit_info[6].class_index, 0);
  // What version 1 lacks.
  EXPECT_EQ(facing_array[0].fill_colour, 17);
  EXPECT_EQ(facing_array[1].direction, 0);
  EXPECT_EQ(flip_def_array[0].parent_class, flip_end_class);
  EXPECT_STREQ(turn_name_array[0].name, "Set-Up");
  EXPECT_EQ(turn_name_array[1].name[0], 0);
  EXPECT_EQ(player_array[0].default_hidden_symbol, no_symbol);
  EXPECT_EQ(player_array[1].replay_pause, 10);
  EXPECT_EQ(player_array[2].name[0], 0);
  EXPECT_EQ(dice_count, 1);
  EXPECT_EQ(die_sides, 6);
  EXPECT_EQ(stack_display_by_zoom[2], 4);
}

TEST_F(V1Game, TwentyPlayersKeepNineteenWithAMatrixForTwenty) {
  kvr_test::V1Game g = kvr_test::sample_v1_game("BOARD");
  // Twenty players with no end record keep nineteen names and leave the twentieth slot empty,
  // while the alliance table still has 20 entries.
  g.players.clear();
  for (int i = 0; i < 20; ++i) g.players.push_back("P" + std::to_string(i));
  g.player_end_record = false;
  ASSERT_TRUE(convert(g));
  EXPECT_STREQ(player_array[18].name, "P18");
  EXPECT_EQ(player_array[19].name[0], 0);
  EXPECT_EQ(alliance_array.size(), 20u);
}

TEST_F(V1Game, AFacingValueTurnsIntoTheFacingAndTheValuesMoveDown) {
  kvr_test::V1Game g = kvr_test::sample_v1_game("BOARD");
  // A first piece value named FACINGXY is taken as the facing: 8, 5 and 1 become 10, 0 and 14. The
  // second values 21 and 22 land in values[0][3], and the names shift down one.
  g.piece_value_names[0] = "FACINGXY";
  g.pieces[0].values = {8, 21, 0, 0, 0, 0};
  g.pieces[1].values = {5, 22, 0, 0, 0, 0};
  g.pieces[2].values = {1, 23, 0, 0, 0, 0};
  ASSERT_TRUE(convert(g));
  EXPECT_EQ(unit_info[0].facing, 10);
  EXPECT_EQ(unit_info[1].facing, 0);
  EXPECT_EQ(unit_info[2].facing, 14);
  EXPECT_EQ(unit_info[0].values[0][3], 21);
  EXPECT_EQ(unit_info[1].values[0][3], 22);
  EXPECT_STREQ(piece_value_names[0], "FUEL");
  EXPECT_STREQ(piece_value_names[6], "VALUE #8");
  EXPECT_STREQ(piece_value_names[7], "VALUE #8");
}

TEST_F(V1Game, EmptySectionsGiveTablesOfTheirEndRecordAndOneClassNoPoolPieces) {
  kvr_test::V1Game g = kvr_test::sample_v1_game("BOARD");
  // With no classes, the pool Lonely gets count 0 despite its bytes 5, 5.
  g.classes.clear();
  g.pieces.clear();
  g.players.clear();
  g.pools = {"Lonely"};
  g.pool_units = {5, 5};
  g.stacks.clear();
  g.replay = kvr_test::V1Replay();
  ASSERT_TRUE(convert(g));
  EXPECT_EQ(class_end_index(), 0u);
  EXPECT_EQ(unit_count, 0);
  EXPECT_EQ(pool_end_index(), 1);
  EXPECT_EQ(pool_array[0].count, 0);
  EXPECT_EQ(stack_array[0].symbol, stack_end_symbol);
}

// The count stored with a version-1 pool is made again from its pieces: one that reads as a table mark
// (30000 ends the table, 30001 frees a record) loses neither pool, and the saved game reads back with both.
// The table's end record keeps nothing of the record it was read from.
TEST_F(V1Game, PoolsWhoseStoredCountIsATableMarkKeepTheirPlaceInTheSavedGame) {
  kvr_test::V1Game g = kvr_test::sample_v1_game("BOARD");
  g.pool_counts = {30000, 30001};
  ASSERT_TRUE(convert(g));
  ASSERT_EQ(pool_end_index(), 2);
  const int counts[2] = {pool_array[0].count, pool_array[1].count};
  EXPECT_GT(counts[0], 0);
  const pool_struct& end = pool_array[2];
  EXPECT_EQ(end.name[0], 0);
  EXPECT_EQ(end.type, 0);
  EXPECT_EQ(end.deck_flags, 0);

  // Reloading NEW.OPS shows the saved game holds both pools with the same names and counts.
  wfc::ByteReader in;
  ASSERT_TRUE(in.open(dir.file("NEW.OPS")));
  ASSERT_TRUE(decode_game_file(in));
  ASSERT_EQ(pool_end_index(), 2);
  EXPECT_STREQ(pool_array[0].name, "Reserve");
  EXPECT_STREQ(pool_array[1].name, "Reinforce");
  EXPECT_EQ(pool_array[0].count, counts[0]);
  EXPECT_EQ(pool_array[1].count, counts[1]);
}

TEST_F(V1Game, ACancelledSaveOrAClosedNameFormChangesNoFile) {
  kvr_test::V1Game g = kvr_test::sample_v1_game("BOARD");
  const Bytes old = kvr_test::v1_game_bytes(g);
  {
    wfc::testing::Script s;
    // Closing the form ends the conversion before any file dialog, so the paths are set here
    // rather than through the helper, which also queues a file answer.
    s.on_every_open("ID_RenameVersion1FileForm", [](wfc::testing::Form& f) { f.close(); });
    kvr_test::write_bytes(dir.file("OLD.OPS"), old);
    game_file_path = wfc::WFilePath(dir.file("OLD.OPS"));
    file_resolved = 1;
    EXPECT_FALSE(convert_v1_game());
  }
  {
    wfc::testing::Script s;
    // This run names the file but cancels the save dialog.
    s.cancel_file();
    EXPECT_FALSE(convert(g, s));
  }
  EXPECT_EQ(kvr_test::read_bytes(dir.file("OLD.OPS")), old);
  EXPECT_FALSE(fs::exists(dir.file("NEW.OPS")));
  EXPECT_FALSE(fs::exists(dir.file("OLD(Conv).OPS")));
}

TEST_F(V1Game, CutAndFlippedGamesFailCleanly) {
  const Bytes whole = kvr_test::v1_game_bytes(kvr_test::sample_v1_game("BOARD"));
  int failed = 0;
  // Every fifth offset is tried twice: cut there, or with that byte inverted, which always changes
  // it.
  for (std::size_t cut = 0; cut < whole.size(); cut += 5) {
    for (int flip = 0; flip < 2; ++flip) {
      SCOPED_TRACE(std::to_string(cut) + (flip ? " flipped" : " cut"));
      // Each round answers its boxes unattended; the rounds are separate runs, not a loop on one box.
      wfc::testing::reset();
      // Each round rebuilds the state and board as SetUp does, because the previous round's
      // conversion changed the shared tables.
      reset_program_state();
      install_main_services();
      map_cols = 6;
      map_rows = 5;
      hex_count = 30;
      hex_array.assign(30, hex_struct{});
      Bytes b = whole;
      if (flip)
        b[cut] = static_cast<std::uint8_t>(~b[cut]);
      else
        b.resize(cut);
      fs::remove(dir.file("NEW.OPS"));
      fs::remove(dir.file("OLD(Conv).OPS"));
      kvr_test::write_bytes(dir.file("OLD.OPS"), b);
      wfc::testing::Script s;
      s.on_every_open("ID_RenameVersion1FileForm", [](wfc::testing::Form& f) {
        f.type("name_to_edit", "NEW");
        f.click("ok_button");
      });
      s.answer_unqueued([](const wfc::testing::BoxRecord& box) {
        return box.caption == "Clear the KVR-1 Replay" ? wfc::id_no : wfc::id_ok;
      });
      s.answer_file(dir.file("NEW.OPS"));
      game_file_path = wfc::WFilePath(dir.file("OLD.OPS"));
      file_resolved = 1;
      // A failure must leave the damaged OLD.OPS as written and create neither NEW.OPS nor the
      // marked copy.
      if (!convert_v1_game()) {
        ++failed;
        EXPECT_EQ(kvr_test::read_bytes(dir.file("OLD.OPS")), b);
        EXPECT_FALSE(fs::exists(dir.file("OLD(Conv).OPS")));
        EXPECT_FALSE(fs::exists(dir.file("NEW.OPS")));
      } else {
        fs::rename(dir.file("OLD(Conv).OPS"), dir.file("OLD.OPS"));
      }
    }
  }
  // At least one damaged copy must be refused, or the failure checks never ran.
  EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace kvrgame
