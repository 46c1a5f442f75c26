#include "game/replay/record/replay_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/data/model/game_settings.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/pieces/rules/unit_table.h"
#include "tests/support/table_allocation.h"
#include "platform/testing/script.h"
#include "tests/support/older_reader_walk.h"
#include "tests/support/replay_fixture.h"

namespace kvrgame::test {
namespace {

class ReplayActions : public ReplayFixture {
 protected:
  void deck_setup() {
    deck = make_pool("Cards", 0);
    pool_array[static_cast<std::size_t>(deck)].type = pool_type_deck;
    hand = make_pool("North", 0);
    pool_array[static_cast<std::size_t>(hand)].type = pool_type_hand;
  }
  int deck = -1, hand = -1;
};

// The bytes of a name field: the characters and, when shorter than 25, a 0.
std::vector<int> name(const std::string& text) {
  std::vector<int> out(text.begin(), text.end());
  for (int& b : out) b &= 0xFF;
  if (text.size() < 25) out.push_back(0);
  return out;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Each case records one action through its writer; the stream must then end with 253, the kind, exactly
// the payload given, and 254, and the walk must find the action with that size.
TEST_F(ReplayActions, EveryWriterRecordsItsPayloadByteForByte) {
  deck_setup();
  struct Case {
    const char* what;
    std::function<void()> record;
    int kind;
    std::vector<int> payload;
  };
  const std::uint8_t three_hundred[4] = {0, 0, 1, 44};
  const std::uint8_t thousand[4] = {0, 0, 3, 232};
  const std::uint8_t alpha[4] = {'A', 'B', 0, 0};
  const std::uint8_t yes[4] = {1, 0, 0, 0};
  std::vector<Case> cases = {
      {"movement of one piece along three locations",
       [&] {
         int moving[] = {a, -1};
         int path[] = {12, 13, 14, 63000};
         replay_record_move(0, moving, path);
       },
       0,
       {0, 0, 1, 0, 3, 0, 12, 0, 0, 0, 0, 0, 5, 0, 12, 0, 13, 0, 14}},
      {"movement of a hidden piece: its hidden state, and behind the path 'V' and what each watcher saw of "
       "it (one entry: seen fully by everyone, nobody listed apart in a game without players; bytes from 26 "
       "on)",
       [&] {
         int moving[] = {b, -1};
         int path[] = {12, 300, 63000};
         replay_record_move(0, moving, path);
       },
       0,
       {2, 0, 1, 0, 2, 0, 12, 0, 1, 0, 1, 0, 9, 0, 12, 1, 50, 'V', 26, 27, 26 + 3, 26}},
      {"movement of a hidden piece found entering its second location: hidden up to there, then open, each "
       "part with 'W', the parts behind it and where its stretch begins (numbers from 26 on)",
       [&] {
         int moving[] = {b, -1};
         int path[] = {13, 14, 15, 63000};
         replay_record_move(0, moving, path, {{b, 2, 1}});
       },
       0,
       {2, 0, 1, 0, 2, 0, 12, 0, 1, 0, 1, 0, 9, 0, 13, 0, 14, 'W', 26, 27, 26, 26,
        253, 0, 0, 0, 1, 0, 2, 0, 14, 0, 1, 0, 1, 0, 9, 0, 14, 0, 15, 'W', 26, 26, 26, 28}},
      {"combat with attackers only",
       [&] {
         int attackers[] = {a, c, -1};
         int defenders[] = {-1};
         replay_record_combat(attackers, defenders);
       },
       1,
       {0, 2, 0, 0, 0, 0, 0, 0, 0, 5, 0, 12, 0, 2, 0, 0, 0, 5, 0, 47}},
      {"combat of one against one",
       [&] {
         int attackers[] = {a, -1};
         int defenders[] = {b, -1};
         replay_record_combat(attackers, defenders);
       },
       1,
       {0, 1, 0, 1, 0, 0, 0, 0, 0, 5, 0, 12, 0, 1, 0, 1, 0, 9, 0, 12}},
      {"version-1 removal",
       [&] { replay_record_v1_piece_action(2, 7, 1, 9, 260, "A rather long piece name", "Armour"); },
       2,
       join({{0, 0, 7, 0, 1, 0, 9, 1, 10, 0, 0}, name("A rather long p"), name("Armour")})},
      {"piece made on the board",
       [&] { replay_record_unit_placed(c, infantry, 0, 0, 47); },
       3,
       join({{0, 0, 2, 0, 0, 0, 5, 0, 47, 0, 0}, name("3rd Bn"), name("Infantry")})},
      {"hidden piece taken from a pool at random, what each watcher saw of it where it went and where it "
       "came from behind the names",
       [&] { replay_record_unit_placed(b, armour, 2, pool, 12); },
       3,
       join({{2, 0, 1, 0, 1, 0, 9, 0, 12, 2, 0}, name("2nd Tank"), name("Armour"),
             {'V', 26, 28, 29, 26, 29, 26}})},
      {"pool 300 does not fit the pool byte: 255 there, the pool behind the names",
       [&] { replay_record_unit_placed(a, infantry, 1, 300, 12); },
       3,
       join({{0, 0, 0, 0, 0, 0, 5, 0, 12, 1, 255}, name("1st Bn"), name("Infantry"), {1, 50}})},
      {"class change of a piece with a 25-character name",
       [&] {
         name_piece(a, "ABCDEFGHIJKLMNOPQRSTUVWXY");
         replay_record_class_change(a, infantry, armour);
         name_piece(a, "1st Bn");
       },
       4,
       join({{0, 0, 0, 0, 0, 0, 5, 0, 1, 0, 9, 0, 12}, name("ABCDEFGHIJKLMNOPQRSTUVWXY"), name("Infantry"),
             name("Armour")})},
      {"piece value of a hidden piece",
       [&] { replay_record_value_change('U', 3, three_hundred, 1, thousand, 1, b); },
       5,
       {2, 'U', 3, 0, 0, 1, 44, 1, 0, 0, 3, 232, 1, 0, 1}},
      {"class value",
       [&] { replay_record_value_change('C', 7, alpha, 2, yes, 3, armour); },
       5,
       {0, 'C', 7, 'A', 'B', 0, 0, 2, 1, 0, 0, 0, 3, 0, 1}},
      {"two six-sided dice showing 3 and 5",
       [&] {
         int results[] = {3, 5};
         replay_record_die_roll(2, 6, results);
       },
       6,
       {0, 2, 0, 6, 0, 3, 0, 5, 0}},
      {"text comment of player 1",
       [&] { replay_record_comment(comment_text_kind, "Hi"); },
       7,
       {1, 1, 0, 2, 'H', 'i'}},
      {"sound comment of the visitor",
       [&] {
         logged_on_player = -1;
         replay_record_comment(comment_sound_kind, "boom.wav");
       },
       7,
       {250, 3, 0, 8, 'b', 'o', 'o', 'm', '.', 'w', 'a', 'v'}},
      {"multiple combats begin (version-1)", [&] { replay_record_multiple_combats(3); }, 8, {0, 3}},
      {"class deleted", [&] { replay_record_class_deleted(armour, 9); }, 10, {0, 1, 0, 9}},
      {"moving piece revealed two pieces",
       [&] {
         const std::uint8_t owners[] = {2, 3};
         int pieces[] = {b, 260};
         replay_record_move_reveal(11, 1, 2, owners, pieces);
       },
       11,
       {1, 2, 2, 0, 1, 3, 1, 10}},
      {"hidden status changed by player 1", [&] { replay_record_hidden_change(1, c, 0, 2); }, 13, {1, 0, 2, 0, 2}},
      {"hidden status changed while nobody is logged on",
       [&] { replay_record_hidden_change(-2, c, 2, 1); },
       13,
       {255, 0, 2, 2, 1}},
      {"deck added", [&] { replay_record_deck_added(deck, 52, 3); }, 15, {1, 0, 1, 1, 0, 52, 3}},
      {"deck shuffled", [&] { replay_record_deck_shuffled(deck); }, 15, {1, 0, 1, 2}},
      {"deck sorted", [&] { replay_record_deck_sorted(deck, 10, 300, 2); }, 15, {1, 0, 1, 3, 0, 10, 1, 50, 2}},
      {"cards dealt", [&] { replay_record_cards_dealt(deck, 20, 1, 4); }, 15, {1, 0, 1, 4, 0, 20, 1, 4}},
      {"card played from a deck", [&] { replay_record_deck_card_played(deck, 7, 251, 1); }, 15,
       {1, 0, 1, 5, 0, 7, 1, 1, 1}},
      {"card taken from a deck", [&] { replay_record_card_taken_from_deck(hand, 7, 0, 1, deck); }, 16,
       {1, 0, 2, 1, 0, 7, 0, 1, 0, 1}},
      {"card returned to a deck", [&] { replay_record_card_returned_to_deck(hand, 7, 2, 0, deck); }, 16,
       {1, 0, 2, 2, 0, 7, 2, 0, 0, 1}},
      {"card given to another hand", [&] { replay_record_card_given_to_hand(hand, 7, 9, 1, 4); }, 16,
       {1, 0, 2, 3, 0, 7, 9, 1, 0, 4}},
      {"card taken from another hand", [&] { replay_record_card_taken_from_hand(hand, 7, 1, 0, 4); }, 16,
       {1, 0, 2, 4, 0, 7, 1, 0, 0, 4}},
      {"hand added", [&] { replay_record_hand_added(hand, 200); }, 16, {1, 0, 2, 5, 0, 200}},
      {"card played from a hand", [&] { replay_record_hand_card_played(hand, 7, 12, 0); }, 16,
       {1, 0, 2, 6, 0, 7, 0, 12, 0}},
      {"card removed from the board to a deck", [&] { replay_record_card_removed_from_map(deck, c, 47, 2); }, 17,
       {1, 0, 2, 1, 0, 47, 2, 0, 1}},
      {"card removed from the board to a hand", [&] { replay_record_card_removed_from_map(hand, c, 47, 0); }, 17,
       {1, 0, 2, 2, 0, 47, 0, 0, 2}},
      {"card flipped on the board", [&] { replay_record_card_flipped(c, 0, 2); }, 17, {1, 0, 2, 3, 0, 47, 0, 2}},
      {"stack order", [&] { replay_record_stack_order(2, 251); }, 18, {0, 2, 1, 1}},
      {"a re-stack of one move",
       [&] { replay_record_stack_group({{2, 251}}); },
       18,
       {0, 2, 1, 1, 'S', 26, 26}},
      {"auto-reveal by line of sight",
       [&] { replay_record_los_reveal(); },
       19,
       {1, 0, 5, 0, 2, 0, 0, 0}},
      {"auto-reveal by range", [&] { replay_record_range_reveal(); }, 25, {1, 0, 5, 0, 2, 0, 0, 0}},
      {"game saved", [&] { replay_record_game_saved(); }, 22, {}},
      {"piece removed into a pool",
       [&] { replay_record_unit_removed(a, 12, 1, 260); },
       23,
       // Behind the names what each watcher saw: no card, by player 1, from the board (63000), seen fully
       // (3) by everyone, nobody listed apart in a game without players.
       join({{0, 0, 0, 0, 0, 0, 5, 0, 12, 1, 1, 10},
             name("1st Bn"),
             name("Infantry"),
             {'S', 0, 1, 252, 0, 3, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logged_on_player = 1;
    int opener = replay_stream_length();
    c.record();
    std::vector<int> expected = join({{253, c.kind}, c.payload, {254}});
    EXPECT_EQ(bytes_from(opener), expected);
    EXPECT_EQ(replay_action_end(opener), replay_stream_length());
    EXPECT_EQ(replay_last_action(), opener);
  }
  // The whole catalogue walks from the header to the end, one action per case.
  EXPECT_EQ(replay_action_openers().size(), cases.size());
}


// The bytes of the action opened at `opener`, its 253 included.
std::vector<int> action_bytes(int opener) {
  std::vector<int> out;
  int end = replay_action_end(opener);
  for (int i = opener; i < end; ++i) out.push_back(replay_array[static_cast<std::size_t>(i)]);
  return out;
}

// A hidden move, placement and flip keep behind their last field what each watcher saw of them: a reader
// that knows only the bytes each kind was first given passes over it, this program reads it back whole, and a
// stream cut or damaged anywhere in it still walks, each record read back whole or not at all.
TEST_F(ReplayActions, ASightAsMadeIsPassedOverByAnOlderReaderAndReadWholeOrNotAtAll) {
  const int moving[] = {b, -1};
  const int path[] = {12, 13, 63000};
  replay_record_move(0, moving, path);
  replay_record_unit_placed(b, armour, 1, pool, 12);
  replay_record_class_change(b, armour, infantry);
  const std::vector<int> openers = replay_action_openers();
  ASSERT_EQ(openers.size(), 3u);
  EXPECT_EQ(kinds(), (std::vector<int>{0, 3, 4}));
  for (int opener : openers) {
    std::vector<replay_watchers_sight> made;
    ASSERT_TRUE(replay_sight_as_made_at(opener, made));
    EXPECT_EQ(made.size(), replay_array[static_cast<std::size_t>(opener) + 1] == replay_kind_move ? 1u : 2u);
  }
  const std::vector<std::uint8_t> whole(replay_array.get(), replay_array.get() + replay_stream_length() + 1);
  const kvr_test::OlderReaderWalk older = kvr_test::walk_as_an_older_reader(whole);
  EXPECT_EQ(older.misreads, std::vector<int>{});
  EXPECT_EQ(older.kinds, (std::vector<int>{0, 3, 4}));

  // Every read stays inside the stream, and what it reads is a sight.
  const auto walk = [] {
    for (int opener : replay_action_openers()) {
      ASSERT_LE(replay_action_end(opener), replay_stream_length());
      std::vector<replay_watchers_sight> made;
      if (replay_sight_as_made_at(opener, made))
        for (const replay_watchers_sight& e : made) {
          ASSERT_GE(e.everyone_else, 0);
          ASSERT_LE(e.everyone_else, 3);
        }
      for (int watcher : {-1, 0, 1}) replay_action_hidden_from(opener, watcher);
    }
  };
  const int length = static_cast<int>(whole.size()) - 1;
  for (int cut = openers[0]; cut < length; ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    ASSERT_TRUE(replay_set_bytes(whole.data(), cut));
    ASSERT_NO_FATAL_FAILURE(walk());
  }
  for (int at = openers[0]; at < length; ++at)
    for (const std::uint8_t value : {0, 25, 26, 29, 227, 252, 253, 255}) {
      SCOPED_TRACE("byte " + std::to_string(at) + " made " + std::to_string(value));
      std::vector<std::uint8_t> damaged(whole.begin(), whole.end() - 1);
      damaged[static_cast<std::size_t>(at)] = value;
      ASSERT_TRUE(replay_set_bytes(damaged.data(), length));
      ASSERT_NO_FATAL_FAILURE(walk());
    }
}

TEST_F(ReplayActions, TheMoveAndCombatBeingBuiltAreRecordedFromTheirLists) {
  moving_piece_list[0] = a;
  moving_piece_list[1] = b;
  moving_piece_list[2] = -1;
  // A path that fills its list has no end mark: all 100 locations are recorded.
  for (int k = 0; k < max_move_path; ++k) move_path[k] = 12 + k;
  replay_record_move(0);
  int move = replay_last_action();
  EXPECT_EQ(replay_pair_at(move + 2 + 1), 2);
  EXPECT_EQ(replay_pair_at(move + 2 + 3), max_move_path);
  EXPECT_EQ(replay_pair_at(move + 2 + 7 + 6), b);
  EXPECT_EQ(replay_pair_at(move + 2 + 7 + 12 + 2 * 99), 111);
  EXPECT_EQ(replay_action_end(move), replay_stream_length());

  attacker_list[0] = c;
  attacker_list[1] = -1;
  defender_list[0] = a;
  defender_list[1] = b;
  defender_list[2] = -1;
  replay_record_combat();
  int combat = replay_last_action();
  EXPECT_EQ(replay_pair_at(combat + 2), 1);
  EXPECT_EQ(replay_pair_at(combat + 2 + 2), 2);
  EXPECT_EQ(replay_pair_at(combat + 2 + 4 + 8 + 8), b);

  moving_piece_list[0] = -1;
  attacker_list[0] = defender_list[0] = -1;
  move_path[0] = unit_end_location;
  replay_record_move(0);
  replay_record_combat();
  EXPECT_EQ(replay_last_action(), combat);
}

// A move whose pieces the enemy found on the way is written in parts: the path cut at each entry where a
// piece was found, each stretch one movement action a hidden state, the found pieces as hidden as before
// until their finding and open from there. A reader that knows only the movement's bytes walks the parts
// as moves of their own; this program reads them back as the one move they record (its pieces, start, path
// and findings) and walks them as one action, which a stream cut anywhere inside loses whole.
// Reads, as a saved game's REPLAY section, the first `cut` bytes of the stream `whole` (a file cut there, its
// length saying so): `dropped` gets the actions the read dropped.
ReplayReadResult read_stream_cut_at(const std::vector<std::uint8_t>& whole, int cut, int* dropped) {
  ByteBuffer file;
  put_quad(file, cut + 1);
  file.bytes.insert(file.bytes.end(), whole.begin(), whole.begin() + cut);
  file.put(254);
  wfc::ByteReader in(file.bytes);
  return read_replay_section(in, 209, dropped);
}

TEST_F(ReplayActions, AMoveFoundOnItsWayIsWrittenInPartsAndReadBackWhole) {
  struct Row {
    const char* what;
    std::vector<int> movers;
    std::vector<int> hidden;  // of each mover, not found: as it is; found: as it was before
    std::vector<moved_piece_found> found;
    std::vector<kvr_test::WalkedMove> parts;  // as a reader of the movement's bytes plays them
  };
  const std::vector<int> path{13, 14, 15};
  // Pieces a, b, c are 0, 1 and 2; the move starts where a stands (12).
  const std::vector<Row> rows = {
      {"found at the first step", {b}, {2}, {{b, 2, 0}}, {{2, {b}, 12, {13}}, {0, {b}, 13, {13, 14, 15}}}},
      {"found at a middle step", {b}, {2}, {{b, 2, 1}}, {{2, {b}, 12, {13, 14}}, {0, {b}, 14, {14, 15}}}},
      {"found at the last step", {b}, {2}, {{b, 2, 2}}, {{2, {b}, 12, {13, 14, 15}}, {0, {b}, 15, {15}}}},
      {"two found at two steps, one only INFO hidden",
       {a, b},
       {1, 2},
       {{a, 1, 0}, {b, 2, 2}},
       {{1, {a}, 12, {13}},
        {2, {b}, 12, {13}},
        {0, {a}, 13, {13, 14, 15}},
        {2, {b}, 13, {13, 14, 15}},
        {0, {a, b}, 15, {15}}}},
      {"an open piece beside one found at a middle step and one never found",
       {a, b, c},
       {0, 2, 2},
       {{b, 2, 1}},
       {{0, {a}, 12, {13, 14}}, {2, {b, c}, 12, {13, 14}}, {0, {a, b}, 14, {14, 15}}, {2, {c}, 14, {14, 15}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    replay_cut_at(header);
    for (std::size_t i = 0; i < row.movers.size(); ++i) {
      const bool found = std::any_of(row.found.begin(), row.found.end(),
                                     [&](const moved_piece_found& f) { return f.piece == row.movers[i]; });
      unit_info[static_cast<std::size_t>(row.movers[i])].hidden = static_cast<std::uint8_t>(found ? 0 : row.hidden[i]);
    }
    unit_info[static_cast<std::size_t>(row.movers[0])].location = 12;
    std::vector<int> moving = row.movers;
    moving.push_back(-1);
    std::vector<int> on = path;
    on.push_back(63000);
    replay_record_comment(comment_text_kind, "before");
    replay_record_move(0, moving.data(), on.data(), row.found);
    replay_record_comment(comment_text_kind, "after");

    // One action between the comments.
    const std::vector<int> openers = replay_action_openers();
    ASSERT_EQ(openers.size(), 3u);
    EXPECT_EQ(kinds(), (std::vector<int>{7, 0, 7}));
    const int move = openers[1];
    EXPECT_EQ(replay_action_end(move), openers[2]);

    // As a reader of the movement's bytes plays it.
    const std::vector<std::uint8_t> stream(replay_array.get(), replay_array.get() + replay_stream_length() + 1);
    const kvr_test::OlderReaderWalk walk = kvr_test::walk_as_an_older_reader(stream);
    EXPECT_EQ(walk.misreads, std::vector<int>{});
    EXPECT_EQ(walk.actions, 2 + static_cast<int>(row.parts.size()));
    ASSERT_EQ(walk.moves.size(), row.parts.size());
    for (std::size_t i = 0; i < row.parts.size(); ++i) {
      SCOPED_TRACE("part " + std::to_string(i + 1));
      EXPECT_EQ(walk.moves[i].hidden, row.parts[i].hidden);
      EXPECT_EQ(walk.moves[i].pieces, row.parts[i].pieces);
      EXPECT_EQ(walk.moves[i].start, row.parts[i].start);
      EXPECT_EQ(walk.moves[i].path, row.parts[i].path);
    }

    // Read back as the move it records.
    replay_move m;
    ASSERT_TRUE(replay_move_at(move, m));
    EXPECT_EQ(m.parts, static_cast<int>(row.parts.size()));
    EXPECT_EQ(m.end, openers[2]);
    EXPECT_EQ(m.start, 12);
    EXPECT_EQ(m.path, path);
    std::vector<int> listed;
    for (const replay_move::moved& k : m.pieces) listed.push_back(k.piece);
    EXPECT_EQ(listed, row.movers);
    EXPECT_EQ(m.pieces.back().class_index, unit_info[static_cast<std::size_t>(row.movers.back())].class_index);
    ASSERT_EQ(m.found.size(), row.found.size());
    for (std::size_t i = 0; i < row.found.size(); ++i) {
      EXPECT_EQ(row.movers[static_cast<std::size_t>(m.found[i].place)], row.found[i].piece);
      EXPECT_EQ(m.found[i].hidden_before, row.found[i].hidden_before);
      EXPECT_EQ(m.found[i].step, row.found[i].step);
    }
    EXPECT_EQ(m.lowest_hidden, 0);

    // Cut anywhere inside (the stream then ends there), the move keeps the parts before the cut, and the
    // part cut into runs past the end and goes, as any action cut inside its own bytes does; a part cut
    // only in its part record stands as a movement action of its own.
    const std::vector<std::uint8_t> whole(replay_array.get(), replay_array.get() + openers[2]);
    std::vector<std::pair<int, int>> own_bytes;  // of each part: where it opens, where its own bytes end
    for (int at = move; at < openers[2];) {
      const int own_end = at + 9 + 6 * replay_pair_at(at + 3) + 2 * replay_pair_at(at + 5);
      own_bytes.emplace_back(at, own_end);
      at = own_end + move_part_record_size;
    }
    ASSERT_EQ(own_bytes.size(), row.parts.size());
    for (int cut = move + 1; cut < openers[2]; ++cut) {
      int kept = cut;
      for (const auto& [part, own_end] : own_bytes)
        if (cut > part && cut < own_end) kept = part;
      int dropped = -1;
      ASSERT_EQ(read_stream_cut_at(whole, cut, &dropped), ReplayReadResult::ok) << cut;
      EXPECT_EQ(replay_stream_length(), kept) << cut;
      EXPECT_EQ(dropped > 0, kept != cut) << cut;
      if (kept > move) {
        EXPECT_TRUE(replay_move_at(move, m)) << cut;
      }
      // Cut again behind any action it walks, every action before that one ends where it did.
      const std::vector<int> walked = replay_action_openers();
      ASSERT_FALSE(walked.empty());
      std::vector<int> ends;
      for (int opener : walked) ends.push_back(replay_action_end(opener));
      const std::vector<std::uint8_t> read(replay_array.get(), replay_array.get() + replay_stream_length());
      for (std::size_t i = 0; i < walked.size(); ++i) {
        ASSERT_TRUE(replay_set_bytes(read.data(), ends[i]));
        for (std::size_t j = 0; j <= i; ++j) EXPECT_EQ(replay_action_end(walked[j]), ends[j]) << cut << " " << i;
      }
    }
  }
}

// A re-stack over pieces of other locations between its places is one action: walked, counted and ended as
// one. A reader that knows only the stack order's four bytes passes over what follows them and plays every
// record as a move of its own, and ends where the game is. Cut anywhere inside, the re-stack keeps the
// records before the cut; a record cut inside its own bytes runs past the end and goes, one cut only in
// what follows them stands as a record of its own.
TEST_F(ReplayActions, ARestackIsOneActionThatAReaderOfTheRecordsPlaysMoveByMove) {
  // New pieces go to the table's end: pieces of 47 and of the pool, and the removed piece's slot, lie
  // between.
  const int d = place_piece(infantry, 12), e = place_piece(armour, 12);
  ASSERT_EQ(std::vector<int>({a, b, d, e}), std::vector<int>({0, 1, 5, 6}));
  ASSERT_TRUE(replay_start_new());
  header = replay_stream_length();
  auto classes = [] {
    std::vector<int> out;
    for (int p = 0; p < unit_count; ++p) out.push_back(unit_info[static_cast<std::size_t>(p)].class_index);
    return out;
  };
  const std::vector<int> classes_before = classes();
  replay_record_comment(comment_text_kind, "before");
  restack_units({a, b, d, e}, {e, a, d, b}, true);
  replay_record_comment(comment_text_kind, "after");

  const std::vector<int> openers = replay_action_openers();
  ASSERT_EQ(openers.size(), 3u);
  EXPECT_EQ(kinds(), (std::vector<int>{7, 18, 7}));
  const int restack = openers[1];
  EXPECT_EQ(replay_action_end(restack), openers[2]);
  const std::vector<std::pair<int, int>> moves = replay_stack_moves_at(restack);
  EXPECT_EQ(moves, restack_moves({a, b, d, e}, {e, a, d, b}));
  ASSERT_EQ(moves.size(), 4u);

  const std::vector<std::uint8_t> stream(replay_array.get(), replay_array.get() + replay_stream_length() + 1);
  const kvr_test::OlderReaderWalk walk = kvr_test::walk_as_an_older_reader(stream);
  EXPECT_EQ(walk.misreads, std::vector<int>{});
  EXPECT_EQ(walk.actions, 2 + static_cast<int>(moves.size()));
  EXPECT_EQ(walk.end, replay_stream_length());
  EXPECT_EQ(walk.stack_moves, moves);
  std::vector<int> played = classes_before;
  for (const auto& [from, to] : walk.stack_moves) {
    const auto f = played.begin() + from, t = played.begin() + to;
    if (to > from)
      std::rotate(f, f + 1, t + 1);
    else if (to < from)
      std::rotate(t, f, f + 1);
  }
  EXPECT_EQ(played, classes());
  EXPECT_NE(played, classes_before);

  constexpr int record = 6 + stack_group_record_size;
  const std::vector<std::uint8_t> whole(replay_array.get(), replay_array.get() + openers[2]);
  for (int cut = restack + 1; cut < openers[2]; ++cut) {
    const int into = (cut - restack) / record, within = (cut - restack) % record;
    // The records before the cut stay; one cut inside its own six bytes goes.
    const int kept = within > 0 && within < 6 ? restack + into * record : cut;
    int dropped = -1;
    ASSERT_EQ(read_stream_cut_at(whole, cut, &dropped), ReplayReadResult::ok) << cut;
    EXPECT_EQ(replay_stream_length(), kept) << cut;
    EXPECT_EQ(dropped > 0, kept != cut) << cut;
    const std::vector<int> walked = replay_action_openers();
    ASSERT_GE(walked.size(), 1u) << cut;
    if (kept > restack) {
      ASSERT_GE(walked.size(), 2u) << cut;
      EXPECT_EQ(walked[1], restack) << cut;
      // The re-stack holds the records whole before the cut (a record cut only behind its own bytes
      // stands as an action of its own).
      const int whole_records = std::min<int>(into, static_cast<int>(moves.size()));
      const std::vector<std::pair<int, int>> held = replay_stack_moves_at(restack);
      const std::size_t expected = static_cast<std::size_t>(std::max(whole_records, 1));
      ASSERT_EQ(held.size(), expected) << cut;
      EXPECT_TRUE(std::equal(held.begin(), held.end(), moves.begin())) << cut;
    }
    // Cut again behind any action it walks, every action before that one ends where it did.
    std::vector<int> ends;
    for (int opener : walked) ends.push_back(replay_action_end(opener));
    const std::vector<std::uint8_t> read(replay_array.get(), replay_array.get() + replay_stream_length());
    for (std::size_t i = 0; i < walked.size(); ++i) {
      ASSERT_TRUE(replay_set_bytes(read.data(), ends[i]));
      for (std::size_t j = 0; j <= i; ++j)
        EXPECT_EQ(replay_action_end(walked[j]), ends[j]) << cut << " " << i;
    }
  }
}

TEST_F(ReplayActions, TheRevealsOfAMovesStepsFollowItsMovementAction) {
  const std::uint8_t owners[] = {2};
  int first[] = {b};
  int second[] = {c};
  replay_record_move_reveal(11, 1, 1, owners, first);
  std::vector<int> first_reveal = action_bytes(replay_last_action());
  replay_record_move_reveal(11, 1, 1, owners, second);
  std::vector<int> second_reveal = action_bytes(replay_last_action());
  int moving[] = {a, -1};
  int path[] = {12, 13, 14, 63000};
  replay_record_move(2, moving, path);
  ASSERT_EQ(kinds(), (std::vector<int>{0, 11, 11}));
  std::vector<int> openers = replay_action_openers();
  EXPECT_EQ(action_bytes(openers[1]), first_reveal);
  EXPECT_EQ(action_bytes(openers[2]), second_reveal);
  EXPECT_EQ(replay_pair_at(openers[0] + 2 + 5), 12);

  // The next move takes only its own reveals, not those standing behind the last movement.
  replay_record_move_reveal(11, 1, 1, owners, first);
  replay_record_move(1, moving, path);
  EXPECT_EQ(kinds(), (std::vector<int>{0, 11, 11, 0, 11}));
  // A move that revealed nothing moves nothing.
  replay_record_move(0, moving, path);
  EXPECT_EQ(kinds(), (std::vector<int>{0, 11, 11, 0, 11, 0}));

  // A hidden piece found on its way that revealed a piece once open: its parts go before the reveal, all
  // of them, and who made it goes with them.
  replay_record_move_reveal(11, 1, 1, owners, second);
  std::vector<int> third_reveal = action_bytes(replay_last_action());
  int found_moving[] = {b, -1};
  replay_record_move(1, found_moving, path, {{b, 2, 1}});
  EXPECT_EQ(kinds(), (std::vector<int>{0, 11, 11, 0, 11, 0, 0, 11}));
  openers = replay_action_openers();
  replay_move m;
  ASSERT_TRUE(replay_move_at(openers[6], m));
  EXPECT_EQ(m.parts, 2);
  EXPECT_EQ(m.end, openers[7]);
  EXPECT_EQ(m.path, (std::vector<int>{12, 13, 14}));
  EXPECT_EQ(action_bytes(openers[7]), third_reveal);
  EXPECT_EQ(replay_action_recorder(openers[6]), logged_on_player);
  EXPECT_EQ(replay_action_recorder(openers[7]), logged_on_player);
}

TEST_F(ReplayActions, WhatWasRecordedAfterAMovesFirstRevealFollowsTheMoveToo) {
  const std::uint8_t owners[] = {2};
  int pieces[] = {b};
  replay_record_move_reveal(11, 1, 1, owners, pieces);
  replay_record_comment(comment_text_kind, "seen");
  int moving[] = {a, -1};
  int path[] = {12, 13, 63000};
  replay_record_move(1, moving, path);
  EXPECT_EQ(kinds(), (std::vector<int>{0, 11, 7}));
}

TEST_F(ReplayActions, AStepThatRevealedByRangeAndByLineOfSightMovesBothReveals) {
  // One moving piece, one step: counted once, recorded twice.
  const std::uint8_t owners[] = {2};
  int by_range[] = {b};
  int by_sight[] = {c};
  replay_record_move_reveal(11, 1, 1, owners, by_range);
  replay_record_move_reveal(11, 1, 1, owners, by_sight);
  int moving[] = {a, -1};
  int path[] = {12, 13, 63000};
  replay_record_move(1, moving, path);
  ASSERT_EQ(kinds(), (std::vector<int>{0, 11, 11}));
  std::vector<int> openers = replay_action_openers();
  EXPECT_EQ(replay_pair_at(openers[1] + 2 + 3), b);
  EXPECT_EQ(replay_pair_at(openers[2] + 2 + 3), c);
}

TEST_F(ReplayActions, RevealsHoldingOpenerAndEndBytesAreRelocatedWhole) {
  // Owner bytes of 253 and 254 inside the reveals: the relocation finds the actions by walking them.
  const std::uint8_t owners[] = {253, 254};
  int pieces[] = {b, c};
  replay_record_move_reveal(11, 254, 2, owners, pieces);
  std::vector<int> reveal = action_bytes(replay_last_action());
  int moving[] = {a, -1};
  int path[] = {12, 13, 63000};
  replay_record_move(1, moving, path);
  ASSERT_EQ(kinds(), (std::vector<int>{0, 11}));
  EXPECT_EQ(action_bytes(replay_action_openers()[1]), reveal);
}

TEST_F(ReplayActions, WithoutTrackedRevealsTheCountedRevealsFromTheEndAreMoved) {
  // A stream read back in the middle of a move: the recorder knows no reveals, so the last R move-reveal
  // actions behind the last movement are taken, as the count says, and never one standing before it.
  const std::uint8_t owners[] = {2};
  int first[] = {b};
  int second[] = {c};
  int moving[] = {a, -1};
  int path[] = {12, 13, 63000};
  replay_record_move_reveal(11, 1, 1, owners, first);
  replay_record_move(1, moving, path);
  replay_record_move_reveal(11, 1, 1, owners, first);
  replay_record_move_reveal(11, 1, 1, owners, second);
  std::vector<std::uint8_t> bytes(replay_array.get(), replay_array.get() + replay_stream_length());
  ASSERT_TRUE(replay_set_bytes(bytes.data(), static_cast<int>(bytes.size())));
  replay_record_move(1, moving, path);
  EXPECT_EQ(kinds(), (std::vector<int>{0, 11, 11, 0, 11}));
  replay_set_bytes(bytes.data(), static_cast<int>(bytes.size()));
  replay_record_move(5, moving, path);  // more than stand behind the last movement: nothing is moved
  EXPECT_EQ(kinds(), (std::vector<int>{0, 11, 11, 11, 0}));
}

TEST_F(ReplayActions, MoreThan255RevealedPiecesAreRecordedInSeveralActions) {
  std::vector<std::uint8_t> owners(300);
  std::vector<int> pieces(300);
  for (int i = 0; i < 300; ++i) {
    owners[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 7);
    pieces[static_cast<std::size_t>(i)] = 1000 + i;
  }
  replay_record_move_reveal(11, 3, 300, owners.data(), pieces.data());
  int moving[] = {a, -1};
  int path[] = {12, 13, 63000};
  replay_record_move(1, moving, path);
  ASSERT_EQ(kinds(), (std::vector<int>{0, 11, 11}));
  // Read back entry by entry, the two actions list the 300 pieces in order.
  std::vector<int> read;
  for (int opener : replay_action_openers()) {
    if (replay_array[static_cast<std::size_t>(opener) + 1] != 11) continue;
    int p = opener + 2;
    EXPECT_EQ(replay_array[static_cast<std::size_t>(p)], 3);
    int n = replay_array[static_cast<std::size_t>(p) + 1];
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(replay_array[static_cast<std::size_t>(p + 2 + 3 * k)], (read.size()) % 7);
      read.push_back(replay_pair_at(p + 3 + 3 * k));
    }
  }
  EXPECT_EQ(read, pieces);
}

TEST_F(ReplayActions, AGroupPlacementIsFollowedByOnePlacementPerPiece) {
  // The group is recorded once its first piece has been made.
  int first = add_unit();
  replay_record_multi_placed(33, first, {{3, infantry}});
  for (int i = 0; i < 3; ++i) {
    int p = i == 0 ? first : add_unit();
    unit_info[static_cast<std::size_t>(p)].class_index = infantry;
    unit_info[static_cast<std::size_t>(p)].location = 33;
    replay_record_unit_placed(p, infantry, 0, 0, 33);
  }
  replay_record_game_saved();
  ASSERT_EQ(kinds(), (std::vector<int>{24, 3, 3, 3, 22}));
  EXPECT_EQ(action_bytes(replay_action_openers()[0]),
            (std::vector<int>{253, 24, 0, 3, 0, 33, 1, 0, 1, 0, 0, 0, 3, 0, first}));
  for (int opener : replay_action_openers())
    if (replay_array[static_cast<std::size_t>(opener) + 1] == 3) {
      EXPECT_EQ(replay_array[static_cast<std::size_t>(opener) + 2 + 9], 0);  // source: made
    }
}

TEST_F(ReplayActions, AGroupRecordsThePiecesThatWereReallyPlaced) {
  struct Case {
    const char* what;
    int listed;
    int made;
    int first_given;
    std::vector<int> kinds;
  } cases[] = {
      {"two of three made", 3, 2, 5, {24, 3, 3, 22}},
      {"the first piece given as -1", 2, 2, -1, {24, 3, 3, 22}},
      {"one of three made: no group", 3, 1, 5, {3, 22}},
      {"none made", 4, 0, -1, {22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replay_start_new();
    replay_record_multi_placed(33, c.first_given, {{c.listed, armour}});
    int first_made = -1;
    for (int i = 0; i < c.made; ++i) {
      int p = add_unit();
      if (first_made < 0) first_made = p;
      unit_info[static_cast<std::size_t>(p)].class_index = armour;
      unit_info[static_cast<std::size_t>(p)].location = 33;
      replay_record_unit_placed(p, armour, 0, 0, 33);
    }
    replay_record_game_saved();
    EXPECT_EQ(kinds(), c.kinds);
    if (c.kinds[0] == 24) {
      int p = replay_action_openers()[0] + 2;
      EXPECT_EQ(replay_pair_at(p), c.made);
      EXPECT_EQ(replay_pair_at(p + 11), first_made);
    }
  }
}

TEST_F(ReplayActions, AGroupOfFewerThanTwoIsNotRecorded) {
  replay_record_multi_placed(33, 5, {{1, armour}});
  replay_record_multi_placed(33, 5, {{0, armour}, {1, infantry}});
  EXPECT_EQ(replay_last_action(), -1);
}

TEST_F(ReplayActions, ARollsCommentFollowsItAndSetsItsFlag) {
  int results[] = {3, 5};
  replay_record_die_roll(2, 6, results);
  int roll = replay_last_action();
  replay_record_roll_comment("ok");
  EXPECT_EQ(bytes_from(roll), (std::vector<int>{253, 6, 0, 2, 0, 6, 0, 3, 0, 5, 1, 253, 7, 1, 1, 0, 2, 'o', 'k', 254}));

  // A roll that is no longer the last action keeps its flag; the comment stands alone.
  replay_record_die_roll(2, 6, results);
  roll = replay_last_action();
  replay_record_stack_order(1, 2);
  replay_record_roll_comment("late");
  EXPECT_EQ(replay_array[static_cast<std::size_t>(replay_action_end(roll)) - 1], 0);
  EXPECT_EQ(kinds(), (std::vector<int>{6, 7, 6, 18, 7}));
  // An empty comment records nothing.
  replay_record_die_roll(1, 6, results);
  replay_record_roll_comment("");
  EXPECT_EQ(kinds().back(), 6);
}

// Who recorded each action stays with it when the stream moves actions about: a move's reveals put behind
// it, a group of one placement taken out, a cut; a stream read whole names nobody.
TEST_F(ReplayActions, EachActionKeepsWhoRecordedIt) {
  auto recorders = [] {
    std::vector<int> out;
    for (int opener : replay_action_openers()) out.push_back(replay_action_recorder(opener));
    return out;
  };
  const std::uint8_t owners[] = {2};
  int revealed[] = {b};
  logged_on_player = 2;
  replay_record_move_reveal(11, 1, 1, owners, revealed);
  replay_record_comment(comment_text_kind, "seen");
  logged_on_player = 1;
  int moving[] = {a, -1};
  int path[] = {12, 13, 63000};
  replay_record_move(1, moving, path);
  ASSERT_EQ(kinds(), (std::vector<int>{0, 11, 7}));
  EXPECT_EQ(recorders(), (std::vector<int>{1, 2, 2}));

  logged_on_player = -1;
  replay_record_multi_placed(33, a, {{2, infantry}});
  replay_record_unit_placed(a, infantry, 0, 0, 33);
  logged_on_player = 0;
  replay_record_comment(comment_text_kind, "one");
  ASSERT_EQ(kinds(), (std::vector<int>{0, 11, 7, 3, 7}));
  EXPECT_EQ(recorders(), (std::vector<int>{1, 2, 2, 255, 0}));

  replay_cut_at(replay_action_openers()[1]);
  logged_on_player = 2;
  replay_record_game_saved();
  EXPECT_EQ(recorders(), (std::vector<int>{1, 2}));

  const std::vector<std::uint8_t> bytes(replay_array.get(), replay_array.get() + replay_stream_length());
  ASSERT_TRUE(replay_set_bytes(bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_EQ(recorders(), (std::vector<int>{-1, -1}));
}

TEST_F(ReplayActions, AnAutoRevealRecountsThePieces) {
  unit_count = 99;
  replay_record_range_reveal();
  EXPECT_EQ(unit_count, 5);
  EXPECT_EQ(replay_stream_length() - header, 2 + 3 + 5);
}

TEST_F(ReplayActions, PoolPicksAndReturnsAreNotRecorded) {
  replay_record_pool_pick(a, pool, 1);
  replay_record_pool_return(a);
  EXPECT_EQ(replay_stream_length(), header);
  EXPECT_EQ(game_changed, 0);
}

TEST_F(ReplayActions, APlacementsPoolReadsBackFromEitherForm) {
  for (int p : {0, 7, 254, 255, 300, 30000}) {
    replay_record_unit_placed(a, infantry, 1, p, 12);
    EXPECT_EQ(replay_unit_placed_pool(replay_last_action()), p) << p;
  }
  // A placement whose pool byte is 255 without the pair behind its names, as older writers left it.
  replay_record_unit_placed(a, infantry, 1, 7, 12);
  int old = replay_last_action();
  replay_array[static_cast<std::size_t>(old) + 2 + 10] = 255;
  replay_record_game_saved();
  EXPECT_EQ(replay_unit_placed_pool(old), 255);
  EXPECT_EQ(kinds(), (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 22}));
}

TEST_F(ReplayActions, TheActingPlayerIsNeverStoredAsAByteTakenForAnOpenerOrTheEnd) {
  struct Case {
    int player;
    int stored;
  } cases[] = {{0, 0}, {199, 199}, {-1, 255}, {-2, 255}, {253, 255}, {254, 255}};
  for (const Case& c : cases) {
    logged_on_player = c.player;
    replay_record_deck_shuffled(4);
    EXPECT_EQ(replay_array[static_cast<std::size_t>(replay_last_action()) + 2], c.stored) << c.player;
  }
  logged_on_player = -2;
  replay_record_comment(comment_text_kind, "x");
  EXPECT_EQ(replay_array[static_cast<std::size_t>(replay_last_action()) + 2], 250);
}

TEST_F(ReplayActions, AWriterThatCannotGrowTheStreamRecordsNothing) {
  wfc::testing::Script script;
  script.answer_box(wfc::id_ok, "Execution message:", "Can not allocate replay array!");
  refuse_next_table_allocation();
  int moving[] = {a, -1};
  int path[] = {12, 13, 63000};
  replay_record_move(0, moving, path);
  EXPECT_EQ(replay_stream_length(), header);
  EXPECT_TRUE(script.all_answers_used());
}

}  // namespace
}  // namespace kvrgame::test
