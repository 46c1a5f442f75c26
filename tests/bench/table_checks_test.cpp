// The checks of the benchmarks that save, load, list and change tables, given their work done and then
// spoiled: a loaded piece left elsewhere, a saved replay cut short, a board location's terrain wrong, a
// class list out of order, a pick still listed in its pool, a sight pass over half the pieces, a piece not
// counted where it was added, a deleted class's piece left in the game, a reorder swapping two pieces, a
// resize leaving a piece behind, a recorded move with another path, a converted replay short of an action,
// a symbol set whose tool left a symbol unmoved.
#include "bench/checks/table_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_board.h"
#include "bench/bench_symbol_set.h"
#include "bench/checks/differences.h"
#include "bench/checks/file_checks.h"
#include "bench/checks/list_checks.h"
#include "bench/checks/replay_checks.h"
#include "bench/checks/symbol_checks.h"
#include "fixtures/fixtures.h"
#include "game/data/files/board_file.h"
#include "game/data/files/new_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/get_unit_class.h"
#include "game/pieces/rules/class_name_list.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/play/board_resize.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/testing/script.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_tools.h"
#include "tests/support/temp_folder.h"

namespace kvr_bench {
namespace {

using namespace kvrgame;

// A small game: 12 pieces of three classes on a 10 x 10 board, two players, a replay of a few moves.
void small_game() {
  // Builds the game by hand on an empty one: a 10-column, 100-location board whose piece counts
  // are kept in step with each piece's location.
  new_empty_game();
  current_board = Board{};
  map_cols = map_rows = 10;
  hex_count = 100;
  hex_piece_count.assign(100, 0);
  player_array.allocate(3);
  std::strcpy(player_array[0].name, "North");
  std::strcpy(player_array[1].name, "South");
  player_array[1].flags = 5;
  for (int c = 0; c < 3; ++c) {
    const int k = add_class();
    // 'C' - c names the classes Class C, Class B and Class A in the order made, so creation order
    // is the reverse of alphabetical order; snprintf stops at 25 bytes.
    std::snprintf(class_array[static_cast<std::size_t>(k)].name, 25, "Class %c", 'C' - c);
    class_array[static_cast<std::size_t>(k)].symbol = c;
    // Classes 0 and 1 belong to players 0 and 1; class 2 gets owner 200.
    class_array[static_cast<std::size_t>(k)].owner = static_cast<std::uint8_t>(c == 2 ? 200 : c);
    class_array[static_cast<std::size_t>(k)].value_types[0] = 1;
  }
  for (int i = 0; i < 12; ++i) {
    const int p = add_unit();
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    std::snprintf(u.name, 25, "Piece %d", i);
    u.class_index = i % 3;
    // Locations 10 to 21: all of row 1 and the first two locations of row 2.
    u.location = 10 + i;
    // Pieces 1, 5 and 9 get hidden 2, the rest 0.
    u.hidden = static_cast<std::uint8_t>(i % 4 == 1 ? 2 : 0);
    ++hex_piece_count[static_cast<std::size_t>(u.location)];
  }
  unit_sym_count = 3;
  logged_on_player = 0;
  replay_start_new();
  const int movers[] = {4, -1};
  const int path[] = {14, 15, 16, 63000};
  // Piece 4 stands at 14 and moves to 15 and 16; -1 ends the movers and 63000 ends the path, which
  // the plain moves recorded further down leave out of their paths.
  replay_record_move(0, movers, path);
}

TEST(EveryBenchmarkRefusesSpoiledWork, GameTablesAndBoards) {
  small_game();
  const std::vector<std::string> saved = game_table_rows();
  // A load that left a piece elsewhere; a save whose replay was cut short.
  unit_info[7].location = 99;
  EXPECT_NE(rows_difference(game_table_rows(), saved, "the loaded game"), "")
      << "the check took a piece moved";
  // Back at 17, where piece 7 was placed, the rows must match again, so the refusal above came
  // from the move alone.
  unit_info[7].location = 17;
  EXPECT_EQ(rows_difference(game_table_rows(), saved, "the loaded game"), "");
  // Drops the replay's one recorded move.
  replay_cut_at(replay_last_action());
  EXPECT_NE(rows_difference(game_table_rows(), saved, "the saved game"), "") << "the check took a replay cut";

  const Board board = kvr_test::fixture_board(kvr_test::hex_columns, 20, 15);
  const std::vector<std::uint8_t> file = encode_board(board, "FIXTURE");
  wfc::ByteReader in(file);
  Board read;
  BoardReadReport report;
  // The board read back from its own encoding is checked twice: re-encoded against the file, and
  // compared field by field with the original.
  ASSERT_TRUE(read_board(in, read, report));
  EXPECT_EQ(check_board_rewrites_to(read, file, "the loaded board"), "");
  EXPECT_EQ(board_difference(read, board, "the loaded board"), "");
  Board wrong = board;
  // Location 123's primary symbol off by one.
  wrong.hex_array[123].primary_symbol += 1;
  EXPECT_NE(check_board_rewrites_to(wrong, file, "the loaded board"), "")
      << "the check took a location wrong";
  EXPECT_NE(board_difference(wrong, board, "the loaded board"), "") << "the check took a location wrong";
  wrong = board;
  // Needs the fixture to carry at least one place name.
  wrong.placename_array.erase(wrong.placename_array.begin());
  EXPECT_NE(board_difference(wrong, board, "the loaded board"), "") << "the check took a place name left out";
}

TEST(EveryBenchmarkRefusesSpoiledWork, ClassListsPoolsAndSight) {
  small_game();
  const std::vector<std::string> names = build_class_name_list();
  EXPECT_EQ(check_class_names(names), "");
  std::vector<std::string> spoiled = names;
  std::reverse(spoiled.begin(), spoiled.end());
  EXPECT_NE(check_class_names(spoiled), "") << "the check took the names out of order";
  const std::vector<std::string> lines = class_chooser_lines(true, false, true);
  EXPECT_EQ(check_chooser_lines(lines), "");
  spoiled = lines;
  // Blanks the second line, so at least two lines are needed.
  spoiled[1].clear();
  EXPECT_NE(check_chooser_lines(spoiled), "") << "the check took a blank line";

  // Pieces 0, 3, 6 and 9 in pool 0 of North; the first picked.
  pool_array.allocate(2);
  std::strcpy(pool_array[0].name, "Reserve");
  pool_array[0].type = pool_type_force_pool;
  pool_array[0].deck_flags = 63000;
  pool_array[0].count = 4;
  // Pool 1 carries the end count, so only pool 0 is a real pool.
  pool_array[1].count = pool_end_count;
  // Pieces 0, 3, 6 and 9 are all of class 0, owned by player 0.
  for (int p = 0; p < 12; p += 3) {
    unit_info[static_cast<std::size_t>(p)].flags = unit_in_pool;
    unit_info[static_cast<std::size_t>(p)].location = 0;
  }
  // One piece picked from four leaves three listed in the pool.
  const PoolPickLists picked = plain_pool_pick(0, 0);
  ASSERT_EQ(picked.pool_pieces.size(), 3u);
  EXPECT_EQ(check_pool_pick(picked, 0, 0), "");
  PoolPickLists still = picked;
  // With -1 nothing is picked, so the front of that list is the piece picked above; inserting it
  // lists the pick in its pool too.
  still.pool_pieces.insert(still.pool_pieces.begin(), plain_pool_pick(0, -1).pool_pieces[0]);
  EXPECT_NE(check_pool_pick(still, 0, 0), "") << "the check took a pick still listed in its pool";
  PoolPickLists none = picked;
  none.picked.clear();
  EXPECT_NE(check_pool_pick(none, 0, 0), "") << "the check took an empty pick list";

  // Each player's sight of the table, and a pass that graded half of it.
  const std::vector<int> sums = plain_sight_sums(2, false);
  EXPECT_EQ(check_sight_sums(sums, false), "");
  std::vector<int> half;
  for (int viewer = 0; viewer < 2; ++viewer) {
    // Sums visibility over pieces 0 to 5 only, once for each of the two viewers.
    logged_on_player = viewer;
    int sum = 0;
    for (int p = 0; p < unit_count / 2; ++p) sum += unit_visibility(p);
    half.push_back(sum);
  }
  EXPECT_NE(check_sight_sums(half, false), "") << "the check took a pass over half the pieces";
}

TEST(EveryBenchmarkRefusesSpoiledWork, TablesChanged) {
  // Pieces added one at a time, and one not counted where it stands.
  new_empty_game();
  current_board = Board{};
  map_cols = map_rows = 10;
  hex_count = 100;
  hex_piece_count.assign(100, 0);
  const int c = add_class();
  class_array[static_cast<std::size_t>(c)].symbol = 1;
  // Piece i stands at i % 100, so locations 0 to 49 hold three pieces each and 50 to 99 two.
  for (int i = 0; i < 250; ++i) {
    const int p = add_unit();
    unit_info[static_cast<std::size_t>(p)].class_index = c;
    unit_info[static_cast<std::size_t>(p)].location = i % hex_count;
    ++hex_piece_count[static_cast<std::size_t>(i % hex_count)];
  }
  EXPECT_EQ(check_pieces_added(250, c), "");
  // Location 37 now counts two while three pieces stand on it.
  --hex_piece_count[37];
  EXPECT_NE(check_pieces_added(250, c), "") << "the check took a piece not counted";
  ++hex_piece_count[37];
  // Piece 240 belongs at 40; at 3 it leaves location 40 counting three for two pieces and location
  // 3 three for four.
  unit_info[240].location = 3;
  EXPECT_NE(check_pieces_added(250, c), "") << "the check took a piece placed elsewhere";

  // A class deleted with its pieces, and one of its pieces left in the game.
  new_empty_game();
  // A second game; the counts are zeroed by hand again, and pieces 0 to 19 of the doomed class go
  // to locations 0 to 19.
  hex_piece_count.assign(100, 0);
  const int doomed = add_class();
  class_array[static_cast<std::size_t>(doomed)].symbol = 1;
  const int other = add_class();
  class_array[static_cast<std::size_t>(other)].symbol = 2;
  for (int i = 0; i < 20; ++i) {
    const int p = add_unit();
    unit_info[static_cast<std::size_t>(p)].class_index = doomed;
    unit_info[static_cast<std::size_t>(p)].location = i;
    ++hex_piece_count[static_cast<std::size_t>(i)];
  }
  stack_array.resize(1, 5);
  // Entries 0 and 2 name the doomed class and 1 and 3 the other; the flip definitions split the
  // same way, with the other class as parent of all four.
  for (int i = 0; i < 4; ++i)
    stack_array[static_cast<std::size_t>(i)] = {3, i % 2 ? other : doomed, {2, 2, 2}, 200};
  stack_array[4].symbol = stack_end_symbol;
  flip_def_array.resize(1, 5);
  for (int i = 0; i < 4; ++i) flip_def_array[static_cast<std::size_t>(i)] = {other, i % 2 ? other : doomed};
  flip_def_array[4].parent_class = flip_end_class;
  wfc::testing::Script script;
  // Answers the confirmation box with OK so delete_class goes ahead.
  script.answer_box(wfc::id_ok, "Confirm Class Deletion");
  ASSERT_EQ(delete_class(doomed), 1);
  EXPECT_EQ(check_class_deleted(1, 2, 2, 2), "");
  EXPECT_NE(check_class_deleted(1, 2, 3, 2), "") << "the check took a stack definition of the class left";
  // Deletion can change class indices, so the surviving class is found by its symbol, 2.
  const int kept = class_array[0].symbol == 2 ? 0 : 1;
  unit_info[5].location = 5;
  // Piece 5 gets the index that is not the survivor's: a piece of the deleted class left on the
  // board.
  unit_info[5].class_index = kept == 0 ? 1 : 0;
  EXPECT_NE(check_class_deleted(1, 2, 2, 2), "") << "the check took a piece of the deleted class left";
}

TEST(EveryBenchmarkRefusesSpoiledWork, PieceOrderAndResize) {
  ASSERT_TRUE(load_board(20));
  scatter_pieces(300);
  // The table with two pieces swapped, against the table the new order gives.
  std::vector<unit_info_struct> plain(unit_info.get(), unit_info.get() + unit_count + 1);
  // The table is copied as it stands (unit_count + 1 entries); each piece's own index then goes
  // into its first value in both, so two swapped pieces differ even if the scatter made them
  // alike.
  for (int p = 0; p < unit_count; ++p)
    std::memcpy(unit_info[static_cast<std::size_t>(p)].values[0], &p, sizeof p);
  for (int p = 0; p < unit_count; ++p)
    std::memcpy(plain[static_cast<std::size_t>(p)].values[0], &p, sizeof p);
  EXPECT_EQ(check_piece_table(plain, "the new order"), "");
  std::swap(unit_info[10], unit_info[11]);
  EXPECT_NE(check_piece_table(plain, "the new order"), "") << "the check took two pieces swapped";
  // Swapped back, so the resize below starts from the original order.
  std::swap(unit_info[10], unit_info[11]);

  // Two rows trimmed at the top, two columns added each side; then a piece left where it stood.
  ResizeWork w = resize_work_from_model();
  run_resize_steps(w, EdgeCounts{-2, 0, 2, 2});
  EXPECT_EQ(check_resized(w, 2, 2, 2), "");
  // The first placed piece gets back the location it had before the resize, as if the steps
  // skipped it.
  for (std::size_t p = 0; p < w.locations.size(); ++p)
    if (w.locations[p] != unit_free_location) {
      w.locations[p] = unit_info[p].location;
      break;
    }
  EXPECT_NE(check_resized(w, 2, 2, 2), "") << "the check took a piece not moved with its location";
  // A fresh run, so only location 77's elevation differs.
  w = resize_work_from_model();
  run_resize_steps(w, EdgeCounts{-2, 0, 2, 2});
  w.board.hex_array[77].elevation += 5;
  EXPECT_NE(check_resized(w, 2, 2, 2), "") << "the check took a location not moved as it should";
}

TEST(EveryBenchmarkRefusesSpoiledWork, RecordedAndConvertedActions) {
  small_game();
  // A fresh replay drops small_game's move, so the stream holds only the 30 moves below.
  replay_start_new();
  std::vector<PlainMove> recorded;
  for (int i = 0; i < 30; ++i) {
    const int movers[] = {i % 12, -1};
    // Piece i % 12 along 20, 21 + i % 5 and 30; recorded keeps the same move without the 63000 end
    // mark.
    const int path[] = {20, 21 + i % 5, 30, 63000};
    replay_record_move(0, movers, path);
    recorded.push_back({{i % 12}, {20, 21 + i % 5, 30}});
  }
  const std::vector<std::uint8_t> stream = stream_bytes();
  EXPECT_EQ(check_recorded_moves(stream, replay_header_end(), recorded), "");
  std::vector<PlainMove> other = recorded;
  // Move 12's middle step was 21 + 12 % 5 = 23.
  other[12].path[1] = 40;
  EXPECT_NE(check_recorded_moves(stream, replay_header_end(), other), "")
      << "the check took a move's path wrong";
  other = recorded;
  // One move more expected than the stream holds.
  other.push_back(recorded.back());
  EXPECT_NE(check_recorded_moves(stream, replay_header_end(), other), "") << "the check took a move left out";

  // The stream's actions by kind and pieces, and one left out.
  const std::vector<std::string> rows = action_piece_rows();
  ASSERT_EQ(rows.size(), 30u);
  // Move 3 moved piece 3, as 3 % 12 = 3.
  EXPECT_EQ(rows[3], "kind 0: 3");
  // Drops the 30th move.
  replay_cut_at(replay_last_action());
  EXPECT_NE(rows_difference(action_piece_rows(), rows, "the converted replay"), "")
      << "the check took a replay short of its last action";
}

TEST(EveryBenchmarkRefusesSpoiledWork, SymbolSetsAndTools) {
  kvr_test::TempFolder dir;
  const int side[3] = {4, 6, 8};
  // A square set of 12 symbols of each kind, each placed in a single row of its strip; only piece
  // symbols get values, 1 to 12.
  kvr_bench::start_square_set(dir.path());
  kvrsym::TerrainCount = 12;
  kvrsym::UnitCount = 12;
  kvrsym::MaskCount = 12;
  for (int kind = 1; kind <= 3; ++kind) {
    for (int i = 0; i < 12; ++i) {
      kvrsym::symbol_struct& s = kvrsym::SymTable(kind)[static_cast<std::size_t>(i)];
      kvr_bench::place_in_rows(s, i, side, 0);
      if (kind == 2) s.value = i + 1;
    }
    // Each strip is 12 cells across and one high: 48 x 4, 72 x 6 and 96 x 8.
    for (int z = 0; z < 3; ++z) kvrsym::KindStripSize(kind)[z] = {12 * side[z], side[z]};
  }
  for (int z = 0; z < 3; ++z) kvrsym::HexSize[z] = side[z];
  kvr_bench::write_square_set([](gdi::Bitmap& b) {
    // Paints even columns only, so odd columns are left as write_square_set gives them.
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); x += 2) b.set_pixel(x, y, gdi::rgb(x * 5 & 255, y * 20 & 255, 90));
  });
  // The tables the editor holds against the file's.
  EXPECT_EQ(rows_difference(editor_table_rows(), set_file_rows(kvrsym::SetPath), "the set"), "");
  std::strcpy(kvrsym::UnitSyms[4].name, "Renamed");
  EXPECT_NE(rows_difference(editor_table_rows(), set_file_rows(kvrsym::SetPath), "the set"), "")
      << "the check took a symbol named otherwise than the file";
  // The name is set back before the tools run, so their checks start from the tables the file
  // holds.
  std::strcpy(kvrsym::UnitSyms[4].name, "S5");

