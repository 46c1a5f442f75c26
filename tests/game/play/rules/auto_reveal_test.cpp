// Auto-reveal by range and by line of sight: the full searches, the search at each step of a move, the
// corner cut of the reveal box, and what each records in the replay.

#include "game/play/rules/auto_reveal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/play/board_moves.h"
#include "game/play/rules/los_engine.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/view_state.h"
#include "platform/testing/script.h"
#include "platform/wfc/message_box.h"
#include "tests/support/model_fixture.h"

namespace kvrgame {
namespace {

class AutoReveal : public test::ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    grid_type = 1;
    map_cols = 12;
    map_rows = 12;
    hex_count = 144;
    hex_array.assign(144, hex_struct{0, end_location, 0, 0});
    hex_attribute_array.assign(1, hex_attr_struct{});
    hex_piece_count.assign(144, 0);
    ASSERT_TRUE(player_array.allocate(4));
    for (int i = 0; i < 3; ++i) {
      player_struct& p = player_array[static_cast<std::size_t>(i)];
      std::memset(&p, 0, sizeof p);
      p.name[0] = static_cast<char>('A' + i);
      p.reveal_range = 2;
      p.flags = 1;
    }
    std::memset(&player_array[3], 0, sizeof(player_struct));
    new_alliance_matrix(3);
    ka = owned_class("A", 0);
    kb = owned_class("B", 1);
    kc = owned_class("C", 2);
    kall = owned_class("Marker", owner_all_players);
    knone = owned_class("Neutral", owner_no_player);
    kcard = owned_class("Card", 1);
    class_array[static_cast<std::size_t>(kcard)].value_types[0] = card_value_type;
    use_elevations = 1;
    logged_on_player = 0;
  }
  int owned_class(const char* name, int owner) {
    const int c = make_class(name, 0);
    class_array[static_cast<std::size_t>(c)].owner = static_cast<std::uint8_t>(owner);
    std::memset(class_array[static_cast<std::size_t>(c)].value_types, 0, value_count);
    return c;
  }
  int piece(int cls, int c, int r, int hidden = 2) {
    const int p = place_piece(cls, r * map_cols + c);
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    u.hidden = static_cast<std::uint8_t>(hidden);
    std::memset(u.value_types, 0, value_count);
    if (cls == kcard) u.value_types[0] = card_value_type;
    return p;
  }
  static int hidden(int p) { return unit_info[static_cast<std::size_t>(p)].hidden; }
  static std::vector<std::uint8_t> last_action() {
    const int at = replay_last_action();
    if (at < 0) return {};
    const int end = replay_action_end(at);
    return std::vector<std::uint8_t>(&replay_array[static_cast<std::size_t>(at)],
                                     &replay_array[static_cast<std::size_t>(at)] + (end - at));
  }
  static std::vector<int> kinds() {
    std::vector<int> k;
    for (int at : replay_action_openers()) k.push_back(replay_array[static_cast<std::size_t>(at) + 1]);
    return k;
  }
  int ka = 0, kb = 0, kc = 0, kall = 0, knone = 0, kcard = 0;
};

