// Changing the board's size: each step's index rule on a 10 × 10 board, random edge counts on random
// fixture boards against a reference worked out from columns and rows, the size checks and their order,
// and the whole command through the menu on the demo game (warning, backups, the resized files reopened).
#include "game/play/board_resize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "fixtures/fixtures.h"
#include "game/data/files/board_file.h"
#include "game/data/files/game_file.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/play/adjust_map_size_form.h"
#include "game/play/board_moves.h"
#include "game/players/rules/player_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"
#include "tests/game/players/players_fixture.h"
#include "tests/support/main_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

// Where the first backup of `path` goes: "(BACKUP)" behind its name.
std::string first_backup_of(const std::string& path) {
  // Only the name part of the path gets the suffix; the tests use the result to see whether a
  // first backup exists.
  wfc::WFilePath p(path);
  p.set_name(p.name() + "(BACKUP)");
  return p.path();
}

using wfc::testing::Form;
using wfc::testing::Script;

// A board of cols × rows whose hex i has primary symbol i and elevation 100 + i, a place name on every
// location listed in `names`, and one map sheet over the whole board.
Board numbered_board(int cols, int rows, std::initializer_list<int> names = {}) {
  // Each hex gets primary symbol i and elevation 100 + i, so after a step both fields tell which
  // old hex landed at an index.
  Board b;
  b.map_cols = cols;
  b.map_rows = rows;
  b.hex_count = cols * rows;
  for (int i = 0; i < b.hex_count; ++i) b.hex_array.push_back({i, 5, 100 + i, 0});
  for (int h : names) {
    placename_struct p;
    p.hex = h;
    p.symbol = 1;
    b.placename_array.push_back(p);
  }
  // The end records close the lists. The place-name record pushed after them lies past the end
  // marker, and the resize tests expect it not to be carried: one name leaves two records.
  ensure_end_records(b);
  b.placename_array.push_back(placename_struct{});
  return b;
}

// TearDown frees the global map and empties the piece table and counts, since each test installs
// its board into shared globals.
class BoardResize : public ::testing::Test {
 protected:
  void TearDown() override {
    free_map_data();
    hex_piece_count.clear();
    unit_info.allocate(0);
    unit_count = 0;
  }
};

// One resize of the 10 × 10 numbered board: the edge counts, the expected size, and sample hex and
// piece moves.
struct StepCase {
  const char* what;
  EdgeCounts edges;
  int cols, rows;
  std::vector<std::pair<int, int>> hexes;   // old index -> new index
  std::vector<std::pair<int, int>> pieces;  // old location -> new location (63001: left the game)
};

