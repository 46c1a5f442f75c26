#pragma once
// A small game built with the model's own operations: three classes, pieces on the board, in a pool and
// removed, a few of them hidden. It stands in for the demo game in the replay tests.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/players/player_table.h"
#include "game/replay/replay_actions.h"
#include "game/replay/replay_stream.h"
#include "game/replay/turns.h"
#include "game/data/board.h"
#include "game/data/game_model.h"
#include "game/pools/pool_table.h"

namespace kvrgame::test {

// A new empty game on a bare board of 20 x 20 locations, with helpers that add classes, pools and pieces
// through the model's own table operations.
class ModelFixture : public ::testing::Test {
 protected:
  static constexpr int board_cols = 20;
  static constexpr int board_rows = 20;

  void SetUp() override {
    ASSERT_TRUE(new_empty_game());
    free_map_data();
    map_cols = board_cols;
    map_rows = board_rows;
    hex_count = board_cols * board_rows;
    hex_array.assign(static_cast<std::size_t>(hex_count), hex_struct{});
    hex_piece_count.assign(static_cast<std::size_t>(hex_count), 0);
    game_turn = 0;
    game_changed = 0;
  }

  void TearDown() override {
    free_game_data();
    free_map_data();
    hex_piece_count.clear();
    game_turn = 0;
    game_changed = 0;
  }

  static int make_class(const char* name, int symbol) {
    int k = add_class();
    EXPECT_GE(k, 0);
    class_struct& c = class_array[static_cast<std::size_t>(k)];
    std::memset(c.name, 0, sizeof c.name);
    std::memcpy(c.name, name, std::min<std::size_t>(std::strlen(name), 25));
    c.symbol = symbol;
    c.owner = 0;
    c.hidden_symbol = player_default_symbol;
    return k;
  }

  // A force pool placed before the pool table's end record.
  static int make_pool(const char* name, int owner) {
    std::size_t end = 0;
    while (end < pool_array.size() && pool_array[end].count != pool_end_count) ++end;
    EXPECT_TRUE(pool_array.resize(end + 1, end + 2));
    pool_struct& p = pool_array[end];
    std::memset(&p, 0, sizeof p);
    std::memcpy(p.name, name, std::min<std::size_t>(std::strlen(name), 25));
    p.type = pool_type_force_pool;
    p.deck_flags = 63000;
    p.count = 0;
    p.owner = static_cast<std::uint8_t>(owner);
    pool_array[end + 1].count = pool_end_count;
    return static_cast<int>(end);
  }

  static int place_piece(int class_index, int location) {
    int n = add_unit();
    EXPECT_GE(n, 0);
    unit_info_struct& u = unit_info[static_cast<std::size_t>(n)];
    u.class_index = class_index;
    u.location = location;
    ++hex_piece_count[static_cast<std::size_t>(location)];
    return n;
  }

  // A piece held by `pool`; the caller keeps the pool's count.
  static int piece_in_pool(int class_index, int pool) {
    int n = add_unit();
    EXPECT_GE(n, 0);
    unit_info_struct& u = unit_info[static_cast<std::size_t>(n)];
    u.class_index = class_index;
    u.location = pool;
    u.flags |= unit_in_pool;
    return n;
  }
};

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

  void TearDown() override {
    logged_on_player = -2;
    game_turn = 0;
    ModelFixture::TearDown();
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