// Hex columns, spotter in an odd column: the box's first row loses its two corners, the last row keeps
// them; in an even column the last row loses them.
TEST_F(AutoReveal, TheRangeBoxLosesTwoCornersByTheGrid) {
  const int spotter = piece(ka, 5, 5, 0);
  const int top_left = piece(kb, 3, 3), top_right = piece(kb, 7, 3), bottom_left = piece(kb, 3, 7),
            bottom_right = piece(kb, 7, 7), top = piece(kb, 5, 3), outside = piece(kb, 8, 5);
  run_range_auto_reveal();
  EXPECT_EQ(hidden(spotter), 0);  // B's pieces in range find it in turn
  EXPECT_EQ(hidden(top_left), 2);
  EXPECT_EQ(hidden(top_right), 2);
  EXPECT_EQ(hidden(bottom_left), 0);
  EXPECT_EQ(hidden(bottom_right), 0);
  EXPECT_EQ(hidden(top), 0);
  EXPECT_EQ(hidden(outside), 2);

  // The table of cuts, on a box of columns 2 to 6 and rows 2 to 6.
  struct Row {
    int grid, spotter_col, spotter_row, col, row, kept;
  };
  for (const Row& r :
       {Row{1, 3, 4, 2, 2, 0}, Row{1, 3, 4, 6, 2, 0}, Row{1, 3, 4, 2, 6, 1}, Row{1, 4, 4, 2, 6, 0},
        Row{1, 4, 4, 6, 6, 0}, Row{1, 4, 4, 2, 2, 1}, Row{2, 4, 3, 2, 2, 0}, Row{2, 4, 3, 2, 6, 0},
        Row{2, 4, 3, 6, 2, 1}, Row{2, 4, 4, 6, 2, 0}, Row{2, 4, 4, 6, 6, 0}, Row{2, 4, 4, 2, 6, 1},
        Row{3, 3, 3, 2, 2, 1}, Row{3, 4, 4, 6, 6, 1}}) {
    grid_type = static_cast<std::uint8_t>(r.grid);
    EXPECT_EQ(reveal_corner_test(2, 6, 2, 6, r.col, r.row, r.spotter_col, r.spotter_row), r.kept)
        << r.grid << " " << r.spotter_col << "," << r.spotter_row << " " << r.col << "," << r.row;
  }
}

TEST_F(AutoReveal, RangeZeroRevealsOnlyTheSpottersLocation) {
  player_array[0].reveal_range = 0;
  piece(ka, 4, 4, 0);
  const int same = piece(kb, 4, 4), next = piece(kb, 5, 4);
  run_range_auto_reveal();
  EXPECT_EQ(hidden(same), 0);
  EXPECT_EQ(hidden(next), 2);
}

// Allies do not find each other by range, moving or not, but the line-of-sight search ignores alliances.
TEST_F(AutoReveal, AlliesAreSkippedByRangeButNotByLineOfSight) {
  set_players_allied(0, 1, true);
  const int a = piece(ka, 4, 4, 0);
  const int b = piece(kb, 6, 4), c = piece(kc, 2, 4);
  run_range_auto_reveal();
  EXPECT_EQ(hidden(b), 2);
  EXPECT_EQ(hidden(c), 0);
  auto_reveal_moving_range = 1;
  unit_info[static_cast<std::size_t>(c)].hidden = 2;
  EXPECT_EQ(reveal_when_moving(a, 4 * 12 + 4, 0), 1);
  EXPECT_EQ(hidden(b), 2);
  EXPECT_EQ(hidden(c), 0);
  run_los_auto_reveal();
  EXPECT_EQ(hidden(b), 0);
  EXPECT_EQ(hidden(c), 0);
  EXPECT_EQ(kinds().back(), replay_kind_los_reveal);
}

// A piece of no player has no reveal range and no alliance row: it takes no part in the range search, spots
// in the line-of-sight search, and is found when it moves.
TEST_F(AutoReveal, APieceOfNoPlayer) {
  const int neutral = piece(knone, 4, 4, 2);
  const int b = piece(kb, 4, 4);
  run_range_auto_reveal();
  EXPECT_EQ(hidden(b), 2);
  EXPECT_EQ(hidden(neutral), 2);  // not hidden by the search (not a player's), and left as it was
  run_los_auto_reveal();
  EXPECT_EQ(hidden(b), 0);
  // Moving next to B, whose range reaches it, it is found; it reveals nothing by range itself.
  auto_reveal_moving_range = 1;
  unit_info[static_cast<std::size_t>(b)].hidden = 2;
  EXPECT_EQ(reveal_when_moving(neutral, 4 * 12 + 5, 0), 0);
  EXPECT_EQ(hidden(neutral), 0);
  EXPECT_EQ(hidden(b), 2);
}

// Cards and pool pieces are neither hidden nor revealed.
TEST_F(AutoReveal, CardsAndPoolPiecesAreLeftAlone) {
  piece(ka, 4, 4, 0);
  const int face_up = piece(kcard, 4, 4, 0), face_down = piece(kcard, 4, 5, 2);
  const int pool = make_pool("Reserves", 1);
  const int pooled = piece_in_pool(kb, pool);
  unit_info[static_cast<std::size_t>(pooled)].hidden = 1;
  run_range_auto_reveal();
  run_los_auto_reveal();
  auto_reveal_moving_range = auto_reveal_moving_los = 1;
  reveal_when_moving(0, 4 * 12 + 4, 0);
  EXPECT_EQ(hidden(face_up), 0);
  EXPECT_EQ(hidden(face_down), 2);
  EXPECT_EQ(hidden(pooled), 1);
  // No piece on the board outside cards and pools: the range search does nothing at all.
  unit_info[0].location = unit_free_location;
  const int length = replay_stream_length();
  run_range_auto_reveal();
  EXPECT_EQ(replay_stream_length(), length);
}

