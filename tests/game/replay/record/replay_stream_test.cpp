#include "game/replay/record/replay_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

#include "game/replay/record/replay_actions.h"
#include "game/pieces/rules/unit_table.h"
#include "tests/support/table_allocation.h"
#include "platform/testing/script.h"
#include "tests/support/replay_fixture.h"
#include "game/players/player_records.h"

namespace kvrgame::test {
namespace {

using ReplayStream = ReplayFixture;
using NewGameStream = ModelFixture;

TEST_F(NewGameStream, HoldsOnlyTheEndRecordAndTheTurn) {
  std::vector<int> bytes;
  for (std::size_t i = 0; i < replay_array.size(); ++i) bytes.push_back(replay_array[i]);
  EXPECT_EQ(bytes, (std::vector<int>{0, 1, 0, 0, 252, 0, 0, 0, 0, 254}));
  EXPECT_EQ(replay_stream_length(), 9);
  EXPECT_EQ(replay_header_end(), 9);
  EXPECT_EQ(replay_last_action(), -1);
}

TEST_F(ReplayStream, StartNewRecordsEveryPieceRecordWithPoolAndRemovedMarkers) {
  // Five pieces and the end record: N = 6, 5N + 5 bytes.
  ASSERT_EQ(replay_array.size(), 5u * 6 + 5);
  EXPECT_EQ(bytes_from(0), (std::vector<int>{
                               0,   6,                  // N
                               0,   0,   0,   12, 0,    // a: Infantry on 12
                               0,   1,   0,   12, 2,    // b: Armour on 12, HIDDEN
                               0,   0,   0,   47, 0,    // c: Infantry on 47
                               0,   1,   252, 2,  0,    // pooled: in a pool, 63002
                               0,   0,   252, 1,  0,    // removed: 63001
                               0,   0,   252, 0,  0,    // the end record, 63000
                               0,   4,                  // the turn
                               254}));
  EXPECT_EQ(game_changed, 0);
}

TEST_F(NewGameStream, ThirtyTwoThousandPiecesGiveTheCountBytes128And1) {
  ASSERT_EQ(grow_unit_array_to(max_units - 1), 2);
  ASSERT_TRUE(replay_start_new());
  // 32000 pieces and the end record.
  EXPECT_EQ(replay_array[0], 128);
  EXPECT_EQ(replay_array[1], 1);
  EXPECT_EQ(replay_array.size(), 5u * 32001 + 5);
  EXPECT_EQ(replay_pair_at(2 + 5 * 32000 + 2), unit_end_location);
  EXPECT_EQ(replay_array[replay_array.size() - 1], 254);
}

TEST_F(ReplayStream, AppendReplacesTheEndByteAndGrowsByTheAction) {
  int at = replay_append(0, replay_kind_game_saved);
  EXPECT_EQ(at, header + 2);
  EXPECT_EQ(bytes_from(header), (std::vector<int>{253, 22, 254}));
  EXPECT_EQ(game_changed, 1);

  int second = replay_append(3, 0x105);  // the kind is the argument's low byte
  EXPECT_EQ(second, header + 4);
  EXPECT_EQ(bytes_from(header), (std::vector<int>{253, 22, 253, 5, 0, 0, 0, 254}));
  EXPECT_EQ(replay_stream_length(), header + 2 + 5);
}

TEST_F(ReplayStream, AnAppendAfterACutWritesOverTheCutAndDropsWhatLayBehindIt) {
  replay_record_stack_order(1, 2);
  int stack = replay_last_action();
  replay_record_stack_order(3, 4);
  replay_cut_at(replay_last_action());
  ASSERT_EQ(replay_last_action(), stack);
  replay_record_game_saved();
  EXPECT_EQ(bytes_from(header), (std::vector<int>{253, 18, 0, 1, 0, 2, 253, 22, 254}));
}

TEST_F(ReplayStream, BytesTakenForTheEndOrAnOpenerNeverCutTheHistory) {
  // A value of -2 stores the byte 254; a name and a comment hold 254 and 253.
  const std::uint8_t old_value[4] = {0, 0, 0, 7};
  const std::uint8_t minus_two[4] = {0xFF, 0xFF, 0xFF, 0xFE};
  replay_record_value_change('U', 0, old_value, 1, minus_two, 1, a);
  name_piece(c, "Ga\xFE" "ul");
  replay_record_unit_removed(c, 47, 0, 0);
  logged_on_player = 1;
  replay_record_comment(comment_text_kind, "Hold \xFD the line \xFE");
  int moving[] = {a, -1};
  int path[] = {12, 13, 63000};
  replay_record_move(0, moving, path);
  ASSERT_EQ(kinds(), (std::vector<int>{5, 23, 7, 0}));

  std::vector<std::uint8_t> before(replay_array.get(), replay_array.get() + replay_array.size());
  ByteBuffer file;
  write_replay_section(file);
  file.put(254);  // the section's separator, which the saved-game reader checks
  // The length counts the stream and its closing 254.
  wfc::ByteReader in(file.bytes);
  EXPECT_EQ(read_long_250(in), static_cast<int>(before.size()));

  replay_start_new();
  wfc::ByteReader again(file.bytes);
  ASSERT_EQ(read_replay_section(again, 209), ReplayReadResult::ok);
  EXPECT_EQ(again.get(), 254);
  std::vector<std::uint8_t> after(replay_array.get(), replay_array.get() + replay_array.size());
  EXPECT_EQ(after, before);
  EXPECT_EQ(kinds(), (std::vector<int>{5, 23, 7, 0}));

  // And the stream goes on growing behind them.
  replay_record_game_saved();
  EXPECT_EQ(kinds(), (std::vector<int>{5, 23, 7, 0, 22}));
}

TEST_F(ReplayStream, AFailedGrowthTellsAndLeavesTheStreamAsItWas) {
  std::vector<std::uint8_t> before(replay_array.get(), replay_array.get() + replay_array.size());
  wfc::testing::Script script;
  script.answer_box(wfc::id_ok, "Execution message:", "Can not allocate replay array!");
  refuse_next_table_allocation();
  EXPECT_EQ(replay_append(4, replay_kind_stack_order), -1);
  std::vector<std::uint8_t> after(replay_array.get(), replay_array.get() + replay_array.size());
  EXPECT_EQ(after, before);
  EXPECT_TRUE(script.all_answers_used());
}

TEST_F(ReplayStream, StartNewWithoutMemoryKeepsTheHistory) {
  replay_record_stack_order(1, 2);
  std::vector<std::uint8_t> before(replay_array.get(), replay_array.get() + replay_array.size());
  wfc::testing::Script script;
  script.answer_box(wfc::id_ok, "Execution message:", "Can not allocate replay array!");
  refuse_next_table_allocation();
  EXPECT_FALSE(replay_start_new());
  std::vector<std::uint8_t> after(replay_array.get(), replay_array.get() + replay_array.size());
  EXPECT_EQ(after, before);
  EXPECT_TRUE(script.all_answers_used());
}

TEST_F(ReplayStream, GrowthDoublesTheRoomInsteadOfCopyingPerAction) {
  std::size_t reallocations = 0;
  std::size_t room = replay_array.capacity();
  for (int i = 0; i < 10000; ++i) {
    replay_record_stack_order(i % 5, (i + 1) % 5);
    if (replay_array.capacity() != room) {
      ++reallocations;
      room = replay_array.capacity();
    }
  }
  EXPECT_EQ(replay_stream_length(), header + 10000 * 6);
  EXPECT_LE(reallocations, 20u);
}

ByteBuffer section_of(const std::vector<int>& stream, int stored_length, bool pair_length = false) {
  ByteBuffer file;
  if (pair_length)
    put_pair(file, stored_length);
  else
    put_quad(file, stored_length);
  for (int b : stream) file.put(b);
  file.put(254);
  return file;
}

TEST_F(ReplayStream, ReadingRefusesDamagedSectionsAndKeepsTheStream) {
  std::vector<std::uint8_t> before(replay_array.get(), replay_array.get() + replay_array.size());
  struct Case {
    const char* what;
    std::vector<int> stream;
    int stored_length;
  } cases[] = {
      {"length beyond the file", {0, 1, 0, 0, 252, 0, 0, 0, 0, 254}, 400},
      {"zero length", {}, 0},
      {"header longer than the stream", {0, 9, 0, 0, 252, 0, 0, 0, 0, 254}, 10},
  };
  for (const Case& c : cases) {
    ByteBuffer file = section_of(c.stream, c.stored_length);
    wfc::ByteReader in(file.bytes);
    EXPECT_EQ(read_replay_section(in, 209), ReplayReadResult::damaged) << c.what;
    std::vector<std::uint8_t> after(replay_array.get(), replay_array.get() + replay_array.size());
    EXPECT_EQ(after, before) << c.what;
  }
}

TEST_F(ReplayStream, ReadingTakesOlderFilesAsTheyWereWritten) {
  // Before version 204 the length is a pair.
  std::vector<int> stream{0, 1, 0, 0, 252, 0, 0, 0, 3, 253, 22, 254};
  ByteBuffer file = section_of(stream, 12, true);
  wfc::ByteReader in(file.bytes);
  ASSERT_EQ(read_replay_section(in, 203), ReplayReadResult::ok);
  EXPECT_EQ(bytes_from(0), stream);
  EXPECT_EQ(kinds(), (std::vector<int>{22}));

  // An older writer cut the stream at a name's byte 254: the placement it cut short is dropped.
  std::vector<int> cut{0, 1, 0, 0, 252, 0, 0, 0, 3, 253, 22, 253, 3, 0, 0, 1, 0, 0, 0, 5, 0, 12, 0, 0, 'A', 254};
  ByteBuffer old_file = section_of(cut, static_cast<int>(cut.size()));
  wfc::ByteReader old_in(old_file.bytes);
  ASSERT_EQ(read_replay_section(old_in, 209), ReplayReadResult::ok);
  EXPECT_EQ(bytes_from(0), (std::vector<int>{0, 1, 0, 0, 252, 0, 0, 0, 3, 253, 22, 254}));
}

// The read cuts a history where a plain walk over the same bytes, one action after another, meets the
// first action running past the end, whatever the history holds: seeded histories of actions of many kinds
// (their counts small, their other payload bytes holding 253 and 254 now and then), some long enough that
// most of their actions open further from the end than their kind can run, many cut short somewhere as an
// older writer left them, or with one byte changed.
TEST_F(ReplayStream, ReadingCutsWhereAPlainWalkFindsTheFirstActionRunningPastTheEnd) {
  const std::vector<std::uint8_t> head(replay_array.get(), replay_array.get() + header);
  std::mt19937 gen(61);
  auto below = [&gen](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
  // An action as its kind lays it out, with the counts it holds and as many bytes as they give.
  auto append_action = [&](std::vector<std::uint8_t>& stream, int kind, int marker_odds) {
    std::vector<int> p;
    auto other_bytes = [&](int n) {
      for (int i = 0; i < n; ++i) p.push_back(below(marker_odds) == 0 ? 253 + below(3) : below(250));
    };
    const int n = below(4), m = below(4);
    switch (kind) {
      case 0:
        p = {1, 0, n, 0, m}, other_bytes(2 + 6 * n + 2 * m);
        break;
      case 1:
        p = {0, n, 0, m}, other_bytes(8 * n + 8 * m);
        break;
      case 5:
        other_bytes(15);
        break;
      case 6:
        p = {0, n + 1}, other_bytes(3 + 2 * (n + 1));
        break;
      case 7:
        p = {1, 2, 0, 5 * n}, other_bytes(5 * n);
        break;
      case 8:
        other_bytes(2);
        break;
      case 10:
      case 14:
      case 18:
        other_bytes(4);
        break;
      case 11:
      case 12:
        p = {1, n}, other_bytes(3 * n);
        break;
      case 13:
        other_bytes(5);
        break;
      case 19:
      case 25:
        p = {1, 0, 7 * m}, other_bytes(7 * m);
        break;
      case 20:
      case 21:
        other_bytes(6);
        break;
      case 24:
        p = {1, 2, 3, 4, 5, 0, n}, other_bytes(2 + 4 * n);
        break;
      case 2:
      case 3:
      case 4:
      case 23: {
        other_bytes(kind == 4 ? 13 : kind == 23 ? 12 : 11);
        for (int name = 0; name < (kind == 4 ? 3 : 2); ++name) {
          const int letters = 1 + below(25);
          for (int i = 0; i < letters; ++i) p.push_back(1 + below(255));
          if (letters < 25) p.push_back(0);
        }
        break;
      }
      case 15:
      case 16:
      case 17: {
        // A card action: player, pair, sub-kind, then as many bytes as the sub-kind gives (an unknown
        // sub-kind is passed over to the next opener).
        const int sub_kind = 1 + below(7);
        p = {1, 0, 2, sub_kind};
        const int sizes[3][8] = {
            {0, 7, 4, 9, 8, 9, 4, 4}, {0, 10, 10, 10, 10, 6, 9, 4}, {0, 9, 9, 8, 4, 4, 4, 4}};
        other_bytes(sizes[kind - 15][sub_kind] - 4);
        break;
      }
      default:
        break;  // 9 and 22 hold nothing
    }
    stream.push_back(replay_opener);
    stream.push_back(static_cast<std::uint8_t>(kind));
    for (int b : p) stream.push_back(static_cast<std::uint8_t>(b));
  };
  const int kinds[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                       13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
  int cut_histories = 0;
  int whole_histories = 0;
  for (int round = 0; round < 120; ++round) {
    std::vector<std::uint8_t> whole = head;
    const int actions = round % 10 == 0 ? 6000 : below(300);
    // A long one holds few payload bytes 253 and up: each near the end can be taken for an opener of an
    // action that runs past it, and the walk is then made in full.
    const bool long_one = actions > 300;
    std::vector<std::size_t> openers;
    for (int k = 0; k < actions; ++k) {
      openers.push_back(whole.size());
      append_action(whole, kinds[below(static_cast<int>(std::size(kinds)))], long_one ? 5000 : 6);
    }
    const int behind_head = static_cast<int>(whole.size() - head.size());
    // As written; cut anywhere; counts made large; cut at each of its last 40 bytes. A long one is
    // cut anywhere and has its counts made large three times each instead of being cut at its end.
    const int variants = long_one ? 7 : 3 + std::min(behind_head, 40);
    for (int variant = 0; variant < variants; ++variant) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", variant " << variant);
      const int change = long_one ? (variant == 0 ? 0 : 1 + variant % 2) : std::min(variant, 3);
      std::vector<std::uint8_t> stream = whole;
      if (change == 1 && behind_head > 0)
        stream.resize(head.size() + static_cast<std::size_t>(below(behind_head)));
      if (change == 2 && !openers.empty()) {
        // Large bytes where counts lie, in an action picked at random.
        const std::size_t at = openers[static_cast<std::size_t>(below(static_cast<int>(openers.size())))];
        for (std::size_t k = at + 2; k < std::min(at + 9, stream.size()); ++k)
          stream[k] = static_cast<std::uint8_t>(200 + below(56));
      }
      if (change == 3) stream.resize(whole.size() - static_cast<std::size_t>(variant - 2));

      // The plain walk, over the stream as it is stored.
      ASSERT_TRUE(replay_set_bytes(stream.data(), static_cast<int>(stream.size())));
      int cut = -1;
      for (int at = header; at < static_cast<int>(stream.size());) {
        if (stream[static_cast<std::size_t>(at)] != replay_opener) {
          ++at;
          continue;
        }
        const int end = replay_action_end(at);
        if (end < 0) {
          cut = at;
          break;
        }
        at = end;
      }

      ByteBuffer file;
      put_quad(file, static_cast<int>(stream.size()) + 1);
      for (std::uint8_t b : stream) file.put(b);
      file.put(254);
      wfc::ByteReader in(file.bytes);
      int dropped = -1;
      ASSERT_EQ(read_replay_section(in, 209, &dropped), ReplayReadResult::ok);
      EXPECT_EQ(replay_stream_length(), cut < 0 ? static_cast<int>(stream.size()) : cut);
      EXPECT_EQ(dropped > 0, cut >= 0);
      EXPECT_TRUE(std::equal(stream.begin(), stream.begin() + replay_stream_length(), replay_array.get()));
      cut_histories += cut >= 0;
      whole_histories += cut < 0;
    }
  }
  // Both answers were met, often.
  EXPECT_GT(cut_histories, 1500);
  EXPECT_GT(whole_histories, 300);
}

// A history longer than any action can run: the longest action there is (a move with both counts at their
// largest) is found when it runs one byte past the end, and not when it ends right at it.
TEST_F(ReplayStream, TheLongestActionOfALongHistoryIsFoundWhenItRunsPastTheEnd) {
  const std::vector<std::uint8_t> roll{replay_opener, 6, 0, 2, 1, 0, 1, 2, 0, 3, 4};  // two dice
  constexpr int largest = 255 * 250 + 255;
  constexpr std::size_t payload = 4 + 8 * static_cast<std::size_t>(largest) * 2;
  for (const std::size_t short_by : {std::size_t{1}, std::size_t{0}}) {
    SCOPED_TRACE(short_by);
    std::vector<std::uint8_t> stream(replay_array.get(), replay_array.get() + header);
    for (int i = 0; i < 10000; ++i) stream.insert(stream.end(), roll.begin(), roll.end());
    const int longest_at = static_cast<int>(stream.size());
    stream.insert(stream.end(), {replay_opener, 1, 255, 255, 255, 255});
    stream.resize(stream.size() + payload - 4 - short_by, 1);
    ByteBuffer file;
    put_quad(file, static_cast<int>(stream.size()) + 1);
    file.bytes.insert(file.bytes.end(), stream.begin(), stream.end());
    file.put(254);
    wfc::ByteReader in(file.bytes);
    int dropped = -1;
    ASSERT_EQ(read_replay_section(in, 209, &dropped), ReplayReadResult::ok);
    EXPECT_EQ(replay_stream_length(), short_by ? longest_at : static_cast<int>(stream.size()));
    EXPECT_EQ(dropped, short_by ? 1 : 0);
  }
}

TEST_F(ReplayStream, ThePlayerPassesOverBytesItDoesNotKnowAndSoDoesTheWalk) {
  // A kind this program never wrote, then a known one.
  int at = replay_append(3, 40);
  replay_array[static_cast<std::size_t>(at)] = 7;
  replay_record_game_saved();
  EXPECT_EQ(kinds(), (std::vector<int>{40, 22}));
}

// Who recorded each action, as the saved game keeps it: players of a table, the first the gamemaster, Blue
// with a password since before the sitting, Red without one, Spy given one since.
class ReplayMakers : public ReplayFixture {
 protected:
  void SetUp() override {
    ReplayFixture::SetUp();
    for (const char* name : {"GAMEMASTER", "Blue", "Red"}) add_named_player(name);
    set_password(gamemaster, "UMPIRE");
    player_array[gamemaster].flags = player_is_gamemaster;
    set_password(blue, "BLUE");
    replay_begin_sitting();
  }
  static int add_named_player(const char* name) {
    const int p = add_player_record();
    EXPECT_GE(p, 0);
    std::memcpy(player_array[static_cast<std::size_t>(p)].name, name, std::strlen(name));
    return p;
  }
  static void set_password(int player, const char* password) {
    std::memcpy(player_array[static_cast<std::size_t>(player)].password, password, std::strlen(password));
  }
  // A note by `player` (-1 the visitor, -2 nobody).
  static void note_by(int player) {
    logged_on_player = player;
    replay_record_comment(comment_text_kind, "note");
  }
  struct maker {
    int player;
    replay_standing standing;
    bool this_sitting;
    bool operator==(const maker&) const = default;
  };
  static std::vector<maker> makers() {
    std::vector<maker> out;
    for (int opener : replay_action_openers()) {
      const replay_maker m = replay_action_maker(opener);
      out.push_back({m.player, m.standing, m.this_sitting});
    }
    return out;
  }
  static std::vector<std::uint8_t> section() {
    ByteBuffer file;
    write_replay_makers_section(file);
    return file.bytes;
  }