TEST_F(BoardResize, EachStepMovesHexesListsAndPiecesByItsIndexRule) {
  const StepCase cases[] = {
      {"extend top 2", {2, 0, 0, 0}, 10, 12, {{0, 20}, {15, 35}, {99, 119}}, {{0, 20}}},
      {"trim left 2", {0, 0, -2, 0}, 8, 10, {{12, 8}, {99, 79}}, {{11, unit_free_location}, {12, 8}}},
      {"trim right 2",
       {0, 0, 0, -2},
       8,
       10,
       {{0, 0}, {7, 7}, {12, 10}},
       {{18, unit_free_location}, {12, 10}}},
      {"trim top 2, add bottom 2",
       {-2, 2, 0, 0},
       10,
       10,
       {{20, 0}, {99, 79}},
       {{15, unit_free_location}, {25, 5}}},
      {"extend left 3", {0, 0, 3, 0}, 13, 10, {{0, 3}, {12, 18}}, {{12, 18}}},
      {"extend right 1", {0, 0, 0, 1}, 11, 10, {{12, 13}, {99, 108}}, {{99, 108}}},
      {"trim bottom 4", {0, -4, 0, 0}, 10, 6, {{59, 59}}, {{60, unit_free_location}, {59, 59}}},
  };
  // Worked example: "trim left 2" sends hex 12 (column 2, row 1) to 1 × 8 + 0 = 8 and frees the
  // piece on hex 11 (column 1). "extend right 1" sends hex 99 to 9 × 11 + 9 = 108.
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    current_board = numbered_board(10, 10, {15, 35});
    std::vector<std::pair<int, bool>> pieces;
    for (auto [from, to] : c.pieces) pieces.push_back({from, false});
    // There are three slots beyond the listed pieces: a pooled piece, a free slot and the end
    // marker. unit_count includes the first two but not the marker.
    unit_info.allocate(pieces.size() + 3);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      unit_info[i].location = pieces[i].first;
      unit_info[i].flags = 0;
    }
    // A pooled piece and a free slot keep their location through every step.
    unit_info[pieces.size()].location = 3;
    unit_info[pieces.size()].flags = unit_in_pool;
    unit_info[pieces.size() + 1].location = unit_free_location;
    unit_info[pieces.size() + 2].location = unit_end_location;
    unit_count = static_cast<int>(pieces.size() + 2);

    // The steps work on a copy taken from the model; install_resize_work then writes the result
    // back into the globals that the checks read.
    ResizeWork w = resize_work_from_model();
    run_resize_steps(w, c.edges);
    install_resize_work(w);
    EXPECT_EQ(map_cols, c.cols);
    EXPECT_EQ(map_rows, c.rows);
    EXPECT_EQ(hex_count, c.cols * c.rows);
    ASSERT_EQ(hex_array.size(), static_cast<std::size_t>(hex_count));
    for (auto [from, to] : c.hexes) {
      EXPECT_EQ(hex_array[static_cast<std::size_t>(to)].primary_symbol, from) << from << " -> " << to;
      if (to != 0) {
        EXPECT_EQ(hex_array[static_cast<std::size_t>(to)].elevation, 100 + from);
      }
    }
    // Hex 0 keeps the old first hex's elevation, whatever moved there.
    EXPECT_EQ(hex_array[0].elevation, 100);
    for (std::size_t i = 0; i < c.pieces.size(); ++i)
      EXPECT_EQ(unit_info[i].location, c.pieces[i].second) << "piece on " << c.pieces[i].first;
    EXPECT_EQ(unit_info[c.pieces.size()].location, 3);
    EXPECT_EQ(unit_info[c.pieces.size() + 1].location, unit_free_location);
    // After every step the place-name list must still end with its end record.
    EXPECT_EQ(placename_array.back().hex, end_location);
  }
}

// Two rows on top add 20 hexes, each blank with primary 0, secondary end_location and old hex 0's
// elevation of 100. The place name on 15 moves by 20 to 35, and the end record is the only other
// entry.
TEST_F(BoardResize, ExtendingTheTopMakesBlankHexesAtTheFirstHexsElevation) {
  current_board = numbered_board(10, 10, {15});
  ResizeWork w = resize_work_from_model();
  extend_map_top(w, 2);
  install_resize_work(w);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(hex_array[static_cast<std::size_t>(i)].primary_symbol, 0);
    EXPECT_EQ(hex_array[static_cast<std::size_t>(i)].secondary_symbol, end_location);
    EXPECT_EQ(hex_array[static_cast<std::size_t>(i)].elevation, 100);
  }
  ASSERT_EQ(placename_array.size(), 2u);
  EXPECT_EQ(placename_array[0].hex, 35);
}

// The wide sheet loses two columns, last_col 9 → 7, while the narrow sheet stays at columns 0–1.
// Both are checked on the work copy, before install.
TEST_F(BoardResize, TrimmingTheLeftNarrowsTheMapSheets) {
  current_board = numbered_board(10, 10);
  mapsheet_struct wide{}, narrow{};
  wide.last_col = 9;
  wide.last_row = 9;
  wide.style = 1;
  narrow.last_col = 1;
  narrow.last_row = 9;
  narrow.style = 1;
  mapsheet_array = {wide, narrow, mapsheet_struct{}};
  ResizeWork w = resize_work_from_model();
  trim_map_left(w, -2);
  EXPECT_EQ(w.board.mapsheet_array[0].first_col, 0);
  EXPECT_EQ(w.board.mapsheet_array[0].last_col, 7);
  EXPECT_EQ(w.board.mapsheet_array[1].first_col, 0);
  EXPECT_EQ(w.board.mapsheet_array[1].last_col, 1);
}

