#include "game/replay/record/newly_named.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/data/model/record_moves.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/replay/record/replay_stream.h"
#include "tests/support/replay_fixture.h"

namespace kvrgame::test {
namespace newly_named_case {

class NewlyNamed : public ReplayFixture {
 public:
  // Where a piece lies when a record names it.
  enum class Lies { in_pool, in_deck, in_hand, on_board };

 protected:
  void SetUp() override {
    ReplayFixture::SetUp();
    other_pool = make_pool("Elsewhere", 0);
    deck = make_pool("Cards", 0);
    pool_array[static_cast<std::size_t>(deck)].type = pool_type_deck;
    hand = make_pool("North", 0);
    pool_array[static_cast<std::size_t>(hand)].type = pool_type_hand;
    other_hand = make_pool("South", 0);
    pool_array[static_cast<std::size_t>(other_hand)].type = pool_type_hand;
  }

  // A piece made unrecorded since the replay began, lying as `lies` says, named `name`.
  int made_unrecorded(Lies lies, const char* name) {
    const int into = lies == Lies::in_deck ? deck : lies == Lies::in_hand ? hand : pool;
    const int p = lies == Lies::on_board ? place_piece(infantry, 20) : piece_in_pool(infantry, into);
    if (lies == Lies::in_deck || lies == Lies::in_hand)
      unit_info[static_cast<std::size_t>(p)].value_types[0] = card_value_type;
    if (lies != Lies::on_board) ++pool_array[static_cast<std::size_t>(into)].count;
    name_piece(p, name);
    return p;
  }

  static std::string name_at(int p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    return std::string(u.name, strnlen(u.name, sizeof u.name));
  }