  static constexpr int gamemaster = 0, blue = 1, red = 2, spy = 3;
};

TEST_F(ReplayMakers, TheSectionGivesBackWhoRecordedEachActionAndHowHeStood) {
  // An action read from a file that names no maker, then one by each standing.
  note_by(red);
  const std::vector<std::uint8_t> read(replay_array.get(), replay_array.get() + replay_stream_length());
  ASSERT_TRUE(replay_set_bytes(read.data(), static_cast<int>(read.size())));
  add_named_player("Spy");
  set_password(spy, "SPY");
  for (int player : {gamemaster, blue, red, spy, -1, -2}) note_by(player);
  using st = replay_standing;
  const std::vector<maker> recorded = {{-1, st::unknown, false},       {gamemaster, st::gamemaster, true},
                                       {blue, st::own_password, true}, {red, st::no_password, true},
                                       {spy, st::new_password, true},  {255, st::visitor, true},
                                       {255, st::nobody, true}};
  EXPECT_EQ(makers(), recorded);
  const std::vector<std::uint8_t> bytes = section();
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 0, 0, 7, 7, 255, 0, 7,   0, 4, 7,   1, 1,
                                              7, 2, 2, 7, 3, 3,   7, 255, 5, 7, 255, 6}));
  // Read back with the game, every maker is of an earlier sitting.
  wfc::ByteReader in(bytes);
  ASSERT_EQ(read_replay_makers_section(in, false), MakersReadResult::ok);
  EXPECT_EQ(in.remaining(), 0u);
  std::vector<maker> earlier = recorded;
  for (maker& m : earlier) m.this_sitting = false;
  EXPECT_EQ(makers(), earlier);
  EXPECT_EQ(section(), bytes);
}