// The cases fix the order of the checks: hex count first (2 × 40000 fails on count, not width),
// then width, then height, then whether the trims alone empty the board. So 6 × 6 trimmed left 6
// and added right 10 still fails as trims_empty_board, while 6 × 6 losing all its rows reports
// too_low. Exactly 5 columns fits; 4 fails.
TEST_F(BoardResize, SizeChecksComeInTheirOrder) {
  struct Case {
    int cols, rows;
    EdgeCounts e;
    ResizeCheck expected;
  } cases[] = {
      {200, 300, {}, ResizeCheck::fits},  // exactly 60,000
      {200, 300, {0, 2, 0, 0}, ResizeCheck::too_many_hexes},
      {2, 40000, {0, 0, 0, 0}, ResizeCheck::too_many_hexes},  // the limit before the width
      {8, 10, {0, 0, -2, -2}, ResizeCheck::too_narrow},
      {10, 8, {-2, -2, 0, 0}, ResizeCheck::too_low},
      {10, 10, {0, 0, -4, -1}, ResizeCheck::fits},  // exactly 5 columns
      {10, 10, {0, 0, -6, 0}, ResizeCheck::too_narrow},
      {6,
       10,
       {
           0,
           0,
           -4,
           -2,
       },
       ResizeCheck::too_narrow},
      {6, 6, {0, 0, -6, 10}, ResizeCheck::trims_empty_board},  // the additions would restore it
      {6, 6, {-4, -2, 0, 0}, ResizeCheck::too_low},
      {6, 6, {-4, 4, -2, 2}, ResizeCheck::fits},
  };
  for (const Case& c : cases)
    EXPECT_EQ(check_new_size(c.cols, c.rows, c.e), c.expected)
        << c.cols << "x" << c.rows << " " << c.e.top << "/" << c.e.bottom << "/" << c.e.left << "/"
        << c.e.right;
}

// The others' agreement names each edge that changes: the trims first, in one phrase, then the additions.
TEST_F(BoardResize, TheAgreementNamesEachEdgeThatChanges) {
  // A negative count reads as a trim and a positive one as an addition. A count of 1 is singular
  // ("1 row", "1 column"), and no change gives the empty string.
  struct Case {
    EdgeCounts e;
    const char* words;
  } cases[] = {
      {{}, ""},
      {{0, 0, -2, 0}, "the left 2 columns trimmed off"},
      {{-2, 0, 0, -4}, "the top 2 rows and the right 4 columns trimmed off"},
      {{0, 2, 0, 6}, "2 rows added at the bottom, 6 columns added at the right"},
      {{-4, 0, 2, 0}, "the top 4 rows trimmed off, 2 columns added at the left"},
      {{0, -1, 0, 1}, "the bottom 1 row trimmed off, 1 column added at the right"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(edge_change_words(c.e), c.words)
        << c.e.top << "/" << c.e.bottom << "/" << c.e.left << "/" << c.e.right;
}

// The reference: where a location of the old board ends, worked out from its column and row.
int reference_index(int i, int cols, int rows, const EdgeCounts& e) {
  int x = i % cols - std::max(0, -e.left), y = i / cols - std::max(0, -e.top);
  const int trimmed_cols = cols + std::min(0, e.left) + std::min(0, e.right);
  const int trimmed_rows = rows + std::min(0, e.top) + std::min(0, e.bottom);
  // A coordinate outside the block the trims leave means the location drops off the board.
  if (x < 0 || y < 0 || x >= trimmed_cols || y >= trimmed_rows) return -1;
  x += std::max(0, e.left);
  y += std::max(0, e.top);
  return y * (cols + e.left + e.right) + x;
}

template <class Record>
void expect_list_moved(const std::vector<Record>& before, const std::vector<Record>& after, int cols,
                       int rows, const EdgeCounts& e, const char* what) {
  // The expected list holds each record before the end marker whose hex survives, renumbered, in
  // the old order.
  std::vector<Record> expected;
  for (const Record& r : before) {
    if (r.hex == end_location) break;
    const int to = reference_index(r.hex, cols, rows, e);
    if (to < 0) continue;
    expected.push_back(r);
    expected.back().hex = to;
  }
  ASSERT_FALSE(after.empty()) << what;
  EXPECT_EQ(after.back().hex, end_location) << what;
  // Everything but the end record must equal the expected list and stay sorted by hex.
  std::vector<Record> got(after.begin(), after.end() - 1);
  EXPECT_TRUE(got == expected) << what;
  EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), [](const Record& a, const Record& b) {
    return a.hex < b.hex;
  })) << what;
}