// Two range searches in a row give the same hidden states and record the same action, byte for byte:
// 253, 25, the player byte, the number of pieces as a pair, and each piece's hidden byte.
TEST_F(AutoReveal, TwoRangeSearchesAlikeAndKind25ByteForByte) {
  piece(ka, 4, 4, 0);
  piece(kb, 5, 4, 1);
  piece(kb, 10, 10, 0);
  piece(kall, 4, 5, 2);
  run_range_auto_reveal();
  const std::vector<std::uint8_t> first = last_action();
  const std::vector<std::uint8_t> expected{253, 25, 0, 0, 4, 0, 0, 2, 2};
  EXPECT_EQ(first, expected);
  run_range_auto_reveal();
  EXPECT_EQ(last_action(), first);
}

// Kind 19 after the line-of-sight search: every piece's hidden byte; a hill between blocks.
TEST_F(AutoReveal, LineOfSightSearchAndKind19) {
  piece(ka, 1, 4, 0);
  piece(kb, 5, 4, 0);
  piece(kb, 1, 6, 0);
  hex_array[static_cast<std::size_t>(4 * 12 + 3)].elevation = 5;
  run_los_auto_reveal();
  const std::vector<std::uint8_t> expected{253, 19, 0, 0, 3, 0, 2, 0};
  EXPECT_EQ(last_action(), expected);
  EXPECT_EQ(los_spotter_hex, -1);
  EXPECT_EQ(los_target_hex, -1);
}

// Moving: each part that reveals records one kind-11 action (mover's owner, count, then owner and piece of
// each revealed piece); the count comes back; a piece moving into an enemy's box is found itself, with a
// count of 0.
TEST_F(AutoReveal, RevealWhenMovingRecordsKind11) {
  const int mover = piece(ka, 2, 2, 2);
  const int b1 = piece(kb, 3, 3), c1 = piece(kc, 9, 9);
  auto_reveal_moving_range = 1;
  EXPECT_EQ(reveal_when_moving(mover, 2 * 12 + 2, 1), 1);
  const std::vector<std::uint8_t> expected{253, 11, 0, 1, 1, 0, static_cast<std::uint8_t>(b1)};
  EXPECT_EQ(last_action(), expected);
  EXPECT_EQ(hidden(b1), 0);
  EXPECT_EQ(hidden(mover), 0);  // b1 stands in range of it
  EXPECT_EQ(hidden(c1), 2);

  // Into C's box with nothing to find: count 0, nothing recorded, the mover found.
  unit_info[static_cast<std::size_t>(mover)].hidden = 2;
  --hex_piece_count[static_cast<std::size_t>(unit_info[static_cast<std::size_t>(b1)].location)];
  unit_info[static_cast<std::size_t>(b1)].location = 0;
  ++hex_piece_count[0];
  unit_info[static_cast<std::size_t>(c1)].hidden = 0;
  const int length = replay_stream_length();
  EXPECT_EQ(reveal_when_moving(mover, 8 * 12 + 8, 1), 0);
  EXPECT_EQ(replay_stream_length(), length);
  EXPECT_EQ(hidden(mover), 0);

  // Both options: the sight part records an action of its own.
  auto_reveal_moving_range = 0;
  auto_reveal_moving_los = 1;
  unit_info[static_cast<std::size_t>(c1)].hidden = 2;
  EXPECT_EQ(reveal_when_moving(mover, 2 * 12 + 2, 1),
            1);  // c1 far off on a flat board; b1 is no longer hidden
  EXPECT_EQ(kinds().back(), replay_kind_move_reveal);
}