// Every count and byte of the section is checked against the file, the stream and the player table: a
// damaged section leaves no maker known; one cut short is a file that knows none.
TEST_F(ReplayMakers, ADamagedSectionIsRefusedAndOneCutShortKnowsNoMaker) {
  for (int player : {blue, red, -1}) note_by(player);
  const std::vector<std::uint8_t> good = section();
  ASSERT_EQ(good, (std::vector<std::uint8_t>{0, 0, 0, 3, 7, 1, 1, 7, 2, 2, 7, 255, 5}));
  struct Row {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool stream_cut;
    MakersReadResult result;
  };
  auto changed = [](std::vector<std::uint8_t> v, std::size_t at, std::uint8_t b) {
    v[at] = b;
    return v;
  };
  auto with = [&](std::size_t at, std::uint8_t b) { return changed(good, at, b); };
  std::vector<std::uint8_t> fewer = with(3, 2);
  fewer.resize(fewer.size() - 3);
  std::vector<std::uint8_t> more = with(3, 4);
  more.insert(more.end(), {7, 2, 2});
  const Row rows[] = {
      {"as written", good, false, MakersReadResult::ok},
      {"an entry fewer than the actions", fewer, false, MakersReadResult::damaged},
      {"an entry more than the actions", more, false, MakersReadResult::damaged},
      {"the entries of actions cut from the stream", more, true, MakersReadResult::ok},
      {"too few entries for a cut stream", fewer, true, MakersReadResult::damaged},
      {"an entry past the cut that names no player", changed(more, more.size() - 2, 9), true,
       MakersReadResult::damaged},
      {"a kind that is not its action's", with(4, 22), false, MakersReadResult::damaged},
      {"a player past the table", with(5, 4), false, MakersReadResult::damaged},
      {"a standing no program writes", with(6, 7), false, MakersReadResult::damaged},
      {"the visitor's standing given to a player", with(6, 5), false, MakersReadResult::damaged},
      {"an unknown maker that names a player", with(6, 0), false, MakersReadResult::damaged},
      {"a player deleted since, who stood by his password", with(12, 1), false, MakersReadResult::ok},
      {"a count beyond the bytes left", with(2, 1), false, MakersReadResult::cut_short},
      {"the file ending inside the entries", std::vector<std::uint8_t>(good.begin(), good.end() - 1), false,
       MakersReadResult::cut_short},
      {"the file ending inside the count", {0, 0}, false, MakersReadResult::cut_short},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    wfc::ByteReader in(row.bytes);
    EXPECT_EQ(read_replay_makers_section(in, row.stream_cut), row.result);
    const std::vector<int> openers = replay_action_openers();
    for (std::size_t i = 0; i < openers.size(); ++i) {
      const int expected = row.result != MakersReadResult::ok ? -1 : i == 2 ? 255 : static_cast<int>(i) + 1;
      EXPECT_EQ(replay_action_recorder(openers[i]), expected) << i;
    }
  }
}