TEST_F(BoardResize, RandomEdgesOnRandomBoardsMatchTheReference) {
  // A fixed seed makes the 60 rounds the same on every run.
  std::mt19937 rng(2611);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 60; ++round) {
    const Board before = kvr_test::fixture_board(pick(1, 3), pick(5, 24), pick(5, 24));
    const int cols = before.map_cols, rows = before.map_rows;
    current_board = before;
    // Pieces on the board, in pools and in free slots.
    const int n = pick(0, 60);
    unit_info.allocate(static_cast<std::size_t>(n) + 1);
    for (int p = 0; p < n; ++p) {
      unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      // Kind 0 (one in six) is a pooled piece whose location 0–3 must survive unchanged, kind 1 a
      // free slot, and the other four kinds a board hex.
      const int kind = pick(0, 5);
      u.flags = kind == 0 ? unit_in_pool : 0;
      u.location = kind == 1 ? unit_free_location : kind == 0 ? pick(0, 3) : pick(0, cols * rows - 1);
    }
    unit_info[static_cast<std::size_t>(n)].location = unit_end_location;
    unit_count = n;
    // Every edge count is even, from −8 to 8. A round whose size check fails is skipped, so only
    // accepted resizes are compared.
    EdgeCounts e{2 * pick(-4, 4), 2 * pick(-4, 4), 2 * pick(-4, 4), 2 * pick(-4, 4)};
    if (check_new_size(cols, rows, e) != ResizeCheck::fits) continue;
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows) + " edges " + std::to_string(e.top) + "/" +
                 std::to_string(e.bottom) + "/" + std::to_string(e.left) + "/" + std::to_string(e.right));
    std::vector<int> old_locations;
    for (int p = 0; p < n; ++p) old_locations.push_back(unit_info[static_cast<std::size_t>(p)].location);

    ResizeWork w = resize_work_from_model();
    run_resize_steps(w, e);
    install_resize_work(w);

    ASSERT_EQ(map_cols, cols + e.left + e.right);
    ASSERT_EQ(map_rows, rows + e.top + e.bottom);
    ASSERT_EQ(hex_array.size(), static_cast<std::size_t>(hex_count));
    std::vector<bool> filled(static_cast<std::size_t>(hex_count));
    // Each surviving old hex must land at its reference index with every field unchanged, apart
    // from the elevation handled below.
    for (int i = 0; i < before.hex_count; ++i) {
      const int to = reference_index(i, cols, rows, e);
      if (to < 0) continue;
      filled[static_cast<std::size_t>(to)] = true;
      hex_struct expected = before.hex_array[static_cast<std::size_t>(i)];
      // The hex that the trims leave first takes the old first hex's elevation, and keeps it when the
      // additions move it on.
      if (i == std::max(0, -e.top) * cols + std::max(0, -e.left))
        expected.elevation = before.hex_array[0].elevation;
      ASSERT_EQ(hex_array[static_cast<std::size_t>(to)], expected) << "hex " << i << " -> " << to;
    }
    // Every new index that no old hex reached must be blank: primary 0, secondary end_location and
    // old hex 0's elevation.
    for (int i = 0; i < hex_count; ++i)
      if (!filled[static_cast<std::size_t>(i)]) {
        ASSERT_EQ(hex_array[static_cast<std::size_t>(i)],
                  (hex_struct{0, end_location, before.hex_array[0].elevation, 0}))
            << "new hex " << i;
      }
    expect_list_moved(before.placename_array, placename_array, cols, rows, e, "place names");
    expect_list_moved(before.hexside_array, hexside_array, cols, rows, e, "hexsides");
    expect_list_moved(before.hexline_array, hexline_array, cols, rows, e, "hex lines");
    expect_list_moved(before.hex_attribute_array, hex_attribute_array, cols, rows, e, "attributes");
    // These counts equal the array sizes, so they include the end records.
    EXPECT_EQ(hexside_count, static_cast<int>(hexside_array.size()));
    EXPECT_EQ(hexline_count, static_cast<int>(hexline_array.size()));
    // Each map sheet up to the first one with style 0 must lie within the new columns and rows.
    for (const mapsheet_struct& m : mapsheet_array) {
      if (m.style == 0) break;
      EXPECT_LE(m.first_col, m.last_col);
      EXPECT_LT(m.last_col, map_cols);
      EXPECT_LE(m.first_row, m.last_row);
      EXPECT_LT(m.last_row, map_rows);
    }
    // Only pieces still on the board are counted, at their new hex. Pooled and free pieces keep
    // their old location and count nowhere; hex_piece_count must match exactly.
    std::vector<std::int32_t> recount(static_cast<std::size_t>(hex_count));
    for (int p = 0; p < n; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      const int was = old_locations[static_cast<std::size_t>(p)];
      if (u.flags & unit_in_pool || was == unit_free_location) {
        EXPECT_EQ(u.location, was);
        continue;
      }
      const int to = reference_index(was, cols, rows, e);
      EXPECT_EQ(u.location, to < 0 ? unit_free_location : to) << "piece " << p;
      if (to >= 0) ++recount[static_cast<std::size_t>(to)];
    }
    EXPECT_EQ(hex_piece_count, recount);
  }
}

