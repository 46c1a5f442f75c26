#pragma once
// A small game built with the model's own operations: two classes, pieces on the board, in a pool and
// removed, a few of them hidden. It stands in for the demo game in the replay tests.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/players/rules/player_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "tests/support/model_fixture.h"

namespace kvrgame::test {

class ReplayFixture : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    logged_on_player = 1;
    infantry = make_class("Infantry", 5);
    armour = make_class("Armour", 9);
    pool = make_pool("Reserves", 0);
    a = place_piece(infantry, 12);
    b = place_piece(armour, 12);
    c = place_piece(infantry, 47);
    name_piece(a, "1st Bn");
    name_piece(b, "2nd Tank");
    name_piece(c, "3rd Bn");
    unit_info[static_cast<std::size_t>(b)].hidden = 2;
    pooled = piece_in_pool(armour, pool);
    pool_array[static_cast<std::size_t>(pool)].count = 1;
    removed = place_piece(infantry, 3);
    unit_info[static_cast<std::size_t>(removed)].location = unit_free_location;
    --hex_piece_count[3];
    game_turn = 4;
    ASSERT_TRUE(replay_start_new());
    header = replay_stream_length();
    game_changed = 0;
  }

  static void name_piece(int piece, const char* name) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
    std::memset(u.name, 0, sizeof u.name);
    std::memcpy(u.name, name, std::min<std::size_t>(std::strlen(name), 25));
  }

  // The stream's bytes from `from` to its closing 254, which is included.
  static std::vector<int> bytes_from(int from) {
    std::vector<int> out;
    for (int i = from; i <= replay_stream_length(); ++i) out.push_back(replay_array[static_cast<std::size_t>(i)]);
    return out;
  }

  // The kind of every action, in order, as the walk finds them.
  static std::vector<int> kinds() {
    std::vector<int> out;
    for (int opener : replay_action_openers()) out.push_back(replay_array[static_cast<std::size_t>(opener) + 1]);
    return out;
  }

  int infantry = -1, armour = -1, pool = -1;
  int a = -1, b = -1, c = -1, pooled = -1, removed = -1;
  int header = 0;
};

}  // namespace kvrgame::test