// Every reveal is recorded: more than 255 pieces take several actions, more than 1000 are all listed.
TEST_F(AutoReveal, EveryRevealIsRecordedHoweverMany) {
  player_array[0].reveal_range = 20;
  grid_type = 3;  // no corners cut: every location of the board is in the box
  const int mover = piece(ka, 6, 6, 0);
  for (int i = 0; i < 1200; ++i) piece(kb, i % 12, (i / 12) % 12);
  auto_reveal_moving_range = 1;
  EXPECT_EQ(reveal_when_moving(mover, 6 * 12 + 6, 1), 1200);
  int listed = 0, actions = 0;
  for (int at : replay_action_openers())
    if (replay_array[static_cast<std::size_t>(at) + 1] == replay_kind_move_reveal) {
      ++actions;
      listed += replay_array[static_cast<std::size_t>(at) + 3];
    }
  EXPECT_EQ(listed, 1200);
  EXPECT_EQ(actions, 5);
}

// More changed locations than the redraw list holds: the whole board is drawn again instead.
TEST_F(AutoReveal, ManyChangedLocationsRedrawTheBoard) {
  map_cols = 30;
  map_rows = 30;
  hex_count = 900;
  hex_array.assign(900, hex_struct{0, end_location, 0, 0});
  hex_piece_count.assign(900, 0);
  grid_type = 3;
  player_array[0].reveal_range = 40;
  const int mover = piece(ka, 0, 0, 0);
  auto_reveal_moving_range = 1;
  for (int n = 0; n < 600; ++n) piece(kb, n % 30, n / 30);
  const int before = reveal_board_redraws;
  EXPECT_EQ(reveal_when_moving(mover, 0, 1), 600);
  EXPECT_EQ(reveal_board_redraws, before + 1);
  // A few locations are drawn one by one.
  for (int n = 0; n < 10; ++n) unit_info[static_cast<std::size_t>(mover + 1 + n)].hidden = 2;
  EXPECT_EQ(reveal_when_moving(mover, 0, 1), 10);
  EXPECT_EQ(reveal_board_redraws, before + 1);
}

// A move step draws each location its reveals changed once: the location its hidden pieces entered however
// many of them the enemy found, and each revealed enemy's location. A piece moving alone draws what it
// changed as it returns, each location once too.
TEST_F(AutoReveal, AStepDrawsEachChangedLocationOnce) {
  auto_reveal_moving_range = 1;
  const int at = 4 * 12 + 4;
  std::vector<int> movers;
  for (int i = 0; i < 12; ++i) movers.push_back(piece(ka, 4, 4, 2));
  // Two hidden enemies at one location beside it, one at another: each in range of the movers, and their
  // boxes reach the movers' location.
  const int b1 = piece(kb, 5, 4), b2 = piece(kb, 5, 4), b3 = piece(kb, 3, 4);
  int before = reveal_location_redraws;
  begin_reveal_batch();
  int revealed = 0;
  for (int m : movers) revealed += reveal_when_moving(m, at, 1);
  EXPECT_EQ(reveal_location_redraws, before) << "nothing is drawn before the step ends";
  end_reveal_batch();
  EXPECT_EQ(revealed, 3);
  for (int m : movers) EXPECT_EQ(hidden(m), 0);
  for (int b : {b1, b2, b3}) EXPECT_EQ(hidden(b), 0);
  EXPECT_EQ(reveal_location_redraws - before, 3);

  // Alone: the mover found and both enemies at one location revealed, by range and by sight.
  auto_reveal_moving_los = 1;
  for (int p : {movers[0], b1, b2}) unit_info[static_cast<std::size_t>(p)].hidden = 2;
  before = reveal_location_redraws;
  EXPECT_EQ(reveal_when_moving(movers[0], at, 1), 2);
  EXPECT_EQ(hidden(movers[0]), 0);
  EXPECT_EQ(reveal_location_redraws - before, 2);
}