// The command on the demo game, through the menu.
class ResizeCommand : public test::DemoPlayers {
 protected:
  // Each command test starts logged on as player 0 with "umpire", the demo game open.
  void SetUp() override {
    DemoPlayers::SetUp();
    Script s;
    test::log_in_as(s, 0, "umpire");
    open_demo(s);
  }
  static void warn_ok(Script& s) { s.answer_box(wfc::id_ok, "Utility Warning"); }
  static std::vector<std::uint8_t> bytes_of(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // The replay starts again from the resized board, its one action telling every player the new size.
  static void expect_replay_restarted_with_the_new_size() {
    EXPECT_EQ(replay_header_end(), 5 * (unit_count + 1) + 4);
    const std::vector<int> openers = replay_action_openers();
    ASSERT_EQ(openers.size(), 1u);
    ASSERT_TRUE(replay_action_is_rule_change(openers[0]));
    const std::string told(reinterpret_cast<const char*>(replay_array.get()) + openers[0] + 6,
                           static_cast<std::size_t>(replay_pair_at(openers[0] + 4)));
    EXPECT_EQ(told, "Rule changed: Board Size set to " + std::to_string(map_cols) + " x " +
                        std::to_string(map_rows) + ".");
  }
};

// The dialog adds 2 rows on top and trims 2 columns on the left, so expected locations come from
// the reference with edges {2, 0, −2, 0}. Pooled pieces and those at or above end_location keep
// theirs, and pieces in the trimmed columns become free.
TEST_F(ResizeCommand, OkWritesBackupsResizesAndTheFilesReopenWithEveryPieceInPlace) {
  const int cols = map_cols, rows = map_rows;
  // Both files' bytes are taken before the command to compare with the backups it writes.
  const auto board_before = bytes_of(files.board_path);
  const auto game_before = bytes_of(files.game_path);
  std::vector<int> expected;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.flags & unit_in_pool || u.location >= end_location)
      expected.push_back(u.location);
    else
      expected.push_back(reference_index(u.location, cols, rows, {2, 0, -2, 0}));
  }
  for (int& e : expected)
    if (e < 0) e = unit_free_location;
  // Setting this lets the test see the command save the game: it must read 0 afterwards.
  game_changed = 1;
  {
    Script s;
    warn_ok(s);
    s.on_open("ID_adjust_map_size_form", [&](Form& f) {
      EXPECT_EQ(f.text("current_size"), "Current Playing Area Measurements (W x H): " + std::to_string(cols) +
                                            "  x  " + std::to_string(rows));
      f.spin("updown_1", 1);  // top: add 2
      f.check("optb_4");      // left: trim
      f.spin("updown_2", 1);
      // One spin shows 2, so the counts move in steps of two.
      EXPECT_EQ(f.text("textb_2"), "2");
      f.screenshot((kvr_test::output_dir() / "adjust_map_size_form.png").string());
      f.click("ok_button");
    });
    Form(window()).pick_menu(1115);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  EXPECT_EQ(map_cols, cols - 2);
  EXPECT_EQ(map_rows, rows + 2);
  EXPECT_EQ(game_changed, 0);
  // The scroll ranges end at the last column and row index: width cols − 2 gives cols − 3, height
  // rows + 2 gives rows + 1.
  EXPECT_EQ(window().hscroll_map.range_max(), cols - 3);
  EXPECT_EQ(window().vscroll_map.range_max(), rows + 1);
  for (int p = 0; p < unit_count; ++p)
    EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, expected[static_cast<std::size_t>(p)]);

  // The backups hold the files as they were; the replay starts again from here.
  const std::string folder = files.folder;
  // The game's backup is the game as it was (its password fillers are drawn anew at every save, so the
  // tables are compared rather than the bytes).
  const auto game_backup = bytes_of(first_backup_of(files.game_path));
  EXPECT_EQ(game_backup.size(), game_before.size());
  // Both byte images are parsed into class and piece tables, and those must match byte for byte.
  ImportSource was, backup;
  {
    Script quiet;
    wfc::ByteReader a(game_before), b(game_backup);
    ASSERT_TRUE(read_import_sections(a, was));
    ASSERT_TRUE(read_import_sections(b, backup));
  }
  ASSERT_EQ(was.classes.size(), backup.classes.size());
  EXPECT_EQ(std::memcmp(was.classes.get(), backup.classes.get(), was.classes.size() * sizeof(class_struct)),
            0);
  ASSERT_EQ(was.pieces.size(), backup.pieces.size());
  EXPECT_EQ(std::memcmp(was.pieces.get(), backup.pieces.get(), was.pieces.size() * sizeof(unit_info_struct)),
            0);
  // The board backup must parse to the same Board as the file read before the command.
  Board backup_board, original_board;
  BoardReadReport r1, r2;
  wfc::ByteReader b1(bytes_of(first_backup_of(files.board_path))), b2(board_before);
  ASSERT_TRUE(read_board(b1, backup_board, r1));
  ASSERT_TRUE(read_board(b2, original_board, r2));
  EXPECT_TRUE(backup_board == original_board);
  expect_replay_restarted_with_the_new_size();

  // Reopened from disk: the new size and every piece where it stands.
  main_form_ptr->destroy();
  delete_main_form();
  test::clear_small_game();
  {
    Script s;
    test::log_in_as(s, 0, "umpire");
    open_demo(s);
  }
  EXPECT_EQ(map_cols, cols - 2);
  EXPECT_EQ(map_rows, rows + 2);
  // Freed pieces are skipped; the bound on expected guards against a piece table of another length
  // after reopening.
  for (int p = 0; p < unit_count && static_cast<std::size_t>(p) < expected.size(); ++p)
    if (expected[static_cast<std::size_t>(p)] != unit_free_location) {
      EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, expected[static_cast<std::size_t>(p)]);
    }
}

