// The history travels with the saved game: written and read back through the whole saved-game file, it
// comes back byte for byte, whatever bytes its payloads hold, and recording goes on behind it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/model/game_model.h"
#include "game/data/files/new_game.h"
#include "game/players/rules/player_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "tests/support/saved_game_fixture.h"
#include "tests/support/temp_folder.h"

namespace kvrgame::test {
namespace {

std::vector<int> kinds() {
  std::vector<int> out;
  for (int opener : replay_action_openers()) out.push_back(replay_array[static_cast<std::size_t>(opener) + 1]);
  return out;
}

std::vector<std::uint8_t> stream() {
  return {replay_array.get(), replay_array.get() + replay_array.size()};
}

TEST(ReplaySavedGame, BytesTakenForTheEndOrAnOpenerSurviveASaveAndALoad) {
  kvr_test::TempFolder dir;
  kvr_test::fill_saved_game(dir.file("HISTORY.OPS"));
  logged_on_player = 1;
  replay_start_new();

  // A value of -2, whose last byte is 254; a piece name holding 254; a comment holding 253 and 254.
  const std::uint8_t seven[4] = {0, 0, 0, 7};
  const std::uint8_t minus_two[4] = {0xFF, 0xFF, 0xFF, 0xFE};
  replay_record_value_change('U', 0, seven, 1, minus_two, 1, 0);
  std::memcpy(unit_info[4].name, "Ga\xFEul", 6);
  replay_record_unit_removed(4, unit_info[4].location, 0, 0);
  replay_record_comment(comment_text_kind, "Hold \xFD the line \xFE");
  int moving[] = {0, -1};
  int path[] = {7, 8, 9, 63000};
  replay_record_move(0, moving, path);
  replay_record_game_saved();
  ASSERT_EQ(kinds(), (std::vector<int>{5, 23, 7, 0, 22}));
  std::vector<std::uint8_t> before = stream();

  std::vector<std::uint8_t> file = encode_game_file();
  ASSERT_TRUE(new_empty_game());
  wfc::ByteReader in(file);
  ASSERT_TRUE(decode_game_file(in));
  EXPECT_EQ(stream(), before);
  EXPECT_EQ(kinds(), (std::vector<int>{5, 23, 7, 0, 22}));

  // The next action goes behind the last one read.
  replay_record_stack_order(1, 2);
  EXPECT_EQ(kinds(), (std::vector<int>{5, 23, 7, 0, 22, 18}));
  EXPECT_EQ(replay_action_end(replay_last_action()), replay_stream_length());

  logged_on_player = -2;
  free_game_data();
}

}  // namespace
}  // namespace kvrgame::test