// After each search, what the logged-on player may see of the others' pieces still follows the visibility
// rules: a piece the search left hidden is not shown fully to a player who is neither its owner nor allied.
TEST_F(AutoReveal, SearchesRevealNothingBeyondTheRules) {
  set_players_allied(1, 2, true);
  piece(ka, 1, 1, 0);
  const int far_b = piece(kb, 10, 10), near_b = piece(kb, 2, 1), c = piece(kc, 10, 9);
  hex_array[static_cast<std::size_t>(1 * 12 + 5)].elevation = 9;
  for (auto search : {run_range_auto_reveal, run_los_auto_reveal}) {
    search();
    for (int viewer = 0; viewer < 3; ++viewer) {
      logged_on_player = viewer;
      for (int p : {far_b, near_b, c}) {
        const int owner =
            class_array[static_cast<std::size_t>(unit_info[static_cast<std::size_t>(p)].class_index)].owner;
        if (hidden(p) == 2 && owner != viewer && !players_allied(owner, viewer)) {
          EXPECT_LT(unit_visibility(p), 3) << "viewer " << viewer << " piece " << p;
        }
      }
    }
    logged_on_player = 0;
  }
  EXPECT_EQ(hidden(near_b), 0);
}

// The move step runs the reveal for every moving piece; a reveal forbids taking the steps back.
TEST_F(AutoReveal, TheMoveStepRevealsAndLocksThePath) {
  const int mover = piece(ka, 2, 2, 0);
  const int b = piece(kb, 4, 3);
  auto_reveal_moving_range = 1;
  moving_piece_list[0] = mover;
  moving_piece_list[1] = -1;
  click_mode = 2;
  ASSERT_TRUE(add_move_step(3 * 12 + 3));
  EXPECT_EQ(hidden(b), 0);
  EXPECT_EQ(move_reveal_flags & 1, 1);
  EXPECT_EQ(move_reveal_count, 1);
  commit_move();
  const std::vector<int> k = kinds();
  ASSERT_GE(k.size(), 2u);
  EXPECT_EQ(k[k.size() - 2], replay_kind_move);
  EXPECT_EQ(k.back(), replay_kind_move_reveal);
}

// A hidden mover that the enemy finds on a step has been shown as surely as an enemy piece revealed: the
// path is kept from that step on, with the finding, though nothing was revealed to the mover's owner.
TEST_F(AutoReveal, AMoverFoundLocksThePathAndKeepsTheFinding) {
  wfc::testing::Script script;
  const int mover = piece(ka, 2, 2, 2);
  piece(kb, 7, 6, 0);  // open, so it is nothing to reveal: it only finds
  auto_reveal_moving_range = 1;
  moving_piece_list[0] = mover;
  moving_piece_list[1] = -1;
  click_mode = 2;
  ASSERT_TRUE(add_move_step(2 * 12 + 3));
  EXPECT_FALSE(move_has_shown());
  ASSERT_TRUE(add_move_step(5 * 12 + 6));  // in B's box
  EXPECT_EQ(hidden(mover), 0);
  EXPECT_TRUE(move_has_shown());
  EXPECT_EQ(move_reveal_count, 0);
  for (int i = 0; i < 3; ++i)
    script.answer_box(
        wfc::id_ok, "Undo Command Error",
        "The enemy found a moving piece on this movement path. None of the steps may be undone.");
  for (int i = 0; i < 3; ++i) undo_move_step();
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(move_path_length(), 2);
  ASSERT_TRUE(add_move_step(9 * 12 + 6));
  commit_move();
  const int opener = replay_last_action();
  ASSERT_GE(opener, 0);
  ASSERT_EQ(replay_array[static_cast<std::size_t>(opener) + 1], replay_kind_move);
  const std::vector<move_found_entry> found = replay_move_found_at(opener);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].step, 1);
  EXPECT_EQ(found[0].hidden_before, 2);
}