  // Taken before optimising, as the checks compare the tables before and after.
  const std::vector<std::string> terrain = symbol_rows(1, {true, true, true});
  const std::vector<std::string> pieces = symbol_rows(2, {true, true, true});
  const std::vector<std::string> masks = symbol_rows(3, {true, true, true});
  ASSERT_TRUE(kvrsym::OptimiseSet(5));
  EXPECT_EQ(check_optimised(terrain, pieces, 5), "");
  // Optimising ran with 5, so a check told 4 must refuse.
  EXPECT_NE(check_optimised(terrain, pieces, 4), "") << "the check took another number to a row";
  // A piece whose picture stayed where it was while its record moved.
  kvrsym::UnitSyms[7].left[1] += 1;
  // With left also moved, piece 7's record shifts one pixel at zoom 1 while its picture stays;
  // undone below.
  kvrsym::UnitSyms[7].right[1] += 1;
  EXPECT_NE(check_optimised(terrain, pieces, 5), "") << "the check took a piece's picture left behind";
  kvrsym::UnitSyms[7].left[1] -= 1;
  kvrsym::UnitSyms[7].right[1] -= 1;
  // The tables after optimising, which the removal is checked against.
  const std::vector<std::string> optimised = symbol_rows(2, {true, true, true});
  const std::vector<std::string> optimised_masks = symbol_rows(3, {true, true, true});
  const std::vector<std::string> optimised_terrain = symbol_rows(1, {true, true, true});
  ASSERT_TRUE(kvrsym::RemoveSymbols(2, {2, 5}));
  EXPECT_EQ(check_pieces_removed(optimised_terrain, optimised, optimised_masks, {2, 5}), "");
  EXPECT_NE(check_pieces_removed(optimised_terrain, optimised, optimised_masks, {2, 6}), "")
      << "the check took another piece removed";
  ASSERT_TRUE(kvrsym::RebuildMasks());
  const std::vector<std::string> left = symbol_rows(2, {true, true, true});
  EXPECT_EQ(check_masks_rebuilt(left), "");
  // Piece 3 gets piece 2's value, which the check takes as two pieces sharing a mask.
  kvrsym::UnitSyms[3].value = kvrsym::UnitSyms[2].value;
  EXPECT_NE(check_masks_rebuilt(left), "") << "the check took two pieces sharing a mask";
}

}  // namespace
}  // namespace kvr_bench