// The makers go with their actions through what edits the stream: an opening of the game (what was
// recorded becomes an earlier sitting's), a clear that keeps them, a player deleted before them, and a
// history converted from a format that kept none.
TEST_F(ReplayMakers, TheMakersFollowTheStreamThroughASittingAClearAndADeletion) {
  set_password(red, "RED");
  replay_begin_sitting();
  note_by(red);
  note_by(blue);
  replay_begin_sitting();
  note_by(red);
  using st = replay_standing;
  EXPECT_EQ(makers(), (std::vector<maker>{{red, st::own_password, false},
                                          {blue, st::own_password, false},
                                          {red, st::own_password, true}}));
  // Red's clear keeps his own from both sittings; Blue's earlier one goes.
  ASSERT_TRUE(replay_start_new_keeping(red));
  EXPECT_EQ(makers(), (std::vector<maker>{{red, st::own_password, false}, {red, st::own_password, true}}));
  // Blue leaves the table: Red's actions name his new index, and the deletion is Red's record.
  remove_player(blue);
  EXPECT_EQ(makers(), (std::vector<maker>{{red - 1, st::own_password, false},
                                          {red - 1, st::own_password, true},
                                          {red - 1, st::own_password, true}}));
  replay_forget_makers();
  EXPECT_EQ(makers(), (std::vector<maker>(3, {-1, st::unknown, false})));
}