  int other_pool = -1, deck = -1, hand = -1, other_hand = -1;
};

// One writer of a record that names a piece: it records `named` and gives back where the record names it
// (-1 for a writer of a list, which leaves the caller's list as it was).
struct Row {
  const char* what;
  int kind;
  NewlyNamed::Lies lies;
  std::function<int(int named)> record;
  // The record puts the piece onto the board (a placement, a card played).
  bool puts_on_board = false;
  // Also played with the piece standing on the board, where a table set out by hand may hold one that no
  // record names.
  bool on_board_too = false;
};

// Every record that names a piece no replay holds yet names it at the end of the records every replay holds,
// where it first moves, ahead of a piece made unrecorded before it, whichever writer writes it: so the next
// piece to be named goes right behind it, and the order of the unrecorded pieces behind them is the order
// they were made in. The writer gives the new place back, a list that follows the records follows it, and a
// later record of it moves nothing. A piece standing on the board, which every whole replay holds, stays
// where it is but for a record that puts it there.
TEST_F(NewlyNamed, EveryRecordOfAPieceNoReplayHoldsNamesItAtTheEndOfTheRecordsEveryReplayHolds) {
  using L = Lies;
  const std::uint8_t before[4] = {0, 0, 0, 1}, after[4] = {0, 0, 0, 2};
  const std::vector<Row> rows = {
      {"a move", replay_kind_move, L::in_pool,
       [](int p) {
         const int moving[] = {p, -1}, path[] = {12, 13, unit_end_location};
         replay_record_move(0, moving, path);
         return -1;
       },
       false, true},
      {"a combat", replay_kind_combat, L::in_pool,
       [this](int p) {
         const int attackers[] = {p, -1}, defenders[] = {a, -1};
         replay_record_combat(attackers, defenders);
         return -1;
       },
       false, true},
      {"a placement from a pool", replay_kind_unit_placed, L::in_pool,
       [this](int p) {
         unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
         u.location = 20;
         u.flags = 0;
         return replay_record_unit_placed(p, infantry, 1, pool, 20);
       },
       true, true},
      {"a group placement", replay_kind_multi_placed, L::in_pool,
       [this](int p) {
         const int first = replay_record_multi_placed(20, p, {{2, infantry}});
         replay_record_unit_placed(first, infantry, 0, 0, 20);
         replay_record_unit_placed(a, infantry, 0, 0, 20);
         replay_settle();
         return first;
       },
       true, true},
      {"a class change", replay_kind_class_change, L::in_pool,
       [this](int p) { return replay_record_class_change(p, infantry, armour); }, false, true},
      {"a value change", replay_kind_value_change, L::in_pool,
       [&](int p) { return replay_record_value_change('U', 0, before, 1, after, 1, p); }, false, true},
      {"a reveal on a move", replay_kind_move_reveal, L::in_pool,
       [](int p) {
         const std::uint8_t owners[] = {0};
         const int pieces[] = {p};
         replay_record_move_reveal(replay_kind_move_reveal, 1, 1, owners, pieces);
         return -1;
       },
       false, true},
      {"a reveal by range as older games hold it", replay_kind_range_reveal_old, L::in_pool,
       [](int p) {
         const std::uint8_t owners[] = {0};
         const int pieces[] = {p};
         replay_record_move_reveal(replay_kind_range_reveal_old, 1, 1, owners, pieces);
         return -1;
       }},
      {"a hidden-state change", replay_kind_hidden_change, L::in_pool,
       [](int p) { return replay_record_hidden_change(1, p, 2, 1); }, false, true},
      {"a removal", replay_kind_unit_removed, L::in_pool,
       [this](int p) { return replay_record_unit_removed(p, pool, 0, 0); }, false, true},
      {"a deletion from a pool", replay_kind_unit_removed, L::in_pool,
       [](int p) { return replay_record_taken_from_pool(p); }},
      {"a piece sent back to its keeper", replay_kind_unit_removed, L::in_pool,
       [this](int p) { return replay_record_returned_to_keeper(p, pool, other_pool); }},
      {"a gift into another's pool", replay_kind_unit_removed, L::in_pool,
       [this](int p) { return replay_record_given_to_pool(p, other_pool); }},
      {"a card played from a deck", replay_kind_deck, L::in_deck,
       [this](int p) { return replay_record_deck_card_played(deck, p, 20, 1); }, true},
      {"a card taken from a deck", replay_kind_hand, L::in_deck,
       [this](int p) { return replay_record_card_taken_from_deck(hand, p, 0, 1, deck); }},
      {"a card returned to a deck", replay_kind_hand, L::in_hand,
       [this](int p) { return replay_record_card_returned_to_deck(hand, p, 0, 1, deck); }},
      {"a card given to another hand", replay_kind_hand, L::in_hand,
       [this](int p) { return replay_record_card_given_to_hand(hand, p, 0, 1, other_hand); }},
      {"a card taken from another hand", replay_kind_hand, L::in_hand,
       [this](int p) { return replay_record_card_taken_from_hand(other_hand, p, 0, 1, hand); }},
      {"a card played from a hand", replay_kind_hand, L::in_hand,
       [this](int p) { return replay_record_hand_card_played(hand, p, 20, 0); }, true},
      {"a card put back into a deck from the board", replay_kind_board_card, L::in_deck,
       [this](int p) { return replay_record_card_removed_from_map(deck, p, 20, 0); }},
      {"a card flipped", replay_kind_board_card, L::in_hand,
       [](int p) { return replay_record_card_flipped(p, 0, 2); }, false, true},
  };

  // Every kind of record the replay knows names pieces in a row above, or names none this way: a die roll,
  // a comment, a record of the older program's groups of combats, a class or pool deleted and the game
  // saved name none; the two auto-reveals hold a byte for every piece the table held; a re-stack names
  // table places (below); the version-1 records are written only for a history read from an older game
  // (below), and the pool's pick and return never.
  std::set<int> covered = {replay_kind_die_roll,         replay_kind_comment,
                           replay_kind_multiple_combats, replay_kind_multiple_combats_end,
                           replay_kind_class_deleted,    replay_kind_pool_deleted,
                           replay_kind_game_saved,       replay_kind_los_reveal,
                           replay_kind_range_reveal,     replay_kind_stack_order,
                           replay_kind_v1_unit_removed,  replay_kind_pool_pick,
                           replay_kind_pool_return};
  for (const Row& r : rows) covered.insert(r.kind);
  for (int kind = 0; kind <= replay_kind_range_reveal; ++kind)
    EXPECT_TRUE(covered.count(kind)) << "no row for the records of kind " << kind;

  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    for (const bool on_board : {false, true}) {
      if (on_board && !r.on_board_too) continue;
      SCOPED_TRACE(on_board ? "the piece standing on the board" : "the piece lying where it was made");
      ASSERT_TRUE(replay_start_new());
      const int held = unit_count;
      ASSERT_EQ(replay_place_for_newly_named(), held);
      const int earlier = made_unrecorded(r.lies, "Made Earlier");
      const int named = made_unrecorded(on_board ? Lies::on_board : r.lies, "Named");
      ASSERT_EQ(earlier, held);
      ASSERT_EQ(named, held + 1);
      followed_list follows(record_table::pieces, {named, earlier});
      const std::size_t actions = replay_action_openers().size();
      const int told = r.record(named);
      const std::vector<int> openers = replay_action_openers();
      ASSERT_GT(openers.size(), actions) << "nothing recorded";
      EXPECT_EQ(replay_array[static_cast<std::size_t>(openers[actions]) + 1], r.kind);
      const bool joins = !on_board || r.puts_on_board;
      const int at = joins ? held : held + 1;
      EXPECT_EQ(name_at(at), "Named");
      EXPECT_EQ(name_at(joins ? held + 1 : held), "Made Earlier");
      if (told >= 0) {
        EXPECT_EQ(told, at);
      }
      EXPECT_EQ(follows.places()[0], at);
      EXPECT_EQ(follows.places()[1], joins ? held + 1 : held);
      // The records every replay holds end right behind the piece the record names.
      EXPECT_EQ(replay_place_for_newly_named(), at + 1);
      // A later record of it moves nothing.
      EXPECT_EQ(replay_record_hidden_change(1, at, 1, 2), at);
      EXPECT_EQ(name_at(at), "Named");
    }
  }
}

// One record that names several pieces no replay holds yet takes them in in the order they were made,
// whatever order it lists them in.
TEST_F(NewlyNamed, PiecesOneRecordNamesJoinInTheOrderTheyWereMade) {
  const int held = unit_count;
  const int first = made_unrecorded(Lies::in_pool, "First");
  const int left = made_unrecorded(Lies::in_pool, "Left Out");
  const int second = made_unrecorded(Lies::in_pool, "Second");
  const int attackers[] = {second, -1}, defenders[] = {first, -1};
  followed_list follows(record_table::pieces, {second, left, first});
  replay_record_combat(attackers, defenders);
  EXPECT_EQ(name_at(held), "First");
  EXPECT_EQ(name_at(held + 1), "Second");
  EXPECT_EQ(name_at(held + 2), "Left Out");
  EXPECT_EQ(follows.places(), (std::vector<int>{held + 1, held + 2, held}));
  EXPECT_EQ(replay_place_for_newly_named(), held + 2);
}

// A re-stack names table places, which stay: a re-stack to the table's end names places behind the records
// every replay holds, and a piece named after it lies before a place a record names, so it stays too. A
// history read from an older game is written anew naming its pieces where the table holds them.
TEST_F(NewlyNamed, ARestackAndARewrittenHistoryMoveNothing) {
  const int first = made_unrecorded(Lies::in_pool, "First");
  const int last = made_unrecorded(Lies::in_pool, "Last");
  replay_record_stack_order(last, last);
  EXPECT_EQ(name_at(last), "Last");
  EXPECT_EQ(replay_place_for_newly_named(), last + 1);
  EXPECT_EQ(replay_record_taken_from_pool(first), first);
  EXPECT_EQ(name_at(first), "First");

  ASSERT_TRUE(replay_start_new());
  const int earlier = made_unrecorded(Lies::in_pool, "Made Earlier");
  const int named = made_unrecorded(Lies::in_pool, "Named");
  {
    const replay_history_rewritten rewritten;
    EXPECT_EQ(
        replay_record_v1_piece_action(replay_kind_unit_placed, named, infantry, 5, 20, "Named", "Infantry"),
        named);
    EXPECT_EQ(replay_record_v1_piece_action(replay_kind_v1_unit_removed, earlier, infantry, 5, 20,
                                            "Made Earlier", "Infantry"),
              earlier);
  }
  EXPECT_EQ(name_at(earlier), "Made Earlier");
  EXPECT_EQ(name_at(named), "Named");
}

}  // namespace newly_named_case
}  // namespace kvrgame::test