// 25 spins of 2 trim 50 columns on the left, which the size check rejects, so OK brings the Size
// Error box and leaves the dialog open. cb_2 then leaves with the size unchanged and no backup
// written.
TEST_F(ResizeCommand, SizeErrorKeepsTheDialogOpenAndChangesNothing) {
  const int cols = map_cols, rows = map_rows;
  Script s;
  warn_ok(s);
  s.answer_box(wfc::id_ok, "Size Error");
  s.on_open("ID_adjust_map_size_form", [&](Form& f) {
    f.check("optb_4");
    for (int i = 0; i < 25; ++i) f.spin("updown_2", 1);  // left: trim 50
    f.click("ok_button");
    EXPECT_TRUE(f.is_open());
    f.click("cb_2");
  });
  Form(window()).pick_menu(1115);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(map_cols, cols);
  EXPECT_EQ(map_rows, rows);
  EXPECT_FALSE(std::filesystem::exists(first_backup_of(files.board_path)));
}

// The board is every side's and a new size starts the history anew: a rule of the game. Red and the
// visitor are refused with the keeper's box, the dialog stays open, and nothing is written.
TEST_F(ResizeCommand, ANewSizeIsTheGamesRule) {
  const int cols = map_cols, rows = map_rows;
  const std::size_t actions = replay_action_openers().size();
  // Player 2 and the visitor −1 each get the refusal box after OK. Neither the size, the backups
  // nor the replay's action count may change.
  for (int player : {2, -1}) {
    SCOPED_TRACE(player);
    logged_on_player = player;
    Script s;
    warn_ok(s);
    s.answer_box(wfc::id_ok, "Adjust Board/Playing Area Size");
    s.on_open("ID_adjust_map_size_form", [&](Form& f) {
      f.spin("updown_1", 1);
      f.click("ok_button");
      EXPECT_TRUE(f.is_open());
      f.click("cb_2");
    });
    Form(window()).pick_menu(1115);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(map_cols, cols);
    EXPECT_EQ(map_rows, rows);
    EXPECT_FALSE(std::filesystem::exists(first_backup_of(files.board_path)));
    EXPECT_EQ(replay_action_openers().size(), actions);
  }
}