// How a player stands goes with his record, not his name. Red, who had his password when the game was
// opened, renames himself and a new player takes the name "Red" with a password of his own: both stand as
// made in this sitting. After Blue, before them, leaves the table, each keeps his standing at his new place.
// Once the game is opened again, both stand by the passwords they have.
TEST_F(ReplayMakers, StandingGoesWithTheRecordNotTheName) {
  set_password(red, "RED");
  replay_begin_sitting();
  std::memcpy(player_array[red].name, "Redx", 5);
  replay_player_renamed(red);
  const int newcomer = add_named_player("Red");
  set_password(newcomer, "ANOTHER");
  using st = replay_standing;
  // The makers of the notes by `players`, the last actions of the stream.
  auto notes_by = [](std::initializer_list<int> players) {
    for (int player : players) note_by(player);
    const std::vector<maker> all = makers();
    return std::vector<maker>(all.end() - static_cast<long>(players.size()), all.end());
  };
  EXPECT_EQ(notes_by({blue, red, newcomer}), (std::vector<maker>{{blue, st::own_password, true},
                                                                 {red, st::new_password, true},
                                                                 {newcomer, st::new_password, true}}));
  logged_on_player = gamemaster;
  remove_player(blue);
  const int spy_now = add_named_player("Spy");
  set_password(spy_now, "SPY");
  EXPECT_EQ(notes_by({gamemaster, red - 1, newcomer - 1, spy_now}),
            (std::vector<maker>{{gamemaster, st::gamemaster, true},
                                {red - 1, st::new_password, true},
                                {newcomer - 1, st::new_password, true},
                                {spy_now, st::new_password, true}}));
  replay_begin_sitting();
  EXPECT_EQ(notes_by({red - 1, newcomer - 1, spy_now}),
            (std::vector<maker>{{red - 1, st::own_password, true},
                                {newcomer - 1, st::own_password, true},
                                {spy_now, st::own_password, true}}));
}

}  // namespace
}  // namespace kvrgame::test
