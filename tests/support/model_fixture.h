#pragma once
// A fresh empty game on a 10 x 10 board, with every question answered by the test.

#include <gtest/gtest.h>

#include <cstring>

#include "game/data/files/new_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/main/program_state.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pools/tables/pool_table.h"

namespace kvrgame::test {

class ModelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    ASSERT_TRUE(new_empty_game());
    map_cols = 10;
    map_rows = 10;
    hex_count = 100;
    hex_piece_count.assign(100, 0);
    ask_remove_to_pool = 0;
    auto_remove_to_pool = 0;
    hex_piece_list[0] = -1;
    game_changed = 0;
  }

  void TearDown() override {
    install_services(nullptr);
    table_allocation_hook = nullptr;
    free_game_data();
    current_board = Board{};
    hex_piece_count.clear();
  }

  // A class with its own name and symbol (and nothing else), made through add_class.
  static int make_class(const char* name, std::int32_t symbol) {
    int c = add_class();
    EXPECT_GE(c, 0);
    class_struct& k = class_array[static_cast<std::size_t>(c)];
    std::memset(k.name, 0, sizeof k.name);
    std::memcpy(k.name, name, strnlen(name, 25));
    k.symbol = symbol;
    return c;
  }

  // A piece of a class at a location on the board, counted there.
  static int place_piece(int cls, int location) {
    int p = add_unit();
    EXPECT_GE(p, 0);
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    u.class_index = cls;
    u.location = location;
    ++hex_piece_count[static_cast<std::size_t>(location)];
    return p;
  }

  // A force pool holding `count` pieces (the count only).
  static int make_pool(const char* name, std::int32_t count) {
    std::size_t end = 0;
    while (pool_array[end].count != pool_end_count) ++end;
    EXPECT_TRUE(pool_array.resize(end + 1, end + 2));
    pool_array[end + 1] = pool_array[end];
    pool_struct& p = pool_array[end];
    std::memset(&p, 0, sizeof p);
    std::memcpy(p.name, name, strnlen(name, sizeof p.name));
    p.type = pool_type_force_pool;
    p.count = count;
    return static_cast<int>(end);
  }

  static int piece_in_pool(int cls, int pool) {
    int p = add_unit();
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    u.class_index = cls;
    u.location = pool;
    u.flags |= unit_in_pool;
    return p;
  }
};

}  // namespace kvrgame::test