// updown_3 wraps both ways: one step down from 0 shows 50, one step up from 50 shows 0.
TEST_F(ResizeCommand, TheUpDownsWrapInStepsOfTwo) {
  Script s;
  warn_ok(s);
  s.on_open("ID_adjust_map_size_form", [&](Form& f) {
    f.spin("updown_3", -1);
    EXPECT_EQ(f.text("textb_3"), "50");
    f.spin("updown_3", 1);
    EXPECT_EQ(f.text("textb_3"), "0");
    f.click("cb_2");
  });
  Form(window()).pick_menu(1115);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// Cancel at the warning means the dialog never opens; no on_open handler is registered.
TEST_F(ResizeCommand, CancelAtTheWarningChangesNothing) {
  const int cols = map_cols;
  Script s;
  s.answer_box(wfc::id_cancel, "Utility Warning");
  Form(window()).pick_menu(1115);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(map_cols, cols);
  EXPECT_FALSE(std::filesystem::exists(first_backup_of(files.board_path)));
}

// A copy of the game's folder plays on the board copied with it, though it names the original's by its path:
// the warning names the board file that would be rewritten, the copy's for the copy and the original's for
// the original.
TEST_F(ResizeCommand, TheWarningNamesTheBoardFileItWouldRewrite) {
  namespace fs = std::filesystem;
  // The copy's game is opened through the file menu with a scripted file answer, and the game path
  // must then be the copy's.
  const std::string copy = dir.folder() + "copy/";
  fs::copy(fs::path(files.game_path).parent_path(), copy, fs::copy_options::recursive);
  const std::string copied_game = copy + fs::path(files.game_path).filename().string();
  Script open;
  open.answer_file(copied_game);
  test::log_in_as(open, 0, "umpire");
  Form(window()).pick_menu(1003);
  ASSERT_EQ(game_file_path.path(), copied_game);
  for (const std::string& game : {copied_game, files.game_path}) {
    SCOPED_TRACE(game);
    if (game != copied_game) {
      Script again;
      again.answer_file(game);
      test::log_in_as(again, 0, "umpire");
      Form(window()).pick_menu(1003);
      ASSERT_EQ(game_file_path.path(), game);
    }
    Script s;
    s.answer_box(wfc::id_cancel, "Utility Warning");
    Form(window()).pick_menu(1115);
    ASSERT_EQ(s.boxes().size(), 1u);
    const std::string board =
        game == copied_game ? copy + fs::path(files.board_path).filename().string() : files.board_path;
    // The board path must appear in the warning between "\n\r" pairs: the copy's board for the
    // copy, the original board for the original.
    EXPECT_NE(s.boxes()[0].text.find("\n\r" + board + "\n\r"), std::string::npos) << s.boxes()[0].text;
  }
}

// OK with every count 0 changes nothing, so it writes nothing, asks nobody and leaves the history as it is:
// a restart of the replay would erase what every player did, for no change at all.
TEST_F(ResizeCommand, AllCountsZeroChangeNothingAndKeepTheReplay) {
  const auto board_before = bytes_of(files.board_path);
  const auto game_before = bytes_of(files.game_path);
  const std::vector<std::uint8_t> replay_before(replay_array.get(),
                                                replay_array.get() + replay_stream_length());
  const int cols = map_cols, rows = map_rows;
  // A selection on hex 5 must survive an OK with every count at zero.
  selected_hex = 5;
  Script s;
  warn_ok(s);
  s.on_open("ID_adjust_map_size_form", [](Form& f) {
    f.click("ok_button");
    EXPECT_FALSE(f.is_open());
  });
  Form(window()).pick_menu(1115);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_FALSE(std::filesystem::exists(first_backup_of(files.board_path)));
  EXPECT_FALSE(std::filesystem::exists(first_backup_of(files.game_path)));
  EXPECT_EQ(bytes_of(files.board_path), board_before);
  EXPECT_EQ(bytes_of(files.game_path), game_before);
  EXPECT_EQ(std::vector<std::uint8_t>(replay_array.get(), replay_array.get() + replay_stream_length()),
            replay_before);
  EXPECT_EQ(map_cols, cols);
  EXPECT_EQ(map_rows, rows);
  EXPECT_EQ(selected_hex, 5);
}

TEST_F(ResizeCommand, ABackupThatCannotBeWrittenStopsEverything) {
  const int cols = map_cols;
  // The disk is full: the board's backup cannot be written.
  wfc::fail_writes_for_tests(ENOSPC);
  Script s;
  warn_ok(s);
  s.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
  s.on_open("ID_adjust_map_size_form", [](Form& f) {
    f.spin("updown_1", 1);
    f.click("ok_button");
  });
  Form(window()).pick_menu(1115);
  wfc::fail_writes_for_tests(0);
  EXPECT_EQ(map_rows > 0, true);
  EXPECT_EQ(map_cols, cols);
  bool told = false;
  for (const auto& b : s.boxes()) told |= b.caption == "Board Not Resized";
  EXPECT_TRUE(told);
  EXPECT_FALSE(std::filesystem::exists(first_backup_of(files.game_path)));
}

TEST_F(ResizeCommand, AGameWithoutAFileYetGetsNoBackupAndIsCreated) {
  // With the game file removed, no game backup is written, yet the resize creates the game file.
  std::filesystem::remove(files.game_path);
  Script s;
  warn_ok(s);
  s.on_open("ID_adjust_map_size_form", [](Form& f) {
    f.spin("updown_3", 1);  // bottom: add 2
    f.click("ok_button");
  });
  Form(window()).pick_menu(1115);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_FALSE(std::filesystem::exists(first_backup_of(files.game_path)));
  EXPECT_TRUE(std::filesystem::exists(files.game_path));
}

// Every stored hex points at the last hex before 4 rows are trimmed at the bottom. Afterwards both
// views lie below the new count, the selection is end_location, the line-of-sight target −1, and
// the move path starts at end_location.
TEST_F(ResizeCommand, NothingPointsPastTheSmallerBoard) {
  const int last = hex_count - 1;
  view_top_left_hex = last;
  player_array[1].saved_view_hex = last;
  selected_hex = last;
  los_target_hex = last;
  move_path[0] = last;
  move_path[1] = end_location;
  Script s;
  warn_ok(s);
  s.on_open("ID_adjust_map_size_form", [](Form& f) {
    f.check("optb_6");  // bottom: trim 4
    f.spin("updown_3", 1);
    f.spin("updown_3", 1);
    f.click("ok_button");
  });
  Form(window()).pick_menu(1115);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_LT(view_top_left_hex, hex_count);
  EXPECT_LT(player_array[1].saved_view_hex, hex_count);
  EXPECT_EQ(selected_hex, end_location);
  EXPECT_EQ(los_target_hex, -1);
  EXPECT_EQ(move_path[0], end_location);
}

// The map is resized in memory even though the board file cannot be replaced. The "Resized Board
// Not Saved" box must name that file and both backups, and the board's backup must be on disk.
TEST_F(ResizeCommand, AFailedFinalWriteNamesTheFileAndTheBackups) {
  // The board's own file becomes a folder that the safe writer cannot replace; its backup can be written.
  std::filesystem::remove(files.board_path);
  std::filesystem::create_directories(files.board_path);
  std::ofstream(files.board_path + "/keep") << "x";
  Script s;
  warn_ok(s);
  s.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
  s.on_open("ID_adjust_map_size_form", [](Form& f) {
    f.spin("updown_4", 1);  // right: add 2
    f.click("ok_button");
  });
  const int cols = map_cols;
  Form(window()).pick_menu(1115);
  EXPECT_EQ(map_cols, cols + 2);
  std::string told;
  for (const auto& b : s.boxes())
    if (b.caption == "Resized Board Not Saved") told = b.text;
  EXPECT_NE(told.find("the board file " + map_file_path.path()), std::string::npos) << told;
  EXPECT_NE(told.find(first_backup_of(files.board_path)), std::string::npos) << told;
  EXPECT_NE(told.find(first_backup_of(files.game_path)), std::string::npos) << told;
  EXPECT_TRUE(std::filesystem::exists(first_backup_of(files.board_path)));
}

}  // namespace
}  // namespace kvrgame
