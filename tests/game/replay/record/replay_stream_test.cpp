#include "game/replay/record/replay_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/replay/record/replay_actions.h"
#include "game/pieces/rules/unit_table.h"
#include "tests/support/table_allocation.h"
#include "platform/testing/script.h"
#include "tests/support/replay_fixture.h"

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

TEST_F(ReplayStream, ThePlayerPassesOverBytesItDoesNotKnowAndSoDoesTheWalk) {
  // A kind this program never wrote, then a known one.
  int at = replay_append(3, 40);
  replay_array[static_cast<std::size_t>(at)] = 7;
  replay_record_game_saved();
  EXPECT_EQ(kinds(), (std::vector<int>{40, 22}));
}

}  // namespace
}  // namespace kvrgame::test