// The pieces of one step share one search: the outcome (hidden states, counts, recorded actions) is that of
// each piece searching alone, on random boards of mixed owners, allies, ranges and hidden movers.
TEST_F(AutoReveal, AStepsSharedSearchRevealsAsEachPieceAlone) {
  std::mt19937 rng(42);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    SetUp();
    std::uniform_int_distribution<int> col(0, 11), range(0, 3), state(0, 2), cls(0, 4), level(0, 3);
    for (hex_struct& h : hex_array) h.elevation = level(rng) == 0 ? 2 : 0;
    for (int i = 0; i < 3; ++i)
      player_array[static_cast<std::size_t>(i)].reveal_range = static_cast<std::uint8_t>(range(rng));
    if (round % 2) set_players_allied(0, 2, true);
    los_max_range = round % 3 == 0 ? -1 : 4;
    auto_reveal_moving_range = round % 4 != 1;
    auto_reveal_moving_los = round % 4 != 2;
    const int classes[] = {ka, kb, kc, knone, kall};
    for (int i = 0; i < 120; ++i) piece(classes[cls(rng)], col(rng), col(rng), state(rng));
    const int at = 5 * 12 + 6;
    std::vector<int> movers;
    for (int i = 0; i < 12; ++i) movers.push_back(piece(classes[cls(rng) % 4], 5, 5, state(rng)));

    std::vector<std::uint8_t> start;
    for (int p = 0; p < unit_count; ++p) start.push_back(unit_info[static_cast<std::size_t>(p)].hidden);
    const int stream = replay_stream_length();
    auto outcome = [&](bool shared) {
      for (int p = 0; p < unit_count; ++p)
        unit_info[static_cast<std::size_t>(p)].hidden = start[static_cast<std::size_t>(p)];
      replay_cut_at(stream);
      std::vector<int> counts;
      if (shared) begin_reveal_batch();
      for (int m : movers) counts.push_back(reveal_when_moving(m, at, 1));
      if (shared) end_reveal_batch();
      std::vector<int> out = counts;
      for (int p = 0; p < unit_count; ++p) out.push_back(unit_info[static_cast<std::size_t>(p)].hidden);
      for (int b = stream; b < replay_stream_length(); ++b)
        out.push_back(replay_array[static_cast<std::size_t>(b)]);
      return out;
    };
    EXPECT_EQ(outcome(true), outcome(false));
  }
}

// A step's reveal by line of sight, which settles most lines from their first stretch, reveals exactly the
// pieces a plain line-of-sight test to each target finds, and a hidden mover exactly when a plain test from
// an enemy finds it, on random rough boards from several locations.
TEST_F(AutoReveal, TheStepRevealsWhatEachPlainTestFinds) {
  std::mt19937 rng(2061);
  auto_reveal_moving_los = 1;
  for (int round = 0; round < 9; ++round) {
    SCOPED_TRACE(round);
    SetUp();
    auto_reveal_moving_los = 1;
    los_smoothing = round % 3 != 2 ? 1 : 0;
    const int rough = round < 3 ? 4 : 60;
    std::uniform_int_distribution<int> col(0, 11), level(0, rough), cls(0, 2), coin(0, 2);
    for (hex_struct& h : hex_array) h.elevation = coin(rng) == 0 ? level(rng) : rough / 3;
    const int classes[] = {kb, kc, kall};
    // Few enemies in some rounds, so that a hidden mover is found in some steps and not in others.
    for (int i = 0; i < (round % 3 == 1 ? 10 : 90); ++i)
      piece(classes[cls(rng)], col(rng), col(rng), coin(rng) == 0 ? 1 : 2);
    if (round % 2) set_players_allied(0, 2, true);
    const int mover = piece(ka, 0, 0, 0);
    for (int step = 0; step < 4; ++step) {
      const int at = col(rng) * 12 + col(rng);
      // A hidden mover is found when an enemy sees the location.
      unit_info[static_cast<std::size_t>(mover)].hidden = step % 2 != 0 ? 2 : 0;
      bool found = false;
      std::vector<std::uint8_t> expected;
      for (int p = 0; p < unit_count; ++p) {
        const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
        const int owner = class_array[static_cast<std::size_t>(u.class_index)].owner;
        const bool enemy =
            p != mover && owner != owner_all_players && owner != 0 && !players_allied(owner, 0);
        found = found || (enemy && los_test(u.location, at, 0, 0, 0, 0) != -1);
        expected.push_back(enemy && u.hidden != 0 && los_test(at, u.location, 0, 0, 0, 0) != -1 ? 0
                                                                                                : u.hidden);
      }
      if (found) expected[static_cast<std::size_t>(mover)] = 0;
      unit_info[static_cast<std::size_t>(mover)].location = at;
      reveal_when_moving(mover, at, 0);
      for (int p = 0; p < unit_count; ++p)
        EXPECT_EQ(hidden(p), expected[static_cast<std::size_t>(p)]) << "piece " << p << " at " << at;
    }
  }
}

}  // namespace
}  // namespace kvrgame
